#pragma once
// The items of one relation ("Relatie Posten"), opened from a relation list in its items mode
// ("menuknop513" debtors, "menuknop523" creditors, "menuknop533" sub-administrations) for
// HuidigRelatieNummer. Three levels in one grid: 1 the items per invoice (open ones, or all
// after F5), from the item walk (OpenPosten); 2 the booking lines of one invoice with the
// invoice's balance in the header and the relation panel under the list; 3 the article lines of
// an invoice made in the invoicing journal. Enter goes down, Esc goes back up and from level 1
// to the relation list. "Af&drukken" prints the item list. The level keys and buttons are
// PostenNiveauScherm's; Esc on a button gives the list the focus.
//
// Open items:
// - One relation's items (`frmRelatiePostenNew`, opened by name from the relation lists in the items
//   mode "menuknop513/523/533" for `HuidigRelatieNummer`): level 1 the items from the store's rows
//   19-21 (`LeesMutatieBoeken`, streamed into the walk), level 2 the invoice's lines of this relation
//   (bound values; a later F/I/V line of the invoice stands in for its opening-balance row only) with
//   the item's balance in the header and the relation panel (`MSHFlexGrid2`, 40-character cells; its
//   last cell is the chosen item's description), level 3 the article lines (price, quantity and
//   discount from the line itself). F5 reaches the screen through the grid controller while
//   `PostenWisselbaar` (level 1); Esc on level 1 shows the kind's list again. A read that fails
//   leaves the grid empty and says so in red.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/RelatieSoort.h"

class QLabel;

class frmRelatiePostenNew : public PostenNiveauScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    // Level 1 columns.
    enum Kolom {
        FactNr,
        Omschrijving,
        FactDatum,
        FactDagboek,
        Bedrag,
        BetDatum,
        BetDagboek,
        Betaald,
        Saldo,
        ID
    };
    // Level 2 columns.
    enum Regelkolom { Dagboek, Regel, Relat, DocNr, Datum, RegelBedrag, RegelOmschrijving, RegelID };

    frmRelatiePostenNew();

    std::span<const LijstKolom> Kolommen() const override;
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel (levels 2 and 3)
    QLabel* Label1 = nullptr;                   // the F5 hint (level 1)

    // The item list's print text (the print hands it to the preview).
    QString AfdrukTekstVanLijst() const;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void SchikKnoppen() override;
    std::span<const LijstKolom> NiveauKolommen(int niveau) const override;
    bool Opent(int niveau, int rij) override;
    void Toon(Aanleiding waarom, int rij) override;
    void Sluit() override;
    void Druk() override { DrukRelatiePostenAf(); }
    // Up and Down with Shift turn the print button into the "Af&dukken" of a marked print.
    void Beweegt(int KeyCode, int Shift) override;

  private:
    const RelatieSoortInfo& Info() const { return Soort(soort_); }
    bool VulPostenGrid();
    bool VulBoekingsRegels();
    bool VulArtikelRegels();
    void ToonRelatieGegevens();
    void MeldGeenPosten();
    void DrukRelatiePostenAf();
    void Schik();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    qint64 gekozenFactuur_ = 0;
    bool geenPostenGetoond_ = true;
    QString gekozenOmschrijving_; // the chosen item's description, for the panel
};
