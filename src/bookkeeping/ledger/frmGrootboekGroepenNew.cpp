/*
 * Shows the ledger groups (kind, number, name) in a grid to add, change and delete them, and
 * serves the account screen as a list to choose a group from. Command1_Click opens a row and notes
 * the action in HuidigeActie, MSHFlexGrid1_KeyDown checks kind and number at Enter, and Enter on
 * the name lets Bewaar write the row. OudeRegelTeksten holds the row as stored, for comparing and
 * giving back. RekeningMagWeg carries the answer of IsGroepInGebruik, so that has to be asked for
 * the right group before the flag is read.
 */
#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/LedgerHulp.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "common/grid/GridInvoer.h"
#include "platform/Database.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// HuidigeActie is compared with these texts to tell what is being done to the row; it is empty
// when nothing is, and Verwijder puts a third text in it.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");
constexpr const char* Groep91 =
    "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.";
constexpr const char* InGebruik =
    "Deze rekening kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.";

using LedgerHulp::nummer;

// The number is read as a double and rounded to a whole one, so 12.0 shows as "12"; NULL gives an
// empty cell, not "0".
QString getalTekst(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(qint64(std::llround(v.toDouble())));
}

// Gives nullptr when the account screen or its grid is not found, so callers test the result
// before they use it.
FlexGrid* rekeningGrid() {
    Form* s = MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew));
    return s ? s->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
}

} // namespace

// The order of the buttons fixes their numbers: Command1_Click gets 0 for Afsluiten, 1 for
// Invoeren, 2 for Verwijderen and 3 for Wijzigen, and Knop(3) relies on it too.
frmGrootboekGroepenNew::frmGrootboekGroepenNew()
    : LijstScherm(QString(SchermNaam::frmGrootboekGroepenNew),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    SetCaption(QStringLiteral("GrootboekGroepen"));
    resize(platform::Twips::ToPixels(6400), platform::Twips::ToPixels(3600));
}

// The entries stand in grid order, so they must stay in step with the column names Rekensoort,
// GroepsNr, Groepsnaam and ID. The key column comes last and gets its text in Scherm_Load, not
// from a table field.
std::span<const LijstKolom> frmGrootboekGroepenNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Rekensoort", 1400, FlexGrid::flexAlignLeftCenter, 1, "REKEN_SOOR"},
        {"GroepsNr", 1200, FlexGrid::flexAlignRightCenter, 2, "GROEP_NUM", false, getalTekst},
        {"Groepsnaam", 3300, FlexGrid::flexAlignLeftCenter, 30, "GROEP_NAAM"},
        SleutelKolom({}),
    };
    return k;
}

bool frmGrootboekGroepenNew::VanuitRekeningen() const {
    return HuidigeMenuKnop == MenuCode::Grootboekrekeningen || HuidigeMenuKnop == MenuCode::Boeken;
}

module1ext::SchermStatus frmGrootboekGroepenNew::Status() const {
    // Opened from the account screen, Enter on a group chooses it.
    return {.ComboKolom = 0, .LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = VanuitRekeningen()};
}

void frmGrootboekGroepenNew::ZetCel(int kolom, const QString& tekst) {
    GridInvoer::Zet(*this, kolom, tekst);
}

// Reads the current row only: after SetRow or RemoveItem the same call may speak of another group.
QString frmGrootboekGroepenNew::Cel(int kolom) const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), kolom).trimmed();
}

void frmGrootboekGroepenNew::VerwijderLegeGroepen() {
    GrootBoekGroepen::VerwijderOnvolledigeGroepen();
}

