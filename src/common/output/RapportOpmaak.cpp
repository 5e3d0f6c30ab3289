#include "common/output/RapportOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {
constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPixel = 15;
// A tab stop every half inch, as the rich-text box sets them. The document takes tab stops and
// picture sizes in pixels of a 96-dpi screen and scales them to its measuring device itself.
constexpr double TabAfstand = 720.0 / TwipsPerPixel;
const QUrl LogoUrl(QStringLiteral("logo:bedrijfslogo"));
// The text layout keeps its positions in 26.6 fixed point: a document higher than 2^25 units
// loses its page count (at 9 points and twips, a report of about 2,260 pages). A text whose
// height could come near half that is laid out in a coarser unit, a whole number of twips.
constexpr double VeiligeHoogte = double(1 << 24);

// Passes over every character of a report of thousands of pages: written so that the compiler
// takes many characters per step, and without a branch per character (GCC does so for these
// loops only when asked).
#if defined(__GNUC__) && !defined(__clang__)
#define VELE_TEKENS_PER_STAP __attribute__((optimize("tree-vectorize")))
#else
#define VELE_TEKENS_PER_STAP
#endif
// Whether every character is printable ASCII (a space up to a tilde).
VELE_TEKENS_PER_STAP bool AlleenAscii(QStringView r) {
    const char16_t* d = r.utf16();
    unsigned ok = 1;
    for (qsizetype i = 0; i < r.size(); ++i)
        ok &= unsigned(d[i] - 0x20) < 0x5Fu;
    return ok != 0;
}
// How often a character occurs.
VELE_TEKENS_PER_STAP qsizetype Aantal(QStringView r, char16_t teken) {
    const char16_t* d = r.utf16();
    qsizetype n = 0;
    for (qsizetype i = 0; i < r.size(); ++i)
        n += d[i] == teken;
    return n;
}
} // namespace

// The text's lines, found in one pass over it and kept while the text is laid out: the orientation,
// the measuring unit and the page breaks each walk the lines of a report of thousands of pages,
// and a pass over its tens of millions of characters costs more than the walk itself. The lines
// lie one after the other, so a line keeps only its length and its end: where it begins follows
// from the lines before it, as every walk goes through them in order.
struct RapportOpmaak::Regels {
    // A line: split at LF, a CR right before the LF left out.
    struct Regel {
        quint64 lengte : 62;
        quint64 cr : 1;    // ends in CR LF (else in LF, or it is the last line)
        quint64 ascii : 1; // nothing but printable ASCII (0: not known, look again)
    };
    static_assert(sizeof(Regel) == 8);
    std::vector<Regel> lijst;
    bool crLf = true; // every CR is followed by an LF and every LF follows a CR

    explicit Regels(QStringView t);
    // Every line in order, with the text offset it begins at: f(begin, regel).
    template <class F> void Elk(F&& f) const {
        qsizetype begin = 0;
        for (const Regel& r : lijst) {
            f(begin, r);
            begin += qsizetype(r.lengte) + 1 + qsizetype(r.cr);
        }
    }
};

