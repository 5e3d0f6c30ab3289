/*
 * Screen for reminding debtors: the upper grid lists the debtors to remind, the lower one the
 * items of the current debtor. Clicking a row marks it by colour, and that colour is the only
 * record of what will be printed. The print buttons put their choice in HuidigeSubKnop, after
 * which DrukBriefofOverzichtAf walks the marked rows, reads each debtor again, builds a letter or
 * an overview and hands it to the preview. ToonAllePosten decides for grid and print alike whether
 * all items are taken. The shared print text, relation number and address name are overwritten for
 * each debtor.
 */
#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"

#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"

#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/GridToetsen.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Preview.h"
#include "common/output/Voortgang.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QMouseEvent>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;
using namespace PostenOpmaak;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;
// Doubles as the selection state: Markeer writes this colour and GemarkeerdeRijen compares with
// it, so both must keep using the same value.
constexpr qint64 Gemarkeerd = clsFlexgridTest::KleurGekozen;

// The order must match the row lists built in HaalDebiteurGegevensOp, which give six values; the
// closing key column gets none and stays empty.
const LijstKolom PostKolommen[] = {
    {"Fact.Nr", 900, L},  {"Datum", 1200, L}, {"Omschrijving", 5300, L}, {"Bedrag", 1400, R},
    {"Betaald", 1400, R}, {"Saldo", 1400, R}, SleutelKolom({}),
};

} // namespace

// The caption order fixes the button indices that Command1_Click switches on and that Schik uses
// for its position tables, so a button put in between shifts all of these. The item grid takes no
// focus, which keeps the keyboard on the debtor grid.
frmAanmanenRelatiesNew::frmAanmanenRelatiesNew()
    : LijstScherm(QString(SchermNaam::frmAanmanenRelatiesNew),
                  {"&Afsluiten", "Toon &Overzicht", "Toon &Brief", "&Kopregels", "&Hoofdregels",
                   "&Voetregels", "Alle &Posten"}) {
    SetCaption(QStringLiteral("Aanmanen Debiteuren"));
    grid3_ = new FlexGrid(this);
    grid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    grid3_->setFocusPolicy(Qt::NoFocus);
    grid3_->SetBackColor(clsFlexgridTest::KleurGrid);
    ZetRand(Rand::VastZonderKnoppen, QSize(12000, 6250));
}

// VulDebiteuren fills the first seven columns in this order and the key column afterwards. The
// number column is also read back as the debtor's number when items are shown or printed.
std::span<const LijstKolom> frmAanmanenRelatiesNew::Kolommen() const {
    static const LijstKolom k[] = {
        {"Nr", 700, R},        {"Zoekargument", 1700, L}, {"Naam", 3000, L},  {"Straat", 3000, L},
        {"Postcode", 1250, L}, {"Plaats", 2100, L},       {"Aanmanen", 1, L}, SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmAanmanenRelatiesNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = true};
}

// The order matters: the item grid needs its columns before HaalDebiteurGegevensOp, which empties
// as many cells as there are columns, and the debtors must be listed first because it takes the
// number from the current row. The flag and its button caption are reset together, so they agree
// at each load.
void frmAanmanenRelatiesNew::Scherm_Load() {
    MSHFlexGrid1->viewport()->installEventFilter(this); // once: a second install is ignored
    ToonAllePosten = false;
    Knop(AllePosten)->setText(QStringLiteral("Alle &Posten"));
    AdresPositieInstelling::Neem();
    SetCaption(QStringLiteral("Aanmanen Debiteuren van ") + BedrijfsNaam);
    // The item grid's columns, apart from the debtor grid the controller drives.
    grid3_->SetCols(int(std::size(PostKolommen)));
    grid3_->SetRows(2);
    grid3_->SetFixedRows(1);
    grid3_->SetFixedCols(0);
    for (int c = 0; c < int(std::size(PostKolommen)); ++c) {
        grid3_->SetTextMatrix(0, c, PostKolommen[c].kop);
        grid3_->SetColWidth(c, PostKolommen[c].breedte);
        grid3_->SetColAlignment(c, PostKolommen[c].uitlijning);
    }
    VulDebiteuren();
    Schik();
    HaalDebiteurGegevensOp(13);
}

