#pragma once
// The visit screen: enters a visit of the current machine ("Invoeren"), or changes or deletes the
// visit selected in the home screen's history list ("Wijzigen", "Verwijderen"); the mode is
// HuidigeActie as the opener set it. Twelve boxes (date, mechanic, the five marks, filters,
// disinfection, salt, remarks, invoice number), a masked date box over the date and the mechanic
// list over the mechanic. The action button acts on its second press (the confirmation text in
// status panel 3). A new visit is completed by ServiceInvoerenofAanpassen, at once or, for a
// servicebeurt, after the plan-week screen; every write is one transaction (BezoekOpslag).
//
// Service visits and the service report:
// - Visit screen `frmServiceIVW` stands on `KaartScherm` (second press by the panel-3 text). It
//   refuses to open for a customer without machines; a mark other than "SB" is refused with a
//   message; only taking an "SB" mark away re-opens the plan week; after a deletion that leaves it
//   open the next press closes it. Clicks on the boxes follow the order of the task: a mark or
//   another box clicked before a whole date sends the keyboard to the date box, before a mechanic to
//   the list (a name typed in the list is taken then); a click on the date starts it over empty;
//   Enter on an empty date explains how a date is written (message box) and opens the list, but a
//   visit is not confirmed without a date; the list is held off while the date box holds no whole
//   date, and leaving it after typing without a mechanic taken brings the keyboard back (Esc and
//   "Afsluiten" excepted). The list's placeholder is selected when it gets the focus, so a typed name
//   replaces it. The new history line carries the inserted row's own ID. A servicebeurt waits on
//   `frmPlanWeek` through its hooks (`BezoekSchermAan`, `VoltooiBezoek`, `SluitBezoek`, set by the
//   service registration); its completion sets the served week "klaar" (`Klanten::UpdateSBinKlanten`)
//   and rolls it (`VerschuifPlanWeekKlant`) inside the visit's transaction.
//   `BezoekOpslag::NieuwBezoek` keeps what a visit changed in the customer's and the machines' plan
//   weeks in table `PlanWeekRol` (visit ID, customer, machine or "", before, after); deleting the
//   visit puts those weeks back where they still read as the visit left them. A visit or a printed
//   report reached from an agenda line asks the agenda question
//   (`Agenda::VerwijderBerichtuitAgenda`).

#include "service/KaartScherm.h"

class QTreeWidgetItem;

class frmServiceIVW : public KaartScherm {
    Q_OBJECT
  public:
    frmServiceIVW();

    static constexpr int Datum = 0, Monteur = 1, ServiceBeurt = 2, Garantie = 6, OpMerkingen = 10,
                         NotaNummer = 11;
    static constexpr const char* NietsGeselecteerd =
        "U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.";
    static constexpr const char* GeenMonteur = "U heeft de monteur nog niet geselecteerd.";
    static constexpr const char* KiesMonteur = "Selecteer een monteur om verder te kunnen gaan.";
    static constexpr const char* FouteDatum =
        "De ingevoerde servicedatum is onjuist. Het formaat moet bv zijn 14-12-2010";
    static constexpr const char* DatumUitleg =
        "U moet de datum als volgt invoeren: 28-11-2003 voor 28 november 2003.";
    static constexpr const char* InvoerFout = "Controleer de invoer, want er zit een fout in.";
    static constexpr const char* AgendaVraag = "Wilt u dit bericht nu verwijderen uit het agenda-overzicht?";
    static constexpr const char* FouteMarkering =
        "Bij Servicebeurt kunt u alleen SB invullen of het veld leeg laten.";
    static constexpr const char* GeenMachines =
        "Deze klant heeft geen machines; er kan geen service worden ingevoerd.";
    static constexpr const char* KiesMonteurTekst = "Kies hier een monteur";
    // Whether the customer shown (HuidigKlantNummer) has a stored machine; false when the
    // machines cannot be read.
    static bool HeeftKlantMachines();

    // Completes a new visit (ServiceGegevens): kind "SB" after the plan-week screen, "" else.
    Q_INVOKABLE void ServiceInvoerenofAanpassen(const QString& soort);

  protected:
    QString Masker(int veld) const override;
    int NaEnter(int veld) override;
    int NaOmlaag(int veld) override;
    int NaOmhoog(int veld) override;
    bool Voorwaarde() override;
    void Actie() override;
    void VeldKrijgtFocus(int veld) override;
    bool LijstToets(int KeyCode) override;
    void VeldToetsOp(int veld, int KeyCode) override;
    QString HelpOnderwerp() const override;
    void Form_Load() override;
    void Form_Unload() override;
    QWidget* EersteInvoer() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    static void VergeetInvoer();
    void VulDatumEnMonteurIn();
    void ToonMonteurLijst();
    // The mechanic in the list looked up: the mechanic box takes its abbreviation, or stays
    // empty when the table does not hold it (the look-up's message box said so).
    bool NeemMonteurOver();
    // A click on a box: the rules that come before what the box itself does; true when the click
    // ends there.
    bool VeldKlik(int veld);
    void ToonDatumVak(bool leeg);
    bool ControleerInvoer();
    bool ControleerMonteur();
    void VulServiceGegevens();
    void Verwijder();
    void Wijzig();
    void Invoeren();
    void SluitNaMislukking(const QString& reden);
    QTreeWidgetItem* GekozenRegel() const;
    QString oudeMarkering_;   // the servicebeurt mark of the visit as it was loaded
    bool verwijderd_ = false; // the visit on the screen was deleted; the next press closes
    int laatsteMonteurToets_ = 0;
    bool klikIsEnter_ = true; // a pick in the list counts as Enter until a key is pressed in it
};
