/*
 * Lists the invoices of all debtors, creditors or sub-administrations and opens the booking lines
 * and then the article lines of one of them. The menu code at load fixes the kind, which picks the
 * texts, the collective account and the sign of the amounts. ToonPosten fills level 1; Opent keeps
 * the chosen invoice and relation, and Toon fills the next level from them. Because that choice is
 * kept, going back lands on the same item.
 */
#include "bookkeeping/relations/frmPostenNew.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/FactuurDetail.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;
using namespace PostenOpmaak;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// Opent reads this view by position: column 0 is the day book, 1 the line and 3 the document
// number. Moving a column means changing those indexes too.
const LijstKolom RegelKolommen[8] = {
    {"Dagboek", 1050, L},
    {"Regel", 1000, R},
    {"Relat", 1000, R},
    {"Doc.Nr.", 1050, R},
    {"Datum", 1200, R},
    {"", 1250, R},
    {"=Saldo Boekingen op sub.rek", 3000, L},
    SleutelKolom({}),
};
const LijstKolom ArtikelKolommen[8] = {
    {"ArtikelNaam", 3050, L}, {"Art.Nr", 800, R},  {"Aantal", 800, R}, {"Prijs", 1250, R},
    {"Korting", 1250, R},     {"Bedrag", 1250, R}, {"BTW", 800, R},    SleutelKolom({}),
};

// One set of texts per kind. The table below is indexed with the numeric value of RelatieSoort, so
// its entries must stand in the order of that enum; another order compiles but shows one kind's
// texts with another kind's list.
struct SoortTeksten {
    const char* titel;
    const char* paneel;
    const char* help;
    const char* geenRekening;
    const char* uitleg[3];
};
const SoortTeksten teksten[3] = {
    {"Posten Debiteuren ",
     "Posten debiteuren ",
     "PostenDebiteuren.htm",
     "Er is geen grootboekrekening gedefinieerd als debiteur in het rekeningschema.",
     {"U heeft geen grootboekrekening aangemerkt als debiteuren- rekening.",
      "Plaats een 'D' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het scherm "
      "'grootboekrekeningen' om dit alsnog te doen.",
      "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als debiteurenrekening, dan vraagt het "
      "programma "
      "naar de te gebruiken rekening."}},
    {"Posten Crediteuren ",
     "Posten crediteuren ",
     "PostenCrediteuren.htm",
     "Er is geen grootboekrekening gedefinieerd als crediteur in het rekeningschema.",
     {"U heeft geen grootboekrekening aangemerkt als crediteuren- rekening.",
      "Plaats een 'C' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het scherm "
      "'grootboekrekeningen' om dit alsnog te doen.",
      "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als crediteurenrekening, dan vraagt het "
      "programma "
      "naar de te gebruiken rekening."}},
    {"Posten Subadministraties ",
     "Posten subadminiatraties ",
     "PostenSubadministraties.htm",
     "Er is geen grootboekrekening gedefinieerd als Subadministratie in het rekeningschema.",
     {"U heeft geen grootboekrekening aangemerkt als subadministratie- rekening.",
      "Plaats een 'S' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het scherm "
      "'grootboekrekeningen' om dit alsnog te doen.",
      "Wanneer u meerdere grootboekrekeningen aangemerkt hebt als subadministratierekening, dan vraagt het "
      "programma naar de te gebruiken rekening."}},
};

} // namespace

// Builds the controls once; Scherm_Load fills them at every opening. A layout asked for during the
// base's construction finds the pointers set here still null, which is why Schik tests them.
frmPostenNew::frmPostenNew()
    : PostenNiveauScherm(QString(SchermNaam::frmPostenNew), {"&Afsluiten", "Posten", "Posten"},
                         {.afdrukken = false, .pAlleenInKolom0 = true}) {
    SetCaption(QStringLiteral("Posten"));
    Knop(2)->hide();
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->SetCols(3);
    MSHFlexGrid2->SetRows(3);
    MSHFlexGrid2->SetFixedRows(0);
    MSHFlexGrid2->SetFixedCols(0);
    FactuurDetail::MaakPaneel(*MSHFlexGrid2);
    Label1 = new QLabel(QStringLiteral("<F5> Alle posten"), this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setEnabled(false);
    Text3->hide();
    ZetBreedte(Kolommen());
}

void frmPostenNew::ZetBreedte(std::span<const LijstKolom> kolommen) {
    // Each view's layout: its columns plus 300, times 1.015; 5500 high. The booking lines are
    // wider than the items, so their last column shows whole.
    int som = 0;
    // Widths are in twips: columns adding up to 9000 give (9000 + 300) * 1.015 = 9439.5, cut to
    // 9439.
    for (const LijstKolom& k : kolommen)
        som += k.breedte;
    const int breedte = int((som + 300) * 1.015);
    // The buttons keep to the right edge: they take their places at the new width first, so a
    // narrower view's frame is not held at the wider one by them.
    if (QMdiSubWindow* sub = SubWindow()) {
        const QMargins m = sub->contentsMargins();
        resize(std::max(1, Twips::ToPixels(breedte) - m.left() - m.right()), height());
    }
    ZetRand(Rand::VastZonderKnoppen, QSize(breedte, 5500));
}

// The order is that of the enum Kolom, by which cells are read back from the grid. The array is
// static because the returned span only points into it.
std::span<const LijstKolom> frmPostenNew::Kolommen() const {
    static const LijstKolom k[] = {
        {"Fact.Nr", 1000, R},
        {"Bedrag", 1300, R},
        {"Fact.Datum", 1500, L},
        {"Betaald", 1300, R},
        {"Bet.Datum", 1500, L},
        {"Saldo", 1300, R},
        SleutelKolom({}, QStringLiteral("ID"), 10, R),
    };
    return k;
}

module1ext::SchermStatus frmPostenNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = true};
}

