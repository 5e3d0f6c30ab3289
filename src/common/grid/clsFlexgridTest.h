#pragma once
// The grid controller that list and entry screens attach to their grid: an edit box laid over
// the current cell, a copy of the current row over the row and, in one column, a combo box. It
// turns keys and mouse into cell moves, edit modes, value checks, type-ahead search, sorting,
// row marks and button-bar focus. What every grid does is here; a screen adds its own rules
// through GridHost::SchermRegels() (GridRegels), and menu codes select the rules of a menu.
//
// Grid controller:
// - List and entry screens attach one `clsFlexgridTest` to their `FlexGrid` (member
//   `clsmshflexgrid`): `clsmshflexgrid.SetFlexGridControl(MSHFlexGrid1, this)`. It lays an edit box
//   ("tbFgEdit1"), a row overlay ("fgFgEdit1") and, in `ComboKolom`, a combo box ("cbFgCombo1") in
//   the grid's viewport and drives keys, cell moves, checks, search, sorting, row marks and the
//   button bar. It holds what every grid does and names no screen: a screen adds its own rules as a
//   `GridRegels` (GridRegels.h: named traits such as `invoerRegels`, `pijlenNaarScherm`,
//   `geenSorteren`, and call-backs such as `sjabloon`, `bedragTeken`, `comboBijEnter`, `naZoeken`),
//   given by its `GridHost::SchermRegels()` override in its own file (`static const GridRegels&
//   EigenGridRegels()` beside it, which the grid tests use for a screen standing in for it). Rules of
//   a menu still test `HuidigeMenuKnop`. The overlay follows the grid's model: a screen that changes
//   the current row's cells (F9's other prices, a search's rows, a toggled mark) needs no redraw of
//   its own; the edit box follows too while its screen has the keyboard on a list that is only looked
//   through.
// - Typing into a cell: the first printable key typed in a cell just laid open replaces its text, as
//   in a spreadsheet; the text it would replace is shown selected (also after a blank typed first,
//   which keeps it). F2, End, the caret keys or a click in the box keep the text for editing. Laying
//   the box again over the cell it stands on (the engine does so between keys) keeps its caret,
//   selection and typing state; so does the keyboard coming back to the box over a cell typed in or
//   with a caret placed (the window active again, the grid's focus rule). Amounts, numbers and dates are typed through a template (`masker`,
//   with "#" for the places still open and zeros filled in front of an amount); the box and the cell
//   show it without those marks ("12," for "00000012,##"), the key rules and Enter work on the
//   template itself, so the screen's Enter rules see it as before.
// - Attach and detach are exact inverses: detaching removes the controller's own edit box, row
//   overlay and combo box (whatever name they got), its filters and its wheel hook, also when a pick
//   or Esc closed the screen; the grid comes first in the screen's tab order, the edit box next.
//   The row overlay leaves the screen but is kept, hidden, for the next attaching to the same grid,
//   which sets it back to a new one's shape (a grid view costs more to make than a short list to
//   fill).
//   After each move of its own the keyboard is back in the edit box, where the grid's focus rule puts
//   it. `OudeCelTeksten` always holds the texts of the row being edited (taken again whenever the
//   edit row changes), so a cancel by mouse restores that row.
// - Speed: a sort cycle (`SortCol`) is one pass over the rows (`FlexGrid::SetSortReeks` gives the
//   order the cycle's stable sorts would leave); the type-ahead bisects a column whose rows are in
//   the order it compares in (learnt once per change of the grid's texts, `FlexGrid::TekstVersie`)
//   and scans from the top otherwise; row marks address cells directly (`CelVoorkleur`,
//   `ZetRijVoorkleur`) instead of moving the current cell; the box laid over a cell again sets only
//   the row's colours (set in one go, `FlexGrid::ZetCelAchterkleuren`), the overlay's texts and
//   widths and the box's colour and place that differ, and a screen's own step (`FocusRegel`) runs
//   the focus rule without the keyboard leaving the box, which the Enter that ran that step does
//   not run again over the same cell. Once a column has been sorted or searched the grid keeps its
//   sort keys (twelve packed characters, the number, and for longer texts a number equal texts
//   share) in row order, moves them with the rows and renews a key when its cell is set; text keys
//   are sorted by radix. Arrays of a megabyte or more (rows, keys, the sorts' work space, which all
//   grids share) come from a small cache of blocks given back, so a list opened again does not wait
//   on fresh memory. Figures in docs/BENCHMARKS.md.
// - Screen state lives in `module1ext` (`ComboKolom`, `LijstModus`, `RegelOpen`, `EersteInvoerKolom`,
//   `EnterDoorgeven`, `SluitNaKeuze`, `WaardeGeldig`, `OudeCelTeksten`, ...). Screens know several of
//   these values under other names (`GridKolom`, `GridToetsNavigatie`, `BladerModus`, `EersteToets`,
//   `GridStartKolom`, `KiesMetEnter`, `KiesMetMuis`, `CelGoedgekeurd`, `GridRegelWaarden`, ...):
//   those are C++ references to the same variables. `OudeCelTeksten` holds one text per grid column
//   (no fixed 13).

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/grid/GridHost.h"

