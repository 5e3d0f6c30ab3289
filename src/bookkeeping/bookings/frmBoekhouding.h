#pragma once
// The bookkeeping product's home screen. Its load takes the main window over: it names the
// product in the main window's Tag, maximises it, sets its caption, chooses the bookkeeping
// menu set and puts the product's text in the first status-bar panel.
//
// It is also the home of the ledger routines the other bookkeeping screens call (static, as
// they work on the open administration and the process-wide values, not on the window): the
// account totals of a period, the preparation of the report period, the collective accounts.

#include "shell/Form.h"
#include "shell/ModLogIn.h"
#include "shell/module1ext_Schermen.h"

class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QTextEdit;

namespace platform {
class FlexGrid;
}

class frmBoekhouding : public Form, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    frmBoekhouding();

    // --- controls (other screens use the progress bar and the rich-text box) ------------------
    QFrame* Frame1 = nullptr;
    QLabel* Image1 = nullptr;                   // background; a click locks the program
    QWidget* Picture1 = nullptr;                // lower banner (Label5(0), Label5(1))
    QWidget* Picture2 = nullptr;                // title band (Label6(0), Label6(1))
    QWidget* Picture3 = nullptr;                // holds the information grid
    platform::FlexGrid* MSHFlexGrid1 = nullptr; // the information grid: one column, rows 0 to 6
    QDateEdit* DTPicker1 = nullptr;             // today's date, not changeable
    QListWidget* ListView2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // hidden: long operations of other screens
    QTextEdit* RichTextBox1 = nullptr;    // hidden: report text to RTF for other screens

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
    // width, made smaller where the row's text would not fit its cell whole.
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
    // A screen other than this one in view, which a typed key belongs to.
    Form* SchermInBeeld() const;
};
