#pragma once
// The items of all relations of one kind per relation ("Alle Relaties Posten"): "menuknop514"
// debtors, "menuknop524" creditors, "menuknop534" sub-administrations. Level 1 the relations
// with the sums of their items, 2 one relation's items per invoice, 3 an invoice's booking lines
// of that relation, 4 its article lines; Enter goes down, Esc up, F5 switches open and all items
// on levels 1 and 2. One ordered read of the kind's lines through the item walk fills levels 1
// and 2 and the print (`PrintAlleRelatiesPosten`, also run by the home screen's keys 1 and 2).
// A relation's row is the sum of its items, so the two levels always agree.

#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieSoort.h"
#include "common/grid/LijstScherm.h"

#include <map>

class QLabel;

class frmAlleRelatiesPostenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Bedrag, FactDatum, Betaald, BetDatum, Saldo, ID };
    enum Knoppen { Afsluiten, Posten, Afdrukken };
    static constexpr const char* GeenRelatieGegevens =
        "Er zijn geen gegevens gevonden voor deze crediteur of debiteur.";

    frmAlleRelatiesPostenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_GotFocus() override {}
    void HaalRelatieGegevensOp() override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    // The report of the open items of every relation in the list, handed to the preview.
    Q_INVOKABLE void PrintAlleRelatiesPosten();
    // Its text, from the relations listed now.
    QString AfdrukTekstVanLijst() const;

    int Niveau() const { return niveau_; }
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // the relation panel
    QLabel* Label1 = nullptr;                   // the F5 hint

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void SchikKnoppen() override;

  private:
    bool LeesPosten();
    void VulRelaties();
    void VulPosten();
    void ZetNiveauKolommen();
    void Kies();
    void Terug();
    void Schik();
    void Knoppen();

    RelatieSoort soort_ = RelatieSoort::Debiteur;
    int niveau_ = 1;
    qint64 gekozenRelatie_ = 0;
    qint64 gekozenFactuur_ = 0;
    int gekozenDetailRij_ = 1;
    std::map<qint64, std::vector<OpenPosten::Post>> posten_; // every item, per relation
    std::map<qint64, QStringList> namen_;                    // name, address, postcode, town
};