#include <QComboBox>
#include <QLineEdit>

class QAbstractButton;
class QKeyEvent;
namespace platform {
class FlexGrid;
}

class clsFlexgridTest : public QObject {
    Q_OBJECT
  public:
    explicit clsFlexgridTest(QObject* parent = nullptr);
    ~clsFlexgridTest() override;

    // Attaches the controller to a grid of a host screen (detaching from any grid before).
    void SetFlexGridControl(platform::FlexGrid* fgControl, GridHost* host);
    platform::FlexGrid* FlexGridControl() const { return fg; }
    GridHost* Host() const { return host; }
    void SetEditBoxBorderStyle(long varBorderStyle);
    void SetEnterKeyBehaviour(long varKeyBehaviour) { lngEnterKeyBehaviour = varKeyBehaviour; }
    void SetTabKeyBehaviour(long varKeyBehaviour);

    // Public fields of the original.
    int intinitiatie = 0;
    bool blnStartFormulier = false;
    bool blnKeyCode = false;

    // The keyboard engine: the edit box's key-down, also called by hosts with a key of their
    // choice (grid key codes, GridToetsen). Returns the key as the engine left it (0: used up).
    int Tb_KeyDown(int KeyCode, int Shift);
    void fg_leavecell();
    void fg_EnterCell();
    // The grid's focus rule and the edit box's, as the keyboard going to the grid and back to the
    // box runs them, for a screen whose own step moved the current cell (a line saved): where the
    // box has the keyboard in the active window, both run without the keyboard leaving it.
    void FocusRegel();
    // How MoveToCell moves the current cell (hosts may pass the number).
    enum Verplaatsing : long {
        NaarGrid = 0,          // Tab: the grid takes the keyboard and reopens the current cell
        KolomRechts = 1,       // Right: the next column
        KolomLinks = 2,        // Left: the previous column
        RijOmlaag = 3,         // Down: the next row
        RijOmhoog = 4,         // Up: the previous row
        PaginaOmlaag = 5,      // PageDown: a grid's height down
        PaginaOmhoog = 6,      // PageUp: a grid's height up
        NaarLaatsteRij = 7,    // End: the last row
        NaarEersteRij = 8,     // Home: the first data row
        RegelInvoegen = 9,     // Insert: a new row at the current one
        RegelVerwijderen = 10, // Delete: the row marked for deletion goes
        EnterVooruit = 11,     // Enter: the next cell of the row, or the next row
        EscTerug = 12,         // Esc: the cell's old text, the previous cell, or the screen closes
        PlekOnthouden = 13,    // keeps the current row in GridRegelNummer and in view
        PlekHerstellen = 14,   // back to the row GridRegelNummer and the column GridKolomIndex
    };
    void MoveToCell(long varMoveBehaviour, int Shift);
    void MSHZoekFunctie(int KeyCode, int Index);
    void SpringNaarPlek();
    void SortCol(long lngColumn, bool& blnDescending);

    // Row marks for printing and mailing, and the overlay refresh after a scroll.
    void Muis();
    // One wheel notch over the grid (its hook in MousewheelExt): one row up or down.
    void WielGedraaid(int delta);
    bool IsIetsGeselecteerd();
    void DeselectGeselecteerd();
    void SelecteerAlles();
    void SelecteerRegelsVoorAfdrukken();

    // Advanced search of a customer list: rows kept once, filtered in memory. A field without a
    // value is std::nullopt.
    using Record = std::vector<std::optional<QString>>;
    void LaadGevondenGegevens(std::vector<Record> records);
    void ZoekStringAdvanced(const QString& zoeken0, const QString& zoeken1, const QString& zoeken2,
                            const QString& zoeken3, const QString& zoeken4, const QString& zoeken5);

