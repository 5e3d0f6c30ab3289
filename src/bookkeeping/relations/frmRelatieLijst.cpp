/*
 * Lists the relations of one kind (debtors, creditors or sub-administrations) and hands the chosen
 * one to another screen. The global menu code decides the caption, the starting row and what Enter
 * does. Rows come from the kind's record class through VulLijst or ZoekNaar; a choice goes through
 * Kies, which finds the road for the menu code and leaves the number in HuidigRelatieNummer for
 * the next screen. In booking mode loading saves the booking line's texts and unloading puts them
 * back, so the menu code must not change in between.
 */
#include "bookkeeping/relations/frmRelatieLijst.h"

#include "bookkeeping/bookings/ZijLijsten.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieAdresLijst.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/RecordSet.h"
#include "platform/TekstVouw.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace module1ext;
using platform::FlexGrid;

namespace {

// Null becomes an empty string and padding is cut, so ZetRijen hands the grid plain text in each
// cell.
QString tekstVan(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The booking screen's grid, when the booking screen is part of the program.
FlexGrid* boekingsGrid() {
    Form* f = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New));
    // The grid is found by its object name; the result is null when the screen or the grid is
    // missing, so callers test it before writing to the booking line.
    return f ? f->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1")) : nullptr;
}

// Together with the debtor kind this decides whether a choice belongs to an invoice or to an
// ordinary booking line; loading, choosing, closing and unloading all ask it and must agree.
bool factuurDagboek() {
    return HuidigDagboek.value(1) == QLatin1String("F");
}

} // namespace

