#include "common/output/Rtf.h"

#include "platform/FileRights.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Rtf {

namespace {

bool gewoon(char16_t u) {
    return u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}';
}

// Whether the eight characters at `t` are all plain 7-bit ones; if so they are written at `p`.
bool achtGewoon(const char16_t* t, char* p) {
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    // As signed numbers every character from 0x8000 on is below 0x20 too.
    __m128i anders = _mm_or_si128(_mm_cmplt_epi16(v, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(v, _mm_set1_epi16(0x7f)));
    anders = _mm_or_si128(anders, _mm_cmpeq_epi16(v, _mm_set1_epi16('\\')));
    anders = _mm_or_si128(anders, _mm_cmpeq_epi16(v, _mm_set1_epi16('{')));
    anders = _mm_or_si128(anders, _mm_cmpeq_epi16(v, _mm_set1_epi16('}')));
    if (_mm_movemask_epi8(anders) != 0) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
    return true;
#else
    for (int i = 0; i < 8; ++i)
        if (!gewoon(t[i])) return false;
    for (int i = 0; i < 8; ++i)
        p[i] = char(t[i]);
    return true;
#endif
}

// The most bytes one character of the text becomes: "\\u-32768?" and a raw line end behind it.
constexpr qsizetype HoogstensPerTeken = 11;

// Writes at `p` what a character other than a plain 7-bit one, a CR or an LF becomes in the file;
// returns the end.
char* bijzonder(char* p, char16_t u) {
    const auto zet = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    if (u == '\t') {
        zet("\\tab ");
    } else if (u == '\f') {
        zet("\\page ");
    } else if (u == '\\' || u == '{' || u == '}') {
        *p++ = '\\';
        *p++ = char(u);
    } else if (u < 0x20) {
        constexpr char hex[] = "0123456789abcdef";
        zet("\\'");
        *p++ = hex[u >> 4];
        *p++ = hex[u & 0xf];
    } else {
        zet("\\u");
        p = std::to_chars(p, p + 6, int(qint16(u))).ptr;
        *p++ = '?';
    }
    return p;
}

// `kolom` carries the position in the file's line from one part of a text to the next.
void schrijfTekst(QByteArray& uit, QStringView tekst, int& kolom) {
    // A long report has millions of characters, most of them one byte each: the text goes in
    // blocks, each given room for its longest form and written in place in one pass.
    constexpr qsizetype Blok = qsizetype(1) << 16;
    for (qsizetype begin = 0; begin < tekst.size(); begin += Blok) {
        const QStringView blok = tekst.sliced(begin, std::min(Blok, tekst.size() - begin));
        const qsizetype eerder = uit.size();
        uit.resize(eerder + blok.size() * HoogstensPerTeken);
        char* p = uit.data() + eerder;
        const char16_t* t = reinterpret_cast<const char16_t*>(blok.data());
        const char16_t* const eind = t + blok.size();
        while (t < eind) {
            // A run of eight plain characters within the file line goes at once.
            if (kolom <= 200 - 8 && eind - t >= 8 && achtGewoon(t, p)) {
                t += 8;
                p += 8;
                kolom += 8;
                if (kolom == 200) {
                    *p++ = '\r';
                    *p++ = '\n';
                    kolom = 0;
                }
                continue;
            }
            const char16_t u = *t++;
            if (gewoon(u)) {
                *p++ = char(u);
            } else if (u == '\r') {
                continue; // a line end is the LF
            } else if (u == '\n') {
                std::memcpy(p, "\\par\r\n", 6);
                p += 6;
                kolom = 0;
                continue;
            } else {
                p = bijzonder(p, u);
            }
            if (++kolom >= 200) { // keep the file's lines short for tools that read it as text
                *p++ = '\r';     // a raw line end inside the text is not part of it
                *p++ = '\n';
                kolom = 0;
            }
        }
        uit.resize(p - uit.constData());
    }
}

QByteArray halvePunten(double punten) {
    return QByteArray::number(int(std::lround(punten * 2)));
}

} // namespace

namespace {

QByteArray kop(const Inhoud& in) {
    QByteArray uit;
    uit += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
    for (const QChar c : in.lettertype)
        if (c.unicode() >= 0x20 && c.unicode() < 0x80 && c != ';' && c != '\\' && c != '{' && c != '}')
            uit += char(c.unicode());
    uit += ";}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" + halvePunten(in.punten);
    uit += in.vet ? "\\b " : " ";
    if (!in.logo.isEmpty()) {
        const QByteArray soort = in.logo.startsWith("\x89PNG") ? "\\pngblip" : "\\jpegblip";
        uit += "{\\pict" + soort + "\\picwgoal" + QByteArray::number(in.logoBreedte) + "\\pichgoal" +
               QByteArray::number(in.logoHoogte) + "\r\n";
        const QByteArray hex = in.logo.toHex();
        for (int i = 0; i < hex.size(); i += 128)
            uit += hex.mid(i, 128) + "\r\n";
        uit += "}";
    }
    return uit;
}

QByteArray staart(const Inhoud& in) {
    return QByteArray(in.vet ? "\\b0" : "") + "\r\n}\r\n";
}

} // namespace

