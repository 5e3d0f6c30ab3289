#pragma once
// Dunning debtors ("menuknop62"): the debtors marked for dunning that have an open overdue item,
// the overdue items of the debtor in the current row under them (open ones, or all after
// "Alle &Posten"), and for the marked rows (blue text; a click or a move with Shift marks) the
// statement or the letter. A run prints every marked row in order: one debtor gives its preview,
// several give one document in the word processor, each letter on its own page.

#include "bookkeeping/relations/Aanmaning.h"
#include "common/grid/LijstScherm.h"

class frmAanmanenRelatiesNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Zoekargument, Naam, Straat, Postcode, Plaats, Aanmanen, ID };
    enum PostKolom { FactNr, Datum, Omschrijving, Bedrag, Betaald, Saldo, PostID };
    enum Knoppen { Afsluiten, Overzicht, Brief, Kopregels, Hoofdregels, Voetregels, AllePosten };

    frmAanmanenRelatiesNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void HaalDebiteurGegevensOp(int KeyCode) override;
    QWidget* MSHFlexGrid3() override { return grid3_; }
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    platform::FlexGrid* Posten() const { return grid3_; }
    // Prints the statement ("Overzicht") or the letter ("Brief") of every marked row.
    void DrukBriefofOverzichtAf();
    // The one way to the editor of the letter's header, body and footer lines.
    static void OpenRegelEditor(const QString& subKnop);

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("Aanmanenrelaties.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    // A click on a debtor row marks it and shows its items (the release reaches the screen).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void VulDebiteuren();
    void Schik();
    std::vector<int> GemarkeerdeRijen() const;
    void Markeer(int rij, bool aan);

    platform::FlexGrid* grid3_ = nullptr;
    std::vector<Aanmaning::DebiteurPosten> debiteuren_; // the listed debtors, in grid order
};
