/*
 * Shows the journals in a grid with their count of booking lines and sends the chosen one on to
 * the screen that fits the menu code in HuidigeMenuKnop. Loading runs in a fixed order: captions
 * and buttons, the journal query, the grid, the row opened last, then the period totals if they
 * are not yet marked as computed over all bookings. Enter copies the row into the shared "current
 * journal" values before it opens a screen, since the next screen gets no arguments. Adding and
 * changing put their own menu code in HuidigeMenuKnop and lock the list while the definition
 * screen is up. Deleting takes two presses, tied together by VerwijderenGevraagd and
 * verwijderCode_.
 */
#include "bookkeeping/journals/frmDagBoekenNew.h"

#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekAfdruk.h"
#include "bookkeeping/journals/DagboekOpslag.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/journals/frmDagBoek.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// The five menu codes the list serves.
bool IsLijstCode(const QString& code) {
    return code == MenuCode::Boeken || code == MenuCode::Overzichten || code == MenuCode::ControleFacturen ||
           code == MenuCode::TeleBanking || code == MenuCode::AfdrukkenDagBoeken;
}

// Caption and buttons of the list per menu code; any other code keeps the design.
struct Opmaak {
    // HelpOnderwerp and Scherm_Load both look rows up by this code, so a new list code needs a row
    // here as well as a place in IsLijstCode.
    QLatin1String code;
    const char* titel;
    // Put on the button for the invoice check and for printing; in the other modes the design text
    // stays. VierdeKnop chooses its action by this text, so a new wording here needs the same
    // change there.
    const char* knop3;
    bool invoeren;    // "&Invoeren" enabled
    bool verwijderen; // the third button enabled
    const char* knop2;
    const char* help;
};
constexpr Opmaak opmaken[] = {
    {MenuCode::Boeken, "Dagboekoverzicht voor menu Boekingen", "&Wijzigen", true, true, "&Verwijderen",
     "DagboekOverzicht.htm"},
    {MenuCode::Overzichten, "Dagboekoverzicht voor menu Overzichten", "&Wijzigen", true, true, "&Verwijderen",
     "OverzichtenIndex.htm"},
    {MenuCode::ControleFacturen, "Controle Facturen", "Controleer", false, false, "&Verwijderen",
     "ControleFacturen.htm"},
    {MenuCode::TeleBanking, "Dagboekoverzicht voor menu Telebanking", "&Wijzigen", true, true, "&Verwijderen",
     "TelebankingIndex.htm"},
    {MenuCode::AfdrukkenDagBoeken, "Dagboekoverzicht voor menu afdrukken", "&Word", false, true, "&Excel",
     "AfdrukkenDagboeken.htm"},
};
// Gives a pointer into the constant table, or null for a code without a row, such as the add and
// change codes; callers test for null or first make sure of the code.
const Opmaak* OpmaakVan(const QString& code) {
    for (const auto& o : opmaken)
        if (code == o.code) return &o;
    return nullptr;
}

// A null field and a blank one both come out as an empty string; code that must tell them apart
// has to look at the QVariant itself, as VulGrid does for the kind.
QString Tekst(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The database's reason is read when the message is built, so call this straight after the step
// that failed. Without a connection the brackets stay empty.
void MeldStoring(const QString& wat) {
    RodeMededeling(wat + QStringLiteral(" (") + (DatabaseVerbinding ? DatabaseVerbinding->LastError() : QString()) +
                   QStringLiteral(")"));
}

} // namespace