frmRelatieLijst::frmRelatieLijst(RelatieSoort soort)
    : LijstScherm(QString::fromLatin1(Soort(soort).lijstScherm),
                  {"&Afsluiten", "&Invoeren", "&Verwijderen", "&Wijzigen"}),
      soort_(soort), klasse_(soort) {
    ZetRand(Rand::VastZonderKnoppen);
    resize(platform::Twips::ToPixels(12189), platform::Twips::ToPixels(5925));
    Label3_ = new QLabel(QStringLiteral("<F3>=Zoek naar"), this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setFrameShape(QFrame::Box);
    Text3_ = new QLineEdit(this);
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text3_->hide();
    // Without the filter eventFilter would not see the box's keys, and neither Enter, Esc nor the
    // delayed search would work.
    Text3_->installEventFilter(this);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setWordWrap(true);
    Label2_->hide();
    // Starting a running timer again restarts its wait, so a burst of keys ends in one search.
    zoekTimer_.setSingleShot(true);
    connect(&zoekTimer_, &QTimer::timeout, this, [this] { ZoekNaar(Text3_->text()); });
    // Laid out a second time because the base's own pass came too early for the hint and the box.
    SchikKnoppen();
}

void frmRelatieLijst::SchikKnoppen() {
    LijstScherm::SchikKnoppen();
    if (!Label3_ || !Text3_) return; // the base lays the buttons out before these exist
    // The search hint and its box stand in the row of the buttons, after the last one, at
    // whatever size the screen has.
    int x = 0;
    // Knop gives null past the last button, which ends the loop. The result is the rightmost edge
    // plus 8 pixels: a last button at x 100 and 80 wide has right() 179, so the hint starts at
    // 187.
    for (int i = 0; Knop(i); ++i)
        x = std::max(x, Knop(i)->geometry().right() + 8);
    // Needs at least one button; the first one gives the row's height and top.
    const int y = Knop(0)->y();
    // The hint as designed, or as wide as its text needs to be read whole.
    Label3_->setGeometry(x, y, std::max(platform::Twips::ToPixels(1455), Label3_->sizeHint().width()),
                         Knop(0)->height());
    Text3_->setGeometry(x + Label3_->width() + 4, y, platform::Twips::ToPixels(975) + 40, Knop(0)->height());
}

std::span<const LijstKolom> frmRelatieLijst::Kolommen() const {
    // The order of the entries is the order of the column constants used with TextMatrix, and of
    // velden in ZetRijen; change them together. The array is static because the returned span only
    // points at it. The three PA columns are 1 wide: they carry data and are not meant to be read
    // on screen.
    static const LijstKolom k[AantalKolommen] = {
        {"Nummer", 1050, FlexGrid::flexAlignRightCenter, 6, "Nummer"},
        {"Zoekargument", 1650, FlexGrid::flexAlignLeftCenter, 12, "Zoekargument"},
        {"Naam", 2650, FlexGrid::flexAlignLeftCenter, 32, "Naam"},
        {"Straat", 2650, FlexGrid::flexAlignLeftCenter, 32, "Straat"},
        {"Postcode", 1100, FlexGrid::flexAlignLeftCenter, 8, "Postcode"},
        {"Plaats", 2650, FlexGrid::flexAlignLeftCenter, 25, "Plaats"},
        {"PA", 1, FlexGrid::flexAlignLeftCenter, 0, "PA"},
        {"PA_C", 1, FlexGrid::flexAlignLeftCenter, 0, "PA_PC"},
        {"PA_Plaats", 1, FlexGrid::flexAlignLeftCenter, 0, "PA_PLAATS"},
        SleutelKolom("NR"),
    };
    return k;
}

module1ext::SchermStatus frmRelatieLijst::Status() const {
    // Enter always reaches the screen's dispatch; a mouse click picks only for the pickers.
    const bool eigen = HuidigeMenuKnop.startsWith(QLatin1String(Info().codeBegin));
    // SluitNaKeuze is the one value here that depends on the menu code. For debtors, whose own
    // codes start with "menuknop51", code "menuknop512" gives false and "menuknop31" gives true.
    return {.ComboKolom = -1,
            .LijstModus = true,
            .RegelOpen = false,
            .HuidigeActie = {},
            .MagDoorgaan = true,
            .ZoekTekst = {},
            .EersteInvoerKolom = 0,
            .EnterDoorgeven = true,
            .SluitNaKeuze = !eigen};
}

QString frmRelatieLijst::HelpOnderwerp() const {
    const QString code = HuidigeMenuKnop;
    const QString b = QLatin1String(Info().codeBegin);
    // Choosing for a booking shares the help page of the fixed data; a code without a page of its
    // own gives an empty string.
    if (code == MenuCode::Boeken || code == b + '1') return QLatin1String(Info().helpGegevens);
    if (code == b + '2') return QLatin1String(Info().helpKaart);
    if (code == b + '3') return QLatin1String(Info().helpPosten);
    if (code == QLatin1String("menuknop101")) return QStringLiteral("AfdrukkenNAWGegevens.htm");
    return {};
}

void frmRelatieLijst::Scherm_Load() {
    const auto& info = Info();
    const QString code = HuidigeMenuKnop;
    const QString b = QLatin1String(info.codeBegin);
    const QString titel = QLatin1String(info.titel);
    SetCaption(titel);
    Label3_->setText(QStringLiteral("<F3>=Zoek naar"));
    Text3_->clear();
    Text3_->hide();
    // Set before the collective account is looked up below, which takes this letter as its key. In
    // booking mode Scherm_Unload decides whether the letter survives the list.
    HuidigeSubAdmin = QLatin1String(info.letter);
    if (code.startsWith(b) || code == MenuCode::Boeken) {
        // Command1_KeyDown looks at this button's text to choose between editing and printing, so
        // these menu codes put the editing text back.
        Knop(Wijzigen)->setEnabled(true);
        Knop(Wijzigen)->setText(QStringLiteral("&Wijzigen"));
    }
    if (code == b + '1') SetCaption(titel + " Vaste gegevens");
    if (code == b + '2') SetCaption(titel + " Grootboekkaart");
    if (code == b + '3') SetCaption(titel + " Relatie Posten");
    Label2_->hide();
    // The fixed-data mode does not need a collective account and skips the lookup; without a
    // database there is nothing to look up.
    if (code != b + '1' && DatabaseVerbinding) {
        if (const auto rekening = RelatieOpzoeken::VerzamelRekening(HuidigeSubAdmin)) {
            HuidigRekeningNummer = QString::number(rekening->nummer);
            HuidigeRekeningNaam = rekening->naam;
        } else {
            GroeneMededeling(QLatin1String(info.geenRekening));
            // A missing account alone gives just the status message and the list stays usable. The
            // long explanation appears only when there are no relations of this kind either.
            if (klasse_.Aantal() == 0) {
                const QString kind = soort_ == RelatieSoort::Debiteur    ? QStringLiteral("debiteuren")
                                     : soort_ == RelatieSoort::Crediteur ? QStringLiteral("crediteuren")
                                                                         : QStringLiteral("Subadministratie");
                // Debtors and creditors are told to mark the account "die u daarvoor wilt
                // aanmerken"; the sub-administrations' line goes without it.
                const QString plaatsRegel =
                    (soort_ == RelatieSoort::SubAdmin
                         ? QStringLiteral(
                               "Plaats een '%1' in de kolom Rel van de grootboekrekening in het scherm "
                               "'grootboekrekeningen' om dit alsnog te doen.")
                         : QStringLiteral(
                               "Plaats een '%1' in de kolom Rel van de grootboekrekening die u daarvoor "
                               "wilt aanmerken in het scherm 'grootboekrekeningen' om dit alsnog te "
                               "doen."))
                        .arg(QLatin1String(info.letter));
                Label2_->setText(QStringList{
                    QStringLiteral("Er zijn geen boekingsregels gevonden voor deze keuze."),
                    QStringLiteral("U heeft geen grootboekrekening aangemerkt als %1- rekening.").arg(kind),
                    plaatsRegel,
                    QStringLiteral("Wanneer u meerdere grootboekrekeningen aangemerkt hebt als %1- "
                                   "rekening, dan vraagt het programma naar de te gebruiken rekening.")
                        .arg(kind)}
                                     .join(QStringLiteral("\r\n")));
                Label2_->setGeometry(0, 0, platform::Twips::ToPixels(6975), platform::Twips::ToPixels(1575));
                Label2_->show();
                // The label lies at the top left corner, where the grid may be; raising it keeps
                // other widgets of the screen from covering it.
                Label2_->raise();
            }
        }
    } else if (code == b + '1' && soort_ == RelatieSoort::Debiteur) {
        // Replaces the caption with "Vaste gegevens" that was set above for this same code; the
        // other kinds keep that one.
        SetCaption(QStringLiteral("Debiteuren Vaste Gegevens"));
    }
    // Must come before the jumps below, because GaNaarNummer searches the rows already in the
    // grid.
    VulLijst();
    if (code == MenuCode::Boeken) {
        if (factuurDagboek() && soort_ == RelatieSoort::Debiteur) {
            // An existing invoice puts the cursor on its own relation. For a new one the number
            // typed in the invoice choice screen is used; text that is not a number converts to 0,
            // which lands on the first row.
            if (FactuurBestaat) {
                if (FactuurRelatieNummer > 0) GaNaarNummer(FactuurRelatieNummer);
            } else if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmFactuurKiezen))) {
                if (auto* veld = f->findChild<QLineEdit*>(QStringLiteral("Text1(1)")))
                    GaNaarNummer(veld->text().toLongLong());
            }
        } else {
            GaNaarNummer(HuidigRelatieNummer);
            HuidigeGridRij = MSHFlexGrid1->Row();
        }
        // Scherm_Unload copies this back, so the two assignments belong together: saving later
        // would keep texts already changed by the list.
        BewaardeRegelTeksten = OudeRegelTeksten;
        GridKolomIndex = 3;
    } else if ((code.startsWith(QLatin1String("menuknop3")) || code.startsWith(QLatin1String("menuknop5"))) &&
               DatabaseVerbinding) {
        // With nothing remembered the start is 0 for debtors and 1 for the other kinds. That
        // number need not exist, so the cursor moves only after Bestaat confirms it.
        HuidigRelatieNummer =
            Relaties::LaatstGekozen(soort_).value_or(soort_ == RelatieSoort::Debiteur ? 0 : 1);
        if (klasse_.Bestaat(HuidigRelatieNummer)) {
            HuidigeGridRij = double(HuidigRelatieNummer);
            GaNaarNummer(HuidigRelatieNummer);
        }
    }
    if (soort_ == RelatieSoort::SubAdmin && MSHFlexGrid1->TextMatrix(1, Nummer).isEmpty())
        GroeneMededeling(QStringLiteral("Er zijn geen subadministraties."));
}

