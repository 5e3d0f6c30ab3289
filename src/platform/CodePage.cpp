/*
 * Turns bytes in older encodings into a QString. Windows-1252 is read by a table of its own that
 * accepts every byte, and it also serves as the fallback when text is not valid UTF-8. Other code
 * pages go to the system's converter, which refuses invalid input, so only Decode can return
 * nullopt.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace platform::CodePage {

QString Windows1252(QByteArrayView bytes) {
    static constexpr char16_t hoog[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString uit(bytes.size(), Qt::Uninitialized);
    QChar* doel = uit.data();
    for (const char c : bytes) {
        // char may be signed, and then bytes from 0x80 up would be negative and miss the table. A
        // byte outside the table's range, such as 0xE9, becomes U+00E9 directly.
        const auto b = static_cast<unsigned char>(c);
        *doel++ = QChar(b >= 0x80 && b < 0xA0 ? hoog[b - 0x80] : char16_t(b));
    }
    return uit;
}

QString Utf8OfWindows1252(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when its result is turned into a QString, so hasError() must be
    // asked after this line. One invalid sequence sends the whole text to Windows-1252.
    QString tekst = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252(bytes) : tekst;
}

std::optional<QString> Decode(const QByteArray& bytes, int codePage) {
    // Empty input is valid in any code page, even an unknown one; the Windows converter would
    // report it as a failure.
    if (bytes.isEmpty()) return QString();
    if (codePage == 1252) return Windows1252(bytes);
#ifdef Q_OS_WIN
    // The first call only measures the length and checks the bytes; the second fills the buffer.
    const int n = MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, bytes.constData(),
                                      static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring uit(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, bytes.constData(),
                        static_cast<int>(bytes.size()), uit.data(), n);
    return QString::fromStdWString(uit);
#else
    const QByteArray naam = "CP" + QByteArray::number(codePage);
    iconv_t cd = iconv_open("UTF-8", naam.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray in = bytes;
    // A UTF-8 character takes at most four bytes, so this leaves room to convert everything in one
    // call.
    QByteArray uit(in.size() * 4 + 16, '\0');
    char* bron = in.data();
    size_t bronOver = static_cast<size_t>(in.size());
    char* doel = uit.data();
    size_t doelOver = static_cast<size_t>(uit.size());
    const size_t r = iconv(cd, &bron, &bronOver, &doel, &doelOver);
    // Closed before the result is tested, so the failing path releases the converter too.
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return std::nullopt;
    // doelOver is the space left unused; what remains is the converted text.
    uit.truncate(static_cast<qsizetype>(uit.size() - static_cast<qsizetype>(doelOver)));
    return QString::fromUtf8(uit);
#endif
}

} // namespace platform::CodePage
