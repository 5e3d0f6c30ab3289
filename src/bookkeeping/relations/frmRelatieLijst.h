#pragma once
// The relation list of one kind (debtors, creditors, sub-administrations): every relation in
// number order, one screen for several roads told apart by the menu code. From the relations
// menu it is the doorway to a relation's fixed data, ledger card and open items; from booking
// entry and the invoice choice it is the relation picker; from the ledger accounts it lists the
// relations of a collective account for the mutation overview. Enter acts on the current row
// through one dispatch table; F3 opens a search box that filters the list while the user types.
//
// Relations:
// - Lists: `frmRelatieLijst` on `LijstScherm`; Enter runs the first route of one table (menu code,
//   action) that fits the menu code; targets of other subsystems are reached by name (`frmBalans1New`
//   with its `MSHFlexGrid1`, `ListView4` and invokable `ListViewColumnHeaders4`,
//   `frmFactuurKiezen::StuurNAWGegevensNaarScherm(int)`, `frmMutatieOverZichtNew`,
//   `frmRelatieGrootboekKaartNew`, `frmRelatiePostenNew`), and one that is not registered says "Dit
//   onderdeel is nog niet beschikbaar." with the list left open. The F3 search box searches
//   `ZoekVertraging` ms after the last key (no nested fills) and shows exactly the matches, hidden
//   columns included. The address print is `RelatieAdresLijst::Tekst` written through the print
//   engine's `Afdruk.txt`/`Afdruk.rtf`.

#include "bookkeeping/relations/RelatieSoort.h"
#include "bookkeeping/relations/Relaties.h"
#include "common/grid/LijstScherm.h"

#include <QTimer>

class QLabel;
class QLineEdit;

class frmRelatieLijst : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom {
        Nummer,
        Zoekargument,
        Naam,
        Straat,
        Postcode,
        Plaats,
        PA,
        PA_C,
        PA_Plaats,
        ID,
        AantalKolommen
    };
    enum KnopIndex { Afsluiten, Invoeren, Verwijderen, Wijzigen };

    explicit frmRelatieLijst(RelatieSoort soort);
    const RelatieSoortInfo& Info() const { return Soort(soort_); }

    std::span<const LijstKolom> Kolommen() const override;
    QString HostTag() const override { return QStringLiteral("F3 Is actief"); }
    QLineEdit* Text3() override { return Text3_; }
    QLabel* Label3() override { return Label3_; }
    QLabel* Label2() { return Label2_; }

    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // Characters typed in the grid: Tab, Enter and Esc act only as keys; while the search box is
    // hidden, digits and capitals reach no control either (their key rules still run).
    void Form_KeyPress(int& KeyAscii) override;

    // The address list of the rows shown, to Afdruk.txt and Afdruk.rtf, opened in the word processor.
    void DrukAdresLijstAf();
    // The list query again, the search box emptied.
    void VulLijst();
    // The rows whose search key, name, street or town contain the text (the search box's work).
    void ZoekNaar(const QString& tekst);

    // A character typed in booking entry's relation column, handled on the next activation.
    int cpKarakteruitBalans1 = 0;
    // How long the search box waits after a key before it searches.
    static inline int ZoekVertraging = 150;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SchikKnoppen() override;

  private:
    // Enter on the current row, by the menu code.
    void Kies();
    bool Bewerkbaar() const; // a data row with a number under the cursor
    qint64 RijNummer() const;
    void BewaarLaatste();
    void OpenBewerkScherm(const QString& actie);
    void KiesVoorMutatieOverzicht();
    void KiesBewerken();
    void KiesKaart() { KiesKaartOfPosten(true); }
    void KiesPosten() { KiesKaartOfPosten(false); }
    void KiesKaartOfPosten(bool kaart);
    void KiesVoorBoeking();
    void SluitEnKeerTerug();
    void ZoekToetsNeer(int KeyCode);
    void ZetRijen(platform::RecordSet& rs);
    void GaNaarNummer(qint64 nummer);

    RelatieSoort soort_;
    RelatieKlasse klasse_;
    QLineEdit* Text3_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label2_ = nullptr;
    QTimer zoekTimer_;
    QStringList BewaardeRegelTeksten;
};

class frmDebiteurenNew : public frmRelatieLijst {
    Q_OBJECT
  public:
    frmDebiteurenNew() : frmRelatieLijst(RelatieSoort::Debiteur) {}
};
class frmCrediteurenNew : public frmRelatieLijst {
    Q_OBJECT
  public:
    frmCrediteurenNew() : frmRelatieLijst(RelatieSoort::Crediteur) {}
};
class frmSubAdministratiesNew : public frmRelatieLijst {
    Q_OBJECT
  public:
    frmSubAdministratiesNew() : frmRelatieLijst(RelatieSoort::SubAdmin) {}
};
