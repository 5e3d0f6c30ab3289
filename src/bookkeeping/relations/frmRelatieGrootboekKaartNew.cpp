/*
 * Shows the ledger card of one relation in a grid with two levels, the relation's postings and the
 * article lines of one invoice, above a small panel with the relation's details. Loading derives
 * the kind of relation from the menu code and fills level 1 for the number in HuidigRelatieNummer,
 * which must be set beforehand. Opening a line passes Opent, which leaves the invoice number in
 * HuidigFactuurNummer, and then Toon, which refills the grid through VulKaart for the level now
 * current. Printing builds its text from the rows in the grid and hands it to the preview through
 * shared globals.
 */
#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"

#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/relations/FactuurDetail.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "platform/GridToetsen.h"
#include "common/output/Preview.h"
#include "platform/Cursor.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLabel>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;
namespace Twips = platform::Twips;

namespace {

constexpr int R = FlexGrid::flexAlignRightCenter;
constexpr int L = FlexGrid::flexAlignLeftCenter;

const LijstKolom ArtikelKolommen[8] = {
    {"Artikelomschrijving", 3550, L},
    {"Art.Nr", 800, R},
    {"Aantal", 800, R},
    {"Prijs", 1250, R},
    {"Korting", 1250, R},
    {"Bedrag", 1250, R},
    {"BTW", 800, R},
    SleutelKolom({}),
};

} // namespace

