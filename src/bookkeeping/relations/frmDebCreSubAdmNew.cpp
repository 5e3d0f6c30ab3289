/*
 * Drives a grid of eleven preference rows that is edited in place. Scherm_Load has the stored
 * values read and VulGrid copies them into the cells through the pointers of Leden; from then on
 * the cells are the working copy. Keys are filtered by the Form_ and MSHFlexGrid1_ handlers, which
 * share ComboKolom, HuidigeActie and RegelOpen with the base screen to tell whether a cell offers
 * a list and is being changed. Enter passes one row to NeemRijOver and the Wijzigen button passes
 * the whole grid to NeemAllesOver; both copy cells back into the members before Bewaar stores
 * them.
 */
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"

#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// One row of the grid: its caption and the edit limits of its three value cells.
struct RijInfo {
    const char* titel;
    // In the order debtor, creditor, sub-administration, because ZetRijRegels adds the index to
    // column Debiteuren. A 0 marks a cell for which the table gives no length.
    std::array<int, 3> lengte;
};

// The row number is the index, so the entries must follow the order of enum Rij, with an empty
// entry at 0. The clamp keeps a stray row inside the table: -1 gives the empty entry and 12 gives
// row 11.
const RijInfo& Info(int rij) {
    static const RijInfo rijen[frmDebCreSubAdmNew::AantalRijen + 1] = {
        {"", {0, 0, 0}},
        {"Meest gebruikte BTW-Rekening", {5, 5, 5}},
        {"Betaaltermijn in dagen", {2, 2, 2}},
        {"Op overzicht Aanmaningen (J/N)", {1, 1, 1}},
        {"Infotekst gebruiken (J/N)", {1, 1, 1}},
        {"Afdruk Debiteurnr op factuur (J/N)", {1, 0, 0}},
        {"Afleveradres toepassen (J/N)", {1, 0, 0}},
        {"Factureren met BTW (J/N)", {1, 0, 0}},
        {"Artikelprijzen incl. BTW (J/N)", {1, 0, 0}},
        {"Standaardkorting in Perc(00.00)", {5, 0, 0}},
        {"Kostplaats gebruiken (J/N)", {1, 0, 0}},
        {"Gecombineerde boekingen (J/N)", {0, 0, 0}},
    };
    return rijen[std::clamp(rij, 0, int(frmDebCreSubAdmNew::AantalRijen))];
}

