#pragma once
// The items of all relations of one kind ("Posten"), one row per invoice of a relation:
// "menuknop515" debtors, "menuknop525" creditors, "menuknop535" sub-administrations. View 1 the
// items (open ones, or all after F5) from the item walk, with the current item's relation in the
// panel under the list; Enter opens view 2, the invoice's booking lines of that relation, and
// from an invoicing line view 3, the invoice's article lines; Esc goes back and from view 1 to
// the relations menu (the level keys and buttons are PostenNiveauScherm's; P moves to the Posten
// button only from column 0). Amounts show from the relation's side: a creditor's purchase of
// -500.00 shows 500.00.
//
// Open items:
// - All relations' items per invoice (`frmPostenNew`, "menuknop515/525/535"): the store's rows 25-27
//   (sorted in memory by invoice, relation and kind, `OpenPosten::VoerInVolgorde`, so each relation's invoice is one item) into the walk;
//   amounts from the relation's side (a creditor's purchase of -500.00 shows 500.00); the hidden last
//   column holds the item's relation, which the panel shows (`HaalRelatieGegevensOp`, called by the
//   controller after moves and searches). Views 2 and 3 are the same detail levels (`FactuurDetail`:
//   the invoice's lines of that relation, the article lines for every kind).

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/RelatieSoort.h"

class QLabel;
class QPlainTextEdit;

class frmPostenNew : public PostenNiveauScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { FactNr, Bedrag, FactDatum, Betaald, BetDatum, Saldo, ID };

    frmPostenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void HaalRelatieGegevensOp() override;
    // Enter, Esc, digits and capitals type nothing into the screen's controls.
    void Form_KeyPress(int& KeyAscii) override;

    int Weergave() const { return Niveau(); }
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint (view 1)
    QPlainTextEdit* Text3 = nullptr;            // why the list is empty without a collective account

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;

    std::span<const LijstKolom> NiveauKolommen(int niveau) const override;
    bool Opent(int niveau, int rij) override;
    void Toon(Aanleiding waarom, int rij) override;
    void Sluit() override;

  private:
    void NiveauUitgelegd(int niveau) override;
    void ZetBreedte(std::span<const LijstKolom> kolommen);
    bool ToonPosten();
    void Schik();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    qint64 gekozenFactuur_ = 1;
    qint64 gekozenRelatie_ = 0;
    bool geenPosten_ = true;
};