void frmRelatieLijst::Scherm_Unload() {
    // A search still waiting would otherwise refill the grid after the screen has closed.
    zoekTimer_.stop();
    MDIForm1::Instance().VerwijderMededeling();
    if (HuidigeMenuKnop == MenuCode::Boeken) {
        // The booking screen finds its line's saved texts as they were before the list opened.
        OudeRegelTeksten = BewaardeRegelTeksten;
        HuidigeActie = QStringLiteral("Wijzigen");
        RegelOpen = true;
        if (!factuurDagboek() || soort_ != RelatieSoort::Debiteur) {
            // Outside the invoice choice the letter in HuidigeSubAdmin stays only if the booking
            // line's account, column 1, equals the contra account of this kind.
            // Sub-administrations, a missing account or a missing booking grid leave this false,
            // and the letter is cleared.
            bool blijft = false;
            if (soort_ != RelatieSoort::SubAdmin) {
                const auto tegen = RelatieOpzoeken::TegenRekening(QLatin1String(Info().boekSoort));
                FlexGrid* g = boekingsGrid();
                if (tegen && g) blijft = g->TextMatrix(g->Row(), 1).trimmed() == QString::number(*tegen);
            }
            if (!blijft) HuidigeSubAdmin.clear();
        }
    } else {
        HuidigeActie.clear();
    }
}

