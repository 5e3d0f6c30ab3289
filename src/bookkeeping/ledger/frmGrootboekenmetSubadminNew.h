#pragma once
// The read-only list "Grootboeken met Subadministraties": the collective accounts (a debtors,
// creditors or sub-administration mark) by number.

#include "bookkeeping/ledger/GrootBoeken.h"
#include "common/grid/LijstScherm.h"

class frmGrootboekenmetSubadminNew : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { Reken, Naam, Soort, Groep, Subadmin, ID, AantalKolommen };
    frmGrootboekenmetSubadminNew();
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true}; }
    QString HelpOnderwerp() const override { return QStringLiteral("GrootboekmetSubadministratie.htm"); }
    void Scherm_Load() override;

  private:
    GrootBoeken gb_;
};
