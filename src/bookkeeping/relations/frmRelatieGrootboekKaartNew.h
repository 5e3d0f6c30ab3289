#pragma once
// The relation ledger card ("RelatieGrootboekKaart"), opened from a relation list in its card
// mode ("menuknop512" debtors, "menuknop522" creditors, "menuknop532" sub-administrations) for
// HuidigRelatieNummer. View 1: the relation's lines per invoice with the invoice's running
// balance, the DEBET, CREDIT and "totaal" rows and the relation panel under the list; F5 (or the
// Posten button) switches between open items and all items. Enter on a line of an invoicing
// journal shows that invoice's article lines (view 2); Esc goes back, and from view 1 to the list.
// "Af&drukken" prints the card as it stands. The level keys and buttons are PostenNiveauScherm's;
// every button first clears the status message, Esc does not, and Esc on a button gives the list
// the focus.
//
// Mutation overview and ledger card:
// - Ledger card (`frmRelatieGrootboekKaartNew`): rows 16-18 of the store into `RelatieKaart::Lees`
//   (the walk with the kind's rules: running balance per invoice, settled invoices left out in
//   open-items mode, DEBET/CREDIT/"totaal" over every line); view 2 is
//   `FactuurDetail::ToonArtikelRegels` (the line's own price); the panel is
//   `FactuurDetail::PaneelCellen` with an empty last cell; the print is `RelatieKaart::Afdruk`
//   (fields grow rather than cut a number), shown by `Preview::ToonAfdruk` under the card's code.

#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/RelatieKaart.h"
#include "bookkeeping/relations/RelatieSoort.h"

class QLabel;

class frmRelatieGrootboekKaartNew : public PostenNiveauScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }

    frmRelatieGrootboekKaartNew();

    std::span<const LijstKolom> Kolommen() const override;
    // Every button first clears the status message.
    void Command1_Click(int Index) override;

    int Weergave() const { return Niveau(); }   // 1 the lines, 2 the article lines of one invoice
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint

    // The card's print text as the grid stands.
    QString AfdrukTekstVanKaart() const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void SchikKnoppen() override;
    std::span<const LijstKolom> NiveauKolommen(int niveau) const override;
    bool Opent(int niveau, int rij) override;
    void Toon(Aanleiding waarom, int rij) override;
    void Sluit() override;
    void Druk() override { DrukKaartAf(); }

  private:
    const RelatieSoortInfo& Info() const { return Soort(soort_); }
    void VulKaart();
    void ToonRelatieGegevens();
    void DrukKaartAf();
    void Schik();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    QString modus_;
};
