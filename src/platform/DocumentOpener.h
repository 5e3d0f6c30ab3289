#pragma once
// Opens a document in the program the desktop associates with it ("open"), or prints a text
// file ("print"), as reports hand their files to the word processor, spreadsheet or PDF
// viewer. A test switches recording on and reads what would have been opened or printed.
//
// Platform layer:
// - `DocumentOpener` (replaces the shell's "open" and "print" verbs): `Open(path)` through
//   `QDesktopServices::openUrl`, `OpenUrl(url)` for a web address, `Print(path)` of a text file on
//   the default printer, `PrintTextFile(path, printer)`; tests record (`Recorded()`) instead of
//   opening

#include <QString>
#include <deque>


namespace platform {

class Printer;

struct OpenedDocument {
    QString verb; // "open" or "print"
    QString path;
};

class DocumentOpener {
  public:
    // "open": hands the file to the desktop. False when the file is missing or nothing opened it.
    static bool Open(const QString& path);
    // "open" of a web address: hands it to the desktop's browser. False when nothing opened it.
    static bool OpenUrl(const QString& url);
    // "print": prints a text file on the default printer. False when the file is missing or
    // cannot be read, or no printer is available (the print module's absence is said).
    static bool Print(const QString& path);
    // Prints a text file (UTF-8, else Windows-1252) on the given printer, in a fixed-width font.
    static bool PrintTextFile(const QString& path, Printer& printer);

    // Test recording: while on, nothing is opened or printed and every request is kept.
    static void SetRecording(bool on);
    static bool IsRecording();
    static const std::deque<OpenedDocument>& Recorded();
    static void Reset();
};

} // namespace platform
