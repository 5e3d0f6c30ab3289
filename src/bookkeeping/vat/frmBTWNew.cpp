#include "bookkeeping/vat/frmBTWNew.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/vat/BTWGrootboek.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QComboBox>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {

constexpr const char* AfTeDragen = " Af te dragen";
constexpr const char* TeVerrekenen = " Te verrekenen";

} // namespace

frmBTWNew::frmBTWNew()
    : LijstScherm(QString(SchermNaam::frmBTWNew),
                  {"&Afsluiten", "Automatisch &Boeken Ja      ", "test", "&Wijzigen"}) {
    ZetRand(Rand::VastZonderKnoppen);
    Knop(1)->setEnabled(false);
    Knop(2)->setVisible(false);
    resize(platform::Twips::ToPixels(4545), platform::Twips::ToPixels(2940));
}

std::span<const LijstKolom> frmBTWNew::Kolommen() const {
    static const LijstKolom kolommen[AantalKolommen] = {
        {"Nr", 300, FlexGrid::flexAlignRightCenter, 2},
        {"Omschrijving", 2000, FlexGrid::flexAlignLeftCenter, 30},
        {"Reken", 800, FlexGrid::flexAlignRightCenter, 5},
        // Room for a rate with a fraction ("17,5"), so that one shows whole in the edit box
        // and is written back as it was.
        {"Percent.", 1000, FlexGrid::flexAlignRightCenter, 5},
        SleutelKolom({}),
    };
    return kolommen;
}

module1ext::SchermStatus frmBTWNew::Status() const {
    return {.ComboKolom = Reken, .MagDoorgaan = true, .EersteInvoerKolom = Nr};
}

void frmBTWNew::Scherm_Load() {
    SetCaption(QStringLiteral("BTW-Rekeningen"));
    Knop(3)->setEnabled(true); // the buttons as designed, however the screen was left
    MagWijzigen = true;
    if (GridKolomIndex > ID) GridKolomIndex = 0;
    // Every code with its account and the rate of the fiscal year's column; each row shows the
    // code of its own number, read by code whatever order the table keeps.
    auto rs = btw_.GetBTW(0);
    std::array<QStringList, 9> rij;
    for (int code = 1; code <= 8; ++code) {
        OudeBTWRekening[code] = "0";
        OudBTWPercentage[code] = "0";
    }
    if (rs)
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const qint64 code = rs->Value("BTW_ID").toLongLong();
            if (code < 1 || code > 8) continue;
            OudeBTWRekening[code] = BTW::Tekst(rs->Value("BTW_REK"));
            OudBTWPercentage[code] = BTW::Tekst(rs->Value("BTW_PERC"));
        }
    std::vector<QStringList> rijen;
    for (int code = 1; code <= 8; ++code) {
        BTWRekeningen[code] = OudeBTWRekening[code];
        BTWPercentages[code] = OudBTWPercentage[code];
        const bool afTeDragen = code == 1 || code == 2 || code == 5 || code == 6;
        rijen.push_back({QString::number(code), afTeDragen ? AfTeDragen : TeVerrekenen, OudeBTWRekening[code],
                         OudBTWPercentage[code], QString::number(code)});
    }
    VulRijen(rijen);
    clsmshflexgrid.fg_EnterCell();
    // The lookup has just switched the table-dependent mode off.
    Knop(1)->setText(AdminBTW ? QStringLiteral("&BTW afhank. van datum")
                              : QStringLiteral("&BTW afhank. van tabel"));
    // The screen as wide as its row of buttons, so the mode's caption is read whole.
    // The frame grows with it: a form wider than its frame would have its last button cut. The
    // row is measured with every button at its widest (a wider row gives each one more room).
    SchikKnoppen();
    int nodig = 4;
    for (int k = 0; k < 4; ++k)
        nodig += std::max(platform::Twips::ToPixels(1500), Knop(k)->sizeHint().width()) + 4;
    if (nodig > width()) {
        if (QWidget* v = Venster(); v && v != this)
            v->resize(v->width() + nodig - width(), v->height());
        else
            resize(nodig, height());
    }
}

void frmBTWNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    TypenToegestaan = false;
    RegelOpen = false;
    HuidigeActie.clear();
}

void frmBTWNew::Command1_Click(int Index) {
    if (Index == 0) {
        Unload();
    } else if (Index == 1) {
        Scherm_Load();
    } else if (Index == 3) {
        WijzigModus();
    }
}

