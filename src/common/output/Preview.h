#pragma once
// The print engine. A report screen fills module1ext::AfdrukTekst (fixed columns, lines ending
// in CR LF) under its menu code and calls ToonAfdruk: the text is laid out once into pages of the
// current printer's paper (portrait, Courier New bold at the report kind's font size) and the
// preview screen shows them; from there the report is printed, opened in the word processor or
// spreadsheet program, turned into a PDF or mailed. The module also keeps the report work files
// of the program folder (Afdruk.rtf/.csv/.txt, AfdrukTotaal.rtf, the page bitmaps, Afdruk.pdf),
// makes PDF files from page bitmaps and prints the service product's route list.

#include "common/output/Rtf.h"

#include <QString>

class QPrinter;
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
inline constexpr const char* MeldingPdfBestaat =
    "Het bestand bestaat al. Sluit eerst het PDF-bestand voordat u nogmaals probeert.";

// --- the preview --------------------------------------------------------------------------------
// Lays out the report text under HuidigeMenuKnop (and HuidigeSubKnop for "menuknop62") and shows
// the preview screen (registered as "frmPreview"). When Afdruk.rtf cannot be written the preview
// stays hidden and the status bar says so. A dunning letter ("menuknop62"/"Brief") is added to
// AfdrukTotaal.rtf; when it cannot be, the status bar says the print was broken off.
void ToonAfdruk();
void ToonAfdruk(frmPreview& scherm);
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
