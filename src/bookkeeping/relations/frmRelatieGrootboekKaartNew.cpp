#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"

#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/relations/FactuurDetail.h"
#include "bookkeeping/relations/PostenOpmaak.h"
#include "bookkeeping/relations/Relaties.h"
#include "common/grid/GridToetsen.h"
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
    : LijstScherm(QString(SchermNaam::frmRelatieGrootboekKaartNew), {"&Afsluiten", "Posten", "Af&drukken"}) {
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
    static const char* const onderwerp[3] = {"GrootboekkaartDebiteuren.htm", "GrootboekkaartCrediteuren.htm",
                                             "GrootboekkaartSubAdministraties.htm"};
    return QLatin1String(onderwerp[static_cast<int>(soort_)]);
}

void frmRelatieGrootboekKaartNew::Scherm_Load() {
    modus_ = HuidigeMenuKnop;
    if (const RelatieSoortInfo* s = SoortVanCode(HuidigeMenuKnop)) soort_ = s->soort;
    HuidigeSubAdmin = QLatin1String(Info().letter);
    GridKolomIndex = 0;
    Weergave = 1;
    BewaardeRij = 1;
    ToonAllePosten = false;
    ZetKolommenVoorWeergave();
    VulKaart();
    HuidigeGridRij = 1;
    Schik();
}

void frmRelatieGrootboekKaartNew::ZetKolommenVoorWeergave() {
    if (Weergave == 1)
        ZetKolommen(Kolommen());
    else
        ZetKolommen(ArtikelKolommen);
    PostenWisselbaar = Weergave == 1;
}

void frmRelatieGrootboekKaartNew::ZetPostenKnop() {
    // The captions name what F5 shows next.
    Knop(Posten)->setText(ToonAllePosten ? QStringLiteral("Openst. &Posten")
                                         : QStringLiteral("Alle &Posten"));
    Label1->setText(ToonAllePosten ? QStringLiteral("<F5>=Openst. posten")
                                   : QStringLiteral("<F5>=Alle posten"));
}

void frmRelatieGrootboekKaartNew::VulKaart() {
    FlexGrid* g = MSHFlexGrid1;
    if (Weergave == 2) {
        FactuurDetail::ToonArtikelRegels(*g, HuidigFactuurNummer);
        return;
    }
    MaakLeeg();
    RelatieKaart::Kaart k;
    const MutatieModi::Selectie s = MutatieModi::Kies(
        modus_, {QString(), QString(), QString(), QString(), QString::number(HuidigRelatieNummer)});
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
    g->SetRows(int(k.rijen.size()) + 1);
    for (int r = 0; r < int(k.rijen.size()); ++r)
        for (int c = 0; c < RelatieKaart::AantalKolommen; ++c)
            g->SetTextMatrix(r + 1, c, k.rijen[size_t(r)].value(c));
    g->SetRedraw(true);
    g->SetRow(1);
    g->SetCol(0);
    ZetPostenKnop();
    ToonRelatieGegevens();
}

void frmRelatieGrootboekKaartNew::ToonRelatieGegevens() {
    // The panel's last cell shows nothing another screen left.
    const auto cellen = FactuurDetail::PaneelCellen(soort_, HuidigRelatieNummer, QString());
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid2->SetTextMatrix(i, k, cellen[size_t(i)][k]);
    if (soort_ == RelatieSoort::Debiteur)
        SetCaption(QStringLiteral("Relatie Grootboekkaart debiteuren ") +
                   QString::number(HuidigRelatieNummer));
    else if (soort_ == RelatieSoort::Crediteur)
        SetCaption(QStringLiteral("Relatie Grootboekkaart crediteuren ") +
                   QString::number(HuidigRelatieNummer));
}

void frmRelatieGrootboekKaartNew::Kies() {
    FlexGrid* g = MSHFlexGrid1;
    if (Weergave != 1 || g->Rows() < 2) return;
    const int rij = g->Row();
    BewaardeRij = rij;
    const QString dagboek = g->TextMatrix(rij, RelatieKaart::Dagboek).trimmed();
    const auto doc = PostenOpmaak::LeesGetal(g->TextMatrix(rij, RelatieKaart::Boekst));
    const auto regel = PostenOpmaak::LeesGetal(g->TextMatrix(rij, RelatieKaart::Regel));
    // Separator and total rows, and lines that open no article lines, do nothing.
    if (dagboek.isEmpty() || !doc || !regel) return;
    if (!FactuurDetail::MagArtikelenTonen(dagboek, *doc, *regel)) return;
    MDIForm1::Instance().VerwijderMededeling();
    Weergave = 2;
    HuidigeGridRij = 1;
    HuidigFactuurNummer = QString::number(*doc);
    ZetKolommenVoorWeergave();
    VulKaart();
    g->SetRow(1);
    clsmshflexgrid.fg_EnterCell();
    Schik();
    g->setFocus();
}

