#pragma once
// The booking lines of the current revenue list (`mutatieboeken::OmzetPerKlant`'s statement)
// streamed through a cursor: the list screen reads each line once, so no record set of every line
// is made.

#include "platform/Cursor.h"

#include <memory>

namespace OmzetRegels {

// nullptr where OmzetPerKlant gives nullptr (no invoice journal, another menu code, a failure).
std::unique_ptr<platform::Cursor> Lees();

} // namespace OmzetRegels
