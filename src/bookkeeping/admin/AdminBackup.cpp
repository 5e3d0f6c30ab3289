#include "bookkeeping/admin/AdminBackup.h"

#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "platform/StopSignal.h"
#include "platform/VolleSchijf.h"
#include "platform/ZipBibliotheek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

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

// A name that holds a line break or another control character would show as something else in
// the folder and in every message that names it. The joiners and variation selectors of emoji
// are letters of a name, not control characters.
bool heeftStuurteken(const QString& naam) {
    for (const QChar c : naam)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

// The control bytes of a name as the archive stores it, in whatever code page: those below the
// blank and DEL (bytes from 0x80 up are letters there, or parts of one).
bool heeftStuurbyte(const char* rauw) {
    for (; *rauw; ++rauw)
        if (static_cast<unsigned char>(*rauw) < 0x20 || *rauw == 0x7f) return true;
    return false;
}

// The name as a message can show it: every control character as the replacement sign.
QString zichtbaar(QString naam) {
    for (QChar& c : naam)
        if (heeftStuurteken(QString(c))) c = QChar::ReplacementCharacter;
    return naam;
}

// An entry unpacked stops being believable past this many times its packed size: a backup's
// database and texts pack a few times to some tens of times smaller, a crafted archive of
// zeros a thousand times. Entries below the floor are never refused for it.
constexpr qint64 MaxVerhouding = 100;
constexpr qint64 VerhoudingVanaf = qint64(64) << 20;
// Room kept free on the disk beside what is unpacked (SQLite's journal, other programs).
constexpr qint64 Marge = qint64(16) << 20;

struct EntryInfo {
    zip_uint64_t index = 0;
    QString naam;
    qint64 grootte = 0; // unpacked, as the archive states it
};

QString Megabytes(qint64 n) {
    return QString::number((n + (1 << 20) - 1) >> 20);
}

// Streams one entry to `doel` a block at a time: never more than the size the archive states
// (a crafted entry that unpacks to more is refused), never on past a stop request, and the
// checksum tested at the close. `fout` says why not, in the system's words.
bool pakUit(zip_t* z, const EntryInfo& e, QFileDevice& doel, QString* fout) {
    const auto& zip = platform::ZipBibliotheek::Zip();
    zip_file_t* f = zip.fopen_index(z, e.index, 0);
    if (!f) {
        *fout = QStringLiteral("%1 in het archief is beschadigd").arg(e.naam);
        return false;
    }
    // No larger than the entry says it is (and one byte past it, to see a lie): a text of a few
    // bytes costs no megabyte to clear.
    std::vector<char> buf(size_t(std::min<qint64>(e.grootte + 1, 1 << 20)));
    qint64 totaal = 0;
    zip_int64_t n = 0;
    bool goed = true;
    while (goed && (n = zip.fread(f, buf.data(), buf.size())) > 0) {
        totaal += n;
        if (totaal > e.grootte) {
            *fout = QStringLiteral("%1 in het archief is groter dan het archief opgeeft").arg(e.naam);
            goed = false;
        } else if (!platform::VolleSchijf::SchrijfAlles(doel, buf.data(), n, fout)) {
            goed = false;
        } else if (platform::StopSignal::IsGevraagd()) {
            *fout = QStringLiteral("het terugzetten is afgebroken omdat het programma wordt gestopt");
            goed = false;
        } else if (BlokHaak) {
            BlokHaak();
        }
    }
    const bool gesloten = zip.fclose(f) == 0;
    if (goed && (n < 0 || !gesloten || totaal != e.grootte)) {
        *fout = QStringLiteral("%1 in het archief is beschadigd").arg(e.naam);
        goed = false;
    }
    return goed;
}

// What a restore cut off (a kill, a power cut) left in the administration's folder: the swap of
// the database and its texts, which is finished or undone whole, and the texts' work files of
// earlier versions of the program ("<name>-terug").
void ruimRestenOp(const QString& map, const QString& database) {
    QDir dir(map);
    for (const QString& rest : dir.entryList({QStringLiteral("*.txt-terug")}, QDir::Files))
        QFile::remove(dir.filePath(rest));
    platform::DatabaseFile::FinishInterrupted(database);
}

} // namespace

void Reset() {
    VrijeRuimte = [](const QString& map) { return QStorageInfo(map).bytesAvailable(); };
    BlokHaak = nullptr;
}

