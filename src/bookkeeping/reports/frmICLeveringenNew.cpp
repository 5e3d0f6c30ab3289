/*
 * Lists intra-community supplies in a grid, per debtor or per debtor and invoice. The menu button
 * that opened the screen decides the variant, and columns, caption, query and help topic all ask
 * PerFactuur for it. Scherm_Load sizes the window to the columns, reads the rows and hands them to
 * the base class.
 */
#include "bookkeeping/reports/frmICLeveringenNew.h"

#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QDate>

using namespace module1ext;
using platform::FlexGrid;

namespace {

const int R = FlexGrid::flexAlignRightCenter, L = FlexGrid::flexAlignLeftCenter;

const LijstKolom PerAfnemer[] = {
    {"Rel.Nr", 700, R, 6},           {"Naam Relatie", 2500, L, 12}, {"BTW_Landcode", 1700, L, 32},
    {"BTW_Identiteit", 1600, L, 32}, {"Totaal", 1000, R, 8},        SleutelKolom({}, "ID", 1),
};
const LijstKolom PerFactuurKolommen[] = {
    {"Rel.Nr", 700, R, 6},  {"Naam Relatie", 2500, L, 12}, {"Factuur", 800, L, 32},
    {"Datum", 1100, L, 32}, {"BTW_Landcode", 1600, L, 8},  {"BTW_Identiteit", 1600, L, 8},
    {"Bedrag", 1000, R, 8}, SleutelKolom({}, "ID", 1),
};

} // namespace

frmICLeveringenNew::frmICLeveringenNew()
    : LijstScherm(QString(SchermNaam::frmICLeveringenNew), {"&Afsluiten"}) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("IC-Leveringen"));
    ZetRand(Rand::VastZonderKnoppen, QSize(9075, 3225));
}

// Nothing is stored: the shared menu state is read at each call, so columns and rows match only
// while HuidigeMenuKnop stays the same.
bool frmICLeveringenNew::PerFactuur() const {
    return HuidigeMenuKnop == MenuCode::ICLeveringenPerFactuur;
}

std::span<const LijstKolom> frmICLeveringenNew::Kolommen() const {
    if (PerFactuur()) return PerFactuurKolommen;
    return PerAfnemer;
}

void frmICLeveringenNew::Scherm_Load() {
    HuidigeGridRij = 0;
    SetCaption(PerFactuur() ? QStringLiteral("IC-Leveringen per Afnemer per Factuur")
                            : QStringLiteral("IC-Leveringen per Afnemer"));
    // The window holds every column (per invoice they are wider than the design's 9075 twips),
    // with the list's frame and scroll bar and the window's borders beside them.
    int kolommen = 0;
    for (const LijstKolom& k : Kolommen())
        kolommen += k.breedte;
    // Leaving the narrow key column aside, the invoice columns add up to 9300 twips, which makes
    // the window 9750 wide; the debtor columns reach 7500, so 9075 stands.
    ZetRand(Rand::VastZonderKnoppen, QSize(std::max(9075, kolommen + 450), 3225));
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    const auto rijen = ICLeveringen::Rijen(*DatabaseVerbinding, PerFactuur());
    // No value means the query failed; an empty list is a valid answer and leaves the grid
    // unfilled without a message.
    if (!rijen) {
        RodeMededeling(QStringLiteral("De IC-leveringen konden niet worden gelezen (%1).")
                           .arg(DatabaseVerbinding->LastError()));
        return;
    }
    if (!rijen->empty()) VulRijen(*rijen);
}

QString frmICLeveringenNew::HelpOnderwerp() const {
    return PerFactuur() ? QStringLiteral("IC-Leveringen per Factuur per Afnemer.htm")
                        : QStringLiteral("IC-Leveringen per Afnemer.htm");
}

void frmICLeveringenNew::Command1_Click(int Index) {
    if (Index == 0) Unload();
}
