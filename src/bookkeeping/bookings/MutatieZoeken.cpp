#include "bookkeeping/bookings/MutatieZoeken.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "platform/Database.h"
#include "platform/TekstVouw.h"
#include "shell/module1ext.h"

#include <QSqlDriver>
#include <algorithm>
#include <charconv>
#include <set>
#include <sqlite3.h>
#include <string_view>

using namespace module1ext;

namespace MutatieZoeken {

namespace {

// Whether `tekst` (UTF-8) holds `woord` (UTF-8, folded): an ASCII text is compared byte by byte
// with A-Z as a-z (what folding does to ASCII), any other text is folded first.
bool bevatGevouwen(const unsigned char* tekst, int n, QByteArrayView woord) {
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = tekst[i] < 0x80;
    if (!ascii) {
        const QByteArray t =
            platform::TekstVouw::Vouw(QString::fromUtf8(reinterpret_cast<const char*>(tekst), n)).toUtf8();
        return QByteArrayView(t).contains(woord);
    }
    const auto klein = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); };
    const qsizetype m = woord.size();
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && klein(tekst[i + j]) == woord[j])
            ++j;
        if (j == m) return true;
    }
    return false;
}

bool bevat(std::string_view tekst, QByteArrayView woord) {
    return tekst.find(std::string_view(woord.data(), size_t(woord.size()))) != std::string_view::npos;
}

// zoekt(omschrijving, document, bedrag, woord, decimaal): whether the line's description (any
// case), document number or amount as shown (12,50) contains the folded word. One call per line
// the search passes over, with no text made on the way: the amount and the number are written
// into a buffer on the stack.
void zoektFunctie(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* w = sqlite3_value_text(argv[3]);
    if (!w) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QByteArrayView woord(reinterpret_cast<const char*>(w), sqlite3_value_bytes(argv[3]));
    const auto uitkomst = [&](bool ja) { sqlite3_result_int(ctx, ja ? 1 : 0); };
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const auto* t = sqlite3_value_text(argv[0]);
        if (t && bevatGevouwen(t, sqlite3_value_bytes(argv[0]), woord)) return uitkomst(true);
    }
    char buf[64];
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL) {
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(argv[1]));
        if (bevat(std::string_view(buf, size_t(r.ptr - buf)), woord)) return uitkomst(true);
    }
    if (sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const bool negatief = sqlite3_value_type(argv[2]) == SQLITE_INTEGER
                                  ? sqlite3_value_int64(argv[2]) < 0
                                  : sqlite3_value_double(argv[2]) < 0;
        const qint64 centen = sqlite3_value_int64(argv[2]);
        const quint64 mag = centen < 0 ? quint64(0) - quint64(centen) : quint64(centen);
        char* p = buf;
        if (negatief) *p++ = '-';
        p = std::to_chars(p, buf + 32, mag / 100).ptr;
        const auto* d = sqlite3_value_text(argv[4]);
        const int dn = d ? std::min(sqlite3_value_bytes(argv[4]), 8) : 0;
        for (int i = 0; i < dn; ++i)
            *p++ = char(d[i]);
        *p++ = char('0' + mag % 100 / 10);
        *p++ = char('0' + mag % 10);
        if (bevat(std::string_view(buf, size_t(p - buf)), woord)) return uitkomst(true);
    }
    uitkomst(false);
}

// The connections that know zoekt(): registering it again on every key would make SQLite
// throw away the connection's prepared statements each time. A connection leaves the set when it
// closes (SQLite then lets go of the function).
std::set<sqlite3*>& bekend() {
    static std::set<sqlite3*> verbindingen;
    return verbindingen;
}

// Makes zoekt() known to the connection.
bool registreer(platform::Database& db) {
    if (!db.IsOpen() || !db.Handle().driver()) return false;
    const QVariant h = db.Handle().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
    if (!s) return false;
    if (bekend().count(s)) return true;
    const int rc = sqlite3_create_function_v2(s, "zoekt", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, s,
                                              zoektFunctie, nullptr, nullptr,
                                              [](void* v) { bekend().erase(static_cast<sqlite3*>(v)); });
    if (rc == SQLITE_OK) bekend().insert(s);
    // Busy: the function is already known and a statement of the connection is running.
    return rc == SQLITE_OK || rc == SQLITE_BUSY;
}