void frmRelatieLijst::Form_Activate() {
    if (HuidigeMenuKnop != MenuCode::Boeken) return;
    HuidigeActie = BewaardeActie;
    // The line counts as open exactly when an action was saved before the list came up.
    RegelOpen = !HuidigeActie.isEmpty();
    MagDoorgaan = true;
    LijstModus = true;
    clsmshflexgrid.Tb_KeyDown(0, 0);
    // The key that opened the list from the booking screen becomes the first search letter: 'b'
    // (98) is searched as 'B' (66) in the Zoekargument column. Zero and Enter (13) are no search
    // letters.
    if (cpKarakteruitBalans1 != 0 && cpKarakteruitBalans1 != 13) {
        // GaNaarNummer has left a relation number here during loading; the typed letter must start
        // a new search text instead of following it.
        ZoekTekst.clear();
        clsmshflexgrid.MSHZoekFunctie(QChar(cpKarakteruitBalans1).toUpper().unicode(), Zoekargument);
        // Cleared so that a later activation does not repeat the same search.
        cpKarakteruitBalans1 = 0;
    } else {
        GridKolomIndex = 0;
    }
}

// --- filling and searching --------------------------------------------------------------------

void frmRelatieLijst::VulLijst() {
    // Emptied together with the refill, because the grid's Esc takes text in this box as a sign
    // that the list is still filtered.
    Text3_->clear();
    auto q = klasse_.LijstRegels();
    // A failed query leaves an empty grid here, whereas ZoekNaar keeps the rows it had.
    if (!q) return MaakLeeg();
    VulRijen(*q);
}

void frmRelatieLijst::ZetRijen(platform::RecordSet& rs) {
    // Field positions are looked up once, in the grid's column order; NUM comes last and fills the
    // key column. Note that the Straat column is read from the field Adres.
    const int velden[] = {rs.Index("Nummer"), rs.Index("Zoekargument"), rs.Index("Naam"),
                          rs.Index("Adres"),  rs.Index("PC"),           rs.Index("Plaats"),
                          rs.Index("PA"),     rs.Index("PA_PC"),        rs.Index("PA_PLAATS"),
                          rs.Index("NUM")};
    std::vector<QStringList> rijen;
    rijen.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList rij;
        for (int v : velden)
            rij << tekstVan(rs.Value(v));
        rijen.push_back(std::move(rij));
    }
    VulRijen(rijen);
}

void frmRelatieLijst::ZoekNaar(const QString& tekst) {
    // When called directly, by F3 or Enter, this drops the pending search so that the same text is
    // not searched twice.
    zoekTimer_.stop();
    VorigeMenuKnop = QStringLiteral("ZoekenNaar");
    // Square brackets and the apostrophe are refused: with such text, as in 't Anker, the box is
    // emptied, no query runs and the grid keeps its rows.
    if (tekst.contains('[') || tekst.contains(']') || tekst.contains('\'')) {
        Text3_->clear();
        return;
    }
    if (!DatabaseVerbinding) return;
    // The record class's search, read straight into the grid's columns (hidden ones included).
    NietGevonden = 0;
    auto q = klasse_.LijstRegels(tekst);
    if (!q) return;
    VulRijen(*q);
    clsmshflexgrid.fg_EnterCell();
}

void frmRelatieLijst::GaNaarNummer(qint64 nummer) {
    auto* g = MSHFlexGrid1;
    // Row 0 is the heading, so fewer than two rows means there is no relation to go to.
    if (g->Rows() < 2) return;
    // The rows are in number order: the first whose number is at least the one sought, else the last.
    int laag = 1, hoog = g->Rows() - 1;
    // The test on the last row guarantees that a match exists, so the halving needs no "not found"
    // case. With 10, 20, 30, 40 in rows 1 to 4 and 25 sought: mid 2 holds 20, laag becomes 3; mid
    // 3 holds 30, hoog becomes 3; row 3 is chosen. Seeking 50 fails this test and takes row 4;
    // zero or less stays on row 1.
    if (nummer > 0 && g->TextMatrix(hoog, Nummer).toLongLong() >= nummer) {
        while (laag < hoog) {
            const int mid = (laag + hoog) / 2;
            if (g->TextMatrix(mid, Nummer).toLongLong() >= nummer)
                hoog = mid;
            else
                laag = mid + 1;
        }
    } else if (nummer > 0) {
        laag = g->Rows() - 1;
    }
    g->SetRow(laag);
    g->SetCol(Nummer);
    // Keeps up to three earlier rows in view above the cursor: row 10 gives top row 7, and row 2
    // gives 1, as the heading may not be the top row.
    g->SetTopRow(std::max(1, laag - 3));
    ZoekTekst = QString::number(nummer);
    GridKolomIndex = 0;
}

