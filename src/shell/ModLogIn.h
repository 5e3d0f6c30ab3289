#pragma once
// Login of the bookkeeping product. On a hosted installation (an installation setting) every
// user logs in with a name and password from the login database the installation's file names;
// the password is kept there as a salted hash, and nothing else is taken for one. After a login the user has settings and, on the hosted
// installation, a databases folder of their own under the configured users' root.
//
// Shell conventions:
// - Home screen activation (bookkeeping): `ModLogIn::ThuisSchermGeactiveerd` asks for the login while
//   one is needed; the first activation (`EersteActivering`, set by the load) runs once; the start
//   password is asked on every activation. A login on the hosted installation runs
//   `frmBoekhouding::StartFormActivate`: the first activation again, and the caption set to the login
//   name, two blanks and the product title.
//
// Login and passwords:
// - - Installation settings (`Installatie`, own settings file "Installatie", section "Installatie"):
//   `GehosteInstallatie` (1: every user logs in), `GebruikersMap` (root of the users' own folders,
//   default `<program folder>/Gebruikers`), `GebruikersDatabase` (no default: the program folder is
//   the user's to choose with `--programmamap`; a hosted installation whose file names none, or names
//   it by a relative path, does not start, `ModLogIn::InstallatieFout`),
//   `ServiceServer`/`ServiceDatabaseMap` (the service firm's file server). The login mode comes from
//   `GehosteInstallatie`, not from the operating system. The update check and the dictionary
//   generator keep their settings there too (see below). - Passwords (login database column 3,
//   setting `Wachtwoord`) are stored as `pbkdf2-sha256$<iterations>$<salt>$<hash>`
//   (PBKDF2-HMAC-SHA256, 16-byte random salt, 120000 iterations) and compared in constant time. In
//   the login database only a hash is a password: a value in clear never logs in. The setting
//   `Wachtwoord` of an older version kept in clear is accepted once and then stored as a hash.
//   `StartWachtwoord` holds the stored hash while the start password is still to be given. Users are
//   added with `ModLogIn::ZetGebruiker`; a login name must be a safe folder name
//   (`IsVeiligeLoginNaam`).

#include <QString>

namespace ModLogIn {

// Why a hosted installation cannot start: its installation file names no login database
// (setting GebruikersDatabase), or names it by a relative path. Empty when it can.
inline constexpr const char* GeenGebruikersDatabase =
    "Dit is een installatie waarop iedere gebruiker inlogt, maar het installatiebestand %1 noemt "
    "geen gebruikersdatabase (GebruikersDatabase). Het programma kan niet starten; vraag de "
    "beheerder de installatie af te maken.";
// A login database named by a path that does not start at the root would be opened relative to
// the folder the program was started from, which any user chooses: refused the same way.
inline constexpr const char* GebruikersDatabaseZonderVolPad =
    "Dit is een installatie waarop iedere gebruiker inlogt, maar het installatiebestand %1 noemt "
    "de gebruikersdatabase %2 zonder volledig pad (GebruikersDatabase). Het programma kan niet "
    "starten; vraag de beheerder de installatie af te maken.";
QString InstallatieFout();

// Decides the login mode from the installation: hosted means a login is needed. Sets
// IsServerOS and IsIngelogd; returns IsServerOS.
bool BepaalLoginModus();
// Shows the login screen.
void ToonInlogScherm();
// The bookkeeping home screen became active: on a hosted installation before the login it
// shows the login screen; otherwise its first activation shows the developer item where it
// belongs, and with no menu code and the start password still to be given, every activation
// shows the start password screen.
void ThuisSchermGeactiveerd();

// A login name that can serve as a folder name and as part of the settings' name: letters,
// digits, blanks and . _ - ' only, not starting with a point or blank, at most 64 characters.
bool IsVeiligeLoginNaam(const QString& naam);

enum class Uitkomst { Gelukt, GeenDatabase, OnbekendeGebruiker, FoutWachtwoord };
struct Controle {
    Uitkomst uitkomst = Uitkomst::GeenDatabase;
    QString naam; // the name as the login database holds it
};
// Checks a name and password against the login database.
Controle ControleerGebruiker(const QString& naam, const QString& wachtwoord);

// Adds a user to the login database (creating it when needed) or gives an existing user a
// new password. False with a reason in `fout` when the name is not a safe folder name or the
// database cannot be written.
bool ZetGebruiker(const QString& naam, const QString& wachtwoord, QString* fout = nullptr);

// What a successful login does: the login name and mode, and on the hosted installation the
// user's own databases folder and demonstration administration, then the database is opened.
void NaLogin(const QString& naam);

} // namespace ModLogIn
