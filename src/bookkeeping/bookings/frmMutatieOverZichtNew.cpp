// The mutation overview: layout, the fill of an account's, a relation's or a cost centre's lines,
// the return from an opened line, opening a line and closing. The search box is in
// frmMutatieOverZichtNew_Zoeken.cpp.
#include "bookkeeping/bookings/frmMutatieOverZichtNew.h"

#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/ledger/KostenPlaats.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "bookkeeping/vat/BTW.h"
#include "platform/GridToetsen.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;
using MutatieOverzicht::Bedrag;
using RekSoort = MutatieOverzicht::Rekening::Soort;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// The totals grid's columns (twips); column 5 stands under the list's amounts.
constexpr int TotaalBreedte[7] = {850, 5500, 0, 0, 0, 1200, 4200};

// The window (twips): as wide as the list, higher with the search box.
constexpr int Breedte = 11435, Hoogte = 5185, ZoekHoogte = 4675;

} // namespace

// Builds the totals grid and the search box once; what differs per opening (mode, account,
// caption, height) is set in Scherm_Load. The base can call SchikKnoppen before these two widgets
// exist, which is why that method tests both pointers.
frmMutatieOverZichtNew::frmMutatieOverZichtNew()
    : LijstScherm(QString(SchermNaam::frmMutatieOverZichtNew), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("MutatieOverzicht"));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->SetCols(7);
    MSHFlexGrid2->SetRows(2);
    // No heading row: row 0 is the debit line and row 1 the credit line, and ZetTotalen writes to
    // them by these numbers.
    MSHFlexGrid2->SetFixedRows(0);
    MSHFlexGrid2->SetFixedCols(0);
    for (int c = 0; c < 7; ++c) {
        // Columns 0 and 1 take 850 + 5500 = 6350 twips, as much as the list's first five columns
        // (1250 + 1200 + 1500 + 1200 + 1200), so column 5 starts exactly under Bedrag. Changing a
        // width in Kolommen needs the same change in TotaalBreedte.
        MSHFlexGrid2->SetColWidth(c, TotaalBreedte[c]);
        MSHFlexGrid2->SetColAlignment(c, c == 5 ? R : L);
    }
    MSHFlexGrid2->SetTextMatrix(0, 0, QStringLiteral("DEBET"));
    MSHFlexGrid2->SetTextMatrix(1, 0, QStringLiteral("CREDIT"));
    MSHFlexGrid2->setFocusPolicy(Qt::NoFocus);
    MSHFlexGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSHFlexGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ZoekVak = new QLineEdit(this);
    ZoekVak->setObjectName(QStringLiteral("Text1(0)"));
    ZoekVak->hide();
    ZoekVak->installEventFilter(this);
    connect(ZoekVak, &QLineEdit::textEdited, this, [this] { StartZoeken(); });
    // Starting a running timer again restarts its wait, so a quick run of keys ends in a single
    // ZoekNu.
    zoekTimer_.setSingleShot(true);
    connect(&zoekTimer_, &QTimer::timeout, this, [this] { ZoekNu(); });
    ZetRand(Rand::VastZonderKnoppen, QSize(Breedte, Hoogte));
}

