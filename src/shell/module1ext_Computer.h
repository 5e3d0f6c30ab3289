#pragma once
// Queries about the computer the program runs on (global module).

#include <QString>

namespace module1ext {

// This computer's name as the system reports it, or "" when it cannot be had.
QString GetComputerNaam();

} // namespace module1ext