QByteArray Schrijf(const Inhoud& in) {
    QByteArray uit = kop(in);
    int kolom = 0;
    schrijfTekst(uit, in.tekst, kolom);
    uit += staart(in);
    return uit;
}

namespace {

// One group level of the reader.
struct Staat {
    bool overslaan = false; // a destination whose text is not part of the document
    bool fonttabel = false;
    bool plaatje = false;
    int ucSkip = 1;
};

class Lezer {
  public:
    explicit Lezer(const QByteArray& b) : b_(b) {}

    std::optional<Inhoud> Lees() {
        if (!b_.startsWith("{\\rtf")) return std::nullopt;
        tekst_.resize(b_.size() + 1); // at most one character per byte
        uit_ = tekst_.data();
        std::vector<Staat> stapel{Staat{}};
        while (i_ < b_.size()) {
            const char c = b_[i_];
            if (c == '{') {
                stapel.push_back(stapel.back());
                ++i_;
                nieuweGroep_ = true;
                continue;
            }
            if (c == '}') {
                if (stapel.back().plaatje) sluitPlaatje();
                if (stapel.back().fonttabel && !fontNaam_.isEmpty() && !fontGezet_) {
                    inhoud_.lettertype = fontNaam_.trimmed();
                    fontGezet_ = true;
                }
                if (stapel.size() > 1) stapel.pop_back();
                ++i_;
                nieuweGroep_ = false;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i_;
                continue;
            }
            Staat& s = stapel.back();
            if (c != '\\') {
                nieuweGroep_ = false;
                if (s.plaatje)
                    hex_ += c;
                else if (s.fonttabel) {
                    if (fontNummer_ == 0 && !fontGezet_ && c != ';') fontNaam_ += QChar::fromLatin1(c);
                } else if (!s.overslaan) {
                    // 7-bit text, as the writer writes it: a run of plain characters at once.
                    qsizetype j = i_;
                    const char* d = b_.constData();
                    while (j < b_.size() && d[j] != '\\' && d[j] != '{' && d[j] != '}' && d[j] != '\r' &&
                           d[j] != '\n')
                        uit_[lengte_++] = QChar::fromLatin1(d[j++]);
                    eersteOpmaak_ = false;
                    i_ = int(j);
                    continue;
                }
                ++i_;
                continue;
            }
            // A control word or symbol.
            ++i_;
            if (i_ >= b_.size()) break;
            const char d = b_[i_];
            if (!std::isalpha(static_cast<unsigned char>(d))) {
                ++i_;
                if (d == '*') {
                    s.overslaan = true;
                } else if (d == '\'') {
                    const int code = b_.mid(i_, 2).toInt(nullptr, 16);
                    i_ += 2;
                    if (!s.overslaan && !s.fonttabel) tekst(cp1252(code));
                } else if (d == '\\' || d == '{' || d == '}') {
                    if (!s.overslaan && !s.fonttabel) tekst(QChar::fromLatin1(d));
                } else if (d == '~') {
                    if (!s.overslaan && !s.fonttabel) tekst(QChar(0xA0));
                } else if (d == '\r' || d == '\n') {
                    if (!s.overslaan && !s.fonttabel) tekst(QLatin1Char('\n'));
                }
                nieuweGroep_ = false;
                continue;
            }
            QByteArray woord;
            while (i_ < b_.size() && std::isalpha(static_cast<unsigned char>(b_[i_])))
                woord += b_[i_++];
            bool heeftGetal = false;
            int getal = 0;
            if (i_ < b_.size() && (b_[i_] == '-' || std::isdigit(static_cast<unsigned char>(b_[i_])))) {
                int j = i_ + 1;
                while (j < b_.size() && std::isdigit(static_cast<unsigned char>(b_[j])))
                    ++j;
                getal = b_.mid(i_, j - i_).toInt();
                heeftGetal = true;
                i_ = j;
            }
            if (i_ < b_.size() && b_[i_] == ' ') ++i_;
            const bool begin = nieuweGroep_;
            nieuweGroep_ = false;
            controle(s, woord, heeftGetal, getal, begin);
        }
        if (!fontGezet_ && !fontNaam_.isEmpty()) inhoud_.lettertype = fontNaam_.trimmed();
        tekst_.truncate(lengte_);
        inhoud_.tekst = std::move(tekst_);
        return inhoud_;
    }

