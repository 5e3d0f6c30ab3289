#pragma once
// The bookkeeping product's home screen. Its load takes the main window over: it names the
// product in the main window's Tag, maximises it, sets its caption, chooses the bookkeeping
// menu set and puts the product's text in the first status-bar panel.
//
// It is also the home of the ledger routines the other bookkeeping screens call (static, as
// they work on the open administration and the process-wide values, not on the window): the
// account totals of a period, the preparation of the report period, the collective accounts.
//
// Ledger computation and the home screen:
// - Where the routines live: the ledger routines are static members of `frmBoekhouding`, as other
//   screens call them on the home screen by name, split by theme over `frmBoekhouding_Grootboek.cpp`
//   (totals of a period, `MaakPeriodeKlaarvoorPeriodieken`, `BepalenCenDSubAdminRekening`),
//   `_Periode.cpp` (date tests, period numbers, closed lines, `HerNummeringRegels`), `_Dagboek.cpp`
//   (journal balance, account follow-up) and `_Controle.cpp` (account and invoice check). What can be
//   computed without a window is apart: `PeriodeCijfers::Bereken`, `RekeningControle::Controleer`,
//   `MutatieBestand`. Their process-wide results are in `module1ext_Grootboek.h`
//   (`OntbrekendeRekening`, `CenDSubAdminRekening`, `VerschilDagboeken`, `VorigRekeningNummer`).
// - Hooks set by `BoekingenRegistratie`: `module1ext::BerekenPeriodeCijfersActie` (the totals, for
//   screens outside this folder), `MenuRoute::IsdeDatabaseGoed` (the gate's usability test) and
//   `module1ext::ControleerRekeningenActie` (the check after an unclean close).
// - Follow-up of one saved line: the journal balance is read with bound values; the touched accounts
//   are recomputed in one transaction by the one definition of what a line contributes
//   (`PeriodeCijfers::Regel` in `PeriodeCijfers.h`, over one line's bare columns read through a
//   cursor, which the trial balance, the VAT returns and the audit file take as well; to its own, its
//   contra and its VAT account; the lines are summed per account as they are read, in whole cents,
//   since a `GROUP BY` made SQLite sort every line and SQLite working out each line's contribution
//   expressions was a good part of the time; a line that is no whole number, or a text account,
//   leaves the sums to SQLite, by the same rule in SQL, `BijdrageKolommen` with `TegenTelt` and
//   `BtwTelt`, which a test holds equal to it). The full computation sums it over the period's open lines; the
//   follow-up (`PeriodeCijfers::WerkBij`, called by `PasGrootBoekRekeningenaan` for the line's
//   account and the account it had, the journal's contra account, both collective accounts and every
//   VAT account) sums the same over the booking period for those accounts only (found through the
//   account indexes; when their own lines are a quarter of the table or more, the period is read as
//   the full computation reads it and only their totals kept), so after any save or delete `TABELR`
//   equals a full recomputation. Once a full computation or a follow-up of the same period and
//   collective accounts has run on the connection, the follow-up works from the changed lines
//   instead: temporary triggers log every booking line inserted, changed or deleted (old row -1, new
//   row +1, `temp.RegelDelta`) while `temp.TotalenBasis` holds that period, and the follow-up adds
//   the logged lines' contributions (the same SQL definition) to the totals, so a save's cost does
//   not grow with the administration. A total written by another routine since (the journal balance
//   on its contra account) is kept as its difference (`temp.TotaalBuitenGezet`), which the follow-up
//   that names the account takes off again (a difference in no whole cents: the account is summed
//   again); a changed VAT account, a chart row added or removed, a log past 20,000 lines or a commit
//   by another connection to the file (`PRAGMA data_version`; its lines pass no trigger of this one)
//   ends the basis, and the next follow-up sums its accounts from the lines and starts a new one. Log
//   and basis are temporary tables, so they roll back with the save. The journal balance
//   (`BerekenDagboeksaldo`) follows the same log: `PeriodeCijfers::VolgSom` reads a sum over the
//   lines a condition selects from the table once, keeps it in `temp.VolgSommen` as that sum less
//   what the logged lines give it, folds the log into it whenever the log is emptied, and drops it
//   with the basis. Across connections and starts the file itself records when its totals are the
//   full computation (`main.TotalenStand`, with the followed sums in `TotalenStandSom` and the schema
//   cookie of the moment), written last by the computation and the follow-up; triggers in the file
//   take the record away at any change of a line, a stored total, a chart number or a VAT account,
//   whatever program makes it. An opened administration follows on from a current record
//   (`PeriodeCijfers::VolgVanafHier` in `AdministratieOpenen::Open`, before anything is written). The
//   menu gate tests `DagboekVerschil` (the difference), not the balance, and shows the login screen
//   only where a login is configured.
// - Home screen: keys reach `Form_KeyDown(int&, int)` through key preview (and through the screen's
//   own key event when no control has the focus); the print preview calls the invokable
//   `Form_KeyDown(const int&, int)` by name. "Another user" is read from the administration's lock
//   roster (`platform::LockRoster`): a roster listing another process, or one that cannot be read,
//   makes the administration in use. The unload keeps `TABELA.MVorig` set when it is refused.
//
// Screens as they open:
// - Home screen grid: each row of `frmBoekhouding`'s information grid has a font of its own
//   (`InfoLetter(rij)`: the design's size for the panel, made smaller until the row's text fits its
//   cell), drawn by a delegate without eliding. A layout keeps the sizes and the rows' texts it
//   found; the fonts are fitted to the last of them when a row is first drawn or asked for, so the
//   sizes the window passes through before its first paint measure no text.

