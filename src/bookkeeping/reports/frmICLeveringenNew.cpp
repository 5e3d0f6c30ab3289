#include "bookkeeping/reports/frmICLeveringenNew.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/BuitenlandseDebiteur.h"
#include "platform/Bedrag.h"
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

QString tekst(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

namespace ICLeveringen {

std::optional<std::vector<QStringList>> Rijen(platform::Database& db, bool perFactuur) {
    // The intra-community supply lines (combined sales bookings included), each with what it
    // moves on the debtors' account, summed per debtor (and invoice) in cents; a debtor and an
    // invoice number are keys together.
    const QString sql =
        QStringLiteral("SELECT b.Relat, max(d.Naam), max(d.BTW_LANDCO), max(d.BTW_IDENTI), %1 sum(%3) "
                       "FROM TABELB b JOIN TABELD d ON d.Num = b.Relat WHERE %4 "
                       "GROUP BY b.Relat%2 ORDER BY b.Relat%2")
            .arg(perFactuur ? QStringLiteral("b.Faktuur, max(b.Datum),") : QString(),
                 perFactuur ? QStringLiteral(", b.Faktuur") : QString(),
                 OpenPosten::AandeelSql(QStringLiteral("b")),
                 BuitenlandseDebiteur::IcRegels(QStringLiteral("b")));
    auto q = db.Query(sql);
    if (!q) return std::nullopt;
    std::vector<QStringList> rijen;
    qint64 totaal = 0;
    const int kolommen = perFactuur ? 8 : 6;
    while (q->next()) {
        QStringList rij(kolommen);
        rij[0] = PeriodeCijfers::RekeningTekst(q->value(0));
        rij[1] = tekst(q->value(1));
        int k = 2;
        if (perFactuur) {
            rij[k++] = PeriodeCijfers::RekeningTekst(q->value(4));
            const QDate d = q->value(5).toDate();
            rij[k++] = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        }
        rij[k++] = tekst(q->value(2));
        rij[k++] = tekst(q->value(3));
        const qint64 som = q->value(perFactuur ? 6 : 4).toLongLong();
        rij[k] = platform::Bedrag::Centen(som).Tekst();
        rij[kolommen - 1] = QString::number(rijen.size() + 1);
        totaal += som;
        rijen.push_back(rij);
    }
    if (rijen.empty()) return rijen;
    QStringList streep(kolommen), tot(kolommen);
    streep[0] = streep[kolommen - 2] = QStringLiteral("---------");
    tot[0] = QStringLiteral("Totaal");
    tot[kolommen - 2] = platform::Bedrag::Centen(totaal).Tekst();
    rijen.push_back(streep);
    rijen.push_back(tot);
    return rijen;
}

} // namespace ICLeveringen

frmICLeveringenNew::frmICLeveringenNew()
    : LijstScherm(QString(SchermNaam::frmICLeveringenNew), {"&Afsluiten"}) {
    SetCaption(QStringLiteral("IC-Leveringen"));
    ZetRand(Rand::VastZonderKnoppen, QSize(9075, 3225));
}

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
    ZetRand(Rand::VastZonderKnoppen, QSize(std::max(9075, kolommen + 450), 3225));
    if (!DatabaseVerbinding || !DatabaseVerbinding->IsOpen()) return;
    const auto rijen = ICLeveringen::Rijen(*DatabaseVerbinding, PerFactuur());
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
