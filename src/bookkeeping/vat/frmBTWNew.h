#pragma once
// The VAT codes screen ("BTW-Rekeningen"): codes 1 to 8 with the ledger account their VAT is
// booked on and their rate on 1 January of the fiscal year. Codes 5 to 8 can be changed: Enter
// in the account column checks the account (not booked yet, of kind P, not used by another
// code), Enter in the rate column stores account and rate through the VAT record class.
//
// VAT codes:
// - Screens: `frmBTWNew` ("menuknop111", codes 1 to 8, 5 to 8 changeable) and `frmBTWIndelingNew`
//   ("menuknop112", the VAT code per revenue account through `BTWIndeling`) stand on `LijstScherm`;
//   their cell rules run from `MSHFlexGrid1_KeyDown` on Enter, after the grid controller's own rules
//   for these screens. The rate column of `frmBTWNew` takes five characters, so a rate such as 17,5
//   shows whole and is written back unchanged; the rate is typed as it reads (digits and one decimal
//   sign, the grid controller's own rule for that cell), so 13,5 is stored as 13,5 and not as 135. An
//   account typed with a fraction is refused (`MeldingGeenRekeningnummer`) and the code keeps its
//   account: it is never rounded into a new chart row.

#include "bookkeeping/vat/BTW.h"
#include "common/grid/LijstScherm.h"

#include <array>

class frmBTWNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Omschrijving, Reken, Percentage, ID, AantalKolommen };

    frmBTWNew();

    static constexpr const char* MeldingGeenRekeningnummer =
        "Een grootboekrekeningnummer is een geheel getal. Typ het nummer zonder komma.";

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Command1_Click(int Index) override;

    // The account and rate of each row (1 to 8) as the last load read them; the rules compare
    // the cells with these until the screen is loaded again.
    std::array<QString, 9> OudeBTWRekening;
    std::array<QString, 9> OudBTWPercentage;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("BTW-Rekeningen.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;

  private:
    void WijzigModus();
    void EnterRekening(int rij);
    void EnterPercentage(int rij);
    // The VAT ledger account of a saved row exists (made as kind P of group 91 when missing);
    // account 0 has no chart row.
    void ZorgVoorRekening(int rij, qint64 rekening);
    // Puts the cell back into editing in the description column after a refusal.
    void TerugNaarKolom1();

    BTW btw_;
};
