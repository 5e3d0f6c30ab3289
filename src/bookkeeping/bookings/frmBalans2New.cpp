/*
 * Lists the lines of the chosen journal with a running balance, and in check mode lists the
 * invoices that do not balance. Scherm_Load drives it: in check mode ControleerFacturen runs
 * first, then Vul picks one of two column layouts, reads the lines through a cursor, fills the
 * grid and places the controls. The mode and the journal come from shared globals
 * (HuidigeMenuKnop, HuidigDagboek), which are read again at each use. Errors are kept in two
 * strings until the load or activation step reports them. In check mode Enter or a left click on a
 * line goes through OpenFactuur, which fills the globals for the invoice editor and closes this
 * list once that editor is shown.
 */
#include "bookkeeping/bookings/frmBalans2New.h"

#include "bookkeeping/bookings/BoekingOpzoeken.h"
#include "bookkeeping/bookings/BoekingRegels.h"
#include "bookkeeping/bookings/RekeningControle.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/ToetsTempo.h"
#include "common/output/Voortgang.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace module1ext;
using BoekingRegels::BedragTekst;
using platform::FlexGrid;
namespace Twips = platform::Twips;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// The design: the grid 13575 x 5295 twips, the two balance boxes under it, the close button under
// those; the form as wide as the layout asks.
constexpr int GridHoogte = 5295, BoxHoogte = 285, KnopBreedte = 1215, KnopHoogte = 255, KnopTop = 5640;
constexpr int SaldoBreedte = 1935;

// Total width in twips: the column widths plus 240 extra. The widths written out in the journal
// layout add up to 13200 and those of the invoice layout to 13490, each before the key column and
// the 240.
int Breedte(std::span<const LijstKolom> kolommen) {
    int som = 0;
    for (const LijstKolom& k : kolommen)
        som += k.breedte;
    return som + 240;
}

// A column that was not found (negative index) and a null both give an empty cell, while a stored
// zero is still shown as 0.
QString Getal(const platform::Cursor& c, int i) {
    return i < 0 || c.IsNull(i) ? QString() : QString::number(c.Int(i));
}

} // namespace

frmBalans2New::frmBalans2New() : LijstScherm(QString(SchermNaam::frmBalans2New), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("BalansOverzichten"));
    for (int i = 0; i < 2; ++i) {
        text3_[i] = new QLineEdit(this);
        text3_[i]->setObjectName(QStringLiteral("Text3(%1)").arg(i));
        text3_[i]->setReadOnly(true);
        text3_[i]->setEnabled(false);
        text3_[i]->setFocusPolicy(Qt::NoFocus);
    }
    text3_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized for the journal layout here; Vul sets the size again once it knows which layout is
    // shown.
    ZetRand(Rand::VastZonderKnoppen, QSize(int(Breedte(Kolommen()) * 1.02), KnopTop + 700));
}

// The order must match the Kolom enum and the cells Vul puts in each row. The array is static
// because the returned span only points at it.
std::span<const LijstKolom> frmBalans2New::Kolommen() const {
    // Column 9 is headed by the journal's code when the layout is set up.
    static const LijstKolom k[] = {
        {"RegelNr", 800, R},       {"Datum", 1200, L}, {"Bedrag", 1000, R}, {"BTW", 600, R},
        {"BTWBed", 1100, R},       {"Reken", 800, R},  {"Factuur", 800, R}, {"KP", 800, R},
        {"Omschrijving", 3600, L}, {"", 1200, L},      {"Saldo", 1300, R},  SleutelKolom({}, "ID", 1),
    };
    return k;
}

