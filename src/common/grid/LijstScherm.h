#pragma once
// The base of the list and entry screens: a grid `MSHFlexGrid1` with its grid controller
// `clsmshflexgrid`, the button row `Command1` under it, the columns declared once in a table, and
// the default keys (Esc closes the screen, F1 opens its help topic). A screen names its columns
// with an enum beside its table, fills the grid from a record set or a cursor, and puts its own
// key and cell rules in the host call-backs it overrides (GridHost); the controller keeps only
// the rules every screen shares. See docs/ARCHITECTURE.md, "List and entry screens".
//
// List and entry screens:
// - Every list and entry screen derives from `LijstScherm` (a `Form` and a `GridHost`). The base
//   holds the grid `MSHFlexGrid1`, the controller `clsmshflexgrid` and the button row `Command1`
//   (children named `Command1(0)`, ...); its load gives each button the enabled state it was built
//   with (a button turned off for one step stays off in no later opening, however the screen was
//   closed), sets the screen state (`Status()`, which also
//   switches key preview on), attaches the controller, lays out the declared columns and then runs
//   the screen's `Scherm_Load`; its unload runs `Scherm_Unload` and detaches the controller (its edit
//   box, row overlay and combo box go, the wheel is given back), so every opening attaches afresh;
//   the columns' layout makes the data row anew, so no colour of the list before stays on it.
//   Defaults: Esc in the grid's first column closes the screen, F1 opens `HelpOnderwerp()` in the
//   product's help file, and on a button Enter presses it, Esc closes and a letter (Insert and Delete
//   as I and V) moves the focus to the button it stands for.
// - A screen declares its columns once, named by an enum beside one table (header, width in twips,
//   alignment 1 text / 7 numbers, edit limit `ColData`, the field that fills it, and last the hidden
//   key `SleutelKolom`), fills the grid with `VulRijen` from a record set, a cursor (`QSqlQuery`) or
//   rows of texts, and puts its own key and cell rules in the call-backs it overrides, passing what
//   it does not handle on to the base:
//   class frmKostenPlaatsNew : public LijstScherm {
//     public:
//       enum Kolom { Code, Omschrijving, ID, AantalKolommen };
//       frmKostenPlaatsNew()
//           : LijstScherm(QString(SchermNaam::frmKostenPlaatsNew),
//                         {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {}
//       std::span<const LijstKolom> Kolommen() const override {
//           static const LijstKolom k[AantalKolommen] = {
//               {"Code", 900, FlexGrid::flexAlignRightCenter, 4, "KPCODE"},
//               {"Omschrijving", 3000, FlexGrid::flexAlignLeftCenter, 30, "KPTEKST"},
//               SleutelKolom("KPCODE"),
//           };
//           return k;
//       }
//       void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override {
//           if (KeyCode == GridToetsen::vbKeyReturn && HuidigeActie == "Wijzigen" &&
//               MSHFlexGrid1->Col() == Omschrijving)
//               return Bewaar(MSHFlexGrid1->Row());          // the screen's own rule
//           LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // Esc closes, F1 help
//       }
//     protected:
//       module1ext::SchermStatus Status() const override {
//           return {.LijstModus = true, .MagDoorgaan = true, .EersteInvoerKolom = Code};
//       }
//       void Scherm_Load() override {
//           if (auto rs = kp_.GetKostenPlaats(0)) // the rows come from the record class, never SQL
//               VulRijen(*rs);
//       }
//   };
// - A screen that shows other columns at times (the booking screen's search results) lays them out
//   with `ZetKolommen(table)` from the same kind of table.
// - It is registered by name in its subsystem's registration function (see Registration above:
//   `MenuRoute::RegistreerScherm<frmKostenPlaatsNew>(QString(SchermNaam::frmKostenPlaatsNew))`) and
//   opened as its menu does (`MenuRoute::ToonScherm`). The rules the controller applies to every
//   screen stay in the controller; a new screen's own rules go in its overrides and its `GridRegels`,
//   not in a new branch of the controller. Rules compare with the named constants of
//   `src/shell/SchermNamen.h` (`MenuCode::InstellingenGrootboekrekeningen`, `MenuCode::InGroep(code,
//   MenuCode::GroepRelaties)`), never with a bare name, menu code or column number. The example above
//   is the test screen tests/common/grid/VoorbeeldScherm.h.
// - Screen state by name: `module1ext::ZetSchermStatus(scherm, SchermStatus{...})` sets the nine
//   values (`ComboKolom`, `LijstModus`, `RegelOpen`, `HuidigeActie`, `MagDoorgaan`, `ZoekTekst`,
//   `EersteInvoerKolom`, `EnterDoorgeven`, `SluitNaKeuze`; a field left out keeps its default,
//   `ComboKolom` -1) and switches the screen's key preview on: a screen that is a
//   `module1ext::KeyPreviewScherm` sees every key in `Form_KeyDown` before the control with the
//   focus, and setting the key code to 0 keeps the key from it.
// - Button keys: `module1ext::SneltoetsNaarKnop(code, control)` takes the grid's key codes
//   (`GridToetsen`); an overload takes the key event and converts it with the same mapping, so Qt's
//   Insert/Delete and the grid's 45/46 both stand for I and V (`GridToetsen::KnopLetter`).

#include "common/grid/GridHost.h"
#include "common/grid/clsFlexgridTest.h"
#include "platform/FlexGrid.h"
#include "shell/Form.h"
#include "shell/module1ext_Schermen.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <span>
#include <vector>

