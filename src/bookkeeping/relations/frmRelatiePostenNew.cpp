/*
 * Fills one grid with a relation's items, the booking lines of a chosen item or the article lines
 * of an invoice, reading the data anew for each level shown. Scherm_Load fixes the relation kind,
 * which selects columns, captions and help page from tables indexed by RelatieSoort. Opent records
 * the choice made on a row in gekozenFactuur_, gekozenOmschrijving_ and the shared
 * HuidigFactuurNummer; Toon fills the next level from these, so on the way down Opent has to run
 * first. Printing takes its rows from the filled grid, not from the database, and is therefore
 * limited to the item level.
 */
#include "bookkeeping/relations/frmRelatiePostenNew.h"

#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/relations/FactuurDetail.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;
using namespace PostenOpmaak;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

// The kinds differ only in the heading and width of the description column. The kind's enum value
// is the row index, so debtors, creditors and sub-administrations have to keep the values 0, 1 and
// 2. The sixth heading is empty because VulBoekingsRegels writes the item's balance there.
const LijstKolom* RegelKolommen(RelatieSoort soort) {
    static const char* const uitleg[3] = {"=Saldo Boekingen op deb.rek", "=Saldo Boekingen op cre.rek",
                                          "=Saldo Boekingen op sub.rek"};
    static const LijstKolom k[3][8] = {
#define RIJ(i, b)                                                                                            \
    {{"Dagboek", 1150, L}, {"Regel", 1150, R}, {"Relat", 1150, R}, {"Doc.Nr.", 1100, R},                     \
     {"Datum", 1150, R},   {"", 1250, R},      {uitleg[i], b, L},  SleutelKolom({})}
        RIJ(0, 3100), RIJ(1, 3000), RIJ(2, 3000)
#undef RIJ
    };
    return k[static_cast<int>(soort)];
}

const LijstKolom ArtikelKolommen[8] = {
    {"Artikelomschrijving", 3650, L},
    {"Art.Nr", 800, R},
    {"Aantal", 800, R},
    {"Prijs", 1250, R},
    {"Korting", 1250, R},
    {"Bedrag", 1250, R},
    {"BTW", 800, R},
    SleutelKolom({}),
};

const char* const GeenPosten =
    "Er zijn geen openstaande posten voor deze klant. Druk op F5 voor alle posten.";

} // namespace