  private:
    static QChar cp1252(int code) {
        static const char16_t hoog[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        if (code >= 0x80 && code < 0xA0) return QChar(hoog[code - 0x80]);
        return QChar(code);
    }

    void controle(Staat& s, const QByteArray& w, bool heeftGetal, int n, bool begin) {
        if (begin && (w == "fonttbl")) {
            s.fonttabel = true;
            return;
        }
        if (begin && (w == "colortbl" || w == "stylesheet" || w == "info" || w == "header" || w == "footer" ||
                      w == "object" || w == "field" || w == "listtable")) {
            s.overslaan = true;
            return;
        }
        if (w == "pict") {
            s.plaatje = true;
            s.overslaan = true;
            hex_.clear();
            return;
        }
        if (s.fonttabel) {
            if (w == "f") fontNummer_ = heeftGetal ? n : 0;
            return;
        }
        if (s.plaatje) {
            if (w == "picwgoal") inhoud_.logoBreedte = n;
            if (w == "pichgoal") inhoud_.logoHoogte = n;
            return;
        }
        if (s.overslaan) return;
        if (w == "par" || w == "line")
            tekst(QLatin1Char('\n'));
        else if (w == "tab")
            tekst(QLatin1Char('\t'));
        else if (w == "page")
            tekst(QLatin1Char('\f'));
        else if (w == "uc")
            s.ucSkip = n;
        else if (w == "u" && heeftGetal) {
            tekst(QChar(char16_t(n < 0 ? n + 65536 : n)));
            slaOver(s.ucSkip);
        } else if (w == "fs" && heeftGetal && eersteOpmaak_) {
            inhoud_.punten = n / 2.0;
        } else if (w == "b" && eersteOpmaak_) {
            inhoud_.vet = !heeftGetal || n != 0;
        }
    }

    // The document has one font: formatting after the first character is not kept.
    void tekst(QChar c) {
        uit_[lengte_++] = c;
        eersteOpmaak_ = false;
    }

    // Skips the fallback characters of a \uN.
    void slaOver(int aantal) {
        for (int k = 0; k < aantal && i_ < b_.size(); ++k) {
            if (b_[i_] == '\\' && i_ + 1 < b_.size() && b_[i_ + 1] == '\'')
                i_ += 4;
            else if (b_[i_] == '{' || b_[i_] == '}' || b_[i_] == '\\')
                break;
            else
                ++i_;
        }
    }

    void sluitPlaatje() {
        if (inhoud_.logo.isEmpty()) inhoud_.logo = QByteArray::fromHex(hex_);
        hex_.clear();
    }

    const QByteArray& b_;
    int i_ = 0;
    bool nieuweGroep_ = false;
    Inhoud inhoud_;
    QString tekst_; // the text read so far (a long report has millions of characters)
    QChar* uit_ = nullptr;
    qsizetype lengte_ = 0;
    QByteArray hex_;
    QString fontNaam_;
    int fontNummer_ = 0;
    bool fontGezet_ = false;
    bool eersteOpmaak_ = true;
};

} // namespace

std::optional<Inhoud> Lees(const QByteArray& bytes) {
    Lezer l(bytes);
    return l.Lees();
}

Schrijver::Schrijver(const QString& pad, const Inhoud& vorm)
    : f_(std::make_unique<platform::FileRights::PrivateSaveFile>(pad)), vorm_(vorm) {
    vorm_.tekst.clear();
    goed_ = f_->open(QIODevice::WriteOnly);
    if (goed_) {
        const QByteArray k = kop(vorm_);
        goed_ = f_->write(k) == k.size();
    }
}

Schrijver::~Schrijver() {
    if (f_) f_->cancelWriting();
}

bool Schrijver::Deel(QStringView tekst) {
    // The parts of a report are often single lines: their bytes gather in the buffer and go to
    // the file in large blocks. A long text goes a piece at a time, so it is not held a second
    // time as its file's bytes.
    constexpr qsizetype Stuk = qsizetype(1) << 18;
    for (qsizetype begin = 0; goed_ && begin < tekst.size(); begin += Stuk) {
        schrijfTekst(buffer_, tekst.mid(begin, Stuk), kolom_);
        if (buffer_.size() >= Stuk) leeg();
    }
    return goed_;
}

void Schrijver::leeg() {
    if (goed_ && !buffer_.isEmpty()) goed_ = f_->write(buffer_) == buffer_.size();
    buffer_.resize(0); // keeps its room for the next block
}

bool Schrijver::Sluit() {
    leeg();
    if (goed_) {
        const QByteArray s = staart(vorm_);
        goed_ = f_->write(s) == s.size();
    }
    if (!goed_) return false;
    const bool klaar = f_->commit();
    f_.reset();
    goed_ = false;
    return klaar;
}

bool SchrijfBestand(const QString& pad, const Inhoud& in) {
    Schrijver s(pad, in);
    return s.Deel(in.tekst) && s.Sluit();
}

bool SchrijfBestand(const QString& pad, const QByteArray& b) {
    platform::FileRights::PrivateSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(b) != b.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::optional<Inhoud> LeesBestand(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return Lees(f.readAll());
}

} // namespace Rtf
