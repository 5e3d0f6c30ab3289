#pragma once
// The print engine. A report screen fills module1ext::AfdrukTekst (fixed columns, lines ending
// in CR LF) under its menu code and calls ToonAfdruk: the text is laid out once into pages of the
// current printer's paper (portrait, Courier New bold at the report kind's font size) and the
// preview screen shows them; from there the report is printed, opened in the word processor or
// spreadsheet program, turned into a PDF or mailed. The module also keeps the report work files
// of the program folder (Afdruk.rtf/.csv/.txt, AfdrukTotaal.rtf, the page bitmaps, Afdruk.pdf),
// makes PDF files from page bitmaps and prints the service product's route list.
//
// Print engine, preview and work files:
// - How a report screen prints. Fill `module1ext::AfdrukTekst` in fixed columns (lines ending in CR
//   LF; `module1ext::VulLinksAan`/`VulRechtsAan`, or the line buffer below), make sure
//   `HuidigeMenuKnop` is the report's menu code (and `HuidigeSubKnop` "Brief" or "Overzicht" under
//   "menuknop62"), then call `Preview::ToonAfdruk()`. A screen with a spreadsheet pass first builds
//   the same fields with `LijstScheidingsTeken` between them, each field through the one CSV field
//   writer `Csv::Veld`/`Csv::Regel` (src/common/output/Csv.h; `Csv::VoegVeldToe` is the same rule
//   appended to a row's text or its UTF-8 bytes for a large pass, all deciding through one function): a field holding the separator,
//   a quote or a line break is quoted, its quotes doubled; a text beginning with "=", "+", "-", "@",
//   a tab or a carriage return (rulers too) gets a leading apostrophe so the spreadsheet program
//   shows it as text, a number ("-15,00", "-2%") stays as it is. It writes them with
//   `Preview::SchrijfAfdrukCsv(tekst)`; list screens without a preview write
//   `Preview::SchrijfAfdrukTxt`, then `Preview::ZetAfdrukTxtOmInRtf()` +
//   `Preview::OpenAfdrukInWord()`, or `Preview::OpenAfdrukInExcel()`. The writers
//   (`ZetAfdrukTxtOmInRtf` too) return false after reporting (`Preview::MeldAfdrukAfgebroken`), so
//   the caller only stops; a dunning letter that cannot join `AfdrukTotaal.rtf` is reported the same
//   way. The report screen stays loaded behind the preview; the preview's close shows, focuses or
//   unloads it by menu code (the screen names of the menu-code table are reached by name, so they
//   need only be registered). The dunning screen calls `Preview::BeginBrievenRun()` before a run and
//   `Preview::BrievenNaarAfdruk()` + `OpenAfdrukInWord()` after it.
// - Work files (program folder): `Afdruk.rtf` by our own RTF writer/reader (`Rtf::Inhoud`: text, one
//   font, the logo as `\pict\jpegblip`), written on every preview (a part at a time; a long report's,
//   over a million characters, beside the preview in a thread of its own, which
//   `Preview::WerkBestand` for that file, the mail screen and the next report wait for; a failure
//   there is told in the status bar when it ends) and laid out as read back (`AlsGelezen`);
//   `Afdruk.csv` UTF-8 with BOM plus one CR LF; `Afdruk.txt` UTF-8; `AfdrukTotaal.rtf` the dunning
//   letters as plain UTF-8 text (every letter followed by a form feed, so each ends its page). Every
//   file is written whole (`QSaveFile`). Nothing holds a file open on Linux: a work file that "is in
//   use" is one that cannot be written (`Preview::KanSchrijven`: no rights, a folder of that name),
//   with the original messages.
// - Dunning letters: each letter's preview keeps its own `Afdruk.rtf` (Word and "&Mailen" get that
//   letter) and adds the letter to `AfdrukTotaal.rtf`; the preview never consumes that file (the
//   original's activation copied and deleted it, losing all but the last letter of a run).
//   `BrievenNaarAfdruk` turns it into `Afdruk.rtf` (form feeds become page breaks; the last letter's
//   is dropped, so no empty page follows) and removes it.
// - PDF (`Preview::MaakPDF(form, bitmapPad)`): `QPdfWriter`, A4, one bitmap per page at 1 cm left and
//   top, the page's width less 2 cm wide (19 cm; a landscape bitmap gets a landscape page), written
//   to a temporary file and renamed into place. The writer's document is finished in memory, then
//   `platform::PdfOpenActie::OpHonderdProcent` gives its catalogue `/OpenAction [first page /XYZ null
//   null 1]` (qpdf's library, loaded when first used like libzip), so viewers open it at 100 %: a
//   destination, not the original's document script, which many viewers block. Without qpdf's library
//   the document is written as the writer made it (the viewer's own zoom). The bookkeeping preview
//   saves its pages as `Afdruk<n>.bmp` (96 dpi), joins them into `Afdruk.pdf`, deletes them and opens
//   the PDF. The service callers pass a bitmap in `mail-map`; its file name is cleaned (no `/`, `,`,
//   `"`, no blank beside `_`), the folders are kept. `frmPreServiceRapport` (properties
//   `TotaalRapportPaginas`, `cpPaginaNr`) and `frmServiceRapport` (invokable
//   `CreateServiceRapport()`, child button `NextPage`) are reached by name; a report of several pages
//   is written as `...1.pdf` and then renamed over the older `....pdf` in one step (a failed rename
//   keeps the new file and says so).
//
// Screens as they open:
// - Preview placement: `Preview::ToonAfdruk` puts the preview over the work area (1000 twips less
//   high) before and again after its showing, since the first showing places a frame at the size it
//   had before it was filled.