void frmGrootboekGroepenNew::Scherm_Load() {
    KolomBewerkbaar = true;
    GridKolomIndex = 0;
    VerwijderBevestigen = false;
    GroepGewijzigd = false;
    // Half-entered groups go before the list is read, so they do not turn up in it.
    VerwijderLegeGroepen();
    std::shared_ptr<platform::RecordSet> rs;
    if (HerkomstMenuKnop == MenuCode::Boeken || HuidigeMenuKnop == MenuCode::Grootboekrekeningen) {
        FlexGrid* g = rekeningGrid();
        // Column 2 of the account's row holds its kind; the list is narrowed to it. An account
        // without a kind yet gives an empty text, the same argument as the full list below.
        rs = groepen_.GetGrootBoekGroepen(g ? g->TextMatrix(g->Row(), 2).trimmed() : QString(), QString());
    } else if (HerkomstMenuKnop == MenuCode::Grootboekgroepen) {
        rs = groepen_.GetGrootBoekGroepen(QString(), QString());
    }
    // No record set means that the read failed or that neither menu case applied; the grid is then
    // made empty.
    if (rs)
        VulRijen(*rs);
    else
        MaakLeeg();
    // The ID is the row number at loading, given to filled rows only. It is no database key and
    // may differ from the row's place after a removal; what counts is whether it is empty, which
    // marks a row that was never saved.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Rekensoort).isEmpty())
            MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
    HuidigeGridRij = 1;
    clsmshflexgrid.fg_EnterCell();
}

void frmGrootboekGroepenNew::Scherm_Unload() {
    // Clearing the action here is why KiesVoorRekening sets Wijzigen after its Unload and not
    // before.
    HuidigeActie.clear();
    // At most nine texts of BewaardeRijTeksten[1] take the place of the group row that
    // OudeRegelTeksten held.
    OudeRegelTeksten = BewaardeRijTeksten[1].mid(0, 9);
    VerwijderLegeGroepen();
    MDIForm1::Instance().VerwijderMededeling();
}

// The flag is the reverse of the question: true means that no account uses the group, so its kind
// and number may change and it may be deleted. A fraction in the number is cut off.
void frmGrootboekGroepenNew::IsGroepInGebruik(const QString& soort, double groepsnummer) {
    RekeningMagWeg = !GrootBoeken::GroepHeeftRekeningen(soort, qint64(std::trunc(groepsnummer)));
}

void frmGrootboekGroepenNew::MSHFlexGrid1_GotFocus() {
    if (MSHFlexGrid1->Col() <= Groepsnaam) GeldigeCode = false;
    if (Cel(Rekensoort).isEmpty() || OudeRegelTeksten.value(GroepsNr).isEmpty()) return;
    if (const auto n = nummer(Cel(GroepsNr))) IsGroepInGebruik(Cel(Rekensoort), double(*n));
    // Returning to a filled row withdraws a delete that still waits for its second press; a key in
    // the grid does the same.
    VerwijderBevestigen = false;
    if (HuidigeActie == Invoeren || HuidigeActie == Wijzigen) RegelOpen = true;
    if (MSHFlexGrid1->Col() == Groepsnaam) BedragKolom = false;
}

// Each entry starts with its letter and a space, the form that the Enter check in
// MSHFlexGrid1_KeyDown accepts and cuts down to the letter. A new kind therefore needs its letter
// in that check as well.
void frmGrootboekGroepenNew::VulCombo1(QComboBox* cb) {
    cb->clear();
    cb->addItems({"A Activa", "K Kosten", "O Opbrengsten", "P Passiva", "Q Beginvermogen Boekjaar",
                  "V Prive- -uitgaven - en inkomsten"});
    cb->setCurrentIndex(0);
    // The box keeps its design width; its list opens as wide as its longest entry, which the box
    // would cut.
    cb->resize(platform::Twips::ToPixels(2500), cb->height());
    QAbstractItemView* lijst = cb->view();
    lijst->setMinimumWidth(lijst->sizeHintForColumn(0) + 2 * lijst->frameWidth() +
                           lijst->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lijst));
}

void frmGrootboekGroepenNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    if (MSHFlexGrid1->Col() == Rekensoort &&
        (KeyCode == GridToetsen::vbKeyInsert || KeyCode == GridToetsen::vbKeyF1))
        GroeneMededeling(
            QStringLiteral("U kunt hier een grootboeksoort selecteren, niet een nieuwe invoeren."));
}

