#pragma once
// Settings of the installation rather than of a user: whether it is a hosted installation on
// which every user logs in, where the login database and the users' own folders lie, and the
// file server that holds the service database. Kept apart from the per-user settings store,
// because they must be known before anybody has logged in, and kept where a user cannot change
// them.
//
// Shell: the lock roster, stop requests, fixed screens and the installation's settings:
// - Installation settings (`Installatie`) are read from one fixed file (`Installatie::Bestand()`, on
//   Linux `/etc/xdg/Brookvaltimers/Installatie.ini`; the environment, `XDG_CONFIG_DIRS` included,
//   cannot move it), which a user cannot write, never from the user's own settings: they decide
//   whether a login is needed. Tests point that file at a folder of their own (`SuiteTest`,
//   `Installatie::ZetBestand`). Names that become a folder (administration names, login names) are
//   matched up to the very end of the text, so no line end or other control character gets into a
//   path.

#include <QString>

namespace Installatie {

// Hosted installation: several users work on one installation and each must log in.
bool GehosteInstallatie();
// Root of the users' own folders (each user a folder "<root>/<login name>").
QString GebruikersMap();
// The login database (table Gebruiker), as the installation's file names it; empty when it
// names none (a hosted installation then does not start: see Startup::InstallatieFout).
QString GebruikersDatabase();
// Name of the service firm's file server and the folder on it that holds the service database;
// empty when there is none.
QString ServiceServer();
QString ServiceDatabaseMap();
// The device of the modem's serial port `nummer` (1 the first port) as the modem settings number
// it: the setting "ModemPoort<nummer>" (a device path or a port name), else the system's own
// name of that port ("/dev/ttyS0" for 1 on Linux, "COM1" on Windows).
QString ModemApparaat(int nummer);
// The number the "SMS" item sends its test message to (setting "SmsTestNummer"); empty for none.
QString SmsTestNummer();
// A file whose presence marks a developer's computer (shows developer items); empty for none.
QString OntwikkelaarsMarkering();

// The update check: the maker's web server ("https://host[:port]", no other scheme is used),
// the Ed25519 public key (base64 of its 32 bytes) under which the server signs each program
// file, and an extra certificate authority (a PEM file) trusted beside the system's own, for a
// server with a certificate of its own; empty for none.
QString UpdateServer();
QString UpdateSleutel();
QString UpdateCertificaat();

// The dictionary generator: its input folder (register, page template, work files), its output
// folder, and the host of the dictionary web site the pages link to.
QString WoordenboekInvoer();
QString WoordenboekUitvoer();
QString WoordenboekSite();

// Any other setting of the installation by its key ("" when it is not set): the firm texts and
// the logo of the service report, for instance.
QString Waarde(const QString& sleutel);

// The installation's settings file: always the fixed system-wide one (on Linux
// /etc/xdg/<maker>/Installatie.ini), whatever the environment says. `ZetBestand` points it
// elsewhere for tests; the program itself never calls it.
QString Bestand();
void ZetBestand(const QString& pad);

// Stores one value in the installation's settings (the installer and tests; a user without the
// rights to the system-wide settings cannot).
void Zet(const QString& sleutel, const QString& waarde);

} // namespace Installatie
