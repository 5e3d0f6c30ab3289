#include "common/output/RapportOpmaak.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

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

QString DocumentTekst(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The last line's end starts no line of its own: a text that fills its last page exactly
    // gets no empty page behind it.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}
} // namespace

RapportOpmaak::RapportOpmaak() : meet_(1, 1, QImage::Format_RGB32) {
    zetSchaal(1);
}

void RapportOpmaak::zetSchaal(int twipsPerEenheid) {
    schaal_ = twipsPerEenheid;
    const int dpm = int(std::lround(TwipsPerInch / double(schaal_) / 0.0254));
    meet_.setDotsPerMeterX(dpm);
    meet_.setDotsPerMeterY(dpm);
}

RapportOpmaak::~RapportOpmaak() = default;

void RapportOpmaak::ZetTekst(const QString& tekst) {
    // New text replaces all of the box's content, a pasted picture too.
    tekst_ = tekst;
    logo_.clear();
    logoTwips_ = {};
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
    in.tekst = tekst_;
    in.tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    in.lettertype = lettertype_;
    in.punten = punten_;
    in.vet = vet_;
    in.logo = logo_;
    in.logoBreedte = logoTwips_.width();
    in.logoHoogte = logoTwips_.height();
    return in;
}

void RapportOpmaak::LaadRtf(const Rtf::Inhoud& in) {
    tekst_ = in.tekst;
    tekst_.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    lettertype_ = in.lettertype;
    punten_ = in.punten;
    vet_ = in.vet;
    logo_.clear();
    logoTwips_ = {};
    if (!in.logo.isEmpty() && ZetLogo(in.logo) && in.logoBreedte > 0 && in.logoHoogte > 0)
        logoTwips_ = QSize(in.logoBreedte, in.logoHoogte);
}

int RapportOpmaak::nodigeSchaal(const QFont& f, int regelBreedte) const {
    const QFontMetricsF fm(f, &meet_);
    const double breedte = std::max(1, regelBreedte);
    const double teken = std::max(1.0, fm.horizontalAdvance(QLatin1Char('M')));
    // An upper bound of the laid-out lines: every line, and every wrap of a long one (a tab as
    // wide as a whole stop, a word break costing a line at most), plus a line lost per page.
    double regels = 0;
    double lengte = 0;
    auto sluit = [&] {
        regels += 1 + (lengte > breedte ? 2 * std::ceil(lengte / breedte) : 0);
        lengte = 0;
    };
    for (const QChar c : tekst_) {
        if (c == QLatin1Char('\n'))
            sluit();
        else if (c != QLatin1Char('\r'))
            lengte += c == QLatin1Char('\t') ? 720.0 : teken;
    }
    sluit();
    double hoogte = regels * fm.lineSpacing();
    hoogte += hoogte / std::max(1.0, paginaHoogte_) * fm.lineSpacing() + logoTwips_.height();
    return std::max(1, int(std::ceil(hoogte / VeiligeHoogte)));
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

    doc_ = std::make_unique<QTextDocument>();
    doc_->setUndoRedoEnabled(false);
    doc_->documentLayout()->setPaintDevice(&meet_);
    doc_->setDocumentMargin(0);
    doc_->setDefaultFont(f);
    QTextOption o = doc_->defaultTextOption();
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setTabStopDistance(TabAfstand);
    doc_->setDefaultTextOption(o);
    doc_->setPlainText(DocumentTekst(tekst_));
    if (!logo_.isEmpty()) {
        doc_->addResource(QTextDocument::ImageResource, LogoUrl, QImage::fromData(logo_));
        QTextImageFormat beeld;
        beeld.setName(LogoUrl.toString());
        beeld.setWidth(double(logoTwips_.width()) / TwipsPerPixel);
        beeld.setHeight(double(logoTwips_.height()) / TwipsPerPixel);
        QTextCursor c(doc_.get());
        c.movePosition(QTextCursor::Start);
        c.insertImage(beeld);
    }
    doc_->setPageSize(QSizeF(double(regelBreedte) / schaal_, paginaHoogte_ / schaal_));
    aantal_ = std::max(1, doc_->pageCount());
    return aantal_;
}

void RapportOpmaak::TekenPagina(QPainter& p, int index) const {
    if (!doc_ || index < 0 || index >= aantal_) return;
    p.save();
    const double hoogte = doc_->pageSize().height();
    const double boven = index * hoogte;
    p.translate(teken_.left(), teken_.top());
    p.scale(schaal_, schaal_);
    p.translate(0, -boven);
    const QRectF clip(0, boven, doc_->pageSize().width(), hoogte);
    p.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc_->documentLayout()->draw(&p, ctx);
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
