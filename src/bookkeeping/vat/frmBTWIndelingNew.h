#pragma once
// The VAT code per revenue account ("Instelling BTW per grootboekrekening"): every revenue
// account with its group, and the VAT code the account books with. A code is stored on Enter,
// when the VAT table offers it for the fiscal year (every code up to the first without rate or
// account); an empty cell or a text that is no number empties the account's code.

#include "bookkeeping/vat/BTW.h"
#include "bookkeeping/vat/BTWIndeling.h"
#include "common/grid/LijstScherm.h"

class frmBTWIndelingNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Reken, NaamReken, BTWCode, Groep, GroepNaam, ID, AantalKolommen };

    frmBTWIndelingNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // The highest code the VAT table offers: codes 1 to 8 count up to the first one without a
    // rate or an account. Worked out anew on every Enter.
    int HoogsteBTWCode() const { return hoogste_; }

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("BTW-Instelling per grootboekrekening.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;

  private:
    void Bewaar(int rij);

    BTWIndeling indeling_;
    BTW btw_;
    int hoogste_ = 0;
};
