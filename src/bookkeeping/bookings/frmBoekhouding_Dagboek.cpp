// frmBoekhouding's follow-up of one saved line: the balance of the current journal and the
// totals of the accounts the line touches, each what the booking lines give it (so a repeated
// call gives the same result; the totals by the full computation's own definition), followed
// from the changed lines instead of summed over the journal or the accounts again.
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/vat/BTW.h"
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
    const qint64 tegen = soort == QLatin1String("N") ? rekening(HuidigDagboek.value(2)).value_or(0) : 0;
    const auto saldo = PeriodeCijfers::DagboekSaldoCenten(*DatabaseVerbinding, code, soort, tegen, van, tot);
    if (!saldo) return true; // the invoice journal keeps both values
    DagboekSaldo = platform::Bedrag::Centen(*saldo);
    if (soort == QLatin1String("N") && tegen != 0) {
        // The contra account's total is brought to the balance; the difference is what it was
        // off (left as it was without a chart or without that account).
        if (GrootBoeken::AantalRekeningen(*DatabaseVerbinding) == 0) return true;
        if (const auto opgeslagen = GrootBoeken::Totaal(*DatabaseVerbinding, tegen)) {
            DagboekVerschil = DagboekSaldo - *opgeslagen;
            if (!GrootBoeken().ReplaceBedraginGrootBoeken(double(tegen), DagboekSaldo)) return false;
        }
    } else {
        DagboekVerschil = DagboekSaldo;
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
    const auto btwRekeningen = BTW::Rekeningen(*DatabaseVerbinding);
    if (!btwRekeningen) return false;
    rekeningen.insert(btwRekeningen->begin(), btwRekeningen->end());
    rekeningen.erase(0);
    const auto van = platform::LeesDatum(BoekingsPeriodeVan.trimmed());
    const auto tot = platform::LeesDatum(BoekingsPeriodeTot.trimmed());
    return PeriodeCijfers::WerkBij(*DatabaseVerbinding, rekeningen, van ? *van : QDate(1900, 1, 1),
                                   tot ? *tot : QDate(9999, 12, 31),
                                   {CenDSubAdminRekening[0], CenDSubAdminRekening[1]});
}
