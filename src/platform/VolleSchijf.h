#pragma once
// A disk without room, in the same words on every write path: the database's (SQLite's "full")
// and the files the program writes itself. A write the disk takes only in part is no room as
// well, as SQLite counts it; so is a file that can grow no further.

#include <QFileDevice>
#include <QString>

namespace platform::VolleSchijf {

// As part of a sentence: "de schijf is vol (<system text>)".
QString Reden(const QString& systeem);
// As a sentence of its own: "De schijf is vol (<system text>)."
QString Melding(const QString& systeem);
// Whether a text says the disk had no room, as a sentence or as part of one (a database's last
// error, a file swap's reason).
bool NoemtVolleSchijf(const QString& tekst);

// True for the system's error number of a write the disk had no room for (a full disk, a file
// that can grow no further, a quota used up).
bool IsGeenRuimte(int nummer);
// The system's error number `nummer` of a failed write as part of a sentence: `Reden` when the
// disk had no room, else "<wat> kan niet worden geschreven (<system text>)".
QString FoutVanNummer(int nummer, const QString& wat);

// Writes all `n` bytes to `f`; false when it could not, with why in `fout`: `Reden` when the
// disk had no room, else "<name> kan niet worden geschreven (<system text>)".
bool SchrijfAlles(QFileDevice& f, const char* data, qint64 n, QString* fout);
// Why the last write or flush of `f` failed, as part of a sentence: a write the disk took only in
// part (which Qt leaves without a reason) is tried once more for the system's reason.
QString FoutVan(QFileDevice& f);

} // namespace platform::VolleSchijf
