#pragma once
// The relation ledger card ("RelatieGrootboekKaart"), opened from a relation list in its card
// mode ("menuknop512" debtors, "menuknop522" creditors, "menuknop532" sub-administrations) for
// HuidigRelatieNummer. View 1: the relation's lines per invoice with the invoice's running
// balance, the DEBET, CREDIT and "totaal" rows and the relation panel under the list; F5 (or the
// Posten button) switches between open items and all items. Enter on a line of an invoicing
// journal shows that invoice's article lines (view 2); Esc goes back, and from view 1 to the list.
// "Af&drukken" prints the card as it stands.

#include "bookkeeping/relations/RelatieKaart.h"
#include "bookkeeping/relations/RelatieSoort.h"
#include "common/grid/LijstScherm.h"

class QLabel;

class frmRelatieGrootboekKaartNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Knoppen { Afsluiten, Posten, Afdrukken };

    frmRelatieGrootboekKaartNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    int Weergave = 1;                           // 1 the lines, 2 the article lines of one invoice
    int BewaardeRij = 1;                        // the row Enter was last pressed on in view 1
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint

    // The card's print text as the grid stands.
    QString AfdrukTekstVanKaart() const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void SchikKnoppen() override;

  private:
    const RelatieSoortInfo& Info() const { return Soort(soort_); }
    void ZetKolommenVoorWeergave();
    void VulKaart();
    void ToonRelatieGegevens();
    void ZetPostenKnop();
    void Kies();
    void Terug();
    void DrukKaartAf();
    void Schik();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    QString modus_;
};
