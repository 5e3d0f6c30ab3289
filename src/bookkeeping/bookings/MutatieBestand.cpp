#include "bookkeeping/bookings/MutatieBestand.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <zip.h>

namespace MutatieBestand {

QString ArchiefNaam(const QString& administratie, const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString naam = administratie + "_" + QString::number(d.year()) + "_" + QString::number(d.month()) + "_" +
                   QString::number(d.day()) + "_" + QString::number(t.hour()) + "_" +
                   QString::number(t.minute());
    for (qsizetype i = naam.indexOf(QLatin1String("__")); i >= 0; i = naam.indexOf(QLatin1String("__")))
        naam.truncate(i + 1);
    if (naam.endsWith('_')) naam.chop(1);
    return naam;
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

// Reads every entry back in full, so its checksum is tested; true when all of them read whole.
bool controleer(const QString& zipPad, const QString& naam, qint64 grootte, QString* fout) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPad).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &err);
    if (!z) return zipFout(fout, QStringLiteral("het archief kan niet worden gelezen"));
    bool goed = false;
    zip_stat_t st;
    if (zip_get_num_entries(z, 0) == 1 && zip_stat(z, naam.toUtf8().constData(), 0, &st) == 0 &&
        static_cast<qint64>(st.size) == grootte) {
        if (zip_file_t* f = zip_fopen(z, naam.toUtf8().constData(), 0)) {
            char buf[65536];
            qint64 gelezen = 0;
            zip_int64_t n = 0;
            while ((n = zip_fread(f, buf, sizeof buf)) > 0)
                gelezen += n;
            // zip_fclose reports a checksum that does not match.
            goed = n == 0 && zip_fclose(f) == 0 && gelezen == grootte;
        }
    }
    zip_discard(z);
    return goed || zipFout(fout, QStringLiteral("het archief is niet goed geschreven"));
}

} // namespace

bool MaakArchief(platform::Database& db, const QString& database, const QString& zipPad, QString* fout) {
    QTemporaryDir werk(QFileInfo(zipPad).absolutePath() + "/archief-XXXXXX");
    if (!werk.isValid()) return zipFout(fout, QStringLiteral("geen werkmap naast het archief"));
    const QString naam = QFileInfo(database).fileName();
    const QString kopie = werk.filePath(naam);
    // A consistent copy through the connection, also while it is open.
    if (!db.Exec(QStringLiteral("VACUUM INTO ?"), {kopie}))
        return zipFout(fout, QStringLiteral("geen kopie van de database (%1)").arg(db.LastError()));
    const qint64 grootte = QFileInfo(kopie).size();
    const QString tijdelijk = zipPad + ".deel";
    QFile::remove(tijdelijk);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(tijdelijk).constData(), ZIP_CREATE | ZIP_EXCL, &err);
    if (!z) return zipFout(fout, QStringLiteral("het archief kan niet worden gemaakt"));
    zip_source_t* bron = zip_source_file(z, QFile::encodeName(kopie).constData(), 0, -1);
    const bool toegevoegd = bron && zip_file_add(z, naam.toUtf8().constData(), bron, ZIP_FL_ENC_UTF_8) >= 0;
    if (!toegevoegd) {
        if (bron) zip_source_free(bron);
        zip_discard(z);
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("de database kan niet in het archief"));
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("het archief kan niet worden geschreven"));
    }
    if (!controleer(tijdelijk, naam, grootte, fout)) {
        QFile::remove(tijdelijk);
        return false;
    }
    if (!QFile::rename(tijdelijk, zipPad)) {
        QFile::remove(tijdelijk);
        return zipFout(fout, QStringLiteral("het archief kan zijn naam niet krijgen"));
    }
    return true;
}

void Reset() {
    Archiveer = &MaakArchief;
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