void frmRelatieGrootboekKaartNew::Terug() {
    FlexGrid* g = MSHFlexGrid1;
    if (Weergave == 1) {
        const QString lijst = QLatin1String(Info().lijstScherm);
        Unload();
        MenuRoute::ToonScherm(lijst);
        return;
    }
    Weergave = 1;
    ZetKolommenVoorWeergave();
    VulKaart();
    const int rij = std::clamp(BewaardeRij, 1, std::max(1, g->Rows() - 1));
    g->SetRow(rij);
    g->SetTopRow(rij);
    clsmshflexgrid.fg_EnterCell();
    Schik();
    g->setFocus();
}

void frmRelatieGrootboekKaartNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode >= 96 && KeyCode <= 105) KeyCode -= 48;
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        KeyCode = 0;
        Kies();
        return;
    case GridToetsen::vbKeyEscape:
        KeyCode = 0;
        Terug();
        return;
    case 116: // F5: the controller has switched ToonAllePosten (view 1 only)
        if (Weergave != 1) return;
        VulKaart();
        clsmshflexgrid.fg_EnterCell();
        MSHFlexGrid1->setFocus();
        return;
    case 'A':
        Knop(Afsluiten)->setFocus();
        return;
    case 'P':
        if (Weergave == 1) Knop(Posten)->setFocus();
        return;
    case 'D':
        if (Weergave == 1) Knop(Afdrukken)->setFocus();
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1
    }
}

void frmRelatieGrootboekKaartNew::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == GridToetsen::vbKeyReturn || KeyAscii == GridToetsen::vbKeyEscape) KeyAscii = 0;
}

void frmRelatieGrootboekKaartNew::Command1_Click(int Index) {
    MDIForm1::Instance().VerwijderMededeling();
    switch (Index) {
    case Afsluiten:
        Terug();
        return;
    case Posten:
        if (Weergave != 1) return;
        clsmshflexgrid.Tb_KeyDown(116, 0);
        MSHFlexGrid1->setFocus();
        return;
    case Afdrukken:
        if (Weergave == 1) DrukKaartAf();
        return;
    default:
        return;
    }
}

void frmRelatieGrootboekKaartNew::Command1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode == 116) {
        KeyCode = 0;
        Command1_Click(Posten);
    } else if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        MSHFlexGrid1->setFocus();
    } else {
        LijstScherm::Command1_KeyDown(Index, KeyCode, Shift);
    }
}

QString frmRelatieGrootboekKaartNew::AfdrukTekstVanKaart() const {
    const FlexGrid* g = MSHFlexGrid1;
    const auto rekening = PostenOpmaak::LeesVerzamelRekening(QLatin1String(Info().letter));
    const QString rek = rekening ? rekening->nummer : QString(), naam = rekening ? rekening->naam : QString();
    // The relation's own record, read afresh (a sub-administration's too).
    RelatieKlasse klasse(soort_);
    const auto rs = klasse.Get(HuidigRelatieNummer);
    const RelatieRecord& r = *Info().record;
    const QStringList relatie =
        rs && rs->RecordCount() > 0
            ? QStringList{QString::number(HuidigRelatieNummer), r.naam, r.pa, r.pa_pc, r.pa_plaats}
            : QStringList{QString::number(HuidigRelatieNummer)};
    std::vector<QStringList> rijen;
    for (int i = 1; i < g->Rows(); ++i) {
        QStringList rij;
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

void frmRelatieGrootboekKaartNew::Schik() {
    if (!Label1 || !MSHFlexGrid2) return; // during the base's construction
    const int knopH = Twips::ToPixels(285), marge = 4;
    const int w = width(), h = height();
    const int paneelH = FactuurDetail::PaneelHoogte(*MSHFlexGrid2);
    const int gridH = std::max(0, h - knopH - 2 * marge - paneelH);
    MSHFlexGrid1->setGeometry(0, 0, w, gridH);
    MSHFlexGrid2->setGeometry(0, gridH, w, paneelH);
    for (int k = 0; k < 3; ++k)
        MSHFlexGrid2->SetColWidth(k, Twips::FromPixels(w) / 3);
    const int knopB = Twips::ToPixels(1700), y = h - knopH - marge;
    Label1->setVisible(true);
    Label1->setGeometry(marge, y, Twips::ToPixels(2000), knopH);
    Knop(Afsluiten)->setGeometry(w - int(3.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setGeometry(w - int(2.3 * knopB), y, knopB, knopH);
    Knop(Afdrukken)->setGeometry(w - int(1.3 * knopB), y, knopB, knopH);
    Knop(Posten)->setVisible(Weergave == 1);
    Knop(Afdrukken)->setVisible(Weergave == 1);
    if (Weergave == 2) Knop(Afsluiten)->move(w - int(1.3 * knopB), y);
}

const GridRegels& frmRelatieGrootboekKaartNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.geenSorteren = true;
        r.kopKlikAlleenFocus = true;
        return r;
    }();
    return regels;
}
