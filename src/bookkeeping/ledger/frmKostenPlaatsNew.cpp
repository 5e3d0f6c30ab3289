/*
 * Shows the cost centres in a grid and handles adding, renaming, deleting and choosing them. Which
 * of its two roles applies is read from HuidigeMenuKnop at each call, so the same key can save a
 * row in one role and pick it in the other. A key goes through Form_KeyDown, which may close an
 * empty picker, and the grid's own handler then decides between saving, choosing and cancelling.
 * The edit in progress lives in the shared HuidigeActie, while eigenBewerking_ tells whether this
 * screen began it. Loading as a picker parks that action and unloading puts it back, so the two
 * must stay paired.
 */
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/ledger/LedgerHulp.h"
#include "common/grid/GridInvoer.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {
// These texts are compared literally with HuidigeActie, which other screens set too, so a changed
// spelling here would stop the edit branches from matching.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");

using LedgerHulp::nummer;
} // namespace

// The order of the captions fixes the Index that Command1_Click receives: 0 closes, 1 enters, 2
// deletes, 3 changes.
frmKostenPlaatsNew::frmKostenPlaatsNew()
    : LijstScherm(QString(SchermNaam::frmKostenPlaatsNew),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    ZetRand(Rand::ZonderKnoppen);
    SetCaption(QStringLiteral("Kostenplaats"));
    resize(platform::Twips::ToPixels(5175), platform::Twips::ToPixels(2900));
}

// The rows follow the order of enum Kolom, because cells are addressed by those values. The table
// is static, so the returned span stays valid after the call.
std::span<const LijstKolom> frmKostenPlaatsNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Code", 800, FlexGrid::flexAlignRightCenter, 2, "KPCODE"},
        {"KostenPlaatsOmschrijving", 4125, FlexGrid::flexAlignLeftCenter, 30, "KPTEKST"},
        SleutelKolom({}),
    };
    return k;
}

bool frmKostenPlaatsNew::Kiezer() const {
    return HuidigeMenuKnop == MenuCode::Boeken;
}

// Under a menu code other than the two this screen serves, all three flags are false. Only the
// picker sets EnterDoorgeven.
module1ext::SchermStatus frmKostenPlaatsNew::Status() const {
    const bool eigen = HuidigeMenuKnop == MenuCode::KostenPlaatsen || Kiezer();
    return {.LijstModus = eigen, .MagDoorgaan = eigen, .EnterDoorgeven = Kiezer()};
}

// Reads from the row the cursor is on, so a caller that needs another row must move the cursor
// first or use TextMatrix itself.
QString frmKostenPlaatsNew::Cel(int kolom) const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), kolom).trimmed();
}

void frmKostenPlaatsNew::Scherm_Load() {
    TypenToegestaan = false;
    bevestigingGevraagd_ = false;
    eigenBewerking_ = false;
    // The booking line's action is set aside so that the picker opens with none. Scherm_Unload
    // puts it back.
    if (Kiezer()) {
        BewaardeActie = HuidigeActie;
        HuidigeActie.clear();
    }
    // Comes before the read below, so that what it removes is not listed.
    KostenPlaats::VerwijderOnvolledigeKostenPlaatsen();
    HuidigeGridRij = 1;
    // The index is shared and may still hold a column of a wider grid. A 5, which this screen
    // itself leaves on closing, lies beyond ID (2) and becomes 0.
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    if (auto rs = kp_.GetKostenPlaats(0))
        VulRijen(*rs);
    else
        MaakLeeg();
    // The ID column has no database field behind it. Rows that were read get their row number, so
    // three cost centres get 1, 2 and 3, and an empty ID then marks a row that was not saved yet.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Code).isEmpty())
            MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
    clsmshflexgrid.fg_EnterCell();
}

void frmKostenPlaatsNew::Scherm_Unload() {
    if (Kiezer() || HuidigeMenuKnop.startsWith(QLatin1String("menuknop3"))) {
        OudeCelTeksten = BewaardeCelTeksten[1].mid(0, 3);
        HuidigeActie = BewaardeActie;
        GridKolomIndex = 5;
    } else {
        HuidigeActie.clear();
    }
    HuidigeSubKnop.clear();
    bevestigingGevraagd_ = false;
    MDIForm1::Instance().VerwijderMededeling();
}

// An action other than "Verwijderen" returns true without looking at the bookings. With no action,
// or with a delete, the answer comes from KostenPlaats::InGebruik.
bool frmKostenPlaatsNew::MagCodeWijzigen(qint64 code) const {
    if (!HuidigeActie.isEmpty() && HuidigeActie != QLatin1String("Verwijderen")) return true;
    return !KostenPlaats::InGebruik(code);
}

