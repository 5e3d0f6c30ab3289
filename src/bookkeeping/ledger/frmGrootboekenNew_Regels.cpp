// The chart-of-accounts screen's buttons and grid keys: delete with its guards and second press,
// the settings sub-screens, the save of an account, the picker's hand-back and the mutation
// choosers.

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/LedgerHulp.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "common/grid/GridInvoer.h"
#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/Schema.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Rekening1999.h"
#include "bookkeeping/vat/BTW.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::Bedrag;
using platform::FlexGrid;

namespace {

// The values HuidigeActie is compared with. An empty action means no entry, change or delete is
// under way, which HandTerug requires before it fills in the booking line completely.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");
const QString Verwijderen = QStringLiteral("Verwijderen");
constexpr const char* SleutelBestaat = "Dit sleutelveld bestaat al.";

using LedgerHulp::nummer;

// A typed amount as the grid shows it ("#0.00" with the user's decimal sign); nullopt for text
// that is no amount.
std::optional<QString> alsBedrag(const QString& tekst) {
    const auto b = Bedrag::Lees(tekst.trimmed());
    if (!b) return std::nullopt;
    return b->Tekst();
}

// Looks the grid up again on each call and keeps no pointer. Gives null when the booking screen is
// not there or has no grid of that name, so callers must test the result.
FlexGrid* boekingsGrid() {
    Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New));
    return boeking ? boeking->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
}

} // namespace

// --- buttons -------------------------------------------------------------------------------------

void frmGrootboekenNew::Command1_Click(int Index) {
    // The four buttons mean something else per mode: in the settings 1 to 3 each open one column
    // for entry, in the print chooser 2 and 3 start the prints, and in maintenance and picker they
    // add, delete, and change or print.
    const bool instellingen = Instellingen();
    const bool afdrukKiezer = HuidigeMenuKnop == MenuCode::AfdrukkenMutatiesRekeningen;
    switch (Index) {
    case 0:
        // As long as the previous-year total is not zero, the cursor goes to the sign column and
        // the row is marked open before the unload is asked for. With a zero total the action is
        // cleared instead.
        if (instellingen && !TotaalVorigJaar.IsNul()) {
            MSHFlexGrid1->SetCol(IPlusofMin);
            MSHFlexGrid1->setFocus();
            RegelOpen = true;
        } else if (instellingen) {
            HuidigeActie.clear();
        }
        Unload();
        return;
    case 1:
        if (instellingen) {
            // EersteKolom and the cursor are set to the same column, and HuidigeSubKnop records
            // which settings sub-screen is active. Buttons 2 and 3 follow the same pattern for
            // their own columns.
            EersteKolom = IVorigJaar;
            HuidigeSubKnop = QStringLiteral("CijfersVorigJaar");
            BedragKolom = true;
            ZetKolom(IVorigJaar);
        } else if (OnderhoudOfKiezer()) {
            // Forgets the number of an earlier entry. Bewaar does not treat a row with that number
            // as new, so a value left behind would switch off the check on existing accounts.
            nieuwAangemaakt_ = -1;
            OpenNieuweRegel(false);
            // Read after the new row is opened, as opening it may have moved the current row.
            HuidigeGridRij = MSHFlexGrid1->Row();
        }
        return;
    case 2:
        if (instellingen) {
            HuidigeActie = Wijzigen;
            HuidigeSubKnop = QStringLiteral("BTWRekeningen");
            BedragKolom = true;
            EersteKolom = IBTWRek;
            ZetKolom(IBTWRek);
        } else if (afdrukKiezer) {
            MutatieOverzichtNaarExcel();
        } else if (OnderhoudOfKiezer()) {
            Verwijder();
        }
        return;
    case 3:
        HuidigRekeningNummer = Cel(Reken);
        if (instellingen) {
            HuidigeActie = Wijzigen;
            HuidigeSubKnop = QStringLiteral("PlusofMin");
            EersteKolom = IPlusofMin;
            ZetKolom(IPlusofMin);
        } else if (afdrukKiezer) {
            MutatieOverzichtNaarWord();
        } else if (OnderhoudOfKiezer()) {
            // The caption decides what the button does, so the text set elsewhere must match this
            // one exactly, ampersand included; any other caption opens the row for changing.
            const bool afdrukken = Knop(3)->text() == QLatin1String("Af&drukken");
            HuidigeActie = Wijzigen;
            Knop(3)->setEnabled(false);
            if (afdrukken) {
                DrukGrootboekenAf();
            } else {
                OpenRegelVoorWijzigen(false);
            }
        }
        return;
    default:
        return;
    }
}

void frmGrootboekenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // The action is dropped before the base class handles Esc, so leaving by a button does not
    // count as an unfinished entry.
    if (KeyCode == GridToetsen::vbKeyEscape) HuidigeActie.clear();
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmGrootboekenNew::Form_KeyDown(int& KeyCode, int Shift) {
    // In the booking screen's picker every letter typed in the list narrows the search on the
    // description ("k", "a", "n": the first account beginning "kan"); a letter is never a
    // button's key there.
    if (HuidigeMenuKnop == MenuCode::Boeken && KeyCode >= GridToetsen::vbKeyPageUp &&
        KeyCode <= GridToetsen::vbKeyDown)
        kiezerZoek_.clear();
    // Masking out bit 1 lets a letter through with or without Shift, but not with Ctrl or Alt:
    // Shift = 1 gives 0, Shift = 2 stays 2. In the search box letters keep their normal meaning.
    if (HuidigeMenuKnop == MenuCode::Boeken && KeyCode >= 'A' && KeyCode <= 'Z' && (Shift & ~1) == 0 &&
        !Text3_->hasFocus()) {
        if (QWidget* box = clsmshflexgrid.EditBox()) box->installEventFilter(this); // once per box
        // The release of the key can arrive at the edit box or at the grid, so both are watched.
        // Installing the same filter again does not double it in Qt.
        MSHFlexGrid1->installEventFilter(this);
        // Remembered so that eventFilter can swallow the release that belongs to this press; the
        // press itself is marked as handled by the zero below.
        zoekToetsLos_ = KeyCode;
        ZoekInKiezer(KeyCode);
        KeyCode = 0;
        return;
    }
    if (Instellingen() && KeyCode == GridToetsen::vbKeyEscape && MSHFlexGrid1->Row() == 1 &&
        MSHFlexGrid1->Col() == IVorigJaar && !Text3_->hasFocus()) {
        // In the settings, Esc on the first account's previous-year cell does the same as button
        // 0, including its check on the previous-year total.
        KeyCode = 0;
        Knop(0)->setFocus();
        Command1_Click(0);
    }
}

// --- delete --------------------------------------------------------------------------------------