void frmGrootboekGroepenNew::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        Unload();
        return;
    case 1: {
        OpenNieuweRegel(false);
        HuidigeActie = Invoeren;
        // Coming from the account screen, the new group starts with the kind of the account's row,
        // the same one the list is narrowed to.
        if (HuidigeMenuKnop == MenuCode::Grootboekrekeningen)
            if (FlexGrid* g = rekeningGrid())
                MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Rekensoort,
                                            g->TextMatrix(g->Row(), 2).trimmed());
        MDIForm1::Instance().Mededeling(
            QStringLiteral("Druk nu op Pijl-neer om een letter uit de lijst te selecteren."), Kleur::Groen,
            Kleur::Zwart, 1);
        // No account can use a group that is not stored yet, so its kind and number are free
        // without a lookup.
        RekeningMagWeg = true;
        RegelOpen = true;
        return;
    }
    case 2:
        Verwijder();
        return;
    case 3: {
        if (Cel(GroepsNr) == QLatin1String("91")) {
            GroeneMededeling(QString::fromLatin1(Groep91));
            return;
        }
        HuidigeActie = Wijzigen;
        Knop(3)->setEnabled(false);
        if (const auto n = nummer(Cel(GroepsNr)); n && !Cel(Rekensoort).isEmpty())
            IsGroepInGebruik(Cel(Rekensoort), double(*n));
        if (!RekeningMagWeg) {
            GroeneMededeling(QStringLiteral("De RekeningSoort-en groep kan niet gewijzigd, omdat die "
                                            "voorkomt in de grootboekrekeningen."));
        }
        // A group in use is opened all the same, because its name may still change; Bewaar then
        // stores nothing but the name.
        OpenRegelVoorWijzigen(false, RekeningMagWeg);
        return;
    }
    default:
        return;
    }
}