Uitkomst MaakBackup(platform::Database& db, const QString& database, const QString& doelMap,
                    const QDateTime& moment) {
    const QFileInfo bestand(database);
    const QString naam = bestand.completeBaseName();
    if (!db.IsOpen()) return mislukt(QStringLiteral("de administratie is niet geopend"));
    if (!QDir().mkpath(doelMap))
        return mislukt(platform::VolleSchijf::NietGemaakt(platform::VolleSchijf::MaakMapNummer(doelMap),
                                                          QStringLiteral("de map %1").arg(doelMap)));
    QStringList teksten;
    const QDir map = bestand.absoluteDir();
    for (const QString& t : map.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        teksten << map.filePath(t);
    // An archive the restore would refuse is no backup.
    if (teksten.size() + 1 > MaxEntries)
        return mislukt(QStringLiteral("de map %1 bevat %2 teksten; een backup van een administratie bevat er "
                                      "hoogstens %3")
                           .arg(QDir::toNativeSeparators(map.absolutePath()))
                           .arg(teksten.size())
                           .arg(MaxEntries - 1));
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
    const auto& zip = platform::ZipBibliotheek::Zip();
    struct Sluit {
        zip_t* z;
        ~Sluit() { platform::ZipBibliotheek::Zip().discard(z); }
    } sluit{z};

    // Where it goes; what an earlier restore of it left there goes first.
    const QString bestaand = AdministratieOverzicht::MapVan(databaseDir, naam);
    const QString map = QDir(databaseDir).filePath(bestaand.isEmpty() ? naam : bestaand);
    const QString bestaandeDb = AdministratieOverzicht::DatabaseVan(databaseDir, naam);
    const QString doel = bestaandeDb.isEmpty() ? QDir(map).filePath(dbNaam) : bestaandeDb;
    if (QFileInfo(map).isDir()) ruimRestenOp(map, doel);

    // Every entry is checked, by what the archive states of it, before anything is written: only
    // what a backup holds (the database and the folder's texts), each entry and all of them
    // together believable against what they pack to, and room for all of them.
    std::vector<EntryInfo> teksten;
    std::optional<EntryInfo> database;
    qint64 nodig = 0, verpakt = 0;
    const zip_int64_t aantal = zip.get_num_entries(z, 0);
    // Counted before any entry is looked at: every entry costs a file and its sync, however small.
    if (aantal > MaxEntries)
        return mislukt(QStringLiteral("het archief bevat %1 bestanden; een backup van een administratie "
                                      "bevat er hoogstens %2")
                           .arg(aantal)
                           .arg(MaxEntries));
    for (zip_int64_t i = 0; i < aantal; ++i) {
        EntryInfo e;
        e.index = static_cast<zip_uint64_t>(i);
        e.naam = QString::fromUtf8(zip.get_name(z, e.index, 0));
        // Read as the archive stores it too: a name libzip would show in an older code page has
        // its control bytes drawn as signs there.
        const char* rauw = zip.get_name(z, e.index, ZIP_FL_ENC_RAW);
        if (heeftStuurteken(e.naam) || (rauw && heeftStuurbyte(rauw)))
            return mislukt(QStringLiteral("het archief bevat %1, een naam met een regeleinde of een ander "
                                          "stuurteken")
                               .arg(zichtbaar(e.naam)));
        const bool isDatabase = e.naam.compare(dbNaam, Qt::CaseInsensitive) == 0;
        // Only the database and texts under plain names, none named as a work file of the swap.
        if (!isGewoneNaam(e.naam) || isLink(z, e.index) ||
            (!isDatabase &&
             (!e.naam.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
              e.naam.startsWith(QFileInfo(doel).fileName() + QLatin1Char('-'), Qt::CaseInsensitive))))
            return mislukt(QStringLiteral("het archief bevat %1, dat niet in de administratie hoort").arg(e.naam));
        zip_stat_t st;
        if (zip.stat_index(z, e.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE) ||
            st.size > zip_uint64_t(std::numeric_limits<qint64>::max() / 4) ||
            st.comp_size > zip_uint64_t(std::numeric_limits<qint64>::max() / 4))
            return mislukt(QStringLiteral("%1 in het archief is beschadigd").arg(e.naam));
        e.grootte = qint64(st.size);
        if (e.grootte > VerhoudingVanaf && e.grootte / MaxVerhouding > qint64(st.comp_size))
            return mislukt(QStringLiteral("%1 in het archief pakt uit tot %2 MB uit %3 MB; zo'n archief is "
                                          "geen backup van deze administratie")
                               .arg(e.naam, Megabytes(e.grootte), Megabytes(qint64(st.comp_size))));
        // Summed without overflow: each is below a quarter of the largest number, and the sum
        // stops being counted once it is past all bounds.
        nodig = std::min(nodig + e.grootte, std::numeric_limits<qint64>::max() / 2);
        verpakt = std::min(verpakt + qint64(st.comp_size), std::numeric_limits<qint64>::max() / 2);
        if (isDatabase) {
            if (database) return mislukt(QStringLiteral("het archief bevat %1 twee keer").arg(dbNaam));
            database = e;
        } else {
            teksten.push_back(e);
        }
    }
    if (!database) return mislukt(QStringLiteral("het archief bevat geen %1").arg(dbNaam));
    // Many entries each below the bound add up as one large one would.
    if (nodig > VerhoudingVanaf && nodig / MaxVerhouding > verpakt)
        return mislukt(QStringLiteral("het archief pakt uit tot %1 MB uit %2 MB; zo'n archief is geen backup "
                                      "van deze administratie")
                           .arg(Megabytes(nodig), Megabytes(verpakt)));
    // The room of the disk the folder will be on (the databases folder's while it is not there).
    const qint64 vrij = VrijeRuimte ? VrijeRuimte(QFileInfo(map).isDir() ? map : databaseDir) : -1;
    if (vrij >= 0 && nodig + Marge > vrij)
        return mislukt(QStringLiteral("de schijf is vol: er is %1 MB nodig en %2 MB vrij")
                           .arg(Megabytes(nodig + Marge), Megabytes(vrij)));
    if (!QDir().mkpath(map))
        return mislukt(platform::VolleSchijf::NietGemaakt(platform::VolleSchijf::MaakMapNummer(map),
                                                          QStringLiteral("de map %1").arg(map)));
    if (platform::Database::IsInUse(doel))
        return mislukt(
            QStringLiteral("de administratie %1 is in gebruik door een ander programma").arg(naam));
    // Every text's place can take it (no folder of its name, no file that may not be written)
    // before anything is written: a restore that fails changes nothing.
    for (const EntryInfo& e : teksten)
        if (!platform::DatabaseFile::CanTakePlace(QDir(map).filePath(e.naam)))
            return mislukt(QStringLiteral("het bestand %1 kan niet worden teruggezet").arg(e.naam));

    // The database and its texts are one administration: the texts are unpacked as the database's
    // companions (owner-only work files beside their places), the database beside the live one and
    // checked there, and all of them take their places in one swap, which a cut-off restore's
    // next opening finishes or undoes whole.
    const auto uit = platform::DatabaseFile::Replace(doel, [&](const QString& werk, QString* reden) {
        QString fout;
        bool goed = true;
        for (const EntryInfo& e : teksten) {
            QFile f(platform::DatabaseFile::CompanionWorkPath(doel, e.naam));
            if (!platform::FileRights::OpenNewPrivate(f)) {
                fout = QStringLiteral("het bestand %1 kan niet worden teruggezet").arg(e.naam);
                goed = false;
            } else if (!pakUit(z, e, f, &fout)) {
                goed = false;
            } else if (!f.flush()) {
                fout = platform::VolleSchijf::FoutVan(f);
                goed = false;
            }
            if (!goed) break;
        }
        if (goed) {
            // Owner-only from the first byte, as the administration it becomes.
            QFile f(werk);
            goed = platform::FileRights::OpenNewPrivate(f, QIODevice::Unbuffered) &&
                   pakUit(z, *database, f, &fout);
            if (!goed && fout.isEmpty()) fout = QStringLiteral("de database kan niet worden uitgepakt");
        }
        if (goed) {
            platform::Database k;
            goed = k.Open(werk) &&
                   k.Scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
                   k.HasTable(QStringLiteral("TABELA"));
            k.Close();
            if (!goed) fout = QStringLiteral("de database in het archief is niet in orde");
        }
        if (!goed && reden) *reden = fout;
        return goed;
    });
    if (!uit.ok()) {
        using platform::DatabaseFile::Result;
        if (uit.result == Result::InUse)
            return mislukt(QStringLiteral("de administratie %1 is in gebruik").arg(naam));
        // Said apart from a restore refused at its start: the other program came in while the
        // archive was unpacked, and what it wrote stays.
        if (uit.result == Result::OpenedMeanwhile)
            return mislukt(
                QStringLiteral("de administratie %1 is tijdens het terugzetten door een ander programma "
                               "geopend; er is niets teruggezet")
                    .arg(naam));
        return mislukt(uit.error);
    }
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
