/*
 * Reads the booking lines of one relation kind into items once at load and shows them as four
 * nested lists. Scherm_Load fixes the kind, then LeesPosten fills posten_ and namen_, which levels
 * 1 and 2 and the printed text use without reading the booking lines again; levels 3 and 4 are
 * filled through FactuurDetail. Opent checks a row and stores the choice in gekozenRelatie_,
 * gekozenFactuur_ or HuidigFactuurNummer, and Toon builds the level from it, so the choice must be
 * stored before Toon runs. Amounts stay in posten_ with their booked sign and are turned to the
 * relation's side only when a grid row is made.
 */
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/FactuurDetail.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "common/output/Preview.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"
#include "shell/module1ext_Tekst.h"

#include <QLabel>
#include <QPushButton>

#include <array>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;
using namespace PostenOpmaak;
using OpenPosten::Post;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// Level 2. VulPosten pushes its cells in exactly this order, with the row number in the key
// column, so a column moved here must move there too.
const LijstKolom PostKolommen[7] = {
    {"Fact.Nr.", 1000, R},  {"Bedrag", 1400, R}, {"Fact.Datum", 1500, L}, {"Betaald", 1400, R},
    {"Bet.Datum", 1500, L}, {"Saldo", 1400, R},  SleutelKolom({}),
};
// The booking lines of one invoice: the invoice's sum goes into the header of column 5 and the
// header beside it names the kind's own collective account.
std::array<LijstKolom, 8> RegelKolommenVan(const char* rekening) {
    return {{
        {"Dagboek", 1150, L},
        {"Regel", 900, R},
        {"Relat", 900, R},
        {"Doc.Nr", 1200, R},
        {"Datum", 1150, L},
        {"", 1050, R},
        {rekening, 3000, L},
        SleutelKolom({}),
    }};
}
// Indexed by the numeric value of soort_, as are titels and helps: the order debtors, creditors,
// sub-administrations must be that of RelatieSoort in all three tables.
const std::array<LijstKolom, 8> RegelKolommen[3] = {
    RegelKolommenVan("=Saldo Boekingen op deb.rek."),
    RegelKolommenVan("=Saldo Boekingen op cre.rek"),
    RegelKolommenVan("=Saldo Boekingen op sub.rek"),
};
const LijstKolom ArtikelKolommen[8] = {
    {"ArtikelNaam", 3050, L}, {"Art.Nr.", 800, R}, {"Aantal", 1000, R}, {"Prijs", 1250, R},
    {"Korting", 1250, R},     {"Bedrag", 1250, R}, {"BTW", 800, R},    SleutelKolom({}),
};

const char* const titels[3] = {"Alle Relaties Posten Debiteuren", "Alle Relaties Posten Crediteuren",
                               "Alle Relaties Posten Subadministraties"};
const char* const helps[3] = {"AlleRelatiesPostenDebiteuren.htm", "AlleRelatiesPostenCrediteuren.htm",
                              "AlleRelatiesPostenSubadministraties.htm"};

// The filter of level 2. A negative balance counts as open as well, since only a balance of
// exactly zero is held back while ToonAllePosten is off.
bool Open(const Post& p) {
    return ToonAllePosten || !p.Saldo().IsNul();
}

} // namespace

