/*
 * Runs the editing grid for article groups, each with a number, a description and up to five
 * ledger accounts, one per VAT code. Loading fills the grid; the buttons start an insert, a change
 * or a delete, and Enter on the last account column saves the row. HuidigeActie carries the action
 * in progress between the button, focus and key handlers, and HuidigeMenuKnop tells whether the
 * screen stands alone or was opened from another one. The stored number and accounts must be taken
 * before a row is edited, because the save hands them to the store together with the new values.
 */
#include "bookkeeping/articles/frmArtikelGroepenNew.h"

#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/LedgerHulp.h"
#include "common/grid/GridInvoer.h"
#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// The texts HuidigeActie is set to and compared with here; an empty HuidigeActie means that no
// action is in progress.
const QString Invoeren = QStringLiteral("Invoeren");
const QString Wijzigen = QStringLiteral("Wijzigen");
const QString Verwijderen = QStringLiteral("Verwijderen");

using LedgerHulp::nummer;

// Gives a number without decimals, halves rounded away from zero: 8000.0 becomes "8000". Null
// gives an empty cell and not "0", so a missing account stays distinguishable from account 0.
QString getalTekst(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : QString::number(qint64(std::llround(v.toDouble())));
}

// Subtracted from a grid column to index the account and VAT code arrays. The index is a position,
// not a VAT code: column BT0 gives 0, but BT5 gives 3 and BT6 gives 4, as no columns stand for
// codes 3 and 4.
constexpr int eersteRekeningKolom = frmArtikelGroepenNew::BT0;

// A group is kept only with an account for VAT codes 0, 1 and 2: said at the save, and at Enter
// on one of those columns left empty.
const QString ZonderRekeningen =
    QStringLiteral("U moet in ieder geval een grootboekrekening selecten voor BT0, BT1 en BT2");

} // namespace

// The order of the captions fixes the button numbers used by Command1_Click and Knop: 0 closes, 1
// inserts, 2 deletes and 3 changes. Moving a caption means renumbering those uses.
frmArtikelGroepenNew::frmArtikelGroepenNew()
    : LijstScherm(QString(SchermNaam::frmArtikelGroepenNew),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Artikelgroepen"));
    resize(platform::Twips::ToPixels(8700), platform::Twips::ToPixels(3400));
}

// The table is static because the returned span only points at it. Its order must match the column
// constants with which the other methods address the grid, so a new column has to be added in both
// places.
std::span<const LijstKolom> frmArtikelGroepenNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Nr", 800, FlexGrid::flexAlignRightCenter, 2, "art_groep", false, getalTekst},
        {"Omschrijving", 3700, FlexGrid::flexAlignLeftCenter, 30, "art_gr_naa"},
        {"BT0", 800, FlexGrid::flexAlignRightCenter, 5, "art_gr_bt0", false, getalTekst},
        {"BT1", 800, FlexGrid::flexAlignRightCenter, 5, "art_gr_bt1", false, getalTekst},
        {"BT2", 800, FlexGrid::flexAlignRightCenter, 5, "art_gr_bt2", false, getalTekst},
        {"BT5", 800, FlexGrid::flexAlignRightCenter, 5, "art_gr_bt5", false, getalTekst},
        {"BT6", 800, FlexGrid::flexAlignRightCenter, 5, "art_gr_bt6", false, getalTekst},
        SleutelKolom({}, QStringLiteral("ID"), 1, FlexGrid::flexAlignRightCenter),
    };
    return k;
}

// True when another screen's menu code is still current. Closing then has to restore that screen's
// edit state, and a save has to report that the groups changed.
bool frmArtikelGroepenNew::VanuitArtikelen() const {
    return HuidigeMenuKnop == MenuCode::Artikelen || HuidigeMenuKnop == MenuCode::Boeken;
}

module1ext::SchermStatus frmArtikelGroepenNew::Status() const {
    return {
        .ComboKolom = BT0, .LijstModus = true, .MagDoorgaan = HuidigeMenuKnop == MenuCode::ArtikelGroepen};
}

