#pragma once
// The service product's home screen. Its load takes the main window over (Tag, caption, menu
// set, the service database) and lays out one customer at a time: the customer card
// MSHFlexGrid1 (27 rows, values in column 1), the current machine's card MSHFlexGrid2 (20 rows),
// the machine summary ListView2, the visit history ListView1, five customer buttons Command2,
// five machine buttons Command1, the warranty label Label3(2) and the notes marker Text1(1)
// that makes and opens the customer's notes file. The display routines that fill it are
// module1ext_KlantKaart (src/service). F4 ends the program after a question.
//
// Service customers and machines:
// - Home screen `frmVorerezIrerized`: the customer card `MSHFlexGrid1` (27 rows), the machine card
//   `MSHFlexGrid2` (20 rows), `ListView1` (visits, newest first, the row ID in a hidden last column),
//   `ListView2` (machine summary), `Command1` machine buttons, `Command2` customer buttons (see
//   "Service route lists, customer buttons and conversions"), the warranty label `Label3(2)`,
//   `ProgressBar1` (lent to long runs with `LeenVoortgang`, laid over status panel 3, given back by
//   `GeefVoortgangTerug`). The display routines and the hand-over of a picked customer
//   (`GeefKlantDoor(origin, number)`) are `module1ext_KlantKaart` (src/service). A number without a
//   customer row clears the card with a message; a machine row that is not found leaves the machine
//   card empty. `KaartMachine` is the number of the machine the card shows (0: empty); "Wijzig
//   Machine" and "VerWijder Machine" act on it and are refused with a message without one, and
//   `HerstelMachineNummer` (a list closing) takes it back while the card shows the current customer.
//   On a wide display `MDIForm1::PasSchermAan` calls the home screen's `PasBreedBeeldAan` (`Form`
//   virtual). The notes file `files/file<number>.rtf` is written by the RTF writer, once, only for a
//   customer on the card. Warranty ends are calendar dates.
//
// Service route lists, customer buttons and conversions:
// - Customer buttons and keys (`frmVorerezIrerized_Knoppen.cpp`): `Command2_Click` (dial or hang up
//   through `Modem::Bel`/`Modem::Verbreek`, mail composer, the report, visit and agenda screens by
//   name); a press while one still waits is passed over. The home screen is a `KeyPreviewScherm`:
//   `Form_KeyDown` runs the letter table (menus popped up, items chosen through
//   `MDIForm1::MenuGekozen`) before the focused control. `SendSMS` opens `MSComm2`, sends the three
//   command lines and the text with Ctrl-Z and reads each answer (`ModemPoort::Lees`: OK, ERROR, the
//   "> " prompt, or a time-out of `SmsAntwoordMs`); only a final OK counts as sent. A number other
//   than digits, blanks and `-+,*#` (`Modem::IsKiesbaar`) is refused before anything is written.
//   "SMS" sends `SmsTestTekst` to the installation setting `SmsTestNummer`.
// - Card print and history pop-up: "Afdrukken Klantenkaart" prints the home screen with the cards
//   side by side on white in landscape (`Preview::PrintFormulier`) and restores it; a click (left or
//   right) in the history list makes the card's customer and machine current (`ListView1_Click`) and,
//   while a machine can be changed, pops up `mnuListViewMenu` at the mouse: "ServiceRapport" opens
//   `mail-map/<customer><visit date>.pdf` or says it is not there; "Wijzigen"/"VerWijderen" open
//   "frmServiceIVW" by name with `HuidigeActie` set.
// - Kept routines (no menu or key runs them): `frmVorerezIrerized::PrintHoofdScherm` (both cards in
//   `AlternatieveTab` columns into Afdruk.txt, then `Preview::PrintTekstBestand`) and
//   `frmRoutelijstNew::RouteBmpNaarJpg`.

#include "service/ModemPoort.h"
#include "shell/Form.h"
#include "shell/module1ext_Schermen.h"

#include <QString>
#include <array>
#include <optional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
namespace platform {
class FlexGrid;
}