void frmAanmanenRelatiesNew::Scherm_Unload() {
    HuidigeMenuKnop.clear();
    HuidigeSubKnop.clear();
    MDIForm1::Instance().VerwijderMededeling();
}

// A failed read is reported but does not stop the filling: the grid then shows whatever the read
// returned.
void frmAanmanenRelatiesNew::VulDebiteuren() {
    FlexGrid* g = MSHFlexGrid1;
    bool ok = false;
    QString fout;
    debiteuren_ = Aanmaning::TeManen(Aanmaning::LeesDebiteuren(std::nullopt, ok, fout), Aanmaning::Vandaag());
    if (!ok) MeldLeesFout(QStringLiteral("De debiteuren om aan te manen konden niet worden gelezen"), fout);
    std::vector<QStringList> rijen;
    for (const auto& d : debiteuren_)
        rijen.push_back({QString::number(d.nummer), d.sleutel, d.naam, d.adres, d.pc, d.plaats, d.aanmanen});
    VulRijen(rijen);
    // The key is the 1-based position in debiteuren_: row 3 holds "3" and shows debiteuren_[2].
    for (int r = 1; r <= int(rijen.size()); ++r)
        g->SetTextMatrix(r, ID, QString::number(r));
    g->SetRow(1);
    clsmshflexgrid.fg_EnterCell();
}

void frmAanmanenRelatiesNew::HaalDebiteurGegevensOp(int /*KeyCode*/) {
    // The mode decides, whatever key led here (End and Home keep the open or all mode).
    FlexGrid* g = MSHFlexGrid1;
    // Emptied before the checks, so that each early return below leaves a heading and one blank
    // line instead of the previous debtor's items.
    grid3_->SetRows(2);
    for (int c = 0; c < grid3_->Cols(); ++c)
        grid3_->SetTextMatrix(1, c, {});
    if (g->Rows() < 2) return;
    const auto nr = LeesGetal(g->TextMatrix(g->Row(), Nr));
    if (!nr) return;
    bool ok = false;
    QString fout;
    // Read again for this one debtor rather than taken from debiteuren_, so the items are those
    // stored now and not those at loading.
    const auto lijst = Aanmaning::LeesDebiteuren(*nr, ok, fout);
    if (!ok)
        return MeldLeesFout(QStringLiteral("De posten van deze debiteur konden niet worden gelezen"), fout);
    if (lijst.empty()) return;
    std::vector<QStringList> rijen;
    // Betaald is shown with its sign turned: a stored -40 appears as 40. The balance comes from
    // the item itself and is not worked out from the two shown columns.
    for (const auto& p : lijst.front().Vervallen(Aanmaning::Vandaag(), ToonAllePosten))
        rijen.push_back({QString::number(p.faktuur), DatumTekst(p.factuurDatum), p.omschrijving,
                         BedragTekst(p.bedrag), BedragTekst(-p.betaald), BedragTekst(p.Saldo())});
    // Never below two rows, the heading and one line: no items gives 2, three items give 4.
    grid3_->SetRows(std::max<int>(2, int(rijen.size()) + 1));
    for (int r = 0; r < int(rijen.size()); ++r)
        for (int c = 0; c < rijen[r].size(); ++c)
            grid3_->SetTextMatrix(r + 1, c, rijen[r][c]);
}

// Only the current row counts; the arguments are unused. A click marks and never unmarks: a second
// click on the same row leaves it marked, and printing is what takes the mark off.
void frmAanmanenRelatiesNew::MSHFlexGrid1_MouseUp(int, int, double, double) {
    // A click marks the row for printing.
    Markeer(MSHFlexGrid1->Row(), true);
    HaalDebiteurGegevensOp(13);
}

