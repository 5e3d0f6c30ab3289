#pragma once
// The dictionary generator's three passes over the word register, apart from its screen:
// a page per entry made from the page template (word, meaning, links to the thirteen
// following entries and a navigation line), a page per initial letter holding that letter's
// register lines, and the renumbering of the register's page numbers.
//
// Register and template keep their own encoding: the charset a file declares decides (UTF-8,
// or else one byte a character as Windows-1252); a file without a declaration is UTF-8 when it
// reads as UTF-8. An entry page is written in the template's encoding, which its charset
// declaration goes on naming; a letter page in the register's. Positions in a line
// count characters from 1, as the register layout is described.
//
// Help, the update check and the developer's tools:
// - Dictionary pages (`frmWoordenBoek` over `WoordenBoek`): the input folder (register, template,
//   work files), the output folder and the site host are the installation settings
//   `WoordenboekInvoer`, `WoordenboekUitvoer` (defaults `woordenboekinput`, `woordenboekoutput` in
//   the program folder) and `WoordenboekSite`. Register and template keep their own encoding (the
//   declared charset; UTF-8 or Windows-1252 byte for byte). Register and template are checked, and an
//   output folder that is or holds the input folder refused, before anything is emptied; the register
//   is read once per pass; letters differing in case share one letter page; renumbering renames its
//   work file over the register. The progress bar lies over the status bar's message panel while a
//   pass runs.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace WoordenBoek {

// The folders of one generator, with the files in them.
struct Mappen {
    QString invoer;  // register, template and work files
    QString uitvoer; // entry pages and letter pages
    QString site;    // host of the dictionary web site
    QString Register() const { return invoer + QStringLiteral("/register.htm"); }
    QString Kopie() const { return invoer + QStringLiteral("/registercopy.htm"); }
    QString Sjabloon() const { return invoer + QStringLiteral("/88181810.htm"); }
    QString Werkbestand() const { return invoer + QStringLiteral("/testje.htm"); }
    QString SiteAdres() const { return QStringLiteral("http://") + site + QStringLiteral("/Woordenboek/"); }
};
// The folders of the installation (Installatie::Woordenboek...).
Mappen VanInstallatie();

// The lines of a text file and how it was encoded.
struct Tekst {
    QStringList regels;
    bool utf8 = true;
    QByteArray Codeer(const QString& s) const;
};
std::optional<Tekst> Lees(const QString& pad);

// --- one register line ---------------------------------------------------------------------------
// The link position P: where the eight digits before ".htm" start (1-based); 0 without ".htm"
// (or with ".htm" within the first eight characters).
int LinkPositie(const QString& regel);
// True when the eight characters from P are a number.
bool IsNummer(const QString& regel, int p);
// The word behind the link at P (up to "</a>"); "" when "</a>" does not follow it.
QString Woord(const QString& regel, int p);
// A following entry's word for a page: the word behind the current line's P up to that line's
// "</a>", or the whole line when that "</a>" does not stand behind P + 14.
QString VolgWoord(const QString& regel, int p);
// The meaning: from 22 characters after "</a>" up to the last four characters.
QString Betekenis(const QString& regel);
// A page number: eight digits, zero-padded.
QString Nummer(qint64 n);
// The navigation line of an entry's page.
QString Navigatie(qint64 nummer);
// An entry's page: the template's lines with the word, meaning, following words (13) and
// navigation put in, joined without line breaks.
QString Pagina(const QStringList& sjabloon, qint64 nummer, const QString& woord, const QString& betekenis,
               const QStringList& volgende, const QString& siteAdres);

// --- the passes ------------------------------------------------------------------------------------
struct Voortgang {
    // Before each register line; false stops the pass there (the page pass only asks).
    std::function<bool()> doorgaan;
    // The progress bar: its value and maximum.
    std::function<void(qint64 waarde, qint64 maximum)> stand;
    // The page pass's progress text, the letter pass's "Letter X".
    std::function<void(const QString&)> tekst;
};

enum class Einde { Klaar, Gestopt, Fout };
struct Uitkomst {
    Einde einde = Einde::Klaar;
    QString fout;      // what went wrong (Fout), in the system's words
    qint64 aantal = 0; // pages written (page and letter pass) or entries renumbered
};

// Checks register, template and folders before anything is touched.
QString ControleerMappen(const Mappen& m, bool sjabloonNodig);

Uitkomst PaginaPass(const Mappen& m, const Voortgang& v);
Uitkomst LetterPass(const Mappen& m, const Voortgang& v);
Uitkomst Herindexeer(const Mappen& m, const Voortgang& v);

} // namespace WoordenBoek