#include "shell/Form.h"
#include "shell/ModLogIn.h"
#include "shell/module1ext_Schermen.h"

class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;

namespace platform {
class FlexGrid;
}

class frmBoekhouding : public Form, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    frmBoekhouding();

    // --- controls (other screens use the progress bar) ---------------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* Image1 = nullptr;                   // background; a click locks the program
    QWidget* Picture1 = nullptr;                // lower banner (Label5(0), Label5(1))
    QWidget* Picture2 = nullptr;                // title band (Label6(0), Label6(1))
    QWidget* Picture3 = nullptr;                // holds the information grid
    platform::FlexGrid* MSHFlexGrid1 = nullptr; // the information grid: one column, rows 0 to 6
    QDateEdit* DTPicker1 = nullptr;             // today's date, not changeable
    QProgressBar* ProgressBar1 = nullptr; // hidden: long operations of other screens

    // Rows of the information grid.
    enum InfoRij { Kop, Lijn, Naam, Adres, Plaats, Boekingsregels, BtwModus, AantalRijen };

    // The keyboard menu: a single key opens a journal list, a statement, a menu as a pop-up,
    // the account check (F5) or swaps to the administration used before (F10). The print preview
    // passes its digit keys here by name.
    Q_INVOKABLE void Form_KeyDown(const int& KeyCode, int Shift);
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // May the open administration be used? False with a message for a folder that is no
    // database folder, an administration in use by another, or no open connection.
    static bool IsdeDatabaseGoed();
    // Writes rows 2 to 6 of the information grid from the settings in memory and the count of
    // booking lines. The company name shows in capitals whatever filled it (opening, F10, a save
    // or a restore): the settings screen stores it so, an older or seeded row may not be.
    void VulInformatie();
    // Refreshes row 5, the count of booking lines.
    void VulAantalBoekingsregels();
    // The same on the home screen when it is there: for a screen that stores or removes lines
    // while the home screen stands behind it (a save, a bank import), so the count follows.
    static void ToonAantalBoekingsregels();
    // Lays the information grid out (row heights and fonts) for the panel's size.
    void AdministratieGegevens();
    // The font a row of the information grid is drawn in: the design's size for the panel's
    // width, made smaller where the row's text would not fit its cell whole (for the last layout
    // and the texts it found).
    QFont InfoLetter(int rij) const;
    // Renames tables that carry the administration's name and a letter to TABELA..TABELZ.
    static void HernoemDeTabellen();

    static constexpr const char* Titel =
        "Brookvaltimers 2010 - Boekhouden voor boekhoudkantoren en bedrijven";
    static constexpr const char* Panel1Tekst = "KEL boekhouden";

    // After a login: the first activation's checks run again, and the main window's caption
    // names the user. The shell reaches it by name (it knows no product screen).
    Q_INVOKABLE void StartFormActivate();

    // --- ledger routines ---------------------------------------------------------------------
    // Rebuilds every account total (TABELR.bedrag) for the period the menu code gives (the
    // booking period, or the report period of TABELA for the period reports and the VAT
    // returns, which leave the booking period in memory as it was) and copies the chart to TABELK; all in one transaction. True when the run
    // completed; false when a period is not set or not dates, a booked account is missing
    // (OntbrekendeRekening, with its message) or a statement failed (red message, nothing
    // changed).
    static bool BerekenPeriodeCijfers();
    // Reads the report period from TABELA, writes it back as dd-mm-yyyy, runs the computation
    // and marks the totals as those of a report period (TABELA.UpdateDel false). False when the
    // computation did not complete (its message stands): a statement then shows nothing.
    static bool MaakPeriodeKlaarvoorPeriodieken();
    // Reads the contra accounts of the purchase and the sales journal into CenDSubAdminRekening.
    static void BepalenCenDSubAdminRekening();

    // --- booking-period rules ------------------------------------------------------------------
    // The period number of a date: its month when the period is 28 to 31 days long, its
    // quarter when 90 to 92 days, else 1 (always 1 in an opening-balance journal). Also left in
    // HuidigePeriode.
    static int BerekenPeriodeobvLengte(const QString& datum, const QString& cpVanPeriode,
                                       const QString& cpTotPeriode);
    // The date test of booking entry: true when entry may go on with this date. A date after
    // the booking period is accepted at the second Enter (`intinitiatie`, the caller's counter),
    // one before it never. `grid` (may be null) is sent back to the date column for no date.
    static bool ValtDatuminBoekingsperiode(platform::FlexGrid* grid, const QString& datum, int& intinitiatie);
    // True when the invoice date lies in the booking period; otherwise says so.
    static bool IsBoekJaarGelijkAanFactuurJaar(const QString& Text);
    // True when the stored line (or, in the invoice journal, the current invoice) is closed, or
    // dated before the booking period: it may not be booked (red message).
    static bool IsBoekingEchtDicht(qint64 regelnummer, const QString& datum);
    // Numbers the opening-balance lines 1, 2, 3 in order of account, relation and invoice (the
    // old number breaking ties), in one statement within the caller's transaction.
    static bool HerNummeringRegels();

    // --- journal balance and account follow-up --------------------------------------------------
    // The balance of the current journal (DagboekSaldo) and its difference (DagboekVerschil);
    // a journal of kind N with a contra account stores the balance as that account's total. The
    // booking screen (`formulier` named "frmBalans1...") shows it in its balance label.
    // False when the contra account's total could not be written.
    static bool BerekenDagboeksaldo(QWidget* formulier);
    // After a saved line: the totals of the VAT accounts, of the line's account and the one it
    // had before, and of the collective accounts, each from all booking lines, in one
    // transaction. `formulier` is not used.
    // False (nothing changed) when a statement failed.
    static bool PasGrootBoekRekeningenaan(QWidget* formulier);

    // --- account and invoice check ---------------------------------------------------------------
    // Checks the invoices of the booking period and every journal's contra account; the
    // differences go to VerschilDagboeken and, when there are any, to the result screen
    // frmControleRekeningenNew. `KeyCode` 116 (F5) also announces a clean result.
    static void ControleerRekeningen(int& KeyCode);

    // Status texts of the routines above.
    static constexpr const char* MeldingAlleBoekingen =
        "De grootboekrekeningen worden berekend voor alle boekingen.";
    static constexpr const char* MeldingGeselecteerdePeriode =
        "De grootboekrekeningen worden berekend voor de geselecteerde periode.";
    static constexpr const char* MeldingPeriodieken =
        "De periodieken en grootboekrekeningen worden berekend. Even geduld alstublieft... ";
    static constexpr const char* MeldingGeenBoekjaar =
        "U heeft nog geen boekingsjaar ingevoerd in Administratiekenmerken";
    // A date cell whose text is no date (a day typed after End, a date cut short).
    static constexpr const char* MeldingGeenDatum =
        "Dit is geen geldige datum; typ de datum als dd-mm-jjjj.";
    static constexpr const char* MeldingNaPeriode =
        "Deze datum valt buiten de boekingsperiode. Druk op Enter om toch verder te gaan.";
    static constexpr const char* MeldingVoorPeriode =
        "Deze datum valt voor de boekingsperiode. U kunt daarom deze datum niet boeken.";
    static constexpr const char* MeldingAfgesloten = "U kunt niet boeken, omdat deze boeking is afgesloten.";
    static QString MeldingBuitenPeriode(const QString& van, const QString& tot) {
        return "De datum valt buiten de boekingsperiode (" + van + " - " + tot + "). Druk een toets.";
    }
    static constexpr const char* MeldingEvenwicht = "De Grootboekrekeningen en dagboeken zijn in evenwicht.";
    static QString MeldingOntbrekendeRekening(const QString& rekening) {
        return "Het rekeningnummer " + rekening + " ontbreekt in het grootboek.Voer deze eerst in.";
    }

    static constexpr const char* KopTekst = "Brookvaltimers-2010  ";
    static constexpr const char* MeldingDagboekSaldo =
        "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.";
    static constexpr const char* MeldingInGebruik =
        "Deze administratie is al in gebruik. Kies een andere via Instellingen,Kies Administratie.";
    static constexpr const char* MeldingInGebruikPoort =
        "Deze administratie is al in gebruik. Kies een andere via Instellingen, Kies Administratie.";
    static constexpr const char* MeldingGeenMap01 =
        "Dit is geen Database-map01.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.";
    static constexpr const char* MeldingGeenMap02 =
        "Dit is geen Database-map02.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.";
    static constexpr const char* MeldingGeenMap03 =
        "Dit is geen Database-map03.  Kies een andere map via 'Instellingen' - 'Kies Administratie'.";
    static constexpr const char* MeldingCorrupt =
        "De geselecteerde adminstratie is corrupt. Daarom selecteert KEL nu DEMO.";
    static constexpr const char* MeldingGeenSchrijfrechten =
        "U heeft geen schrijfrechten voor deze administratie. Druk op een toets.";
    static QString BtwModusTekst(bool tabel) {
        return tabel ? QStringLiteral("BTW-percentage afhankelijk van tabel")
                     : QStringLiteral("BTW-percentage afhankelijk van datum");
    }

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    // The one-key menu is the screen itself: the keyboard goes there, not to the information grid.
    QWidget* EersteInvoer() override { return this; }
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // The first activation's checks; false when one of them stops the activation.
    bool EersteActiveringControles();
    // Is the open administration held by another process too? Sets AdministratieInGebruik.
    void ControleerGebruikers();
    void WisselVorigeAdministratie();
    // Locks the program: every other screen closed, the start password asked again.
    void Vergrendel();
    void ToonMenu(const char* menu, int xTwips);
    void SchikBesturing();
    // The keyboard menu itself, whatever screen stands in front.
    void VoerToetsUit(int& KeyCode, int Shift);
};