// Acts on the row under the pointer, made current first because MSHFlexGrid1_MouseUp works on the
// current row. The heading and lines without a number are passed over. The event always goes on to
// the base, so the grid's normal mouse handling is kept.
bool frmAanmanenRelatiesNew::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int rij = MSHFlexGrid1->MouseRowAt(me->position().toPoint());
        if (rij >= MSHFlexGrid1->FixedRows() && !MSHFlexGrid1->TextMatrix(rij, Nr).isEmpty()) {
            MSHFlexGrid1->SetRow(rij);
            MSHFlexGrid1_MouseUp(int(me->button()), 0, 0, 0);
        }
    }
    return LijstScherm::eventFilter(watched, event);
}

// The heading row and rows outside the grid are ignored.
void frmAanmanenRelatiesNew::Markeer(int rij, bool aan) {
    if (rij < 1 || rij >= MSHFlexGrid1->Rows()) return;
    MSHFlexGrid1->ZetRijVoorkleur(rij, aan ? Gemarkeerd : 0);
}

// Gives the rows from top to bottom, whatever order they were clicked in. Only the colour of the
// number cell is looked at, and a blank line never counts.
std::vector<int> frmAanmanenRelatiesNew::GemarkeerdeRijen() const {
    std::vector<int> uit;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Nr).isEmpty() && MSHFlexGrid1->CelVoorkleur(r, Nr) == Gemarkeerd)
            uit.push_back(r);
    return uit;
}

// Prints the marked rows one by one. A mark goes off once its debtor has been shown, and the first
// failed read ends the run: with rows 2, 5 and 9 marked and a failure at 5, row 2 is unmarked
// while 5 and 9 stay marked for another try.
void frmAanmanenRelatiesNew::DrukBriefofOverzichtAf() {
    const std::vector<int> rijen = GemarkeerdeRijen();
    if (rijen.empty()) {
        GroeneMededeling(QStringLiteral("Klik op een regel of selecteer met Shift-toetst meerdere regels."));
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    AfdrukTekst.clear();
    // Command1_Click must have set HuidigeSubKnop beforehand; anything other than "Brief" gives an
    // overview.
    const bool brief = HuidigeSubKnop == QLatin1String("Brief");
    const bool meer = rijen.size() >= 2;
    const QDate vandaag = Aanmaning::Vandaag();
    if (brief) Preview::BeginBrievenRun();
    // The letter's header, body and footer lines come from the print-line table as the invoices
    // place them: each line left or right by its own alignment letter.
    KopHoofdenVoetRegels::Blokken blokken;
    if (brief) {
        const auto regels = KopHoofdenVoetRegels::LeesAlle();
        blokken = KopHoofdenVoetRegels::Bouw(regels ? *regels : KopHoofdenVoetRegels::Rijen{},
                                             QStringLiteral("menuknop62"), QString());
    }
    bool gelukt = true;
    {
        // The inner block ends the progress bar before the preview is closed and Word is opened. A
        // single debtor gets no bar.
        std::optional<Voortgang> balk;
        if (meer) balk.emplace(qint64(rijen.size()));
        bool eerste = true;
        qint64 gedaan = 0;
        for (int r : rijen) {
            const qint64 nr = MSHFlexGrid1->TextMatrix(r, Nr).toLongLong();
            bool ok = false;
            QString fout;
            const auto lijst = Aanmaning::LeesDebiteuren(nr, ok, fout);
            Debiteuren klasse;
            const auto rs = klasse.GetDebiteuren(nr);
            if (!ok || !rs) {
                MeldLeesFout(QStringLiteral("De posten van deze debiteur konden niet worden gelezen"),
                             ok ? DatabaseVerbinding->LastError() : fout);
                gelukt = false;
                break;
            }
            // The debtor's own data, read for this letter (never another screen's).
            const RelatieRecord& g = DebiteurGegevens;
            // Filled by position, so the order must follow the members of Aanmaning::Debiteur. The
            // last value is a yes/no: "j " becomes true, an empty text false.
            Aanmaning::Debiteur d{nr,
                                  g.naam.trimmed(),
                                  g.init.trimmed(),
                                  g.adres.trimmed(),
                                  g.pc.trimmed(),
                                  g.plaats.trimmed(),
                                  g.pa.trimmed(),
                                  g.pa_pc.trimmed(),
                                  g.pa_plaats.trimmed(),
                                  g.deb_pak_pa.trimmed().toUpper() == QLatin1String("J")};
            const auto posten = lijst.empty() ? std::vector<OpenPosten::Post>()
                                              : lijst.front().Vervallen(vandaag, ToonAllePosten);
            HuidigRelatieNummer = nr;
            // The mail of this print is addressed to this debtor.
            AfdrukAdresNaam = d.naam;
            // A letter replaces the text, an overview is added to it. After three debtors
            // AfdrukTekst holds three overviews but only the third letter, so the letters need
            // BrievenNaarAfdruk before Word opens. The flag eerste tells Overzicht which part
            // starts the document.
            if (brief)
                AfdrukTekst =
                    Aanmaning::Brief(d, posten, AdresPositie, blokken.kop, blokken.hoofd, blokken.voet);
            else
                AfdrukTekst += Aanmaning::Overzicht(d, posten, eerste, ToonAllePosten, vandaag);
            Preview::ToonAfdruk();
            Markeer(r, false);
            eerste = false;
            if (balk) balk->Zet(++gedaan);
        }
    }
    // One debtor stays in the preview, and after a failed read nothing goes to Word. When the
    // letters cannot be put together, the user is told that the print was broken off and Word
    // stays closed.
    if (!meer || !gelukt) return;
    if (Form* p = MenuRoute::Scherm(QStringLiteral("frmPreview"))) p->Unload();
    if (brief && !Preview::BrievenNaarAfdruk()) return Preview::MeldAfdrukAfgebroken();
    Preview::OpenAfdrukInWord();
}

void frmAanmanenRelatiesNew::OpenRegelEditor(const QString& subKnop) {
    // The letter's header, body and footer lines are edited in the invoices' print-line editor.
    frmKHVRegelsNew::Open(subKnop);
}

void frmAanmanenRelatiesNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        KeyCode = 0;
        HaalDebiteurGegevensOp(13);
        return;
    case GridToetsen::vbKeyEscape:
        KeyCode = 0;
        Unload();
        return;
    case GridToetsen::vbKeyF5:
    case 'P':
        Knop(AllePosten)
            ->setText(ToonAllePosten ? QStringLiteral("Open &Posten") : QStringLiteral("Alle &Posten"));
        HaalDebiteurGegevensOp(116);
        MSHFlexGrid1->SetCol(0);
        return;
    case GridToetsen::vbKeyPageUp:
    case GridToetsen::vbKeyPageDown:
    case GridToetsen::vbKeyEnd:
    case GridToetsen::vbKeyHome:
    case GridToetsen::vbKeyUp:
    case GridToetsen::vbKeyDown:
        HaalDebiteurGegevensOp(KeyCode);
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
    }
}