void frmKostenPlaatsNew::VergeetVreemdeActie() {
    // The booking line's own change ("Wijzigen") may be standing when the picker has the
    // keyboard: here the rows are offered, not edited. Done at the picker's own keys, once the
    // booking screen's Enter that opened it is over; the unload gives the line its action back.
    if (Kiezer() && !eigenBewerking_ && !HuidigeActie.isEmpty()) {
        HuidigeActie.clear();
        TypenToegestaan = false;
    }
}

// On a row without a numeric code MagWijzigen keeps the value it had.
void frmKostenPlaatsNew::MSHFlexGrid1_GotFocus() {
    if (const auto n = nummer(Cel(Code))) MagWijzigen = MagCodeWijzigen(*n);
}

void frmKostenPlaatsNew::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        GridKolomIndex = 5;
        Unload();
        return;
    case 1:
        // Without this flag the picker would take the new entry for the booking screen's action:
        // VergeetVreemdeActie would clear it at the next key and Form_KeyPress would swallow the
        // typed characters.
        eigenBewerking_ = true;
        GridKolomIndex = 0;
        OpenNieuweRegel();
        bevestigingGevraagd_ = false;
        MDIForm1::Instance().VerwijderMededeling();
        return;
    case 2:
        Verwijder();
        return;
    case 3:
        if (HuidigeMenuKnop != MenuCode::KostenPlaatsen && !Kiezer()) return;
        HuidigeActie = Wijzigen;
        eigenBewerking_ = true;
        MDIForm1::Instance().VerwijderMededeling();
        bevestigingGevraagd_ = false;
        // Only a row that has a description opens for change, and the cursor goes straight to that
        // column.
        if (!Cel(Omschrijving).isEmpty()) {
            TypenToegestaan = true;
            RegelOpen = true;
            MSHFlexGrid1->SetCol(Omschrijving);
            MSHFlexGrid1->setFocus();
            clsmshflexgrid.fg_EnterCell();
        }
        return;
    default:
        return;
    }
}

void frmKostenPlaatsNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        HuidigeActie.clear();
        GridKolomIndex = 5;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmKostenPlaatsNew::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Must precede the check for an empty picker: an "Invoeren" left by the booking screen would
    // otherwise count as an entry here and keep that picker open.
    VergeetVreemdeActie();
    if (Kiezer() && SluitLegeKiezer(KeyCode)) {
        KeyCode = 0;
        return;
    }
    // The grid controller keeps function keys to itself; the screen sees them first.
    if (KeyCode != GridToetsen::vbKeyF9 && KeyCode != GridToetsen::vbKeyF10) return;
    ToonMutaties(KeyCode);
    KeyCode = 0;
}

bool frmKostenPlaatsNew::SluitLegeKiezer(int KeyCode) {
    // Help, and a shift or control key pressed alone, leave the picker as it is; so does the
    // entry of a new cost centre.
    if (KeyCode == GridToetsen::vbKeyF1 ||
        (KeyCode >= GridToetsen::vbKeyShift && KeyCode <= GridToetsen::vbKeyMenu))
        return false;
    if (HuidigeActie == Invoeren || !Cel(Code).isEmpty()) return false;
    // Row 0 holds the headings, so two rows with no code in row 1 means that there are no cost
    // centres at all.
    const bool geenKostenPlaatsen =
        MSHFlexGrid1->Rows() <= 2 && MSHFlexGrid1->TextMatrix(1, Code).trimmed().isEmpty();
    if (geenKostenPlaatsen) {
        // Nothing to choose: the line gets cost centre 0 and entry goes on after that column.
        constexpr int kostenPlaatsKolom = 5; // the booking grid's cost-centre column
        MSHFlexGrid1->SetTextMatrix(1, Code, QStringLiteral("0"));
        if (auto* boeking =
                qobject_cast<frmBalans1New*>(MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)))) {
            FlexGrid* g = boeking->MSHFlexGrid1;
            g->SetTextMatrix(g->Row(), kostenPlaatsKolom, QStringLiteral("0"));
            // The row being typed is shown by the overlay over it: the user sees the 0 there.
            if (FlexGrid* regel = boeking->clsmshflexgrid.RijOverlay();
                regel && regel->Cols() > kostenPlaatsKolom)
                regel->SetTextMatrix(0, kostenPlaatsKolom, QStringLiteral("0"));
        }
        Unload();
        GridKolomIndex = kostenPlaatsKolom;
        HuidigeKolom = kostenPlaatsKolom;
        // Scherm_Unload removes the standing message, so this one has to come after Unload.
        GroeneMededeling(QStringLiteral("U heeft nog geen kostenplaatsen ingevoerd."));
        return true;
    }
    // Cost centres exist but the cursor is on a row without a code: the booking line is left
    // untouched.
    Unload();
    return true;
}