QString frmPostenNew::HelpOnderwerp() const {
    return QLatin1String(teksten[static_cast<int>(soort_)].help);
}

// A menu code that names no kind leaves soort_ as it was. BeginOpNiveau1 has to come before
// ToonPosten, because HaalRelatieGegevensOp fills the panel only at level 1.
void frmPostenNew::Scherm_Load() {
    if (const RelatieSoortInfo* s = SoortVanCode(HuidigeMenuKnop)) soort_ = s->soort;
    SetCaption(QLatin1String(teksten[static_cast<int>(soort_)].titel));
    ToonAllePosten = false;
    geenPosten_ = true;
    gekozenFactuur_ = 1;
    gekozenRelatie_ = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, {});
    BeginOpNiveau1();
    ToonPosten();
    Schik();
}

void frmPostenNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    // However the screen is closed (Esc or "&Afsluiten" in the list, Esc on a button), the
    // relations menu it was chosen from comes back; closing every screen clears the menu code
    // first and brings back nothing.
    if (HuidigeMenuKnop.startsWith(QLatin1String("menuknop5")))
        MenuRoute::ToonScherm(QString(SchermNaam::frmRelatiesMenu));
}

std::span<const LijstKolom> frmPostenNew::NiveauKolommen(int niveau) const {
    if (niveau == 1) return Kolommen();
    if (niveau == 2) return RegelKolommen;
    return ArtikelKolommen;
}

void frmPostenNew::NiveauUitgelegd(int niveau) {
    ZetBreedte(NiveauKolommen(niveau));
}