// The order must match FactuurKolom and the invoice branch of Vul; OpenFactuur reads its cells by
// those positions.
std::span<const LijstKolom> frmBalans2New::FactuurKolommen() {
    static const LijstKolom k[] = {
        {"FacNr", 1000, R},  {"Klant", 700, R},         {"Datum", 1240, L},  {"RegelNr", 900, R},
        {"Bedrag", 1200, R}, {"BTW", 750, R},           {"BTWBed", 1100, R}, {"Reken", 800, R},
        {"Artikel", 800, R}, {"Omschrijving", 3800, L}, {"Saldo", 1200, R},  SleutelKolom({}, "ID", 1),
    };
    return k;
}

module1ext::SchermStatus frmBalans2New::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = true};
}

// Worked out from the global menu code at each call and not stored, so the answer changes as soon
// as that code does.
bool frmBalans2New::Controle() const {
    return HuidigeMenuKnop == MenuCode::ControleFacturen;
}

void frmBalans2New::Scherm_Load() {
    // The journal list went when it opened this screen.
    if (auto* lijst = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmDagBoekenNew)));
        lijst && lijst->IsLoaded())
        lijst->Unload();
    TypenToegestaan = false;
    // A click on a line counts as Enter on it: the screen sees the click before the grid
    // controller attached at this load, and acts once the controller has moved to the line.
    MSHFlexGrid1->viewport()->removeEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // Form_Activate decides what to report from these three, so nothing of an earlier load may
    // remain in them.
    gecontroleerd_ = false;
    controleFout_.clear();
    leesFout_.clear();
    SetCaption(Controle() ? QStringLiteral("Overzicht Facturen met boekingsverschillen")
                          : QStringLiteral("Overzicht Boekingen ") + HuidigDagboek.value(0).trimmed());
    // The check has to come before Vul, which drops the verdicts again once it has filled the
    // list.
    if (Controle()) ControleerFacturen();
    Vul();
    MDIForm1::Instance().VerwijderMededeling();
    // Shown after the message area has been cleared, otherwise the read error would be wiped at
    // once.
    if (!leesFout_.isEmpty()) RodeMededeling(leesFout_);
}

void frmBalans2New::Scherm_Unload() {
    // The verdicts of a check go with the list.
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        RekeningControle::VergeetFacturen(*DatabaseVerbinding);
    MDIForm1::Instance().VerwijderMededeling();
}

void frmBalans2New::Form_Activate() {
    if (!Controle() || !IsLoaded()) return;
    if (!controleFout_.isEmpty()) {
        RodeMededeling("De facturen konden niet worden gecontroleerd: " + controleFout_);
        return;
    }
    // Only a check that ran through may say that everything is in balance.
    const bool leeg = MSHFlexGrid1->Rows() <= 2 && MSHFlexGrid1->TextMatrix(1, FacNr).isEmpty();
    // A failed read also leaves the list empty, because Vul discards its rows then; hence the test
    // on leesFout_.
    if (gecontroleerd_ && leesFout_.isEmpty() && leeg)
        GroeneMededeling(QStringLiteral("Alle facturen zijn in evenwicht."));
}

// Leaves its result in gecontroleerd_ and controleFout_; Form_Activate turns that into a message.
// The text set without a database is the tail of the sentence built there.
void frmBalans2New::ControleerFacturen() {
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) {
        controleFout_ = QStringLiteral("er is geen administratie geopend.");
        return;
    }
    auto& db = *DatabaseVerbinding;
    const QString dagboek = HuidigDagboek.value(0).trimmed();
    const qint64 aantal = RekeningControle::AantalFacturen(db, dagboek);
    // One more than the number of invoices, so a journal without invoices gives a total of 1 and
    // not 0.
    Voortgang voortgang(aantal + 1);
    // Every line of the journal, whatever its date; lines without an invoice number are an invoice
    // of their own.
    const auto c =
        RekeningControle::ControleerFacturen(db, dagboek, RekeningControle::FactuurKeuze{}, voortgang.Stap());
    gecontroleerd_ = c.volledig;
    controleFout_ = c.fout;
}

