#pragma once
// First start: fills the program folder with what the program needs before any screen
// opens, the work folders ("Database", "mail-map", "files", "telebank", "tmp") and the help
// pages (HelpPaginas). Runs at every start and only adds what is missing, so nothing a user
// made is ever touched.

#include <QStringList>
#include <functional>

namespace EersteStart {

// The folders made inside the program folder.
const QStringList& Mappen();
// What the product puts into the folder "Database" (the bookkeeping product: its demonstration
// administration), set by the subsystem that provides it; true when it is there afterwards.
inline std::function<bool(const QString& databaseMap)> VulDatabaseMap;
// Makes what is missing; false when a folder could not be made (the program folder is not
// writable). The start asks for the help pages `opAchtergrond` (HelpPaginas::SchrijfOpAchtergrond):
// they are written and go to the disk on their own thread, while the folder "Database" is filled.
// `ondertussen`, when given, runs once on the calling thread while `VulDatabaseMap` runs on a
// thread of its own (it must touch nothing of the folder "Database"); both have ended, and the
// pages are written, when this returns.
bool VulProgrammaMap(bool opAchtergrond = false, const std::function<void()>& ondertussen = {});

} // namespace EersteStart