void frmGrootboekenNew::Verwijder() {
    // The guards run in a fixed order: a row without a number, a VAT account, a contra account of
    // a journal, then booked lines. Only after these does the two-press confirmation start, and
    // the second press passes all guards again, so a booking made in between still stops the
    // delete.
    HuidigeActie = Verwijderen;
    const int rij = MSHFlexGrid1->Row();
    const QString cel = Cel(Reken);
    if (cel.isEmpty()) {
        // A row without a number only exists in the grid, so the table is not touched. The grid
        // keeps its heading and at least one row.
        if (MSHFlexGrid1->Rows() > 2)
            MSHFlexGrid1->RemoveItem(rij);
        HuidigeActie.clear();
        MSHFlexGrid1->setFocus();
        return;
    }
    const auto n = nummer(cel);
    if (n && *n != 0 && BTW::IsBTWRekening(*n)) {
        GroeneMededeling(
            QStringLiteral("U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd."));
        HuidigeActie.clear();
        return;
    }
    if (n && *n != 0 && DagBoeken::IsTegenRekening(*n)) {
        GroeneMededeling(
            QStringLiteral("U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen."));
        HuidigeActie.clear();
        return;
    }
    HuidigRekeningNummer = cel;
    // Text that is no number cannot be an account in the table, so the delete ends here without a
    // message.
    if (!n) {
        HuidigeActie.clear();
        return;
    }
    // The check returns nothing itself; its answer is read from RekeningMagWeg, so the two lines
    // must stay together.
    KijkOfRekeningGeboektIs(double(*n));
    if (RekeningMagWeg) {
        if (!VerwijderBevestigen) {
            // The first press only arms the delete and leaves the action on "Verwijderen". Any key
            // in the grid disarms it again, as MSHFlexGrid1_KeyDown starts by clearing this flag.
            VerwijderBevestigen = true;
            GroeneMededeling(
                QStringLiteral("De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
            return;
        }
        VerwijderBevestigen = false;
        MDIForm1::Instance().VerwijderMededeling();
        // The table goes first: when the delete fails, the grid still shows the account and the
        // database's own error is given.
        if (!gb_.Deletegrootboeken(double(*n))) {
            GroeneMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
            HuidigeActie.clear();
            return;
        }
        // After a removal the next row moves up into the current position, so adjacent rows with
        // the same number go too. It stops at two rows, heading and one account; with a single
        // account left the loop does not run and its cells are emptied below.
        while (MSHFlexGrid1->Rows() > 2 && MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Reken).trimmed() == cel)
            MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
        if (MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Reken).trimmed() == cel)
            for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
                MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), c, QString()); // the last account
        // When the bottom row was removed, the current row may point past the end: with 5 rows
        // left, row 5 becomes row 4.
        if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
        HuidigeActie.clear();
        MSHFlexGrid1->SetCol(0);
        // A blank row is not entered, so no cell opens for editing on an emptied chart.
        if (!Cel(Reken).isEmpty()) clsmshflexgrid.fg_EnterCell();
        return;
    }
    GroeneMededeling(
        QStringLiteral("Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt."));
    HuidigeActie.clear();
    MSHFlexGrid1->SetCol(0);
}

// --- grid keys -----------------------------------------------------------------------------------

void frmGrootboekenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    // Any key in the grid withdraws a delete that was waiting for its second press.
    VerwijderBevestigen = false;
    const int kolom = MSHFlexGrid1->Col();
    // In the number column the letters from B on are swallowed, except D, E, I, T, V and W. A
    // falls outside the range and passes as well; digits and keypad codes are not affected.
    if (kolom == 0 && KeyCode >= 'B' && KeyCode <= 'Z' && KeyCode != 'D' && KeyCode != 'E' &&
        KeyCode != 'I' && KeyCode != 'T' && KeyCode != 'V' && KeyCode != 'W') {
        KeyCode = 0;
        return;
    }
    if (kolom == 0 && (KeyCode == 'W' || KeyCode == 'I')) MDIForm1::Instance().VerwijderMededeling();
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    HuidigeGridRij = MSHFlexGrid1->Row();
    const bool enter = KeyCode == GridToetsen::vbKeyReturn;

    // A. Enter on a numbered row takes the account over.
    if (enter && HuidigeActie != Invoeren && nummer(Cel(Reken))) {
        // These shared values are set before the blocks below, because the hand-back and the
        // mutation choosers go on from the account chosen here.
        HuidigeRekeningNaam = Cel(Omschrijving);
        HuidigRekeningNummer = Cel(Reken);
        if (HuidigeMenuKnop == MenuCode::Boeken && HuidigRekeningNummer == QLatin1String("1999") &&
            Controleer1999Rekening(Name(), HuidigRekeningNummer)) {
            // For account 1999 a true answer from the check stops the hand-back: the picker stays
            // open with the cursor back on the number column.
            GridKolomIndex = 0;
            clsmshflexgrid.fg_EnterCell();
            return;
        }
        cpMutatieZoekReken = MutatieSql::Getal(HuidigRekeningNummer).value_or(0);
        // In the settings layout column 2 holds the total and not the kind, so the kind is not
        // taken from there.
        if (!Instellingen()) HuidigeRekeningSoort = Cel(Soort);
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Reken, HuidigRekeningNummer);
        GekozenRij = MSHFlexGrid1->Row();
    }
    // B. The picker hands the account to the booking line.
    if (enter && HuidigeMenuKnop == MenuCode::Boeken) {
        HandTerug();
        return;
    }
    // C. Number and name of maintenance and picker.
    if (enter && (kolom == Reken || kolom == Omschrijving) && OnderhoudOfKiezer()) {
        if (HuidigeActie == Wijzigen && kolom == Reken) {
            // Enter on the number of an existing account puts both amounts back to what the row
            // held when the change began. If no old texts were kept, value() gives an empty string
            // and the cells become blank.
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Totaal, OudeRegelTeksten.value(Totaal));
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), VorigJaar, OudeRegelTeksten.value(VorigJaar));
        } else if (HuidigeActie == Invoeren && kolom == Omschrijving && nummer(Cel(Reken))) {
            // A number the chart holds already is refused here, whatever the (perhaps filtered)
            // grid shows; the row itself is made whole when it is saved.
            if (GrootBoeken::RekeningBestaat(*nummer(Cel(Reken)))) {
                // The entry goes back to the number column and the key is used up, so the refused
                // number cannot be passed by pressing Enter on the name.
                GroeneMededeling(QString::fromLatin1(SleutelBestaat));
                MagDoorgaan = false;
                WaardeGeldig = false;
                ZetKolom(Reken);
                KeyCode = 0;
                return;
            }
            MDIForm1::Instance().VerwijderMededeling();
        } else if (HuidigeActie == Invoeren && !nummer(GridInvoer::Lees(*this, Reken))) {
            // A new row may not go on without a number. It is read through GridInvoer, since the
            // typed text can still be in the edit box and not yet in the cell.
            ZetKolom(Reken);
        }
    }
    // D. The mutation choosers open the overview of the account.
    if (enter && MutatieKiezer()) {
        EnterMutatieOverzicht();
        return;
    }
    // E. The settings' columns and the amounts.
    if (enter && (kolom == IVorigJaar || kolom == Totaal || kolom == VorigJaar)) {
        // The column numbers of the two layouts overlap: 4 is Totaal in the chart but the VAT
        // account in the settings, and 5 is VorigJaar or the sign. One test therefore serves both,
        // and the mode must be asked first. Column 3 is the group in the chart, which matches
        // nothing further down here.
        if (Instellingen()) {
            EnterInstelling(kolom);
            return;
        }
        if (kolom == Totaal || kolom == VorigJaar) {
            // Text that is no amount is replaced by zero; a readable amount stays as typed until
            // Bewaar writes it in its final form.
            if (!alsBedrag(GridInvoer::Lees(*this, kolom))) GridInvoer::Zet(*this, kolom, Bedrag().Tekst());
            RegelOpen = true;
        }
    }
    // F. Enter in the last column saves the row (not in the settings, whose columns differ).
    if (enter && kolom == MSHFlexGrid1->Cols() - 2 && !HuidigeActie.isEmpty() && !Instellingen()) {
        // With the eight columns of the chart layout, Cols() - 2 is 6, the Rel column, because ID
        // comes last. After a refused save the key is zeroed, so that Enter does nothing more on
        // this row.
        if (!Bewaar()) KeyCode = 0;
        return;
    }
    // G. Esc.
    if (KeyCode == GridToetsen::vbKeyEscape) {
        // During a change, a row without ID is one that was never saved: its number is wiped and
        // Esc is left in KeyCode. In all other cases Esc closes the screen.
        if (Cel(ID).isEmpty() && HuidigeActie == Wijzigen) {
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Reken, QString());
            return;
        }
        GridKolomIndex = 1;
        KeyCode = 0;
        Unload();
        return;
    }
    // H. F1.
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// In the settings each Enter writes one column of one account straight to the table, apart from
// the save in Bewaar. A row without a readable number writes nothing.
void frmGrootboekenNew::EnterInstelling(int kolom) {
    if (!DatabaseVerbinding) return;
    const int rij = MSHFlexGrid1->Row();
    const auto rekening = nummer(Cel(Reken));
    if (!rekening) return;
    if (kolom == IVorigJaar) {
        const auto b = Bedrag::Lees(Cel(IVorigJaar));
        if (!b) return; // text that is no amount writes nothing
        // The cell is only rewritten in its final form once the table has accepted the amount.
        if (GrootBoeken::ReplaceVorigJaar(*rekening, *b))
            MSHFlexGrid1->SetTextMatrix(rij, IVorigJaar, b->Tekst());
        RegelOpen = true;
    } else if (kolom == IBTWRek) {
        QString t = Cel(IBTWRek);
        // An empty cell means "no VAT account" and is stored as 0; going back to the grid, 0 is
        // shown as an empty cell again.
        if (t.isEmpty()) t = QStringLiteral("0");
        const auto n = nummer(t);
        if (!n) return;
        if (GrootBoeken::ReplaceBTWReken(*rekening, *n))
            MSHFlexGrid1->SetTextMatrix(rij, IBTWRek, *n == 0 ? QString() : QString::number(*n));
        RegelOpen = true;
    } else if (kolom == IPlusofMin) {
        // Only the first character is stored. An empty cell passes an empty sign on.
        const QString t = Cel(IPlusofMin).left(1);
        GrootBoeken::ReplacePlusofMin(*rekening, t);
        RegelOpen = true;
    }
}

