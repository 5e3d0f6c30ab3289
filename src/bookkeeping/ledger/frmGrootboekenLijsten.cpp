// The two read-only account lists of the "Grootboeken" menu.

#include "bookkeeping/ledger/frmGrootboekenOmschrijvingNew.h"
#include "bookkeeping/ledger/frmGrootboekenmetSubadminNew.h"

#include "platform/Twips.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QPushButton>
#include <cmath>

using namespace module1ext;
using platform::FlexGrid;

namespace {
// The value as text, as the list shows it: numbers without a fraction of their own.
QString waarde(const QVariant& v) {
    // A null field gives an empty cell. A double without a fraction goes through qint64, so 4000.0
    // shows as "4000"; 12.5 fails the trunc test and falls through to the variant's own text,
    // "12.5".
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::trunc(d)) return QString::number(qint64(d));
    }
    return v.toString();
}
} // namespace

frmGrootboekenOmschrijvingNew::frmGrootboekenOmschrijvingNew()
    : LijstScherm(QString(SchermNaam::frmGrootboekenOmschrijvingNew), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Omschrijving van de Groepen"));
    resize(platform::Twips::ToPixels(8800), platform::Twips::ToPixels(3500));
}

// The array is static because the returned span only points at it; a local array would be gone by
// the time the grid reads it. The rows follow the column enum, so an index such as Reken is also
// the position in this table.
std::span<const LijstKolom> frmGrootboekenOmschrijvingNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Soort", 800, FlexGrid::flexAlignLeftCenter, 0, "SOORT", false, waarde},
        {"Groep", 800, FlexGrid::flexAlignLeftCenter, 0, "GROEP", false, waarde},
        {"Reken", 800, FlexGrid::flexAlignLeftCenter, 0, "REKEN", false, waarde},
        {"Grootboekrekeningen", 3200, FlexGrid::flexAlignLeftCenter, 0, "NAAMREKENI", false, waarde},
        {"Groepsnaam", 2800, FlexGrid::flexAlignLeftCenter, 0, "GROEP_NAAM", false, waarde},
        SleutelKolom({}),
    };
    return k;
}

// Only the menu code for the group descriptions has a help page; under any other code the topic is
// empty.
QString frmGrootboekenOmschrijvingNew::HelpOnderwerp() const {
    return HuidigeMenuKnop == MenuCode::OmschrijvingGroepen ? QStringLiteral("GrootboekOmschrijving.htm") : QString();
}

// Row and column state are set back to the first data cell before the rows are read. A query that
// yields no record set empties the grid instead of leaving earlier rows in it.
void frmGrootboekenOmschrijvingNew::Scherm_Load() {
    GridRegelNummer = 1;
    GridKolomIndex = 0;
    if (auto rs = gb_.GetGrootBoekenOmschrijving())
        VulRijen(*rs);
    else
        MaakLeeg();
    // Row 0 holds the headings, so numbering starts at 1. The hidden ID gets the grid row number,
    // not a database key, and a row without an account number keeps its ID as it was.
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (!MSHFlexGrid1->TextMatrix(r, Reken).isEmpty()) MSHFlexGrid1->SetTextMatrix(r, ID, QString::number(r));
    clsmshflexgrid.fg_EnterCell();
}

// Closing is the only button here, so the index is not looked at.
void frmGrootboekenOmschrijvingNew::Command1_Click(int /*Index*/) {
    Unload();
}

frmGrootboekenmetSubadminNew::frmGrootboekenmetSubadminNew()
    : LijstScherm(QString(SchermNaam::frmGrootboekenmetSubadminNew), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Grootboeken met Subadministraties"));
    resize(platform::Twips::ToPixels(5900), platform::Twips::ToPixels(2600));
}

std::span<const LijstKolom> frmGrootboekenmetSubadminNew::Kolommen() const {
    static const LijstKolom k[AantalKolommen] = {
        {"Reken", 800, FlexGrid::flexAlignRightCenter, 0, "REKEN", false, waarde},
        {"Naam Rekeningen", 1900, FlexGrid::flexAlignLeftCenter, 0, "NAAMREKENI", false, waarde},
        {"Soort", 900, FlexGrid::flexAlignLeftCenter, 0, "SOORT", false, waarde},
        {"Groep", 900, FlexGrid::flexAlignLeftCenter, 0, "GROEP", false, waarde},
        {"Subadmin", 1200, FlexGrid::flexAlignLeftCenter, 0, "SUBADMIN", false, waarde},
        SleutelKolom({}),
    };
    return k;
}

// Unlike the descriptions list, this one writes no row numbers into the hidden key column. The
// cell is entered last, once the rows or the empty grid are in place.
void frmGrootboekenmetSubadminNew::Scherm_Load() {
    ZetTabStopsUit(*this);
    GridRegelNummer = 1;
    GridKolomIndex = 0;
    if (auto rs = gb_.GetGrootBoekenmetSubAdministratie())
        VulRijen(*rs);
    else
        MaakLeeg();
    clsmshflexgrid.fg_EnterCell();
}

void frmGrootboekenmetSubadminNew::Command1_Click(int /*Index*/) {
    Unload();
}

void frmGrootboekenmetSubadminNew::Form_KeyDown(int& KeyCode, int Shift) {
    // The capital A never reaches the list.
    if (KeyCode == 'A' && Shift == 1) KeyCode = 0;
}

// The list of one button only: no rule of its own (Ctrl has no print button to switch to).
const GridRegels& frmGrootboekenOmschrijvingNew::EigenGridRegels() {
    // The default rules are built on the first call and shared afterwards, which keeps the
    // returned reference valid.
    static const GridRegels regels;
    return regels;
}