// The members a row shows in its value columns (nullptr: the cell stays empty).
std::array<QString*, 3> Leden(int rij) {
    // The pointers aim at the global preferences themselves, so writing through them changes the
    // settings at once. Only rows 1 to 4 have three members; from row 5 the second and third are
    // null, and a caller must test them or stay within rows 1 to 4.
    auto& v = RelatieVoorkeuren;
    switch (rij) {
    case frmDebCreSubAdmNew::BTWRekening:
        return {&v.DEBBTWrek, &v.CREBTWrek, &v.SUBBTWrek};
    case frmDebCreSubAdmNew::Dagen:
        return {&v.DEB_DAGEN, &v.CRE_DAGEN, &v.SUB_DAGEN};
    case frmDebCreSubAdmNew::Aanmanen:
        return {&v.DEB_AANMAA, &v.CRE_AANMAA, &v.SUB_AANMAA};
    case frmDebCreSubAdmNew::InfoTekst:
        return {&v.DEB_MEMO, &v.CRE_MEMO, &v.SUB_MEMO};
    case frmDebCreSubAdmNew::DebNummerAfdrukken:
        return {&v.DEB_N_AFDR, nullptr, nullptr};
    case frmDebCreSubAdmNew::Afleveradres:
        return {&v.DEB_PAK_PA, nullptr, nullptr};
    case frmDebCreSubAdmNew::MetBTW:
        return {&v.DEB_BTW, nullptr, nullptr};
    case frmDebCreSubAdmNew::InclusiefBTW:
        return {&v.DEB_INCLUS, nullptr, nullptr};
    case frmDebCreSubAdmNew::Korting:
        return {&v.DEB_KORTIN, nullptr, nullptr};
    case frmDebCreSubAdmNew::Kostplaats:
        return {&v.Kostplaats, nullptr, nullptr};
    case frmDebCreSubAdmNew::Gecombineerd:
        // This setting lives outside RelatieVoorkeuren, which is why Command1_Click saves it
        // separately through the Registry.
        return {&StandaardRekeningJN, nullptr, nullptr};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

// Rows 3 to 8, 10 and 11. Row 9, the discount, lies between them and holds a number, so one range
// test would not do.
bool IsJaNee(int rij) {
    return (rij >= frmDebCreSubAdmNew::Aanmanen && rij <= frmDebCreSubAdmNew::InclusiefBTW) ||
           rij == frmDebCreSubAdmNew::Kostplaats || rij == frmDebCreSubAdmNew::Gecombineerd;
}

// Rows 1, 2 and 9. Together with IsJaNee this covers each of the eleven rows exactly once, so a
// new row belongs in one of the two.
bool IsCijferRij(int rij) {
    return rij == frmDebCreSubAdmNew::BTWRekening || rij == frmDebCreSubAdmNew::Dagen ||
           rij == frmDebCreSubAdmNew::Korting;
}

// Columns 2 to 4; Nr and Voorkeuren before them and the key column ID after them hold no values.
bool IsWaardeKolom(int kolom) {
    return kolom >= frmDebCreSubAdmNew::Debiteuren && kolom <= frmDebCreSubAdmNew::SubAdmin;
}

// A flag or number as it is taken over from a cell: capitals, without quotes.
QString Schoon(QString tekst) {
    return tekst.toUpper().remove('\'');
}

} // namespace

frmDebCreSubAdmNew::frmDebCreSubAdmNew()
    : LijstScherm(QString(SchermNaam::frmDebCreSubAdmNew), {"&Afsluiten", "&Wijzigen"}) {
    // The button captions above stand in the order of KnopIndex, as Command1_Click and Knop go by
    // that index. The size set here is provisional, since VulGrid computes it again from the
    // columns and the row height.
    ZetRand(Rand::VastZonderKnoppen);
    resize(platform::Twips::ToPixels(6270), platform::Twips::ToPixels(3660));
}

// The entries follow enum Kolom, and the array is static because the returned span only points at
// it. Column Nr has width 0, yet the cursor does stand on it: it is the start cell of a row.
std::span<const LijstKolom> frmDebCreSubAdmNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Nr", 0, FlexGrid::flexAlignLeftCenter, 2},
        {"Voorkeuren", 3050, FlexGrid::flexAlignLeftCenter, 30},
        {"Debiteuren", 1100, FlexGrid::flexAlignLeftCenter, 2},
        {"Crediteuren", 1100, FlexGrid::flexAlignLeftCenter, 2},
        {"SubAdmin", 1100, FlexGrid::flexAlignLeftCenter, 2},
        SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmDebCreSubAdmNew::Status() const {
    return {.ComboKolom = 1,
            .LijstModus = false,
            .RegelOpen = true,
            .HuidigeActie = QStringLiteral("Wijzigen"),
            .MagDoorgaan = true,
            .ZoekTekst = {},
            .EersteInvoerKolom = 0,
            .EnterDoorgeven = false,
            .SluitNaKeuze = false};
}

void frmDebCreSubAdmNew::Scherm_Load() {
    SetCaption(QStringLiteral("Voorkeuren Relaties, Facturen en Boekingen"));
    TypenToegestaan = true;
    ControleerWaarde = true;
    MagWijzigen = true; // every value cell may be changed, so its list is offered
    Knop(Wijzigen)->setEnabled(true);
    // Lies outside the range 1 to 12 that BTWRekeningGeldig tests, so the first account check
    // looks the rate column up.
    btw_.cpKolomNr = 0;
    // The defaults and the registry setting are read before VulGrid, which copies the strings as
    // they are at that moment and does not follow them afterwards.
    debCreSubAdm_.GetDebCreSubAdm();
    Registry::Instance().RegGet(QStringLiteral("StandaardRekening"));
    VulGrid();
    ComboKolom = -1;                                    // the start cell (row 1, column 0) offers no list
    // Mouse events of a scrolling widget arrive at its viewport, so a filter on the grid itself
    // would miss the clicks.
    MSHFlexGrid1->viewport()->installEventFilter(this); // after the controller's: seen first
    MSHFlexGrid1->setFocus();
}

void frmDebCreSubAdmNew::Scherm_Unload() {
    // Takes away a refusal or store failure that may still be showing from BTWRekeningGeldig or
    // Bewaar.
    MDIForm1::Instance().VerwijderMededeling();
    HuidigeActie.clear();
    TypenToegestaan = false; // the next list does not inherit in-place typing
}

// Builds each row as number, caption, three values and key, six cells to match Kolommen. A null
// member becomes an empty cell, so the key still lands in column ID. Element 0 of the list is grid
// row 1.
void frmDebCreSubAdmNew::VulGrid() {
    std::vector<QStringList> rijen;
    for (int r = 1; r <= AantalRijen; ++r) {
        const auto leden = Leden(r);
        QStringList rij{QString::number(r), QLatin1String(Info(r).titel)};
        for (QString* lid : leden)
            rij << (lid ? *lid : QString());
        rij << QString::number(r);
        rijen.push_back(rij);
    }
    // Row 1 opens with its short caption; the cursor on its caption writes the full one.
    rijen[0][Voorkeuren] = QStringLiteral("Meest gebruikte BTWRekening");
    VulRijen(rijen);
    MSHFlexGrid1->SetRow(BTWRekening);
    MSHFlexGrid1->SetCol(Nr);
    int breedte = 0;
    for (const LijstKolom& k : Kolommen())
        breedte += k.breedte;
    // Two percent of slack on the summed column widths: 5000 twips becomes 5100.
    breedte = int(breedte * 1.02);
    // The heading and eleven rows need twelve row heights, and the rest is spare room. With rows
    // of 20 pixels this gives 290 where 240 would hold them.
    const int hoogte = int(MSHFlexGrid1->rowHeight(0) * 14.5);
    // The room below the grid as the screen stands now: a frame that sized the hidden screen left
    // the grid at its former height until the screen is shown.
    SchikKnoppen();
    // Never less than the design (6270 by 3660 twips with its frame, of which some 300 are the
    // caption): a short row height gives no squeezed window.
    resize(platform::Twips::ToPixels(breedte + 300),
           std::max(hoogte + (height() - MSHFlexGrid1->height()), platform::Twips::ToPixels(3660 - 300)));
}

QString frmDebCreSubAdmNew::Cel(int rij, int kolom) const {
    return MSHFlexGrid1->TextMatrix(rij, kolom);
}

// The limits belong to a column and not to a cell, so they must be set again whenever the cursor
// changes rows: Dagen gives 2, 2, 2 and Korting 5, 0, 0. Outside rows 1 to 10 the limits stay as
// they were.
void frmDebCreSubAdmNew::ZetRijRegels(int rij, bool metTitel) {
    if (rij < BTWRekening || rij > Kostplaats) return;
    const RijInfo& info = Info(rij);
    if (metTitel) MSHFlexGrid1->SetTextMatrix(rij, Voorkeuren, QLatin1String(info.titel));
    for (int i = 0; i < 3; ++i)
        MSHFlexGrid1->SetColData(Debiteuren + i, info.lengte[i]);
}

void frmDebCreSubAdmNew::MSHFlexGrid1_GotFocus() {
    auto* g = MSHFlexGrid1;
    const int rij = g->Row();
    if (g->Col() == ID && rij >= BTWRekening && rij <= Kostplaats) {
        // Enter past the last value cell goes on at the start of the next row.
        clsmshflexgrid.fg_leavecell();
        // From the key column of row 4 the cursor goes to row 5; on row 10 it stays in that row,
        // so this route does not lead into row 11.
        g->SetRow(rij < Kostplaats ? rij + 1 : rij);
        g->SetCol(Nr);
    }
    // Read again, because the block above may have moved the cursor.
    const int r = g->Row(), k = g->Col();
    if (r == Korting) ControleerWaarde = true;
    // The choice of list by row: 2 and 9 have none, 1, 3 and 4 have one in all three value
    // columns, and the remaining rows have one under Debiteuren only.
    if (r == Korting || r == Dagen) ComboKolom = -1;
    if ((r == BTWRekening || r == Aanmanen || r == InfoTekst) && IsWaardeKolom(k)) ComboKolom = k;
    if (k == Debiteuren && r >= DebNummerAfdrukken && r != Korting) ComboKolom = Debiteuren;
    // The limits are prepared while the cursor is still left of the values, so they are in place
    // before a value cell is entered.
    if (IsWaardeKolom(k)) return;
    ZetRijRegels(r, true);
}

// Fills the list for the cell under the cursor. Where a cell has no list, ComboKolom becomes -1
// and the box keeps its old contents.
void frmDebCreSubAdmNew::VulCombo1(QComboBox* cb) {
    const int rij = MSHFlexGrid1->Row(), kolom = MSHFlexGrid1->Col();
    ComboKolom = kolom;
    if (rij == BTWRekening && kolom >= Debiteuren) {
        cb->clear();
        // Zero stands for no account and passes BTWRekeningGeldig without a lookup.
        cb->addItem(QStringLiteral("0"));
        // The liability accounts of group 91 that are the account of a VAT code with a rate
        // above 0 in the rate column of the fiscal year.
        btw_.GetBTW(0);
        // The query needs cpKolomNr, so GetBTW has to run before it.
        for (qint64 rekening : RelatieOpzoeken::BTWSchuldRekeningen(btw_.cpKolomNr))
            cb->addItem(QString::number(rekening));
    } else if (((rij == Aanmanen || rij == InfoTekst) && kolom >= Debiteuren) ||
               (kolom == Debiteuren && rij >= DebNummerAfdrukken && rij <= Gecombineerd)) {
        cb->clear();
        cb->addItems({QStringLiteral("J"), QStringLiteral("N")});
    } else {
        ComboKolom = -1;
        return;
    }
    cb->setCurrentIndex(0);
}

void frmDebCreSubAdmNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    ControleerWaarde = true;
    if (KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown) {
        // An empty HuidigeActie is one of the conditions under which Esc closes the screen in
        // Form_KeyPress. Up and Down clear it only in the start column; in other columns they
        // leave it alone.
        if (MSHFlexGrid1->Col() == Nr) HuidigeActie.clear();
    } else {
        HuidigeActie = QStringLiteral("Wijzigen");
    }
}

