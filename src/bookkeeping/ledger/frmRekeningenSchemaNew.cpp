/*
 * Uses its grid as the data source of a report: loading fills the rows, and Pass turns them into
 * text twice, once with a list separator for the CSV file and once without for the preview. Both
 * passes write the shared AfdrukTekst, so their order decides which text remains. Activation then
 * schedules the unload.
 */
#include "bookkeeping/ledger/frmRekeningenSchemaNew.h"

#include "platform/ToetsTempo.h"
#include "bookkeeping/ledger/GrootboekAfdrukken.h"
#include "common/output/Preview.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDateTime>
#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {
QString waarde(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::trunc(d)) return QString::number(qint64(d));
    }
    return v.toString().trimmed();
}
} // namespace

frmRekeningenSchemaNew::frmRekeningenSchemaNew()
    : LijstScherm(QString(SchermNaam::frmRekeningenSchemaNew), {"&Afsluiten", "&Excel"}) {
    resize(1, 60);
}

std::span<const LijstKolom> frmRekeningenSchemaNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Soort", 800, FlexGrid::flexAlignLeftCenter, 0, "SOORT", false, waarde},
        {"Groep", 800, FlexGrid::flexAlignLeftCenter, 0, "GROEP", false, waarde},
        {"Reken", 800, FlexGrid::flexAlignLeftCenter, 0, "REKEN", false, waarde},
        {"Omschrijving", 3000, FlexGrid::flexAlignLeftCenter, 0, "NAAMREKENI", false, waarde},
        {"Subadmin", 800, FlexGrid::flexAlignLeftCenter, 0, "SUBADMIN", false, waarde},
        SleutelKolom({}),
    };
    return k;
}

void frmRekeningenSchemaNew::Scherm_Load() {
    ZetTabStopsUit(*this);
    auto rs = gb_.Getgrootboeken(QString());
    if (rs)
        VulRijen(*rs);
    else
        MaakLeeg();
    Knop(1)->setEnabled(rs && rs->RecordCount() > 0);
    HuidigeGridRij = 1;
    // The screen pass comes last, so AfdrukTekst and the button caption are left in the state that
    // belongs to the preview.
    Pass(true);
    Pass(false);
}

void frmRekeningenSchemaNew::Pass(bool excel) {
    Knop(1)->setText(excel ? QStringLiteral("&Excel") : QStringLiteral("Sch&erm"));
    std::vector<QStringList> rijen;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r) {
        // Skips rows without an account number, such as a blank row in an empty grid, so they do
        // not reach the report.
        if (MSHFlexGrid1->TextMatrix(r, Reken).isEmpty()) continue;
        rijen.push_back({MSHFlexGrid1->TextMatrix(r, Soort), MSHFlexGrid1->TextMatrix(r, Groep),
                         MSHFlexGrid1->TextMatrix(r, Reken), MSHFlexGrid1->TextMatrix(r, Naam)});
    }
    GrootboekAfdrukken::Kop kop;
    kop.bedrijfsnaam = BedrijfsNaam;
    kop.adres = BedrijfsAdres;
    kop.postcode = BedrijfsPostcode;
    kop.plaats = BedrijfsPlaats;
    kop.tijdstip = QDateTime::currentDateTime();
    // The empty separator is what marks the screen version of the report.
    AfdrukTekst = GrootboekAfdrukken::RekeningenSchemaRapport(rijen, kop, excel ? LijstScheidingsTeken : QString());
    if (excel) {
        // The spreadsheet file; the screen pass's preview is the one the user sees.
        Preview::SchrijfAfdrukCsv(AfdrukTekst);
        return;
    }
    Preview::ToonAfdruk();
}

void frmRekeningenSchemaNew::Form_Activate() {
    // Nothing to work in here: the screen goes as soon as it is active (the preview stays).
    platform::ToetsTempo::NaDezeToets(this, [this] {
        // The call runs later, when the screen may already have been closed, so it checks first.
        if (IsLoaded()) Unload();
    });
}

void frmRekeningenSchemaNew::Scherm_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

void frmRekeningenSchemaNew::Command1_Click(int Index) {
    if (Index == 0) Unload();
}