// The order of these captions fixes the button indexes used everywhere below: 0 closes, 1 adds, 2
// deletes (or "&Excel"), 3 changes (or "Controleer", "&Word").
frmDagBoekenNew::frmDagBoekenNew()
    : LijstScherm(QString(SchermNaam::frmDagBoekenNew), {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Dagboeken"));
}

std::span<const LijstKolom> frmDagBoekenNew::Kolommen() const {
    // Static because the returned span points into the array; a plain local would be gone on
    // return. The order must stay equal to that of the row lists VulGrid builds.
    static const LijstKolom kolommen[AantalKolommen] = {
        {"Dagboek", 1400, FlexGrid::flexAlignLeftCenter, 10},
        {"DB_Soort", 1250, FlexGrid::flexAlignLeftCenter, 1},
        {"Tegenreken", 1500, FlexGrid::flexAlignLeftCenter, 5},
        {"Rekeningnr", 1900, FlexGrid::flexAlignLeftCenter, 5}, // a bank journal's IBAN whole
        {"Regels", 1000, FlexGrid::flexAlignLeftCenter, 5},
        SleutelKolom({}, QStringLiteral("ID"), 10),
    };
    return kolommen;
}

module1ext::SchermStatus frmDagBoekenNew::Status() const {
    // Enter (and a double-click) come to the list itself in the codes it serves.
    return {.ComboKolom = -1, .MagDoorgaan = false, .EnterDoorgeven = IsLijstCode(HuidigeMenuKnop)};
}

QString frmDagBoekenNew::HelpOnderwerp() const {
    const Opmaak* o = OpmaakVan(HuidigeMenuKnop);
    return o ? QString::fromLatin1(o->help) : QString();
}

QString frmDagBoekenNew::Cel(int kolom) const {
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), kolom).trimmed();
}

// Switches all the buttons alike, so a mode that keeps one of them off must switch it off again
// afterwards.
void frmDagBoekenNew::ZetKnoppen(bool aan) {
    for (auto* b : Command1())
        b->setEnabled(aan);
}

// Undoes the lock that Toevoegen and Wijzigen put on the list. The menu code they changed is not
// put back here.
void frmDagBoekenNew::ZetWeerAan() {
    MSHFlexGrid1->setEnabled(true);
    ZetKnoppen(true);
}

void frmDagBoekenNew::Scherm_Load() {
    TypenToegestaan = false;
    // A delete asked for in an earlier showing of the list must not be completed by a first press
    // in this one.
    VerwijderenGevraagd = false;
    verwijderCode_.clear();
    const QString code = HuidigeMenuKnop;
    if (code == MenuCode::TeleBanking)
        if (auto* f = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmTeleBanking))))
            f->Unload();

    // Caption and buttons; the design state first, as a screen opened before may have changed them.
    MSHFlexGrid1->setEnabled(true);
    const QStringList ontwerp{"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"};
    for (int i = 0; i < 4; ++i) {
        Knop(i)->setText(ontwerp[i]);
        Knop(i)->setEnabled(true);
    }
    SetCaption(QStringLiteral("Dagboeken"));
    const Opmaak* o = OpmaakVan(code);
    if (o) {
        SetCaption(QString::fromUtf8(o->titel));
        if (code == MenuCode::ControleFacturen) {
            Knop(1)->setEnabled(false);
            Knop(2)->setEnabled(false);
            Knop(3)->setEnabled(false); // until the grid is filled
        }
    }

    auto rs = dagboeken_.GetDagBoeken(QString());
    // The return matters as much as the Unload: the code below dereferences rs and fills a grid
    // that is being closed.
    if (NietGevonden == 1 || !rs) {
        Unload();
        MDIForm1::Instance().setFocus();
        return;
    }
    if (code == MenuCode::AfdrukkenDagBoeken) {
        Knop(1)->setEnabled(false);
        // o is not null here, because the table has a row for the print code; without that row
        // this line would dereference a null pointer.
        Knop(2)->setText(QString::fromLatin1(o->knop2));
        Knop(3)->setText(QString::fromLatin1(o->knop3));
    }

    // The list's size: the grid a little wider than its columns, the buttons under it.
    int breedte = 0;
    // Widths are in twips. The five named columns add up to 7050, which alone gives 7050 * 102 /
    // 100 + 200 = 7391, so the minimum of 9000 applies; the columns set the width once their sum
    // passes 8628.
    for (const auto& k : Kolommen())
        breedte += k.breedte;
    // Never less than the design (9000 by 5000 twips with its frame): a layout of few columns
    // gets the room, not a squeezed window.
    resize(platform::Twips::ToPixels(std::max(breedte * 102 / 100 + 200, 9000)), platform::Twips::ToPixels(4600));
    SchaalFormulier(*this);

    VulGrid(*rs);
    if (code == MenuCode::ControleFacturen) {
        Knop(3)->setText(QString::fromLatin1(o->knop3));
        Knop(3)->setEnabled(true);
    }
    // Comes after VulGrid, because the stored row is checked against the number of rows now in the
    // grid.
    HerSelecteer();
    clsmshflexgrid.fg_EnterCell();
    HerBereken();
}

