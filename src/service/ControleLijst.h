#pragma once
// The four consistency checks of the customer and machine tables, apart from their screens: each
// walks its rows once (a forward cursor) and reports every finding (customer number, then the
// two values the check compares or the machine type and number). Nothing is written. A null
// value reads as empty text.

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

enum class ControleSoort {
    Planweek,    // the customer's plan weeks against those of its first machine
    MachineNaam, // machine types that are no article number
    MachineNrs1, // machines not numbered 1, 2, 3 ... in order within their customer
    MachineNrs2, // machine rows repeating the customer and machine number of another
};

namespace ControleLijst {

// The number of steps the progress display counts for this check.
qint64 Stappen(platform::Database& db, ControleSoort soort);
// Runs the check. `meld` gets each finding (three texts) and returns false to stop; `stap`
// is called once per step. Returns the reason when the check could not run to its end ("" when
// it did, also when it was stopped).
QString Controleer(platform::Database& db, ControleSoort soort,
                   const std::function<bool(const QStringList&)>& meld,
                   const std::function<void()>& stap = {});
// The plan-week text as the check compares it: no unfilled weeks, no dashes, no outer blanks.
QString Normaal(QString planweken);

} // namespace ControleLijst
