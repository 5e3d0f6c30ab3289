#pragma once
// A disk without room, in the same words on every write path: the database's (SQLite's "full")
// and the files the program writes itself. A write the disk takes only in part is no room as
// well, as SQLite counts it; so is a file that can grow no further, and a disk on which no new
// file can be made (no file entry left, as on a disk of many small files): every failure to make
// a file or folder is said through `NietGemaakt`, with the system's reason.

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

// A file or folder `wat` the system did not make, for its reason `nummer` (an error number), as
// part of a sentence: `Reden` when the disk had no room for it (no block or no file entry left, a
// quota used up), else "<wat> kan niet worden gemaakt (<system text>)".
QString NietGemaakt(int nummer, const QString& wat);
// The same from the system's text alone, where the system's number is not kept (Qt's temporary
// folders and files give their reason as text).
QString NietGemaakt(const QString& systeem, const QString& wat);
// A file `wat` at `pad` that a writer of a whole file could not write, its own reason lost (the
// writer gives only false): `Reden` when the disk has no room for a new file there now, else
// "<wat> kan niet worden geschreven".
QString NietGeschreven(const QString& pad, const QString& wat);
// A part of a sentence as these give it, made a sentence of its own: "De schijf is vol (...).".
QString Zin(const QString& deel);
// The system's error number for making the file `pad` now, found by making it once more (owner-
// only; removed again when that succeeds, and 0 returned; a file already there is tried as the
// new file beside it that replaces it): for a caller whose way of making it kept no number.
int MaakNummer(const QString& pad);
// The same for the folder `pad` (and the folders above it that are not there).
int MaakMapNummer(const QString& pad);

// Writes all `n` bytes to `f`; false when it could not, with why in `fout`: `Reden` when the
// disk had no room, else "<name> kan niet worden geschreven (<system text>)".
bool SchrijfAlles(QFileDevice& f, const char* data, qint64 n, QString* fout);
// Why the last write or flush of `f` failed, as part of a sentence: a write the disk took only in
// part (which Qt leaves without a reason) is tried once more for the system's reason.
QString FoutVan(QFileDevice& f);

} // namespace platform::VolleSchijf