QString frmArtikelGroepenNew::HelpOnderwerp() const {
    return MSHFlexGrid1->Col() > Omschrijving ? QStringLiteral("ArtikelgroepenGrootboekrekeningen.htm")
                                              : QStringLiteral("Artikelgroepen.htm");
}

// Reads a column of the row being edited through GridInvoer instead of straight from the grid. For
// an account column the text may be a whole list entry, so callers cut the number off its front.
QString frmArtikelGroepenNew::Cel(int kolom) const {
    return GridInvoer::Lees(*this, kolom);
}

void frmArtikelGroepenNew::Scherm_Load() {
    GroepGewijzigd = false;
    VerwijderenGevraagd = false;
    if (VanuitArtikelen() || HuidigeMenuKnop == MenuCode::ArtikelGroepen) {
        GridKolomIndex = 0;
        HuidigeActie.clear();
    }
    // A screen opened over the article screen continues on its own from here.
    MagDoorgaan = true;
    oudNummer_.reset();
    oudeRekeningen_ = {};
    if (auto rs = groepen_.GetArtikelGroepen(0))
        VulRijen(*rs);
    else
        MaakLeeg();
    // The ID is a row number, not a database key. What counts is whether it is filled:
    // NeemOudeWaarden treats a row without an ID as not stored yet.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Nr).isEmpty())
            MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
    HuidigeGridRij = 1;
    clsmshflexgrid.fg_EnterCell();
}

// Clears the shared action and delete request, so the next screen doesn't inherit them, and
// removes incomplete groups before the article screen is told to refill its list.
void frmArtikelGroepenNew::Scherm_Unload() {
    HuidigeActie.clear();
    ArtikelGroepen::VerwijderOnvolledigeGroepen();
    VerwijderenGevraagd = false;
    MDIForm1::Instance().VerwijderMededeling();
    if (VanuitArtikelen()) {
        // The article screen's row edit goes on in its group column, with its list refilled.
        GridKolomIndex = 1;
        MagWijzigen = true;
        RegelOpen = true;
        GroepGewijzigd = true;
        OudeCelTeksten = BewaardeCelTeksten[1].mid(0, 9);
    }
}

// The row's stored number and accounts, taken when its edit begins: the re-posting of a save
// moves lines from these accounts only, never from another row's.
void frmArtikelGroepenNew::NeemOudeWaarden() {
    // Emptied first, so that every early return below leaves no old values behind. Both are set
    // only after the accounts have been read, so a failed read can't leave a number without its
    // accounts.
    oudNummer_.reset();
    oudeRekeningen_ = {};
    const auto n = nummer(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nr));
    if (!n || !DatabaseVerbinding || MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), ID).trimmed().isEmpty())
        return;
    const auto rekeningen = ArtikelGroepen::LeesRekeningen(*n);
    if (!rekeningen) return;
    oudNummer_ = *n;
    oudeRekeningen_ = *rekeningen;
}

// Recomputes the shared edit flags for the cell that gets the focus. Outside an insert or change,
// a row whose group is in use is closed to editing.
void frmArtikelGroepenNew::MSHFlexGrid1_GotFocus() {
    const int kolom = MSHFlexGrid1->Col();
    // Nr, Omschrijving, BT0, BT1 and BT2 must not stay empty; BT5 and BT6 may.
    WaardeGeldig = kolom > BT2;
    if (kolom == Nr) MagDoorgaan = true;
    if (kolom >= BT0 && kolom <= BT6) ComboKolom = kolom;
    if (const auto n = nummer(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nr))) {
        const bool bewerken = !HuidigeActie.isEmpty() && HuidigeActie != Verwijderen;
        MagWijzigen = bewerken || !ArtikelGroepen::InGebruik(*n);
    }
    if (HuidigeActie == Invoeren || HuidigeActie == Wijzigen) RegelOpen = true;
    // Returning to the grid withdraws a pending delete, so a later click on the button asks for
    // confirmation again, perhaps for another row.
    VerwijderenGevraagd = false;
}

