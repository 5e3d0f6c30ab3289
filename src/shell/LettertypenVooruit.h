#pragma once
// The system's font configuration (on Linux fontconfig: its configuration files and the cache of
// every installed font) is read once per process, the first time a text is measured, and that
// read is the largest single part of a start. The start begins it on a thread of its own before
// the application object is made, so it runs beside the work that needs no font (the window
// system's connection, the settings, the menus), and waits for it just before the first text is
// measured. Where Qt reads no fontconfig, nothing is started.

namespace LettertypenVooruit {

// Begins reading the font configuration on a thread of its own; call once, before the
// QApplication. True when a thread was started.
bool Start();

// Waits until the read begun by Start has ended; returns at once when none runs. Call before the
// first text is measured: a measure while the read runs reads the configuration a second time.
void Wacht();

} // namespace LettertypenVooruit
