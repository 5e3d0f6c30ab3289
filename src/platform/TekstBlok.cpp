#include "platform/TekstBlok.h"

#include <algorithm>
#include <iterator>

namespace platform {

TekstBlok::~TekstBlok() {
    laat();
}

void TekstBlok::laat() {
    // The block's own hold: the texts in it keep it while they last.
    if (blok_ && !blok_->deref()) QTypedArrayData<char16_t>::deallocate(blok_);
    blok_ = nullptr;
    vrij_ = nullptr;
    over_ = 0;
}

char16_t* TekstBlok::ruimte(qsizetype n) {
    // Every text ends in a 0, as QString keeps its characters.
    if (n + 1 > over_) {
        // A long text would waste a block's rest.
        if (n + 1 > BlokTekens / 10) return nullptr;
        laat();
        auto [blok, data] = QTypedArrayData<char16_t>::allocate(BlokTekens);
        if (!blok) return nullptr;
        blok_ = blok;
        vrij_ = data;
        over_ = BlokTekens;
    }
    return vrij_;
}

QString TekstBlok::neem(char16_t* begin, qsizetype n) {
    begin[n] = u'\0';
    vrij_ += n + 1;
    over_ -= n + 1;
    blok_->ref();
    return QString(QString::DataPointer(blok_, begin, n));
}

QString TekstBlok::plaats(const char16_t* tekens, qsizetype n) {
    char16_t* begin = ruimte(n);
    if (!begin) return QString(reinterpret_cast<const QChar*>(tekens), n);
    std::copy_n(tekens, n, begin);
    return neem(begin, n);
}

QString TekstBlok::Maak(const QString& tekst) {
    if (tekst.isEmpty()) return tekst;
    return plaats(reinterpret_cast<const char16_t*>(tekst.constData()), tekst.size());
}

QString TekstBlok::Utf8(QByteArrayView tekst) {
    // The common text, ASCII and shorter than a block's tenth, is placed without a string of its
    // own; what QString::trimmed passes over in ASCII is passed over here.
    auto wit = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype begin = 0, eind = tekst.size();
    while (begin < eind && wit(tekst[begin]))
        ++begin;
    while (eind > begin && wit(tekst[eind - 1]))
        --eind;
    const qsizetype n = eind - begin;
    // Widened straight into the block; a text that turns out not to be ASCII leaves what was
    // written there unused (the room stays free for the next text).
    char16_t* doel = n > 0 ? ruimte(n) : nullptr;
    bool ascii = doel != nullptr;
    for (qsizetype i = 0; ascii && i < n; ++i) {
        const auto c = static_cast<unsigned char>(tekst[begin + i]);
        ascii = c < 0x80;
        doel[i] = char16_t(c);
    }
    if (!ascii) return Maak(QString::fromUtf8(tekst).trimmed());
    return neem(doel, n);
}

QString TekstBlok::Getal(qint64 n) {
    char16_t buf[24];
    char16_t* eind = buf + 24;
    char16_t* p = eind;
    const bool negatief = n < 0;
    quint64 u = negatief ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (negatief) *--p = u'-';
    return plaats(p, eind - p);
}

} // namespace platform
