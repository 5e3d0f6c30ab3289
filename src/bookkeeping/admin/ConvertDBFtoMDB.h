#pragma once
// Conversion of the older bookkeeping product's dBase administrations: every direct subfolder
// `name` of a chosen folder that holds `name`A.dbf becomes an administration database
// `name`/`name`.db with the old tables copied, the print lines rebuilt as TABELH and the VAT
// slots of the settings row turned into TABELW rows. Converted files carry version 1, so the
// schema upgrade brings them to the current layout when they are opened.
//
// Administration databases:
// - dBase conversion: `ConvertDBFtoMDB::ConverteerAdministraties(folder, "dbf")` reads the old `.dbf`
//   tables (`DbfLezer::Lees`: shapelib opens the file and describes the fields, the record bytes are
//   decoded here: texts in the code page of the header's language-driver byte, 1252/UTF-8 when it
//   names none, trailing padding dropped; memo fields from the `.dbt` beside it, dBase III and IV
//   blocks; the header's record count checked against the file size and the first failed read ending
//   the table) into `<folder>/<name>/<name>.db` (one transaction; a file in use is never
//   overwritten), version 1; the upgrade makes it current when it is opened. The screen
//   `frmVanDBFnaarMDB` (hidden item "Converteer DBF naar MDB") picks the folder in a folder view over
//   `QFileSystemModel` (a click opens a folder, arrow keys only move; the view is made by
//   `MapWeergave::Maak`, which the chooser uses too) and moves its progress bar; the end message
//   names every administration that could not be converted.

#include <QString>

namespace ConvertDBFtoMDB {

// The text up to its first NUL character (the whole text when it has none).
QString TekstTotNul(const QString& tekst);

// Deletes the old product's work files of administration `naam` in folder/naam.
void VerwijderWerkbestanden(const QString& map, const QString& naam);

// Converts the administration folder map/naam; false (and `fout`) when its database could not
// be made, in which case an existing file is left untouched.
bool ConverteerAdministratie(const QString& map, const QString& naam, QString* fout = nullptr);

// Walks `map`: with the pattern "dbf" every direct subfolder whose A table has data (and that
// has no subfolders) is converted. Closes the open administration first; says in the status bar
// that it runs and, at the end, what came of it; moves the conversion screen's progress bar when
// that screen is open. Returns the walk value (size of what the pattern matched).
qint64 ConverteerAdministraties(const QString& map, const QString& patroon);

} // namespace ConvertDBFtoMDB
