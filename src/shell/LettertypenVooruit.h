#pragma once
// The system's font configuration (on Linux fontconfig: its configuration files and the cache of
// every installed font) is read once per process, the first time a text is measured, and that
// read is the largest single part of a start. The start begins it on a thread of its own before
// the application object is made, so it runs beside the work that needs no font (the window
// system's connection, the settings, the menus), and waits for it just before the first text is
// measured. Where Qt reads no fontconfig, nothing is started.
//
// Once the application object is there, Qt's own font database (every family the configuration
// lists) and the fallback families of the fonts the start shows first are filled on the same
// thread, after that read, so the main thread finds them made when it measures its first text.

#include <QFont>
#include <QList>

namespace LettertypenVooruit {

// Begins reading the font configuration on a thread of its own, the start's side lane
// (platform::DraadVoorrang::Zijbaan), which it begins; call once, before the QApplication. True
// when the read was given to the lane.
bool Start();

// Once the QApplication is there and before the first text is measured: fills Qt's font database
// and the fallback families of `lettertypen` beside the main thread, after the read begun by
// Start, on the same lane. Nothing when Start started nothing. True when the filling was given to
// the lane; the lane is closed (what it was given done) as the QApplication goes.
bool VulQtDatabase(const QList<QFont>& lettertypen);

// Waits until the read begun by Start, and the filling begun by VulQtDatabase, have ended (and
// what the lane was given before this call); returns at once when none runs. Call before the first text is measured: a measure while the read runs
// reads the configuration a second time, and one while the filling runs looks for the same
// fallback families beside it.
void Wacht();

} // namespace LettertypenVooruit
