#pragma once
// The report text as the preview lays it out: plain text in one font, with an optional picture (the
// company logo) at its start, broken into lines at the printer's line width and into pages of the
// draw rectangle. Everything is measured in twips against a 1440-dpi measuring device, so page
// breaks do not depend on the screen or printer. Only the page breaks are worked out for the whole
// text: the report is monospaced, so a line that plainly fits the line width is one line of the
// font's height, and only a line that may wrap (or holds a tab, a character of another width, or
// the logo) is laid out to count its lines. A page's text is laid out when the page is drawn
// (shown, printed or saved), so the first page of a long report shows at once and the memory does
// not grow with the number of pages. The text's lines are found in one pass when first needed and
// serve the line-end check, the widest-line measure and the page breaks until the text changes. A
// text too long for the layout's number range in twips (thousands of pages) is measured in a whole
// number of twips.

#include "common/output/Rtf.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

class RapportOpmaak {
  public:
    RapportOpmaak();
    ~RapportOpmaak();
    RapportOpmaak(const RapportOpmaak&) = delete;
    RapportOpmaak& operator=(const RapportOpmaak&) = delete;

    // The text as the report made it (lines ending in CR LF); the logo is not part of it. Setting
    // the text removes the logo.
    void ZetTekst(const QString& tekst);
    const QString& Tekst() const { return tekst_; }

    void ZetLettertype(const QString& naam, double punten, bool vet);
    void ZetPunten(double punten) { punten_ = punten; }
    QString Lettertype() const { return lettertype_; }
    double Punten() const { return punten_; }
    bool Vet() const { return vet_; }

    // The picture placed at the start of the text (file bytes, JPEG or PNG), at its own size
    // in screen pixels (15 twips each). False when the bytes are no picture.
    bool ZetLogo(const QByteArray& bestand);
    bool HeeftLogo() const { return !logo_.isEmpty(); }

    // Through the rich-text file: what the word processor gets and what is read back.
    Rtf::Inhoud AlsRtf() const;
    void LaadRtf(const Rtf::Inhoud& inhoud);
    // The content as reading back the file that AlsRtf() writes gives it, without the reading:
    // no CR but in line ends, which become CR LF; the font's name as the file can hold it; the
    // size in half points.
    void AlsGelezen();

    // The width in twips of the text's widest line at `punten` points of its font (tabs at their
    // stops), to choose the paper's orientation and a size at which no line wraps.
    double BreedsteRegel(double punten) const;

    // Lays the text out: lines at most `regelBreedte` twips wide, pages of `teken` (the draw
    // rectangle on paper of `papier`, all twips). Returns the number of pages (at least 1).
    int Opmaak(const QSize& papier, const QRect& teken, int regelBreedte);
    int AantalPaginas() const { return aantal_; }
    QSize Papier() const { return papier_; }

    // Draws page `index` (0-based) on a painter whose coordinates are twips of the paper, with
    // its top-left corner at the paper's corner. The paper itself is not filled.
    void TekenPagina(QPainter& p, int index) const;
    // The page as an image at `dpi` (white paper), as the page bitmaps are saved.
    QImage PaginaBeeld(int index, double dpi = 96) const;

    // Twips per unit of the layout: 1, or more for a text of thousands of pages.
    int MeetSchaal() const { return schaal_; }

  private:
    // Where a page begins: the text offset and number of its first paragraph, and how many of
    // that paragraph's lines lie on the pages before.
    struct PaginaBegin {
        qsizetype offset = 0;
        int alinea = 0;
        int overslaan = 0;
    };
    // A page's text laid out, kept for the next paint of the same page.
    struct PaginaOpmaak;
    struct Regels;

    int nodigeSchaal(const QFont& f, int regelBreedte) const;
    void zetSchaal(int twipsPerEenheid);
    std::unique_ptr<QTextDocument> nieuwDocument(const QString& tekst, bool metLogo) const;
    void deelInPaginas();
    const PaginaOpmaak* paginaOpmaak(int index) const;
    const Regels& regels() const;

    QString tekst_;
    QString lettertype_ = QStringLiteral("Courier New");
    double punten_ = 9;
    bool vet_ = true;
    QByteArray logo_;
    QSize logoTwips_;

    QImage meet_; // the measuring device of the layout: 1440 dpi, or 1440 / schaal_
    int schaal_ = 1;
    QFont font_;
    double regelBreedte_ = 0; // in layout units
    QSize papier_;
    QRect teken_;
    double paginaHoogte_ = 0;
    int aantal_ = 1;
    bool opgemaakt_ = false;
    std::vector<PaginaBegin> paginas_;
    mutable std::unique_ptr<PaginaOpmaak> laatste_;
    mutable std::unique_ptr<Regels> regels_; // of tekst_, made when first needed
};