// The order of the captions must match the button names Afsluiten, Posten and Afdrukken that Schik
// uses to place them.
frmAlleRelatiesPostenNew::frmAlleRelatiesPostenNew()
    : PostenNiveauScherm(QString(SchermNaam::frmAlleRelatiesPostenNew),
                         {"&Afsluiten", "&Posten", "Af&drukken"}, {.niveaus = 4, .wisselTot = 2}) {
    SetCaption(QStringLiteral("Alle Relaties Posten"));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    FactuurDetail::MaakPaneel(*MSHFlexGrid2);
    // A starting text only: Knoppen runs after each fill of level 1 or 2 and hands this label to
    // ZetPostenKnop.
    Label1 = new QLabel(QStringLiteral("<F5>= Alle posten"), this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    ZetRand(Rand::VastZonderKnoppen, QSize(11600, 5400));
}

std::span<const LijstKolom> frmAlleRelatiesPostenNew::Kolommen() const {
    static const LijstKolom k[7] = {
        {"RelatieNr.", 1000, R}, {"Bedrag", 1500, R}, {"Fact.Datum", 1500, L}, {"Betaald", 1500, R},
        {"Bet.Datum", 1500, L},  {"Saldo", 1100, R},  SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmAlleRelatiesPostenNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = true};
}

QString frmAlleRelatiesPostenNew::HelpOnderwerp() const {
    return QLatin1String(helps[static_cast<int>(soort_)]);
}

// The order matters: the kind comes first, because the caption, the letter, the last chosen
// relation and the columns depend on it, and the items are read before the list is filled.
void frmAlleRelatiesPostenNew::Scherm_Load() {
    // A menu code that belongs to no kind leaves soort_ as it was, which is debtors on a new
    // screen.
    if (const RelatieSoortInfo* s = SoortVanCode(HuidigeMenuKnop)) soort_ = s->soort;
    SetCaption(QLatin1String(titels[static_cast<int>(soort_)]));
    // The list opens on the open items, whatever the opener or a screen before it left.
    ToonAllePosten = false;
    // Set before the collective account is read, because LeesVerzamelRekening looks it up by this
    // letter.
    HuidigeSubAdmin = QLatin1String(Soort(soort_).letter);
    gekozenFactuur_ = 0;
    gekozenRelatie_ = 0;
    if (DatabaseVerbinding) {
        // The relation last chosen becomes the row VulRelaties puts the cursor on; 0 stands for
        // none.
        gekozenRelatie_ = Relaties::LaatstGekozen(soort_).value_or(0);
        if (const auto rekening = PostenOpmaak::LeesVerzamelRekening(HuidigeSubAdmin)) {
            HuidigRekeningNummer = rekening->nummer;
            HuidigeRekeningNaam = rekening->naam;
        }
    }
    // Must come before the fill: VulRelaties ends in HaalRelatieGegevensOp, which does nothing on
    // a level other than 1.
    BeginOpNiveau1();
    if (LeesPosten()) VulRelaties();
    Schik();
}

// Returns false without a connection or when reading fails, and posten_ is then empty, so no sums
// are made from half a read.
bool frmAlleRelatiesPostenNew::LeesPosten() {
    posten_.clear();
    namen_.clear();
    if (!DatabaseVerbinding) return false;
    namen_ = RelatieKlasse(soort_).Adressen();
    // One read of the kind's lines, sorted in memory by relation, invoice and kind, into the walk.
    mutatieboeken mb;
    auto cursor = mb.LeesMutatieBoeken({});
    // The items come relation by relation: the relation's list is looked up once.
    std::vector<Post>* lijst = nullptr;
    qint64 lijstVan = 0;
    // The walk hands over finished items one at a time. The pointer into posten_ stays valid while
    // relations are added, because a std::map does not move its elements; the null test lets the
    // first item through even if its relation is 0, the starting value of lijstVan.
    OpenPosten::Loop loop({soort_, OpenPosten::Groep::Factuur, true}, [&](const Post& p) {
        if (!lijst || p.relatie != lijstVan) {
            lijst = &posten_[p.relatie];
            lijstVan = p.relatie;
        }
        lijst->push_back(p);
    });
    // The cursor is tested first, so a read that gave none is never walked. A walk that breaks off
    // may already have delivered items, hence the clearing below.
    if (!cursor || !OpenPosten::VoerInVolgorde(*cursor, loop, OpenPosten::Volgorde::RelatieFactuurSoort)) {
        posten_.clear();
        MSHFlexGrid1->SetRows(2);
        MeldLeesFout(QStringLiteral("De posten konden niet worden gelezen"),
                     cursor ? cursor->Error() : QString());
        return false;
    }
    return true;
}

void frmAlleRelatiesPostenNew::Knoppen() {
    ZetPostenKnop(*Label1, "<F5>=Openst.posten");
}

namespace {
// From the relation's side: what a debtor owes, what is owed to a creditor.
OpenPosten::Bedrag Zijde(RelatieSoort s, const OpenPosten::Bedrag& b) {
    // Sub-administrations are turned round like creditors. Callers pass the paid amount negated,
    // so a creditor item with bedrag -100 and betaald 60 shows 100, 60 and a balance of 40; a
    // debtor item with 100 and -60 shows the same three figures.
    return s == RelatieSoort::Debiteur ? b : -b;
}
} // namespace

// Adds up the items per relation in the order of the map, so the rows run by ascending relation
// number.
void frmAlleRelatiesPostenNew::VulRelaties() {
    FlexGrid* g = MSHFlexGrid1;
    std::vector<QStringList> rijen;
    rijen.reserve(posten_.size() + 2);
    OpenPosten::Bedrag tBedrag, tBetaald, tSaldo;
    int doel = 0;
    for (const auto& [relatie, lijst] : posten_) {
        OpenPosten::Bedrag bedrag, betaald;
        QDate factuur, betaling;
        for (const Post& p : lijst) {
            bedrag += p.bedrag;
            betaald += p.betaald;
            // Keeps the latest invoice date. An empty QDate sorts before every valid one, so the
            // first valid date is taken; the payment date below works the same way, but only for
            // items on which something was paid.
            if (p.factuurDatum.isValid() && p.factuurDatum > factuur) factuur = p.factuurDatum;
            if (!p.betaald.IsNul() && p.betaalDatum > betaling) betaling = p.betaalDatum;
        }
        OpenPosten::Bedrag saldo = bedrag;
        saldo += betaald;
        // The test is on the relation's sum, not on its items: with 50 and -50 the sum is zero and
        // the relation is left out while only open items are shown. It also stays out of the
        // totals, which are added up after this line.
        if (!ToonAllePosten && saldo.IsNul()) continue;
        // Grid row 0 is the header, so the first relation gets row 1. The number is both the key
        // cell and the row the cursor can go to.
        const int r = int(rijen.size()) + 1;
        rijen.push_back({QString::number(relatie), BedragTekst(Zijde(soort_, bedrag)), DatumTekst(factuur),
                         BedragTekst(Zijde(soort_, -betaald)),
                         betaald.IsNul() ? QString() : DatumTekst(betaling),
                         BedragTekst(Zijde(soort_, saldo)), QString::number(r)});
        if (relatie == gekozenRelatie_) doel = r;
        tBedrag += Zijde(soort_, bedrag);
        tBetaald += Zijde(soort_, -betaald);
        tSaldo += Zijde(soort_, saldo);
    }
    // The closing rows are made once, before they are appended, so their key follows the last
    // relation: after three relations it is 4.
    for (QStringList& rij : SlotRijen(tBedrag, tBetaald, tSaldo, QString::number(rijen.size() + 1)))
        rijen.push_back(std::move(rij));
    VulRijen(rijen);
    Knoppen();
    // The chosen relation may be missing from the list, for instance because its balance is now
    // zero; doel is then 0 and the cursor goes to the first row.
    g->SetRow(doel > 0 ? doel : 1);
    g->SetCol(0);
    clsmshflexgrid.fg_EnterCell();
    HaalRelatieGegevensOp();
}

// Lists the items of gekozenRelatie_ from memory. A relation without items is no error: the list
// then has just the closing rows, and a message says so.
void frmAlleRelatiesPostenNew::VulPosten() {
    FlexGrid* g = MSHFlexGrid1;
    const auto it = posten_.find(gekozenRelatie_);
    // Stands in for a missing list, so that the reference below binds to a vector in both cases
    // and no items are copied. It has to live as long as that reference.
    const std::vector<Post> leeg;
    const std::vector<Post>& lijst = it == posten_.end() ? leeg : it->second;
    std::vector<QStringList> rijen;
    rijen.reserve(lijst.size() + 2);
    OpenPosten::Bedrag tBedrag, tBetaald, tSaldo;
    int doel = 0;
    for (const Post& p : lijst) {
        if (!Open(p)) continue;
        const int r = int(rijen.size()) + 1;
        rijen.push_back({QString::number(p.faktuur), BedragTekst(Zijde(soort_, p.bedrag)),
                         DatumTekst(p.factuurDatum), BedragTekst(Zijde(soort_, -p.betaald)),
                         p.betaald.IsNul() ? QString() : DatumTekst(p.betaalDatum),
                         BedragTekst(Zijde(soort_, p.Saldo())), QString::number(r)});
        // gekozenFactuur_ survives the deeper levels, so coming back lands on the invoice that was
        // opened. If its number is listed more than once, the first row wins.
        if (p.faktuur == gekozenFactuur_ && doel == 0) doel = r;
        tBedrag += Zijde(soort_, p.bedrag);
        tBetaald += Zijde(soort_, -p.betaald);
        tSaldo += Zijde(soort_, p.Saldo());
    }
    // Taken before the closing rows are added, because after that rijen is no longer a measure of
    // whether items were found.
    const bool geenPosten = rijen.empty();
    for (QStringList& rij : SlotRijen(tBedrag, tBetaald, tSaldo, QString::number(rijen.size() + 1)))
        rijen.push_back(std::move(rij));
    VulRijen(rijen);
    Knoppen();
    const auto naam = namen_.find(gekozenRelatie_);
    SetCaption(QStringLiteral("Alle Relaties Posten ") +
               (naam == namen_.end() ? QString() : naam->second.value(0)) + " (" +
               QString::number(gekozenRelatie_) + ")");
    // The other branch removes the message, so that one left by an earlier relation does not stay
    // above a filled list.
    if (geenPosten)
        GroeneMededeling(QStringLiteral("Er zijn geen openstaande posten voor deze klant."));
    else
        MDIForm1::Instance().VerwijderMededeling();
    g->SetRow(doel > 0 ? doel : 1);
    g->SetCol(0);
    clsmshflexgrid.fg_EnterCell();
}

std::span<const LijstKolom> frmAlleRelatiesPostenNew::NiveauKolommen(int niveau) const {
    if (niveau == 1) return Kolommen();
    if (niveau == 2) return PostKolommen;
    if (niveau == 3) return RegelKolommen[static_cast<int>(soort_)];
    return ArtikelKolommen;
}

void frmAlleRelatiesPostenNew::HaalRelatieGegevensOp() {
    FlexGrid* g = MSHFlexGrid1;
    // Rows of the deeper levels hold other things in their first column, such as invoice numbers,
    // which must not be taken for a relation.
    if (Niveau() != 1 || g->Rows() < 2) return;
    const auto relatie = LeesGetal(g->TextMatrix(g->Row(), Nr));
    // A row without a number in its first cell leaves the panel as it was.
    if (!relatie) return;
    // The relation of the row; the panel's last cell borrows nothing.
    const auto cellen = FactuurDetail::PaneelCellen(soort_, *relatie, QString());
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, cellen[i][k]);
}