// The panel has no fixed rows or columns, so ToonRelatieGegevens can fill all nine cells. It
// starts hidden; Schik shows it once the level is above 1.
frmRelatiePostenNew::frmRelatiePostenNew()
    : PostenNiveauScherm(QString(SchermNaam::frmRelatiePostenNew), {"&Afsluiten", "Posten", "Af&drukken"},
                         {.escOpKnopNaarLijst = true}) {
    SetCaption(QStringLiteral("RelatiePosten"));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    MSHFlexGrid2->SetCols(3);
    MSHFlexGrid2->SetRows(3);
    MSHFlexGrid2->SetFixedRows(0);
    MSHFlexGrid2->SetFixedCols(0);
    FactuurDetail::MaakPaneel(*MSHFlexGrid2);
    MSHFlexGrid2->hide();
    Label1 = new QLabel(QStringLiteral("<ESC>= Afsluiten"), this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    Label1->setFrameShape(QFrame::Box);
    ZetRand(Rand::VastZonderKnoppen, QSize(11470, 5505));
}

// The order has to match the enum Kolom, because VulPostenGrid, Opent and the print address the
// cells by those indexes.
std::span<const LijstKolom> frmRelatiePostenNew::Kolommen() const {
    static const LijstKolom k[] = {
        {"Fact.Nr", 900, R}, {"Omschrijving", 2500, L}, {"Fact.Datum", 1150, L}, {"Dagboek", 1100, L},
        {"Bedrag", 1000, R}, {"Bet.Datum", 1250, L},    {"Dagboek", 1100, L},    {"Betaald", 1000, R},
        {"Saldo", 1000, R},  SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmRelatiePostenNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = true, .EnterDoorgeven = true};
}

QString frmRelatiePostenNew::HelpOnderwerp() const {
    static const char* const onderwerp[3] = {"RelatiePostenDebiteuren.htm", "RelatiePostenCrediteuren.htm",
                                             "RelatiePostenSubAdministraties.htm"};
    return QLatin1String(onderwerp[static_cast<int>(soort_)]);
}

// A menu code that belongs to no kind leaves soort_ as it was. The level goes back to 1 before the
// grid is filled and laid out, and earlier choices are cleared, so the cursor starts on the first
// row and only open items are asked for.
void frmRelatiePostenNew::Scherm_Load() {
    if (const RelatieSoortInfo* s = SoortVanCode(HuidigeMenuKnop)) soort_ = s->soort;
    static const char* const titel[3] = {"Relatie Posten Debiteur ", "Relatie Posten Crediteur ",
                                         "Relatie Posten Subadministratie "};
    SetCaption(QLatin1String(titel[static_cast<int>(soort_)]));
    HuidigeSubAdmin = QLatin1String(Info().letter);
    GridKolomIndex = 0;
    geenPostenGetoond_ = true;
    gekozenFactuur_ = 0;
    ToonAllePosten = false;
    BeginOpNiveau1();
    const bool gelezen = VulPostenGrid();
    Schik();
    // Not after a failed read: geenPostenGetoond_ is still true then, and the green notice about
    // no items would follow the error message.
    if (gelezen) MeldGeenPosten();
}

std::span<const LijstKolom> frmRelatiePostenNew::NiveauKolommen(int niveau) const {
    if (niveau == 1) return Kolommen();
    // RegelKolommen returns a bare pointer, so the span needs its length of eight spelled out.
    if (niveau == 2) return std::span<const LijstKolom>(RegelKolommen(soort_), 8);
    return ArtikelKolommen;
}

// Fills level 1 with the items, a dash row and a total row; returns false when the read fails. The
// items are gathered in a vector first, so that a read that breaks off halfway shows none of them
// and the row count is known before the cells are written.
bool frmRelatiePostenNew::VulPostenGrid() {
    FlexGrid* g = MSHFlexGrid1;
    g->SetRows(2);
    for (int c = 0; c < g->Cols(); ++c)
        g->SetTextMatrix(1, c, {});
    geenPostenGetoond_ = true;
    mutatieboeken mb;
    auto cursor = mb.LeesMutatieBoeken(
        {QString(), QString(), QString(), QString::number(HuidigRelatieNummer), QString()});
    std::vector<OpenPosten::Post> posten;
    OpenPosten::Loop loop({soort_, OpenPosten::Groep::Factuur, ToonAllePosten},
                          [&](const OpenPosten::Post& p) { posten.push_back(p); });
    if (!cursor || !OpenPosten::Voer(*cursor, loop)) {
        // No half list: the grid keeps its header and one empty row, and the user is told why.
        MeldLeesFout(QStringLiteral("De posten van deze relatie konden niet worden gelezen"),
                     cursor ? cursor->Error() : QString());
        return false;
    }
    cursor.reset();
    if (loop.AantalGroepen() > 0 && DatabaseVerbinding) {
        static const char* const woord[3] = {"Debiteur ", "Crediteur ", "Subadministratie "};
        const QString sleutel = RelatieKlasse(soort_).Sleutel(HuidigRelatieNummer);
        SetCaption(QStringLiteral("Relatie Posten ") + QLatin1String(woord[static_cast<int>(soort_)]) +
                   sleutel + " (" + QString::number(HuidigRelatieNummer) + ")");
    }
    g->SetRedraw(false);
    // Header, items, dash row and total row: two items give 2 + 3 = 5 rows, with the items on 1
    // and 2, the dashes on 3 and the total on 4. Without items the dashes stand on row 1 and the
    // total on row 2.
    g->SetRows(int(posten.size()) + 3);
    Totalen tot;
    int r = 1;
    for (const OpenPosten::Post& p : posten) {
        const QStringList cellen = ItemCellen(p);
        for (int c = 0; c < cellen.size(); ++c)
            g->SetTextMatrix(r, c, cellen[c]);
        // The key column holds the grid row, not the invoice number.
        g->SetTextMatrix(r, ID, QString::number(r));
        tot.Tel(p);
        ++r;
    }
    geenPostenGetoond_ = posten.empty();
    if (posten.empty()) g->SetRows(3), r = 1;
    const QString streep(13, '-');
    for (int c : {int(FactNr), int(Bedrag), int(Betaald), int(Saldo)})
        g->SetTextMatrix(r, c, streep);
    g->SetTextMatrix(r + 1, FactNr, QStringLiteral("totaal"));
    g->SetTextMatrix(r + 1, Bedrag, BedragTekst(tot.bedrag));
    // The paid total is shown with its sign turned: a sum of -50 appears as 50.
    g->SetTextMatrix(r + 1, Betaald, BedragTekst(-tot.betaald));
    g->SetTextMatrix(r + 1, Saldo, BedragTekst(tot.Saldo()));
    g->SetRedraw(true);
    ZetPostenKnop(*Label1);
    // Back on the invoice last chosen (the first row while none was).
    int doel = 1;
    // The invoice may be missing from the new list, for instance after a switch between all and
    // open items; no row matches then and the cursor goes to row 1.
    for (int i = 1; i < g->Rows(); ++i)
        if (const auto n = LeesGetal(g->TextMatrix(i, FactNr)); n && *n == gekozenFactuur_) {
            doel = i;
            break;
        }
    g->SetRow(doel);
    g->SetCol(0);
    clsmshflexgrid.fg_EnterCell();
    return true;
}

// Follows the outcome of the last fill, so it has to run after VulPostenGrid has set
// geenPostenGetoond_. With items in the list it clears the message instead.
void frmRelatiePostenNew::MeldGeenPosten() {
    if (!geenPostenGetoond_) {
        MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    GroeneMededeling(QLatin1String(GeenPosten));
}

// Reads the lines of the invoice in HuidigFactuurNummer up to BoekingsPeriodeTot; if that is no
// readable date, a null QDate is passed. A failed read returns before the panel and the caption
// are touched, so those keep their earlier content.
bool frmRelatiePostenNew::VulBoekingsRegels() {
    const auto tot = LeesDatum(BoekingsPeriodeTot);
    const FactuurDetail::Regels r = FactuurDetail::BoekingsRegels(soort_, HuidigFactuurNummer.toLongLong(),
                                                                  HuidigRelatieNummer, tot.value_or(QDate()));
    if (!r.ok) {
        MeldLeesFout(QStringLiteral("De boekingsregels van deze factuur konden niet worden gelezen"), r.fout);
        return false;
    }
    FactuurDetail::VulGrid(*MSHFlexGrid1, r.rijen, RegelID);
    // The header: the item's balance, counted as the item list counts it.
    MSHFlexGrid1->SetTextMatrix(0, RegelBedrag, BedragTekst(r.saldo));
    ToonRelatieGegevens();
    return true;
}

bool frmRelatiePostenNew::VulArtikelRegels() {
    return FactuurDetail::ToonArtikelRegels(*MSHFlexGrid1, HuidigFactuurNummer);
}

void frmRelatiePostenNew::ToonRelatieGegevens() {
    // The relation of this screen (the list it was opened from chose it); the last cell holds the
    // chosen item's own description.
    const auto cellen = FactuurDetail::PaneelCellen(soort_, HuidigRelatieNummer, gekozenOmschrijving_);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, cellen[i][k]);
    // Sub-administrations get no new caption here and keep the one set when the item list was
    // filled.
    if (soort_ == RelatieSoort::Debiteur)
        SetCaption(QStringLiteral("Relatie Posten debiteuren ") + QString::number(HuidigRelatieNummer));
    else if (soort_ == RelatieSoort::Crediteur)
        SetCaption(QStringLiteral("Relatie Posten crediteuren ") + QString::number(HuidigRelatieNummer));
}

// Returns whether the row has a level below it and, if so, stores the choice. From level 1 that is
// the invoice number and its description. From level 2 it is the line's document number, which
// replaces HuidigFactuurNummer while gekozenFactuur_ keeps the invoice for the way back.
bool frmRelatiePostenNew::Opent(int niveau, int rij) {
    const FlexGrid* g = MSHFlexGrid1;
    const QString eerste = g->TextMatrix(rij, 0).trimmed();
    if (niveau == 1) {
        if (eerste.isEmpty() || eerste == QLatin1String("0")) {
            MeldGeenPosten();
            return false;
        }
        const auto n = LeesGetal(eerste);
        if (!n) return false; // the dash row, the total row
        gekozenFactuur_ = *n;
        gekozenOmschrijving_ = g->TextMatrix(rij, Omschrijving);
        HuidigFactuurNummer = eerste;
        return true;
    }
    if (eerste.isEmpty()) return false;
    const QString doc = g->TextMatrix(rij, DocNr);
    const qint64 regel = g->TextMatrix(rij, Regel).toLongLong();
    if (!FactuurDetail::MagArtikelenTonen(eerste, doc.toLongLong(), regel)) return false;
    HuidigFactuurNummer = doc;
    return true;
}

void frmRelatiePostenNew::Toon(Aanleiding waarom, int rij) {
    FlexGrid* g = MSHFlexGrid1;
    // Level 3 may have left a document number here. If invoice 120 was opened and then its line
    // with document 345, HuidigFactuurNummer is 345; going back has to make it 120 again before
    // the booking lines are read.
    if (waarom == Aanleiding::Terug) HuidigFactuurNummer = QString::number(gekozenFactuur_);
    if (Niveau() == 1) {
        if (VulPostenGrid()) MeldGeenPosten();
    } else if (Niveau() == 2) {
        VulBoekingsRegels();
        // A step back returns to the line it came from; the bound keeps the row inside the grid if
        // the new read gave fewer lines.
        g->SetRow(waarom == Aanleiding::Terug ? std::min(rij, g->Rows() - 1) : 1);
    } else {
        VulArtikelRegels();
        g->SetRow(1);
    }
}

void frmRelatiePostenNew::Sluit() {
    // Copied before Unload, so that the route afterwards needs nothing from this form.
    const QString lijst = QLatin1String(Info().lijstScherm);
    Unload();
    MenuRoute::ToonScherm(lijst);
}

void frmRelatiePostenNew::Beweegt(int KeyCode, int Shift) {
    if (KeyCode != GridToetsen::vbKeyUp && KeyCode != GridToetsen::vbKeyDown) return;
    // Bit 0 of Shift is the Shift key. Moving without it restores the button text but leaves
    // HuidigeActie as it was.
    if (Shift & 1) {
        Knop(Afdrukken)->setText(QStringLiteral("Af&dukken"));
        HuidigeActie = QStringLiteral("Afdrukken");
    } else {
        Knop(Afdrukken)->setText(QStringLiteral("Af&drukken"));
    }
}

// Copies the rows as shown from row 1 on, so the dash row and the total row are printed too;
// stopping before ID leaves out the key column. Name and address come from the kind's shared
// record, which must already hold this relation. Without a collective account its number and name
// are empty, and sub-administrations get no relation block.
QString frmRelatiePostenNew::AfdrukTekstVanLijst() const {
    const FlexGrid* g = MSHFlexGrid1;
    const auto rekening = LeesVerzamelRekening(QLatin1String(Info().letter));
    const QString rek = rekening ? rekening->nummer : QString(), naam = rekening ? rekening->naam : QString();
    std::optional<QStringList> relatie;
    if (soort_ != RelatieSoort::SubAdmin) {
        const RelatieRecord& r = *Info().record;
        relatie = QStringList{QString::number(HuidigRelatieNummer), r.naam, r.pa, r.pa_pc, r.pa_plaats};
    }
    std::vector<QStringList> rijen;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c < ID; ++c)
            rij << g->TextMatrix(r, c);
        rijen.push_back(rij);
    }
    return RelatiePostenAfdruk({BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats}, rek, naam,
                               relatie, rijen);
}