RapportOpmaak::Regels::Regels(QStringView t) {
    const char16_t* d = t.utf16();
    const qsizetype n = t.size();
    qsizetype begin = 0;
    bool ascii = true;
    auto voegToe = [&](qsizetype eind, bool cr) {
        // Room for as many lines as the part read so far foretells: a list grown step by step
        // would copy itself and touch fresh memory again and again.
        if (lijst.size() == lijst.capacity() && lijst.size() >= 1024) {
            const double verwacht = double(lijst.size()) * double(n) / double(std::max<qsizetype>(eind, 1));
            lijst.reserve(std::max(lijst.size() + lijst.size() / 4, size_t(verwacht * 1.05) + 64));
        }
        Regel r;
        r.lengte = quint64(eind - begin);
        r.cr = cr;
        r.ascii = ascii;
        lijst.push_back(r);
    };
    // A character other than printable ASCII: a line end, or a line that is looked at again.
    auto bijzonder = [&](qsizetype p) {
        const char16_t c = d[p];
        if (c == u'\n') {
            qsizetype eind = p;
            const bool cr = eind > begin && d[eind - 1] == u'\r';
            if (cr)
                --eind;
            else
                crLf = false;
            voegToe(eind, cr);
            begin = p + 1;
            ascii = true;
        } else if (!(c == u'\r' && p + 1 < n && d[p + 1] == u'\n')) {
            ascii = false;
            if (c == u'\r') crLf = false;
        }
    };
    qsizetype i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen characters a step; a step of nothing but printable ASCII (most of a report line)
    // needs no look at its characters.
    const __m128i spatie = _mm_set1_epi16(0x20);
    const __m128i bereik = _mm_set1_epi16(0x5E);
    const __m128i nul = _mm_setzero_si128();
    auto anders = [&](const char16_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Zero for a character from a space up to a tilde.
        const __m128i buiten = _mm_subs_epu16(_mm_sub_epi16(v, spatie), bereik);
        return ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(buiten, nul))) & 0xFFFFu;
    };
    for (; i + 16 <= n; i += 16) {
        unsigned bits = anders(d + i) | anders(d + i + 8) << 16; // two bits a character
        while (bits) {
            const int b = std::countr_zero(bits);
            bijzonder(i + b / 2);
            bits &= ~(3u << b);
        }
    }
#endif
    for (; i < n; ++i)
        if (unsigned(d[i] - 0x20) >= 0x5Fu) bijzonder(i);
    // The last line; a CR at the very end is no part of it.
    qsizetype eind = n;
    if (eind > begin && d[eind - 1] == u'\r') --eind;
    voegToe(eind, false);
}

const RapportOpmaak::Regels& RapportOpmaak::regels() const {
    if (!regels_) regels_ = std::make_unique<Regels>(tekst_);
    return *regels_;
}

RapportOpmaak::RapportOpmaak() : meet_(1, 1, QImage::Format_RGB32) {
    zetSchaal(1);
}

void RapportOpmaak::zetSchaal(int twipsPerEenheid) {
    schaal_ = twipsPerEenheid;
    const int dpm = int(std::lround(TwipsPerInch / double(schaal_) / 0.0254));
    meet_.setDotsPerMeterX(dpm);
    meet_.setDotsPerMeterY(dpm);
}

// The temporary file a long text is kept in while it is shown, and its map. Removed when it goes.
struct RapportOpmaak::Bestand {
    QTemporaryFile f;
    const QChar* begin = nullptr;
};

RapportOpmaak::~RapportOpmaak() = default;

void RapportOpmaak::ZetTekst(const QString& tekst) {
    // New text replaces all of the box's content, a pasted picture too. The text the box shows
    // from its file, set again, stays in the file.
    const bool zelfde = bestand_ && tekst.constData() == bestand_->begin && tekst.size() == tekst_.size();
    tekst_ = tekst;
    if (!zelfde) bestand_.reset();
    regels_.reset();
    logo_.clear();
    logoTwips_ = {};
}

bool RapportOpmaak::NaarBestand() {
    if (bestand_ && tekst_.constData() == bestand_->begin) return true;
    auto b = std::make_unique<Bestand>();
    b->f.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("AfdrukXXXXXX.tmp")));
    if (!b->f.open()) return false;
    const char* d = reinterpret_cast<const char*>(tekst_.constData());
    const qint64 bytes = qint64(tekst_.size()) * qint64(sizeof(QChar));
    // In parts, so a full disk is seen at the part it ran out in.
    constexpr qint64 Deel = qint64(1) << 22;
    for (qint64 i = 0; i < bytes;) {
        const qint64 n = std::min(Deel, bytes - i);
        if (b->f.write(d + i, n) != n) return false;
        i += n;
    }
    if (!b->f.flush() || b->f.error() != QFileDevice::NoError) return false;
    if (bytes == 0) return false;
    uchar* kaart = b->f.map(0, bytes);
    if (!kaart) return false;
    b->begin = reinterpret_cast<const QChar*>(kaart);
    tekst_ = QString::fromRawData(b->begin, tekst_.size());
    bestand_ = std::move(b);
    return true;
}

void RapportOpmaak::ZetLettertype(const QString& naam, double punten, bool vet) {
    lettertype_ = naam;
    punten_ = punten;
    vet_ = vet;
}