bool frmRelatieLijst::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text3_) {
        if (event->type() == QEvent::KeyPress) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyEscape) {
                ZoekToetsNeer(code);
                // Handled here and not passed on, so the box and the base class do not act on the
                // same key again.
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
            // The release of Enter or Esc follows a press that was already dealt with above;
            // without this test it would start another search. A hidden box does not search
            // either.
            if (code != GridToetsen::vbKeyReturn && code != GridToetsen::vbKeyEscape && Text3_->isVisible()) {
                // A short pause after the last key, then one search of what the box holds.
                if (code == GridToetsen::vbKeyF3)
                    ZoekNaar(Text3_->text());
                else
                    zoekTimer_.start(ZoekVertraging);
            }
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

void frmRelatieLijst::ZoekToetsNeer(int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // Enter in an empty box does nothing, and the focus stays in the box.
        if (Text3_->text().isEmpty()) return;
        // An active timer means the grid lags behind the box. Searching now makes the rows match
        // the text before the grid gets the focus.
        if (zoekTimer_.isActive()) ZoekNaar(Text3_->text());
        MSHFlexGrid1->setFocus();
    } else if (KeyCode == GridToetsen::vbKeyEscape) {
        // Esc closes the box but keeps its text and the filtered rows. The next Esc, now in the
        // grid, finds that text and restores the whole list; the one after that closes the screen.
        zoekTimer_.stop();
        MSHFlexGrid1->setFocus();
        Text3_->hide();
        Label3_->setText(QStringLiteral("<F3>=Zoek naar"));
        // The current row's number becomes the search text before SpringNaarPlek is called,
        // replacing whatever an earlier search left there.
        ZoekTekst = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nummer);
        clsmshflexgrid.SpringNaarPlek();
    }
}

// --- keys and dispatch -----------------------------------------------------------------------

void frmRelatieLijst::MSHFlexGrid1_GotFocus() {
    const qint64 n = RijNummer();
    // With no relation under the cursor the old value stays. The delete button does not rely on
    // this one and asks again for its own row.
    if (n > 0) MagVerwijderen = !Relaties::HeeftBoekingen(soort_, n);
    // For these menu codes the list serves to pick one relation, so a choice closes it; under the
    // kind's own codes it is not closed by the choice itself.
    if (HuidigeMenuKnop.startsWith(QLatin1String("menuknop3")) || HuidigeMenuKnop == MenuCode::Boeken) {
        EnterDoorgeven = true;
        SluitNaKeuze = true;
        HuidigeActie.clear();
        LijstModus = true;
        RegelOpen = false;
    } else if (HuidigeMenuKnop.startsWith(QLatin1String(Info().codeBegin))) {
        SluitNaKeuze = false;
        EnterDoorgeven = true;
    }
}

void frmRelatieLijst::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // KeyCode is a reference; setting it to 0 before acting tells the caller that the key has
        // been used.
        KeyCode = 0;
        Kies();
    } else if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        MDIForm1::Instance().VerwijderMededeling();
        // VulLijst empties the box as well, so this branch cannot be taken twice in a row without
        // new search text, and the following Esc closes the list.
        if (!Text3_->text().isEmpty()) {
            VulLijst();
            Label3_->setText(QStringLiteral("<F3>=Zoek naar"));
            return;
        }
        SluitEnKeerTerug();
    } else {
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
    }
}

void frmRelatieLijst::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == GridToetsen::vbKeyTab || KeyAscii == GridToetsen::vbKeyEscape ||
        KeyAscii == GridToetsen::vbKeyReturn) {
        KeyAscii = 0;
        return;
    }
    // With the search box closed, digits and capitals are dropped here; with it open they pass, so
    // they can reach the box. Lower-case letters pass in both cases.
    if (!Text3_->isVisible() &&
        ((KeyAscii >= '0' && KeyAscii <= '9') || (KeyAscii >= 'A' && KeyAscii <= 'Z')))
        KeyAscii = 0;
}

qint64 frmRelatieLijst::RijNummer() const {
    if (MSHFlexGrid1->Rows() < 2) return 0;
    // Text that is not a number gives 0, the same answer as an empty list, so 0 must be read as
    // "no relation here".
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nummer).trimmed().toLongLong();
}

bool frmRelatieLijst::Bewerkbaar() const {
    return MSHFlexGrid1->Rows() >= 2 &&
           !MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Nummer).trimmed().isEmpty();
}

void frmRelatieLijst::BewaarLaatste() {
    // Saves what HuidigRelatieNummer holds, so callers must set that first. Scherm_Load reads it
    // back to place the cursor the next time.
    Relaties::BewaarLaatstGekozen(soort_, HuidigRelatieNummer);
}