class QPushButton;
class QSqlQuery;
namespace platform {
class RecordSet;
}

// One column of a list: what the grid shows and where its text comes from.
struct LijstKolom {
    QString kop;                                              // header text (row 0)
    int breedte = 1200;                                       // width in twips
    int uitlijning = platform::FlexGrid::flexAlignLeftCenter; // 1 text, 7 numbers (right)
    int lengte = 0;                                           // edit limit (ColData); 0: none
    QString veld = {};    // field of the record set or cursor that fills it; "": none
    bool sleutel = false; // the row's hidden key: the last column, not seen
    std::function<QString(const QVariant&)> opmaak = {}; // the text of a value; default: as text
};

// The hidden key column every list ends with: the controller's search, sort and empty-row rules
// find a row by it, and an empty key marks a new row that was not saved.
LijstKolom SleutelKolom(const QString& veld, const QString& kop = QStringLiteral("ID"), int breedte = 1,
                        int uitlijning = platform::FlexGrid::flexAlignLeftCenter);

class LijstScherm : public Form, public GridHost, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    // The screen's name (its objectName, which the rules test) and the captions of its buttons,
    // index 0 first ("&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen" on most lists).
    LijstScherm(const QString& naam, const QStringList& knoppen);
    ~LijstScherm() override;

    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    clsFlexgridTest clsmshflexgrid;
    // A button of the bar by index; nullptr when there is none.
    QPushButton* Knop(int index) const;

    // --- GridHost: identity and controls ---
    QWidget* HostWidget() override { return this; }
    std::vector<QAbstractButton*> Command1() override;
    void HostUnload() override { Unload(); }

    // The defaults a screen passes its unhandled keys on to: Esc closes the screen, F1 opens its
    // help topic. The controller hands a screen these keys (Esc in the first column without an
    // edit, F1 anywhere).
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    // Keys on a button of the bar: Enter presses it, Esc closes the screen, a letter (and Insert
    // and Delete) moves the focus to the button it stands for.
    virtual void Command1_KeyDown(int Index, int& KeyCode, int Shift);
    // Every key of the screen first (key preview), in the grid's key codes.
    void Form_KeyDown(int& KeyCode, int Shift) override { (void)KeyCode, (void)Shift; }

    // The screen's columns in their order; the last one is the hidden key (SleutelKolom).
    virtual std::span<const LijstKolom> Kolommen() const = 0;

  protected:
    // The screen-state values the screen starts with (set before the controller attaches).
    virtual module1ext::SchermStatus Status() const { return {}; }
    // The help topic of F1 ("" for none); the file is the product's help file.
    virtual QString HelpOnderwerp() const { return {}; }
    // The screen's own load: runs after the controller is attached and the columns are laid
    // out; fill the grid here.
    virtual void Scherm_Load() {}
    // The screen's own unload: runs before the controller lets go of the grid.
    virtual void Scherm_Unload() {}
    // Places the grid and the buttons after a resize: the grid fills the width above the row.
    virtual void SchikKnoppen();

    // Fills the data rows, one per record, from the fields the columns name (row 1 current,
    // redraw off meanwhile). A list keeps at least one (empty) data row under its header; with
    // `legeRegelOnder` an empty entry row follows the last record.
    void VulRijen(platform::RecordSet& rs, bool legeRegelOnder = false);
    // The same from an executed forward-only query, read row by row.
    void VulRijen(QSqlQuery& cursor, bool legeRegelOnder = false);
    // The same from rows already made (one text per column; a shorter row leaves cells empty).
    void VulRijen(const std::vector<QStringList>& rijen, bool legeRegelOnder = false);
    // The same for `aantal` rows whose texts tekst(r, c) gives (a text handed over is moved
    // into its cell): a list of many rows needs no row of texts in between.
    void VulRijen(int aantal, const std::function<QString(int r, int c)>& tekst, bool legeRegelOnder = false);
    // Header row and one empty data row, columns as declared.
    void MaakLeeg();
    // Shapes the grid for a table of columns (header texts, widths, alignment, edit limits) with
    // one empty data row, row 1 current; for a screen that shows other columns at times.
    void ZetKolommen(std::span<const LijstKolom> kolommen);

    // Attaches the controller to another grid of the screen (a screen with several grids).
    void Koppel(platform::FlexGrid* grid);

    // Opening the row for entry, as the Insert and Wijzigen buttons of an editable list do.
    // `magDoorgaan`: the grid's engines may move on from cell to cell at once (MagDoorgaan is
    // left as it is when false).
    // A new line: edit mode "Invoeren", the row open for typing from the first column, the
    // controller's Insert (which adds the empty row and lays the edit box on it), the focus on
    // the grid.
    void OpenNieuweRegel(bool magDoorgaan = true);
    // A change to the current line: edit mode "Wijzigen", the row open for typing (unless
    // `regelOpen` is false: the row's key cells stay closed), the focus on the grid and the edit
    // box laid on the current cell.
    void OpenRegelVoorWijzigen(bool magDoorgaan = true, bool regelOpen = true);

    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ZetKolommen();
    template <class Lees> void Vul(Lees&& lees, int aantal, bool legeRegelOnder);
    std::vector<QPushButton*> knoppen_;
    std::vector<bool> knopAanBijBouw_; // each button's enabled state as built
};