void frmDagBoekenNew::VulGrid(platform::RecordSet& rs) {
    const auto aantallen = DagBoeken::TelRegels(BoekingsPeriodeVan, BoekingsPeriodeTot);
    const bool alleenFactureren = HuidigeMenuKnop == MenuCode::ControleFacturen;
    const int boek = rs.Index("BOEK"), soort = rs.Index("DB_SOORT"), tegen = rs.Index("TEGENREKEN"),
              bank = rs.Index("BANK_REKEN");
    std::vector<QStringList> rijen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The raw value is kept beside its trimmed text: a null kind leaves the line count empty,
        // while a blank kind still gets a count.
        const QVariant s = rs.Value(soort);
        const QString k = Tekst(s);
        if (alleenFactureren && k != QLatin1String("F")) continue;
        const QString code = rs.Value(boek).toString();
        // Stays empty when nothing was counted, which is different from "0", a journal without
        // lines in the period.
        QString regels;
        if (!s.isNull() && aantallen)
            regels = QString::number(k == QLatin1String("B") ? aantallen->openingsBalans : aantallen->Voor(code));
        // The last value numbers the listed rows, not the records read: if the invoice check keeps
        // records 2 and 5, they get 1 and 2.
        rijen.push_back({code, k, Tekst(rs.Value(tegen)), Tekst(rs.Value(bank)), regels,
                         QString::number(rijen.size() + 1)});
    }
    VulRijen(rijen);
    if (!aantallen && !rijen.empty())
        GroeneMededeling(QStringLiteral("De boekingsperiode bevat geen geldige datums; de regels zijn niet geteld."));
}

void frmDagBoekenNew::HerSelecteer() {
    // Only when a journal is listed: the row opened last becomes current again.
    if (MSHFlexGrid1->TextMatrix(1, Dagboek).isEmpty() || !DatabaseVerbinding) return;
    // The row number that Enter saved with BewaarLijstRij; without one the grid keeps its current
    // row.
    const auto s = DagboekOpslag::LeesLijstRij(*DatabaseVerbinding);
    if (!s) return;
    const qint64 rij = *s;
    // Row 0 is the header and the list may have become shorter: a saved 8 in a list of three
    // journals (Rows() is 4) is ignored. The test is done in 64 bits, before the cast to int could
    // cut the number off.
    if (rij >= 1 && rij < MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(int(rij));
}

void frmDagBoekenNew::HerBereken() {
    if (!DatabaseVerbinding) return;
    const auto overAlles = AdminKenmerken::TotalenOverAlleBoekingen(*DatabaseVerbinding);
    // Stops both when the flag could not be read and when it is already set; the computation runs
    // on a flag that was read as false.
    if (!overAlles || *overAlles) return;
    // The totals are computed from the booking period in memory; the stored period stays the
    // user's. The flag says "computed over all bookings" only when that run completed.
    if (!BerekenPeriodeCijfersActie) {
        MenuRoute::NietBeschikbaar();
        return;
    }
    // A run that fails leaves the flag false, so the next time the list loads it is tried again.
    if (BerekenPeriodeCijfersActie())
        if (!AdminKenmerken::ZetTotalenOverAlleBoekingen(*DatabaseVerbinding, true))
            MeldStoring(QStringLiteral("De berekening is niet vastgelegd"));
}

void frmDagBoekenNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmDagBoekenNew::mousePressEvent(QMouseEvent* e) {
    // While a journal is being added or changed the list's grid and buttons are locked, so a click
    // on the list brings the definition screen back to the front.
    if (HuidigeMenuKnop == MenuCode::DagboekInvoeren || HuidigeMenuKnop == MenuCode::DagboekWijzigen)
        if (auto* d = FormRegistry::Find<frmDagBoek>(); d && d->IsLoaded()) d->Show();
    LijstScherm::mousePressEvent(e);
}

void frmDagBoekenNew::Form_KeyDown(int& KeyCode, int Shift) {
    // Every key on the grid (or its edit box) first: a key other than Delete cancels a pending
    // delete, whether or not the grid controller passes the key on.
    QWidget* focus = QApplication::focusWidget();
    // Keys pressed while a button has the focus are left alone here, so they do not cancel a
    // pending delete.
    if (!focus || !(focus == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(focus))) return;
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode != GridToetsen::vbKeyDelete) {
        VerwijderenGevraagd = false;
        verwijderCode_.clear();
    }
    // No typed character reaches the grid: a letter (and Insert, the "I") moves the focus to the
    // button it stands for, and adds, sorts or searches nothing in the list.
    const bool zonderCtrl = (Shift & 6) == 0;
    // Mask 6 covers Ctrl (2) and Alt (4) in Visual Basic's shift states, so Shift (1) with a
    // letter still counts as plain typing, while Ctrl+C passes on unchanged. Insert is caught
    // whatever the shift state.
    if (KeyCode == GridToetsen::vbKeyInsert || (zonderCtrl && KeyCode >= 'A' && KeyCode <= 'Z')) {
        SneltoetsNaarKnop(KeyCode, *this);
        // KeyCode is a reference; zero marks the key as used, so that the grid does not act on it
        // too.
        KeyCode = 0;
    } else if (zonderCtrl && ((KeyCode >= '0' && KeyCode <= '9') || KeyCode == GridToetsen::vbKeySpace)) {
        KeyCode = 0;
    }
}