// The tests run from cheap to final: an incomplete row only leaves the grid, then group 91 and
// groups in use are refused, then a first press asks for confirmation, and only the second press
// deletes from the table.
void frmGrootboekGroepenNew::Verwijder() {
    HuidigeActie = QStringLiteral("Verwijderen");
    if (Cel(Groepsnaam).isEmpty() || Cel(GroepsNr).isEmpty() || Cel(Rekensoort).isEmpty()) {
        // Rows() counts the heading, so 2 means a single row is left. That one is emptied instead
        // of removed, which keeps a row in the grid for the cursor.
        if (MSHFlexGrid1->Rows() > 2)
            MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
        else
            for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
                MSHFlexGrid1->SetTextMatrix(1, c, QString());
        HuidigeActie.clear();
        MSHFlexGrid1->setFocus();
        return;
    }
    const QString soort = Cel(Rekensoort);
    const qint64 nr = nummer(Cel(GroepsNr)).value_or(0);
    IsGroepInGebruik(soort, double(nr));
    if (nr == 91) {
        GroeneMededeling(QString::fromLatin1(Groep91));
    } else if (!RekeningMagWeg) {
        GroeneMededeling(QStringLiteral(
            "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen."));
    } else if (!VerwijderBevestigen) {
        VerwijderBevestigen = true;
        GroeneMededeling(QStringLiteral(
            "De grootboekgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
        return; // the action stays until the second press
    } else {
        VerwijderBevestigen = false;
        if (GrootBoekGroepen::DeleteGrootBoekGroep(soort, nr)) {
            MDIForm1::Instance().VerwijderMededeling();
            if (MSHFlexGrid1->Rows() > 2)
                MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
            else
                for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
                    MSHFlexGrid1->SetTextMatrix(1, c, QString());
            // Removing the bottom row can leave the cursor past the end: with 5 rows and the
            // cursor on 4, 4 rows remain and the cursor moves to 3.
            if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
            if (Cel(Rekensoort).isEmpty()) MSHFlexGrid1->setFocus();
            clsmshflexgrid.fg_EnterCell();
        } else if (DatabaseVerbinding) {
            GroeneMededeling(DatabaseVerbinding->LastError());
        }
    }
    RegelOpen = false;
    HuidigeActie.clear();
}

// KeyCode comes by reference and is set to 0 where the key was dealt with here, such as a refused
// entry or a chosen group. Returning without that leaves the key as it was.
void frmGrootboekGroepenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    VerwijderBevestigen = false;
    const int kolom = MSHFlexGrid1->Col();
    const bool bewerken = HuidigeActie == Invoeren || HuidigeActie == Wijzigen;
    // Without a kind the other cells mean nothing, so the row takes no further handling here until
    // a letter is chosen; Escape still passes, to leave the row.
    if (Cel(Rekensoort).isEmpty() && KeyCode != GridToetsen::vbKeyEscape) {
        if (kolom == Rekensoort && HuidigeActie == Invoeren && KeyCode != GridToetsen::vbKeyDown)
            GroeneMededeling(QStringLiteral("U kunt hier allleen met pijl-neer een Letter kiezen."));
        return;
    }
    HuidigeGridRij = MSHFlexGrid1->Row();
    if (KeyCode == GridToetsen::vbKeyReturn) {
        if (Cel(kolom).isEmpty()) {
            GeldigeCode = false;
            return;
        }
        GeldigeCode = true;
        // With no action running, Enter on the kind picks the group for the account; while a row
        // is being entered or changed, the same key checks the letter.
        if (kolom == Rekensoort && VanuitRekeningen() && HuidigeActie.isEmpty()) {
            KeyCode = 0;
            KiesVoorRekening();
            return;
        }
        if (kolom == Rekensoort) {
            // The drop-down leaves "A Activa", typing one letter.
            const QString cel = Cel(Rekensoort);
            const QString letter = cel.left(1).toUpper();
            // The cell is not empty here, and the size test comes first, so at(1) is not read past
            // a single letter. "A Activa" passes and becomes "A"; "Ab" fails on its form and "B"
            // on its letter.
            const bool vorm = cel.size() == 1 || cel.at(1) == ' ';
            if (!vorm || !QStringLiteral("AKOPQV").contains(letter)) {
                ZetCel(Rekensoort, QString());
                GroeneMededeling(QStringLiteral(
                    "Deze letter mag hier niet ingevoerd worden, alleen de letters A,K,O,P,Q of V"));
                MagDoorgaan = false;
                KeyCode = 0;
                return;
            }
            ZetCel(Rekensoort, letter);
            MDIForm1::Instance().VerwijderMededeling();
            MagDoorgaan = true;
        }
        if (kolom == GroepsNr) {
            const auto n = nummer(Cel(GroepsNr));
            if (!n) return;
            if (bewerken) {
                const bool bestaat = GrootBoekGroepen::Bestaat(Cel(Rekensoort), *n);
                // Only the row's own pair may be typed again; a change of kind alone onto an
                // existing group is refused as well as a change of number.
                const bool eigen = Cel(Rekensoort)
                                           .compare(OudeRegelTeksten.value(Rekensoort).trimmed(),
                                                    Qt::CaseInsensitive) == 0 &&
                                   nummer(OudeRegelTeksten.value(GroepsNr)) == n;
                // With A 10 stored, keeping 10 passes because the pair is the row's own. Typing 20
                // while A 20 exists is refused: the cell goes back to 10 and the cursor to the
                // first column.
                if (bestaat && !eigen) {
                    const QString oud = OudeRegelTeksten.value(GroepsNr).trimmed();
                    GroeneMededeling("Het rekeningnummer " + oud +
                                     " kan niet gewijzigd worden want komt al voor in de boekingen.");
                    ZetCel(GroepsNr, oud);
                    MSHFlexGrid1->SetCol(0);
                    GridKolomIndex = 0;
                    MagDoorgaan = false;
                    KeyCode = 0;
                    clsmshflexgrid.fg_EnterCell();
                    MSHFlexGrid1->setFocus();
                    return;
                }
                BedragKolom = false;
                MDIForm1::Instance().VerwijderMededeling();
                MagDoorgaan = true;
            }
        }
        if (kolom == Groepsnaam && bewerken) {
            Bewaar();
            return;
        }
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        Esc();
        KeyCode = 0;
        return;
    }
    if (!bewerken && ((KeyCode >= GridToetsen::vbKeyPageUp && KeyCode <= GridToetsen::vbKeyHome) ||
                      KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown))
        MDIForm1::Instance().VerwijderMededeling();
    if (kolom == Rekensoort && Shift == 1 && (KeyCode == 'I' || KeyCode == GridToetsen::vbKeyInsert)) {
        GroeneMededeling(
            QStringLiteral("De grootboekgroep wordt ingevoerd als u op Enter drukt of Invoeren klikt."));
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    }
}

void frmGrootboekGroepenNew::KiesVoorRekening() {
    GroepGewijzigd = true;
    // Column 3 of the account's row takes the group number. This and the texts for KiesNaInvoegen
    // are read from this grid, so they come before Unload.
    if (FlexGrid* g = rekeningGrid()) g->SetTextMatrix(g->Row(), 3, Cel(GroepsNr));
    // The account screen's group list opens again once this screen is closed, on the item its
    // controller noted at the Insert: the group chosen here is that item now, so the Enter that
    // follows there keeps it.
    if (auto* rekeningen =
            qobject_cast<LijstScherm*>(MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew))))
        rekeningen->clsmshflexgrid.KiesNaInvoegen(Cel(GroepsNr) + QLatin1Char(' ') + Cel(Groepsnaam));
    Unload();
    // The account's row goes on being changed in its group column, the choice to be stored.
    HuidigeActie = Wijzigen;
}