void frmBalans2New::Vul() {
    const QString code = HuidigDagboek.value(0).trimmed();
    // The check uses the invoice layout whatever kind the journal has.
    const QString soort = Controle() ? QStringLiteral("F") : HuidigDagboek.value(1).trimmed();
    const QString tegen =
        HuidigDagboek.value(2).trimmed().isEmpty() ? QStringLiteral("0") : HuidigDagboek.value(2);
    HuidigeSubAdmin = QStringLiteral("D");
    // Set before anything is laid out: the columns, the form width and SchikKnoppen all depend on
    // it.
    factuurIndeling_ = soort == QLatin1String("F");
    ZetKolommen(factuurIndeling_ ? FactuurKolommen() : Kolommen());
    FlexGrid* g = MSHFlexGrid1;
    // Journal layout only: the same position, 9, is the description column in the invoice layout,
    // whose heading must stay.
    if (!factuurIndeling_) g->SetTextMatrix(0, Dagboek, code);
    const int breedte = Breedte(factuurIndeling_ ? FactuurKolommen() : Kolommen());
    ZetRand(Rand::VastZonderKnoppen, QSize(int(breedte * 1.02), KnopTop + 700));

    mutatieboeken mb;
    auto c = mb.LeesMutatieBoeken({code, soort, tegen, QString(), QString()});
    std::vector<QStringList> rijen;
    platform::Bedrag saldo;
    if (c && c->Ok()) {
        // Looks for the name with its table prefix first and falls back to the bare name, so
        // either way of naming the result columns works.
        const auto kolom = [&](const char* naam) {
            const int i = c->Index(QStringLiteral("TABELB.") + QLatin1String(naam));
            return i >= 0 ? i : c->Index(QLatin1String(naam));
        };
        const int iRegel = kolom("REGEL"), iDatum = kolom("DATUM"), iBedrag = kolom("BEDRAG"),
                  iCode = kolom("BTW_CODE"), iBtw = kolom("BTW_BEDRAG"), iReken = kolom("REKEN"),
                  iFak = kolom("FAKTUUR"), iKp = kolom("KOSTPLAATS"), iOms = kolom("OMSCHRIJV"),
                  iS = kolom("S"), iSoort = kolom("DB_SOORT"), iRelat = kolom("RELAT"),
                  iArt = kolom("ART_NUMMER"), iSub = kolom("SUBADMIN");
        // The row counter numbers the listed lines; it never runs over, however many there are.
        qint64 teller = 0;
        const auto bedrag = [&](int i) { return c->IsNull(i) ? QString() : BedragTekst(c->Amount(i)); };
        while (c->Next()) {
            // Lines on account 0 are skipped before anything is added or counted, so they affect
            // neither the balance nor the numbering.
            if (c->Int(iReken) == 0) continue;
            // An amount of 100.00 with 21.00 VAT counts as 121.00. In the invoice layout that
            // lifts a balance of 0.00 to 121.00, and a later line of -121.00 brings it back to
            // 0.00. In the journal layout the same 121.00 is added for a line of kind B and
            // subtracted for any other.
            const platform::Bedrag regel = c->Amount(iBedrag) + c->Amount(iBtw);
            QStringList r;
            if (factuurIndeling_) {
                saldo += regel;
                const bool debiteur = c->Text(iSub) == QLatin1String("D");
                // Twelve cells in FactuurKolom order. The VAT code is shown as an amount: code 2
                // becomes 200 cents. The article number stays blank on debtor lines and when it is
                // zero.
                r = {Getal(*c, iFak),
                     Getal(*c, iRelat),
                     PostenOpmaak::DatumTekst(c->Date(iDatum)),
                     Getal(*c, iRegel),
                     bedrag(iBedrag),
                     c->IsNull(iCode) ? QString()
                                      : BedragTekst(platform::Bedrag::Centen(c->Int(iCode) * 100)),
                     bedrag(iBtw),
                     Getal(*c, iReken),
                     debiteur || c->Int(iArt) == 0 ? QString() : Getal(*c, iArt),
                     c->Text(iOms),
                     BedragTekst(saldo),
                     QString::number(++teller)};
            } else {
                // Opening-balance lines raise the balance, the journal's own lines lower it.
                if (c->Text(iSoort) == QLatin1String("B"))
                    saldo += regel;
                else
                    saldo -= regel;
                // Twelve cells in Kolom order. Here the VAT code is a plain number, and a KP of
                // zero is left blank.
                r = {Getal(*c, iRegel),  PostenOpmaak::DatumTekst(c->Date(iDatum)),
                     bedrag(iBedrag),    Getal(*c, iCode),
                     bedrag(iBtw),       Getal(*c, iReken),
                     Getal(*c, iFak),    c->Int(iKp) == 0 ? QString() : Getal(*c, iKp),
                     c->Text(iOms),      c->Text(iS),
                     BedragTekst(saldo), QString::number(++teller)};
            }
            rijen.push_back(std::move(r));
        }
    }
    // Tested again after the loop because reading can also fail halfway. The rows read so far and
    // their balance are then dropped, so a partial list is not shown as if it were complete.
    if (!c || !c->Ok()) {
        leesFout_ = QStringLiteral("De boekingsregels konden niet worden gelezen") +
                    (c ? QStringLiteral(": ") + c->Error() : QStringLiteral("."));
        rijen.clear();
        saldo = {};
    }
    // Released only now because the error text above still needs it, and before VergeetFacturen
    // works on the same database.
    c.reset();
    g->SetRedraw(false);
    if (!rijen.empty()) VulRijen(rijen);
    g->SetRedraw(true);
    // The verdicts have done their work once the list stands.
    if (Controle() && DatabaseVerbinding && DatabaseVerbinding->IsOpen())
        RekeningControle::VergeetFacturen(*DatabaseVerbinding);
    // The shared position variables and the grid's own row and column must agree before
    // fg_EnterCell runs.
    GridRegelNummer = 1;
    GridKolomIndex = 0;
    HuidigeGridRij = 1;
    g->SetRow(1);
    g->SetCol(0);
    clsmshflexgrid.fg_EnterCell();
    text3_[0]->setText(QStringLiteral("Het laatste dagboeksaldo is:"));
    // The box is right-aligned, so the eight trailing spaces keep the amount away from its edge.
    text3_[1]->setText(BedragTekst(saldo) + QString(8, ' '));
    SchikKnoppen();
}

