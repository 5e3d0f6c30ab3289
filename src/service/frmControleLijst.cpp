/*
 * Runs one consistency check and adds its findings to a grid while the check is still going. The
 * first activation after a load starts Controleer, which passes two callbacks to
 * ControleLijst::Controleer: one adds a row, the other moves the progress bar and handles waiting
 * events. Because of those events the user can close the screen in the middle of the check, so
 * gesloten_ and a guarded pointer are tested before the screen is touched again. The subclasses
 * differ in their name, kind, caption and help page.
 */
#include "service/frmControleLijst.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

using platform::FlexGrid;
using platform::Twips::ToPixels;

namespace {

// Both tables follow enum Kolom: the findings fill the three columns from Bedrijf on by position,
// so just the headings of the two compared values differ.
const LijstKolom planweekKolommen[] = {
    {"Regel", 600, FlexGrid::flexAlignLeftCenter, 10},
    {"Bedrijf", 1000, FlexGrid::flexAlignLeftCenter, 10},
    {"PW Klant", 1000, FlexGrid::flexAlignLeftCenter, 1},
    {"PW Machine", 1000, FlexGrid::flexAlignLeftCenter, 5},
    SleutelKolom({}, QStringLiteral("ID"), 10),
};
const LijstKolom machineKolommen[] = {
    {"Regel", 600, FlexGrid::flexAlignLeftCenter, 10},
    {"Bedrijf", 1000, FlexGrid::flexAlignLeftCenter, 10},
    {"Machine", 1000, FlexGrid::flexAlignLeftCenter, 1},
    {"MachineNr", 1000, FlexGrid::flexAlignLeftCenter, 5},
    SleutelKolom({}, QStringLiteral("ID"), 10),
};

} // namespace

frmControleLijst::frmControleLijst(const QString& naam, ControleSoort soort, const QString& caption,
                                   const QString& help)
    : LijstScherm(naam, {QStringLiteral("&Afsluiten")}), soort_(soort), help_(help) {
    ZetRand(Rand::VastZonderKnoppen);
    setWindowTitle(caption);
    resize(ToPixels(4053), ToPixels(2940));
}

std::span<const LijstKolom> frmControleLijst::Kolommen() const {
    if (soort_ == ControleSoort::Planweek) return planweekKolommen;
    return machineKolommen;
}

void frmControleLijst::Scherm_Load() {
    gedaan_ = false;
    gesloten_ = false;
    module1ext::GridStartKolom = 0;
    MaakLeeg();
    ZetRand(Rand::VastZonderKnoppen, QSize(4053, 2940));
    MSHFlexGrid1->setFocus();
}

void frmControleLijst::Scherm_Unload() {
    gesloten_ = true;
    // Find can come back empty, so closing does not depend on the home screen being there.
    if (auto* s = FormRegistry::Find<frmVorerezIrerized>()) s->GeefVoortgangTerug();
}

void frmControleLijst::Form_Activate() {
    LijstScherm::Form_Activate();
    // A window can be activated many times while it is open; gedaan_ keeps the later ones from
    // starting the check again.
    if (!gedaan_) Controleer();
}

void frmControleLijst::Command1_Click(int Index) {
    if (Index == 0) Unload();
}

void frmControleLijst::Controleer() {
    if (gedaan_ || loopt_ || !module1ext::DatabaseVerbinding) return;
    gedaan_ = true;
    loopt_ = true;
    auto& db = *module1ext::DatabaseVerbinding;
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QProgressBar* balk =
        thuis.LeenVoortgang(int(std::min<qint64>(ControleLijst::Stappen(db, soort_) + 1, INT_MAX)), 1);
    QPointer<frmControleLijst> zelf(this);
    int n = 0;
    const QString fout = ControleLijst::Controleer(
        db, soort_,
        [&](const QStringList& b) {
            // The pointer is tested first, since gesloten_ can be read only while the screen
            // exists. Returning false ends the check.
            if (!zelf || gesloten_) return false;
            auto* g = MSHFlexGrid1;
            ++n;
            // Header, n findings and one empty row: the first finding makes 3 rows, and the row
            // trimmed after the check brings that back to 2.
            g->SetRows(n + 2);
            g->SetTextMatrix(n, Regel, QString::number(n));
            for (int i = 0; i < 3; ++i)
                g->SetTextMatrix(n, Bedrijf + i, b.value(i));
            if (n == 1) clsmshflexgrid.fg_EnterCell();
            return true;
        },
        [&] {
            // The bar stops at its maximum if more steps are reported than were counted. Handling
            // events here keeps the program responsive and lets a close get through.
            if (balk->value() < balk->maximum()) balk->setValue(balk->value() + 1);
            QApplication::processEvents();
        });
    // The bar belongs to the home screen, so it is given back before the test whether this screen
    // still exists. The members after that test may not be touched once it is gone.
    thuis.GeefVoortgangTerug();
    if (!zelf) return;
    loopt_ = false;
    if (gesloten_) return;
    // The empty row under the findings goes; without findings the list keeps one empty row.
    if (MSHFlexGrid1->Rows() > 2) MSHFlexGrid1->SetRows(MSHFlexGrid1->Rows() - 1);
    if (!fout.isEmpty())
        RodeMededeling(QStringLiteral("De controle is afgebroken: %1").arg(fout));
    else
        MDIForm1::Instance().VerwijderMededeling();
}

frmControlePlanweekNew::frmControlePlanweekNew()
    : frmControleLijst(QString(SchermNaam::frmControlePlanweekNew), ControleSoort::Planweek,
                       QStringLiteral("Controle Planweek"), QStringLiteral("DUVAControlePlanweken.htm")) {}
frmControleMachineNaamNew::frmControleMachineNaamNew()
    : frmControleLijst(QString(SchermNaam::frmControleMachineNaamNew), ControleSoort::MachineNaam,
                       QStringLiteral("Contole MachineNaam"), QString()) {}
frmControleMachineNrs1New::frmControleMachineNrs1New()
    : frmControleLijst(QString(SchermNaam::frmControleMachineNrs1New), ControleSoort::MachineNrs1,
                       QStringLiteral("Controle MachineNummers 1"),
                       QStringLiteral("DUVAControleMachineNrs1.htm")) {}
frmControleMachineNrs2New::frmControleMachineNrs2New()
    : frmControleLijst(QString(SchermNaam::frmControleMachineNrs2New), ControleSoort::MachineNrs2,
                       QStringLiteral("Controle MachineNummers 2"),
                       QStringLiteral("DUVAControleMachineNrs2.htm")) {}
