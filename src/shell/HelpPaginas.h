#pragma once
// The help pages of both products: one short HTML page per topic name that the screens and
// menu items open, written into the program folder at first start (a folder per help file:
// "KELHELP" for KELHELP.chm, "DUVAHELP" for DUVAHELP.chm). The help window reads them from
// there; a page the user or an installer replaced is never overwritten.

#include <QString>
#include <functional>
#include <vector>

namespace HelpPaginas {

struct Pagina {
    const char* bestand;              // help file the page belongs to: "KELHELP.chm" or "DUVAHELP.chm"
    const char* naam;                 // page name as the screens name it ("Balans.htm")
    const char* titel;                // heading and window title
    const char* tekst;                // the page's text (HTML allowed)
    const char* anker = nullptr;      // a section the screens jump to ("Hierdebet"), or none
    const char* ankerTekst = nullptr; // the text of that section
};

// Every page of both help files.
const std::vector<Pagina>& Alle();

// Folder in the program folder that holds the pages of a help file ("KELHELP.chm" gives
// "<program folder>/KELHELP"); letter case of the file name is ignored.
QString Map(const QString& bestand);

// The page as HTML (UTF-8, declared in the page).
QByteArray Html(const Pagina& p);

// Writes every page that is missing. False when a page could not be written.
bool Schrijf();
// As Schrijf for the start, which does not wait for the disk: a thread of its own writes the
// missing pages into their work files (a help folder that is not there: into its work folder,
// whole), syncs them and gives them their names. `ondertussen`, when
// given, runs on the calling thread meanwhile; this returns once it has and every work file is
// written (false when one could not be). The help window waits for the thread before it looks a
// page up, and so does the end of the program (and the next Schrijf).
bool SchrijfOpAchtergrond(const std::function<void()>& ondertussen = {});
// Waits until the pages of the last SchrijfOpAchtergrond have their names (or are given up).
void WachtOpPaginas();
// Tests: runs on the pages' thread before it syncs them (empty: nothing).
void ZetWachtHaak(std::function<void()> haak);
// Tests: runs where the missing pages are about to be written (empty: nothing).
void ZetSchrijfHaak(std::function<void()> haak);

} // namespace HelpPaginas
