#pragma once
// The read-only list "Omschrijving van de Groepen": every account with its group's name, by
// kind, group and number (an account whose group is missing is not listed).

#include "bookkeeping/ledger/GrootBoeken.h"
#include "common/grid/LijstScherm.h"

class frmGrootboekenOmschrijvingNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Soort, Groep, Reken, Naam, Groepsnaam, ID, AantalKolommen };
    frmGrootboekenOmschrijvingNew();
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true}; }
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;

  private:
    GrootBoeken gb_;
};
