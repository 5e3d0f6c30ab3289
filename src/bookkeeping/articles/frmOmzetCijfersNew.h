#pragma once
// The revenue lists screen ("Omzetcijffers"): one of nine lists of the booking period by the
// menu code it opens under ("menuknop80" to "menuknop88"), computed once when it loads from the
// booking store's lines (OmzetCijfers), read-only, with "Af&drukken" writing the list as text to
// Afdruk.txt and Afdruk.rtf and opening it in the word processor.

#include "bookkeeping/bookings/mutatieboeken.h"
#include "common/grid/LijstScherm.h"

class frmOmzetCijfersNew : public LijstScherm {
    Q_OBJECT
  public:
    frmOmzetCijfersNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;

    // The print of the list shown (button "Af&drukken").
    void PrintOmzetCijfers();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("StatistiekIndex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;

  private:
    mutatieboeken boeken_;
};