class frmVorerezIrerized : public Form, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    frmVorerezIrerized();

    // The service product's title; it never says "boekhouden" (the status bar reads that word
    // as the bookkeeping product) and names "Machine" and "VorerezIrerized".
    static constexpr const char* Titel =
        "Brookvaltimers DUVA 2010 - Service- en onderhoudsplanning (Machine, VorerezIrerized)";
    static constexpr const char* Panel1Tekst = "DUVA serviceplanning";
    static constexpr const char* VraagAfsluiten = "Wilt u het programma nu echt afsluiten?";
    static constexpr const char* GarantieLabel = "De aankoopdatum voor deze machine is verlopen !";
    static constexpr qint64 Groen = 32768; // caption cell of the current row

    platform::FlexGrid* MSHFlexGrid1 = nullptr; // customer card
    platform::FlexGrid* MSHFlexGrid2 = nullptr; // machine card
    std::array<QPushButton*, 5> Command1{};     // machine buttons
    std::array<QPushButton*, 5> Command2{};     // customer buttons
    std::array<QLabel*, 3> Label3{};
    QPlainTextEdit* Text1_0 = nullptr; // remarks box over the remarks cell
    QLineEdit* Text1_1 = nullptr;      // notes marker (right half of the remarks cell)
    QTreeWidget* ListView1 = nullptr;  // visit history
    QTreeWidget* ListView2 = nullptr;  // machine summary
    QDateEdit* DTPicker1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    int TelefoonRegel = 0; // the customer-grid row the call button dials
    // The number of the machine the machine card shows (0: the card is empty). "Wijzig Machine"
    // and "VerWijder Machine" act on it, whatever number another screen left behind.
    int KaartMachine = 0;
    // The modem's serial port (see Modem::Bel, Modem::Verbreek); closed when this screen unloads.
    ModemPoort MSComm1;
    // The port of one text message (open only while it is sent).
    ModemPoort MSComm2;

    // Customer buttons: 0 dials the customer (hangs up while a call is open), 1 mails, 2 makes a
    // service report, 3 enters a visit, 4 enters an agenda line. A press while one still runs
    // (during its wait) is passed over.
    void Command2_Click(int Index);
    // Sends `tekst` as a text message to `telefoonnummer` through the GSM modem and reports
    // what the modem answered. False when nothing went out.
    bool SendSMS(const QString& telefoonnummer, const QString& tekst);
    // How long a text message waits for each answer of the modem.
    static inline int SmsAntwoordMs = 5000;
    static constexpr const char* SmsTestTekst = "Test SMS van de serviceplanning.";
    // The screen's shortcuts (letters, F1, F4, Esc), seen before the control with the focus.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // "Afdrukken Klantenkaart": the customer and machine cards side by side on white, printed
    // as a picture on one landscape page.
    void AfdrukkenKlantenkaart();
    // The history list's pop-up: "ServiceRapport" opens the visit's report PDF in mail-map,
    // "Wijzigen" and "VerWijderen" open the visit screen on the selected visit.
    void HistorieServiceRapport();
    void HistorieWijzigen(bool verwijderen);
    // A click in the history list: the customer and machine shown become current, and while a
    // machine can be changed the pop-up opens at `plek` (global) on the line clicked.
    void ListView1_Click(const QPoint& plek);

    // Routines other screens call.
    void ListViewColumnHeaders();
    // Machine buttons: 0 next, 1 previous (move and show), 2-4 open the machine card to enter,
    // change or delete; a change or delete without a machine on the card is refused.
    void Command1_Click(int Index);
    // Moves HuidigMachineNummer for index 0 or 1 and sets the five machine buttons.
    void ControleCommandButton1(int Index);
    // Sets the five machine buttons for the current machine without moving.
    void ZetMachineKnoppen();
    void mshflexgrid1_LeaveCell();
    // Back to the state with no customer shown.
    void MaakSchermLeeg();
    void SetFocusNaSluitenOverzichten();
    // The customer and machine cards as fixed-column text in the print work file, printed. Kept
    // for a plain-text print; "Afdrukken Klantenkaart" prints the picture. False when the work
    // file cannot be written (reported).
    bool PrintHoofdScherm();
    // The customer the lists stored last (setting BedrijfsNrDUVA) back on the card.
    void ToonLaatsteKlant();
    // 0: the remarks box goes; 1: the notes marker makes (once) and opens the notes file.
    void Text1_Click(int Index);
    void Frame_Click();
    // The notes file of a customer: <program folder>/files/file<number>.rtf.
    static QString NotitieBestand(const QString& klantnummer);

    // Lends ProgressBar1 to a long run: laid over status panel 3 of the main window, range 0 to
    // `maximum`, shown. GeefVoortgangTerug hides it and gives it back to this screen.
    QProgressBar* LeenVoortgang(int maximum, int waarde = 0);
    void GeefVoortgangTerug();

    // The firm details (table overige, see BedrijfsGegevens): for this screen and the service
    // report ("frmVorerezIrerized", "frmServiceRapport") into the firm texts; for the
    // master-data screen ("frmStamGegevensNew") laid out in `fg`, the missing IDs 1..10 added.
    // Any other name does nothing. Returns false when a statement failed.
    bool HaalBedrijfsGegevensOP(const QString& formulier, platform::FlexGrid* fg = nullptr);

    // On a wide display: the machine card level with its frame, the remarks boxes at column 1 of
    // the customer card, the warning labels Label3(1), Label3(2) 3400 x 225 twips in 8 points
    // "Arial Unicode MS", the date picker below the (design's) picture at the top of the
    // machine side, in 10 points.
    void PasBreedBeeldAan() override;
    // The folder the program keeps its files in (the program folder).
    static QString WindowsMap();
    // Visit dates whose month is above 12 (a day and month swapped) get the month minus 12;
    // the customers' last visits that are no date are reported in the status bar as they are
    // read, and the message is cleared at the end. The number of visits mended; nullopt when a
    // statement failed.
    static std::optional<int> HerstelServHisDatums();

    // Customer-grid events (the grid controller is not attached to the home screen).
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Click();
    void MSHFlexGrid2_Click();
    // A click on a header of the machine summary: "PlanWeek Klant" opens a fresh plan-week entry
    // screen for a customer with machines; other headers do nothing.
    void ListView2_ColumnClick(int kolom);

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Bel();
    void HangOp();
    void ToonMelding(int label, const QString& tekst, int twipsPerTeken);
    bool knopBezig_ = false;
    void ZetGridOp(platform::FlexGrid& grid, const QStringList& kopjes);
    void PlaatsTekstVakken();
    void KleurKop(platform::FlexGrid& grid, int rij, bool huidig);
    int vorigeRij1_ = 0;
    int vorigeRij2_ = 0;
};

namespace module1ext {
// The page of the service report the report screen shows (1 the first).
inline int RapportPaginaNummer = 1;
// The key code of the last key pressed on the home screen.
inline int HoofdschermToets = 0;
void ResetHoofdscherm();
} // namespace module1ext
