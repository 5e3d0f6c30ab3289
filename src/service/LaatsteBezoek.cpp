// The last-visit dates of a machine and a customer after a new visit. A date is only ever moved
// forward here: a visit entered late for an earlier day leaves the newer date standing, as the
// recomputation after a deletion would find it.
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

namespace {

platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// The later of the stored text and the new visit date, as the text to keep.
QString later(const QString& opgeslagen, const QString& nieuw) {
    const auto oud = module1ext::LeesDatum(opgeslagen.trimmed());
    const auto nw = module1ext::LeesDatum(nieuw.trimmed());
    if (oud && (!nw || *oud > *nw)) return opgeslagen.trimmed();
    return nieuw;
}

} // namespace

bool Machine::PutLaatsteBezoekInMachine(const QString& klantnummer, int machinenummer, QString* laatste) {
    const QString nr = QString::number(machinenummer);
    const QVariant oud = db().Scalar(
        QStringLiteral("SELECT Field18 FROM Machine WHERE Field2 = ? AND Field3 = ? ORDER BY ID LIMIT 1"),
        {klantnummer, nr});
    const QString datum = later(oud.toString(), module1ext::ServiceGegevens.Datum);
    if (laatste) *laatste = datum;
    return ZetLaatsteBezoek(klantnummer, machinenummer, datum);
}

bool Klanten::PutLaatsteBezoekInKlanten(const QString& klantnummer) {
    const QVariant oud = db().Scalar(
        QStringLiteral("SELECT Field28 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"), {klantnummer});
    return ZetLaatsteBezoek(klantnummer, later(oud.toString(), module1ext::ServiceGegevens.Datum));
}