// First checks the row in the grid, then lets BewaarRekening store it, and only after success
// brings the grid in line with the table. False means nothing was saved and the user is still on
// the row.
bool frmGrootboekenNew::Bewaar() {
    const int rij = MSHFlexGrid1->Row();
    QString rel = Cel(Rel);
    // The check receives the text by reference and may change it, so on refusal its version is put
    // back into the cell.
    if (ErisaleenCofDofSGedefinieerd(rel)) {
        MSHFlexGrid1->SetTextMatrix(rij, Rel, rel);
        return false;
    }
    // The collective mark is kept as one capital or left empty, the form the choice of screen and
    // the hand-back work with.
    MSHFlexGrid1->SetTextMatrix(rij, Rel, rel.left(1).toUpper());
    // Number up to and including total must be filled. The previous-year amount and the collective
    // mark may stay empty; an empty previous year is saved as "0".
    for (int c = Reken; c <= Totaal; ++c)
        if (Cel(c).isEmpty()) {
            GroeneMededeling(clsFlexgridTest::NietAllesIngevuld);
            MagDoorgaan = false;
            return false;
        }
    RegelOpen = false;
    const auto rekening = nummer(Cel(Reken));
    if (!rekening || !DatabaseVerbinding) return false;
    // A row without ID is new, also when a drop-down turned the entry into a change; a new
    // account may not overwrite one the chart holds.
    const bool nieuw = (HuidigeActie == Invoeren || Cel(ID).isEmpty()) && *rekening != nieuwAangemaakt_;
    // The kind is cut to its first letter as a capital, while the amounts go along as text;
    // judging whether they can be read is left to BewaarRekening, which reports it as Onleesbaar.
    const GrootBoeken::Rekening r{.reken = *rekening,
                                  .naam = Cel(Omschrijving),
                                  .soort = Cel(Soort).left(1).toUpper(),
                                  .groep = Cel(Groep),
                                  .bedrag = Cel(Totaal),
                                  .bedragv = Cel(VorigJaar).isEmpty() ? QStringLiteral("0") : Cel(VorigJaar),
                                  .subadmin = rel.left(1).toUpper()};
    QString fout;
    // Every outcome but Bewaard clears MagDoorgaan and returns before the grid is touched, so the
    // typed values stay there to be corrected.
    switch (GrootBoeken::BewaarRekening(r, nieuw, fout)) {
    case GrootBoeken::Opslag::Bewaard:
        break;
    case GrootBoeken::Opslag::Onleesbaar:
        GroeneMededeling(fout);
        MagDoorgaan = false;
        return false;
    case GrootBoeken::Opslag::BestaatAl:
        GroeneMededeling(QString::fromLatin1(SleutelBestaat));
        MagDoorgaan = false;
        return false;
    case GrootBoeken::Opslag::Mislukt:
        GroeneMededeling(DatabaseVerbinding->LastError());
        MagDoorgaan = false;
        return false;
    }
    // The entry is complete, so from here on no number is exempt from the check on existing
    // accounts.
    nieuwAangemaakt_ = -1;
    // A total that cannot be read keeps its text, whereas an empty or unreadable previous-year
    // amount is shown as zero.
    MSHFlexGrid1->SetTextMatrix(rij, Totaal, alsBedrag(Cel(Totaal)).value_or(Cel(Totaal)));
    MSHFlexGrid1->SetTextMatrix(rij, VorigJaar,
                                alsBedrag(Cel(VorigJaar)).value_or(Bedrag().Tekst()));
    // The ID is no key of the table but a mark that the row is stored: with 42 rows it becomes 41.
    // Once it is filled, a later change of this row no longer counts as a new account.
    MSHFlexGrid1->SetTextMatrix(rij, ID, QString::number(MSHFlexGrid1->Rows() - 1));
    if (HuidigeMenuKnop == MenuCode::Boeken && (HuidigeActie == Wijzigen || HuidigeActie == Invoeren) && rij > 1)
        clsmshflexgrid.fg_EnterCell();
    if (HuidigeActie == Wijzigen || HuidigeActie == Invoeren)
        GroeneMededeling("De grootboekrekening " + Cel(Reken) + " " + Cel(Omschrijving) + " is aangemaakt/aangepast.");
    return true;
}

