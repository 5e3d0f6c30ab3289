#pragma once
// The booking lines of the current revenue list (`mutatieboeken::OmzetPerKlant`'s statement)
// streamed through a cursor: the list screen reads each line once, so no record set of every line
// is made.

#include "platform/Cursor.h"

#include <memory>
#include <optional>

namespace OmzetRegels {

// nullptr where OmzetPerKlant gives nullptr (no invoice journal, another menu code, a failure).
std::unique_ptr<platform::Cursor> Lees();

// The same lines from the line table alone, each read once with no join and no order, and the
// tables the list's statement joins them to, each read once: what the list makes its rows from in
// memory. A join to a relation table without an index on its number, and a sort of every line,
// took seconds on a year of invoices; the groups are few beside the lines.
struct Bronnen {
    // ROWID first, then those of RELAT, FAKTUUR, ART_NUMMER, DATUM, S and BEDRAG the list uses (a
    // reader finds them by name; a column the list does not use is not in the statement, as every
    // column costs each line a step in SQLite), of the lines the list takes (its conditions on the
    // line table and the booking period).
    std::unique_ptr<platform::Cursor> regels;
    // NUM, NAAM, ADRES, PC, PLAATS of the relation table; nullptr for a list that joins none.
    std::unique_ptr<platform::Cursor> relaties;
    // ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_NAAMLA of the articles of a group other than 0;
    // nullptr for a list that joins none.
    std::unique_ptr<platform::Cursor> artikelen;
    // BOEK of the journals; nullptr for a list that joins none.
    std::unique_ptr<platform::Cursor> dagboeken;
};
// nullopt where Lees gives nullptr.
std::optional<Bronnen> LeesBronnen();

} // namespace OmzetRegels