bool RapportOpmaak::ZetLogo(const QByteArray& bestand) {
    QBuffer buf;
    buf.setData(bestand);
    QImageReader r(&buf);
    const QSize px = r.size();
    if (!px.isValid() || px.isEmpty()) return false;
    logo_ = bestand;
    logoTwips_ = px * TwipsPerPixel;
    return true;
}

Rtf::Inhoud RapportOpmaak::AlsRtf() const {
    Rtf::Inhoud in;
    // Lines end in CR LF here: the writer leaves every CR out, so the text is not copied.
    in.tekst = tekst_;
    in.lettertype = lettertype_;
    in.punten = punten_;
    in.vet = vet_;
    in.logo = logo_;
    in.logoBreedte = logoTwips_.width();
    in.logoHoogte = logoTwips_.height();
    return in;
}

void RapportOpmaak::LaadRtf(const Rtf::Inhoud& in) {
    // LF to CR LF in one pass, into a new string (the old text is not copied first).
    const qsizetype n = in.tekst.size();
    const QChar* d = in.tekst.constData();
    QString t(n + in.tekst.count(QLatin1Char('\n')), Qt::Uninitialized);
    QChar* uit = t.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == QLatin1Char('\n')) uit[k++] = QLatin1Char('\r');
        uit[k++] = d[i];
    }
    tekst_ = std::move(t);
    regels_.reset();
    lettertype_ = in.lettertype;
    punten_ = in.punten;
    vet_ = in.vet;
    logo_.clear();
    logoTwips_ = {};
    if (!in.logo.isEmpty() && ZetLogo(in.logo) && in.logoBreedte > 0 && in.logoHoogte > 0)
        logoTwips_ = QSize(in.logoBreedte, in.logoHoogte);
}

void RapportOpmaak::AlsGelezen() {
    // The text: the file keeps no CR, and every line end comes back as CR LF.
    const qsizetype n = tekst_.size();
    const QChar* d = tekst_.constData();
    // As read back when every CR is followed by an LF and every LF follows a CR.
    const bool zoAlsTerug = regels().crLf;
    if (!zoAlsTerug) {
        QString t;
        t.reserve(n + n / 16);
        for (qsizetype i = 0; i < n; ++i) {
            if (d[i] == QLatin1Char('\n'))
                t += QLatin1String("\r\n");
            else if (d[i] != QLatin1Char('\r'))
                t += d[i];
        }
        tekst_ = std::move(t);
        regels_.reset();
    }
    // The font's name as the font table holds it, the size in half points.
    QString naam;
    for (const QChar c : lettertype_)
        if (c.unicode() >= 0x20 && c.unicode() < 0x80 && c != QLatin1Char(';') && c != QLatin1Char('\\') &&
            c != QLatin1Char('{') && c != QLatin1Char('}'))
            naam += c;
    naam = naam.trimmed();
    lettertype_ = naam.isEmpty() ? Rtf::Inhoud{}.lettertype : naam;
    punten_ = double(std::lround(punten_ * 2)) / 2;
    // The bold switch closes behind the text; with no text before it, reading takes it as the
    // document's own.
    if (tekst_.isEmpty()) vet_ = false;
}

int RapportOpmaak::nodigeSchaal(const QFont& f, int regelBreedte) const {
    const QFontMetricsF fm(f, &meet_);
    const double breedte = std::max(1, regelBreedte);
    const double teken = std::max(1.0, fm.horizontalAdvance(QLatin1Char('M')));
    // An upper bound of the laid-out lines: every line, and every wrap of a long one (a tab as
    // wide as a whole stop, a word break costing a line at most), plus a line lost per page.
    double regels = 0;
    this->regels().Elk([&](qsizetype begin, const Regels::Regel& regel) {
        const QStringView r = QStringView(tekst_).mid(begin, qsizetype(regel.lengte));
        // A line of printable ASCII holds no tab and no CR.
        const bool ascii = regel.ascii || AlleenAscii(r);
        const qsizetype tabs = ascii ? 0 : Aantal(r, u'\t');
        const qsizetype crs = ascii ? 0 : Aantal(r, u'\r');
        const double lengte = double(r.size() - tabs - crs) * teken + double(tabs) * 720.0;
        regels += 1 + (lengte > breedte ? 2 * std::ceil(lengte / breedte) : 0);
    });
    double hoogte = regels * fm.lineSpacing();
    hoogte += hoogte / std::max(1.0, paginaHoogte_) * fm.lineSpacing() + logoTwips_.height();
    return std::max(1, int(std::ceil(hoogte / VeiligeHoogte)));
}

