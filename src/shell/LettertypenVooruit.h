#pragma once
// The system's font configuration (on Linux fontconfig: its configuration files and the cache of
// every installed font) is read once per process, the first time a text is measured, and that
// read is the largest single part of a start. The start begins it on a thread of its own before
// the application object is made, so it runs beside the work that needs no font (the window
// system's connection, the settings, the menus), and waits for it just before the first text is
// measured. Where Qt reads no fontconfig, nothing is started.
//
// Once the application object is there, Qt's own font database (every family the configuration
// lists) and the fallback families of the fonts the start shows first are filled on a thread as
// well, after that read, so the main thread finds them made when it measures its first text.

#include <QFont>
#include <QList>

namespace LettertypenVooruit {

// Begins reading the font configuration on a thread of its own; call once, before the
// QApplication. True when a thread was started.
bool Start();

// Once the QApplication is there and before the first text is measured: fills Qt's font database
// and the fallback families of `lettertypen` on a thread of its own, after the read begun by
// Start. Nothing when Start started nothing. True when a thread was started; it is joined by
// Wacht, or as the QApplication goes.
bool VulQtDatabase(const QList<QFont>& lettertypen);

// Waits until the read begun by Start, and the filling begun by VulQtDatabase, have ended; returns
// at once when none runs. Call before the first text is measured: a measure while the read runs
// reads the configuration a second time, and one while the filling runs looks for the same
// fallback families beside it.
void Wacht();

} // namespace LettertypenVooruit
