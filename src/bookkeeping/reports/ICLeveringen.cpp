// The intra-community supplies list computed without a window: the rows frmICLeveringenNew shows.
#include "bookkeeping/reports/ICLeveringen.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/BuitenlandseDebiteur.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "platform/Bedrag.h"

#include <QDate>

namespace {

QString icTekst(const QVariant& v) {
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
        rij[1] = icTekst(q->value(1));
        int k = 2;
        if (perFactuur) {
            rij[k++] = PeriodeCijfers::RekeningTekst(q->value(4));
            const QDate d = q->value(5).toDate();
            rij[k++] = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        }
        rij[k++] = icTekst(q->value(2));
        rij[k++] = icTekst(q->value(3));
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