frmRelatieGrootboekKaartNew::frmRelatieGrootboekKaartNew()
    : PostenNiveauScherm(QString(SchermNaam::frmRelatieGrootboekKaartNew),
                         {"&Afsluiten", "Posten", "Af&drukken"},
                         {.niveaus = 2, .terugWistMelding = false, .escOpKnopNaarLijst = true}) {
    SetCaption(QStringLiteral("RelatieGrootboekKaart"));
    MSHFlexGrid2 = new FlexGrid(this);
    MSHFlexGrid2->setObjectName(QStringLiteral("MSHFlexGrid2"));
    FactuurDetail::MaakPaneel(*MSHFlexGrid2);
    Label1 = new QLabel(QStringLiteral("<ESC>= Afsluiten"), this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    Label1->setFrameShape(QFrame::Box);
    // Nine columns of view 1 (11,651 twips) and their margin.
    ZetRand(Rand::VastZonderKnoppen, QSize(12200, 5500));
}

// The order must match the column indexes of RelatieKaart: VulKaart copies value c of a row
// straight into grid column c, and Opent looks up Dagboek, Regel and Boekst by those indexes. The
// table is static because the returned span only points at it.
std::span<const LijstKolom> frmRelatieGrootboekKaartNew::Kolommen() const {
    static const LijstKolom k[] = {
        {"Dagboek", 1250, L},      {"Regel", 850, R},  {"Relatie", 1250, R},
        {"Boekst", 1250, R},       {"Datum", 1250, L}, {"Bedrag", 1250, R},
        {"Omschrijving", 2000, L}, {"Saldo", 1200, R}, SleutelKolom({}),
    };
    return k;
}

module1ext::SchermStatus frmRelatieGrootboekKaartNew::Status() const {
    return {.LijstModus = true, .MagDoorgaan = false, .EnterDoorgeven = true};
}

QString frmRelatieGrootboekKaartNew::HelpOnderwerp() const {
    // Indexed by the numeric value of the relation kind, like the titles in VulKaart, so both
    // arrays must keep the enum's order.
    static const char* const onderwerp[3] = {"GrootboekkaartDebiteuren.htm", "GrootboekkaartCrediteuren.htm",
                                             "GrootboekkaartSubAdministraties.htm"};
    return QLatin1String(onderwerp[static_cast<int>(soort_)]);
}

void frmRelatieGrootboekKaartNew::Scherm_Load() {
    // The menu code is kept because the global is shared with other screens; VulKaart selects by
    // this copy and DrukKaartAf puts it back before the preview. A code that belongs to no
    // relation kind leaves soort_ as it was.
    modus_ = HuidigeMenuKnop;
    if (const RelatieSoortInfo* s = SoortVanCode(HuidigeMenuKnop)) soort_ = s->soort;
    HuidigeSubAdmin = QLatin1String(Info().letter);
    GridKolomIndex = 0;
    ToonAllePosten = false;
    // The level has to be set before VulKaart and Schik, since both branch on it.
    BeginOpNiveau1();
    VulKaart();
    HuidigeGridRij = 1;
    Schik();
}

std::span<const LijstKolom> frmRelatieGrootboekKaartNew::NiveauKolommen(int niveau) const {
    if (niveau == 1) return Kolommen();
    return ArtikelKolommen;
}

void frmRelatieGrootboekKaartNew::VulKaart() {
    FlexGrid* g = MSHFlexGrid1;
    if (Niveau() == 2) {
        FactuurDetail::ToonArtikelRegels(*g, HuidigFactuurNummer);
        return;
    }
    MaakLeeg();
    RelatieKaart::Kaart k;
    // Only the last of the five selection values is filled, with the relation number.
    const MutatieModi::Selectie s = MutatieModi::Kies(
        modus_, {QString(), QString(), QString(), QString(), QString::number(HuidigRelatieNummer)});
    // This test must come before the cursor is made, because the other branch dereferences
    // DatabaseVerbinding.
    if (s.rij == 0 || !DatabaseVerbinding || !s.fout.isEmpty()) {
        k.ok = false;
        k.fout = s.fout;
    } else {
        platform::Cursor c(*DatabaseVerbinding, s.sql, s.params, s.kolommen);
        k = RelatieKaart::Lees(c, soort_, ToonAllePosten);
    }
    if (!k.ok) {
        // No half card: the grid stays empty and the user is told why.
        PostenOpmaak::MeldLeesFout(
            QStringLiteral("De boekingsregels van deze relatie konden niet worden gelezen"), k.fout);
        return;
    }
    static const char* const titel[3] = {"Relatie GrootBoekKaart Debiteur ",
                                         "Relatie GrootBoekKaart Crediteur ",
                                         "Relatie GrootBoekKaart Subadministratie "};
    SetCaption(QLatin1String(titel[static_cast<int>(soort_)]) + " " + k.sleutel);
    g->SetRedraw(false);
    // Row 0 holds the headings, so 12 lines need 13 rows and line r goes to row r + 1.
    g->SetRows(int(k.rijen.size()) + 1);
    for (int r = 0; r < int(k.rijen.size()); ++r)
        for (int c = 0; c < RelatieKaart::AantalKolommen; ++c)
            g->SetTextMatrix(r + 1, c, k.rijen[size_t(r)].value(c));
    g->SetRedraw(true);
    g->SetRow(1);
    g->SetCol(0);
    ZetPostenKnop(*Label1);
    ToonRelatieGegevens();
}

void frmRelatieGrootboekKaartNew::ToonRelatieGegevens() {
    // The panel's last cell shows nothing another screen left.
    const auto cellen = FactuurDetail::PaneelCellen(soort_, HuidigRelatieNummer, QString());
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, cellen[size_t(i)][k]);
    // A sub-administration gets no caption here and so keeps the one VulKaart built from
    // k.sleutel.
    if (soort_ == RelatieSoort::Debiteur)
        SetCaption(QStringLiteral("Relatie Grootboekkaart debiteuren ") +
                   QString::number(HuidigRelatieNummer));
    else if (soort_ == RelatieSoort::Crediteur)
        SetCaption(QStringLiteral("Relatie Grootboekkaart crediteuren ") +
                   QString::number(HuidigRelatieNummer));
}

// Decides whether Enter on a line may go to level 2. HuidigFactuurNummer changes only when the
// answer is true, so a refused line leaves the earlier number in place.
bool frmRelatieGrootboekKaartNew::Opent(int /*niveau*/, int rij) {
    const FlexGrid* g = MSHFlexGrid1;
    const QString dagboek = g->TextMatrix(rij, RelatieKaart::Dagboek).trimmed();
    const auto doc = PostenOpmaak::LeesGetal(g->TextMatrix(rij, RelatieKaart::Boekst));
    const auto regel = PostenOpmaak::LeesGetal(g->TextMatrix(rij, RelatieKaart::Regel));
    // Separator and total rows, and lines that open no article lines, do nothing.
    if (dagboek.isEmpty() || !doc || !regel) return false;
    if (!FactuurDetail::MagArtikelenTonen(dagboek, *doc, *regel)) return false;
    MDIForm1::Instance().VerwijderMededeling();
    HuidigFactuurNummer = QString::number(*doc);
    return true;
}

void frmRelatieGrootboekKaartNew::Toon(Aanleiding waarom, int rij) {
    FlexGrid* g = MSHFlexGrid1;
    VulKaart();
    if (Niveau() == 2) {
        g->SetRow(1);
    } else if (waarom == Aanleiding::Terug) {
        // Back on the line Enter was pressed on, at the top.
        rij = std::clamp(rij, 1, std::max(1, g->Rows() - 1));
        g->SetRow(rij);
        g->SetTopRow(rij);
    }
}