// Setting KeyAscii to 0 drops the character. The order of the tests matters: an x in a J/N row is
// already 0 at the list test and leaves the list open, while an x in a digit row first ends the
// list and is dropped after that.
void frmDebCreSubAdmNew::Form_KeyPress(int& KeyAscii) {
    const int rij = MSHFlexGrid1->Row();
    if (KeyAscii == GridToetsen::vbKeyEscape && MSHFlexGrid1->Col() == Nr && HuidigeActie.isEmpty() &&
        !RegelOpen) {
        KeyAscii = 0;
        Unload();
        return;
    }
    if (IsJaNee(rij) && !QStringLiteral("jnNJ").contains(QChar(char16_t(KeyAscii)))) KeyAscii = 0;
    ControleerWaarde = true;
    RegelOpen = true;
    HuidigeActie = QStringLiteral("Wijzigen");
    // A typed value ends the list; Enter, Tab and Backspace keep the list of the cell Enter
    // just moved to.
    if (KeyAscii >= GridToetsen::vbKeySpace) ComboKolom = -1;
    // Only digits get through, so a typed decimal point is dropped as well, also in the discount
    // row.
    if (IsCijferRij(rij) && !(KeyAscii >= '0' && KeyAscii <= '9')) KeyAscii = 0;
}