void frmGrootboekenNew::EnterMutatieOverzicht() {
    // Enter on the description counts as Enter on the number, so the cursor is moved there first.
    if (MSHFlexGrid1->Col() == Omschrijving) {
        MSHFlexGrid1->SetCol(Reken);
        GridKolomIndex = 0;
    }
    const auto n = nummer(Cel(Reken));
    if (!n) return;
    // The relation of an earlier choice is cleared, so the next screen does not start with it. The
    // collective mark is then read from the table, not from the grid.
    HuidigRelatieNummer = 0;
    HuidigeSubAdmin.clear();
    HuidigeSubAdmin = GrootBoeken::SubAdmin(*n);
    // The mark decides the destination: "D", "C" and "S" each go to their own relation list;
    // anything else, an empty mark included, goes to the mutation overview.
    const QString scherm = HuidigeSubAdmin == QLatin1String("D")   ? QString(SchermNaam::frmDebiteurenNew)
                           : HuidigeSubAdmin == QLatin1String("C") ? QString(SchermNaam::frmCrediteurenNew)
                           : HuidigeSubAdmin == QLatin1String("S") ? QString(SchermNaam::frmSubAdministratiesNew)
                                                                   : QString(SchermNaam::frmMutatieOverZichtNew);
    // This screen stays loaded behind the overview, which shows it again when it closes.
    if (MenuRoute::ToonScherm(scherm)) Hide();
}

