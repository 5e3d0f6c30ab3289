/*
 * Runs inserts, changes and deletes on tables with one key column and hands back the result as a
 * record class expects it. Each of these writes ends in Schrijf, which resets NietGevonden, tests
 * the connection and replaces the current record. VoegToe builds its own SQL and gets there
 * through Voer, while Wijzig and Verwijder take their statements from perSleutel. A value refused
 * before any statement runs is reported on the shared connection through Refuse.
 */
#include "service/StamSchrijven.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

#include <QSqlQuery>
#include <algorithm>

namespace StamSchrijven {

// The connection is tested first, so `schrijf` is never called without one and can use its
// reference freely. A failure returns before SetCurrentRecord, which leaves the class on the set
// it had.
std::shared_ptr<platform::RecordSet> Schrijf(platform::RecordClass& klasse,
                                             const std::function<bool(platform::Database&)>& schrijf) {
    using module1ext::DatabaseVerbinding;
    module1ext::NietGevonden = 0;
    if (!DatabaseVerbinding || !schrijf(*DatabaseVerbinding)) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(); // a changing statement gives a closed set
    klasse.SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> Voer(platform::RecordClass& klasse, const QString& sql,
                                          const QVariantList& waarden) {
    return Schrijf(klasse, [&](platform::Database& db) { return db.Exec(sql, waarden); });
}

QString NummerFout(int nummer) {
    return QStringLiteral("Het nummer %1 past niet: een ID is een heel getal van 0 tot en met 99.").arg(nummer);
}

// Clears NietGevonden itself, because a caller that gets false returns without reaching Schrijf. 0
// and 99 pass; -1 and 100 are refused.
bool GeldigNummer(int nummer) {
    if (nummer >= 0 && nummer <= 99) return true;
    module1ext::NietGevonden = 0;
    if (module1ext::DatabaseVerbinding) module1ext::DatabaseVerbinding->Refuse(NummerFout(nummer));
    return false;
}

std::shared_ptr<platform::RecordSet> VoegToe(platform::RecordClass& klasse, const QString& tabel,
                                             const QString& sleutel, const QVariant& sleutelWaarde,
                                             const QStringList& kolommen, const QVariantList& waarden) {
    using module1ext::DatabaseVerbinding;
    // One mark for the key and one per column: three columns give "?, ?, ?, ?". The NOT EXISTS
    // test holds one more, so five values are bound.
    const QString vragen = QStringList(kolommen.size() + 1, QStringLiteral("?")).join(QStringLiteral(", "));
    // Test and insert are one statement, so a key that is taken shows as zero changed rows and not
    // as an SQL error.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4 WHERE NOT EXISTS "
                                       "(SELECT 1 FROM %1 WHERE %2 = ?)")
                            .arg(tabel, sleutel, kolommen.join(QStringLiteral(", ")), vragen);
    // The values as the table's statements store them (the key last again for the check).
    const platform::Table* t = ServiceSchema::Tabel(tabel);
    Q_ASSERT_X(t, "StamSchrijven", "tabel onbekend in de beschrijving");
    // The key's description goes first, in step with the value list below, where sleutelWaarde is
    // first too.
    std::vector<const platform::Column*> kolomBeschrijving{t ? t->column(sleutel) : nullptr};
    for (const QString& k : kolommen)
        kolomBeschrijving.push_back(t ? t->column(k) : nullptr);
    // Q_ASSERT_X does nothing in a release build, so an unknown table arrives here as null
    // pointers and is refused, just like an unknown column.
    if (std::find(kolomBeschrijving.begin(), kolomBeschrijving.end(), nullptr) != kolomBeschrijving.end()) {
        module1ext::NietGevonden = 0;
        if (DatabaseVerbinding) DatabaseVerbinding->Refuse(QStringLiteral("%1 is niet beschreven.").arg(tabel));
        return nullptr;
    }
    QString fout;
    auto alles = platform::TableStatements::Converteer(kolomBeschrijving, QVariantList{sleutelWaarde} + waarden, fout);
    if (!alles) {
        module1ext::NietGevonden = 0;
        if (DatabaseVerbinding) DatabaseVerbinding->Refuse(fout);
        return nullptr;
    }
    *alles << alles->first();
    // The last value is the key in its converted form, so the test compares what would be stored.
    auto rs = Voer(klasse, sql, *alles);
    if (rs && DatabaseVerbinding->RowsAffected() == 0) {
        DatabaseVerbinding->Refuse(QStringLiteral("ID %1 komt al voor.").arg(sleutelWaarde.toString()));
        return nullptr;
    }
    return rs;
}

namespace {
// The statements of `tabel`'s row by `sleutel`, writing `kolommen` (the key first when they
// lack it).
platform::TableStatements perSleutel(const QString& tabel, const QString& sleutel, QStringList kolommen) {
    const platform::Table* t = ServiceSchema::Tabel(tabel);
    Q_ASSERT_X(t, "StamSchrijven", "tabel onbekend in de beschrijving");
    // The key goes in front, where Wijzig puts its value. Both must keep the same test, or the
    // values shift one column.
    if (!kolommen.contains(sleutel, Qt::CaseInsensitive)) kolommen.prepend(sleutel);
    return platform::TableStatements(*t, {sleutel}, kolommen);
}
} // namespace

std::shared_ptr<platform::RecordSet> Wijzig(platform::RecordClass& klasse, const QString& tabel,
                                            const QString& sleutel, const QVariant& sleutelWaarde,
                                            const QStringList& kolommen, const QVariantList& waarden) {
    QVariantList alles = waarden;
    // When `kolommen` names the key, `waarden` already holds its value and sleutelWaarde is not
    // used.
    if (!kolommen.contains(sleutel, Qt::CaseInsensitive)) alles.prepend(sleutelWaarde);
    return Schrijf(klasse, [&](platform::Database& db) {
        return perSleutel(tabel, sleutel, kolommen).Update(db, alles);
    });
}

std::shared_ptr<platform::RecordSet> Verwijder(platform::RecordClass& klasse, const QString& tabel,
                                               const QString& sleutel, const QVariant& sleutelWaarde) {
    return Schrijf(klasse, [&](platform::Database& db) {
        return perSleutel(tabel, sleutel, {}).Delete(db, {sleutelWaarde});
    });
}

std::optional<bool> Bestaat(const QString& tabel, const QString& sleutel, const QVariant& sleutelWaarde) {
    using module1ext::DatabaseVerbinding;
    if (!DatabaseVerbinding) return std::nullopt;
    auto q = sleutel.isEmpty()
                 ? DatabaseVerbinding->Query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tabel))
                 : DatabaseVerbinding->Query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(tabel, sleutel),
                                             {sleutelWaarde});
    if (!q) return std::nullopt;
    return q->next();
}

QVariant OfNull(const QString& tekst) {
    // A default QVariant binds as SQL NULL; an empty, non-null QString would be stored as ''.
    return tekst.isEmpty() ? QVariant() : QVariant(tekst);
}

} // namespace StamSchrijven