// Reads level 1 anew and returns true only when the list was filled. The old rows are cleared
// first, so when there is no connection, no marked account or a failed read, one blank row remains
// instead of outdated items.
bool frmPostenNew::ToonPosten() {
    FlexGrid* g = MSHFlexGrid1;
    g->SetRows(2);
    for (int c = 0; c < g->Cols(); ++c)
        g->SetTextMatrix(1, c, {});
    const SoortTeksten& t = teksten[static_cast<int>(soort_)];
    const QString letter = QLatin1String(Soort(soort_).letter);
    if (!DatabaseVerbinding) return false;
    bool gelezen = false;
    const auto rekening = PostenOpmaak::LeesVerzamelRekening(letter, &gelezen);
    // A missing account has two meanings, told apart by gelezen: false is a failed read and is
    // reported as an error, true means the chart was read but marks no account with this letter,
    // and then the explanation is laid over the list.
    if (!gelezen) {
        MeldLeesFout(QStringLiteral("Het rekeningschema kon niet worden gelezen"),
                     DatabaseVerbinding->LastError());
        return false;
    }
    if (!rekening) {
        GroeneMededeling(QLatin1String(t.geenRekening));
        Text3->setPlainText(
            QStringList{QStringLiteral("Er zijn geen boekingsregels gevonden voor deze keuze."),
                        QLatin1String(t.uitleg[0]), QLatin1String(t.uitleg[1]), QLatin1String(t.uitleg[2])}
                .join(QStringLiteral("\r\n")));
        Text3->show();
        Text3->raise();
        return false;
    }
    HuidigRekeningNummer = rekening->nummer;
    HuidigeRekeningNaam = rekening->naam;
    HuidigeSubAdmin = letter;
    Text3->hide();

    mutatieboeken mb;
    auto cursor = mb.LeesMutatieBoeken({});
    std::vector<OpenPosten::Post> posten;
    OpenPosten::Loop loop({soort_, OpenPosten::Groep::Factuur, ToonAllePosten},
                          [&](const OpenPosten::Post& p) { posten.push_back(p); });
    if (!cursor || !OpenPosten::VoerInVolgorde(*cursor, loop, OpenPosten::Volgorde::FactuurRelatieSoort)) {
        MeldLeesFout(QStringLiteral("De posten konden niet worden gelezen"),
                     cursor ? cursor->Error() : QString());
        return false;
    }
    cursor.reset();
    // From the relation's side: what a debtor owes, what is owed to a creditor.
    const qint64 teken = soort_ == RelatieSoort::Debiteur ? 1 : -1;
    // Works in whole cents, so turning the sign rounds nothing. A creditor's invoice of -500.00
    // with 200.00 paid shows 500.00 and, by way of zijde(-200.00), 200.00; a debtor's 500.00 with
    // -200.00 paid shows the same two figures.
    const auto zijde = [&](const OpenPosten::Bedrag& b) {
        return OpenPosten::Bedrag::Centen(teken * b.InCenten());
    };
    std::vector<QStringList> rijen;
    rijen.reserve(posten.size() + 2);
    OpenPosten::Bedrag somBedrag, somBetaald, somSaldo;
    for (const OpenPosten::Post& p : posten) {
        const bool betaald = !p.betaald.IsNul();
        rijen.push_back({QString::number(p.faktuur), BedragTekst(zijde(p.bedrag)), DatumTekst(p.factuurDatum),
                         BedragTekst(zijde(-p.betaald)), betaald ? DatumTekst(p.betaalDatum) : QString(),
                         BedragTekst(zijde(p.Saldo())), QString::number(p.relatie)});
        somBedrag += zijde(p.bedrag);
        somBetaald += zijde(-p.betaald);
        somSaldo += zijde(p.Saldo());
    }
    // Taken before the closing rows are added: row 0 is the header, so three items fill rows 1 to
    // 3 and r is 4. The searches below stop short of r and so look at items only.
    const int r = int(rijen.size()) + 1; // the dash row
    if (!posten.empty()) geenPosten_ = false;
    for (QStringList& rij : SlotRijen(somBedrag, somBetaald, somSaldo, QString()))
        rijen.push_back(std::move(rij));
    VulRijen(rijen);
    ZetPostenKnop(*Label1);
    // Back on the item last chosen: the first of that invoice and relation, else the first
    // invoice not below it.
    int doel = 0;
    for (int i = 1; i < r && doel == 0; ++i)
        if (LeesGetal(g->TextMatrix(i, FactNr)) == gekozenFactuur_ &&
            LeesGetal(g->TextMatrix(i, ID)) == gekozenRelatie_)
            doel = i;
    // With invoice 120 chosen but no longer listed, a list of 100, 118 and 125 ends on 125. This
    // relies on the rows standing in ascending order of invoice.
    for (int i = 1; i < r && doel == 0; ++i)
        if (LeesGetal(g->TextMatrix(i, FactNr)).value_or(-1) >= gekozenFactuur_) doel = i;
    // Reached when every invoice lies below the chosen one or there are no items. In an empty list
    // row 1 is the dash row, on which HaalRelatieGegevensOp changes nothing.
    if (doel == 0) doel = 1;
    g->SetRow(doel);
    g->SetCol(0);
    clsmshflexgrid.fg_EnterCell();
    HaalRelatieGegevensOp();
    if (geenPosten_)
        GroeneMededeling(QStringLiteral("Er zijn geen openstaande posten voor deze klant."));
    else
        MDIForm1::Instance().VerwijderMededeling();
    return true;
}

// Makes the panel, the caption and HuidigRelatieNummer follow the current row. On a row without a
// number, and at the deeper levels, they stay as they were, so the panel keeps the last relation
// shown.
void frmPostenNew::HaalRelatieGegevensOp() {
    FlexGrid* g = MSHFlexGrid1;
    if (Niveau() != 1 || g->Rows() < 2) return;
    if (!LeesGetal(g->TextMatrix(g->Row(), FactNr))) return; // the dash row, the total row
    const auto relatie = LeesGetal(g->TextMatrix(g->Row(), ID));
    if (!relatie) return;
    // The item's own relation; the panel's last cell borrows nothing.
    HuidigRelatieNummer = *relatie;
    const auto cellen = FactuurDetail::PaneelCellen(soort_, *relatie, QString());
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, cellen[i][k]);
    SetCaption(QLatin1String(teksten[static_cast<int>(soort_)].paneel) + QString::number(*relatie));
}