// Drops keys that must not arrive as typed text; Enter and Escape already have their effect in
// MSHFlexGrid1_KeyDown. Capitals are dropped only while no action is running, and small letters
// pass: with HuidigeActie empty, 'P' becomes 0 and 'p' stays.
void frmAanmanenRelatiesNew::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == GridToetsen::vbKeyTab || KeyAscii == GridToetsen::vbKeyEscape ||
        KeyAscii == GridToetsen::vbKeyReturn || (KeyAscii >= '0' && KeyAscii <= '9') ||
        (HuidigeActie.isEmpty() && KeyAscii >= 'A' && KeyAscii <= 'Z'))
        KeyAscii = 0;
}

void frmAanmanenRelatiesNew::Command1_Click(int Index) {
    switch (Index) {
    case Afsluiten:
        if (Form* p = MenuRoute::Scherm(QStringLiteral("frmPreview"))) p->Unload();
        Unload();
        return;
    case Overzicht:
    case Brief:
        if (MSHFlexGrid1->Rows() < 2) return;
        // Both names must be set before the print, which reads HuidigeSubKnop to choose between
        // letter and overview.
        HuidigeMenuKnop = QString(MenuCode::AanmanenDebiteuren);
        HuidigeSubKnop = Index == Overzicht ? QStringLiteral("Overzicht") : QStringLiteral("Brief");
        if (Form* p = MenuRoute::Scherm(QStringLiteral("frmPreview"))) p->Unload();
        DrukBriefofOverzichtAf();
        clsmshflexgrid.fg_EnterCell();
        return;
    case Kopregels:
        return OpenRegelEditor(QStringLiteral("Kopregels Aanmanen"));
    case Hoofdregels:
        return OpenRegelEditor(QStringLiteral("Hoofdregels Aanmanen"));
    case Voetregels:
        return OpenRegelEditor(QStringLiteral("Voetregels Aanmanen"));
    case AllePosten:
        // The caption names the mode a next click leads to, not the current one: while all items
        // are shown it reads "Open Posten". The focus goes back to the grid so that the keys work
        // on the debtors again.
        ToonAllePosten = !ToonAllePosten;
        Knop(AllePosten)
            ->setText(ToonAllePosten ? QStringLiteral("Open &Posten") : QStringLiteral("Alle &Posten"));
        HaalDebiteurGegevensOp(13);
        MSHFlexGrid1->setFocus();
        return;
    default:
        return;
    }
}

void frmAanmanenRelatiesNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (Index == AllePosten && (KeyCode == GridToetsen::vbKeyF5 || KeyCode == 'P')) {
        KeyCode = 0;
        HaalDebiteurGegevensOp(13);
        return;
    }
    LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
}

void frmAanmanenRelatiesNew::SchikKnoppen() {
    Schik();
}

// The item grid and the button row have fixed heights; the debtor grid takes what is left, and 0
// in a very low window. Button positions and widths are designed for a width of 12000 twips and
// scale with the window.
void frmAanmanenRelatiesNew::Schik() {
    if (!grid3_) return; // during the base's construction
    const int w = width(), h = height(), knopH = Twips::ToPixels(255), marge = 4;
    const int postH = Twips::ToPixels(1095);
    const int lijstH = std::max(0, h - knopH - 3 * marge - postH);
    MSHFlexGrid1->setGeometry(0, 0, w, lijstH);
    grid3_->setGeometry(0, lijstH + marge, w, postH);
    // Line editor buttons on the left, the prints and the close on the right.
    static const int links[7] = {7800, 9120, 10680, 0, 1080, 2400, 3600};
    static const int breed[7] = {1335, 1575, 1350, 1125, 1365, 1250, 1575};
    const double schaal = double(w) / Twips::ToPixels(12000);
    // Left to right as designed; a caption wider than its design width pushes the buttons after
    // it along, and the row is pulled back from the right edge, so no button covers another.
    static const int volgorde[7] = {3, 4, 5, 6, 0, 1, 2};
    int x[7], b[7];
    int rechts = 0;
    // Even the design widths need this: button 3 starts at 0 and is 1125 wide, while button 4 is
    // designed at 1080, so button 4 moves to 2 pixels after button 3.
    for (const int i : volgorde) {
        b[i] = std::max(Knop(i)->sizeHint().width(), int(Twips::ToPixels(breed[i]) * schaal));
        x[i] = std::max(int(Twips::ToPixels(links[i]) * schaal), rechts);
        rechts = x[i] + b[i] + 2;
    }
    // From right to left, each button must end before its right neighbour starts. With w 800 the
    // last one may reach 796: if it is 90 wide and stood at 720 it moves to 706, and the one
    // before it must then end at 704.
    int grens = w - marge;
    for (int k = 6; k >= 0; --k) {
        const int i = volgorde[k];
        x[i] = std::max(0, std::min(x[i], grens - b[i]));
        grens = x[i] - 2;
    }
    for (int i = 0; i < 7; ++i)
        Knop(i)->setGeometry(x[i], h - knopH - marge, b[i], knopH);
}

// Built once and shared by all instances, so the rules may not depend on one screen's state; the
// callback therefore gets its host as an argument. It refreshes the items after a search, which
// changes the current row without a click.
const GridRegels& frmAanmanenRelatiesNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.regelsMarkeren = true;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        r.naZoeken = [](GridHost& host) { host.HaalDebiteurGegevensOp(116); };
        r.kopKlikAlleenFocus = true;
        return r;
    }();
    return regels;
}
