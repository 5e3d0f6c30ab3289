#include "bookkeeping/vat/frmBTWIndelingNew.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/vat/BTWGrootboek.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/GridToetsen.h"
#include "platform/RecordSet.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QComboBox>
#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

frmBTWIndelingNew::frmBTWIndelingNew() : LijstScherm(QString(SchermNaam::frmBTWIndelingNew), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Instelling BTW per grootboekrekening"));
    resize(platform::Twips::ToPixels(9000 * 1.015), platform::Twips::ToPixels(2880 + 700));
}

std::span<const LijstKolom> frmBTWIndelingNew::Kolommen() const {
    static const LijstKolom kolommen[AantalKolommen] = {
        {"Reken", 1000, FlexGrid::flexAlignLeftCenter, 5},
        {"Naam Reken", 3450, FlexGrid::flexAlignLeftCenter, 30},
        {"BTW", 800, FlexGrid::flexAlignRightCenter, 1},
        {"Groep", 1000, FlexGrid::flexAlignRightCenter, 2},
        {"Groep-naam", 2450, FlexGrid::flexAlignLeftCenter, 20},
        SleutelKolom({}),
    };
    return kolommen;
}

module1ext::SchermStatus frmBTWIndelingNew::Status() const {
    return {.EersteInvoerKolom = BTWCode};
}

void frmBTWIndelingNew::Scherm_Load() {
    MagWijzigen = true;
    SlaVerplaatsingOver = 0;
    ZetTabStopsUit(*this);
    std::vector<QStringList> rijen;
    if (auto rs = indeling_.GetBTWIndeling())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            rijen.push_back({BTW::Tekst(rs->Value("Reken")), rs->Value("naamrekeni").toString().trimmed(),
                             rs->Value("btw_code").toString().trimmed(), BTW::Tekst(rs->Value("groep")),
                             rs->Value("Groep_naam").toString().trimmed(), QString::number(rijen.size() + 1)});
    VulRijen(rijen);
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(BTWCode);
    HuidigeKolom = BTWCode;
    GridKolomIndex = BTWCode;
}

void frmBTWIndelingNew::Form_Activate() {
    MagDoorgaan = false;
}

void frmBTWIndelingNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    // The column the load started in is no booking line in progress: left set, every later
    // menu item would refuse as if a booking line were half typed.
    HuidigeKolom = 0;
    HuidigeActie.clear();
    EersteInvoerKolom = 0;
    ComboKolom = -1;
}

void frmBTWIndelingNew::Command1_Click(int Index) {
    if (Index == 0) Unload();
}

void frmBTWIndelingNew::MSHFlexGrid1_GotFocus() {
    // The screen is always changing once the grid has the focus; the code column is edited
    // through the combo box.
    HuidigeActie = QStringLiteral("Wijzigen");
    ComboKolom = BTWCode;
    RegelOpen = true;
    TypenToegestaan = true;
    MagWijzigen = true;
}

void frmBTWIndelingNew::VulCombo1(QComboBox* cb) {
    cb->clear();
    btw_.GetBTW(0); // under this screen's menu code: 1 January of the fiscal year, codes 1 to 8
    cb->addItem(QStringLiteral("0"));
    for (int code = 1; code <= 8; ++code)
        if (MutatieSql::Getal(BTWPercentages[code]).value_or(0) > 0) cb->addItem(QString::number(code));
    cb->setCurrentIndex(0);
}

void frmBTWIndelingNew::Combo1_KeyDown(int KeyCode, int /*Shift*/, QComboBox* /*cb*/) {
    if (KeyCode == GridToetsen::vbKeyInsert && MSHFlexGrid1->Col() == BTWCode) {
        MDIForm1::Instance().VerwijderMededeling();
    } else if (KeyCode == GridToetsen::vbKeyF1 && MenuRoute::ToonHelp) {
        MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("BTWIndeling.htm"));
    }
}

