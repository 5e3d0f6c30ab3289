#pragma once
// The report-data window beside the service report page: the report header (date, staff member,
// status, visit reason, billing form, each from its list), the product lines (service visits,
// filters, disinfectant, salt, a free product) and the remarks. Every accepted value goes onto
// the page at once; the header is kept in table Rapport for the day-entry recall. Its buttons
// print the report (one page per seven machines, then the route-list, mail and agenda
// questions), capture it into a PDF in mail-map, recall the day's entry and close.
//
// Service visits and the service report:
// - Report data `frmPreServiceRapport` (properties `TotaalRapportPaginas`, `cpPaginaNr`): header
//   lists, product boxes and remarks write the page at once; table `Rapport` (rows "1" to "5", made
//   by `ServiceSchema::ControleerTabellen`) keeps the header for the recall. Print: every machine
//   count gives ceil(n / 7) pages (one without machines) in one printer document
//   (`Preview::PrintFormulier` draws on the printer's document while the caller holds it open); a
//   print that fails (no printer, a printer that does not work) is said in red in Dutch and the
//   questions follow all the same; after the print the route line (`RouteLijst::InSertRouteLijst`,
//   from `RouteLijstGegevens`, emptied when the window opens), "pland" for a service visit, the
//   appointment mail (`AfspraakMailen`) and the agenda question. Scan: `Preview::MaakPDF` with the
//   page-1 bitmap name. A label or button caption that does not fit its control (the design's type
//   was smaller) gets a smaller type. `VScroll1` (0 to 7000 twips) and the wheel move the page up, so
//   its foot comes into view on a screen 800 pixels high; the window has no F1 help of its own (no
//   help page for it exists).

#include "shell/Form.h"

#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class frmServiceRapport;

class frmPreServiceRapport : public Form {
    Q_OBJECT
    Q_PROPERTY(int TotaalRapportPaginas MEMBER TotaalRapportPaginas)
    Q_PROPERTY(int cpPaginaNr MEMBER cpPaginaNr)
  public:
    frmPreServiceRapport();

    QLineEdit* MaskEdBox1 = nullptr;
    std::array<QComboBox*, 4> Combo1{};
    std::array<QLineEdit*, 13> Text1{};    // boxes 0 to 12; the remarks are Opmerkingen
    QPlainTextEdit* Opmerkingen = nullptr; // Text1(13)
    std::array<QLabel*, 13> Label1{};
    QScrollBar* VScroll1 = nullptr;
    std::array<QPushButton*, 5> Command1{}; // 1 print, 2 recall, 3 scan, 4 close

    int TotaalRapportPaginas = 0;
    int cpPaginaNr = 0;

    static constexpr const char* FouteDatum = "De datum is verkeerd ingevuld. Het moet bv zijn 29-12-2010";
    static constexpr const char* RouteVraag = "Wilt u de klant in de Routelijst opnemen?";
    static constexpr const char* MailVraag = "Wilt u een email versturen?";
    // A print that failed (no printer, or one that does not work); the questions still follow.
    static constexpr const char* NietAfgedrukt =
        "Het servicerapport kan niet worden afgedrukt: er is geen printer of de printer werkt niet.";
    static constexpr const char* HerstelVraag =
        "U moet de daginvoer opnieuw invoeren omdat de tabel medewerker is veranderd.";
    static constexpr const char* AgendaVraag = "Wilt u dit bericht nu verwijderen uit het agenda-overzicht?";

    // The report's pages: one for every seven machines of the customer (one without machines).
    void BepaalAantalRapportPaginas();
    // Runs the button (Enter or a click).
    void Command1_Click(int Index);
    // The title from the firm's first word and the service-visit box.
    void ZetRapportTitel();
    void VoegKlantToeAanRouteLijst();

    // Kept with the window for later use; no button runs them. The single-page scan bitmap of
    // the customer shown becomes a JPEG beside it.
    static bool MaakJpgVanRapport();
    // "Pic1.jpg" and "Pic2.jpg" of folder `map` side by side on a black canvas as "PicNew.jpg".
    static bool StempelAfbeeldingen(const QString& map);
    // The documents `namen` of folder `map` joined, in order, into `doel` (written only whole).
    // A document that does not open or whose pages cannot be added is named in a warning box.
    static bool CombineerPDFBestanden(const QString& map, const QStringList& namen, const QString& doel);

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    QWidget* EersteInvoer() override;

  private:
    frmServiceRapport& pagina();
    void DatumEnter();
    void LijstEnter(int i);
    void LijstFocus(int i);
    void BoxEnter(int n);
    void DagInvoerOphalen();
    void OpmerkingenOpPagina();
    void Printen();
    void Scannen();
    void Afsluiten();
    void ZetPaginaKnoppen();
    void zetKop(int kolom, const QString& tekst);
    // The customer's own billing form (Klanten.Field10), empty for none or "FaxNr".
    QString KlantFactuurVorm() const;
    void FacturatieVanKlant();
    // One wheel notch moves the page 250 twips, down when the wheel turns towards the user.
    void Wiel(const QWheelEvent& e);
    bool eenmalig() const;
};
