#pragma once
// The log of removed duplicate customer and machine rows: DubbeleRecords.txt in the database
// folder, one line per removed row (today's date, then the row's key values, blank-separated),
// each ending in CR LF. The file is only ever appended to.

#include <QStringList>

namespace DubbeleRecords {
// Appends one line; false when the file cannot be written.
bool Schrijf(const QStringList& waarden);
QString Pad();
} // namespace DubbeleRecords