void frmBTWIndelingNew::Form_KeyDown(int& KeyCode, int Shift) {
    // Page Down or a double quote anywhere switches to changing.
    if (KeyCode == GridToetsen::vbKeyPageDown) HuidigeActie = QStringLiteral("Wijzigen");
    if (KeyCode == GridToetsen::vbKeyQuote && Shift == 1) {
        HuidigeActie = QStringLiteral("Wijzigen");
        RegelOpen = true;
    }
}

void frmBTWIndelingNew::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    const int rij = MSHFlexGrid1->Row();
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        if (rij >= 1 && !MSHFlexGrid1->TextMatrix(rij, Reken).isEmpty()) Bewaar(rij);
        return;
    case GridToetsen::vbKeyEscape:
        // Esc goes one row up; on the first row it closes the screen.
        KeyCode = 0;
        if (rij > 1)
            clsmshflexgrid.MoveToCell(4, 0);
        else
            Unload();
        return;
    case GridToetsen::vbKeyUp:
    case GridToetsen::vbKeyDown:
        HuidigeActie.clear();
        return;
    default:
        LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift); // F1 help
    }
}

void frmBTWIndelingNew::Bewaar(int rij) {
    const QString code = MSHFlexGrid1->TextMatrix(rij, BTWCode).trimmed();
    const auto rekening = MutatieSql::Getal(MSHFlexGrid1->TextMatrix(rij, Reken));
    if (!DatabaseVerbinding || !rekening) return;
    const auto getal = MutatieSql::Getal(code);
    if (!code.isEmpty() && !getal) {
        // A text that is no number empties the account's code.
        BTWIndeling::ReplaceBTWCode(*rekening, QString());
        return;
    }
    btw_.GetBTW(0);
    hoogste_ = 8;
    for (int c = 1; c <= 8; ++c)
        if (MutatieSql::Getal(BTWPercentages[c]).value_or(0) == 0 || MutatieSql::Getal(BTWRekeningen[c]).value_or(0) == 0) {
            hoogste_ = c - 1;
            break;
        }
    if (getal && *getal > hoogste_) {
        GroeneMededeling(
            QStringLiteral("De ingevoerde BTW-Code komt niet voor in de BTW-tabel. Voer een andere waarde in."));
        SlaVerplaatsingOver = 1; // the cursor stays on the cell
        return;
    }
    BTWIndeling::ReplaceBTWCode(*rekening, code);
    MDIForm1::Instance().VerwijderMededeling();
}

const GridRegels& frmBTWIndelingNew::EigenGridRegels() {
    static const GridRegels regels = [] {
        GridRegels r;
        // The code column holds one place: a typed key replaces it whole (no template to fill).
        r.directWijzigen = true;
        r.geenZijSprong = true;
        r.legeCelHoudtVast = true;
        // A VAT code outside the list: the range is said and the cell gets its old code back.
        r.comboBijEnter = [](clsFlexgridTest& c, bool comboCel) {
            if (!comboCel || c.IsWaardeInCombo() || c.intinitiatie != 0) return false;
            if (const auto bereik = BTWGrootboek::IdBereik())
                clsFlexgridTest::Mededeling("Deze waarde is niet mogelijk. De laagste waarde is " +
                                            QString::number(bereik->first) + " en de hoogste is " +
                                            QString::number(bereik->second) + ".");
            QLineEdit* tb = c.EditBox();
            platform::FlexGrid* fg = c.FlexGridControl();
            if (tb) tb->setText(OudeCelTeksten.value(BTWCode));
            if (fg) fg->SetText(OudeCelTeksten.value(BTWCode)); // the cell gets its old text back as well
            if (tb) tb->setCursorPosition(0);
            RegelOpen = true;
            c.fg_EnterCell();
            // The box starts afresh: the refused code no longer fills its one place, so the next
            // key is taken without a word of a full cell.
            c.tb_GotFocus();
            if (QLineEdit* box = c.EditBox()) box->setCursorPosition(0);
            return true;
        };
        return r;
    }();
    return regels;
}