void frmDebCreSubAdmNew::MSHFlexGrid1_KeyPress(int& KeyAscii) {
    // A character already dropped must not flip a flag.
    if (KeyAscii == 0) return;
    const int rij = MSHFlexGrid1->Row(), kolom = MSHFlexGrid1->Col();
    if (IsWaardeKolom(kolom) && rij >= Aanmanen) {
        if (rij >= DebNummerAfdrukken && kolom != Debiteuren) {
            // Creditors and sub-administrations have no invoice defaults.
            MSHFlexGrid1->SetText({});
            KeyAscii = 0;
        } else if (KeyAscii >= '0' && KeyAscii <= '9') {
            KeyAscii = 0;
        } else {
            // Every permitted letter flips a flag.
            const QString cel = MSHFlexGrid1->Text().trimmed().toUpper();
            // Which letter was typed makes no difference here: J typed on a J gives N, and so does
            // N. The key is then dropped, or the letter would be entered over the flipped value.
            if (cel == QLatin1String("J") || cel == QLatin1String("N")) {
                MSHFlexGrid1->SetText(cel == QLatin1String("J") ? QStringLiteral("N") : QStringLiteral("J"));
                KeyAscii = 0;
            } else {
                // An empty cell has nothing to flip and takes the typed letter as a capital; the
                // key stays alive here.
                MSHFlexGrid1->SetText(QString(QChar(char16_t(KeyAscii))).toUpper());
            }
        }
    }
    HuidigeActie = QStringLiteral("Wijzigen");
}