void frmBalans2New::SchikKnoppen() {
    // The grid, the two balance boxes under it and the close button at its right edge below them;
    // the frame's title bar takes its share of the design height from the grid.
    auto px = [](int twips) { return Twips::ToPixels(twips); };
    const int gridBreedte = std::min(width(), px(Breedte(factuurIndeling_ ? FactuurKolommen() : Kolommen())));
    const int knopHoogte = px(KnopHoogte) + 4;
    // Each part gives way to the one below it when the form is low. At 15 twips to the pixel and a
    // height of 380, the button goes to min(376, 380 - 21 - 4) = 355 and the boxes to min(353, 355
    // - 19 - 4) = 332, which is also the grid's height.
    const int knopTop = std::min(px(KnopTop), height() - knopHoogte - 4);
    const int boxTop = std::min(px(GridHoogte), knopTop - px(BoxHoogte) - 4);
    MSHFlexGrid1->setGeometry(0, 0, gridBreedte, boxTop);
    // The pointers start as null; a layout call before the constructor has made the boxes places
    // only the grid.
    if (!text3_[0]) return;
    text3_[0]->setGeometry(0, boxTop, gridBreedte - px(SaldoBreedte), px(BoxHoogte));
    text3_[1]->setGeometry(gridBreedte - px(SaldoBreedte), boxTop, px(SaldoBreedte), px(BoxHoogte));
    if (QPushButton* b = Knop(0))
        b->setGeometry(gridBreedte - px(KnopBreedte), knopTop, px(KnopBreedte), knopHoogte);
}

