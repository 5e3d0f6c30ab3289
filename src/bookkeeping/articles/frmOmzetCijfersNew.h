#pragma once
// The revenue lists screen ("Omzetcijffers"): one of nine lists of the booking period by the
// menu code it opens under ("menuknop80" to "menuknop88"), computed once when it loads from the
// booking store's lines (OmzetCijfers), read-only, with "Af&drukken" writing the list as text to
// Afdruk.txt and Afdruk.rtf and opening it in the word processor.
//
// Articles and revenue lists:
// - Revenue lists `frmOmzetCijfersNew` ("menuknop80" to "menuknop88"): `OmzetCijfers` holds the nine
//   column tables and makes the rows from `mutatieboeken::OmzetPerKlant` (control breaks on the
//   list's keys, sums as `platform::Bedrag`, so totals are exact; relation numbers 64-bit). The store
//   sorts lists 86 and 87 by all their keys, so lines of one article and invoice (and relation) make
//   one row wherever they were booked. The screen reads the list's lines from the line table alone
//   and the relation, article and journal tables once each (`OmzetRegels::LeesBronnen`), joins them
//   through hash tables, sums the lines of one value of the list's order as they come and sorts
//   only those sums (ties in booking order): the joined statement scanned the relation table once
//   per line where it has no index on its number. Where a stored value would not compare in memory
//   as SQLite compares it (text in a number column), it streams the joined statement once through
//   a cursor (`OmzetRegels::Lees`); tests hold both to the rows of the record set for all nine.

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
