// The one Windows-1252 reader that every file from outside goes through.
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePageTest, EveryByteOfWindows1252ReadsAsOneCharacter) {
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const QString tekst = CodePage::Windows1252(alle);
    ASSERT_EQ(tekst.size(), 256);
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b < 0xA0) continue;
        EXPECT_EQ(tekst[b].unicode(), b) << b; // Latin-1 outside 0x80..0x9F
    }
    const struct {
        int byte;
        char16_t teken;
    } hoog[] = {{0x80, 0x20AC},
                {0x8A, 0x0160},
                {0x92, 0x2019},
                {0x96, 0x2013},
                {0x9F, 0x0178},
                // bytes the code page leaves unused keep their own value
                {0x81, 0x0081},
                {0x8D, 0x008D},
                {0x8F, 0x008F},
                {0x90, 0x0090},
                {0x9D, 0x009D}};
    for (const auto& h : hoog)
        EXPECT_EQ(tekst[h.byte].unicode(), h.teken) << h.byte;
    // The code-page decoder gives the same for 1252, also where a byte is unused.
    EXPECT_EQ(CodePage::Decode(alle, 1252), tekst);
}

TEST(CodePageTest, TextFromOutsideIsUtf8WhereItIsAndWindows1252Otherwise) {
    const struct {
        QByteArray in;
        const char* uit;
    } gevallen[] = {
        {"Caf\xc3\xa9 \xe2\x82\xac 5", "Café € 5"},
        {"\xEF\xBB\xBF"
         "Caf\xc3\xa9",
         "Café"},
        {"Caf\xe9 \x80 5", "Café € 5"},
        {"Caf\xe9 \x80\x81", "Café €\xc2\x81"},
        {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(CodePage::Utf8OfWindows1252(g.in), QString::fromUtf8(g.uit)) << g.in.toStdString();
}