    // Handlers of the grid, the edit box and the combo box; the event filter calls them, and
    // hosts and tests may call them as the original's events.
    void fg_GotFocus();
    void fg_Click();
    void fg_DblClick();
    void fg_KeyDown(int KeyCode, int Shift);
    void fg_LostFocus();
    void fg_MouseDown();
    void fg_MouseUp(int Button, int Shift, int mouseRow, int mouseCol);
    void fg_Scroll();
    void tb_GotFocus();
    void tb_KeyPress(int& KeyAscii);
    void tb_KeyUp(int& KeyCode, int Shift);
    void tb_MouseUp(int Button, int Shift);
    void cb_GotFocus();
    void cb_KeyDown(int KeyCode, int Shift);
    void cb_KeyPress(int& KeyAscii);
    void cb_KeyUp(int KeyCode, int Shift);
    void cb_LostFocus();

    // The overlay controls ("tbFgEdit1", "fgFgEdit1", "cbFgCombo1").
    QLineEdit* EditBox() const { return tb; }
    QComboBox* ComboBox() const { return cb; }
    // The item the combo box stands on when it opens again after the screen its Insert opened
    // closes (a choice made in that screen).
    void KiesNaInvoegen(const QString& item);
    platform::FlexGrid* RijOverlay() const { return fgRegel; }
    bool EditBoxVoor() const { return tbVoor; }
    int LaatsteToets() const { return intLaatsteToets; }
    bool NieuweRegel() const { return blnNieuweRegel; }
    bool SleutelBestaatAl() const { return blnSleutelBestaatAl; }
    int Decimalen() const { return intDecimalen; }

    // A value being typed as the user sees it: its template without the places still open ("#")
    // and without the zeros the template filled in front of an amount ("00000012,##" is "12,").
    static QString ZonderMasker(const QString& tekst);

    // Used by the screens' own rules (GridRegels): the combo column's list check (true when
    // the value is in the list, the panel says nothing then) and a message in the status bar.
    bool IsWaardeInCombo();
    static void Mededeling(const QString& tekst);
    static void MeldWaardeNietInLijst(); // "Deze waarde is niet mogelijk. Kies PijlNeer ..."
    // What a list says of a row with a value still missing, at Enter on a cell that must be filled
    // and at a save: "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.".
    static const QString NietAllesIngevuld;
    // Enter stays on an empty cell that must be filled: the screen's words for its column
    // (GridRegels::legeCelMelding), else NietAllesIngevuld.
    void MeldLegeCel();

    // Colours of the grid (0x00BBGGRR).
    static constexpr qint64 KleurGrid = 0xDFFFFF;    // pale yellow: grid and a left row
    static constexpr qint64 KleurRegel = 0x80FFFF;   // light yellow: the current row
    static constexpr qint64 KleurCel = 0xC0C0;       // olive: the current cell and the edit box
    static constexpr qint64 KleurGekozen = 0xFF0000; // blue text: a row marked for printing

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The steps of eventFilter, one for each watched control.
    bool EditBoxGebeurtenis(QEvent* event);
    bool EditBoxToets(QKeyEvent* ke);
    bool ComboLijstGebeurtenis(QEvent* event);
    bool ComboGebeurtenis(QEvent* event);
    bool GridGebeurtenis(QEvent* event);
    bool GridMuisGebeurtenis(QEvent* event);
    void KeyDown(int& KeyCode, int Shift);
    void TypTekst(const QString& tekst);

    // Cell work.
    void BewerkCel(int KeyCode);
    void VerwijderEditControls();
    void Ontkoppel(bool houdCombo = false);
    platform::FlexGrid* NeemRijOverlay(QWidget* houder);
    void LaatBewaardeRijOverlayGaan();
    void ZetTabVolgorde();
    void BewaarTabStops();
    void HerstelTabStops();
    void ZetEditBoxVoor(bool voor);
    void BewaarRegelTeksten();
    void NeemBewerkRegel(int rij);
    bool RijKleurtMee() const;
    void BoxNaarRij();
    // The overlay row (and the idle edit box) show the current row's cells again after the
    // screen changed them: a new price display, a search's rows, a toggled mark.
    void VolgHuidigeRij();

