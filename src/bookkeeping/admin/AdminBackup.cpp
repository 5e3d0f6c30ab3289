#include "bookkeeping/admin/AdminBackup.h"

#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "platform/DatabaseFile.h"
#include "platform/ZipBibliotheek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <map>
#include <sys/stat.h>

namespace AdminBackup {

namespace {

Uitkomst mislukt(const QString& fout) {
    Uitkomst u;
    u.fout = fout;
    return u;
}

// A name an entry may have: a plain file name, nothing that leads out of the folder.
bool isGewoneNaam(const QString& naam) {
    return !naam.isEmpty() && !naam.contains(QLatin1Char('/')) && !naam.contains(QLatin1Char('\\')) &&
           !naam.contains(QLatin1Char(':')) && !naam.startsWith(QLatin1Char('.')) && naam == naam.trimmed();
}

bool isLink(zip_t* z, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributen = 0;
    if (platform::ZipBibliotheek::Zip().file_get_external_attributes(z, i, 0, &opsys, &attributen) != 0)
        return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributen >> 16) & S_IFMT) == S_IFLNK;
}

// Reads one entry whole (its checksum tested at the close).
bool leesEntry(zip_t* z, zip_uint64_t i, QByteArray* inhoud) {
    zip_file_t* f = platform::ZipBibliotheek::Zip().fopen_index(z, i, 0);
    if (!f) return false;
    inhoud->clear();
    char buf[65536];
    zip_int64_t n = 0;
    while ((n = platform::ZipBibliotheek::Zip().fread(f, buf, sizeof buf)) > 0)
        inhoud->append(buf, static_cast<qsizetype>(n));
    return platform::ZipBibliotheek::Zip().fclose(f) == 0 && n == 0;
}

// Writes a file whole: a work file synced and renamed into place.
bool schrijfHeel(const QString& pad, const QByteArray& inhoud) {
    QSaveFile f(pad);
    return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size() && f.commit();
}

} // namespace

Uitkomst MaakBackup(platform::Database& db, const QString& database, const QString& doelMap,
                    const QDateTime& moment) {
    const QFileInfo bestand(database);
    const QString naam = bestand.completeBaseName();
    if (!db.IsOpen()) return mislukt(QStringLiteral("de administratie is niet geopend"));
    if (!QDir().mkpath(doelMap))
        return mislukt(QStringLiteral("de map %1 kan niet worden gemaakt").arg(doelMap));
    QStringList teksten;
    const QDir map = bestand.absoluteDir();
    for (const QString& t : map.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        teksten << map.filePath(t);
    const QString pad = MutatieBestand::VrijArchiefPad(doelMap, MutatieBestand::ArchiefNaam(naam, moment));
    Uitkomst u;
    if (!MutatieBestand::MaakArchief(db, bestand.absoluteFilePath(), pad, &u.fout, {teksten, true})) return u;
    u.gelukt = true;
    u.pad = pad;
    u.naam = naam;
    return u;
}

Uitkomst ZetTerug(const QString& zipPad, const QString& databaseDir) {
    const auto delen = MutatieBestand::LeesArchiefNaam(zipPad);
    if (!delen)
        return mislukt(
            QStringLiteral("%1 is geen backup van een administratie").arg(QFileInfo(zipPad).fileName()));
    const QString naam = delen->administratie;
    const QString dbNaam = naam + QLatin1String(platform::DatabaseExtension);

    int err = 0;
    zip_t* z = platform::ZipBibliotheek::Open(QFile::encodeName(zipPad).constData(),
                                              ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z) return mislukt(QStringLiteral("het archief kan niet worden gelezen"));
    // Every entry is checked before anything is written.
    std::map<QString, QByteArray> teksten;
    QByteArray database;
    bool heeftDatabase = false;
    QString fout;
    const zip_int64_t aantal = platform::ZipBibliotheek::Zip().get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < aantal && fout.isEmpty(); ++i) {
        const QString entry =
            QString::fromUtf8(platform::ZipBibliotheek::Zip().get_name(z, static_cast<zip_uint64_t>(i), 0));
        const bool isDatabase = entry.compare(dbNaam, Qt::CaseInsensitive) == 0;
        if (!isGewoneNaam(entry) || isLink(z, static_cast<zip_uint64_t>(i)) ||
            (!isDatabase && !entry.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))) {
            fout = QStringLiteral("het archief bevat %1, dat niet in de administratie hoort").arg(entry);
            break;
        }
        QByteArray inhoud;
        if (!leesEntry(z, static_cast<zip_uint64_t>(i), &inhoud)) {
            fout = QStringLiteral("%1 in het archief is beschadigd").arg(entry);
            break;
        }
        if (isDatabase) {
            database = std::move(inhoud);
            heeftDatabase = true;
        } else {
            teksten[entry] = std::move(inhoud);
        }
    }
    platform::ZipBibliotheek::Zip().discard(z);
    if (!fout.isEmpty()) return mislukt(fout);
    if (!heeftDatabase) return mislukt(QStringLiteral("het archief bevat geen %1").arg(dbNaam));

    const QString bestaand = AdministratieOverzicht::MapVan(databaseDir, naam);
    const QString map = QDir(databaseDir).filePath(bestaand.isEmpty() ? naam : bestaand);
    if (!QDir().mkpath(map)) return mislukt(QStringLiteral("de map %1 kan niet worden gemaakt").arg(map));
    const QString bestaandeDb = AdministratieOverzicht::DatabaseVan(databaseDir, naam);
    const QString doel = bestaandeDb.isEmpty() ? QDir(map).filePath(dbNaam) : bestaandeDb;
    if (platform::Database::IsInUse(doel))
        return mislukt(
            QStringLiteral("de administratie %1 is in gebruik door een ander programma").arg(naam));

    // The database is checked beside the live one before it takes its place.
    const auto uit = platform::DatabaseFile::Replace(doel, [&](const QString& werk, QString* reden) {
        if (!schrijfHeel(werk, database)) {
            if (reden) *reden = QStringLiteral("de database kan niet worden uitgepakt");
            return false;
        }
        platform::Database k;
        const bool goed =
            k.Open(werk) &&
            k.Scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
            k.HasTable(QStringLiteral("TABELA"));
        k.Close();
        if (!goed && reden) *reden = QStringLiteral("de database in het archief is niet in orde");
        return goed;
    });
    if (!uit.ok()) {
        return mislukt(uit.result == platform::DatabaseFile::Result::InUse
                           ? QStringLiteral("de administratie %1 is in gebruik").arg(naam)
                           : uit.error);
    }
    for (const auto& [entry, inhoud] : teksten)
        if (!schrijfHeel(QDir(map).filePath(entry), inhoud))
            return mislukt(QStringLiteral("het bestand %1 kan niet worden teruggezet").arg(entry));
    Uitkomst u;
    u.gelukt = true;
    u.pad = doel;
    u.naam = bestaand.isEmpty() ? naam : bestaand;
    return u;
}

QStringList Archieven(const QString& map) {
    QStringList uit;
    for (const QString& z : QDir(map).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name))
        if (MutatieBestand::LeesArchiefNaam(z)) uit << z;
    return uit;
}

} // namespace AdminBackup
