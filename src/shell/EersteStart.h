#pragma once
// First start: fills the program folder with what the program needs before any screen
// opens, the work folders ("Database", "mail-map", "files", "telebank", "tmp") and the help
// pages (HelpPaginas). Runs at every start and only adds what is missing, so nothing a user
// made is ever touched.

#include <QStringList>

namespace EersteStart {

// The folders made inside the program folder.
const QStringList& Mappen();
// Makes what is missing; false when a folder could not be made (the program folder is not
// writable).
bool VulProgrammaMap();

} // namespace EersteStart
