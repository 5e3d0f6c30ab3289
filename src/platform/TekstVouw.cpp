#include "platform/TekstVouw.h"

#include "platform/Database.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace platform::TekstVouw {

namespace {

void vouwFunctie(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* tekst = static_cast<const QChar*>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    if (!tekst) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const QString uit = QString::fromRawData(tekst, bytes / 2).toCaseFolded();
    sqlite3_result_text16(ctx, uit.utf16(), int(uit.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

QString Vouw(const QString& tekst) {
    return tekst.toCaseFolded();
}

bool Registreer(Database& db) {
    if (!db.IsOpen() || !db.Handle().driver()) return false;
    const QVariant h = db.Handle().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
    if (!s) return false;
    const int rc = sqlite3_create_function_v2(s, "vouw", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                              vouwFunctie, nullptr, nullptr, nullptr);
    // Busy: the function is already known and a statement of the connection is running.
    return rc == SQLITE_OK || rc == SQLITE_BUSY;
}

} // namespace platform::TekstVouw