// Checks whether the account suits the journal, has the booking line filled and then decides in
// which column entry goes on. Each refusal returns before the booking line is touched, so the
// picker stays open for another choice.
void frmGrootboekenNew::HandTerug() {
    if (!nummer(Cel(Reken))) return;
    clsmshflexgrid.fg_EnterCell();
    HuidigRekeningNummer = Cel(Reken);
    if (IsTegenRekeningVanDagboek()) {
        GridKolomIndex = 1;
        MagDoorgaan = false;
        return;
    }
    Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New));
    const double rekening = MutatieSql::Getal(HuidigRekeningNummer).value_or(0);
    if (boeking) {
        // Starts as true because invokeMethod leaves it alone when the booking screen has no such
        // method; the account then counts as suitable. The call must be direct, as its answer is
        // needed at once.
        bool past = true;
        // The booking screen's journal check counts its warnings in our counter.
        if (QMetaObject::invokeMethod(boeking, "PastdezeRekeninginditDagboek", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, past), Q_ARG(double, rekening),
                                      Q_ARG(int*, &DagboekPasTeller)) &&
            !past)
            return;
    }
    if (HuidigeActie.isEmpty() && nummer(Cel(ID))) {
        // The mark and the booking grid are fetched now, because ZetRekeningInBoeking unloads this
        // screen and its cells cannot be relied on afterwards.
        HuidigeSubAdmin = Cel(Rel);
        const QString soortRel = Cel(Rel);
        FlexGrid* g = boekingsGrid();
        ZetRekeningInBoeking();
        if (g) {
            // An empty amount is written as "0" so that the line has a readable amount for the
            // balance test below.
            if (g->TextMatrix(g->Row(), 7).trimmed().isEmpty()) g->SetTextMatrix(g->Row(), 7, QStringLiteral("0"));
            const QString soort = HuidigDagboek.value(1);
            const bool vi = soort == QLatin1String("V") || soort == QLatin1String("I");
            const auto bedrag = Bedrag::Lees(g->TextMatrix(g->Row(), 7).trimmed()).value_or(Bedrag());
            // True when this line's amount cancels the journal balance, for example 125.00 against
            // -125.00.
            const bool nul = (bedrag + DagboekSaldo).IsNul();
            // Picks the next column of the booking line, first match first: a collective mark
            // gives 3; without a contra account, journals "V" and "I" give 3, or 4 for a VAT
            // account, and others 4; a zero balance gives 3 for "V" and "I" and else 4; what
            // remains gives 4 for "N" and else 3. So a VAT account without a mark in a "V" journal
            // with no contra account goes to 4.
            int volgende = 4;
            if (!soortRel.isEmpty()) {
                volgende = 3;
            } else if (HuidigeTegenRekening == 0) {
                bool btw = false;
                if (vi && boeking)
                    QMetaObject::invokeMethod(boeking, "IsheteenBTWRekening", Qt::DirectConnection,
                                              Q_RETURN_ARG(bool, btw));
                volgende = vi ? (btw ? 4 : 3) : 4;
            } else if (nul) {
                volgende = vi ? 3 : 4;
            } else {
                volgende = soort == QLatin1String("N") ? 4 : 3;
                // A journal without document numbers books this line without a relation.
                if (HuidigDagboekDocNr == QLatin1String("N")) g->SetTextMatrix(g->Row(), 3, QString());
            }
            // Must come after ZetRekeningInBoeking, which puts back the values from before the
            // unload and would overwrite this choice.
            HuidigeKolom = volgende;
            GridKolomIndex = volgende;
        }
        if (boeking)
            QMetaObject::invokeMethod(boeking, "ToonRekeningSaldo", Qt::DirectConnection, Q_ARG(double, rekening));
        return;
    }
    // Reached when an action is under way or the row has no ID. While entering or changing,
    // ZetRekeningInBoeking turns back by itself, so a row still being edited is not handed over.
    MDIForm1::Instance().VerwijderMededeling();
    if (!Cel(Rel).isEmpty()) ZetRekeningInBoeking();
}

void frmGrootboekenNew::ZetRekeningInBoeking() {
    if (HuidigeActie == Invoeren || HuidigeActie == Wijzigen || HuidigeMenuKnop == QLatin1String("menuknop19")) return;
    if (FlexGrid* g = boekingsGrid()) {
        // Written before the unload, since Cel reads from this screen's own grid.
        g->SetTextMatrix(g->Row(), 1, Cel(Reken));
        g->SetTextMatrix(g->Row(), 2, Cel(Omschrijving));
    }
    const int kolom = HuidigeKolom, index = GridKolomIndex;
    Unload();
    // The unload sends the booking screen back to its account column; the hand-back then
    // chooses where entry goes on.
    HuidigeKolom = kolom, GridKolomIndex = index;
    if (Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)); boeking && boeking->isVisible())
        boeking->Show();
}

// --- search box ------------------------------------------------------------------------------------

