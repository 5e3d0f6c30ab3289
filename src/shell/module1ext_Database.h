#pragma once
// The one database connection of the process (global module): opening it for the active
// product, closing it, the administration check with its "administration open" marker
// (TABELA.MVorig), the table test, the folder check and the repair of a damaged file.
//
// Database connection:
// - `OpenDatabase` opens `DatabaseVerbinding` for the product in `MDIForm1::Tag`;
//   `ControleerAdministratie(true/false)` reads the booking period and writes the open marker
//   `TABELA.MVorig`; an administration whose `TABELA` has no row is reported and the setting goes to
//   DEMO; a file that is there but cannot be read is never taken for a missing one (no switch to
//   DEMO). `BestaatTabel` reads the schema listing through a private connection (`leesFout` tells an
//   unreadable file from a missing table). For the bookkeeping product the file is opened through
//   `OpenAdministratieActie` (see Opening above). `HerstelDatabase` runs `PRAGMA integrity_check` and
//   `VACUUM INTO` the work file of `platform::DatabaseFile::Replace`; when that fails it rebuilds a
//   new file from the readable tables (indexes made anew). The new file is checked before it takes
//   the file's name in one rename; a damaged original is kept for good as
//   `<name>_voor_herstel_<n>.db` (every repair its own number), a sound one simply replaced. A
//   read-only file or one in use is not replaced. A file that cannot be read at all is reported and
//   left alone: only a missing file is made anew (`AdminDatabase::MaakDatabase`). Administration
//   names are used whole (no cut to 10 characters).

#include <QString>
#include <functional>
#include <memory>

#include "platform/Database.h"

namespace module1ext {

// Opens DatabaseVerbinding for the product named by MDIForm1::Tag. True when it is open.
bool OpenDatabase();
// Closes DatabaseVerbinding and drops it; nothing happens when there is none.
void SluitDatabase();
// True when there is no connection object.
bool IsNiets(const std::unique_ptr<platform::Database>& verbinding);

// The administration's database file: <HuidigeDatabaseDir>/<AdministratieMap>/<HuidigeDatabaseNaam>.db.
QString AdministratieBestand();
// The file of the database with this name: in the folder of that name (bookkeeping) or in
// HuidigeDatabaseDir itself (service product).
QString DatabaseBestandVan(const QString& databaseNaam);

// True when the database of that name has the table (letter case ignored). A file that is there
// but cannot be read sets `leesFout` (when given) and is not taken for a missing file: the
// caller reports it, nothing switches to another administration for it.
bool BestaatTabel(const QString& databaseNaam, const QString& tabelNaam, bool* leesFout = nullptr);
// Checks the open administration: booking period, account check after an unclean close, and
// writes the administration-open marker TABELA.MVorig.
void ControleerAdministratie(bool mvorig);
// Clears the administration-open marker TABELA.MVorig of the open administration, as leaving it
// does; nothing happens when none is open or its file has no settings table.
void WisOpenMarkering();
// Checks the administrations folder setting.
void ControleerDatabaseDir();
// Sets DatabaseBestaat: does the open administration's file exist?
void ControleerDatabaseBestand();
// Repairs the administration's database file: integrity check and a clean copy that replaces
// it in one rename. A damaged original is kept beside it under a name of its own
// (<name>_voor_herstel_<n>.db, so every repair keeps its own); a read-only file or one in use
// is never replaced, and a damaged file never by an empty administration. True when repaired.
bool HerstelDatabase();

// True when the text is a date as the settings row holds it (dd-mm-yyyy).
bool IsPeriodeDatum(const QString& tekst);

// The account check of the bookkeeping home screen, run after an unclean close; set by the
// screen that has it.
inline std::function<void()> ControleerRekeningenActie;

// What the product's opening of an administration file came to.
enum class OpenUitkomst {
    Geopend,     // DatabaseVerbinding is open on it, checked and in the current layout
    NietGemaakt, // the file holds no tables: its making was cut off, it is taken as missing
    Mislukt,     // not opened (reported where it failed); DatabaseVerbinding stays unopened
};
// Opens an existing administration file for the bookkeeping product: set by the administration
// folder at start-up (it finishes an interrupted file swap, opens, checks the version, upgrades,
// repairs what cannot be opened). Without it the file is only opened.
inline std::function<OpenUitkomst(const QString& pad)> OpenAdministratieActie;
// Checks an opened service database (the tables and indexes its layout has that the file lacks
// are made); set by the service subsystem. False with the connection's LastError set.
inline std::function<bool(platform::Database&)> ControleerServiceDatabaseActie;
// Makes the missing administration HuidigeDatabaseNaam anew (the repair of a missing file); set
// by the administration folder at start-up.
inline std::function<void()> MaakAdministratieActie;

// Status texts of these routines that other screens compare with.
namespace DatabaseMelding {
inline constexpr const char* ServiceNietAanwezig =
    "De Database is niet aanwezig of staat op de verkeerde plaats.";
inline constexpr const char* StartMetDemo =
    "De database bestaat niet, het programma start nu met de DEMO-database op.";
inline constexpr const char* ErnstigeFouten =
    "Er komen ernstige fouten voor in de administratie. Neem meteen contact op met Tarvolen.";
inline constexpr const char* DirNietTeVinden = "Deze directory is niet te vinden. Druk op een toets.";
inline constexpr const char* RootMap = "U kunt KEL2010 niet in de root-map zetten. Kies een andere map.";
inline constexpr const char* BestaatNogNiet = "De database bestaat nog niet.";
// An administration file that is there but cannot be read as a database.
inline QString NietLeesbaar(const QString& naam) {
    return "De database " + naam + " kan niet worden gelezen.";
}
} // namespace DatabaseMelding

} // namespace module1ext