// The span points into the array, which is static so that it outlives the call. The order must
// follow MutatieOverzicht::Kolom, since cells are read back by those indexes. Factuur is only 20
// twips wide: its text is there for OpenRegel and OpenBoeking rather than for the user.
std::span<const LijstKolom> frmMutatieOverZichtNew::Kolommen() const {
    static const LijstKolom k[] = {
        {"Dagboek", 1250, L},      {"RegelNr", 1200, R}, {"Relatie", 1500, R},
        {"Boekst", 1200, R},       {"Datum", 1200, L},   {"Bedrag", 1200, R},
        {"Omschrijving", 3640, L}, {"Factuur", 20, L},   SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmMutatieOverZichtNew::Status() const {
    return {.LijstModus = true, .EnterDoorgeven = true};
}

QWidget* frmMutatieOverZichtNew::Text1(int Index) {
    return Index == 0 ? ZoekVak : nullptr;
}

// Tests the mode kept at load, not HuidigeMenuKnop, because OpenBoeking puts the booking screen's
// code in that global while this screen stays loaded.
bool frmMutatieOverZichtNew::ZoekModus() const {
    return modus_ == MenuCode::ZoekenNaarMutatieRegels;
}

QWidget* frmMutatieOverZichtNew::EersteInvoer() {
    return ZoekModus() ? static_cast<QWidget*>(ZoekVak) : MSHFlexGrid1;
}

// Copies what is to be listed from the globals and the choosing screen into members, so that
// ToonMutaties can fill the list again after an opened line has changed those globals. Each member
// is reset first, because each mode sets only some of them. The list itself is filled in
// Form_Activate.
void frmMutatieOverZichtNew::Scherm_Load() {
    modus_ = HuidigeMenuKnop;
    MDIForm1::Instance().VerwijderMededeling();
    HuidigeGridRij = 1;
    GridKolomIndex = 0;
    cpMutatieZoekRegel = 0;
    rekening_ = {};
    relatie_ = 0;
    relatieScherm_.clear();
    volgorde_ = 1;
    // Clearing from code does not emit textEdited, so this starts no search.
    ZoekVak->clear();
    ZoekVak->setVisible(ZoekModus());
    if (modus_ == MenuCode::KostenPlaatsen) {
        rekening_.soort = RekSoort::Kostenplaats;
        if (auto* kp = FormRegistry::Find<frmKostenPlaatsNew>()) {
            rekening_.nummer = kp->cpKostenPlaats;
            // Any value other than 2 counts as 1, by line.
            volgorde_ = kp->cpVolgorde == 2 ? 2 : 1;
        }
        const QString naam = KostenPlaats::Naam(rekening_.nummer);
        SetCaption(QStringLiteral("MutatieOverZicht Kostenplaats: ") + QString::number(rekening_.nummer) +
                   "  " + naam.toUpper());
    } else if (!ZoekModus()) {
        // The account the picker chose; it outlives the booking screen a line is opened in.
        const auto* kiezer = FormRegistry::Find<frmGrootboekenNew>();
        // The picker keeps the number as a double, hence the rounding. Without a picker, or with 0
        // in it, the text of the current account is used, and a text that yields no number gives
        // 0.
        rekening_.nummer = kiezer && kiezer->cpMutatieZoekReken != 0
                               ? qint64(std::llround(kiezer->cpMutatieZoekReken))
                               : MutatieSql::Nummer(HuidigRekeningNummer).value_or(0);
        rekening_.soort = MutatieOverzicht::SoortVan(HuidigeSubAdmin);
        QString titel = QStringLiteral("MutatieOverZicht Rekening: ") + HuidigRekeningNummer.toUpper() +
                        "  " + HuidigeRekeningNaam.toUpper();
        // Only an ordinary account needs these three settings, and they stay at their defaults
        // without a database. CenDSubAdminRekening is read after the call to
        // BepalenCenDSubAdminRekening, and that order has to stay.
        if (rekening_.soort == RekSoort::Gewoon) {
            if (DatabaseVerbinding) {
                rekening_.isBtwRekening = BTW::IsBTWRekening(rekening_.nummer);
                rekening_.isDagboekRekening = DagBoeken::IsTegenRekening(rekening_.nummer);
                frmBoekhouding::BepalenCenDSubAdminRekening();
                rekening_.cenD = CenDSubAdminRekening;
            }
        } else {
            relatie_ = HuidigRelatieNummer;
            // Also the mark by which Scherm_Unload knows where to go back to: filled means this
            // relation list, empty means the account picker.
            relatieScherm_ =
                QString(rekening_.soort == RekSoort::Debiteuren    ? SchermNaam::frmDebiteurenNew
                        : rekening_.soort == RekSoort::Crediteuren ? SchermNaam::frmCrediteurenNew
                                                                   : SchermNaam::frmSubAdministratiesNew);
            titel += "  (" + HuidigeRelatieNaam + ")";
        }
        SetCaption(titel);
        // Keeps a number that is already there; Scherm_Unload clears it.
        if (VorigRekeningNummer.isEmpty()) VorigRekeningNummer = HuidigRekeningNummer;
    } else {
        SetCaption(QStringLiteral("MutatieOverZicht"));
    }
    ZetRand(Rand::VastZonderKnoppen, QSize(Breedte, ZoekModus() ? ZoekHoogte : Hoogte));
    PostenWisselbaar = true;
    // Both this and SchikKnoppen depend on ZoekModus, for the third heading and the room for the
    // box, so they come after modus_ is set.
    MaakLijstLeeg();
    SchikKnoppen();
}

void frmMutatieOverZichtNew::MaakLijstLeeg() {
    MaakLeeg();
    // The search lists each line's account where the others list its relation.
    MSHFlexGrid1->SetTextMatrix(0, MutatieOverzicht::Relatie,
                                ZoekModus() ? QStringLiteral("Reken") : QStringLiteral("Relatie"));
    ZetTotalen({}, {});
}

// The balance is a plain sum, so both totals must come in with their sign: 100 and -40 give 60.
void frmMutatieOverZichtNew::ZetTotalen(const Bedrag& debet, const Bedrag& credit) {
    using PostenOpmaak::BedragTekst;
    MSHFlexGrid2->SetTextMatrix(0, 5, BedragTekst(debet));
    MSHFlexGrid2->SetTextMatrix(1, 5, BedragTekst(credit));
    MSHFlexGrid2->SetTextMatrix(1, 6, MutatieOverzicht::SaldoTekst(debet + credit));
}

// Runs at the first showing and again when an opened line's screen gives way to this one, so it
// reads the lines anew each time and changes made there are seen.
void frmMutatieOverZichtNew::Form_Activate() {
    if (!IsLoaded()) return;
    MagDoorgaan = false;
    // Every showing lists all lines; F5 narrows them to open items again.
    ToonAllePosten = true;
    // OpenBoeking saved the search's menu code in VorigeMenuKnop before putting its own in place;
    // this puts it back.
    if (VorigeMenuKnop == MenuCode::ZoekenNaarMutatieRegels) HuidigeMenuKnop = VorigeMenuKnop;
    // Taken and cleared at once, so that a later showing without an opened line does not jump to
    // an old row.
    const int terug = int(std::lround(cpMutatieZoekRegel));
    cpMutatieZoekRegel = 0;
    if (ZoekModus()) {
        // The search runs again for the text still in the box, at least as far as the row left.
        zoekMinimum_ = terug;
        // The first block is read within this call, so the row exists when it is tested below:
        // coming back to row 57 makes the first block max(40, 57) = 57 lines.
        ZoekNu();
    } else {
        ToonMutaties();
    }
    FlexGrid* g = MSHFlexGrid1;
    // Rows counts the heading too: with 10 lines it is 11, so row 10 can be returned to and row 11
    // cannot.
    if (terug > 0 && terug < g->Rows()) {
        // Back on the row of the line opened last (a shorter list: where the fill left it).
        clsmshflexgrid.fg_leavecell();
        g->SetRow(terug);
        g->SetTopRow(terug);
        clsmshflexgrid.fg_EnterCell();
        g->setFocus();
    } else if (ZoekModus()) {
        ZoekVak->setFocus();
    }
}

void frmMutatieOverZichtNew::ToonMutaties() {
    if (ZoekModus()) {
        ZoekNu();
        return;
    }
    const bool kostenplaats = rekening_.soort == RekSoort::Kostenplaats;
    // The values go by position, and one that does not apply is an empty text. Cost centre 12 by
    // date gives "12", "2" and three empty texts; an ordinary account gives its number and four
    // empty ones.
    const MutatieModi::Selectie s = MutatieModi::Kies(
        modus_, {QString::number(rekening_.nummer), kostenplaats ? QString::number(volgorde_) : QString(),
                 QString(), QString(), relatie_ ? QString::number(relatie_) : QString()});
    if (s.rij == 0 || !DatabaseVerbinding) {
        MaakLijstLeeg();
        return;
    }
    // A named object, so it lasts until the method returns. The cursor is declared after it and is
    // therefore destroyed before it.
    const MutatieOverzicht::ZonderKaart zonderKaart(*DatabaseVerbinding);
    platform::Cursor c(*DatabaseVerbinding, s.sql, s.params, s.kolommen);
    FlexGrid* g = MSHFlexGrid1;
    FlexGrid::Aanvulling rijen(*g, 1);
    MutatieOverzicht::Uitkomst u;
    // A selection that already carries an error is not read; its text takes the same way out as a
    // failed read.
    if (s.fout.isEmpty()) {
        u = MutatieOverzicht::Lees(c, rekening_, ToonAllePosten, rijen);
    } else {
        u.ok = false;
        u.fout = s.fout;
    }
    if (!u.ok) {
        // No half list: the list stays empty and the user is told why.
        rijen.Kort(0);
        // The bulk fill is ended with no rows before MaakLijstLeeg works on the same grid.
        rijen.Klaar();
        MaakLijstLeeg();
        PostenOpmaak::MeldLeesFout(QStringLiteral("De boekingsregels konden niet worden gelezen"), u.fout);
        return;
    }
    // No line left (none booked, or every invoice settled): an empty list, not the last one. The
    // rows are in the grid's cells already; it takes them as a list's fill leaves it.
    if (u.rijen == 0) rijen.Nieuw();
    // Drawing stays off until the rows and the current cell are set, so no state in between is
    // painted.
    g->SetRedraw(false);
    rijen.Klaar();
    g->SetRow(1);
    g->SetCol(0);
    g->SetRedraw(true);
    // These come from the read, not from the rows shown: with open items only, an invoice of 100
    // settled by -100 is gone from the list but still counts in both totals, and the balance is
    // the same either way.
    ZetTotalen(u.debet, u.credit);
    if (u.rijen > 0) MDIForm1::Instance().VerwijderMededeling();
    clsmshflexgrid.fg_EnterCell();
}

void frmMutatieOverZichtNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        KeyCode = 0;
        OpenRegel();
        return;
    case GridToetsen::vbKeyEscape:
        KeyCode = 0;
        Sluit();
        return;
    case 116: // F5: the controller has switched ToonAllePosten
        ToonMutaties();
        MSHFlexGrid1->setFocus();
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
    }
}

