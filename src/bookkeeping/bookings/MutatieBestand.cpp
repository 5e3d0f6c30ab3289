#include "bookkeeping/bookings/MutatieBestand.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "platform/VolleSchijf.h"
#include "platform/ZipBibliotheek.h"
#include "shell/module1ext_AdministratieNaam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <vector>

namespace MutatieBestand {

QString ArchiefNaam(const QString& administratie, const QDateTime& moment, Cijfers cijfers) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    const int breedte = cijfers == Cijfers::TweeCijfers ? 2 : 0;
    auto deel = [breedte](int n) { return QStringLiteral("%1").arg(n, breedte, 10, QLatin1Char('0')); };
    QString naam = administratie;
    naam.replace(QLatin1Char(' '), QLatin1Char('~'));
    return naam + "_" + QString::number(d.year()) + "_" + deel(d.month()) + "_" + deel(d.day()) + "_" +
           deel(t.hour()) + "_" + deel(t.minute());
}

std::optional<ArchiefDelen> LeesArchiefNaam(const QString& bestandsnaam) {
    QString basis = QFileInfo(bestandsnaam).fileName();
    if (basis.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) basis.chop(4);
    const QStringList delen = basis.split(QLatin1Char('_'));
    // The date parts are read from the right, so a name may hold "_" itself; a second archive of
    // one minute has one number more behind them.
    for (const int achter : {1, 0}) {
        const qsizetype n = delen.size() - achter;
        if (n < 6) continue;
        bool ok = true;
        int getal[5];
        for (int i = 0; i < 5 && ok; ++i)
            getal[i] = delen[n - 5 + i].toInt(&ok);
        int volgnummer = 1;
        if (ok && achter) volgnummer = delen.last().toInt(&ok);
        const QDate datum(getal[0], getal[1], getal[2]);
        const QTime tijd(getal[3], getal[4]);
        if (!ok || delen[n - 5].size() != 4 || !datum.isValid() || !tijd.isValid() || volgnummer < 1)
            continue;
        QString naam = delen.mid(0, n - 5).join(QLatin1Char('_'));
        naam.replace(QLatin1Char('~'), QLatin1Char(' '));
        if (!module1ext::IsVeiligeAdministratieNaam(naam)) return std::nullopt;
        return ArchiefDelen{naam, QDateTime(datum, tijd), volgnummer};
    }
    return std::nullopt;
}

QString VrijArchiefPad(const QString& map, const QString& naam) {
    const QDir dir(map);
    QString pad = dir.filePath(naam + ".zip");
    for (int n = 2; QFileInfo::exists(pad); ++n)
        pad = dir.filePath(naam + "_" + QString::number(n) + ".zip");
    return pad;
}

