#pragma once
// Searches that ignore letter case for every letter, not only for A-Z: SQLite's LIKE folds ASCII
// only, so "é" would not find "Émile". A search folds both sides with the SQL function `vouw`,
// which this module registers on the connection, and with `Vouw` for a pattern made in C++.
//
// Platform layer:
// - `TekstVouw` (replaces letter case in searches): `Vouw(text)` (Unicode case folding) and
//   `Registreer(db)`, which makes the SQL function `vouw(x)` known to a connection: a search compares
//   `vouw(column) LIKE folded pattern ESCAPE '\'`, so "é" finds "Émile" (SQLite's LIKE folds A-Z
//   only)

#include <QString>

namespace platform {
class Database;
}

namespace platform::TekstVouw {

// The text with its letters folded to one case (Unicode's simple case folding): "Émile" and
// "ÉMILE" both become "émile". The LIKE signs %, _ and \ are left as they are.
QString Vouw(const QString& tekst);

// Makes the SQL function vouw(x) known to the connection (the same folding; NULL stays NULL);
// false when the connection is not an open SQLite one. Calling it again is harmless.
bool Registreer(Database& db);

} // namespace platform::TekstVouw