struct RapportOpmaak::PaginaOpmaak {
    int index = -1;
    std::unique_ptr<QTextDocument> doc;
    double boven = 0;  // the top of the page's first line in the page's document
    double hoogte = 0; // the height the page's lines take (at most the page's height)
};

namespace {
// A paragraph of the report text: [begin, eind) of the text as the report made it.
struct Alinea {
    qsizetype begin = 0;
    qsizetype eind = 0;
};

// The text's paragraphs one after the other, lines ending in CR LF, CR or LF; the last line's end
// starts no paragraph of its own, so a text that fills its last page exactly gets no empty page
// behind it.
class Alineas {
  public:
    explicit Alineas(const QString& t) : t_(t), eind_(t.size()) {
        if (t.endsWith(QLatin1String("\r\n")))
            eind_ -= 2;
        else if (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
            eind_ -= 1;
    }
    // The paragraph that starts at `begin`.
    Alinea Vanaf(qsizetype begin) const {
        // The next LF (kept, as the paragraphs are asked for in order), and a CR before it (most
        // lines end in CR LF).
        const QStringView t = QStringView(t_).first(eind_);
        if (lf_ < begin) {
            lf_ = t.indexOf(QLatin1Char('\n'), begin);
            if (lf_ < 0) lf_ = eind_;
        }
        const qsizetype cr = t.first(lf_).indexOf(QLatin1Char('\r'), begin);
        return {begin, cr >= 0 ? cr : lf_};
    }
    // Where the paragraph after `a` starts; past the end for the last one.
    qsizetype Volgende(const Alinea& a) const {
        if (a.eind >= eind_) return eind_ + 1;
        const QChar* d = t_.constData();
        return a.eind +
               (d[a.eind] == QLatin1Char('\r') && a.eind + 1 < t_.size() && d[a.eind + 1] == QLatin1Char('\n')
                    ? 2
                    : 1);
    }
    qsizetype Eind() const { return eind_; }

  private:
    const QString& t_;
    qsizetype eind_;
    mutable qsizetype lf_ = -1;
};

// A stretch of whole paragraphs as the document holds it.
QString StukTekst(const QString& t, qsizetype begin, qsizetype eind) {
    QString s = t.mid(begin, eind - begin);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A position of the layout in its own fixed point (64ths of a unit), as the layout rounds it.
qint64 Vast(double v) {
    return qint64(std::llround(v * 64));
}

// The height of every line of a laid-out document, in 64ths, in order.
void RegelHoogtes(QTextDocument& doc, std::vector<qint64>& uit) {
    uit.clear();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (const QTextLayout* l = b.layout())
            for (int i = 0; i < l->lineCount(); ++i)
                uit.push_back(Vast(l->lineAt(i).height()));
}
} // namespace

std::unique_ptr<QTextDocument> RapportOpmaak::nieuwDocument(const QString& tekst, bool metLogo) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->documentLayout()->setPaintDevice(const_cast<QImage*>(&meet_));
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font_);
    QTextOption o = doc->defaultTextOption();
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setTabStopDistance(TabAfstand);
    doc->setDefaultTextOption(o);
    doc->setPlainText(tekst);
    if (metLogo && !logo_.isEmpty()) {
        doc->addResource(QTextDocument::ImageResource, LogoUrl, QImage::fromData(logo_));
        QTextImageFormat beeld;
        beeld.setName(LogoUrl.toString());
        beeld.setWidth(double(logoTwips_.width()) / TwipsPerPixel);
        beeld.setHeight(double(logoTwips_.height()) / TwipsPerPixel);
        QTextCursor c(doc.get());
        c.movePosition(QTextCursor::Start);
        c.insertImage(beeld);
    }
    // One long page: the page's own lines are chosen when it is drawn.
    doc->setTextWidth(regelBreedte_);
    doc->documentLayout()->documentSize(); // lays it out
    return doc;
}

