#pragma once
// The print-line editor: one group of fifteen lines of TABELH (the invoice header or footer, the
// dunning header, body or footer), each with its text and its alignment (L or R). "&Wijzigen"
// writes the fifteen lines in one transaction; closing without it keeps the stored lines.
//
// Opened by the invoice list ("menuknop61") and the dunning screen ("menuknop62") through
// `Open(groep)`, with the group's caption ("Kopregels Factuur", "Voetregels Factuur",
// "Kopregels Aanmanen", "Hoofdregels Aanmanen", "Voetregels Aanmanen"); on closing the keyboard
// goes back to the opener's grid.
//
// Invoicing:
// - Print-line editor `frmKHVRegelsNew`: one group of fifteen `TABELH` lines (text, alignment L or
//   R); "&Wijzigen" writes all fifteen in one transaction (`KopHoofdenVoetRegels::BewaarGroep`: a bad
//   alignment refuses the group and keeps the stored lines); missing rows are made when a group
//   opens. Entry point for other screens (the dunning screen uses it for lines 31-75):

#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "common/grid/LijstScherm.h"

class frmKHVRegelsNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Regel, Tekst, Uitlijning, ID, AantalKolommen };
    enum Knoppen { Afsluiten, Wijzigen };
    // The longest text the text column takes (what is stored).
    static constexpr int TekstLengte = KopHoofdenVoetRegels::TekstLengte;

    frmKHVRegelsNew();

    // Closes an editor that is open, sets HuidigeSubKnop to the group and shows the editor on it.
    // False (with a status-bar message) for a name that is no group.
    static bool Open(const QString& groep);

    // First line number of the group shown (1, 16, 31, 46 or 61).
    int EersteRegel() const { return eerste_; }

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // A click acts as Enter on the button.
    void Command1_Click(int Index) override {
        int toets = 13;
        Command1_KeyDown(Index, toets, 0);
    }

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;

  private:
    // Writes the fifteen lines; false (with the reason in the status bar) when nothing was written.
    bool Bewaar();

    int eerste_ = 1;
};