    // The steps of MoveToCell; one returning false ended the move (refused, or the screen closed).
    void BoxNeemtCel();
    void CelNeemtBox();
    void StilleFocusGrid();
    void LaatsteKnopAan();
    void RondVerplaatsingAf();
    void VerplaatsNaarGrid();
    void VerplaatsNaarBuurKolom(bool rechts);
    int PaginaAfstand() const;
    bool VerplaatsNaarRij(long gedrag, int Shift);
    bool VerplaatsNaarRandRij(bool laatste);
    bool VerplaatsEnterVooruit();
    bool VerplaatsEscTerug();
    bool VoegRegelIn();
    bool VerwijderRegel();
    void OnthoudPlek();
    void HerstelPlek();

    // Key engine helpers.
    void BereidToetsVoor(int& KeyCode);
    bool WisselAfdrukKnop();
    void ToetsTerug();
    void ToetsF2();
    bool ToetsF5();
    void ToetsF9F10(int KeyCode);
    void ToetsEnter(int& KeyCode);
    void ToetsEsc();
    void ToetsPagina(int KeyCode);
    void ToetsLinks();
    void ToetsRechts();
    void ToetsOmhoog(int Shift);
    void ToetsOmlaag(int Shift);
    bool RegelsVast() const;
    void ToetsInsert(int& KeyCode);
    void ToetsDelete(int& KeyCode);
    bool ToetsOverig(int& KeyCode, int Shift);
    void ArtikelLinksRechts(int KeyCode);
    // The steps of tb_KeyUp.
    void VerbergSleutelKolom();
    bool ToonF3Zoekveld(int& KeyCode);
    bool IsZoekToets(int KeyCode, bool gezien) const;
    bool ZoekBijLoslaten(int KeyCode);
    // The steps of tb_KeyPress (clsFlexgridTest_Toetsen.cpp).
    struct TypKolom;
    void SlotRegel(int& KeyAscii);
    void ControleerTeken(int& KeyAscii, const TypKolom& c);
    void TypTerug(int& KeyAscii, const TypKolom& c);
    void PasSchermTekenRegelsToe(int& KeyAscii, const TypKolom& c);
    bool LaatTekenToe(int& KeyAscii, const TypKolom& c);
    void PlaatsTeken(int& KeyAscii, const TypKolom& c);
    QString TekstNaTeken(int KeyAscii, const QString& teken, const TypKolom& c, bool eersteTeken) const;
    void TypBijCaret(int KeyAscii, const QString& teken, const TypKolom& c);
    void TypInOpenCel(int KeyAscii, const QString& teken, bool eersteTeken);
    void TypAchteraan(int KeyAscii, const QString& teken, const TypKolom& c);

    // Value checks, leave rules and button-bar guards.
    void ControleerInvoer(QString& tekst, int lengte, int positie, int& KeyAscii);
    // The steps of ControleerInvoer (clsFlexgridTest_Controle.cpp).
    struct MaskerInvoer;
    void TypBreuk(QString& tekst, int lengte, int& KeyAscii);
    void TypBijCaretInWaarde(const MaskerInvoer& in, QString& tekst, int& KeyAscii);
    void WisBijCaret(QString& tekst, int& KeyAscii);
    MaskerInvoer LeesMaskerInvoer(const QString& tekst, int lengte) const;
    static void WeigerBijVolMasker(MaskerInvoer& in, int& KeyAscii);
    void KiesMasker(MaskerInvoer& in, int positie);
    void ZetMaskerStart(MaskerInvoer& in, int KeyAscii);
    static void TypDatumStreep(MaskerInvoer& in);
    static void TypDecimaalTeken(MaskerInvoer& in);
    void StartNegatief(MaskerInvoer& in);
    void KeerTekenOm(MaskerInvoer& in, int& KeyAscii);
    void WisTerug(MaskerInvoer& in);
    void TypCijfer(MaskerInvoer& in, int& KeyAscii);
    static void WeigerOnmogelijkeDatum(MaskerInvoer& in);
    void SchrijfMasker(const MaskerInvoer& in, QString& tekst);
    bool MagCelVerlaten();
    void VerwijderVoorloopNullen();
    bool SneltoetsNaarKnop(int& KeyCode);
    bool MoetEerstWijzigen();
    bool EnterNaarMutatieOverzicht();
    int BepaalZijSprong();
    bool ToonCombo();
    void VerwijderLegeRegels();
    void HoofdvensterKrijgtFocus();
    bool BestaatSleutelAl();
    void ZoekSleutel();
    struct ZoekOrde {
        int kolom = -1, uitlijning = 0, rijen = 0;
        quint64 versie = 0;
        bool opVolgorde = false;     // the search may bisect
        int eerste = 1, laatste = 0; // numbers: the rows that hold them
    };
    const ZoekOrde& BepaalZoekOrde(int kolom, int uitlijning);
    template <class Bereikt> int EersteRij(const ZoekOrde& orde, int van, int tot, Bereikt bereikt);
    ZoekOrde zoekOrde;