double RapportOpmaak::BreedsteRegel(double punten) const {
    QFont f(lettertype_);
    f.setPointSizeF(punten > 0 ? punten : 9);
    f.setBold(vet_);
    f.setStyleHint(QFont::TypeWriter);
    QImage meet(1, 1, QImage::Format_RGB32);
    meet.setDotsPerMeterX(qRound(1440 / 0.0254));
    meet.setDotsPerMeterY(qRound(1440 / 0.0254));
    const QFontMetricsF fm(f, &meet);
    // A report line is mostly of the font's own width: only the lines that could be the widest
    // (at least as many characters as the longest so far less a tenth, or holding a tab) are measured.
    // Lines of nothing but characters of the font's own width are as wide as their length says,
    // so of those only the longest is measured (a long report would otherwise shape every line).
    const double teken = fm.horizontalAdvance(QLatin1Char('M'));
    std::vector<quint8> soort(65536, 0); // 0 not seen, 1 of the font's width, 2 other
    auto gewoonTeken = [&](QChar c) {
        quint8& g = soort[c.unicode()];
        if (g == 0)
            g = c.unicode() >= 0x20 && !c.isSurrogate() && c.category() != QChar::Separator_Line &&
                        c.category() != QChar::Separator_Paragraph && c.unicode() != 0xFFFC && fm.inFont(c) &&
                        std::abs(fm.horizontalAdvance(c) - teken) < 1e-6
                    ? 1
                    : 2;
        return g == 1;
    };
    bool asciiGewoon = true; // every printable ASCII character is of the font's own width
    for (char16_t c = 0x20; c < 0x7F && asciiGewoon; ++c)
        asciiGewoon = gewoonTeken(QChar(c));
    auto gewoon = [&](QStringView r) {
        if (asciiGewoon && AlleenAscii(r)) return true;
        for (const QChar c : r)
            if (!gewoonTeken(c)) return false;
        return true;
    };
    qsizetype langste = 0;
    const QStringView tekst(tekst_);

    const double tabStop = 720;
    auto breedte = [&](QStringView r) {
        double x = 0;
        for (const QStringView deel : r.split(QLatin1Char('\t'))) {
            if (x > 0 || deel.data() != r.data()) x = (std::floor(x / tabStop) + 1) * tabStop;
            x += fm.horizontalAdvance(deel.toString());
        }
        return x;
    };
    double breedste = 0;
    QStringView langsteGewone;
    bool gewoneGezien = false;
    // One pass: a line is measured when it is near the longest so far.
    regels().Elk([&](qsizetype begin, const Regels::Regel& regel) {
        const QStringView r = tekst.mid(begin, qsizetype(regel.lengte));
        langste = std::max(langste, r.size());
        const bool ascii = regel.ascii || AlleenAscii(r); // no tab either
        const bool tab = !ascii && r.contains(QLatin1Char('\t'));
        if (!tab && r.size() < langste - langste / 10) return;
        if (!tab && ((ascii && asciiGewoon) || gewoon(r))) {
            if (!gewoneGezien || r.size() > langsteGewone.size()) langsteGewone = r;
            gewoneGezien = true;
            return;
        }
        breedste = std::max(breedste, breedte(r));
    });
    if (gewoneGezien && langsteGewone.size() >= langste - langste / 10)
        breedste = std::max(breedste, breedte(langsteGewone));
    return breedste;
}

int RapportOpmaak::Opmaak(const QSize& papier, const QRect& teken, int regelBreedte) {
    papier_ = papier;
    teken_ = teken;
    paginaHoogte_ = teken.height();

    QFont f(lettertype_);
    f.setPointSizeF(punten_ > 0 ? punten_ : 9);
    f.setBold(vet_);
    f.setStyleHint(QFont::TypeWriter);
    zetSchaal(1);
    zetSchaal(nodigeSchaal(f, regelBreedte));
    font_ = f;
    regelBreedte_ = double(regelBreedte) / schaal_;
    laatste_.reset();
    deelInPaginas();
    // The pages are known by where each begins: the list of lines goes, so what the preview keeps
    // of a report of thousands of pages is its text and a few numbers a page. A new layout of the
    // same text (another font size) finds the lines again.
    regels_.reset();
    opgemaakt_ = true;
    return aantal_;
}