// Decides whether the row may be opened and stores what the next level needs. Every refusal comes
// before anything is stored, so after false the earlier choice still stands.
bool frmAlleRelatiesPostenNew::Opent(int niveau, int rij) {
    const FlexGrid* g = MSHFlexGrid1;
    const QString eerste = g->TextMatrix(rij, 0).trimmed();
    const auto n = LeesGetal(eerste);
    if (niveau == 1) {
        if (!n) return false;
        // Lines of a relation that is no longer in the relation table have nothing to show at
        // the next level: said, and the list stays.
        if (!namen_.count(*n)) {
            GroeneMededeling(QString::fromUtf8(GeenRelatieGegevens));
            return false;
        }
        // The relation clicked, stored as the one last chosen.
        gekozenRelatie_ = *n;
        // Forgets the invoice of the relation opened before, which could otherwise put the cursor
        // on an equal number in the new list.
        gekozenFactuur_ = 0;
        HuidigRelatieNummer = *n;
        Relaties::BewaarLaatstGekozen(soort_, *n);
        return true;
    }
    if (niveau == 2) {
        if (!n) return false;
        gekozenFactuur_ = *n;
        HuidigFactuurNummer = eerste;
        return true;
    }
    // Level 3 starts with the daybook, which is text, so it is tested for being empty and not for
    // being a number. Columns 3 and 1 are the document and line numbers of RegelKolommenVan; text
    // that is no number counts as 0.
    if (eerste.isEmpty()) return false;
    const QString doc = g->TextMatrix(rij, 3);
    if (!FactuurDetail::MagArtikelenTonen(eerste, doc.toLongLong(), g->TextMatrix(rij, 1).toLongLong()))
        return false;
    // Level 4 reads its article lines by this number, which is the document of the booking line
    // and replaces the invoice number set on level 2.
    HuidigFactuurNummer = doc;
    return true;
}

