#pragma once
// The program's style: the platform's own, with two habits of the desktop the screens were made
// for. A button that has the keyboard shows its focus frame however the keyboard got there (a
// letter key or a screen's own move, not only Tab), so a user sees which button Enter presses.
// A text field without the keyboard draws no text cursor, also when a screen moved the keyboard
// on while the field was still taking it.
//
// Platform layer:
// - `BureaubladStijl` (replaces the desktop's focus marks): the application's style (the platform's
//   own behind a proxy), installed by the first `Form`: a button with the keyboard draws its focus
//   frame however the keyboard got there, a text field without the keyboard draws no text cursor

namespace platform::BureaubladStijl {

// Makes it the application's style; once, later calls do nothing. Every screen calls it.
void Installeer();

} // namespace platform::BureaubladStijl
