#pragma once
// The indexes the booking store's lookups stand on. An administration already in the current
// layout keeps its tables as they are, so an index the layout gained later is made when the
// administration is opened.

#include "platform/Database.h"

namespace BoekingIndexen {

// Makes every index of the layout that the file lacks, on the tables it has. False when one could
// not be made (a read-only file); the lookups then work without it, only slower.
bool MaakOntbrekende(platform::Database& db);

} // namespace BoekingIndexen
