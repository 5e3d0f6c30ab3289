#pragma once
// Report line buffer: a caller starts a blank line, drops texts at character columns and takes
// the finished line, so the columns of a list print stay exactly where they are placed. The line
// is always 400 characters long; a text that runs past the end is cut there.
//
// Print engine, preview and work files:
// - Line buffer `AlternatieveTab`: `InitTabRegel`, `ZetOpKolom(tekst, kolom)` (1-based; a column
//   outside 1..400 leaves the line as it was), `HaalTabRegel()` (always 400 characters).

#include <QString>

namespace AlternatieveTab {

inline constexpr int RegelBreedte = 400;

// Starts a new line of 400 blanks. The width argument is accepted as callers pass it (300, ...)
// and has no effect.
void InitTabRegel(int breedte);
// Overwrites the line from the 1-based column with the text and returns the text unchanged. A
// column outside 1..400 leaves the line as it was.
QString ZetOpKolom(const QString& tekst, int kolom);
// The current line (400 characters, trailing blanks included); a new blank line starts.
QString HaalTabRegel();
void Reset();

} // namespace AlternatieveTab
