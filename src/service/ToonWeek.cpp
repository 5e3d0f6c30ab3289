/*
 * Keeps the planning period, two week texts, in row 1 of toonweek and in PlanPeriodeBegin and
 * PlanPeriodeEinde, and sets customers' weeks within it to 'wacht'. BewaarPeriode does the whole
 * save: it calls Replacetoonweek and then ZetPlanWekenOpWacht inside one transaction. The three
 * writing methods use DatabaseVerbinding without a test, so a connection must be open before they
 * are called.
 */
#include "service/ToonWeek.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "service/PlanWeek.h"
#include "service/ServiceSchema.h"
#include "shell/module1ext.h"

#include <QSqlQuery>

using platform::RecordSet;

std::shared_ptr<RecordSet> ToonWeek::Gettoonweek(int /*ongebruikt*/) {
    using namespace module1ext;
    NietGevonden = 0;
    auto q = DatabaseVerbinding
                 ? DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM toonweek WHERE ID = 1"))
                 : std::nullopt;
    if (!q) {
        NietGevonden = 1;
        return nullptr;
    }
    auto rs = std::make_shared<RecordSet>(
        RecordSet::FromQuery(*q, ServiceSchema::Tabel(QStringLiteral("toonweek"))));
    // A period with one end missing counts as not found, and the globals keep the earlier period.
    if (rs->Eof() || rs->IsNull(QStringLiteral("Field1")) || rs->IsNull(QStringLiteral("Field2"))) {
        NietGevonden = 1;
        return nullptr;
    }
    PlanPeriodeBegin = rs->Value(QStringLiteral("Field1")).toString();
    PlanPeriodeEinde = rs->Value(QStringLiteral("Field2")).toString();
    SetCurrentRecord(rs);
    return rs;
}

bool ToonWeek::Replacetoonweek(const QString& begin, const QString& einde) {
    using namespace module1ext;
    NietGevonden = 0;
    auto& db = *DatabaseVerbinding;
    // Row 1 is made when a file lacks it, so a chosen period is never silently lost.
    if (!db.Exec(QStringLiteral(
                     "INSERT INTO toonweek (ID, Field1, Field2) VALUES (1, ?, ?) "
                     "ON CONFLICT(ID) DO UPDATE SET Field1 = excluded.Field1, Field2 = excluded.Field2"),
                 {begin.trimmed(), einde.trimmed()}))
        return false;
    // The globals change as soon as the statement succeeds, before an outer transaction commits;
    // BewaarPeriode therefore keeps the old values.
    PlanPeriodeBegin = begin.trimmed();
    PlanPeriodeEinde = einde.trimmed();
    SetCurrentRecord(std::make_shared<RecordSet>());
    return true;
}

bool ToonWeek::ZetPlanWekenOpWacht(const QString& begin, const QString& einde) {
    auto& db = *module1ext::DatabaseVerbinding;
    const QString b = PlanWeek::Sleutel(begin.trimmed());
    const QString e = PlanWeek::Sleutel(einde.trimmed());
    // The first week is characters 1-5 of Field27, the second 7-11; their keys are yyww.
    const QString eerste = QStringLiteral("(substr(Field27, 4, 2) || substr(Field27, 1, 2))");
    // Week 51-24 gives '2451' and 02-25 gives '2502', so comparing as text stays right across a
    // year's end. Without a second week this yields '', which sorts below a yyww key and does not
    // match.
    const QString tweede = QStringLiteral("(substr(Field27, 10, 2) || substr(Field27, 7, 2))");
    platform::Transaction tx(db);
    if (!tx.Ok()) return false;
    // Three blanks become NULL first, so the later updates find those rows with IS NULL. States
    // other than 'klaar' and NULL stay. The chain stops at the first failure, and Commit is then
    // skipped.
    const bool goed =
        db.Exec(QStringLiteral("UPDATE Klanten SET Field30 = NULL WHERE Field30 = '   '")) &&
        db.Exec(QStringLiteral("UPDATE Klanten SET Field31 = NULL WHERE Field31 = '   '")) &&
        db.Exec(QStringLiteral(
                    "UPDATE Klanten SET Field30 = 'wacht' WHERE (Field30 = 'klaar' OR Field30 IS NULL) "
                    "AND %1 >= ? AND %1 <= ?")
                    .arg(eerste),
                {b, e}) &&
        db.Exec(QStringLiteral(
                    "UPDATE Klanten SET Field31 = 'wacht' WHERE (Field31 = 'klaar' OR Field31 IS NULL) "
                    "AND %1 >= ? AND %1 <= ?")
                    .arg(tweede),
                {b, e});
    return goed && tx.Commit();
}

bool ToonWeek::BewaarPeriode(const QString& begin, const QString& einde) {
    auto& db = *module1ext::DatabaseVerbinding;
    const QString oudBegin = module1ext::PlanPeriodeBegin, oudEinde = module1ext::PlanPeriodeEinde;
    platform::Transaction tx(db);
    if (tx.Ok() && Replacetoonweek(begin, einde) && ZetPlanWekenOpWacht(begin, einde) && tx.Commit())
        return true;
    // Undoing the transaction does not touch variables in memory, so the old period is put back by
    // hand.
    module1ext::PlanPeriodeBegin = oudBegin;
    module1ext::PlanPeriodeEinde = oudEinde;
    return false;
}
