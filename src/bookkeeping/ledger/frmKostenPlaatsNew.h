#pragma once
// The cost centres screen ("Kostenplaats"): maintained under "menuknop75" (listed, entered,
// renamed, deleted when no booking line uses the code), and the booking screen's cost-centre
// picker under "menuknop1" (Enter writes the code into the booking line and closes). A save is
// one transaction; the code's use is looked up when the delete is pressed.
//
// Screens as they open:
// - Cost-centre picker: Enter chooses the current row's code in any column and closes the picker; a
//   character typed there edits none of its rows. With no cost centres at all any key (not F1, not a
//   shift key alone) puts 0 into the booking line's cost-centre column, says "U heeft nog geen
//   kostenplaatsen ingevoerd." and closes it; on a row without a code any key closes it
//   (`frmKostenPlaatsNew::SluitLegeKiezer`, run from its key preview).

#include "bookkeeping/ledger/KostenPlaats.h"
#include "common/grid/LijstScherm.h"

class frmKostenPlaatsNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Code, Omschrijving, ID, AantalKolommen };

    frmKostenPlaatsNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // F9 and F10 anywhere on the screen: the booking lines of the cost centre (maintenance) or
    // of the booking line's account (picker), by line number (F9) or by date (F10).
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // The picker offers its rows to choose from: a character typed there edits none of them.
    void Form_KeyPress(int& KeyAscii) override;

    // True when no booking line carries the code (or an entry is under way).
    bool MagCodeWijzigen(qint64 code) const;

    // The cost centre whose booking lines the mutation overview shows (F9/F10 in maintenance),
    // and their order: 1 by line number, 2 by date. Read by that screen.
    qint64 cpKostenPlaats = 0;
    int cpVolgorde = 0;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("kostenplaats.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;

  private:
    bool Kiezer() const;
    void ToonMutaties(int KeyCode);
    // The picker on a row without a code closes at any key; with no cost centres at all it
    // first puts 0 into the booking line. True when it closed.
    bool SluitLegeKiezer(int KeyCode);
    // The picker's choice: the code of its current row into the booking line, and closed.
    void KiesCode();
    void VergeetVreemdeActie();
    void Bewaar();
    void Verwijder();
    QString Cel(int kolom) const;

    KostenPlaats kp_;
    bool bevestigingGevraagd_ = false;
    // An entry or change begun with this screen's own buttons; in the picker, an action another
    // screen left standing is none of its own.
    bool eigenBewerking_ = false;
};