// Repeats the keypad conversion and the cancelling because VierdeKnop also calls it directly,
// without Form_KeyDown before it. Enter, Esc and F1 have an effect here; other keys are not handed
// to the base class.
void frmDagBoekenNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    if (KeyCode != GridToetsen::vbKeyDelete) {
        VerwijderenGevraagd = false;
        verwijderCode_.clear();
    }
    if (KeyCode == GridToetsen::vbKeyReturn) {
        if (HuidigeMenuKnop != MenuCode::AfdrukkenDagBoeken) Enter();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape || KeyCode == GridToetsen::vbKeyF1) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

void frmDagBoekenNew::Enter() {
    auto* g = MSHFlexGrid1;
    const int rij = g->Row();
    if (g->TextMatrix(rij, Soort).isEmpty() || g->TextMatrix(rij, Dagboek).isEmpty()) return;
    // Must come before tegen is read below: "0" stands for no contra account and passes the ledger
    // check further on, where an empty text would be refused.
    if (g->TextMatrix(rij, Tegenreken).isEmpty()) g->SetTextMatrix(rij, Tegenreken, QStringLiteral("0"));
    const QString code = Cel(Dagboek), soort = Cel(Soort), tegen = g->TextMatrix(rij, Tegenreken),
                  bank = Cel(Rekeningnr);
    ZetHuidigDagboek(2, tegen);
    ZetHuidigDagboek(0, code);
    ZetHuidigDagboek(1, soort);
    ZetHuidigDagboek(3, bank);
    if (!DatabaseVerbinding) return;
    auto& db = *DatabaseVerbinding;
    if (!DagboekOpslag::BewaarLijstRij(db, rij))
        MeldStoring(QStringLiteral("De dagboekregel is niet vastgelegd"));
    // A copy, because the branches below still need the mode after other screens have been opened,
    // and those may change the shared code.
    const QString modus = HuidigeMenuKnop;
    bool getal = false;
    const double tegenGetal = tegen.trimmed().toDouble(&getal);

    if (modus == MenuCode::TeleBanking) {
        const auto formaat = DagBoeken::BankFormaat(code, getal ? QVariant(tegenGetal) : QVariant(tegen));
        // Stops on a format that was read and is blank; when no format came back at all, the
        // method goes on.
        if (formaat && formaat->trimmed().isEmpty()) {
            GroeneMededeling(QStringLiteral("U heeft het Bankformaat nog niet aangegeven. Kies wijzigen om dat nu te doen."));
            return;
        }
        // After this notice, or the one about the missing bank account, the method still runs the
        // document-number and ledger steps, but no later branch opens a screen in this mode.
        if (soort != QLatin1String("N")) {
            GroeneMededeling(QStringLiteral("Dit dagboek is niet van soort N."));
        } else if (bank != QLatin1String("0") && !bank.isEmpty()) {
            MDIForm1::Instance().VerwijderMededeling();
            const QVariant datum = DagBoeken::Datum(code, getal ? QVariant(tegenGetal) : QVariant(tegen));
            // The first ten characters are parsed, so a time part falls away; a null or unreadable
            // date leaves BankDagboekDatum empty.
            const QDate d = QDate::fromString(datum.toString().left(10), QStringLiteral("yyyy-MM-dd"));
            BankDagboekDatum = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
            Unload();
            MenuRoute::ToonScherm(QString(SchermNaam::frmTeleBanking));
            return;
        } else {
            GroeneMededeling(QStringLiteral("Er is geen bankrekening opgegeven in het dagboek."));
        }
    }

    const QString docNr = DagBoeken::DocNr(code);
    HuidigDagboekDocNr = docNr.isEmpty() ? QStringLiteral("J") : docNr;

    // The tests run from cheap to costly: "1300" is looked up in the ledger, "1300.5" fails the
    // whole-number test and "abc" fails as a number, both without a query.
    if (tegen.trimmed() != QLatin1String("0") &&
        !(getal && tegenGetal == std::trunc(tegenGetal) && GrootBoeken::RekeningBestaat(qint64(tegenGetal)))) {
        GroeneMededeling(QStringLiteral("De tegenrekening komt nog niet voor in het grootboek."));
        return;
    }
    // The list goes before the screen it opens loads, as for the booking screen: the overview and
    // the check do not return to it.
    if (soort == QLatin1String("F")) {
        HuidigRekeningNummer = tegen;
        if (modus == MenuCode::Boeken) {
            // The list stays loaded under this screen, unlike the other routes, which unload it
            // first.
            MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurKiezen));
        } else if (modus == MenuCode::ControleFacturen) {
            Unload();
            MenuRoute::ToonScherm(QString(SchermNaam::frmBalans2New));
            return;
        }
    } else if (modus == MenuCode::Boeken) {
        Unload();
        MenuRoute::ToonScherm(QString(SchermNaam::frmBalans1New));
        return;
    }
    if (modus == MenuCode::Overzichten) {
        GroeneMededeling(QStringLiteral("Even geduld alstublieft...."));
        // Lets the notice be painted now; the unload that follows clears it again in
        // Scherm_Unload.
        QApplication::processEvents();
        Unload();
        MenuRoute::ToonScherm(QString(SchermNaam::frmBalans2New));
    }
}

void frmDagBoekenNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    // Cleared before the key is handled, as the press may itself put up a notice that has to stay
    // visible.
    MDIForm1::Instance().VerwijderMededeling();
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift); // Enter presses, Esc closes, letters move
}

void frmDagBoekenNew::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        WisFormulierPositie();
        Unload();
        break;
    case 1:
        Toevoegen();
        break;
    case 2:
        // Comes first, because in print mode the add button is switched off again just below.
        ZetKnoppen(true);
        if (HuidigeMenuKnop == MenuCode::AfdrukkenDagBoeken) {
            Knop(1)->setEnabled(false);
            DagboekAfdruk::SpreadsheetPass({Cel(Dagboek), Cel(Soort), MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Tegenreken)});
        } else {
            Verwijderen();
        }
        break;
    case 3:
        VierdeKnop();
        break;
    default:
        break;
    }
}

void frmDagBoekenNew::Toevoegen() {
    VorigeMenuKnop = HuidigeMenuKnop;
    // Set before Show, because the definition screen tells adding from changing by this code;
    // mousePressEvent relies on it as well.
    HuidigeMenuKnop = QString(MenuCode::DagboekInvoeren);
    ZetKnoppen(false);
    MSHFlexGrid1->setEnabled(false);
    FormRegistry::Get<frmDagBoek>().Show();
}

