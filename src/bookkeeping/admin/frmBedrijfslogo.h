#pragma once
// The company-logo switches ("Wel of niet een Logo in output"): one row per kind of output with
// its mark in column 0. Enter or a click in column 0 turns the current row's switch; every key
// and click in the list and the closing store the eight switches (BedrijfsLogo::ReplaceLogo).

#include "common/grid/LijstScherm.h"

class frmBedrijfslogo : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { AanUit, OutputSoort, ID, AantalKolommen };
    static constexpr const char* Aan = "\u2611"; // a box with a check mark
    static constexpr const char* Uit = "\u2610"; // an empty box

    frmBedrijfslogo();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("InstellingenBedrijfslogo.htm"); }
    void Scherm_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Turns the switch of the current row.
    void Wissel();
    // The marks into the switches, and the switches into TABELA.
    void Bewaar();
};
