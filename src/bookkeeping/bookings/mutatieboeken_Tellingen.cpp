// The booking store's counts, bounds and marks over the whole of TABELB, which the home screen,
// the settings screen, the trial balance and the closing checks ask.
#include "bookkeeping/bookings/mutatieboeken.h"

#include "platform/Datum.h"

namespace {

// An invalid value, as when no row matched, gives nullopt so that callers can tell it from false;
// a valid NULL converts to 0 and counts as not closed.
std::optional<bool> tellingenDicht(const QVariant& v) {
    if (!v.isValid()) return std::nullopt;
    return v.toInt() != 0;
}

} // namespace

qint64 mutatieboeken::AantalRegels(platform::Database& db) {
    return db.Scalar(QStringLiteral("SELECT count(*) FROM TABELB")).toLongLong();
}

// count(Regel) skips rows whose Regel is NULL: of 10 rows with 3 unnumbered, this gives 7 where
// AantalRegels gives 10.
qint64 mutatieboeken::AantalGenummerdeRegels(platform::Database& db) {
    return db.Scalar(QStringLiteral("SELECT count(Regel) FROM TABELB")).toLongLong();
}

std::optional<QDate> mutatieboeken::EersteDatum(platform::Database& db) {
    return platform::LeesDatum(db.Scalar(QStringLiteral("SELECT min(Datum) FROM TABELB")).toString());
}

std::optional<QDate> mutatieboeken::LaatsteDatum(platform::Database& db) {
    return platform::LeesDatum(db.Scalar(QStringLiteral("SELECT max(Datum) FROM TABELB")).toString());
}

// Looks for a nonzero opening line dated in `jaar` or later that no line of another kind follows
// up under the same SubAdmin and Faktuur. With `jaar` 2023, an opening line of 2024 for invoice
// 1001 counts until such a line for 1001 exists.
bool mutatieboeken::HeeftBeginbalansFactuurVanaf(platform::Database& db, int jaar) {
    return db
        .Scalar(QStringLiteral(
                    "SELECT 1 FROM TABELB b WHERE b.DB_Soort = 'B' AND b.SubAdmin IN ('D', 'C') "
                    "AND coalesce(b.Bedrag, 0) <> 0 AND coalesce(b.Faktuur, 0) <> 0 "
                    "AND CAST(strftime('%Y', b.Datum) AS INTEGER) >= ? "
                    "AND NOT EXISTS (SELECT 1 FROM TABELB o WHERE o.DB_Soort <> 'B' AND o.SubAdmin = b.SubAdmin "
                    "AND o.Faktuur = b.Faktuur) LIMIT 1"),
                {jaar})
        .isValid();
}

std::optional<bool> mutatieboeken::IsFactuurDicht(platform::Database& db, const QVariant& factuur) {
    return tellingenDicht(db.ScalarKept(
        QStringLiteral("SELECT DICHT FROM TABELB WHERE DB_Soort = 'F' AND SubAdmin = 'D' AND Faktuur = ? LIMIT 1"),
        {factuur}));
}

// Invoice lines are excluded by kind, so the number of one gives nullopt even when that line is
// closed.
std::optional<bool> mutatieboeken::IsRegelDicht(platform::Database& db, qint64 regel) {
    return tellingenDicht(
        db.Scalar(QStringLiteral("SELECT DICHT FROM TABELB WHERE DB_Soort <> 'F' AND Regel = ? LIMIT 1"), {regel}));
}

std::optional<mutatieboeken::RegelRelatie> mutatieboeken::LeesRegelRelatie(platform::Database& db, qint64 regel) {
    auto q = db.Query(QStringLiteral("SELECT SUBADMIN, RELAT FROM TABELB WHERE REGEL=?"), {regel});
    if (!q || !q->next()) return std::nullopt;
    return RegelRelatie{q->value(0).toString().trimmed(), q->value(1).toLongLong()};
}

// Rows are matched on rowid because Regel itself is being rewritten. Opening lines numbered 7, 12
// and NULL become 1 to 3 in sort order, the old Regel only breaking ties; other kinds keep theirs.
bool mutatieboeken::NummerBeginbalansRegels(platform::Database& db) {
    return db.Exec(QStringLiteral(
        "UPDATE TABELB SET Regel = n.nr FROM (SELECT rowid AS id, row_number() OVER "
        "(ORDER BY DB_Soort, Reken, Relat, Faktuur, Regel) AS nr FROM TABELB WHERE DB_Soort = 'B') n "
        "WHERE TABELB.rowid = n.id"));
}