// Builds the level that Niveau() already gives. Levels 1 and 2 find their own row through the
// stored choice; rij matters only when coming back to level 3.
void frmAlleRelatiesPostenNew::Toon(Aanleiding waarom, int rij) {
    FlexGrid* g = MSHFlexGrid1;
    switch (Niveau()) {
    case 1:
        SetCaption(QLatin1String(titels[static_cast<int>(soort_)]));
        VulRelaties();
        return;
    case 2:
        VulPosten();
        return;
    case 3:
        FactuurDetail::ToonBoekingsRegels(*g, soort_, gekozenFactuur_, gekozenRelatie_);
        if (waarom != Aanleiding::Terug) {
            g->SetRow(1);
            return;
        }
        // Back to the booking lines as they were first shown, on the line chosen.
        HuidigFactuurNummer = QString::number(gekozenFactuur_);
        // Opening level 4 had put the document number there, hence the reset above. The row is
        // held to the last one, in case the list is now shorter than when it was left.
        g->SetRow(std::min(rij, g->Rows() - 1));
        return;
    default:
        FactuurDetail::ToonArtikelRegels(*g, HuidigFactuurNummer);
        g->SetRow(1);
    }
}

void frmAlleRelatiesPostenNew::Sluit() {
    Unload();
}

void frmAlleRelatiesPostenNew::Scherm_Unload() {
    // Back to the relations menu it was chosen from, however the screen is closed, as the items
    // per invoice go back; a list opened only to be printed (the home screen's keys 1 and 2) goes
    // back to nothing, and closing every screen clears the menu code first.
    if (!AllePostenVanuitPreview && HuidigeMenuKnop.startsWith(QLatin1String("menuknop5")))
        MenuRoute::ToonScherm(QString(SchermNaam::frmRelatiesMenu));
}

