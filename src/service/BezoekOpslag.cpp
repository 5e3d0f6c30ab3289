#include "service/BezoekOpslag.h"

#include "platform/Database.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

namespace BezoekOpslag {

namespace {
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}
} // namespace

std::optional<QString> NieuwsteBezoek(const QString& klantnummer, int machinenummer) {
    auto q = machinenummer == -1
                 ? db().Query(QStringLiteral("SELECT Field4 FROM ServHis WHERE Field2 = ?"),
                              {klantnummer.trimmed()})
                 : db().Query(QStringLiteral("SELECT Field4 FROM ServHis WHERE Field2 = ? AND Field3 = ?"),
                              {klantnummer.trimmed(), QString::number(machinenummer)});
    if (!q) return std::nullopt;
    std::optional<QDate> nieuwste;
    while (q->next())
        if (const auto d = module1ext::LeesDatum(q->value(0).toString()); d && (!nieuwste || *d > *nieuwste))
            nieuwste = d;
    return nieuwste ? nieuwste->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

std::optional<Uitkomst> NieuwBezoek(const QString& klantnummer, int machinenummer,
                                    const std::function<bool()>& vooraf) {
    platform::Transaction tx(db());
    if (!tx.Ok()) return std::nullopt;
    if (vooraf && !vooraf()) return std::nullopt;
    Uitkomst u;
    if (!Machine::PutLaatsteBezoekInMachine(klantnummer, machinenummer, &u.laatsteMachine))
        return std::nullopt;
    if (!Klanten::PutLaatsteBezoekInKlanten(klantnummer)) return std::nullopt;
    ServHis sh;
    const auto id = sh.InSertServHis(klantnummer, machinenummer);
    if (!id) return std::nullopt;
    u.id = *id;
    u.laatsteKlant =
        db().Scalar(QStringLiteral("SELECT Field28 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"),
                    {klantnummer})
            .toString();
    if (!tx.Commit()) return std::nullopt;
    return u;
}

bool WijzigBezoek(const std::function<bool()>& daarna) {
    platform::Transaction tx(db());
    if (!tx.Ok()) return false;
    ServHis sh;
    if (!sh.ReplaceServHis(module1ext::ServiceGegevens.ServHisID)) return false;
    if (daarna && !daarna()) return false;
    return tx.Commit();
}

std::optional<Uitkomst> VerwijderBezoek(qint64 id, const QString& klantnummer, int machinenummer,
                                        const std::function<bool()>& vooraf) {
    platform::Transaction tx(db());
    if (!tx.Ok()) return std::nullopt;
    if (vooraf && !vooraf()) return std::nullopt;
    ServHis sh;
    if (!sh.DeleteServHis(id)) return std::nullopt;
    const auto machine = NieuwsteBezoek(klantnummer, machinenummer);
    const auto klant = NieuwsteBezoek(klantnummer, -1);
    if (!machine || !klant) return std::nullopt;
    if (!db().Exec(QStringLiteral("UPDATE Machine SET Field18 = ? WHERE Field2 = ? AND Field3 = ?"),
                   {*machine, klantnummer, QString::number(machinenummer)}) ||
        !db().Exec(QStringLiteral("UPDATE Klanten SET Field28 = ? WHERE Field1 = ?"), {*klant, klantnummer}))
        return std::nullopt;
    if (!tx.Commit()) return std::nullopt;
    return Uitkomst{0, *machine, *klant};
}

} // namespace BezoekOpslag
