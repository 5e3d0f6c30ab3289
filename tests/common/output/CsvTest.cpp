// The spreadsheet field rule that every pass writing Afdruk.csv shares.
#include "common/output/Csv.h"

#include <gtest/gtest.h>

namespace {

// Reads one row back as a spreadsheet does: a field that opens with a quote runs to the closing
// quote, a doubled quote inside it is one quote.
QStringList LeesRij(const QString& rij, QChar scheiding) {
    QStringList velden;
    QString veld;
    bool binnen = false;
    for (qsizetype i = 0; i < rij.size(); ++i) {
        const QChar c = rij[i];
        if (binnen) {
            if (c == '"' && i + 1 < rij.size() && rij[i + 1] == '"') {
                veld += '"';
                ++i;
            } else if (c == '"') {
                binnen = false;
            } else {
                veld += c;
            }
        } else if (c == '"' && veld.isEmpty()) {
            binnen = true;
        } else if (c == scheiding) {
            velden << veld;
            veld.clear();
        } else {
            veld += c;
        }
    }
    velden << veld;
    return velden;
}

} // namespace

TEST(CsvTest, AFieldIsQuotedOnlyWhenItHoldsTheSeparatorAQuoteOrALineBreak) {
    const struct {
        const char* veld;
        const char* scheiding;
        const char* uit;
    } gevallen[] = {
        {"Huur maart", ";", "Huur maart"},
        {"1.234,56", ";", "1.234,56"},
        {"1.234,56", ",", "\"1.234,56\""},
        {"Huur; maart", ";", "\"Huur; maart\""},
        {"Jansen \"de Bakker\"", ";", "\"Jansen \"\"de Bakker\"\"\""},
        {"regel\r\nvolgende", ";", "\"regel\r\nvolgende\""},
        {"alleen\nLF", ";", "\"alleen\nLF\""},
        {"", ";", ""},
        {"a;b", "", "a;b"},
        {"Café; Ü", ";", "\"Café; Ü\""},
        // a separator of more than one character: only the whole of it asks for quotes
        {"a; b 🍞", "; ", "\"a; b 🍞\""},
        {"a;b", "; ", "a;b"},
    };
    for (const auto& g : gevallen) {
        const QString veld = QString::fromUtf8(g.veld);
        const QString scheiding = QString::fromUtf8(g.scheiding);
        EXPECT_EQ(Csv::Veld(veld, scheiding), QString::fromUtf8(g.uit)) << g.veld;
        // The byte form writes the same bytes.
        QByteArray bytes = "x";
        Csv::VoegVeldToe(bytes, veld.toUtf8(), scheiding.toUtf8());
        EXPECT_EQ(bytes, "x" + QByteArray(g.uit)) << g.veld;
        std::string tekst = "x";
        Csv::VoegVeldToe(tekst, g.veld, g.scheiding);
        EXPECT_EQ(tekst, "x" + std::string(g.uit)) << g.veld;
    }
}

TEST(CsvTest, ARowReadsBackAsTheSameFieldsWhateverTheyHold) {
    for (const QString& scheiding : {QString(";"), QString(",")}) {
        const QStringList velden{"12",        "KAS", "05-01-2024", "Verkoop; \"bon\" 3",
                                 "-1.000,00", "",    "a\r\nb",     "\""};
        const QString rij = Csv::Regel(velden, scheiding);
        EXPECT_EQ(LeesRij(rij, scheiding[0]), velden) << rij.toStdString();
    }
    EXPECT_EQ(Csv::Regel({"a", "b", ""}, ";"), "a;b;");
}

TEST(CsvTest, TextThatASpreadsheetWouldRunReadsBackAsTextAndNumbersStayNumbers) {
    const struct {
        const char *veld, *uit;
    } gevallen[] = {
        {"=1+1", "'=1+1"},
        {"@SUM(9)", "'@SUM(9)"},
        {"=HYPERLINK(\"http://voorbeeld.invalid\",\"klik\")",
         "\"'=HYPERLINK(\"\"http://voorbeeld.invalid\"\",\"\"klik\"\")\""},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"-", "'-"},
        {"-15,00", "-15,00"},
        {"-1.234,56", "-1.234,56"},
        {"+3", "+3"},
        {"-2%", "-2%"},
        {"Café =1+1 🍞", "Café =1+1 🍞"},
        // a tab or carriage return before a formula, which some spreadsheets pass over
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"\t-15,00", "'\t-15,00"},
        // a report's ruler
        {"-------------", "'-------------"},
    };
    for (const auto& g : gevallen) {
        const QString veld = QString::fromUtf8(g.veld);
        EXPECT_EQ(Csv::Veld(veld, ";"), QString::fromUtf8(g.uit)) << g.veld;
        QByteArray bytes;
        Csv::VoegVeldToe(bytes, veld.toUtf8(), ";");
        EXPECT_EQ(bytes, QByteArray(g.uit)) << g.veld;
        std::string tekst;
        Csv::VoegVeldToe(tekst, g.veld, ";");
        EXPECT_EQ(tekst, std::string(g.uit)) << g.veld;
    }
    // read back, each formula is the text typed behind the apostrophe a spreadsheet hides
    const QStringList rij{"=1+1", "@SUM(9)", "=HYPERLINK(\"http://voorbeeld.invalid\",\"klik\")", "-15,00"};
    const QStringList terug = LeesRij(Csv::Regel(rij, ";"), ';');
    ASSERT_EQ(terug.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(terug[i], "'" + rij[i]);
    EXPECT_EQ(terug[3], "-15,00");
}