void frmRelatieGrootboekKaartNew::Sluit() {
    // The name is copied first so that nothing of this screen is needed after Unload.
    const QString lijst = QLatin1String(Info().lijstScherm);
    Unload();
    MenuRoute::ToonScherm(lijst);
}

void frmRelatieGrootboekKaartNew::Command1_Click(int Index) {
    MDIForm1::Instance().VerwijderMededeling();
    PostenNiveauScherm::Command1_Click(Index);
}

QString frmRelatieGrootboekKaartNew::AfdrukTekstVanKaart() const {
    const FlexGrid* g = MSHFlexGrid1;
    const auto rekening = PostenOpmaak::LeesVerzamelRekening(QLatin1String(Info().letter));
    const QString rek = rekening ? rekening->nummer : QString(), naam = rekening ? rekening->naam : QString();
    // The relation's own record, read afresh (a sub-administration's too).
    RelatieKlasse klasse(soort_);
    const auto rs = klasse.Get(HuidigRelatieNummer);
    // This refers to the kind's shared record, so its fields are used only when Get found a row;
    // otherwise just the relation number is printed.
    const RelatieRecord& r = *Info().record;
    const QStringList relatie =
        rs && rs->RecordCount() > 0
            ? QStringList{QString::number(HuidigRelatieNummer), r.naam, r.pa, r.pa_pc, r.pa_plaats}
            : QStringList{QString::number(HuidigRelatieNummer)};
    std::vector<QStringList> rijen;
    for (int i = 1; i < g->Rows(); ++i) {
        QStringList rij;
        // Stopping before ID keeps the key column off the print.
        for (int c = 0; c < RelatieKaart::ID; ++c)
            rij << g->TextMatrix(i, c);
        rijen.push_back(rij);
    }
    return RelatieKaart::Afdruk({BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats}, rek, naam,
                                relatie, rijen);
}

void frmRelatieGrootboekKaartNew::DrukKaartAf() {
    HuidigeActie = QStringLiteral("Printen");
    AfdrukTekst = AfdrukTekstVanKaart();
    HuidigeMenuKnop = modus_;
    Preview::ToonAfdruk();
}

void frmRelatieGrootboekKaartNew::SchikKnoppen() {
    Schik();
}

// Works upward from the bottom edge: button strip, panel, and the grid takes what is left, never
// less than 0. At 15 twips per pixel, a height of 400 and a panel of 60 give a grid of 400 - 19 -
// 8 - 60 = 313 and buttons at 377.
void frmRelatieGrootboekKaartNew::Schik() {
    if (!Label1 || !MSHFlexGrid2) return; // during the base's construction
    const int knopH = Twips::ToPixels(285), marge = 4;
    const int w = width(), h = height();
    const int paneelH = FactuurDetail::PaneelHoogte(*MSHFlexGrid2);
    const int gridH = std::max(0, h - knopH - 2 * marge - paneelH);
    MSHFlexGrid1->setGeometry(0, 0, w, gridH);
    MSHFlexGrid2->setGeometry(0, gridH, w, paneelH);
    // Column widths are in twips while w is in pixels, hence the conversion before dividing.
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid2->SetColWidth(k, Twips::FromPixels(w) / 3);
    const int knopB = Twips::ToPixels(1700), y = h - knopH - marge;
    Label1->setVisible(true);
    Label1->setGeometry(marge, y, Twips::ToPixels(2000), knopH);
    // The offsets differ by one button width, so the three buttons touch and the last ends about
    // 0.3 of a width from the edge. With w 800 and buttons of 113 they start at 428, 541 and 654.
    Knop(Afsluiten)->setGeometry(w - int(3.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setGeometry(w - int(2.3 * knopB), y, knopB, knopH);
    Knop(Afdrukken)->setGeometry(w - int(1.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setVisible(Niveau() == 1);
    Knop(Afdrukken)->setVisible(Niveau() == 1);
    // With the other two hidden at level 2, the close button takes the rightmost place.
    if (Niveau() == 2) Knop(Afsluiten)->move(w - int(1.3 * knopB), y);
}

const GridRegels& frmRelatieGrootboekKaartNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // Sorting would scatter the separator and total rows among the postings they belong to.
        r.geenSorteren = true;
        return r;
    }();
    return regels;
}