// True only for a stored row being changed, with the cursor on kind or number, while accounts use
// the group. The lookup runs afresh at each call and leaves its answer in RekeningMagWeg.
bool frmGrootboekGroepenNew::SleutelVast() {
    if (HuidigeActie != Wijzigen || MSHFlexGrid1->Col() > GroepsNr || Cel(ID).isEmpty()) return false;
    // The row as stored (its texts when the change began); no key typed there yet, the cells.
    const QString oudNr = OudeRegelTeksten.value(GroepsNr).trimmed();
    const QString oudSoort = OudeRegelTeksten.value(Rekensoort).trimmed();
    const auto n = nummer(oudNr.isEmpty() ? Cel(GroepsNr) : oudNr);
    if (!n) return false;
    IsGroepInGebruik(oudSoort.isEmpty() ? Cel(Rekensoort) : oudSoort, double(*n));
    return !RekeningMagWeg;
}

void frmGrootboekGroepenNew::Form_KeyPress(int& KeyAscii) {
    // A group that accounts use keeps its kind and number while it is changed: every character
    // typed into either (a first key that would replace the cell, Backspace) is refused and said,
    // so what is shown stays what is stored.
    if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == GridToetsen::vbKeyEscape ||
        KeyAscii == GridToetsen::vbKeyTab)
        return;
    if (SleutelVast()) {
        GroeneMededeling(QString::fromLatin1(InGebruik));
        KeyAscii = 0;
    }
}

// Writes the current row by one of three ways: a new group is inserted, a group in use gets only
// its new name, and a free one may change its kind, number and name together. A failed write shows
// the database's message and leaves the cells as typed.
void frmGrootboekGroepenNew::Bewaar() {
    if (!DatabaseVerbinding) return;
    const QString soort = Cel(Rekensoort).left(1).toUpper();
    const auto n = nummer(Cel(GroepsNr));
    const QString naam = Cel(Groepsnaam);
    if (soort.isEmpty() || !n) {
        GroeneMededeling(clsFlexgridTest::NietAllesIngevuld);
        MagDoorgaan = false;
        return;
    }
    auto& db = *DatabaseVerbinding;
    GroepGewijzigd = true;
    // A row without ID was never saved: a new group, also when opening the kind's drop-down
    // turned the entry into a change.
    if (HuidigeActie == Invoeren || Cel(ID).isEmpty()) {
        if (!GrootBoekGroepen::InSertGrootBoekGroep(soort, *n, naam)) {
            GroeneMededeling(db.LastError());
            return;
        }
        GroeneMededeling(QStringLiteral("Er is een nieuwe grootboekgroep aangemaakt."));
    } else {
        const QString oudSoort = OudeRegelTeksten.value(Rekensoort).trimmed();
        const auto oudNr = nummer(OudeRegelTeksten.value(GroepsNr));
        if (!oudNr) return;
        IsGroepInGebruik(oudSoort, double(*oudNr));
        if (!RekeningMagWeg) {
            // A group in use only gets its new name (an account may have taken it into use while
            // it was changed here); a kind or number typed before that is given back, and said.
            if (!GrootBoekGroepen::ReplaceGroepNaam(oudSoort, *oudNr, naam)) {
                GroeneMededeling(db.LastError());
                return;
            }
            // Say A 10 is in use and the row now reads A 12 with a new name: the name is stored
            // under A 10, the refusal is shown, and the cells return to A and 10.
            if (soort != oudSoort.toUpper() || *n != *oudNr) GroeneMededeling(QString::fromLatin1(InGebruik));
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Rekensoort, oudSoort);
            MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), GroepsNr, QString::number(*oudNr));
            MSHFlexGrid1->setFocus();
            HuidigeActie.clear();
            return;
        }
        // Kind and number are the key and may themselves have changed, so the old pair finds the
        // group and the new pair replaces it.
        if (!GrootBoekGroepen::HernummerGrootBoekGroep(oudSoort, *oudNr, soort, *n, naam)) {
            GroeneMededeling(db.LastError());
            return;
        }
    }
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Rekensoort, soort);
    // From here on the row counts as stored: a next Bewaar changes it instead of inserting it
    // again, unless the action is still Invoeren, and Esc no longer drops it as unsaved.
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), ID, QString::number(MSHFlexGrid1->Row()));
    MSHFlexGrid1->setFocus();
    // The texts just saved become the old row. The own-pair check, SleutelVast and a next Bewaar
    // would otherwise look for the group under the kind and number it had before.
    OudeRegelTeksten.clear();
    for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
        OudeRegelTeksten << MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), c);
}

