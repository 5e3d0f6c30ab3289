#pragma once
// Settings of the installation rather than of a user: whether it is a hosted installation on
// which every user logs in, where the login database and the users' own folders lie, and the
// file server that holds the service database. Kept apart from the per-user settings store,
// because they must be known before anybody has logged in.

#include <QString>

namespace Installatie {

// Hosted installation: several users work on one installation and each must log in.
bool GehosteInstallatie();
// Root of the users' own folders (each user a folder "<root>/<login name>").
QString GebruikersMap();
// The login database (table Gebruiker).
QString GebruikersDatabase();
// Name of the service firm's file server and the folder on it that holds the service database;
// empty when there is none.
QString ServiceServer();
QString ServiceDatabaseMap();
// A file whose presence marks a developer's computer (shows developer items); empty for none.
QString OntwikkelaarsMarkering();

// Stores one value (installation tools and tests).
void Zet(const QString& sleutel, const QString& waarde);

} // namespace Installatie