// Takes the relations and their order from the grid but the items from posten_. It needs the grid
// on level 1, since on other levels column 0 does not hold relation numbers; Schik shows the print
// button on that level alone.
QString frmAlleRelatiesPostenNew::AfdrukTekstVanLijst() const {
    const QString nl = QStringLiteral("\r\n");
    qint64 omvang = 0;
    for (const auto& [relatie, lijst] : posten_)
        omvang += qint64(lijst.size());
    QString t;
    // Room for about 140 characters per item, so 1000 items reserve 144096. The limit of 268435456
    // bounds only this reservation, not the text itself.
    t.reserve(qsizetype(std::min<qint64>(omvang * 140 + 4096, 1 << 28)));
    t += nl + BedrijfsNaam + '\t' + BedrijfsAdres + '\t' + BedrijfsPostcode + '\t' + BedrijfsPlaats;
    t += nl + QStringLiteral("Openstaande Posten rek ") + HuidigRekeningNummer + ": " + HuidigeRekeningNaam;
    t += nl +
         QStringLiteral(
             "Fact.   Omschrijving                 Oorspronkelijk                             Laatste "
             "Betaling                           Saldo") +
         nl;
    const QString d = GetLocalInfo::Decimaal();
    const QChar decimaal = d.isEmpty() ? QChar('.') : d.at(0);
    qint64 aantal = 0;
    OpenPosten::Bedrag gBedrag, gBetaald;
    const FlexGrid* g = MSHFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        const auto relatie = LeesGetal(g->TextMatrix(r, Nr));
        // Skips rows without a relation number, as well as relation 0.
        if (!relatie || *relatie == 0) continue;
        const auto it = posten_.find(*relatie);
        if (it == posten_.end()) continue;
        const QStringList naam = namen_.count(*relatie) ? namen_.at(*relatie) : QStringList();
        bool kop = false;
        OpenPosten::Bedrag rBedrag, rBetaald;
        for (const Post& p : it->second) {
            // Holds even when the list shows all items, so the print does not depend on
            // ToonAllePosten. The relation's heading waits for its first open item, and a relation
            // without one prints nothing.
            if (p.Saldo().IsNul()) continue; // only open items are printed
            if (!kop) {
                t += nl + nl + QString::number(*relatie).leftJustified(8) + naam.value(0) + '\t' +
                     naam.value(1) + '\t' + naam.value(2) + '\t' + naam.value(3);
                kop = true;
            }
            ++aantal;
            t += nl;
            PostAfdrukRegel(t, p, decimaal);
            // The booked signs are kept here, without Zijde: a creditor item of -100 adds -100 to
            // the printed sums, while the grid shows 100.
            rBedrag += p.bedrag;
            rBetaald += p.betaald;
        }
        gBedrag += rBedrag;
        gBetaald += rBetaald;
        OpenPosten::Bedrag rSaldo = rBedrag;
        rSaldo += rBetaald;
        // A relation whose open items cancel out, such as 50 and -50, gets its item lines but no
        // subtotal; its amounts and item count are still in the grand total.
        if (!rSaldo.IsNul()) {
            t += nl + Rechts(70, QString(13, '_')) + Rechts(43, QString(14, '_')) +
                 Rechts(20, QString(14, '_'));
            t += nl + Rechts(70, BedragTekst(rBedrag)) + Rechts(43, BedragTekst(rBetaald)) +
                 Rechts(20, BedragTekst(rSaldo));
        }
    }
    OpenPosten::Bedrag gSaldo = gBedrag;
    gSaldo += gBetaald;
    t += nl + QStringLiteral("TOTAAL") + Rechts(65, QString(13, '_')) + Rechts(42, QString(14, '_')) +
         Rechts(20, QString(14, '_'));
    t += nl + QStringLiteral("Aantal posten: ") + QString::number(aantal) + Rechts(54, BedragTekst(gBedrag)) +
         Rechts(42, BedragTekst(gBetaald)) + Rechts(20, BedragTekst(gSaldo));
    // appended in place: `t + nl` would copy the whole text once more
    t += nl;
    return t;
}