// Steps back by one stage, which depends on the menu the screen was opened from: close the screen,
// move the cursor to the left, or drop an unsaved row. The order of the tests matters, since
// several can hold at once and most of them return.
void frmGrootboekGroepenNew::Esc() {
    const int kolom = MSHFlexGrid1->Col();
    if ((HuidigeMenuKnop.startsWith(QLatin1String("menuknop7")) || HuidigeMenuKnop == MenuCode::Boeken) &&
        kolom == 0 && HuidigeActie.isEmpty()) {
        if (VanuitRekeningen()) GroepGewijzigd = true;
        Unload();
        return;
    }
    if (kolom > 0 && HuidigeMenuKnop == MenuCode::Boeken) {
        MSHFlexGrid1->SetCol(0);
        MSHFlexGrid1->setFocus();
        return;
    }
    if (kolom > 0 && HuidigeMenuKnop == MenuCode::Grootboekgroepen) {
        // Each press gives one cell its old text and moves one column left. From the name it takes
        // two presses to reach the kind; only a further one there can drop a new row.
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), kolom, OudeRegelTeksten.value(kolom));
        MSHFlexGrid1->SetCol(kolom - 1);
        GridKolomIndex = kolom - 1;
        MSHFlexGrid1->setFocus();
        return;
    }
    // Unlike the two cases above this one does not return: the same press goes on to drop an
    // unsaved row and to close the screen.
    if (kolom > 0 && HuidigeMenuKnop == MenuCode::Grootboekrekeningen) {
        MSHFlexGrid1->SetCol(0);
        MSHFlexGrid1->setFocus();
    }
    // An empty ID under Wijzigen is also a new row, one whose entry turned into a change when the
    // drop-down opened.
    if (HuidigeActie == Invoeren || (HuidigeActie == Wijzigen && Cel(ID).isEmpty())) {
        // An unsaved new row leaves the grid; no stored group is touched.
        MSHFlexGrid1->setFocus();
        if (Cel(ID).isEmpty()) {
            if (MSHFlexGrid1->Rows() > 2)
                MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
            else
                for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
                    MSHFlexGrid1->SetTextMatrix(1, c, QString());
            if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
        }
        HuidigeActie.clear();
        RegelOpen = false;
    }
    if (VanuitRekeningen()) {
        GroepGewijzigd = true;
        Unload();
    }
    MDIForm1::Instance().VerwijderMededeling();
}

// Both rule sets are made once and handed out by reference; which one applies is decided at each
// call, since the menu can differ between openings.
const GridRegels& frmGrootboekGroepenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.geenAfdrukWissel = true;
        r.zoekenUit = true;
        return r;
    }();
    // Opened from the account screen the list is chosen from: Enter on a group picks it, without
    // Wijzigen first.
    static const GridRegels keuze = [] {
        GridRegels r = regels;
        r.geenWijzigenNodig = true;
        return r;
    }();
    // The same menu test as VanuitRekeningen. The two must stay alike, or Enter would choose a
    // group under rules that still ask for Wijzigen first.
    return HuidigeMenuKnop == MenuCode::Grootboekrekeningen || HuidigeMenuKnop == MenuCode::Boeken ? keuze
                                                                                                   : regels;
}
