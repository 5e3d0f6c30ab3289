// frmBoekhouding's follow-up of one saved line: the balance of the current journal and the
// totals of the accounts the line touches, each what the booking lines give it (so a repeated
// call gives the same result; the totals by the full computation's own definition), followed
// from the changed lines instead of summed over the journal or the accounts again.
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/Datum.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QLabel>
#include <set>

namespace {

using module1ext::DatabaseVerbinding;

bool isOpen() {
    return DatabaseVerbinding && DatabaseVerbinding->IsOpen();
}

// The sum of Bedrag + BTW_BEDRAG over the lines `waar` selects, following the changed lines
// (a save costs what it changed, not the journal).
platform::Bedrag som(const QString& waar, const QVariantList& params) {
    return platform::Bedrag::Centen(PeriodeCijfers::VolgSom(*DatabaseVerbinding, waar, params).value_or(0));
}

std::optional<qint64> rekening(const QString& tekst) {
    bool ok = false;
    const double d = tekst.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<qint64>(d);
}

QString iso(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    return d ? d->toString(Qt::ISODate) : QString();
}

} // namespace

bool frmBoekhouding::BerekenDagboeksaldo(QWidget* formulier) {
    using namespace module1ext;
    if (!isOpen()) return false;
    const QString code = HuidigDagboek.value(0).trimmed();
    const QString soort = HuidigDagboek.value(1).trimmed().toUpper();
    const QString van = iso(BoekingsPeriodeVan), tot = iso(BoekingsPeriodeTot);
    if (soort == QLatin1String("N")) {
        const qint64 tegen = rekening(HuidigDagboek.value(2)).value_or(0);
        const platform::Bedrag a =
            som(QStringLiteral("DB_Soort <> 'N' AND DB_Soort <> 'F' AND Reken = ? AND Datum BETWEEN ? AND ?"),
                {tegen, van, tot});
        const platform::Bedrag b =
            som(QStringLiteral("S = ? AND DB_Soort = ? AND Tegen_REKE = ? AND Datum BETWEEN ? AND ?"),
                {code, soort, tegen, van, tot});
        DagboekSaldo = a - b;
        if (tegen != 0) {
            if (DatabaseVerbinding->Scalar(QStringLiteral("SELECT count(reken) FROM TABELR")).toLongLong() ==
                0)
                return true;
            const QVariant opgeslagen = DatabaseVerbinding->Scalar(
                QStringLiteral("SELECT bedrag FROM TABELR WHERE reken = ?"), {tegen});
            if (opgeslagen.isValid()) {
                DagboekVerschil = DagboekSaldo - platform::Bedrag::Centen(opgeslagen.toLongLong());
                if (!DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELR SET bedrag = ? WHERE reken = ?"),
                                              {DagboekSaldo.InCenten(), tegen}))
                    return false;
            }
        } else {
            DagboekVerschil = DagboekSaldo;
        }
    } else if (soort == QLatin1String("I") || soort == QLatin1String("V")) {
        DagboekSaldo =
            -som(QStringLiteral("(coalesce(Tegen_REKE, 0) = 0 OR SubAdmin <> '') AND S = ? AND DB_Soort = ? "
                                "AND Datum BETWEEN ? AND ?"),
                 {code, soort, van, tot});
        DagboekVerschil = DagboekSaldo;
    } else if (soort == QLatin1String("B")) {
        DagboekSaldo =
            -som(QStringLiteral("S = ? AND DB_Soort = ?"), {code, soort});
        DagboekVerschil = DagboekSaldo;
    } else {
        return true; // the invoice journal keeps both values
    }
    if (formulier && formulier->objectName().startsWith(QLatin1String("frmBalans1")))
        if (auto* label = qobject_cast<QLabel*>(Element(*formulier, QStringLiteral("Label1"), 3)))
            label->setText("Saldo  " + code + "  " + DagboekSaldo.Tekst());
    return true;
}

bool frmBoekhouding::PasGrootBoekRekeningenaan(QWidget*) {
    using namespace module1ext;
    if (!isOpen()) return false;
    for (int i : {7, 9})
        if (i < OudeCelTeksten.size() && OudeCelTeksten[i].trimmed().isEmpty())
            OudeCelTeksten[i] = QStringLiteral("0");
    BepalenCenDSubAdminRekening();
    // Every account the line gives to, before and after the change: its account, the account it
    // had, the journal's contra account, the collective accounts and the VAT accounts. Each gets
    // what the full computation of the booking period gives it, by the same definition.
    std::set<qint64> rekeningen{CenDSubAdminRekening[0], CenDSubAdminRekening[1]};
    for (const QString& t : {HuidigRekeningNummer, VorigRekeningNummer, HuidigDagboek.value(2)})
        if (const auto r = rekening(t); r && *r != 0) rekeningen.insert(*r);
    auto q =
        DatabaseVerbinding->Query(QStringLiteral("SELECT DISTINCT BTW_REK FROM TABELW WHERE BTW_REK <> 0"));
    if (!q) return false;
    while (q->next())
        rekeningen.insert(q->value(0).toLongLong());
    q.reset();
    rekeningen.erase(0);
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    return PeriodeCijfers::WerkBij(*DatabaseVerbinding, rekeningen, van ? *van : QDate(1900, 1, 1),
                                   tot ? *tot : QDate(9999, 12, 31),
                                   {CenDSubAdminRekening[0], CenDSubAdminRekening[1]});
}