void RapportOpmaak::deelInPaginas() {
    paginas_.clear();

    // The height of a plain line and of an empty one, from the layout itself.
    std::vector<qint64> hoogtes;
    RegelHoogtes(*nieuwDocument(QStringLiteral("M\n"), false), hoogtes);
    const qint64 regel = hoogtes.at(0);
    const qint64 leeg = hoogtes.at(1);

    // A line holding only characters of the font's own width that ends well before the line
    // width is one line; anything else is laid out to count its lines.
    const QFontMetricsF fm(font_, &meet_);
    const double teken = fm.horizontalAdvance(QLatin1Char('M'));
    std::vector<quint8> gewoon(65536, 0); // 0 not seen, 1 of the font's width, 2 other
    auto isGewoon = [&](QChar c) {
        quint8& g = gewoon[c.unicode()];
        if (g == 0) {
            const bool ok = c.unicode() >= 0x20 && !c.isSurrogate() &&
                            c.category() != QChar::Separator_Line &&
                            c.category() != QChar::Separator_Paragraph && c.unicode() != 0xFFFC &&
                            fm.inFont(c) && std::abs(fm.horizontalAdvance(c) - teken) < 1e-6;
            g = ok ? 1 : 2;
        }
        return g == 1;
    };
    const qsizetype passend = qsizetype(std::floor(regelBreedte_ / teken)) - 2;
    bool asciiGewoon = true; // every printable ASCII character is of the font's own width
    for (char16_t c = 0x20; c < 0x7F && asciiGewoon; ++c)
        asciiGewoon = isGewoon(QChar(c));

    const qint64 pagina = Vast(paginaHoogte_ / schaal_);
    qint64 y = 0;
    qint64 onder = pagina;
    int paginaNr = 0;
    auto plaats = [&](qint64 h, const PaginaBegin& begin) {
        while (y + h > onder && pagina >= h) {
            onder += pagina;
            y = std::max(y, onder - pagina);
            ++paginaNr;
        }
        if (int(paginas_.size()) <= paginaNr) {
            paginas_.resize(size_t(paginaNr), PaginaBegin{-1, 0, 0});
            paginas_.push_back(begin);
        }
        y += h;
    };

    const QChar* d = tekst_.constData();
    int nr = 0;
    // The paragraph [begin, eind); `ascii` when it is known to hold nothing but printable ASCII.
    auto alinea = [&](qsizetype begin, qsizetype eind, bool ascii) {
        const qsizetype lengte = eind - begin;
        bool eenRegel = !(nr == 0 && HeeftLogo()) && lengte <= passend;
        if (eenRegel && !(asciiGewoon && (ascii || AlleenAscii(QStringView(d + begin, lengte)))))
            for (qsizetype i = begin; eenRegel && i < eind; ++i)
                eenRegel = isGewoon(d[i]);
        if (eenRegel) {
            plaats(lengte == 0 ? leeg : regel, {begin, nr, 0});
        } else {
            RegelHoogtes(*nieuwDocument(StukTekst(tekst_, begin, eind), nr == 0), hoogtes);
            for (int r = 0; r < int(hoogtes.size()); ++r)
                plaats(hoogtes[size_t(r)], {begin, nr, r});
        }
        ++nr;
    };
    if (const Regels& lijn = regels(); lijn.crLf) {
        // Every line ends in CR LF: the paragraphs are the lines, and the text's last line end
        // starts none.
        size_t aantal = lijn.lijst.size();
        if (aantal > 1 && tekst_.endsWith(QLatin1Char('\n'))) --aantal;
        size_t i = 0;
        lijn.Elk([&](qsizetype begin, const Regels::Regel& r) {
            if (i++ < aantal) alinea(begin, begin + qsizetype(r.lengte), r.ascii);
        });
    } else {
        const Alineas alineas(tekst_);
        for (qsizetype begin = 0; begin <= alineas.Eind();) {
            const Alinea a = alineas.Vanaf(begin);
            alinea(a.begin, a.eind, false);
            begin = alineas.Volgende(a);
        }
    }
    // The page count as the layout gives it: the document's height over the page's.
    const double hoogte = double(y) / 64;
    aantal_ = std::max(1, int(std::ceil(hoogte / (paginaHoogte_ / schaal_) - 1e-9)));
    aantal_ = std::max(aantal_, int(paginas_.size()));
    paginas_.resize(size_t(aantal_), PaginaBegin{-1, 0, 0});
}