void frmRelatieLijst::Kies() {
    // Enter's roads by menu code, tried in order; the first that fits acts on the current row.
    // A code of the kind's own is written by its last digit.
    using Actie = void (frmRelatieLijst::*)();
    struct Route {
        const char* code;
        bool eigen;
        Actie actie;
    };
    // Codes are compared whole, not by their beginning, so "menuknop101" does not take the road of
    // "menuknop1". For debtors the entry "2" becomes "menuknop51" + "2" = "menuknop512", the
    // ledger card.
    static const Route routes[] = {
        {"menuknop31", false, &frmRelatieLijst::KiesVoorMutatieOverzicht},
        {"menuknop32", false, &frmRelatieLijst::KiesVoorMutatieOverzicht},
        {"1", true, &frmRelatieLijst::KiesBewerken},
        {"2", true, &frmRelatieLijst::KiesKaart},
        {"3", true, &frmRelatieLijst::KiesPosten},
        {"menuknop1", false, &frmRelatieLijst::KiesVoorBoeking},
    };
    for (const Route& r : routes) {
        const QString code =
            r.eigen ? QLatin1String(Info().codeBegin) + QLatin1String(r.code) : QString::fromLatin1(r.code);
        if (HuidigeMenuKnop != code) continue;
        // No relation under the cursor (an empty list, a search without matches): nothing.
        if (!Bewerkbaar()) return;
        (this->*r.actie)();
        // Set after the action, because several actions unload this screen and Scherm_Unload or
        // the next screen may touch the same shared state.
        RegelOpen = true;
        return;
    }
    RegelOpen = true;
}

void frmRelatieLijst::KiesVoorMutatieOverzicht() {
    HuidigRelatieNummer = RijNummer();
    HuidigeRelatieNaam = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Naam);
    BewaarLaatste();
    Form* overzicht = MenuRoute::Scherm(QString(SchermNaam::frmMutatieOverZichtNew));
    // Tested before Hide, so that the list stays in view when the overview cannot be opened.
    if (!overzicht) return MenuRoute::NietBeschikbaar();
    Hide(); // shown again when the overview closes
    // Unloading first keeps the overview from coming up with the relation of an earlier visit.
    overzicht->Unload();
    overzicht->Show();
}

void frmRelatieLijst::KiesBewerken() {
    HuidigRelatieNummer = RijNummer();
    HuidigeRelatieNaam = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Naam);
    BewaarLaatste();
    // OpenBewerkScherm makes the same test, but by then the list would be hidden and the user
    // would be left without a screen.
    if (!MenuRoute::Scherm(QLatin1String(Info().bewerkScherm))) return MenuRoute::NietBeschikbaar();
    Hide(); // the edit screen writes its save into this list and shows it again
    OpenBewerkScherm(QStringLiteral("Wijzigen"));
}

void frmRelatieLijst::KiesKaartOfPosten(bool kaart) {
    const auto& info = Info();
    HuidigRelatieNummer = RijNummer();
    const int r = MSHFlexGrid1->Row();
    if (kaart) {
        // The ledger card's print heads with the relation's name and postal address.
        if (soort_ == RelatieSoort::Debiteur) {
            DebiteurGegevens.naam = MSHFlexGrid1->TextMatrix(r, Naam);
            DebiteurGegevens.pa = MSHFlexGrid1->TextMatrix(r, Straat);
            DebiteurGegevens.pa_pc = MSHFlexGrid1->TextMatrix(r, Postcode);
            DebiteurGegevens.pa_plaats = MSHFlexGrid1->TextMatrix(r, Plaats);
        } else if (soort_ == RelatieSoort::Crediteur) {
            HuidigeRelatieNaam = MSHFlexGrid1->TextMatrix(r, Naam);
        }
    }
    BewaarLaatste();
    // Booking lines of the relation up to the end of the booking period: its items' lines (those
    // that move its collective account, combined bookings included), as the card and the items
    // list read them.
    if (!Relaties::HeeftKaartRegels(soort_, HuidigRelatieNummer, LeesDatum(BoekingsPeriodeTot))) {
        // The list stays open with the focus in the grid, so another relation can be chosen at
        // once; the refused one has already been stored as the last chosen.
        GroeneMededeling(QLatin1String(kaart ? info.geenKaart : info.geenPosten));
        MSHFlexGrid1->setFocus();
        return;
    }
    const QString doel =
        QString(kaart ? SchermNaam::frmRelatieGrootboekKaartNew : SchermNaam::frmRelatiePostenNew);
    if (!MenuRoute::Scherm(doel)) return MenuRoute::NietBeschikbaar();
    // Closed before the target opens: Scherm_Unload clears HuidigeActie and the status message,
    // which would otherwise wipe what the new screen has just set.
    Unload();
    MenuRoute::ToonScherm(doel);
}

