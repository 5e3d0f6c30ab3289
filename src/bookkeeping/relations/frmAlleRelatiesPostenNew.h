#pragma once
// The items of all relations of one kind per relation ("Alle Relaties Posten"): "menuknop514"
// debtors, "menuknop524" creditors, "menuknop534" sub-administrations. Level 1 the relations
// with the sums of their items, 2 one relation's items per invoice, 3 an invoice's booking lines
// of that relation, 4 its article lines; Enter goes down, Esc up (from level 1 back to the
// relations menu), F5 switches open and all items on levels 1 and 2; it always opens on the open
// items, whatever its opener set (the level keys and buttons are PostenNiveauScherm's). Level 3's
// last header names the kind's own collective account. One read of the kind's lines, sorted in memory, through the item walk fills levels 1
// and 2 and the print (`PrintAlleRelatiesPosten`, also run by the home screen's keys 1 and 2).
// A relation's row is the sum of its items, so the two levels always agree.
//
// Open items:
// - All relations' items per relation (`frmAlleRelatiesPostenNew`, "menuknop514/524/534"): one
//   read of the kind's lines (rows 22-24, sorted in memory: `OpenPosten::VoerInVolgorde`) into the walk at load, kept per relation; level 1
//   lists each relation as the sum of its items (so it always agrees with level 2), level 2 one
//   relation's items, levels 3 and 4 the `FactuurDetail` levels. Enter on level 1 stores the relation
//   in `TABELA` (`LAST_DEBNR`, `LAST_CRENR`, `LAST_SUBNR`), bound; a relation whose lines remain but
//   whose row the relation table no longer has stays on level 1 with `GeenRelatieGegevens`, nothing
//   stored. The invokable `PrintAlleRelatiesPosten` prints the open items of the listed relations
//   from the same items (balance invoiced + paid for every kind, 64-bit item count, no number cut);
//   the home screen's keys 1 and 2 run it through the menu road and close the screen.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenNiveauScherm.h"
#include "bookkeeping/relations/RelatieSoort.h"

#include <map>

class QLabel;

class frmAlleRelatiesPostenNew : public PostenNiveauScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Bedrag, FactDatum, Betaald, BetDatum, Saldo, ID };
    static constexpr const char* GeenRelatieGegevens =
        "Er zijn geen gegevens gevonden voor deze crediteur of debiteur.";

    frmAlleRelatiesPostenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void HaalRelatieGegevensOp() override;

    // The report of the open items of every relation in the list, handed to the preview.
    Q_INVOKABLE void PrintAlleRelatiesPosten();
    // Its text, from the relations listed now.
    QString AfdrukTekstVanLijst() const;

    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint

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
    void Druk() override { PrintAlleRelatiesPosten(); }

  private:
    bool LeesPosten();
    void VulRelaties();
    void VulPosten();
    void Schik();
    void Knoppen();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    qint64 gekozenRelatie_ = 0;
    qint64 gekozenFactuur_ = 0;
    std::map<qint64, std::vector<OpenPosten::Post>> posten_; // every item, per relation
    std::map<qint64, QStringList> namen_;                    // name, address, postcode, town
};