#include "common/output/Rtf.h"

#include <QString>
#include <QStringView>
#include <concepts>
#include <functional>
#include <type_traits>

class QWidget;
class frmPreview;
class RapportOpmaak;
namespace platform {
class FlexGrid;
}

namespace Preview {

// --- work file names (in the program folder) ------------------------------------------------
inline constexpr const char* AfdrukRtf = "Afdruk.rtf";
inline constexpr const char* AfdrukCsv = "Afdruk.csv";
inline constexpr const char* AfdrukTxt = "Afdruk.txt";
inline constexpr const char* AfdrukTotaal = "AfdrukTotaal.rtf";
inline constexpr const char* AfdrukPdf = "Afdruk.pdf";
// Full path of a work file. For the report's word-processor file it first waits until a long
// report's file, written beside the preview, is complete.
QString WerkBestand(const QString& naam);
// Writes the report's word-processor file. A long report's file is written beside the preview, so
// its first page does not wait for millions of characters; false only when a file written at once
// could not be written (a long report's failure is told in the status bar when it ends).
bool SchrijfWerkRtf(const QString& pad, const Rtf::Inhoud& inhoud);
// Waits until the word-processor file being written beside the preview is complete.
void WachtOpWerkRtf();
// The same wait without a word to the user, for the program's end (Reset): the file is whole
// before the process goes, however it leaves.
void LaatWerkRtfAf();
// Reports this long (characters, about 75 pages) have their word-processor file written beside
// the preview, and their text kept in a temporary file while the preview shows them.
inline constexpr qsizetype LangeTekst = qsizetype(1) << 20;
// True when a file can be (re)written at the path: it is absent or a file this user may write,
// in an existing folder. Nothing holds a file open here, so this is what "in use" comes down to.
bool KanSchrijven(const QString& pad);

// --- messages ---------------------------------------------------------------------------------
inline constexpr const char* MeldingAfgebroken =
    "Het afdrukken is afgebroken, bv. omdat het output-bestand nog open staat.";
inline constexpr const char* MeldingRtfOpen =
    "Het printen wordt nu afgebroken, omdat het bestand Afdruk.rtf al is geopend.";
inline constexpr const char* MeldingSpreadsheet = "De spreadsheet is aangemaakt";
inline constexpr const char* MeldingInGebruik =
    "Deze file is al in gebruik. Er wordt nu geen nieuwe file gemaakt.";
inline constexpr const char* MeldingTijdelijkBestand =
    "Het afdrukvoorbeeld wordt niet getoond, omdat het rapport niet in de map voor tijdelijke bestanden kan "
    "worden opgeslagen (schijf vol of geen rechten).";
inline constexpr const char* MeldingPdfBestaat =
    "Het bestand bestaat al. Sluit eerst het PDF-bestand voordat u nogmaals probeert.";

// --- the preview --------------------------------------------------------------------------------
// Lays out the report text under HuidigeMenuKnop (and HuidigeSubKnop for "menuknop62") and shows
// the preview screen (registered as "frmPreview"). When Afdruk.rtf cannot be written the preview
// stays hidden and the status bar says so. A long report's text (LangeTekst) is kept in a
// temporary file while it is shown, AfdrukTekst then a view of it (RapportOpmaak::NaarBestand),
// until the preview closes (LaatTekst); when that file cannot be written the preview stays hidden
// with MeldingTijdelijkBestand. A dunning letter ("menuknop62"/"Brief") is added to
// AfdrukTotaal.rtf; when it cannot be, the status bar says the print was broken off.
void ToonAfdruk();
void ToonAfdruk(frmPreview& scherm);
// The preview closes: a long report's text and its temporary file go (AfdrukTekst with them when
// it views that file).
void LaatTekst(frmPreview& scherm);
// The orientation (1 portrait, 2 landscape) on which every line of the text fits the printer's
// paper less the left margin `links` (twips); when none fits even on landscape paper, the text's
// size is lowered (by half points, to KleinstePunten at most) until it does. Leaves the printer in
// that orientation.
inline constexpr double KleinstePunten = 4;
int KiesOrientatie(RapportOpmaak& box, int links);
// Lays the preview's text out into pages (margins in twips; orientation 1 portrait, 2 landscape)
// and sets its tabs and page count.
void MaakPaginas(frmPreview& scherm, int links, int boven, int rechts, int onder, int orientatie);
// The shared exit of a report screen whose output failed: the status-bar message, and the
// printer's current document is ended.
void MeldAfdrukAfgebroken();

// --- work files and the desktop ---------------------------------------------------------------
// The spreadsheet pass: the text (fields between LijstScheidingsTeken) and one CR LF, UTF-8 with
// a byte-order mark. The plain list text: Afdruk.txt in UTF-8. Both written whole; on failure
// MeldAfdrukAfgebroken has reported and false is returned.
bool SchrijfAfdrukCsv(const QString& tekst);
// False after a spreadsheet pass that could not write Afdruk.csv: the file then holds an older
// report, and OpenAfdrukInExcel reports the abort instead of opening it as this one.
inline bool AfdrukCsvActueel = true;
bool SchrijfAfdrukTxt(const QString& tekst);
// A report too long to hold whole is written as it is made: `maak` hands its text, a part at a
// time, to the function it is given. The spreadsheet pass as SchrijfAfdrukCsv writes it; the
// plain list text into Afdruk.txt and, alongside, Afdruk.rtf as ZetAfdrukTxtOmInRtf makes it. A
// file is there only when all of it was written; false after reporting, as the writers above.
// A maker that reads its text as it goes may return false when a read failed: the files then
// stay as they were and false is returned.
using Schrijf = std::function<void(QStringView)>;
using Maak = std::function<bool(const Schrijf&)>;
bool SchrijfAfdrukCsvGemaakt(const Maak& maak);
bool SchrijfAfdrukTxtEnRtfGemaakt(const Maak& maak);
template <class F>
    requires std::invocable<F&, const Schrijf&>
bool SchrijfAfdrukCsv(F&& maak) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const Schrijf&>>)
        return SchrijfAfdrukCsvGemaakt([&maak](const Schrijf& s) { return maak(s), true; });
    else
        return SchrijfAfdrukCsvGemaakt(maak);
}
template <class F>
    requires std::invocable<F&, const Schrijf&>
