#include "platform/TekstVouw.h"

#include "platform/Database.h"

#include <QSqlDriver>
#include <sqlite3.h>
#include <string>

namespace platform::TekstVouw {

namespace {

// The folding of a text with a character beyond ASCII, through UTF-16 and back.
void vouwBreed(sqlite3_context* ctx, const unsigned char* tekst, int bytes) {
    const QByteArray uit =
        QString::fromUtf8(reinterpret_cast<const char*>(tekst), bytes).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, uit.constData(), int(uit.size()), SQLITE_TRANSIENT);
}

// A function's text argument: nullptr when the answer is given already (NULL for NULL, or out of
// memory).
const unsigned char* tekstVan(sqlite3_context* ctx, sqlite3_value* waarde, int& bytes) {
    if (sqlite3_value_type(waarde) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return nullptr;
    }
    const auto* tekst = sqlite3_value_text(waarde);
    bytes = sqlite3_value_bytes(waarde);
    if (!tekst) sqlite3_result_error_nomem(ctx);
    return tekst;
}

bool alleenAscii(const unsigned char* tekst, int bytes) {
    for (int i = 0; i < bytes; ++i)
        if (tekst[i] >= 0x80) return false;
    return true;
}

// Called once per row a search passes over, so ASCII text (nearly every description) is folded
// byte by byte in place of a trip through UTF-16 and back: for A-Z, Unicode's simple folding is
// the lower case, and every other ASCII character stays.
void vouwFunctie(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int bytes = 0;
    const unsigned char* tekst = tekstVan(ctx, argv[0], bytes);
    if (!tekst) return;
    bool ascii = true, hoofdletter = false;
    for (int i = 0; i < bytes && ascii; ++i) {
        ascii = tekst[i] < 0x80;
        hoofdletter = hoofdletter || (tekst[i] >= 'A' && tekst[i] <= 'Z');
    }
    if (ascii && !hoofdletter) {
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(tekst), bytes, SQLITE_TRANSIENT);
        return;
    }
    if (ascii) {
        char vast[256];
        std::string groot;
        char* uit = vast;
        if (bytes > int(sizeof vast)) {
            groot.resize(size_t(bytes));
            uit = groot.data();
        }
        for (int i = 0; i < bytes; ++i)
            uit[i] = tekst[i] >= 'A' && tekst[i] <= 'Z' ? char(tekst[i] - 'A' + 'a') : char(tekst[i]);
        sqlite3_result_text(ctx, uit, bytes, SQLITE_TRANSIENT);
        return;
    }
    vouwBreed(ctx, tekst, bytes);
}

// The text folded where it holds a character beyond ASCII; NULL for ASCII text, which SQLite's
// LIKE folds itself, so the search compares the column as it stands (Kolom).
void vouwBreedFunctie(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int bytes = 0;
    const unsigned char* tekst = tekstVan(ctx, argv[0], bytes);
    if (!tekst) return;
    if (alleenAscii(tekst, bytes))
        sqlite3_result_null(ctx);
    else
        vouwBreed(ctx, tekst, bytes);
}

// The LIKE of Lijkt: what `coalesce(vouwbreed(x), x) LIKE p ESCAPE '\'` gives, in one call. A
// search calls it once per row, as SQLite calls its own LIKE: an ASCII text goes to SQLite's LIKE
// as it stands, with no text made for it.
void vouwLijktFunctie(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* patroon = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!patroon) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    int bytes = 0;
    const unsigned char* tekst = tekstVan(ctx, argv[0], bytes);
    if (!tekst) return;
    if (alleenAscii(tekst, bytes)) {
        sqlite3_result_int(ctx, sqlite3_strlike(patroon, reinterpret_cast<const char*>(tekst), '\\') == 0);
        return;
    }
    const QByteArray gevouwen =
        QString::fromUtf8(reinterpret_cast<const char*>(tekst), bytes).toCaseFolded().toUtf8();
    sqlite3_result_int(ctx, sqlite3_strlike(patroon, gevouwen.constData(), '\\') == 0);
}

// 1 when one of the values is a text (or bytes) with a character beyond ASCII, 0 otherwise; a
// number's text is ASCII.
void buitenAsciiFunctie(sqlite3_context* ctx, int aantal, sqlite3_value** argv) {
    for (int a = 0; a < aantal; ++a) {
        const int soort = sqlite3_value_type(argv[a]);
        if (soort != SQLITE_TEXT && soort != SQLITE_BLOB) continue;
        const auto* tekst = sqlite3_value_text(argv[a]);
        const int bytes = sqlite3_value_bytes(argv[a]);
        if (!tekst) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        if (!alleenAscii(tekst, bytes)) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

} // namespace

QString Vouw(const QString& tekst) {
    return tekst.toCaseFolded();
}

QString Kolom(const QString& kolom) {
    return QStringLiteral("coalesce(vouwbreed(%1), %1)").arg(kolom);
}

QString Lijkt(const QString& kolom) {
    return QStringLiteral("vouwlijkt(%1, ?)").arg(kolom);
}

QString Voorwaarde(const QStringList& kolommen) {
    QStringList zoals, gevouwen;
    for (const QString& k : kolommen) {
        zoals << k + QStringLiteral(" LIKE ? ESCAPE '\\'");
        gevouwen << QStringLiteral("vouw(%1) LIKE ? ESCAPE '\\'").arg(k);
    }
    return QStringLiteral("(%1 OR (buitenascii(%2) AND (%3)))")
        .arg(zoals.join(QStringLiteral(" OR ")), kolommen.join(QStringLiteral(", ")),
             gevouwen.join(QStringLiteral(" OR ")));
}

bool Registreer(Database& db) {
    if (!db.IsOpen() || !db.Handle().driver()) return false;
    const QVariant h = db.Handle().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return false;
    sqlite3* s = *static_cast<sqlite3* const*>(h.constData());
    if (!s) return false;
    // Busy: the function is already known and a statement of the connection is running.
    const struct {
        const char* naam;
        int argumenten;
        void (*functie)(sqlite3_context*, int, sqlite3_value**);
    } functies[] = {{"vouw", 1, &vouwFunctie},
                    {"vouwbreed", 1, &vouwBreedFunctie},
                    {"vouwlijkt", 2, &vouwLijktFunctie},
                    {"buitenascii", -1, &buitenAsciiFunctie}};
    for (const auto& f : functies) {
        const int rc = sqlite3_create_function_v2(s, f.naam, f.argumenten, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                  nullptr, f.functie, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) return false;
    }
    return true;
}

} // namespace platform::TekstVouw
