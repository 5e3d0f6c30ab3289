#pragma once
// The report text as the preview lays it out: plain text in one font, with an optional picture (the
// company logo) at its start, broken into lines at the printer's line width and into pages of the
// draw rectangle. Everything is measured in twips against a 1440-dpi measuring device, so page
// breaks do not depend on the screen or printer. Only the page breaks are worked out for the whole
// text: the report is monospaced, so a line that plainly fits the line width is one line of the
// font's height, and only a line that may wrap (or holds a tab, a character of another width, or
// the logo) is laid out to count its lines. A page's text is laid out when the page is drawn
// (shown, printed or saved), so the first page of a long report shows at once and the memory does
// not grow with the number of pages; a long text is kept in a temporary file while it is shown
// (`NaarBestand`), so it does not stay in memory either. The text's lines are found in one pass when first needed and
// serve the line-end check, the widest-line measure and the page breaks (eight bytes a line) until
// the pages are laid out: then only where each page begins is kept, beside the text itself. A
// text too long for the layout's number range in twips (thousands of pages) is measured in a whole
// number of twips.
//
// Print engine, preview and work files:
// - Layout (`RapportOpmaak`): the text is laid out once per run in a `QTextDocument` against a
//   1440-dpi measuring image, so document units are twips and page breaks do not depend on screen or
//   printer. Paper is the current printer's (`Afdrukker`: the default printer, or A4 to PDF when
//   there is none, as on a build machine); portrait or landscape (below), draw rectangle (1000,
//   1000)-(width − 1, height − 1000), lines wrap at width − 1000, tab stops every 720 twips, Courier
//   New (Liberation Mono) bold at the report kind's size. The last line end of a text starts no line,
//   so a text that fills its last page exactly gets no empty page. A report keeps every line whole:
//   the preview (`Preview::KiesOrientatie`) lays it out on portrait paper when its widest line
//   (`RapportOpmaak::BreedsteRegel`) fits the line width, else on landscape paper, and lowers the
//   size by half points (to 4 at most) when even that is too narrow; the printer takes the same
//   orientation, and the preview's PDF gives a landscape bitmap a landscape page. "Font Klein" and
//   "Font Groot" lay the text out again by the same rule. `Opmaak` works out only where each page
//   begins (paragraph and line): a line of the font's own characters that ends well before the line
//   width is one line of the font's height; a line that may wrap, holds a tab or a character of
//   another width (or the logo) is laid out alone to count its lines; lines go to the next page as
//   the document layout moves them. A page's text is laid out when the page is drawn (the last one is
//   kept), and no page image is kept: the preview's page widget, the printer and the PDF button draw
//   a page when they need it (`TekenPagina`, `PaginaBeeld`), so a report of thousands of pages shows
//   its first page at once and the memory does not grow with the pages. A test holds every page to
//   the whole text laid out at once. The layout keeps positions in 26.6 fixed point, which in twips
//   holds about 2,260 pages at 9 points; a text that could come near half that is laid out against a
//   coarser measuring device (a whole number of twips a unit, `RapportOpmaak::MeetSchaal()`), so its
//   page count stays right.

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

    // Moves the text into a file of the temporary folder (QDir::tempPath()), read through a map:
    // the pages drawn are read from it by their offsets and the system keeps the rest on disk,
    // so a long report does not stay in the program's memory while it is shown. Tekst() is then
    // a view of the file, valid until the text is set again or Laat() is called; the file goes
    // with it. False, the text kept as it was, when the file cannot be written whole (no room,
    // no rights).
    bool NaarBestand();
    bool OpSchijf() const { return bestand_ != nullptr; }
    // Lets go of the text (and its file).
    void Laat() { ZetTekst(QString()); }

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
    mutable std::unique_ptr<Regels> regels_; // of tekst_, made when first needed, gone after a layout
    struct Bestand;
    std::unique_ptr<Bestand> bestand_; // the file tekst_ views, after NaarBestand
};
