#pragma once
// The layout of a bookkeeping administration: every table TABELA to TABELW with its typed
// columns and indexes, as one description. Creating a new administration, converting values,
// the column repair and the schema upgrade all read it, so the layout is written down once.
//
// Administration databases:
// - Layout: `AdminSchema::Tabellen()` describes every table `TABELA` to `TABELW` with typed columns
//   (`platform::Table`) and indexes (`indxReken` on `TABELR`, lookups on `TABELB`). It is the only
//   description: creation, value conversion (`Schema::ToStorage`), the column repair and the
//   upgrade's target all read it. `AdminSchema::Versie1` is the layout a new file starts with (VAT
//   codes without the thirteenth rate, account totals as plain numbers).
// - Version: `TABELA.versienum` is an exact decimal (stored times 100); read it with
//   `AdminSchema::LeesVersie(db)` ("1", "20181224") and test with `AdminSchema::MoetAangepast(db)`.

#include "platform/Database.h"
#include "platform/Schema.h"

#include <QString>
#include <vector>

namespace AdminSchema {

// The version stamped into TABELA.VersieNum once an administration has the current layout.
inline constexpr const char* SchemaVersie = "20181224";

// The current layout, in the order a new administration creates its tables.
const std::vector<platform::Table>& Tabellen();
// One table of the current layout by name (letter case ignored); nullptr when unknown.
const platform::Table* Tabel(const QString& naam);

// The layout a new administration is created with (version 1): the current one except for
// what only the upgrade brings (the thirteenth VAT rate, exact account totals).
platform::Table Versie1(const platform::Table& huidig);

// A table or column name as an SQL identifier: quoted, with inner quotes doubled, so a name
// taken from a folder or an old file can never change what a statement does.
QString Id(const QString& naam);

// Inserts one row, naming its columns; values are converted through the table's columns.
bool VoegRijToe(platform::Database& db, const platform::Table& t,
                const std::vector<std::pair<QString, QVariant>>& waarden);

// Columns of a table in the file with their declared types (upper case), in table order.
std::vector<std::pair<QString, QString>> KolomTypen(platform::Database& db, const QString& tabel);
// True for a declared type whose values are already in this system's storage form (an exact
// decimal as a scaled integer); plain numbers of older files are REAL or NUMERIC.
bool IsOpslagVorm(const QString& gedeclareerdType);

// The stored version of the administration as text ("1", "20181224"); empty when there is no
// row or no value.
QString LeesVersie(platform::Database& db);
// True when the stored version, compared as text, is lower than SchemaVersie (a missing
// version counts as 1).
bool MoetAangepast(platform::Database& db);
// The same for a version already read with LeesVersie.
bool MoetAangepast(const QString& versie);

} // namespace AdminSchema
