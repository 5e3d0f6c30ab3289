#pragma once
// The phone book ("Telefoonboek"): the entries of table Telefoonboek by name, and the dialling
// of the current entry's number through the home screen's modem port. "Nummer Bellen" dials
// and becomes "Afbreken" while the call is up; "Afbreken" hangs up (also a call the home screen
// started). "Afsluiten" closes the port without a hang-up command and closes the screen.

#include "common/grid/LijstScherm.h"
#include "service/Telefoon.h"

class frmTelefoonboekNew : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { Naam, Telefoonnummer, Omschrijving, IDr, AantalKolommen };
    enum KnopIndex { Afsluiten, NummerBellen };
    static constexpr const char* BelKnop = "Nummer Bellen";

    frmTelefoonboekNew();

    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVATelefoonboekindex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;

  private:
    void Bel();
    void Verbreek();
    TelefoonBoek telefoonBoek_;
};