// A click opens the row for changing in the same way as a typed character does, and makes the
// Wijzigen button available again after a save has disabled it.
void frmDebCreSubAdmNew::MSHFlexGrid1_MouseUp(int /*Button*/, int /*Shift*/, double /*X*/, double /*Y*/) {
    RegelOpen = true;
    Knop(Wijzigen)->setEnabled(true);
    HuidigeActie = QStringLiteral("Wijzigen");
}

bool frmDebCreSubAdmNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease)
        MSHFlexGrid1_MouseUp(int(static_cast<QMouseEvent*>(event)->button()), 0, 0, 0);
    // The click is passed on, so the base screen still handles it after this screen's own rule.
    // The zeros given as position do no harm, because the handler ignores its arguments.
    return LijstScherm::eventFilter(watched, event);
}

// Only a number other than 0 is looked up. An empty cell does not parse as a number and is
// accepted, as are 0 and any value while there is no database connection.
bool frmDebCreSubAdmNew::BTWRekeningGeldig() {
    const QString tekst = Cel(MSHFlexGrid1->Row(), MSHFlexGrid1->Col()).trimmed();
    bool getal = false;
    const qint64 rekening = tekst.toLongLong(&getal);
    if (!getal || rekening == 0 || !DatabaseVerbinding) return true;
    // The rate column of the fiscal year, also before the account list was ever opened here.
    if (btw_.cpKolomNr < 1 || btw_.cpKolomNr > 12) btw_.GetBTW(0);
    if (RelatieOpzoeken::IsBTWRekeningMetTarief(rekening, btw_.cpKolomNr)) return true;
    GroeneMededeling(
        QStringLiteral("Deze BTW-Rekening komt niet voor in de BTW-tabel of heeft als percentage 0."));
    return false;
}

void frmDebCreSubAdmNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    auto* g = MSHFlexGrid1;
    const int rij = g->Row();
    ZetRijRegels(rij, false);
    ComboKolom = -1;
    // Rows 5 to 10 have a debtor value only, so whatever stands in the other two columns is wiped
    // on each key.
    if (rij >= DebNummerAfdrukken && rij <= Kostplaats && (g->Col() == Crediteuren || g->Col() == SubAdmin))
        g->SetText({});
    if (IsWaardeKolom(g->Col()) && HuidigeActie == QLatin1String("Wijzigen")) ComboKolom = g->Col();

    if (KeyCode == GridToetsen::vbKeyReturn) {
        const int kolom = g->Col();
        // The controller reads zijSprong_ through cpZijSprong as its sideways step. This test and
        // the one for finished rows below are each other's opposite, so no Enter works with the
        // value of the previous one.
        if (rij <= InfoTekst || kolom <= Voorkeuren) {
            zijSprong_ = 1;
        }
        if (rij == BTWRekening && kolom > Nr) {
            WaardeGeldig = BTWRekeningGeldig();
            // The return comes before NeemRijOver, so a refused account does not reach the
            // preferences, and the cleared key keeps Enter from moving on.
            if (!WaardeGeldig) {
                KeyCode = 0;
                return;
            }
        }
        RegelOpen = true;
        // Uses the row and column read before the cursor is moved below.
        NeemRijOver(rij, kolom);
        if (rij >= DebNummerAfdrukken && kolom > Voorkeuren) {
            // The row is done: the controller moves the cursor down from the row's start.
            zijSprong_ = 0;
            GridKolomIndex = Nr; // the column the controller comes back to
            g->SetCol(Nr);
            // The edit box has to follow the move to column Nr, or it would keep the text of the
            // value cell just left. There may be no box, hence the test.
            if (QLineEdit* box = clsmshflexgrid.EditBox()) box->setText(Cel(rij, Nr));
        }
        // Enter on the caption of row 10 leads out of the grid to the Wijzigen button.
        if (rij == Kostplaats && kolom == Voorkeuren) {
            Knop(Wijzigen)->setEnabled(true);
            Knop(Wijzigen)->setFocus();
        }
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) return LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
    // Esc closes the screen as a typed character (Form_KeyPress), once the edit mode is left.
}