const RapportOpmaak::PaginaOpmaak* RapportOpmaak::paginaOpmaak(int index) const {
    if (!opgemaakt_ || index < 0 || index >= aantal_) return nullptr;
    if (laatste_ && laatste_->index == index) return laatste_.get();
    const PaginaBegin& begin = paginas_[size_t(index)];
    if (begin.offset < 0) return nullptr;
    // The page's paragraphs: up to the one the next page starts in, that one only when the page
    // holds its first lines.
    const Alineas alineas(tekst_);
    qsizetype eind = alineas.Eind();
    if (index + 1 < aantal_ && paginas_[size_t(index) + 1].offset >= 0) {
        const PaginaBegin& volgende = paginas_[size_t(index) + 1];
        if (volgende.overslaan > 0)
            eind = alineas.Vanaf(volgende.offset).eind;
        else {
            eind = volgende.offset - 1;
            if (eind > 0 && tekst_.at(eind) == QLatin1Char('\n') && tekst_.at(eind - 1) == QLatin1Char('\r'))
                --eind;
        }
    }
    auto opmaak = std::make_unique<PaginaOpmaak>();
    opmaak->index = index;
    opmaak->doc =
        nieuwDocument(StukTekst(tekst_, begin.offset, std::max(begin.offset, eind)), begin.alinea == 0);
    // The lines on the page: from the first, as long as they fit its height.
    const double paginaHoogte = double(Vast(paginaHoogte_ / schaal_)) / 64;
    int regel = 0;
    bool eerste = true;
    for (QTextBlock b = opmaak->doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!l) continue;
        const double top = opmaak->doc->documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < l->lineCount(); ++i, ++regel) {
            if (regel < begin.overslaan) continue;
            const QTextLine r = l->lineAt(i);
            const double boven = top + r.y();
            if (eerste) {
                opmaak->boven = boven;
                eerste = false;
            }
            const double hoogte = boven + r.height() - opmaak->boven;
            if (hoogte > paginaHoogte + 1e-9 && opmaak->hoogte > 0) break;
            opmaak->hoogte = hoogte;
        }
    }
    // A page that ends with its paragraphs shows its full height, as the page it is part of.
    if (index + 1 >= aantal_ || paginas_[size_t(index) + 1].overslaan == 0)
        opmaak->hoogte = std::max(opmaak->hoogte, paginaHoogte_ / schaal_);
    laatste_ = std::move(opmaak);
    return laatste_.get();
}

void RapportOpmaak::TekenPagina(QPainter& p, int index) const {
    const PaginaOpmaak* opmaak = paginaOpmaak(index);
    if (!opmaak) return;
    p.save();
    p.translate(teken_.left(), teken_.top());
    p.scale(schaal_, schaal_);
    p.translate(0, -opmaak->boven);
    const QRectF clip(0, opmaak->boven, regelBreedte_, opmaak->hoogte);
    p.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    opmaak->doc->documentLayout()->draw(&p, ctx);
    p.restore();
}

QImage RapportOpmaak::PaginaBeeld(int index, double dpi) const {
    const double schaal = dpi / TwipsPerInch;
    QImage beeld(int(std::lround(papier_.width() * schaal)), int(std::lround(papier_.height() * schaal)),
                 QImage::Format_RGB32);
    beeld.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    beeld.setDotsPerMeterX(dpm);
    beeld.setDotsPerMeterY(dpm);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(schaal, schaal);
    TekenPagina(p, index);
    return beeld;
}