    // Host access.
    const GridRegels& R() const; // the host screen's own rules
    int KnopAantal() const;
    QAbstractButton* Knop(int index) const;
    void HostKrijgt(int KeyCode);
    static bool Boekhouding();
    static bool Planning();
    bool Bewerken() const;       // HuidigeActie is "Invoeren" or "Wijzigen"
    bool AlleenBladeren() const; // a list looked through: no action, typing searches
    bool InBladerKolom() const;  // in GridRegels::bladerKolom: Up and Down move the row, also in an edit
    void SluitHost();

    QPointer<platform::FlexGrid> fg;
    GridHost* host = nullptr;
    QPointer<QWidget> hostVenster;
    QPointer<QLineEdit> tb;
    QPointer<QComboBox> cb;
    QPointer<platform::FlexGrid> fgRegel;
    // The row overlay of the grid last let go of, hidden and on no screen, until the controller is
    // attached to that grid again (its screen opened again) and takes it up; with the place and
    // size and the colour of fixed cells a new one has.
    struct {
        QPointer<platform::FlexGrid> grid, regel;
        QRect maat;
        qint64 vasteKleur = 0;
    } bewaard;
    QString strTbNaam, strFgNaam;
    long lngEditBoxBorderStyle = 0;
    long lngEnterKeyBehaviour = 0;
    long lngTabKeyBehaviour = 0;
    struct TabStop {
        QPointer<QWidget> control;
        bool blnTabStop = false;
    };
    std::vector<TabStop> TabStopLijst;
    int intLaatsteToets = 0;
    QSet<int> ingedrukt;       // keys pressed in the edit box and not yet released there
    int intOudeRij = -1;       // the row whose texts OudeCelTeksten holds ...
    quint64 oudeRijVersie = 0; // ... while the grid's rows stay as they were then
    bool blnNieuweRegel = false;
    bool blnSleutelBestaatAl = false;
    int intDecimalen = 0;
    int intMaskerPositie = 0;
    bool blnTerugToets = false;
    bool blnMaskerVol = false;
    bool blnCelNetGeopend = false; // no key typed yet in the cell the edit box was laid over
    // End, Home, an arrow in the box, F2 or a click placed the caret in the cell's text: what is
    // typed next goes where the caret is, until the box is laid over another cell.
    bool caretGekozen = false;
    // The cell last typed in and its text then: laying the box over it again (the controller
    // does so between keys) continues the typing instead of starting it anew.
    struct {
        int rij = -1, kolom = -1;
        QString tekst;
    } celGetypt;
    // The template of the value typed in a cell; the box and the cell show it without its mask
    // characters, the key rules and Enter work on the template itself.
    struct {
        int rij = -1, kolom = -1;
        QString tekst;
    } masker;
    struct {
        int rij = -1, kolom = -1;
    } boxCel;                        // the cell the edit box was last laid over
    // Where a screen's own step last ran the focus rule with the keyboard staying in the box
    // (`FocusRegel`): how often it did, the cell, the column the rule keeps and the grid's rows
    // and texts as it left them. An Enter whose host did so over the cell it ends on does not run
    // the rule over that cell a second time (`FocusRegelLigtNog`).
    struct {
        int aantal = 0, rij = -1, kolom = -1, kolomIndex = -1;
        quint64 rijen = 0, teksten = 0;
    } focusRegelStand;
    bool FocusRegelLigtNog(int aantalVoor) const;
    QString MaskerAchterBox() const; // the template behind the box's text, or that text
    void VerbergMasker();            // shows a template put in the box or cell without its marks
    void HoudTekstVast();            // F2, End, Home or a click: the text stays, typing goes to the caret
    void CelVolgtBox();              // a key changed the box: the cell holds what it shows
    void ToonVervangbaar();          // a text the first key replaces is shown selected
    std::vector<Record> varGevondenRijen;
    int intTeller = 0;
    int sngCelTop = 0; // row of the current cell handed on by a release on the edit box
    bool tbVoor = false;
    bool bezig = false; // true while the controller itself moves focus or cells
    bool gebruikerScrollt = false;
    int keyUpAlGedaan = 0; // key whose release the type-ahead already handled
};