// Enter and Esc have done their work on key down; setting the character to 0 keeps the same press
// from being handled a second time.
void frmMutatieOverZichtNew::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == GridToetsen::vbKeyEscape) KeyAscii = 0;
}

void frmMutatieOverZichtNew::Command1_Click(int Index) {
    if (Index == Afsluiten) Sluit();
}

void frmMutatieOverZichtNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Sluit();
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmMutatieOverZichtNew::Sluit() {
    Unload();
}

void frmMutatieOverZichtNew::Scherm_Unload() {
    zoekTimer_.stop();
    // A search step still waiting in the event queue carries the old number, finds it changed and
    // returns without touching the grid.
    ++zoekGeneratie_;
    zoek_.reset();
    zoekActief_ = false;
    MDIForm1::Instance().VerwijderMededeling();
    // Closed by the user in an account's overview: back to where the account was chosen (closing
    // every screen for a menu item has cleared the menu code first).
    if (HuidigeMenuKnop == modus_ &&
        (modus_ == MenuCode::MutatieOverzicht || modus_ == MenuCode::MutatieOverzichtOpDatum)) {
        // A collective account goes back to its relation list, another account to the picker. If
        // the picker cannot be had as a LijstScherm, the cast gives null and no screen is shown.
        if (!relatieScherm_.isEmpty()) {
            MenuRoute::ToonScherm(relatieScherm_);
        } else if (auto* kiezer = qobject_cast<LijstScherm*>(
                       MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew)))) {
            kiezer->Show();
            kiezer->MSHFlexGrid1->setFocus();
        }
    }
    // Scherm_Load fills this only when it is empty, so a number left here would stand for the next
    // account too.
    VorigRekeningNummer.clear();
    HuidigeKolom = 0;
    // A search code left here would make Form_Activate turn the next overview's menu code into
    // that of the search.
    VorigeMenuKnop.clear();
    AlleenOmzetRekeningen = false;
}

