#pragma once
// The chart-of-accounts screen ("Grootboekrekeningen"), one screen for six purposes chosen by
// the menu code it opens under: maintaining the chart ("menuknop71"), the chart settings with
// their sub-screens previous year, VAT account and sign ("menuknop123"), the booking screen's
// account picker ("menuknop1"), the account chooser of the two mutation overviews ("menuknop31",
// "menuknop32") and of the mutation prints ("menuknop105"). The grid controller does the cell
// editing; this screen tells it per mode and column what is allowed and carries the rules: the
// delete guards, the collective-mark and previous-year checks, the save of an account (one
// transaction), the picker's hand-back and the prints.
//
// Ledger accounts:
// - Chart screen `frmGrootboekenNew`: one screen, six modes by menu code (71 maintenance, 123
//   settings, 1 picker, 31/32 mutation choosers, 105 print chooser); layout A or B comes from
//   `Kolommen()` by mode. Its rules are split into `frmGrootboekenNew.cpp` (load, focus, drop-downs,
//   checks), `_Regels.cpp` (buttons, grid keys, save, picker hand-back, search box) and
//   `_Afdrukken.cpp` (prints). A save is one transaction (the row made when missing, all columns in
//   one update); a number the table holds is refused for a new account ("Dit sleutelveld bestaat
//   al."), whatever the grid shows. Incomplete rows are removed at load only when no booking line,
//   journal or VAT code refers to them (`GrootBoeken::VerwijderOnvolledigeRekeningen`, the one rule
//   the totals computation uses too). "In use" means a booking line has the account as its own,
//   contra or VAT account (three EXISTS on the `TABELB` indexes).
// - Screens of other subsystems are reached by name: the mutation overview and the relation lists
//   through `MenuRoute::ToonScherm` (missing: the standard "not available" message, the chooser
//   stays); the booking screen `frmBalans1New` through `MenuRoute::Scherm` — its grid by object name
//   `MSHFlexGrid1`, its services as `Q_INVOKABLE bool PastdezeRekeninginditDagboek(double, int*)`,
//   `bool IsheteenBTWRekening()`, `void ToonRekeningSaldo(double)`, `void ToonListview3(int)`; the
//   journal dialog's `Q_INVOKABLE void LeesTegenRekeningNummersIn()`. A method the screen lacks is
//   skipped (the account counts as suiting the journal).
// - Typing into the grid: the controller keeps the key column's text in its edit box until the cell
//   is left, and writes the box back when it leaves; the screens read and fill the current cell
//   through `GridInvoer::Lees`/`Zet` (GridInvoer.h); a typed number and a bound existence look-up go
//   through `LedgerHulp::nummer`/`bestaat` (LedgerHulp.h). The controller keeps one drop-down between
//   columns, so the chart screen refills it on each focus of a drop-down column (kinds, the groups of
//   the row's kind, VAT accounts, signs, collective marks). Opening a drop-down turns the action into
//   "Wijzigen": a row without ID counts as new for the save (no existing number or group is
//   overwritten).

#include "bookkeeping/ledger/GrootBoekGroepen.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "common/grid/LijstScherm.h"
#include "platform/Bedrag.h"

#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;

class frmGrootboekenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    // Layout of every mode but the settings; the settings mode has its own columns 2 to 5.
    enum Kolom { Reken, Omschrijving, Soort, Groep, Totaal, VorigJaar, Rel, ID, AantalKolommen };
    enum InstellingKolom { ITotaal = 2, IVorigJaar = 3, IBTWRek = 4, IPlusofMin = 5 };

    frmGrootboekenNew();

    std::span<const LijstKolom> Kolommen() const override;
    QString HostTag() const override { return tag_; }
    QLineEdit* Text3() override { return Text3_; }
    QLabel* Label3() override { return Label3_; }

    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // The key code of the character typed in the booking screen's account column; set while
    // the picker is active it starts the search at once.
    void SetcpKarakteruitBalans1(int code);
    int cpKarakteruitBalans1 = 0;
    // The account chosen for the mutation overview (read by that screen).
    double cpMutatieZoekReken = 0;
    int GekozenRij = 0;
    int SluitPogingen = 0;
    platform::Bedrag TotaalVorigJaar;
    QStringList BewaardeRegelTeksten;
    int DagboekPasTeller = 0;

    // The checks other rules call.
    void KijkOfRekeningGeboektIs(double rekening);
    bool ErisaleenCofDofSGedefinieerd(QString& tekst);
    void ControleerGrootboekRekeningen();
    bool IsTegenRekeningVanDagboek();

    // The prints.
    void MutatieOverzichtNaarExcel();
    void MutatieOverzichtNaarWord();
    void DrukGrootboekenAf();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    bool Form_QueryUnload() override;
    void Form_Activate() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Instellingen() const;
    bool OnderhoudOfKiezer() const; // "menuknop71" or "menuknop1"
    bool MutatieKiezer() const;     // "menuknop31", "menuknop32"
    void Vul();
    void ZetKnoppenPerMenuKnop();
    void Verwijder();
    bool Bewaar();
    void EnterInstelling(int kolom);
    void EnterMutatieOverzicht();
    void HandTerug();
    void ZetRekeningInBoeking();
    void ZoekNaar(bool f3);
    // The picker's type-ahead: the typed letter added to the search, and the list on the first
    // account whose description begins with what was typed (the list stays in number order).
    void ZoekInKiezer(int code);
    QStringList RijTeksten(int rij) const;
    QString Cel(int kolom) const;
    void ZetKolom(int kolom);

    QLineEdit* Text3_ = nullptr;
    QLabel* Label3_ = nullptr;
    QString tag_;
    GrootBoeken gb_;
    GrootBoekGroepen groepen_;
    qint64 nieuwAangemaakt_ = -1; // the number whose bare row this entry made
    bool afdrukBezig_ = false;
    int zoekToetsLos_ = 0; // a letter the picker's search took: its release is not typed again
    QString kiezerZoek_;   // the letters typed in the picker since it opened
};