bool SchrijfAfdrukTxtEnRtf(F&& maak) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const Schrijf&>>)
        return SchrijfAfdrukTxtEnRtfGemaakt([&maak](const Schrijf& s) { return maak(s), true; });
    else
        return SchrijfAfdrukTxtEnRtfGemaakt(maak);
}
// Afdruk.txt as Afdruk.rtf in Courier New 5 points (list screens, before OpenAfdrukInWord);
// false after reporting (`MeldAfdrukAfgebroken`) when it cannot be written.
bool ZetAfdrukTxtOmInRtf();
// "open" of Afdruk.csv, then "De spreadsheet is aangemaakt" in the status bar.
void OpenAfdrukInExcel(QWidget* form = nullptr);
// "open" of Afdruk.rtf.
void OpenAfdrukInWord(QWidget* form = nullptr);
// Service product only, and only with a form: "print" of Afdruk.txt.
void PrintTekstBestand(QWidget* form);
// Prints the form's image on the current printer (portrait first for "frmServiceRapport" in the
// service product; any other form keeps the printer's orientation). False when nothing printed.
bool PrintFormulier(QWidget* form);

// --- dunning letters ------------------------------------------------------------------------
// The dunning screen, before a run: AfdrukTotaal.rtf is removed.
void BeginBrievenRun();
// The dunning screen, after a run: the letters collected in AfdrukTotaal.rtf become Afdruk.rtf
// (a form feed becomes a page break; the last letter's is dropped, so no empty page follows) and
// AfdrukTotaal.rtf is removed. False when there was no letter or Afdruk.rtf cannot be written.
bool BrievenNaarAfdruk();

// --- PDF from page bitmaps ---------------------------------------------------------------------
// The calling form decides the target and the pages: "frmPreview" (bookkeeping) joins
// Afdruk1.bmp .. Afdruk<cpAantalPages>.bmp into Afdruk.pdf and opens it; "frmPreServiceRapport"
// and "frmRoutelijstNew" (service) turn the bitmap path in mail-map (cleaned in place) into a PDF
// of the same name. A target that cannot be written is refused with the status-bar message.
void MaakPDF(QWidget* form, QString& bitmapPad);
// True (with the red status-bar message) when the file exists and cannot be written: no rights,
// or a folder of that name. Otherwise false and the message panel is cleared.
bool IsBestandInGebruik(const QString& pad);

// --- route list ------------------------------------------------------------------------------
// Prints the route grid (and the trip grid MSHFlexGrid3 of its form) on one landscape page of
// the current printer. False when the printer cannot print.
bool PrintRouteLijst(platform::FlexGrid& grid);

void Reset();

} // namespace Preview