void frmMutatieOverZichtNew::OpenRegel() {
    FlexGrid* g = MSHFlexGrid1;
    const int r = g->Row();
    // Leaves out the heading and the blank row that stands in an empty list.
    if (g->Rows() < 2 || r < 1 || g->TextMatrix(r, MutatieOverzicht::Dagboek).trimmed().isEmpty()) return;
    if (g->TextMatrix(r, MutatieOverzicht::Factuur).trimmed() != QLatin1String("F"))
        OpenBoeking(r);
    else
        OpenFactuur(r);
}

// Each check that can fail comes before the first global is written, so a refused line leaves the
// overview in view and its menu code unchanged. Keep new checks above that point.
bool frmMutatieOverZichtNew::OpenBoeking(int rij) {
    FlexGrid* g = MSHFlexGrid1;
    const QString code = g->TextMatrix(rij, MutatieOverzicht::Dagboek).trimmed();
    const QString soort = g->TextMatrix(rij, MutatieOverzicht::Factuur).trimmed();
    if (!DatabaseVerbinding) return false;
    const auto kop = DagBoeken::LeesKop(code);
    if (!kop) {
        GroeneMededeling(QStringLiteral("Het dagboek %1 van deze regel bestaat niet meer.").arg(code));
        return false;
    }
    const QString boek = kop->boek.toString();
    const QString tegen = kop->tegenRekening.isNull() ? QStringLiteral("0") : kop->tegenRekening.toString();
    const QString docNr = kop->docNr.toString().trimmed();
    Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New));
    if (!boeking) {
        MenuRoute::NietBeschikbaar();
        return false;
    }
    BoekingVanuitOverzicht = true;
    HuidigeActie = QStringLiteral("Wijzigen");
    // Must come before the next line, which overwrites the code being saved.
    VorigeMenuKnop = HuidigeMenuKnop;
    HuidigeMenuKnop = QString(MenuCode::Boeken);
    // The elements are journal, kind, contra account and "0". The old contra account is kept for
    // now; value(2) gives an empty text when the list is shorter.
    HuidigDagboek = QStringList{boek, soort, HuidigDagboek.value(2), QStringLiteral("0")};
    // The contra account is replaced only for kinds found in these letters: "B" with account 1000
    // gives journal, "B", "1000", "0". The isEmpty test is needed because contains is true for an
    // empty text.
    if (QStringLiteral("BFIVN").contains(soort) && !soort.isEmpty()) HuidigDagboek[2] = tegen;
    HuidigDagboekDocNr = docNr.isEmpty() ? QStringLiteral("J") : docNr;
    // This is the row in the grid, not the booking's line number, which goes into
    // HuidigRegelNummer.
    cpMutatieZoekRegel = rij;
    HuidigRegelNummer = g->TextMatrix(rij, MutatieOverzicht::RegelNr).trimmed();
    Hide();
    boeking->Show();
    // Cleared only after Show, so that the booking screen can still read it while it opens.
    HuidigeActie.clear();
    MagDoorgaan = true;
    GridKolomIndex = 0;
    return true;
}

