#pragma once
// Keys at any pace: keys a quick typist or a key macro sends with no pause between them do what
// the same keys do one a second. Two habits of the toolkit would break that, and are put right
// here for the whole program:
// - A button's accelerator (Alt and its marked letter) clicks only a tenth of a second after the
//   key, as an animated press; keys typed in that time would reach the screen before the click
//   opened its row. Here the accelerator clicks at once.
// - A step whose last part must wait until the key's handling is done (a row opened after the
//   grid has finished with its Enter, the keyboard put back after a focus change) was posted
//   behind every key already typed, which were then handled before it: in the wrong field, by
//   the wrong screen. `NaDezeToets` runs it once the key or click being handled is done, before
//   the next one is handled.
// - A step that lets window events run halfway (a screen being closed or opened, a message
//   painted) would hand the keys typed behind its own key to whatever has the keyboard at that
//   moment (the home screen's one-key menu, a list about to close). `LaatVensterWerkLopen` lets
//   the window's own work run (painting, timers, posted calls) while typed keys and clicks wait
//   in the window system's queue, in their order, until the step is done and the screen they are
//   meant for is ready.
//
// Platform layer:
// - `ToetsTempo` (keys at any pace): an accelerator clicks its button at once; the rest of a step
//   that waits for its key's handling (`NaDezeToets`) runs before the next key; window work run in
//   the middle of a step (`LaatVensterWerkLopen`) keeps the typed keys waiting for the step's end

#include <QObject>
#include <functional>

namespace platform::ToetsTempo {

// Makes a button's accelerator click at once; once, later calls do nothing. Every screen calls it.
void Installeer();

// Runs `werk` once the key or click being handled now is done, before the next key or click
// (already typed or still to come) is handled; with none coming, as soon as the program is idle.
// Not when `context` has gone meanwhile.
void NaDezeToets(QObject* context, std::function<void()> werk);

// Runs what the window system has to do now (painting, timers, posted calls), while keys and
// clicks already typed wait for the program in their order.
void LaatVensterWerkLopen();

} // namespace platform::ToetsTempo
