#pragma once
// The journal list ("Dagboeken"): one screen for five menu codes. It lists every journal (the
// invoice check only the invoicing journal) with its kind, contra account, bank account and
// number of booking lines in the booking period, puts the cursor back on the journal opened
// last (TABELA.S), and on Enter opens what the menu code asks for: booking entry or the
// invoice choice ("menuknop1"), the journal overview ("menuknop2", "menuknop65") or the bank
// statement import ("menuknop91"). Its buttons add, change and delete journals, run the invoice
// check, and in "menuknop101" export a journal's lines ("&Excel", "&Word"; DagboekAfdruk).
// When the account totals were last computed for a report period it recomputes them first.
//
// Journals:
// - List `frmDagBoekenNew` on `LijstScherm`, one screen for "menuknop1", "2", "65", "91" and "101"
//   (captions and buttons from one table). Enter comes from the grid controller (`EnterDoorgeven`);
//   every key on the grid passes the list's key preview first, which cancels a pending delete. A
//   delete is refused while any line of TABELB carries the journal's code; the second press deletes
//   only the journal the first press named. The recompute at load calls
//   `module1ext::BerekenPeriodeCijfersActie` with the booking period in memory and leaves the stored
//   period alone; `UpdateDel` becomes true only when that run completed.

#include "bookkeeping/journals/DagBoeken.h"
#include "common/grid/LijstScherm.h"

#include <functional>

class frmDagBoekenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Dagboek, Soort, Tegenreken, Rekeningnr, Regels, ID, AantalKolommen };

    frmDagBoekenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // Puts the list back in working order after the journal definition screen closes: the grid
    // and every button enabled again.
    void ZetWeerAan();

    // The journal of the current row, as the commands read it (cells trimmed).
    QString Cel(int kolom) const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    void VulGrid(platform::RecordSet& rs);
    void HerSelecteer();
    void HerBereken();
    void Enter();
    void Toevoegen();
    void Wijzigen();
    void Verwijderen();
    void VierdeKnop();
    void ZetKnoppen(bool aan);

    DagBoeken dagboeken_;
    QString verwijderCode_; // the journal the pending delete request names
};