void frmBTWNew::WijzigModus() {
    if (MSHFlexGrid1->Row() <= 4) {
        GroeneMededeling(QStringLiteral("U kunt de eerste 4 BTW-codes niet aanpassen."));
        return;
    }
    RegelOpen = true;
    TypenToegestaan = true;
    HuidigeActie = QStringLiteral("Wijzigen");
    Knop(3)->setEnabled(false);
    MDIForm1::Instance().VerwijderMededeling();
    clsmshflexgrid.fg_GotFocus();
}

void frmBTWNew::MSHFlexGrid1_GotFocus() {
    const int kolom = MSHFlexGrid1->Col();
    TypenToegestaan = kolom != Omschrijving && !(kolom == Reken && !WaardeGeldig);
    // Codes 1 to 4 can be neither left sideways nor accepted.
    WaardeGeldig = MSHFlexGrid1->Row() > 4;
    MagDoorgaan = WaardeGeldig;
}

void frmBTWNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const int rij = MSHFlexGrid1->Row();
    if (KeyCode == GridToetsen::vbKeyReturn) {
        if (HuidigeActie.isEmpty() || rij < 1 || rij > 8 || !MutatieSql::Getal(OudeBTWRekening[rij])) return;
        if (MSHFlexGrid1->Col() == Reken)
            EnterRekening(rij);
        else if (MSHFlexGrid1->Col() == Percentage)
            EnterPercentage(rij);
        else
            MDIForm1::Instance().VerwijderMededeling();
        return;
    }
    LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // Esc closes, F1 help
}

void frmBTWNew::VulCombo1(QComboBox* cb) {
    ComboKolom = MSHFlexGrid1->Col();
    if (HuidigeMenuKnop == MenuCode::BTWRekeningen && MSHFlexGrid1->Col() == Reken) {
        cb->clear();
        cb->addItem(QStringLiteral("0"));
        for (const QVariant& r : GrootBoeken::BTWGroepRekeningen())
            if (r.toDouble() > 0) cb->addItem(BTW::Tekst(r));
    }
    if (cb->count() > 0) cb->setCurrentIndex(0);
}

void frmBTWNew::TerugNaarKolom1() {
    // The cursor stays on the row, in its description column: the controller does not move on.
    MagDoorgaan = false;
    GridKolomIndex = Omschrijving;
    MSHFlexGrid1->SetCol(Omschrijving);
    clsmshflexgrid.fg_EnterCell();
}

void frmBTWNew::EnterRekening(int rij) {
    MDIForm1::Instance().VerwijderMededeling();
    const QString oudTekst = OudeBTWRekening[rij];
    const QString nieuwTekst = MSHFlexGrid1->TextMatrix(rij, Reken).trimmed();
    const auto oud = MutatieSql::Getal(oudTekst);
    const auto nieuw = MutatieSql::Getal(nieuwTekst);
    if (!oud || !nieuw) {
        GroeneMededeling(QStringLiteral("Dit is geen numerieke waarde."));
        WaardeGeldig = false;
        return;
    }
    // An account is a whole number: a fraction (a rate typed into this cell) would otherwise be
    // rounded into an account of its own.
    if (*nieuw != std::trunc(*nieuw)) {
        GroeneMededeling(QString::fromLatin1(MeldingGeenRekeningnummer));
        WaardeGeldig = false;
        MSHFlexGrid1->SetTextMatrix(rij, Reken, oudTekst);
        TerugNaarKolom1();
        return;
    }
    const qint64 o = std::llround(*oud), n = std::llround(*nieuw);
    const bool geboekt = GrootBoeken::GeboektAlsEigenOfBTWRekening(o);
    if (o != 0 && n != o && geboekt) {
        GroeneMededeling(QStringLiteral(
            "U kunt de BTW-Rekening niet wijzigen, omdat deze al wordt gebruikt in de boekingen."));
        WaardeGeldig = false;
        MSHFlexGrid1->SetTextMatrix(rij, Reken, oudTekst);
        TerugNaarKolom1();
        return;
    }
    const bool anderGebruikt = BTW::IsBTWRekening(n);
    if (n != o) {
        if (!GrootBoeken::RekeningBestaat(n)) {
            GrootBoeken::InSertBTWRekening(n, QStringLiteral("omschrijving"));
            clsmshflexgrid.fg_GotFocus();
            TerugNaarKolom1();
            WaardeGeldig = false;
            return;
        }
        if (!GrootBoeken::IsRekeningVanSoort(n, QStringLiteral("P"))) {
            GroeneMededeling(QStringLiteral("Dit grootboekrekeningnummer is niet van soort 'P'. Kies een "
                                            "ander grootboekrekeningnummer."));
            TerugNaarKolom1();
            WaardeGeldig = false;
            return;
        }
        if (n != 0 && anderGebruikt) {
            GroeneMededeling(QStringLiteral(
                "U kunt de BTW-Rekening niet gebruiken, omdat deze al voorkomt in de BTW-Tabel."));
            WaardeGeldig = false;
            MSHFlexGrid1->SetTextMatrix(rij, Reken, oudTekst);
            TerugNaarKolom1();
            return;
        }
        return; // accepted in the cell; stored with the rate
    }
    if (o != 0 && anderGebruikt) {
        WaardeGeldig = true;
        MSHFlexGrid1->SetCol(Reken);
    }
}