bool frmMutatieOverZichtNew::OpenFactuur(int rij) {
    FlexGrid* g = MSHFlexGrid1;
    if (!DatabaseVerbinding) return false;
    const qint64 regel = g->TextMatrix(rij, MutatieOverzicht::RegelNr).toLongLong();
    const auto lijn = mutatieboeken::LeesRegelRelatie(*DatabaseVerbinding, regel);
    QString soort = QStringLiteral("D");
    // Only the search can show lines of other kinds here, so only there is the kind taken from the
    // line itself. A line that is gone then leaves it empty and ends at the next test; in the
    // other modes the check on lijn reports it.
    if (ZoekModus()) soort = lijn ? lijn->subAdmin : QString();
    // An invoice opens from its debtor line; other lines of the invoicing journal open nothing.
    if (soort != QLatin1String("D") && soort != QLatin1String("F")) return false;
    if (!lijn) {
        GroeneMededeling(QStringLiteral("Regel %1 bestaat niet meer.").arg(regel));
        return false;
    }
    const qint64 relat = lijn->relat;
    const auto naam = Debiteuren().Naam(relat);
    if (!naam) {
        GroeneMededeling(QStringLiteral("De debiteur %1 van deze factuur bestaat niet meer.").arg(relat));
        return false;
    }
    Form* editor = MenuRoute::Scherm(QString(SchermNaam::frmFactuurenArtikelenNew));
    if (!editor) {
        MenuRoute::NietBeschikbaar();
        return false;
    }
    // ZoekNu empties this global at each search, so it has to be set again for the editor.
    HuidigeSubAdmin = soort;
    FactuurBestaat = true;
    HuidigFactuurNummer = g->TextMatrix(rij, MutatieOverzicht::Boekst).trimmed();
    VolgendFactuurNummer = HuidigFactuurNummer;
    cpFactuurDatum = g->TextMatrix(rij, MutatieOverzicht::Datum);
    MutatieOverzichtDatum = cpFactuurDatum;
    HuidigRelatieNummer = relat;
    DebiteurGegevens.naam = naam->trimmed();
    // Unlike OpenBoeking, this leaves both menu codes as they are.
    BoekingVanuitOverzicht = true;
    HuidigeActie = QStringLiteral("Wijzigen");
    cpMutatieZoekRegel = rij;
    Hide();
    editor->Show();
    return true;
}