void frmGrootboekenNew::ZoekInKiezer(int code) {
    // The letters typed since the picker opened, every one narrowing the search: the list goes
    // to the first account whose description begins with them (the list stays in number order).
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A'; // the character typed in the booking line
    // Lower-case letters have been made capitals by now ('k', 107, becomes 'K', 75); any other
    // character leaves the search as it was.
    if (code < 'A' || code > 'Z') return;
    // Tried first and stored only on a hit, so a mistyped letter does not spoil the search so far.
    const QString zoek = kiezerZoek_ + QChar(char16_t(code));
    auto begint = [&](int r) {
        return MSHFlexGrid1->TextMatrix(r, Omschrijving).trimmed().toUpper().startsWith(zoek);
    };
    // Each search starts again at the top. Every row that begins with "KA" also begins with "K",
    // so a longer text never lands above the earlier hit in an unchanged list.
    for (int r = MSHFlexGrid1->FixedRows(); r < MSHFlexGrid1->Rows(); ++r)
        if (begint(r)) {
            kiezerZoek_ = zoek;
            ZoekTekst = zoek;
            // The old cell is left before the target row and column are set, so what its edit box
            // holds is dealt with while the grid still stands on that cell.
            clsmshflexgrid.fg_leavecell();
            GridRegelNummer = r;
            GridKolomIndex = Omschrijving;
            clsmshflexgrid.MoveToCell(14, 0);
            return;
        }
    // No description begins so: the letter is dropped and the list stays where it was.
}

bool frmGrootboekenNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && zoekToetsLos_ != 0 &&
        (watched == clsmshflexgrid.EditBox() || watched == MSHFlexGrid1)) {
        // The release of a letter the search took: the controller must not take it as a key of
        // its own (a button's letter, a second search).
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (GridToetsen::KeyCode(*ke) == zoekToetsLos_) {
            // While a key is held down, its repeated releases are swallowed too; the mark is only
            // cleared at the real release.
            if (!ke->isAutoRepeat()) zoekToetsLos_ = 0;
            return true;
        }
    }
    if (watched == Text3_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeyCode(*ke);
        if (event->type() == QEvent::KeyPress) {
            // A list only being looked at takes no capitals and digits.
            const QString t = ke->text();
            if (HuidigeActie != Invoeren && HuidigeActie != Wijzigen && t.size() == 1 &&
                (t[0].isDigit() || (t[0] >= 'A' && t[0] <= 'Z')))
                return true;
            // The label's text serves as the state of the search box: only while it begins like
            // this do Enter and Esc have their own meaning here.
            if (Label3_->text().startsWith(QLatin1String("<F3>=Zoek naar"))) {
                if (code == GridToetsen::vbKeyReturn) {
                    if (!Text3_->text().isEmpty()) MSHFlexGrid1->setFocus();
                    clsmshflexgrid.fg_EnterCell();
                    return true;
                }
                if (code == GridToetsen::vbKeyEscape) {
                    Text3_->hide();
                    Label3_->setText(QStringLiteral("<F3>=Zoek naar"));
                    MSHFlexGrid1->setFocus();
                    clsmshflexgrid.fg_EnterCell();
                    return true;
                }
            }
            return false;
        }
        // The search runs on the release, when the box already holds the typed character. Enter
        // and Esc leave the box and do not search, and a key held down searches once, at its final
        // release.
        if (!ke->isAutoRepeat() && code != GridToetsen::vbKeyReturn && code != GridToetsen::vbKeyEscape)
            ZoekNaar(code == GridToetsen::vbKeyF3);
        return false;
    }
    return LijstScherm::eventFilter(watched, event);
}

void frmGrootboekenNew::ZoekNaar(bool /*f3*/) {
    HerkomstMenuKnop = QStringLiteral("ZoekenNaar");
    // The rows found replace the whole list, so whatever reads the grid afterwards, the prints
    // included, works on this selection. Without a result the grid is emptied.
    auto rs = gb_.ZoekGrootboekRegels(Text3_->text());
    if (rs)
        VulRijen(*rs);
    else
        MaakLeeg();
    // The rows found get their row number as ID. Without it HandTerug would not take them as
    // stored accounts, and Bewaar would treat a change as a new account and refuse its number.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Reken).isEmpty()) MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
}
