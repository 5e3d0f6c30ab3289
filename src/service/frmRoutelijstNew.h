#pragma once
// The route lists ("Overzicht Routelijsten"): one route at a time (one mechanic's customers on
// one date) with a separator, a totals row and an empty trip block under it. A left click moves
// a line to the end of the route, a right click removes a line after a question; "Vorige" shows
// the older route and "Volgende" the newer one (also the Left and Right arrows while their
// button can be pressed), each storing the line order first, as "Afsluiten" does. "Print
// Formulier" prints the route, "Scan Formulier" turns it into a PDF in mail-map for the mail
// book, and "Verwijderen" deletes the shown route on its second press.
//
// Service route lists, customer buttons and conversions:
// - Route-list screen `frmRoutelijstNew` (a `LijstScherm`, "Routelijsten"): the route keys are read
//   once (newest first) and a route's lines by its key on each step; `RoutePositie` is the place in
//   that list. Vorige/Volgende and the Left/Right arrows (only while their button can be pressed)
//   store the shown order first (`Hernummer` by the hidden `RegelID` column), as Afsluiten does; Esc
//   closes without storing. Grid clicks reach the screen through its own viewport filter and, over
//   the controller's edit box, through `MSHFlexGrid1_MouseUp`; only the line rows react. A removed
//   last line empties the grid and leaves the place between its two neighbours; a deleted route gives
//   its place to the older one (the newer one after the oldest), and the last route's delete empties
//   the screen. "Scan Formulier" grabs the grid and the trip block into `mail-map/<date>_<two
//   letters>_.bmp`, makes the PDF with `Preview::MaakPDF` (the screen's caption, naming firm,
//   mechanic and date, as a text line above the picture) and deletes the bitmap. Every failed
//   statement, print or write is reported in red.
// - Keys on the route list: the screen watches the release of every key in the controller's edit box
//   and sets `HuidigeActie` to "Wijzigen" (to "" for Esc and the keys that move through the list), so
//   the controller's type-ahead neither sorts nor searches the route; lower-case letters are kept
//   from the edit box.

#include "common/grid/LijstScherm.h"
#include "service/CodeTabellen.h"
#include "service/RouteLijst.h"

#include <QStringList>

class frmRoutelijstNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom {
        Naam,
        Straat,
        Plaats,
        MT,
        SB,
        ST,
        LV,
        FI,
        DSF,
        Zout,
        Opmerkingen,
        IDKolom,
        SleutelVeld,
        RegelID,
        AantalKolommen
    };
    enum KnopIndex { PrintFormulier, ScanFormulier, Verwijderen, Afsluiten, Vorige, Volgende };
    static constexpr const char* Separator = "------------";
    static constexpr const char* Totaal = "Totaal";
    static constexpr const char* VraagNogmaals =
        "Druk nogmaals op de knop verwijderen om de routelijst definitief te verwijderen.";

    frmRoutelijstNew();

    std::span<const LijstKolom> Kolommen() const override;
    QWidget* MSHFlexGrid3() override { return MSHFlexGrid3_; }
    platform::FlexGrid* RitGrid() const { return MSHFlexGrid3_; }

    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    // Left button (1): the line under the cursor moves to the end of the route; right button (2):
    // the line is removed after a question. Other rows (header, separator, totals) do nothing.
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;

    // The 1-based place of the shown route among the routes, newest first (0: none shown).
    int RoutePositie() const { return positie_; }
    // Lines of the shown route on screen.
    int AantalRegels() const { return regels_; }
    // The file the scan writes for the shown route: <date>_<two letters of the mechanic>_.pdf
    QString ScanBestand() const;
    // The route's captured bitmap in mail-map ("date_staff_.bmp") as a JPEG; no button runs it.
    bool RouteBmpNaarJpg();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVARoutelijst.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void KoppenRitGrid();
    bool LeesSleutels();
    void ToonRoute(int positie);
    void ToonGeen();
    void ZetHuidigeRoute(const QString& sleutel);
    void ZetTotalen();
    void ZetCaption();
    void ZetKnoppen();
    // Stores the order of the lines on screen; a failure is reported in red.
    void BewaarVolgorde();
    void Ontwapen();
    void Stap(int doel);
    void VerwijderRoute();
    void VerplaatsNaarEinde(int rij);
    void VerwijderRegel(int rij);
    int Ouder() const { return tussen_ ? positie_ : positie_ + 1; }
    int Nieuwer() const { return positie_ - 1; }

    platform::FlexGrid* MSHFlexGrid3_ = nullptr;
    RouteLijst routeLijst_;
    Monteur monteur_;
    QStringList sleutels_; // the route keys, newest first
    int positie_ = 0;
    int regels_ = 0;
    // The shown route lost its last line: the place stands between two routes.
    bool tussen_ = false;
};