void frmRelatieLijst::KiesVoorBoeking() {
    const qint64 n = RijNummer();
    HuidigRelatieNummer = n;
    if (soort_ == RelatieSoort::Debiteur) {
        // FactuurKiesVeld 1 fills the invoice debtor, 2 the delivery relation and 0 both. Choosing
        // relation 25 with value 2 therefore leaves the invoice debtor as it was.
        if (FactuurKiesVeld == 1 || FactuurKiesVeld == 0) {
            FactuurDebiteurNummer = n;
            FactuurRelatieNummers[0] = n;
        }
        if (FactuurKiesVeld == 2 || FactuurKiesVeld == 0) {
            AfleverDebiteurNummer = n;
            FactuurRelatieNummers[1] = n;
        }
    } else if (soort_ == RelatieSoort::Crediteur && (FactuurKiesVeld == 2 || FactuurKiesVeld == 0)) {
        AfleverDebiteurNummer = n;
    }
    BewaarLaatste();
    klasse_.Get(HuidigRelatieNummer);

    if (factuurDagboek() && soort_ == RelatieSoort::Debiteur) {
        // The invoice choice takes the debtor or the delivery-address relation.
        if (FactuurKiesVeld == 1 || FactuurKiesVeld == 2) {
            FactuurRelatieNummers[FactuurKiesVeld - 1] =
                FactuurKiesVeld == 1 ? FactuurDebiteurNummer : AfleverDebiteurNummer;
            klasse_.Get(FactuurRelatieNummers[FactuurKiesVeld - 1]);
            // The screen is known here only as a Form, so its method is called by name; renaming
            // it there would not give a compile error here.
            if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmFactuurKiezen)))
                QMetaObject::invokeMethod(f, "StuurNAWGegevensNaarScherm", Q_ARG(int, FactuurKiesVeld));
        }
        // The invoice road ends here for each value of FactuurKiesVeld, and the booking line below
        // is not touched.
        Unload();
        return;
    }
    // Booking entry: the relation into the booking line and the relation panel.
    FlexGrid* g = boekingsGrid();
    if (g) {
        const int r = g->Row();
        if (const auto rekening = RelatieOpzoeken::VerzamelRekening(QLatin1String(Soort(soort_).letter))) {
            const QString rek = QString::number(rekening->nummer);
            // Sub-administrations always take their collective account; the others only when
            // the line already stands on it, to show its name.
            if (soort_ == RelatieSoort::SubAdmin || g->TextMatrix(r, 1).trimmed() == rek) {
                g->SetTextMatrix(r, 1, rek);
                g->SetTextMatrix(r, 2, rekening->naam);
            }
        }
        // Column 3 gets the relation number whatever happened to the account in columns 1 and 2.
        g->SetTextMatrix(r, 3, QString::number(HuidigRelatieNummer));
    }
    // The panel is an extra: without the screen, the panel, the database or a row for this
    // relation it is skipped, and the booking line keeps its number.
    if (Form* boeking = MenuRoute::Scherm(QString(SchermNaam::frmBalans1New))) {
        QMetaObject::invokeMethod(boeking, "ListViewColumnHeaders4");
        // The panel's row as the booking screen writes it itself.
        if (auto* paneel = boeking->findChild<QTreeWidget*>(QStringLiteral("ListView4"));
            paneel && DatabaseVerbinding)
            if (auto rij = ZijLijsten::RelatieRij(*DatabaseVerbinding, QLatin1String(Soort(soort_).letter),
                                                  HuidigRelatieNummer))
                paneel->addTopLevelItem(new QTreeWidgetItem(*rij));
    }
    HuidigeKolom = 4;
    GridKolomIndex = 4;
    // After a choice entry goes on in column 4; leaving the list without one returns to column 3,
    // see SluitEnKeerTerug.
    if (g) g->SetCol(4);
    Unload();
    // Given after the list has closed, so that its closing cannot take the focus away from the
    // booking line.
    if (g) g->setFocus();
}

void frmRelatieLijst::SluitEnKeerTerug() {
    // Copied before Unload, so the way back follows the code the list was open under even if
    // closing changes the global.
    const QString code = HuidigeMenuKnop;
    GridKolomIndex = 3;
    Unload();
    if (code == MenuCode::Boeken) {
        // For a debtor in an invoicing journal the list belongs to the invoice choice, so the
        // booking grid is not given the focus.
        if (!(factuurDagboek() && soort_ == RelatieSoort::Debiteur))
            if (FlexGrid* g = boekingsGrid()) {
                g->SetCol(3);
                g->setFocus();
            }
    } else if (code.startsWith(QLatin1String("menuknop5"))) {
        MenuRoute::ToonScherm(QString(SchermNaam::frmRelatiesMenu));
    } else if (code.startsWith(QLatin1String("menuknop3"))) {
        if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew))) {
            f->Show();
            if (auto* g = f->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1"))) {
                g->SetCol(0);
                g->setFocus();
            }
        }
    }
}

