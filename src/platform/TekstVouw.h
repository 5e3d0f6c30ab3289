#pragma once
// Searches that ignore letter case for every letter, not only for A-Z: SQLite's LIKE folds ASCII
// only, so "é" would not find "Émile". A search compares `Kolom(column) LIKE folded pattern`,
// the pattern folded with `Vouw` in C++; the SQL functions behind it are registered on the
// connection with `Registreer`.
//
// Platform layer:
// - `TekstVouw` (replaces letter case in searches): `Vouw(text)` (Unicode case folding) and
//   `Registreer(db)`, which makes the SQL functions `vouw(x)`, `vouwbreed(x)` and
//   `buitenascii(x, ...)` known to a connection (and `vouwlijkt(x, p)`, the comparison in one call: `Lijkt`): a search compares `Kolom(column) LIKE folded
//   pattern ESCAPE '\'` (several columns: `Voorwaarde(columns)`), so "é" finds "Émile" (SQLite's
//   LIKE folds A-Z only)

#include <QString>

namespace platform {
class Database;
}

namespace platform::TekstVouw {

// The text with its letters folded to one case (Unicode's simple case folding): "Émile" and
// "ÉMILE" both become "émile". The LIKE signs %, _ and \ are left as they are.
QString Vouw(const QString& tekst);

// The SQL expression a search compares with a folded pattern (`LIKE ? ESCAPE '\'`): the column's
// text folded as `Vouw` does where that matters. Text of ASCII only is compared as it stands, since
// LIKE ignores the case of A-Z itself and nothing else in it folds; only text with another
// character goes through `vouwbreed`, so a search over thousands of rows copies no text.
QString Kolom(const QString& kolom);

// The SQL condition `Kolom(column) LIKE ? ESCAPE '\'` as one call per row, for a search that
// passes over many rows: the column's text is compared with the folded pattern bound at the ?
// by SQLite's own LIKE (`sqlite3_strlike`, A-Z without case), folded first only when it holds a
// character beyond ASCII. The same rows as Kolom's form, with the work of SQLite's bare LIKE.
QString Lijkt(const QString& kolom);

// The SQL condition that one of the columns, folded as `Vouw` does, is LIKE the folded pattern
// (`ESCAPE '\'`), for a search over several columns of many rows: each column is compared as it
// stands (LIKE ignores the case of A-Z itself), and only a row with a character beyond ASCII in
// one of them is compared again folded. The pattern is bound twice per column, in order.
QString Voorwaarde(const QStringList& kolommen);

// Makes the SQL functions vouw(x) (the folded text), vouwbreed(x) (the folded text where x holds
// a character beyond ASCII, NULL otherwise), vouwlijkt(x, p) (Lijkt) and buitenascii(x, ...) (1 when one of the texts holds
// a character beyond ASCII) known to the connection (the same folding; NULL stays NULL);
// false when the connection is not an open SQLite one. Calling it again is harmless.
bool Registreer(Database& db);

} // namespace platform::TekstVouw