namespace {

bool zipFout(QString* fout, const QString& tekst) {
    if (fout) *fout = tekst;
    return false;
}

// Reads every entry back in full, so its checksum is tested; true when the archive holds exactly
// the entries `grootte` names (name and size) and all of them read whole.
bool controleer(const QString& zipPad, const std::map<QString, qint64>& grootte, QString* fout) {
    int err = 0;
    zip_t* z = platform::ZipBibliotheek::Open(QFile::encodeName(zipPad).constData(),
                                              ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z) return zipFout(fout, QStringLiteral("het archief kan niet worden gelezen"));
    bool goed =
        platform::ZipBibliotheek::Zip().get_num_entries(z, 0) == static_cast<zip_int64_t>(grootte.size());
    for (auto it = grootte.begin(); goed && it != grootte.end(); ++it) {
        goed = false;
        zip_stat_t st;
        const QByteArray naam = it->first.toUtf8();
        if (platform::ZipBibliotheek::Zip().stat(z, naam.constData(), 0, &st) != 0 ||
            static_cast<qint64>(st.size) != it->second)
            break;
        zip_file_t* f = platform::ZipBibliotheek::Zip().fopen(z, naam.constData(), 0);
        if (!f) break;
        char buf[65536];
        qint64 gelezen = 0;
        zip_int64_t n = 0;
        while ((n = platform::ZipBibliotheek::Zip().fread(f, buf, sizeof buf)) > 0)
            gelezen += n;
        // zip_fclose reports a checksum that does not match.
        goed = n == 0 && platform::ZipBibliotheek::Zip().fclose(f) == 0 && gelezen == it->second;
    }
    platform::ZipBibliotheek::Zip().discard(z);
    return goed || zipFout(fout, QStringLiteral("het archief is niet goed geschreven"));
}

// Opens the copy on a connection of its own: it must be a sound database; the settings row's
// open-marker is cleared in it when asked.
bool controleerKopie(const QString& kopie, bool mvorigWissen, QString* fout) {
    platform::Database k;
    if (!k.Open(kopie)) return zipFout(fout, QStringLiteral("de kopie kan niet worden geopend"));
    if (k.Scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
        return zipFout(fout, QStringLiteral("de kopie van de database is niet in orde"));
    if (mvorigWissen && k.HasTable(QStringLiteral("TABELA")) &&
        !k.Exec(QStringLiteral("UPDATE TABELA SET MVorig = 0")))
        return zipFout(fout, QStringLiteral("de kopie kan niet worden aangepast (%1)").arg(k.LastError()));
    return true;
}

// What a run cut off (a power cut, a kill) leaves in the archive folder: its work folder with a
// full copy of the administration, and its part-written archive. No other run uses these names.
void ruimRestenOp(const QString& map) {
    QDir dir(map);
    for (const QString& werk :
         dir.entryList({QStringLiteral("archief-??????")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(dir.filePath(werk)).removeRecursively();
    // libzip writes the archive under a work name of its own beside it ("<archive>.XXXXXX").
    for (const QString& deel :
         dir.entryList({QStringLiteral("*.zip.deel"), QStringLiteral("*.zip.deel.??????")}, QDir::Files))
        QFile::remove(dir.filePath(deel));
}

} // namespace

bool MaakArchief(platform::Database& db, const QString& database, const QString& zipPad, QString* fout) {
    return MaakArchief(db, database, zipPad, fout, {});
}

bool MaakArchief(platform::Database& db, const QString& database, const QString& zipPad, QString* fout,
                 const ArchiefOpties& opties) {
    const QString map = QFileInfo(zipPad).absolutePath();
    ruimRestenOp(map);
    QTemporaryDir werk(map + "/archief-XXXXXX");
    if (!werk.isValid())
        return zipFout(fout, platform::VolleSchijf::NietGemaakt(werk.errorString(),
                                                                QStringLiteral("de werkmap naast het archief")));
    const QString naam = QFileInfo(database).fileName();
    const QString kopie = werk.filePath(naam);
    // A consistent copy through the connection, also while it is open. It is the firm's books:
    // owner-only from its creation (VACUUM INTO makes a missing file with the process's mask, and
    // fills an empty one it is given); a file that cannot be made fails the VACUUM INTO, with its
    // reason.
    platform::FileRights::CreatePrivate(kopie);
    if (!db.Exec(QStringLiteral("VACUUM INTO ?"), {kopie}))
        return zipFout(fout, QStringLiteral("geen kopie van de database (%1)").arg(db.LastError()));
    if (!controleerKopie(kopie, opties.mvorigWissen, fout)) return false;
    std::map<QString, qint64> grootte{{naam, QFileInfo(kopie).size()}};
    std::vector<std::pair<QString, QString>> bestanden{{naam, kopie}}; // entry, file
    for (const QString& b : opties.bijlagen) {
        const QString entry = QFileInfo(b).fileName();
        if (grootte.count(entry)) continue;
        grootte[entry] = QFileInfo(b).size();
        bestanden.emplace_back(entry, b);
    }
    const QString tijdelijk = zipPad + ".deel";
    // Made owner-only before libzip opens it: libzip writes the archive into a work file of its
    // own beside it ("<name>.XXXXXX") with the rights of this one.
    {
        QFile leeg(tijdelijk);
        if (!platform::FileRights::OpenNewPrivate(leeg))
            return zipFout(fout, platform::VolleSchijf::NietGemaakt(platform::VolleSchijf::MaakNummer(tijdelijk),
                                                                    QStringLiteral("het archief")));
    }
    int err = 0;
    zip_t* z = platform::ZipBibliotheek::Open(QFile::encodeName(tijdelijk).constData(),
                                              ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        QFile::remove(tijdelijk);
        return zipFout(fout, platform::VolleSchijf::NietGemaakt(platform::VolleSchijf::MaakNummer(tijdelijk),
                                                                QStringLiteral("het archief")));
    }
    for (const auto& [entry, bestand] : bestanden) {
        zip_source_t* bron =
            platform::ZipBibliotheek::Zip().source_file(z, QFile::encodeName(bestand).constData(), 0, -1);
        const bool toegevoegd = bron && platform::ZipBibliotheek::Zip().file_add(
                                            z, entry.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8) >= 0;
        if (!toegevoegd) {
            if (bron) platform::ZipBibliotheek::Zip().source_free(bron);
            platform::ZipBibliotheek::Zip().discard(z);
            QFile::remove(tijdelijk);
            return zipFout(fout, QStringLiteral("%1 kan niet in het archief").arg(entry));
        }
    }
    if (platform::ZipBibliotheek::Zip().close(z) != 0) {
        // A disk without room for the archive (a full USB stick) is named as on every write.
        const auto& zip = platform::ZipBibliotheek::Zip();
        const zip_error_t* e = zip.get_error(z);
        const int nummer = zip.error_system_type(e) == ZIP_ET_SYS ? zip.error_code_system(e) : 0;
        zip.discard(z);
        QFile::remove(tijdelijk);
        return zipFout(fout, platform::VolleSchijf::IsGeenRuimte(nummer)
                                 ? platform::VolleSchijf::FoutVanNummer(nummer, QFileInfo(zipPad).fileName())
                                 : QStringLiteral("het archief kan niet worden geschreven"));
    }
    // A backup holds the firm's books: readable by its owner only, as the administration.
    if (!platform::FileRights::MakePrivate(tijdelijk)) {
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("het archief kan niet worden afgeschermd"));
    }
    if (!controleer(tijdelijk, grootte, fout)) {
        QFile::remove(tijdelijk);
        return false;
    }
    // The archive is on the disk, under its name, before the caller deletes what it holds.
    if (!platform::DatabaseFile::SyncFile(tijdelijk)) {
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("het archief kan niet naar de schijf worden geschreven"));
    }
    if (!QFile::rename(tijdelijk, zipPad)) {
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("het archief kan zijn naam niet krijgen"));
    }
    platform::DatabaseFile::SyncFolder(map);
    return true;
}

void Reset() {
    Archiveer = [](platform::Database& db, const QString& database, const QString& zipPad, QString* fout) {
        return MaakArchief(db, database, zipPad, fout);
    };
    Nu = [] { return QDateTime::currentDateTime(); };
}

Resultaat Verplaats(platform::Database& db, std::array<qint64, 2> collectief) {
    Resultaat r;
    platform::Transaction tr(db);
    if (!tr.Ok()) return r;
    // The totals moved feed next year's opening balance: they are made from every line first.
    const auto totalen = PeriodeCijfers::Bereken(db, QDate(1900, 1, 1), QDate(9999, 12, 31), collectief);
    if (totalen.uitkomst == PeriodeCijfers::Uitkomst::OntbrekendeRekening) {
        r.uitkomst = Uitkomst::OntbrekendeRekening;
        r.rekening = totalen.rekening;
        return r; // rolled back
    }
    if (totalen.uitkomst != PeriodeCijfers::Uitkomst::Berekend) return r;
    if (!db.Exec(QStringLiteral("DELETE FROM TABELB WHERE S <> ''")) ||
        !db.Exec(QStringLiteral("UPDATE TABELR SET bedragv = 0, beg_bal = 0 WHERE reken > 0")) ||
        !db.Exec(QStringLiteral("UPDATE TABELR SET bedragv = bedrag, bedrag = 0 WHERE bedrag <> 0")))
        return r;
    if (tr.Commit()) r.uitkomst = Uitkomst::Gedaan;
    return r;
}

bool Verwijder(platform::Database& db) {
    platform::Transaction tr(db);
    return tr.Ok() && db.Exec(QStringLiteral("DELETE FROM TABELB WHERE S <> ''")) &&
           db.Exec(QStringLiteral("UPDATE TABELR SET bedrag = 0, bedragv = 0")) && tr.Commit();
}

std::optional<qint64> Saneer(platform::Database& db) {
    const QString waar =
        QStringLiteral("Bedrag = 0 AND NOT ((DB_Soort = 'F') OR (Art_Nummer = -2 OR Art_Nummer = -3))");
    platform::Transaction tr(db);
    if (!tr.Ok()) return std::nullopt;
    const QVariant n = db.Scalar("SELECT count(*) FROM TABELB WHERE " + waar);
    if (!n.isValid() || !db.Exec("DELETE FROM TABELB WHERE " + waar) || !tr.Commit()) return std::nullopt;
    return n.toLongLong();
}

std::optional<bool> WisselPeriodes(platform::Database& db) {
    auto q = db.Query(QStringLiteral("SELECT ToonAlleBoekingen FROM TABELA LIMIT 1"));
    if (!q) return std::nullopt;
    // A row holding false becomes true; true, null or no row becomes false.
    const bool nieuw = q->next() && !q->value(0).isNull() && q->value(0).toInt() == 0;
    q.reset();
    if (!db.Exec(QStringLiteral("UPDATE TABELA SET ToonAlleBoekingen = ?"), {nieuw ? 1 : 0}))
        return std::nullopt;
    return nieuw;
}

bool OpenPeriodes(platform::Database& db, const QDate& van, const QDate& tot) {
    platform::Transaction tr(db);
    return tr.Ok() &&
           db.Exec(QStringLiteral("UPDATE TABELB SET DICHT = 0 WHERE periode IN "
                                  "(SELECT periode FROM TABELB WHERE Datum BETWEEN ? AND ?)"),
                   {van.toString(Qt::ISODate), tot.toString(Qt::ISODate)}) &&
           db.Exec(QStringLiteral("UPDATE TABELA SET VroegsteDatum = '01-01-1900'")) && tr.Commit();
}

} // namespace MutatieBestand