void frmDagBoekenNew::Wijzigen() {
    // An empty list still has one blank row, and there is nothing to change in it.
    if (Cel(Dagboek).isEmpty() || Cel(Soort).isEmpty()) return;
    VorigeMenuKnop = HuidigeMenuKnop;
    HuidigeMenuKnop = QString(MenuCode::DagboekWijzigen);
    ZetKnoppen(false);
    MSHFlexGrid1->setEnabled(false);
    FormRegistry::Get<frmDagBoek>().Show();
}

void frmDagBoekenNew::Verwijderen() {
    // An add or change code left over from the definition screen is replaced, so that the list is
    // back in a mode it serves.
    if (HuidigeMenuKnop == MenuCode::DagboekInvoeren || HuidigeMenuKnop == MenuCode::DagboekWijzigen)
        HuidigeMenuKnop = QString(MenuCode::Boeken);
    const QString code = Cel(Dagboek);
    if (code.isEmpty() || !DatabaseVerbinding) return;
    // The row's journal becomes the current one, as the booking-line query made it.
    HuidigDagboek = {code, Cel(Soort), MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Tegenreken), QString(), QString()};
    // Any line of the journal, whatever its date or kind, keeps it: deleting it would leave
    // those lines under a journal that no longer exists.
    const auto inGebruik = DagBoeken::HeeftBoekingen(code);
    // No value means the query failed, which is not the same as no bookings: the journal is kept.
    // The check runs on both presses, so a booking made in between still blocks the delete.
    if (!inGebruik) {
        MeldStoring(QStringLiteral("De boekingen van het dagboek konden niet worden gelezen"));
        return;
    }
    if (*inGebruik) {
        GroeneMededeling(QStringLiteral("U kunt het Dagboek ") + code +
                         QStringLiteral(" niet verwijderen, omdat er boekingen in voorkomen."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    // The second press deletes only the journal the first press named.
    if (!VerwijderenGevraagd || verwijderCode_.compare(code, Qt::CaseInsensitive) != 0) {
        VerwijderenGevraagd = true;
        verwijderCode_ = code;
        GroeneMededeling(
            QStringLiteral("Het dagboek wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt."));
        return;
    }
    // Cleared before the delete is tried, so that after a failure the user has to ask and confirm
    // again.
    VerwijderenGevraagd = false;
    verwijderCode_.clear();
    if (!DagBoeken::DeleteDagBoek(code)) {
        MeldStoring(QStringLiteral("Het dagboek ") + code + QStringLiteral(" is niet verwijderd"));
        return;
    }
    auto* g = MSHFlexGrid1;
    // Rows() counts the header, so above 2 means at least two journals. The last journal's row is
    // blanked instead of removed, because Cel and HerSelecteer expect row 1 to exist.
    if (g->Rows() > 2) {
        g->RemoveItem(g->Row());
    } else {
        for (int c = 0; c < g->Cols(); ++c)
            g->SetTextMatrix(1, c, QString());
    }
    clsmshflexgrid.fg_EnterCell();
    ZetKnoppen(true);
}

void frmDagBoekenNew::VierdeKnop() {
    const QString titel = Knop(3)->text();
    if (Cel(Regels) == QLatin1String("0") && titel == QLatin1String("Af&drukken")) {
        GroeneMededeling(QStringLiteral("Er zijn geen gegevens aanwezig om te printen."));
        return;
    }
    if (titel == QLatin1String("Controleer")) {
        // A variable is needed since the key handler takes its code by reference; the button then
        // follows the same path as Enter on the grid.
        int enter = GridToetsen::vbKeyReturn;
        MSHFlexGrid1_KeyDown(enter, 0);
        return;
    }
    if (titel.trimmed() == QLatin1String("&Word")) {
        DagboekAfdruk::TekstPass({Cel(Dagboek), Cel(Soort), MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Tegenreken)},
                                 *this);
        return;
    }
    if (titel == QLatin1String("&Wijzigen")) Wijzigen();
}

const GridRegels& frmDagBoekenNew::EigenGridRegels() {
    // Built once, on the first call, and static because the caller gets a reference to it.
    static const GridRegels regels = [] {
        GridRegels r;
        // Makes a double-click on a row arrive as Enter, so both open the journal through the same
        // code.
        r.dubbelklikIsEnter = true;
        r.geenWijzigenNodig = true;
        return r;
    }();
    return regels;
}
