/*
 * Stores, changes and deletes a service visit together with everything that depends on it, each as
 * one transaction. A new visit updates the last-visit data of machine and customer, and what
 * changed in the plan weeks is kept in PlanWeekRol under the visit's id. Deleting the visit uses
 * those rows to put the weeks back and works out the last-visit dates again from the visits that
 * remain. Callers can hook in work of their own, which stands or falls with the transaction. The
 * functions use the connection without testing it, so it must exist.
 */
#include "service/BezoekOpslag.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "service/ServiceSchema.h"
#include "service/module1ext_Bezoek.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QSqlQuery>
#include <map>

namespace BezoekOpslag {

namespace {
platform::Database& db() {
    return *module1ext::DatabaseVerbinding;
}

// A null text binds as NULL; the weeks are kept as text, empty included.
QString alsTekst(const QString& t) {
    return t.isNull() ? QStringLiteral("") : t;
}

// The plan weeks of the customer (key "") and of each of its machines (key: machine number),
// NULL read as the empty text.
using Weken = std::map<QString, QString>;
// An empty optional means a failed query. A customer that is not found gives no entry under "",
// which differs from an entry with an empty week text.
std::optional<Weken> leesWeken(const QString& klantnummer) {
    Weken w;
    auto k = db().Query(
        QStringLiteral("SELECT trim(coalesce(Field27, '')) FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"),
        {klantnummer.trimmed()});
    if (!k) return std::nullopt;
    if (k->next()) w[QString()] = k->value(0).toString();
    // Trimmed and free of NULL in the query itself, because bewaarRol compares these texts and
    // zetRolTerug matches them later with the same expression.
    auto m = db().Query(QStringLiteral("SELECT Field3, trim(coalesce(Field19, '')) FROM Machine WHERE Field2 = ?"),
                        {klantnummer.trimmed()});
    if (!m) return std::nullopt;
    while (m->next())
        w[m->value(0).toString().trimmed()] = m->value(1).toString();
    return w;
}

// Keeps what the visit `id` changed in the weeks, for its deletion.
bool bewaarRol(qint64 id, const QString& klantnummer, const Weken& voor, const Weken& na) {
    static const platform::TableStatements st(*ServiceSchema::Tabel(QStringLiteral("PlanWeekRol")), {},
                                              {QStringLiteral("ServHisID"), QStringLiteral("Klant"),
                                               QStringLiteral("Machine"), QStringLiteral("Voor"), QStringLiteral("Na")});
    // Only differences are stored. With "12" for the customer and "14" for machine 3 before, and
    // "12" and "20" after, one row results: Machine 3, Voor 14, Na 20. A machine that was absent
    // before has no old text to return to and is skipped.
    for (const auto& [plek, weken] : na) {
        const auto oud = voor.find(plek);
        if (oud == voor.end() || oud->second == weken) continue;
        // The customer's own key is a null text and would be bound as NULL; alsTekst makes it an
        // empty text, which zetRolTerug reads as "the customer row".
        if (!st.Insert(db(), {id, klantnummer.trimmed(), alsTekst(plek), alsTekst(oud->second), alsTekst(weken)}))
            return false;
    }
    return true;
}

// Puts back the weeks the visit `id` rolled, where they still stand as the visit left them (a
// week entered since is not overwritten), and forgets the roll.
bool zetRolTerug(qint64 id) {
    auto q = db().Query(QStringLiteral("SELECT Klant, Machine, Voor, Na FROM PlanWeekRol WHERE ServHisID = ?"),
                        {id});
    if (!q) return false;
    while (q->next()) {
        const QString klant = q->value(0).toString();
        const QString machine = q->value(1).toString().trimmed();
        const QString voor = alsTekst(q->value(2).toString());
        const QString na = alsTekst(q->value(3).toString());
        // The old text is written only where the current one still equals Na. In the example above
        // machine 3 goes back from 20 to 14, but if someone has entered 25 since, no row matches
        // and 25 stays.
        const bool ok = machine.isEmpty()
                            ? db().Exec(QStringLiteral("UPDATE Klanten SET Field27 = ? WHERE Field1 = ? AND "
                                                       "trim(coalesce(Field27, '')) = ?"),
                                        {voor, klant, na})
                            : db().Exec(QStringLiteral("UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND "
                                                       "Field3 = ? AND trim(coalesce(Field19, '')) = ?"),
                                        {voor, klant, machine, na});
        if (!ok) return false;
    }
    return db().Exec(QStringLiteral("DELETE FROM PlanWeekRol WHERE ServHisID = ?"), {id});
}
} // namespace

// Machine number -1 stands for all machines of the customer. No visit gives an empty text, and
// only a failed query gives an empty optional, so callers can tell the two apart.
std::optional<QString> NieuwsteBezoek(const QString& klantnummer, int machinenummer) {
    auto q = machinenummer == -1
                 ? db().Query(QStringLiteral("SELECT Field4 FROM ServHis WHERE Field2 = ?"),
                              {klantnummer.trimmed()})
                 : db().Query(QStringLiteral("SELECT Field4 FROM ServHis WHERE Field2 = ? AND Field3 = ?"),
                              {klantnummer.trimmed(), QString::number(machinenummer)});
    if (!q) return std::nullopt;
    // The newest is chosen here and not by the query because the dates are texts: as text
    // "31-12-2023" sorts after "02-01-2024". Texts that LeesDatum cannot read are ignored.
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
    // The weeks must be read before any step that may change them. Since vooraf runs after this, a
    // week it alters is recorded as part of the visit as well.
    const auto voor = leesWeken(klantnummer);
    if (!voor) return std::nullopt;
    if (vooraf && !vooraf()) return std::nullopt;
    Uitkomst u;
    if (!Machine::PutLaatsteBezoekInMachine(klantnummer, machinenummer, &u.laatsteMachine))
        return std::nullopt;
    if (!Klanten::PutLaatsteBezoekInKlanten(klantnummer)) return std::nullopt;
    ServHis sh;
    // The insert yields the id under which the changed weeks are kept, so bewaarRol can only run
    // after it.
    const auto id = sh.InSertServHis(klantnummer, machinenummer);
    if (!id) return std::nullopt;
    u.id = *id;
    const auto na = leesWeken(klantnummer);
    if (!na || !bewaarRol(u.id, klantnummer, *voor, *na)) return std::nullopt;
    // Read back after the update, so the caller gets the text as the customer row now holds it.
    u.laatsteKlant =
        db().Scalar(QStringLiteral("SELECT Field28 FROM Klanten WHERE Field1 = ? ORDER BY ID LIMIT 1"),
                    {klantnummer})
            .toString();
    if (!tx.Commit()) return std::nullopt;
    return u;
}

// The visit to change is the one in ServiceGegevens.ServHisID, which must be set beforehand. The
// hook runs after the write but before Commit, so returning false from it abandons the change too.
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
    // The visit goes first: NieuwsteBezoek below reads ServHis inside the same transaction and
    // would otherwise still count it.
    if (!sh.DeleteServHis(id) || !zetRolTerug(id)) return std::nullopt;
    const auto machine = NieuwsteBezoek(klantnummer, machinenummer);
    const auto klant = NieuwsteBezoek(klantnummer, -1);
    // Tests for failed queries only. When no visit is left the texts are present but empty, and
    // those empty texts are passed on as the last visit.
    if (!machine || !klant) return std::nullopt;
    if (!Machine::ZetLaatsteBezoek(klantnummer, machinenummer, *machine) ||
        !Klanten::ZetLaatsteBezoek(klantnummer, *klant))
        return std::nullopt;
    if (!tx.Commit()) return std::nullopt;
    // The id is 0 because no visit was added; the two texts are the recomputed dates.
    return Uitkomst{0, *machine, *klant};
}

} // namespace BezoekOpslag
