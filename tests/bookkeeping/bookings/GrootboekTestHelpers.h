#pragma once
// Small ledger fixtures for the totals, balance and check tests: accounts, journals and VAT
// codes written straight into the administration, and totals read back in cents.

#include "bookkeeping/bookings/BoekingTestHelpers.h"

#include <map>

namespace GrootboekTest {

// The bookkeeping product's resting text of status panel 3 (after VerwijderMededeling).
inline bool IsRustTekst(const QString& paneel) {
    return paneel.startsWith(QLatin1String("De administraties staan in:"));
}

// A complete chart row (the computation removes incomplete ones) with a total in cents.
inline bool Rekening(platform::Database& db, qint64 reken, qint64 centen = 0,
                     const QString& naam = "Rekening") {
    db.Exec("DELETE FROM TABELR WHERE reken = ?", {reken});
    return db.Exec("INSERT INTO TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep, beg_bal) "
                   "VALUES (?, 0, ?, ?, 'A', 10, 0)",
                   {centen, reken, naam});
}

inline bool Dagboek(platform::Database& db, const QString& boek, const QString& soort, qint64 tegen) {
    db.Exec("DELETE FROM TABELC WHERE boek = ?", {boek});
    return db.Exec("INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES (?, ?, ?)", {boek, soort, tegen});
}

// The total of one account in cents; -1 when the account has no row.
inline qint64 Totaal(platform::Database& db, qint64 reken) {
    const QVariant v = db.Scalar("SELECT bedrag FROM TABELR WHERE reken = ?", {reken});
    return v.isValid() && !v.isNull() ? v.toLongLong() : -1;
}

// Every total of TABELR or TABELK by account.
inline std::map<qint64, qint64> Totalen(platform::Database& db, const QString& tabel = "TABELR") {
    std::map<qint64, qint64> t;
    auto q = db.Query("SELECT reken, bedrag FROM " + tabel);
    while (q && q->next())
        t[q->value(0).toLongLong()] = q->value(1).toLongLong();
    return t;
}

} // namespace GrootboekTest
