#pragma once
// The intra-community supplies list: the amounts booked on debtors whose VAT country code names
// another country than the Netherlands, from the invoicing and sales journals, one row per
// debtor ("menuknop115") or per debtor and invoice ("menuknop116"), then a dash row and the
// total. Sums are exact cents; the list covers every date.
//
// Period reports, audit file and intra-community supplies:
// - Intra-community supplies (`frmICLeveringenNew`, `ICLeveringen::Rijen`): one grouped query, per
//   debtor or per debtor and invoice, sums in cents; foreign is `BuitenlandseDebiteur`'s rule, the
//   VAT return's.

#include "bookkeeping/reports/ICLeveringen.h"
#include "common/grid/LijstScherm.h"

class frmICLeveringenNew : public LijstScherm {
    Q_OBJECT
  public:
    frmICLeveringenNew();
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;

  protected:
    module1ext::SchermStatus Status() const override { return {.LijstModus = true, .RegelOpen = true}; }
    void Scherm_Load() override;
    QString HelpOnderwerp() const override;

  private:
    bool PerFactuur() const;
};