// Decides whether the next level may open and leaves behind what Toon needs there. At level 1 that
// is the row's invoice and relation; a row lacking either opens nothing. From the booking lines it
// is the document number, provided MagArtikelenTonen accepts the line.
bool frmPostenNew::Opent(int niveau, int rij) {
    const FlexGrid* g = MSHFlexGrid1;
    const QString eerste = g->TextMatrix(rij, 0).trimmed();
    if (eerste.isEmpty()) return false;
    if (niveau == 1) {
        const auto f = LeesGetal(eerste);
        const auto relatie = LeesGetal(g->TextMatrix(rij, ID));
        if (!f || !relatie) return false;
        gekozenFactuur_ = *f;
        gekozenRelatie_ = *relatie;
        HuidigRelatieNummer = *relatie;
        HuidigFactuurNummer = eerste;
        return true;
    }
    const QString doc = g->TextMatrix(rij, 3);
    if (!FactuurDetail::MagArtikelenTonen(eerste, doc.toLongLong(), g->TextMatrix(rij, 1).toLongLong()))
        return false;
    // gekozenFactuur_ stays untouched, so going back still finds the booking lines of the invoice
    // opened first.
    HuidigFactuurNummer = doc;
    return true;
}

void frmPostenNew::Toon(Aanleiding waarom, int /*rij*/) {
    FlexGrid* g = MSHFlexGrid1;
    if (Niveau() == 1) {
        ToonPosten(); // on the item last chosen
        return;
    }
    if (Niveau() == 2) {
        FactuurDetail::ToonBoekingsRegels(*g, soort_, gekozenFactuur_, gekozenRelatie_);
        // Opening the article lines put that line's document number in HuidigFactuurNummer; on the
        // way back the chosen invoice takes its place again.
        if (waarom == Aanleiding::Terug) HuidigFactuurNummer = QString::number(gekozenFactuur_);
    } else {
        FactuurDetail::ToonArtikelRegels(*g, HuidigFactuurNummer);
    }
    g->SetRow(1);
}

void frmPostenNew::Sluit() {
    HuidigeSubAdmin.clear();
    Unload();
}

void frmPostenNew::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == GridToetsen::vbKeyEscape ||
        (KeyAscii >= '0' && KeyAscii <= '9') || (KeyAscii >= 'A' && KeyAscii <= 'Z'))
        KeyAscii = 0;
}

void frmPostenNew::SchikKnoppen() {
    Schik();
}

// Divides the height from the bottom up: button row with its margins, relation panel, and the list
// with what remains. With h = 360, knopH = 17 and a panel of 60 the list gets 360 - 17 - 8 - 60 =
// 275. In a window too low for that it shrinks to 0, not to a negative height.
void frmPostenNew::Schik() {
    if (!Label1 || !MSHFlexGrid2 || !Text3) return; // during the base's construction
    const int knopH = Twips::ToPixels(255), marge = 4, paneelH = FactuurDetail::PaneelHoogte(*MSHFlexGrid2);
    const int w = width(), h = height();
    const int gridH = std::max(0, h - knopH - 2 * marge - paneelH);
    MSHFlexGrid1->setGeometry(0, 0, w, gridH);
    Text3->setGeometry(0, MSHFlexGrid1->rowHeight(0), w, std::max(0, gridH - MSHFlexGrid1->rowHeight(0)));
    MSHFlexGrid2->setGeometry(0, gridH, w, paneelH);
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid2->SetColWidth(k, Twips::FromPixels(w) / 3);
    // At level 1 Afsluiten starts 2.2 button widths from the right edge and Posten 1.2, so they
    // touch and leave 0.2 free. At the other levels Posten is hidden and Afsluiten takes its
    // place.
    const int knopB = Twips::ToPixels(1900), y = h - knopH - marge;
    Label1->setVisible(Niveau() == 1);
    Label1->setGeometry(marge, y, std::max(Label1->sizeHint().width(), Twips::ToPixels(2000)), knopH);
    Knop(Posten)->setVisible(Niveau() == 1);
    Knop(Posten)->setGeometry(w - int(1.2 * knopB), y, knopB, knopH);
    Knop(Afsluiten)->setGeometry(Niveau() == 1 ? w - int(2.2 * knopB) : w - int(1.2 * knopB), y, knopB,
                                 knopH);
}

// Built on first use and shared by all instances. Sorting is off: it would mix the dash and total
// rows with the items and break the invoice order ToonPosten counts on.
const GridRegels& frmPostenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        r.naZoeken = [](GridHost& host) { host.HaalRelatieGegevensOp(); };
        r.geenSorteren = true;
        return r;
    }();
    return regels;
}
