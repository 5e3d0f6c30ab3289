#include "platform/CodePage.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace platform::CodePage {

std::optional<QString> Decode(const QByteArray& bytes, int codePage) {
    if (bytes.isEmpty()) return QString();
#ifdef Q_OS_WIN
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
    QByteArray uit(in.size() * 4 + 16, '\0');
    char* bron = in.data();
    size_t bronOver = static_cast<size_t>(in.size());
    char* doel = uit.data();
    size_t doelOver = static_cast<size_t>(uit.size());
    const size_t r = iconv(cd, &bron, &bronOver, &doel, &doelOver);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return std::nullopt;
    uit.truncate(static_cast<qsizetype>(uit.size() - static_cast<qsizetype>(doelOver)));
    return QString::fromUtf8(uit);
#endif
}

} // namespace platform::CodePage