void frmMutatieOverZichtNew::SchikKnoppen() {
    if (!MSHFlexGrid2 || !ZoekVak) return; // during the base's construction
    const int marge = 4, knopH = 25, w = width(), h = height();
    const int zoekH = ZoekModus() ? Twips::ToPixels(285) + 2 : 0;
    const int totaalH = 2 * MSHFlexGrid2->rowHeight(0) + 4;
    // The three margins lie between list and totals, between totals and button, and below the
    // button. With h = 345, no search box and totals of 42, the list gets 345 - 42 - 25 - 12 = 266
    // pixels; in a very low window it gets 0, not less.
    const int gridH = std::max(0, h - zoekH - totaalH - knopH - 3 * marge);
    ZoekVak->setGeometry(0, 0, w, zoekH);
    MSHFlexGrid1->setGeometry(0, zoekH, w, gridH);
    int totaalB = 0;
    for (int c = 0; c < 7; ++c)
        totaalB += Twips::ToPixels(TotaalBreedte[c]);
    MSHFlexGrid2->setGeometry(0, zoekH + gridH + marge, std::min(w, totaalB + 4), totaalH);
    // The balance column ends at the screen's edge when the screen is narrower than the totals.
    const int saldoB = Twips::ToPixels(TotaalBreedte[6]);
    // Takes off what the totals are too wide: a 280 pixel column, 783 for all columns and a screen
    // of 762 give 280 - (783 + 4 - 762) = 255. On a wider screen the difference is negative and
    // the inner min keeps 280; the column never goes below 1.
    MSHFlexGrid2->setColumnWidth(6, std::max(1, std::min(saldoB, saldoB - (totaalB + 4 - w))));
    QPushButton* k = Knop(Afsluiten);
    const int kb = std::max(Twips::ToPixels(1095), k->sizeHint().width());
    k->setGeometry(w - kb - marge, h - knopH - marge, kb, knopH);
}

// Built at the first call and kept, because callers get a reference to it.
const GridRegels& frmMutatieOverZichtNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.enterOpentRegel = true;
        r.omhoogNaarZoekveld = true;
        return r;
    }();
    return regels;
}