void frmArtikelGroepenNew::VulCombo1(QComboBox* cb) {
    cb->clear();
    cb->addItem(QString());
    const int kolom = MSHFlexGrid1->Col();
    if (kolom < BT0 || kolom > BT6 || !DatabaseVerbinding) return;
    // Entries read as number, two spaces and at most 25 characters of the name, such as "8000
    // Omzet". Bewaar and Combo1_KeyDown take the text before the first space as the number, so the
    // number must stay in front.
    for (const auto& r : GrootBoeken::RekeningenVanSoort(QStringLiteral("O")))
        cb->addItem(getalTekst(r.reken) + "  " + r.naam.trimmed().left(25));
    // The three required columns start on the blank entry, which makes the user choose an account.
    if (kolom <= BT2) cb->setCurrentIndex(0);
}

// Warns, on Enter during a change, when another account is chosen for a VAT code that already has
// article lines. Nothing is stored here; that waits for Bewaar.
void frmArtikelGroepenNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    const int kolom = MSHFlexGrid1->Col();
    if (KeyCode == GridToetsen::vbKeyInsert || KeyCode == GridToetsen::vbKeyF1) {
        GroeneMededeling(QStringLiteral("U kunt hier een grootboekrekening selecteren, niet invoeren."));
        return;
    }
    if (KeyCode != GridToetsen::vbKeyReturn || kolom != ComboKolom || HuidigeActie != Wijzigen) return;
    if (kolom < BT0 || kolom > BT6 || !oudNummer_) return;
    const auto oud = oudeRekeningen_[kolom - eersteRekeningKolom];
    // "8000  Omzet" gives 8000. The blank entry gives no number, which differs from a stored
    // account and so counts as a change too.
    const auto nieuw = nummer(Cel(kolom).section(' ', 0, 0));
    if (!oud || nieuw == oud) return;
    const int code = ArtikelGroepen::BTWCodes[kolom - eersteRekeningKolom];
    if (ArtikelGroepen::ArtikelRegelsMetBTWCode(code)) {
        GroeneMededeling(QStringLiteral(
            "Aanpassing van de grootboekrekening leidt tot andere resultaten en saldi-overzicht."));
        GridKolomIndex = ComboKolom;
    }
}

// --- buttons -------------------------------------------------------------------------------------

void frmArtikelGroepenNew::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        Unload();
        return;
    case 1:
        OpenNieuweRegel();
        // A new row has no stored values. Without this reset, the number and accounts of a row
        // changed earlier would go along with its save.
        oudNummer_.reset();
        oudeRekeningen_ = {};
        return;
    case 2:
        Verwijder();
        return;
    case 3:
        if (MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nr).trimmed() == QLatin1String("0")) {
            GroeneMededeling(QStringLiteral(
                "U kunt deze artikelgroep niet wijzigen, want wordt gebruikt voor commentaar."));
            return;
        }
        HuidigeActie = Wijzigen;
        Knop(3)->setEnabled(false);
        // Must come before the row is opened, while the number cell still holds the stored number
        // by which the accounts are looked up.
        NeemOudeWaarden();
        OpenRegelVoorWijzigen();
        return;
    default:
        return;
    }
}

void frmArtikelGroepenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // The action is cleared before the base class handles Escape, so it finds none in progress.
    if (KeyCode == GridToetsen::vbKeyEscape) HuidigeActie.clear();
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

