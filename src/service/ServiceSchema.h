#pragma once
// The layout of the service database (DuvaDEMO.db, Duva.db): every table the service screens
// read, with typed columns and indexes, as one description. Creating the demonstration
// database, converting values (Schema::ToStorage) and the check at opening that adds what a file
// lacks all read it; a subsystem that needs a table adds it here and nowhere else.
//
// Service customers and machines:
// - Database: `ServiceSchema::Tabellen()` describes every table of the service database (`Klanten`,
//   `Machine`, `ServHis`, `articles`, the code tables, `overige`, `Telefoon`, `Telefoonboek`,
//   `mailadres`); widths take what the cards accept. Indexes, none unique (a row stored twice must
//   load so the cards can remove it): `Klanten.Field1`, `Machine(Field2,Field3)`, `Machine.Field1`,
//   `ServHis(Field2,Field3)`. `ServiceSchema::ControleerTabellen` makes what a file lacks; the
//   shell's `openService` runs it through the hook `module1ext::ControleerServiceDatabaseActie`.
//   First start makes `Database/DuvaDEMO.db` through `DatabaseFile::Replace` (`onlyWhenMissing`) with
//   a small demonstration set; `EersteStart::VulDatabaseMap` keeps the hook it found (a process with
//   both products makes both demonstration databases). A subsystem that needs another table adds it
//   to the layout.

#include "platform/Database.h"
#include "platform/Schema.h"

#include <QString>
#include <vector>

namespace ServiceSchema {

// Every table of the service database, in the order a new file creates them.
const std::vector<platform::Table>& Tabellen();
// One table by name (letter case ignored); nullptr when unknown.
const platform::Table* Tabel(const QString& naam);
// The width of a text column (letter case ignored): what a box for it takes. 0 when the table or
// column is unknown or the column has no width.
int Breedte(const QString& tabel, const QString& kolom);

// Makes every table and index of the layout that the open file lacks (one transaction; nothing
// is dropped or retyped, so rows of an older file stay). False with db.LastError() set.
bool ControleerTabellen(platform::Database& db);

// Adds to the open file's table `t.name` the columns of `t` it lacks (joins the caller's
// transaction). False with db.LastError() set.
bool VoegKolommenToe(platform::Database& db, const platform::Table& t);

// Makes <databaseMap>/DuvaDEMO.db with the layout and a small demonstration set when it is not
// there (a file without tables counts as not there); true when the file is there afterwards.
bool MaakDemo(const QString& databaseMap);

} // namespace ServiceSchema
