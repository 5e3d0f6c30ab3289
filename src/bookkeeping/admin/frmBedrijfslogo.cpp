/*
 * Lets the user switch eight kinds of output on or off in a grid and writes the result to the
 * shared LogoSchakelaars array. Scherm_Load fetches the stored switches and turns them into marks;
 * from then on the grid's texts are the working copy. Wissel changes only a mark in the grid, and
 * Bewaar reads the marks back into the array and hands them to BedrijfsLogo, so a toggle has to
 * come before the save that should contain it.
 */
#include "bookkeeping/admin/frmBedrijfslogo.h"

#include "platform/GridToetsen.h"
#include "common/output/BedrijfsLogo.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QMouseEvent>

using platform::FlexGrid;

namespace {

// The order is fixed: entry i names LogoSchakelaars[i] and lands in grid row i + 1. Moving a name
// here would attach it to another switch.
const char* const Soorten[8] = {"Periodes",    "Facturen",          "Aanmaningen",        "Dagboeken",
                                "Grootboeken", "SaldivdRekeningen", "Openstaande posten", "BTW-Overzichten"};

} // namespace

frmBedrijfslogo::frmBedrijfslogo() : LijstScherm(QString(SchermNaam::frmBedrijfslogo), {"Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Wel of niet een Logo in output"));
    ZetRand(Rand::VastZonderKnoppen, QSize(3315, 3135));
    resize(platform::Twips::ToPixels(3315), platform::Twips::ToPixels(3135));
}

std::span<const LijstKolom> frmBedrijfslogo::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Aan/Uit", 1400, FlexGrid::flexAlignCenterCenter},
        {"Output-Soort", 1700},
        SleutelKolom(QString()),
    };
    return k;
}

module1ext::SchermStatus frmBedrijfslogo::Status() const {
    return {.LijstModus = true, .EnterDoorgeven = true};
}

void frmBedrijfslogo::Scherm_Load() {
    MSHFlexGrid1->viewport()->installEventFilter(this);
    BedrijfsLogo::getlogo();
    std::vector<QStringList> rijen;
    for (int i = 0; i < 8; ++i)
        rijen.push_back({QString::fromUtf8(module1ext::LogoSchakelaars[i] ? Aan : Uit),
                         QString::fromLatin1(Soorten[i]), QString::number(i + 1)});
    VulRijen(rijen);
    MSHFlexGrid1->SetRow(1);
    MSHFlexGrid1->SetCol(OutputSoort);
    MSHFlexGrid1->setFocus();
}

void frmBedrijfslogo::Wissel() {
    const int rij = MSHFlexGrid1->Row();
    // Row 0 holds the headings, so only rows 1 to 8 have a switch behind them.
    if (rij < 1 || rij > 8) return;
    const bool aan = MSHFlexGrid1->TextMatrix(rij, AanUit) == QString::fromUtf8(Aan);
    MSHFlexGrid1->SetTextMatrix(rij, AanUit, QString::fromUtf8(aan ? Uit : Aan));
}

void frmBedrijfslogo::Bewaar() {
    // Row r feeds switch r - 1, so row 3 sets LogoSchakelaars[2]. The test on Rows() leaves a
    // switch without a row as it was.
    for (int r = 1; r <= 8 && r < MSHFlexGrid1->Rows(); ++r)
        module1ext::LogoSchakelaars[r - 1] = MSHFlexGrid1->TextMatrix(r, AanUit) == QString::fromUtf8(Aan);
    BedrijfsLogo::ReplaceLogo();
}

void frmBedrijfslogo::MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == GridToetsen::vbKeyReturn) {
        // Zero marks Enter as handled: the base class is skipped below, and the caller sees it too
        // because KeyCode is a reference.
        KeyCode = 0;
        Wissel();
    }
    Bewaar();
    if (KeyCode != 0) LijstScherm::MSHFlexGrid1_KeyDown(KeyCode, Shift);
}

// Enter in the list turns the current row's mark, whichever column is current: taken before
// the grid controller, which would move on.
void frmBedrijfslogo::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    QWidget* f = QApplication::focusWidget();
    if (KeyCode != GridToetsen::vbKeyReturn || (f != MSHFlexGrid1 && f != clsmshflexgrid.EditBox())) return;
    KeyCode = 0;
    Wissel();
    Bewaar();
}

void frmBedrijfslogo::Command1_Click(int Index) {
    if (Index != 0) return;
    Bewaar();
    Unload();
}

// A click in the mark's column turns the clicked row; every click stores the switches. The
// release is seen before the grid controller's own handling (installed after it at the load).
bool frmBedrijfslogo::eventFilter(QObject* watched, QEvent* event) {
    if (IsLoaded() && watched == MSHFlexGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int rij = MSHFlexGrid1->MouseRowAt(p);
        // The clicked row must become current first, because Wissel works on the current row and
        // takes no argument.
        if (rij >= MSHFlexGrid1->FixedRows() && rij < MSHFlexGrid1->Rows()) MSHFlexGrid1->SetRow(rij);
        if (MSHFlexGrid1->MouseColAt(p) == AanUit) Wissel();
        Bewaar();
    }
    return LijstScherm::eventFilter(watched, event);
}