void frmBTWNew::EnterPercentage(int rij) {
    MDIForm1::Instance().VerwijderMededeling();
    const auto rekeningGetal = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(rij, Reken));
    const qint64 rekening = rekeningGetal ? std::llround(*rekeningGetal) : 0;
    if (rekening == 0) MSHFlexGrid1->SetTextMatrix(rij, Percentage, QStringLiteral("0"));
    const auto percentage = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(rij, Percentage));
    if (!rekeningGetal || !percentage) {
        GroeneMededeling(QStringLiteral("Dit is geen numerieke waarde."));
        WaardeGeldig = false;
        return;
    }
    // The rate is stored as it stands in the cell: a rate with a fraction (17,5) that was not
    // changed is written back as it was, not rounded.
    auto bewaar = [&] {
        if (btw_.ReplaceBTW(rekening, *percentage, rij)) return true;
        GroeneMededeling(
            QStringLiteral("Het boekjaar is geen geldig jaar. Het BTW-percentage is niet opgeslagen."));
        WaardeGeldig = false;
        return false;
    };
    const qint64 oudeRekening = std::llround(MutatieSql::Getal(OudeBTWRekening[rij]).value_or(0));
    if (rekening != oudeRekening) {
        if (!bewaar()) return;
        GroeneMededeling(QStringLiteral("De BTW-Rekening is aangepast."));
        ZorgVoorRekening(rij, rekening);
        WaardeGeldig = true;
        clsmshflexgrid.fg_EnterCell();
        clsmshflexgrid.fg_GotFocus();
        return;
    }
    if (*percentage != MutatieSql::Getal(OudBTWPercentage[rij]).value_or(0)) {
        if (GrootBoeken::GeboektBuitenBeginBalans(rekening)) {
            GroeneMededeling(QStringLiteral("Het oude BTW_percenage wordt al gebruikt in de boekingen."));
            clsmshflexgrid.fg_EnterCell();
        }
        if (!bewaar()) return;
        GroeneMededeling(QStringLiteral("De BTW-Rekening en/of het BTW-PERC zijn aangepast."));
        WaardeGeldig = true;
        return;
    }
    if (!bewaar()) return;
    WaardeGeldig = true;
    ZorgVoorRekening(rij, rekening);
    clsmshflexgrid.fg_EnterCell();
}

void frmBTWNew::ZorgVoorRekening(int rij, qint64 rekening) {
    if (!DatabaseVerbinding) return;
    if (rekening != 0) {
        if (!GrootBoeken::RekeningBestaat(rekening))
            GrootBoeken::InSertBTWRekening(rekening, MSHFlexGrid1->TextMatrix(rij, Omschrijving));
    } else {
        GrootBoeken::VerwijderRekeningNul();
    }
}

const GridRegels& frmBTWNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        r.breukKolom = Percentage;
        r.sjabloon = [](int, int, int, int) { return GridRegels::Sjabloon{0, {}}; };
        // An account typed that does not exist is made as a VAT account, and said so.
        r.comboBijEnter = [](clsFlexgridTest& c, bool comboCel) {
            platform::FlexGrid* fg = c.FlexGridControl();
            if (!DatabaseVerbinding || !fg) return false;
            bool getal = false;
            const qlonglong rekening = fg->TextMatrix(fg->Row(), Reken).trimmed().toLongLong(&getal);
            const bool bestaat = !getal || BTWGrootboek::Bestaat(rekening);
            if (bestaat || !comboCel || c.IsWaardeInCombo()) return false;
            const QString omschrijving = fg->TextMatrix(fg->Row(), Omschrijving);
            if (BTWGrootboek::Maak(rekening, "BTW " + omschrijving))
                clsFlexgridTest::Mededeling(QStringLiteral("De grootboekrekening %1 %2 is aangemaakt.")
                                                .arg(rekening)
                                                .arg("BTW " + omschrijving.trimmed()));
            return true;
        };
        r.omschrijvingVast = true;
        return r;
    }();
    return regels;
}
