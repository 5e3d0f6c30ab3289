#pragma once
// The chart-of-accounts report ("menuknop104"): no window of its own to work in. It reads the
// accounts, writes the spreadsheet pass to Afdruk.csv, hands the screen pass to the print
// engine's preview and closes itself as soon as it becomes active.

#include "bookkeeping/ledger/GrootBoeken.h"
#include "common/grid/LijstScherm.h"

class frmRekeningenSchemaNew : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { Soort, Groep, Reken, Naam, Subadmin, ID, AantalKolommen };
    frmRekeningenSchemaNew();
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true, .RegelOpen = true}; }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;

  private:
    void Pass(bool excel);
    GrootBoeken gb_;
};
