#pragma once
// The items of all relations of one kind ("Posten"), one row per invoice of a relation:
// "menuknop515" debtors, "menuknop525" creditors, "menuknop535" sub-administrations. View 1 the
// items (open ones, or all after F5) from the item walk, with the current item's relation in the
// panel under the list; Enter opens view 2, the invoice's booking lines of that relation, and
// from an invoicing line view 3, the invoice's article lines; Esc goes back and from view 1 to
// the relations menu. Amounts show from the relation's side: a creditor's purchase of -500.00
// shows 500.00.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieSoort.h"
#include "common/grid/LijstScherm.h"

class QLabel;
class QPlainTextEdit;

class frmPostenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { FactNr, Bedrag, FactDatum, Betaald, BetDatum, Saldo, ID };
    enum Knoppen { Afsluiten, Posten };

    frmPostenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    void HaalRelatieGegevensOp() override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    int Weergave() const { return weergave_; }
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint (view 1)
    QPlainTextEdit* Text3 = nullptr;            // why the list is empty without a collective account

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;

  private:
    void ZetWeergaveKolommen();
    bool ToonPosten();
    void Kies();
    void Terug();
    void Schik();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    int weergave_ = 1;
    qint64 gekozenFactuur_ = 1;
    qint64 gekozenRelatie_ = 0;
    bool geenPosten_ = true;
};