void frmBalans2New::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // Zero marks the key as used. Enter is swallowed in the plain overview too, where it opens
        // nothing.
        KeyCode = 0;
        if (Controle()) OpenFactuur();
        return;
    }
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
}

void frmBalans2New::Form_KeyPress(int& KeyAscii) {
    // A read-only list: digits and letters do not reach the cells.
    const QChar t(KeyAscii);
    // Enter and Esc were already acted on in the KeyDown handler; clearing them here stops a
    // second effect. Other characters, such as a space, pass through.
    if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == GridToetsen::vbKeyEscape || t.isDigit() ||
        t.isLetter())
        KeyAscii = 0;
}

void frmBalans2New::Command1_Click(int) {
    Unload();
}

// Shift, Ctrl and Alt pressed alone are left untouched, so reaching for a key combination does not
// close the screen.
void frmBalans2New::Command1_KeyDown(int, int& KeyCode, int) {
    // Any key on the button closes the screen.
    if (KeyCode == 0 || KeyCode == GridToetsen::vbKeyShift || KeyCode == GridToetsen::vbKeyControl ||
        KeyCode == GridToetsen::vbKeyMenu)
        return;
    KeyCode = 0;
    Unload();
}

bool frmBalans2New::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease && Controle()) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // Row 0 is the heading and rowAt gives -1 below the last line, so only clicks on a listed
        // line count.
        if (me->button() == Qt::LeftButton && MSHFlexGrid1->rowAt(me->position().toPoint().y()) >= 1)
            // After the grid controller has put the cursor on the clicked line.
            platform::ToetsTempo::NaDezeToets(this, [this] {
                // The call runs later, and the screen may have been closed in the meantime.
                if (IsLoaded()) OpenFactuur();
            });
    }
    // The click is passed on and not consumed, because the grid controller still has to move the
    // cursor to the line.
    return LijstScherm::eventFilter(watched, event);
}

// Does not test the mode itself: it reads cells by their invoice-layout positions, so callers must
// check Controle() first, as both do.
void frmBalans2New::OpenFactuur() {
    FlexGrid* g = MSHFlexGrid1;
    if (g->Rows() < 2) return;
    const int rij = g->Row();
    const QString factuur = g->TextMatrix(rij, FacNr).trimmed();
    if (rij < 1 || factuur.isEmpty() || !DatabaseVerbinding) return;
    const QString regel = g->TextMatrix(rij, FRegelNr).trimmed();
    // The invoice's debtor is the relation of the line chosen; a line or debtor that is gone opens
    // nothing.
    const auto relatie = BoekingOpzoeken::RelatieVanRegel(HuidigDagboek.value(0).trimmed(), regel.toLongLong());
    if (!relatie) {
        GroeneMededeling(QStringLiteral("Boekingsregel %1 bestaat niet meer.").arg(regel));
        return;
    }
    const qint64 nummer = *relatie;
    const auto naam = BoekingOpzoeken::RelatieNaam(QStringLiteral("D"), nummer);
    if (!naam) {
        GroeneMededeling(QStringLiteral("Er is geen debiteur met nummer %1.").arg(nummer));
        return;
    }
    // The invoice editor's input goes through these globals. They are set only after both the line
    // and its debtor have been found, so a failed lookup leaves them as they were.
    FactuurBestaat = true;
    HuidigFactuurNummer = factuur;
    VolgendFactuurNummer = factuur;
    HuidigeBoekingsDatum = g->TextMatrix(rij, FDatum);
    HuidigRelatieNummer = nummer;
    DebiteurGegevens.naam = naam->trimmed();
    // Hidden first and unloaded only after the editor has opened; if the editor is not shown, the
    // list comes back with its contents and position intact.
    Hide();
    if (!MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurenArtikelenNew))) {
        Show();
        return;
    }
    Unload();
}