// Deletes in two steps: the first call checks the group and asks for confirmation, the second
// deletes it. A row without a number is simply taken out of the grid, as there is no group to
// delete.
void frmArtikelGroepenNew::Verwijder() {
    HuidigeActie = Verwijderen;
    const int rij = MSHFlexGrid1->Row();
    const QString cel = MSHFlexGrid1->TextMatrix(rij, Nr).trimmed();
    if (cel.isEmpty()) {
        // Row 0 is the heading, so two rows means one data row, and that one is kept.
        if (MSHFlexGrid1->Rows() > 2) MSHFlexGrid1->RemoveItem(rij);
        HuidigeActie.clear();
        MSHFlexGrid1->setFocus();
        return;
    }
    const auto n = nummer(cel);
    if (!n) {
        HuidigeActie.clear();
        return;
    }
    const QString inGebruik = QStringLiteral(
        "Dit artikelnummer kan niet verwijderd worden, omdat het in de tabel artikelen voorkomt.");
    if (*n == 0) {
        GroeneMededeling(QStringLiteral(
            "U kunt deze artikelgroep niet verwijderen, want wordt gebruikt voor commentaar."));
        HuidigeActie.clear();
        return;
    }
    // The use is looked up now (and again in the delete's transaction), not taken from the
    // grid's last focus, which another screen's flag may have set.
    if (ArtikelGroepen::InGebruik(*n)) {
        GroeneMededeling(inGebruik);
        HuidigeActie.clear();
        return;
    }
    // The focus goes to the delete button, so that Enter confirms. HuidigeActie stays on deleting
    // until the second call.
    if (!VerwijderenGevraagd) {
        VerwijderenGevraagd = true;
        GroeneMededeling(QStringLiteral(
            "De artikelgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
        Knop(2)->setFocus();
        return;
    }
    // Cleared before the delete is tried, so that after a failure the next click asks again
    // instead of deleting at once.
    VerwijderenGevraagd = false;
    HuidigeActie.clear();
    switch (groepen_.DeleteArtikelGroep(*n)) {
    case ArtikelGroepen::Verwijdering::Verwijderd:
        break;
    case ArtikelGroepen::Verwijdering::InGebruik:
        GroeneMededeling(inGebruik);
        return;
    case ArtikelGroepen::Verwijdering::Commentaar:
    case ArtikelGroepen::Verwijdering::Fout:
        GroeneMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    if (MSHFlexGrid1->Rows() > 2) {
        MSHFlexGrid1->RemoveItem(rij);
        // After the last row is removed, the current row can lie past the end: with 5 rows and row
        // 4 deleted, 4 rows remain and the current row becomes 3.
        if (MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(MSHFlexGrid1->Rows() - 1);
    } else {
        // The only data row is emptied instead of removed, its ID included, so it no longer counts
        // as stored.
        for (int c = 0; c < MSHFlexGrid1->Cols(); ++c)
            MSHFlexGrid1->SetTextMatrix(1, c, QString());
    }
    MSHFlexGrid1->setFocus();
    clsmshflexgrid.fg_EnterCell();
}

// --- grid keys -----------------------------------------------------------------------------------

void frmArtikelGroepenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const int kolom = MSHFlexGrid1->Col();
    const bool bewerken = HuidigeActie == Invoeren || HuidigeActie == Wijzigen;
    if (KeyCode == GridToetsen::vbKeyReturn && bewerken) {
        MagDoorgaan = true;
        const auto n = nummer(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nr));
        if (kolom == Omschrijving) {
            // Checked on leaving the description, before any accounts are entered. Only an insert
            // is tested, since a changed row would find its own number. A duplicate is wiped and
            // the cursor goes back to the number column.
            if (HuidigeActie == Invoeren && n && ArtikelGroepen::Bestaat(*n)) {
                GroeneMededeling(QStringLiteral("Dit artikelgroepsnummer bestaat al."));
                MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->Row(), Nr, QString());
                MSHFlexGrid1->SetCol(Nr);
                MagDoorgaan = false;
                MSHFlexGrid1->setFocus();
                clsmshflexgrid.fg_EnterCell();
                return;
            }
            if (n && *n == 0 && HuidigeActie == Wijzigen)
                GroeneMededeling(QStringLiteral(
                    "Artikelgroep 0 kunt u alleen gebruiken voor commentaarregels in een factuur."));
            else if (n && *n != 0)
                MDIForm1::Instance().VerwijderMededeling();
        }
        // BT6 is the last column to fill in, so Enter there completes the row and saves it.
        if (kolom == BT6) Bewaar();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// Collects the row, lets the store save it and re-post from the old accounts, then brings the grid
// and the old values up to date. Every refusal sets MagDoorgaan to false and leaves the old values
// alone, so a second try starts from the same stored state.
void frmArtikelGroepenNew::Bewaar() {
    const int rij = MSHFlexGrid1->Row();
    const auto n = nummer(MSHFlexGrid1->TextMatrix(rij, Nr));
    const bool groep0 = n && *n == 0;
    GroeneMededeling(
        groep0 ? QStringLiteral("De regel met artikelgroep 0 is opgeslagen")
               : QStringLiteral("Nu wordt het dagboek - en grootboek berekend.... Heeft u de periode "
                                "goed ingesteld?"));
    ArtikelGroepen::Groep g;
    // Empty or unreadable cells leave their account unset. Whether the group is then complete is
    // decided by the store, which answers Onvolledig.
    for (int k = BT0; k <= BT6; ++k)
        if (const auto r = nummer(Cel(k).section(' ', 0, 0))) g.rekeningen[k - eersteRekeningKolom] = *r;
    const QString& onvolledig = ZonderRekeningen;
    if (!n) {
        GroeneMededeling(onvolledig);
        MagDoorgaan = false;
        return;
    }
    g.nummer = *n;
    g.naam = Cel(Omschrijving);
    const auto r = groepen_.BewaarArtikelGroep(g, oudeRekeningen_, oudNummer_);
    if (!r) {
        GroeneMededeling(DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString());
        MagDoorgaan = false;
        return;
    }
    switch (*r) {
    case ArtikelGroepen::Opslag::Bewaard:
        break;
    case ArtikelGroepen::Opslag::Onvolledig:
        GroeneMededeling(onvolledig);
        MagDoorgaan = false;
        return;
    case ArtikelGroepen::Opslag::BestaatAl:
        GroeneMededeling(QStringLiteral("Dit artikelgroepsnummer bestaat al."));
        MagDoorgaan = false;
        return;
    case ArtikelGroepen::Opslag::NummerInGebruik:
        GroeneMededeling(QStringLiteral(
            "U kunt deze artikelgroep niet wijzigen, want die wordt in de artikelentabel gebruikt."));
        // Puts the stored number back in the cell, so the row again shows the group as it is in
        // the database.
        MSHFlexGrid1->SetTextMatrix(rij, Nr, QString::number(oudNummer_.value_or(0)));
        MagDoorgaan = false;
        return;
    }
    // An account taken from the list stands as "number  name": the row shows the number stored.
    for (int k = BT0; k <= BT6; ++k) {
        const auto& r = g.rekeningen[k - eersteRekeningKolom];
        MSHFlexGrid1->SetTextMatrix(rij, k, r ? QString::number(*r) : QString());
    }
    if (VanuitArtikelen()) GroepGewijzigd = true;
    MSHFlexGrid1->SetTextMatrix(rij, ID, QString::number(MSHFlexGrid1->Rows() - 1));
    // The next save of this row starts from what is stored now.
    oudNummer_ = g.nummer;
    oudeRekeningen_ = g.rekeningen;
    if (HuidigeMenuKnop == MenuCode::Boeken && rij > 1) {
        MSHFlexGrid1->SetRow(rij - 1);
        clsmshflexgrid.fg_EnterCell();
    }
    MDIForm1::Instance().VerwijderMededeling();
}

// Built once, on first use, and returned by reference. The message for an empty cell is given for
// BT0 to BT2 only; an empty text for the other columns means they have none.
const GridRegels& frmArtikelGroepenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.comboEnterNaarScherm = true;
        r.geenAfdrukWissel = true;
        r.legeCelMelding = [](int kolom) { return kolom >= BT0 && kolom <= BT2 ? ZonderRekeningen : QString(); };
        return r;
    }();
    return regels;
}