// Acts only when Enter leaves the last value cell of a row: column SubAdmin in rows 1 to 4,
// Debiteuren in rows 5 to 10. Enter on row 2 under Crediteuren takes nothing over; under SubAdmin
// it takes all three cells and stores them.
void frmDebCreSubAdmNew::NeemRijOver(int rij, int kolom) {
    auto& v = RelatieVoorkeuren;
    auto cel = [&](int k) { return Cel(rij, k); };
    bool bewaren = true;
    if (kolom == SubAdmin && rij == BTWRekening) {
        // Taken over now, stored with the next save.
        v.DEBBTWrek = cel(Debiteuren);
        v.CREBTWrek = cel(Crediteuren);
        v.SUBBTWrek = cel(SubAdmin);
        bewaren = false;
    } else if (kolom == SubAdmin && rij >= Dagen && rij <= InfoTekst) {
        // Rows 2 to 4 have three members each, so the pointers need no null test.
        const auto leden = Leden(rij);
        for (int i = 0; i < 3; ++i)
            *leden[i] = Schoon(cel(Debiteuren + i));
    } else if (kolom == Debiteuren && (rij == DebNummerAfdrukken || rij == Afleveradres)) {
        *Leden(rij)[0] = Schoon(cel(Debiteuren).left(20));
    } else if (kolom == Debiteuren && rij >= MetBTW && rij <= Korting) {
        *Leden(rij)[0] = Schoon(cel(Debiteuren).trimmed());
    } else if (kolom == Debiteuren && rij == Kostplaats) {
        v.Kostplaats = cel(Debiteuren);
    } else {
        // Covers the cells before the last one and the whole of row 11, which is taken over by
        // NeemAllesOver.
        bewaren = false;
    }
    if (bewaren && Bewaar()) Knop(Wijzigen)->setEnabled(true);
}

// Repeats the cleaning rules of NeemRijOver for the whole grid. A change to the treatment of a row
// has to be made in both, or Enter and the button would store different values.
void frmDebCreSubAdmNew::NeemAllesOver() {
    auto& v = RelatieVoorkeuren;
    v.DEBBTWrek = Cel(BTWRekening, Debiteuren);
    v.CREBTWrek = Cel(BTWRekening, Crediteuren);
    v.SUBBTWrek = Cel(BTWRekening, SubAdmin);
    for (int rij = Dagen; rij <= InfoTekst; ++rij) {
        const auto leden = Leden(rij);
        for (int i = 0; i < 3; ++i)
            *leden[i] = Schoon(Cel(rij, Debiteuren + i));
    }
    // The cut to 20 characters comes before the quotes are removed, so the result can be shorter
    // than 20.
    v.DEB_N_AFDR = Schoon(Cel(DebNummerAfdrukken, Debiteuren).left(20));
    v.DEB_PAK_PA = Schoon(Cel(Afleveradres, Debiteuren).left(20));
    v.DEB_BTW = Schoon(Cel(MetBTW, Debiteuren).trimmed());
    v.DEB_INCLUS = Schoon(Cel(InclusiefBTW, Debiteuren).trimmed());
    v.DEB_KORTIN = Schoon(Cel(Korting, Debiteuren).trimmed());
    v.Kostplaats = Cel(Kostplaats, Debiteuren);
    StandaardRekeningJN = Cel(Gecombineerd, Debiteuren);
}

bool frmDebCreSubAdmNew::Bewaar() {
    if (debCreSubAdm_.ReplaceDebCreSubAdm()) return true;
    // Without a connection there is no error text to ask for, and the message ends without a
    // reason.
    const QString reden = DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString();
    GroeneMededeling(QStringLiteral("De voorkeuren zijn niet opgeslagen: %1").arg(reden));
    return false;
}

void frmDebCreSubAdmNew::Command1_Click(int Index) {
    if (Index == Afsluiten) {
        Unload();
        return;
    }
    if (Index != Wijzigen) return;
    RegelOpen = true;
    HuidigeActie = QStringLiteral("Wijzigen");
    Knop(Wijzigen)->setEnabled(false);
    NeemAllesOver();
    // Copied before the store, so the registry receives the value from the grid whatever Bewaar
    // does with the global.
    const QString gecombineerd = StandaardRekeningJN;
    if (Bewaar()) Registry::Instance().RegSave(QStringLiteral("StandaardRekening"), gecombineerd);
    MSHFlexGrid1->setFocus();
}

// Built once on the first call, so the returned reference stays valid. The literal 9 in the
// template rule is row Korting and must move along with that enum value.
const GridRegels& frmDebCreSubAdmNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // Row 9 holds an amount with two decimals.
        r.sjabloon = [](int rij, int, int, int) { return GridRegels::Sjabloon{rij == 9 ? 3 : 0, {}}; };
        r.eigenZijSprong = true;
        r.terugToetsWistTeken = true;
        r.nietLinksVanEersteKolom = true;
        r.omschrijvingVast = true;
        return r;
    }();
    return regels;
}