void frmRelatiePostenNew::DrukRelatiePostenAf() {
    // On the deeper levels the same grid holds other columns, which the item print would misread.
    if (Niveau() != 1) return;
    HuidigeActie = QStringLiteral("Printen");
    if (soort_ != RelatieSoort::SubAdmin) {
        RelatieKlasse klasse(soort_);
        // Has to come before the text is built, because AfdrukTekstVanLijst takes the name and
        // address from the kind's record.
        klasse.Get(HuidigRelatieNummer);
    }
    AfdrukTekst = AfdrukTekstVanLijst();
    Preview::ToonAfdruk();
}

void frmRelatiePostenNew::SchikKnoppen() {
    Schik();
}

// Stacks the grid, the panel (levels 2 and 3) and the button strip from top to bottom. The result
// depends on Niveau(), so it has to run again after a change of level as well as after a resize.
void frmRelatiePostenNew::Schik() {
    if (!Label1 || !MSHFlexGrid2) return; // during the base's construction
    const int knopH = Twips::ToPixels(285), marge = 4;
    const int w = width(), h = height();
    MSHFlexGrid2->setVisible(Niveau() > 1);
    const int paneelH = Niveau() > 1 ? FactuurDetail::PaneelHoogte(*MSHFlexGrid2) : 0;
    // The strip takes the button height plus a margin above and below. In a very low window the
    // rest would be negative, hence the floor of 0.
    const int gridH = std::max(0, h - knopH - 2 * marge - paneelH);
    MSHFlexGrid1->setGeometry(0, 0, w, gridH);
    MSHFlexGrid2->setGeometry(0, gridH, w, paneelH);
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid2->SetColWidth(k, Twips::FromPixels(w) / 3);
    const int knopB = Twips::ToPixels(1800), y = h - knopH - marge;
    Label1->setVisible(Niveau() == 1);
    Label1->setGeometry(marge, y, Twips::ToPixels(2000), knopH);
    // The buttons stand one button width apart, counted from the right edge. With a width of 120
    // they start at w - 396, w - 276 and w - 156, which leaves 36 pixels free on the right.
    Knop(Afsluiten)->setGeometry(w - int(3.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setGeometry(w - int(2.3 * knopB), y, knopB, knopH);
    Knop(Afdrukken)->setGeometry(w - int(1.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setVisible(Niveau() == 1);
    Knop(Afdrukken)->setVisible(Niveau() == 1);
    // The other two buttons are hidden here, so the close button takes the place of the print
    // button.
    if (Niveau() > 1) Knop(Afsluiten)->move(w - int(1.3 * knopB), y);
}

const GridRegels& frmRelatiePostenNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // Sorting would move the dash row and the total row in among the items.
        r.geenSorteren = true;
        return r;
    }();
    return regels;
}