void frmRelatieLijst::OpenBewerkScherm(const QString& actie) {
    // Callers set HuidigRelatieNummer themselves where the action concerns an existing relation;
    // this method passes on only the action word.
    HuidigeActie = actie;
    Form* f = MenuRoute::Scherm(QLatin1String(Info().bewerkScherm));
    if (!f) return MenuRoute::NietBeschikbaar();
    f->Unload();
    f->Show();
}

// --- buttons ---------------------------------------------------------------------------------

void frmRelatieLijst::Command1_Click(int Index) {
    // While the search box is open a click on a button is Esc in the grid.
    if (Text3_->isVisible()) {
        // The button's own function is not carried out, whichever button it was. With text in the
        // box the whole list comes back; with an empty box the screen closes.
        int k = GridToetsen::vbKeyEscape;
        MSHFlexGrid1_KeyDown(k, 0);
        return;
    }
    // A click is passed on as Enter, so mouse and keyboard share one road in Command1_KeyDown.
    int k = GridToetsen::vbKeyReturn;
    Command1_KeyDown(Index, k, 0);
}

void frmRelatieLijst::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    if (KeyCode != GridToetsen::vbKeyReturn) return LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
    KeyCode = 0;
    switch (Index) {
    case Afsluiten: {
        const QString code = HuidigeMenuKnop;
        Unload();
        if (code.startsWith(QLatin1String("menuknop3"))) {
            if (Form* f = MenuRoute::Scherm(QString(SchermNaam::frmGrootboekenNew))) {
                f->Show();
                if (auto* g = f->findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1"))) {
                    g->SetCol(0);
                    g->setFocus();
                }
            }
        } else if (code.startsWith(QLatin1String("menuknop5"))) {
            MenuRoute::ToonScherm(QString(SchermNaam::frmRelatiesMenu));
        }
        break;
    }
    case Invoeren:
        // No row is needed for a new relation, so this works on an empty list, unlike deleting and
        // changing.
        OpenBewerkScherm(QStringLiteral("Invoeren"));
        break;
    case Verwijderen: {
        MDIForm1::Instance().VerwijderMededeling();
        HuidigeActie = QStringLiteral("Verwijderen");
        if (!Bewerkbaar()) return;
        HuidigRelatieNummer = RijNummer();
        LijstRijNummer = MSHFlexGrid1->Row();
        // The guard asks about the row under the cursor now, not the row the grid had when it
        // last got the focus.
        MagVerwijderen = !Relaties::HeeftBoekingen(soort_, HuidigRelatieNummer);
        if (!MagVerwijderen) {
            // A relation with bookings is refused before the edit screen opens; the list and its
            // cursor stay where they are.
            GroeneMededeling(QLatin1String(Info().nietVerwijderen));
            MSHFlexGrid1->setFocus();
            return;
        }
        OpenBewerkScherm(QStringLiteral("Verwijderen"));
        break;
    }
    case Wijzigen:
        if (!Bewerkbaar()) return;
        // The text on the button is the switch itself, accelerator sign included; changing the
        // caption elsewhere changes what this button does.
        if (Knop(Wijzigen)->text() == QLatin1String("Af&drukken")) {
            HuidigeActie = QStringLiteral("Afdrukken");
            DrukAdresLijstAf();
        } else {
            HuidigRelatieNummer = RijNummer();
            OpenBewerkScherm(QStringLiteral("Wijzigen"));
        }
        break;
    default:
        break;
    }
}

// --- the address list --------------------------------------------------------------------------

void frmRelatieLijst::DrukAdresLijstAf() {
    clsmshflexgrid.SelecteerAlles();
    std::vector<QStringList> rijen;
    // Starts below the heading and takes the rows as the grid holds them, so after a search only
    // the matches are printed.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        // Relies on Nummer to Plaats being consecutive columns; the PA columns and the key come
        // after them and are left out.
        for (int c = Nummer; c <= Plaats; ++c)
            rij << MSHFlexGrid1->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    const QString tekst = RelatieAdresLijst::Tekst(
        QLatin1String(Info().titel), {BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats},
        QDateTime::currentDateTime(), rijen);
    // The text file must exist before it can be converted. If writing fails the conversion is not
    // tried, and either failure ends here, before the message that printing is done.
    if (!Preview::SchrijfAfdrukTxt(tekst) || !Preview::ZetAfdrukTxtOmInRtf()) return;
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met KEL2010."));
    Preview::OpenAfdrukInWord(this);
    MSHFlexGrid1->SetCol(0);
    MSHFlexGrid1->setFocus();
}