void frmKostenPlaatsNew::Form_KeyPress(int& KeyAscii) {
    const bool bewerken = eigenBewerking_ && (HuidigeActie == Invoeren || HuidigeActie == Wijzigen);
    // Codes below the space (32), such as Backspace (8), Enter (13) and Escape (27), still pass.
    if (Kiezer() && !bewerken && KeyAscii >= GridToetsen::vbKeySpace) KeyAscii = 0;
}

// The code is read before Unload, while the grid still has its row. If the booking screen is not
// found, the picker closes without writing anything.
void frmKostenPlaatsNew::KiesCode() {
    constexpr int kostenPlaatsKolom = 5; // the booking grid's cost-centre column
    const QString code = Cel(Code);
    if (auto* boeking = qobject_cast<frmBalans1New*>(MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)))) {
        FlexGrid* g = boeking->MSHFlexGrid1;
        g->SetTextMatrix(g->Row(), kostenPlaatsKolom, code);
        // The row being typed is shown by the overlay over it: the user sees the code there.
        if (FlexGrid* regel = boeking->clsmshflexgrid.RijOverlay(); regel && regel->Cols() > kostenPlaatsKolom)
            regel->SetTextMatrix(0, kostenPlaatsKolom, code);
    }
    Unload();
    GridKolomIndex = kostenPlaatsKolom;
}

// In the picker the booking screen's ToonListview3 is called by name through Qt's meta-object
// system, so it must stay invokable with one int; the compiler does not notice a rename. In
// maintenance the code and order are stored before the overview opens, and a row without a numeric
// code does nothing.
void frmKostenPlaatsNew::ToonMutaties(int KeyCode) {
    const int volgorde = KeyCode == GridToetsen::vbKeyF9 ? 1 : 2;
    if (Kiezer()) {
        HuidigeSubKnop = QStringLiteral("frmKostenPlaats");
        if (Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)))
            QMetaObject::invokeMethod(boeking, "ToonListview3", Qt::DirectConnection, Q_ARG(int, volgorde));
        return;
    }
    if (HuidigeMenuKnop != MenuCode::KostenPlaatsen) return;
    const auto code = nummer(GridInvoer::Lees(*this, Code));
    if (!code) return;
    cpKostenPlaats = *code;
    cpVolgorde = volgorde;
    MenuRoute::ToonScherm(QString(SchermNaam::frmMutatieOverZichtNew));
}

// Works in two presses: the first sets bevestigingGevraagd_ and asks, the second deletes. A key
// handled by the grid in between resets the flag, so the next press asks again.
void frmKostenPlaatsNew::Verwijder() {
    // Set before the check below, because MagCodeWijzigen skips the lookup while an entry or
    // change is standing.
    HuidigeActie = QStringLiteral("Verwijderen");
    const auto code = nummer(Cel(Code));
    if (!code) return;
    // The code's use is looked up now, not taken from the last focus of the grid (which an
    // entry under way would have left allowing).
    if (!MagCodeWijzigen(*code)) {
        GroeneMededeling(QStringLiteral(
            "Deze kostenplaats kan niet verwijderd worden omdat er bedragen op zijn geboekt."));
        HuidigeActie.clear();
        return;
    }
    if (!bevestigingGevraagd_) {
        bevestigingGevraagd_ = true;
        GroeneMededeling(QStringLiteral(
            "De kostenplaats wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
        return;
    }
    bevestigingGevraagd_ = false;
    MDIForm1::Instance().VerwijderMededeling();
    if (!kp_.DeleteKostenPlaats(*code)) {
        if (DatabaseVerbinding) GroeneMededeling(DatabaseVerbinding->LastError());
        HuidigeActie.clear();
        return;
    }
    // The last remaining data row is blanked instead of removed, so the grid keeps its heading and
    // one row. After removing row 3 of a grid with 4 rows, Rows() is 3 and a cursor still on 3
    // moves to 2.
    if (MSHFlexGrid1->Rows() > 2) {
        MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
        if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    } else {
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            MSHFlexGrid1->SetTextMatrix(1, c, QString());
    }
    HuidigeActie.clear();
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell();
}

// Each refusal sets MagDoorgaan to false and leaves HuidigeActie standing, so the user can correct
// the row and save it again with Enter. Only a completed save clears the action.
void frmKostenPlaatsNew::Bewaar() {
    const auto code = nummer(Cel(Code));
    if (Cel(Code).isEmpty() || Cel(Omschrijving).isEmpty() || !code) {
        GroeneMededeling(clsFlexgridTest::NietAllesIngevuld);
        MagDoorgaan = false;
        return;
    }
    TypenToegestaan = false;
    if ((HuidigeActie == Invoeren || HuidigeActie == Wijzigen) && DatabaseVerbinding) {
        const auto opslag = KostenPlaats::BewaarKostenPlaats(*code, Cel(Omschrijving), HuidigeActie == Invoeren);
        if (opslag == KostenPlaats::Opslag::BestaatAl) {
            GroeneMededeling(QStringLiteral("Dit sleutelveld bestaat al. Voer een andere waarde in."));
            MagDoorgaan = false;
            return;
        }
        if (opslag == KostenPlaats::Opslag::Mislukt) {
            GroeneMededeling(DatabaseVerbinding->LastError());
            MagDoorgaan = false;
            return;
        }
        GroeneMededeling("De kostenplaats " + Cel(Omschrijving) + " is aangemaakt/aangepast.");
        MSHFlexGrid1->setFocus();
    }
    // Filling the ID makes the row count as saved, so Escape no longer removes it. The value is
    // the number of data rows, not the row's position; this class only tests whether it is empty.
    MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), ID, QString::number(MSHFlexGrid1->Rows() - 1));
    if (HuidigeMenuKnop == MenuCode::KostenPlaatsen &&
        (HuidigeActie == Invoeren || HuidigeActie == Wijzigen) && MSHFlexGrid1->Row() > 1)
        clsmshflexgrid.fg_EnterCell();
    HuidigeActie.clear();
    TypenToegestaan = false;
}

void frmKostenPlaatsNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    bevestigingGevraagd_ = false;
    const int kolom = MSHFlexGrid1->Col();
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    // In maintenance a standing entry or change is enough. In the picker it must also have been
    // begun here, otherwise Enter chooses.
    const bool bewerken =
        (eigenBewerking_ || !Kiezer()) && (HuidigeActie == Invoeren || HuidigeActie == Wijzigen);
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // Comes before the choice below, so the picker cannot hand over a row without a numeric
        // code: the cursor returns to the code column instead.
        if (!nummer(GridInvoer::Lees(*this, Code))) {
            MSHFlexGrid1->SetCol(0);
            GridKolomIndex = 0;
            WaardeGeldig = false;
            MSHFlexGrid1->setFocus();
            return;
        }
        // In the picker Enter chooses, in whichever column the cursor stands.
        if (Kiezer() && !bewerken) {
            KeyCode = 0;
            KiesCode();
            return;
        }
        if (kolom == Omschrijving && bewerken) Bewaar();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape && kolom == 0) {
        if (bewerken) {
            MDIForm1::Instance().VerwijderMededeling();
            // Cancelling drops a row that was never completed, while a saved row under change
            // keeps its ID and description and stays. With only one data row nothing is removed.
            if (Cel(ID).isEmpty() || Cel(Omschrijving).isEmpty()) {
                if (MSHFlexGrid1->Rows() > 2) MSHFlexGrid1->RemoveItem(MSHFlexGrid1->Row());
                if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows())
                    MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
            }
            MSHFlexGrid1->setFocus();
            HuidigeActie.clear();
        } else {
            KeyCode = 0;
            Unload();
            GridKolomIndex = 5;
        }
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF9 || KeyCode == GridToetsen::vbKeyF10) {
        ToonMutaties(KeyCode);
        return;
    }
    // PageUp to Home covers the codes 33 to 36, which include PageDown and End. Moving through the
    // rows clears the message; during an edit it stays.
    if (!bewerken && ((KeyCode >= GridToetsen::vbKeyPageUp && KeyCode <= GridToetsen::vbKeyHome) ||
                      KeyCode == GridToetsen::vbKeyUp || KeyCode == GridToetsen::vbKeyDown))
        MDIForm1::Instance().VerwijderMededeling();
    if (kolom == 0 && KeyCode == GridToetsen::vbKeyInsert && HuidigeActie.isEmpty())
        GroeneMededeling(QStringLiteral(
            "De kostenplaats wordt ingevoerd als u nu op Enter drukt of de knop Invoeren klikt."));
}

// Built once at the first call and kept for the life of the program, so the returned reference
// stays valid. Only kopKlikAlleenFocus is set apart from the defaults.
const GridRegels& frmKostenPlaatsNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.kopKlikAlleenFocus = true;
        return r;
    }();
    return regels;
}
