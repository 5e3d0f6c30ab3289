#pragma once
// The invoice list "Facturen Bekijken" ("menuknop61"): every invoice of the invoice journal up
// to the end of the booking period that lies in no closed period, with the debtor of the current
// row in a panel above the list. It prints the chosen invoice or its packing slip through the
// preview (which shows the list again when it closes), opens the invoice in the line editor, and
// opens the print-line editor on the invoice header or footer and the address-position screen.
//
// Invoicing:
// - Screens: `frmFactuurBekijkenNew` ("menuknop61", a `LijstScherm` with the debtor panel
//   `MSHFlexGrid2` above the list) lists the open invoices up to the end of the booking period,
//   prints (hidden until the preview closes), hands the chosen invoice to the line editor by name and
//   opens the print-line editor and `frmPositieAdres`; it reads its rows through a `platform::Cursor`
//   (every open invoice of the period). `frmFactuurAfdrukken` (the summary, a fixed frame without
//   control box over a plain grid of fourteen 240-twip rows, no lines, border or scroll bars) reads
//   its figures from the invoice's rows; its buttons print through `FactuurAfdruk::Toon`, and the
//   preview shows the summary again when it closes (under "menuknop1"); Esc asks to delete an invoice
//   whose *stored* total is 0.

#include "common/grid/LijstScherm.h"

#include <optional>

class frmFactuurBekijkenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Factuur, Datum, Bedrag, Betreft, Nr, Bedrijfsnaam, RegelNr, PB, ID, AantalKolommen };
    enum Knoppen { Afsluiten, ToonPakbon, ToonFactuur, Kopregels, Voetregels, PositieAdres };
    // The debtor panel's rows: label and TABELD column.
    static constexpr int PaneelRijen = 11;

    frmFactuurBekijkenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // A click acts as Enter on the button.
    void Command1_Click(int Index) override {
        int toets = 13;
        Command1_KeyDown(Index, toets, 0);
    }

    // Fills the debtor panel from the debtor of the list's current row; a row without a debtor
    // keeps what the panel showed.
    Q_INVOKABLE void HaalDebiteurGegevensOp();
    // After a search typed in the list, the panel shows the found invoice's debtor.
    void HaalDebiteurGegevensOp(int) override { HaalDebiteurGegevensOp(); }
    // Prints the invoice (`subKnop` "Factuur") or packing slip ("Pakbon") of the current row.
    void DrukFactuurofPakbonaf(const QString& subKnop);

    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the debtor panel

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("FactuurBekijken.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;

  private:
    std::optional<qint64> gekozenFactuur() const;
    void sluitHulpschermen();
};