// The mutation search's condition for a word: the lines it lists (no VAT line on its own VAT
// account, no article or VAT line of an invoice) whose description, document number or amount
// as shown contains it.
QString zoekVoorwaarde() {
    return QStringLiteral(
        "coalesce(TABELB.REKEN = TABELB.BTW_REK, 0) = 0 AND NOT (TABELB.DB_SOORT = 'F' AND TABELB.SUBADMIN = "
        "'F') AND zoekt(TABELB.OMSCHRIJV, TABELB.Faktuur, TABELB.Bedrag, :woord, :decimaal) ");
}

} // namespace

std::unique_ptr<platform::Cursor> LeesBlok(const std::optional<mutatieboeken::ZoekPlek>& na, int aantal,
                                           const QString& zoekwoord) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    const bool zoeken = !zoekwoord.isEmpty();
    if (zoeken && !registreer(*DatabaseVerbinding))
        return platform::Cursor::Geweigerd(*DatabaseVerbinding, DatabaseVerbinding->LastError());
    // The date index gives the lines by date and, within a date, by row: the order of the whole
    // read, so a block goes on from the row where the last one ended without a sort.
    const auto& join = MutatieSql::Kolommen({"TABELB"});
    const QString sql =
        "SELECT " + join.kolommen + ", TABELB.rowid AS blokrij FROM TABELB WHERE " +
        (na ? QStringLiteral("TABELB.Datum BETWEEN :nadatum AND :tot AND TABELB.Datum >= :van AND "
                             "NOT (TABELB.Datum = :nadatum AND TABELB.rowid <= :narij) ")
            : QStringLiteral("TABELB.Datum BETWEEN :van AND :tot ")) +
        (zoeken ? "AND " + zoekVoorwaarde() : QString()) +
        "ORDER BY TABELB.Datum, TABELB.rowid LIMIT :aantal";
    const QString patroon = platform::TekstVouw::Vouw(zoekwoord);
    const auto o = MutatieSql::Maak(sql, [&](const QString& naam, QVariant& w, QString&) {
        if (naam == "nadatum")
            w = na->datum;
        else if (naam == "narij")
            w = na->rij;
        else if (naam == "aantal")
            w = std::max(aantal, 0);
        else if (naam == "woord")
            w = patroon;
        else
            return false;
        return true;
    });
    if (!o.ok()) return platform::Cursor::Geweigerd(*DatabaseVerbinding, o.fout);
    return std::make_unique<platform::Cursor>(*DatabaseVerbinding, o.sql, o.params, &join.resultaat);
}

std::optional<std::pair<platform::Bedrag, platform::Bedrag>> Totalen(const QString& zoekwoord) {
    NietGevonden = 0;
    if (!DatabaseVerbinding || !registreer(*DatabaseVerbinding)) return std::nullopt;
    const QString patroon = platform::TekstVouw::Vouw(zoekwoord);
    const auto o =
        MutatieSql::Maak("SELECT coalesce(sum(CASE WHEN TABELB.Bedrag > 0 THEN TABELB.Bedrag END), 0), "
                         "coalesce(sum(CASE WHEN TABELB.Bedrag < 0 THEN TABELB.Bedrag END), 0) FROM TABELB "
                         "WHERE TABELB.Datum BETWEEN :van AND :tot AND " +
                             zoekVoorwaarde(),
                         [&](const QString& naam, QVariant& w, QString&) {
                             if (naam != "woord") return false;
                             w = patroon;
                             return true;
                         });
    if (!o.ok()) {
        DatabaseVerbinding->Refuse(o.fout);
        return std::nullopt;
    }
    auto q = DatabaseVerbinding->Query(o.sql, o.params);
    if (!q || !q->next()) return std::nullopt;
    return std::pair{platform::Bedrag::Centen(q->value(0).toLongLong()),
                     platform::Bedrag::Centen(q->value(1).toLongLong())};
}

} // namespace MutatieZoeken