// The preview is called without arguments, so the action and the text must be in the shared
// variables before ToonAfdruk runs.
void frmAlleRelatiesPostenNew::PrintAlleRelatiesPosten() {
    HuidigeActie = QStringLiteral("Printen");
    AfdrukTekst = AfdrukTekstVanLijst();
    Preview::ToonAfdruk();
}

void frmAlleRelatiesPostenNew::SchikKnoppen() {
    Schik();
}

// Lays out the window for the current level: grid on top, relation panel under it on level 1, then
// one row of buttons. Sizes given in twips are converted to pixels first.
void frmAlleRelatiesPostenNew::Schik() {
    if (!Label1 || !MSHFlexGrid2) return; // during the base's construction
    const int knopH = Twips::ToPixels(285), marge = 4;
    const int w = width(), h = height();
    // On the other levels the panel takes no height and the grid gets its space; the lower bound
    // of 0 below keeps a very small window from giving a negative height.
    const int paneelH = Niveau() == 1 ? FactuurDetail::PaneelHoogte(*MSHFlexGrid2) : 0;
    const int gridH = std::max(0, h - knopH - 2 * marge - paneelH);
    MSHFlexGrid1->setGeometry(0, 0, w, gridH);
    MSHFlexGrid2->setVisible(Niveau() == 1);
    MSHFlexGrid2->setGeometry(0, gridH, w, paneelH);
    // Column widths are set in twips, so the pixel width is converted back before it is divided in
    // three.
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid2->SetColWidth(k, Twips::FromPixels(w) / 3);
    const int knopB = Twips::ToPixels(1800), y = h - knopH - marge;
    Label1->setVisible(Niveau() <= 2);
    Label1->setGeometry(marge, y, std::max(Label1->sizeHint().width(), Twips::ToPixels(2000)), knopH);
    Knop(Posten)->setVisible(Niveau() <= 2);
    Knop(Afdrukken)->setVisible(Niveau() == 1);
    // Placed from the right edge, one button width apart with 0.3 of a width left over. With a
    // window of 1000 pixels and buttons of 120, they start at 604, 724 and 844.
    Knop(Afsluiten)->setGeometry(w - int(3.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setGeometry(w - int(2.3 * knopB), y, knopB, knopH);
    Knop(Afdrukken)->setGeometry(w - int(1.3 * knopB), y, knopB, knopH);
    // The other two buttons are hidden on levels 3 and 4, so this one moves to the last place, 844
    // in the same example.
    if (Niveau() > 2) Knop(Afsluiten)->move(w - int(1.3 * knopB), y);
}

const GridRegels& frmAlleRelatiesPostenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.pijlenNaarScherm = true;
        r.paginaNaarScherm = true;
        // Works on the host passed in and captures nothing, because this one static set of rules
        // is shared by every instance; after a search the panel follows the row found.
        r.naZoeken = [](GridHost& host) { host.HaalRelatieGegevensOp(); };
        r.geenSorteren = true;
        r.geenAfdrukWissel = true;
        return r;
    }();
    return regels;
}
