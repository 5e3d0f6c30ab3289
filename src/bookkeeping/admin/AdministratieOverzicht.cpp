#include "bookkeeping/admin/AdministratieOverzicht.h"

#include "platform/CodePage.h"
#include "platform/Database.h"
#include "platform/FileRights.h"
#include "shell/module1ext_AdministratieNaam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

namespace AdministratieOverzicht {

namespace {

// The service product keeps its databases in these folders of the same parent folder.
bool isServiceMap(const QString& naam) {
    return naam == QLatin1String("DUVA") || naam == QLatin1String("DUVAOVERIG");
}

QString alsTekst(const QByteArray& inhoud) {
    return platform::CodePage::Utf8OfWindows1252(inhoud);
}

// A connection of its own on a database file that only reads: it writes nothing, takes no
// place on the file's lock roster and makes no file where there is none.
class LeesVerbinding {
  public:
    explicit LeesVerbinding(const QString& pad) : naam_(QStringLiteral("overzicht%1").arg(++teller)) {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam_);
        db.setDatabaseName(pad);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        open_ = db.open();
    }
    ~LeesVerbinding() {
        {
            auto db = QSqlDatabase::database(naam_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(naam_);
    }
    LeesVerbinding(const LeesVerbinding&) = delete;
    LeesVerbinding& operator=(const LeesVerbinding&) = delete;
    bool Open() const { return open_; }
    QSqlDatabase Db() const { return QSqlDatabase::database(naam_, false); }

  private:
    static inline std::atomic<int> teller{0};
    QString naam_;
    bool open_ = false;
};

// The entry of `map` named `naam` apart from letter case (the exact name first); empty when
// there is none.
QString zoekZonderHoofdletters(const QDir& map, const QString& naam, QDir::Filters soort) {
    if (QFileInfo::exists(map.filePath(naam))) {
        const QFileInfo fi(map.filePath(naam));
        if ((soort & QDir::Dirs) ? fi.isDir() : fi.isFile()) return naam;
    }
    for (const QString& e : map.entryList(soort | QDir::NoDotAndDotDot | QDir::Hidden))
        if (e.compare(naam, Qt::CaseInsensitive) == 0) return e;
    return {};
}

// The summary values of the administration in `map`: from its summary file, or read from its
// database and written into a new summary file.
QStringList waardenVan(const QString& databaseDir, const QString& map) {
    const QString samenvatting = SamenvattingVan(databaseDir, map);
    QFile f(samenvatting);
    if (f.open(QIODevice::ReadOnly)) return LeesSamenvattingTekst(f.readAll());
    const QString db = DatabaseVan(databaseDir, map);
    if (db.isEmpty()) return QStringList(AantalWaarden, QString());
    const auto waarden = LeesUitDatabase(db);
    if (!waarden) return QStringList(AantalWaarden, QString());
    SchrijfSamenvatting(samenvatting, *waarden);
    return *waarden;
}

} // namespace

QStringList LeesSamenvattingTekst(const QByteArray& inhoud) {
    QString tekst = alsTekst(inhoud);
    // One line end closes the last line; it starts no line of its own.
    if (tekst.endsWith(QLatin1String("\r\n")))
        tekst.chop(2);
    else if (tekst.endsWith('\n') || tekst.endsWith('\r'))
        tekst.chop(1);
    QStringList regels = tekst.split('\n');
    for (QString& r : regels)
        if (r.endsWith('\r')) r.chop(1);

    QStringList waarden;
    if (regels.size() > 1) {
        // The five-line layout: a value per line, commas and all.
        waarden = regels.mid(0, AantalWaarden);
    } else {
        // The older one-line layout: a comma ends a value, blanks in front of one are skipped.
        for (QString w : regels.value(0).split(',')) {
            while (!w.isEmpty() && w.front() == ' ')
                w.remove(0, 1);
            waarden << w;
        }
        waarden = waarden.mid(0, AantalWaarden);
    }
    while (waarden.size() < AantalWaarden)
        waarden << QString();
    return waarden;
}

QStringList LeesSamenvatting(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) return QStringList(AantalWaarden, QString());
    return LeesSamenvattingTekst(f.readAll());
}

QByteArray SamenvattingTekst(const QStringList& waarden) {
    QByteArray uit;
    for (int i = 0; i < AantalWaarden; ++i) {
        // A line end inside a value would move the later values down a line.
        QString w = waarden.value(i);
        w.replace(QLatin1String("\r\n"), QLatin1String(" "));
        w.replace('\n', ' ');
        w.replace('\r', ' ');
        uit += w.toUtf8() + "\r\n";
    }
    return uit;
}

bool SchrijfSamenvatting(const QString& pad, const QStringList& waarden) {
    platform::FileRights::PrivateSaveFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(SamenvattingTekst(waarden));
    return f.commit();
}

std::optional<QStringList> LeesUitDatabase(const QString& dbPad) {
    if (!QFileInfo(dbPad).isFile()) return std::nullopt;
    LeesVerbinding v(dbPad);
    if (!v.Open()) return std::nullopt;
    QSqlQuery q(v.Db());
    if (!q.exec(QStringLiteral("SELECT Boekjaar, Bedrijf, Adres, PostCode, WoonPlaats FROM TABELA LIMIT 1")))
        return std::nullopt;
    QStringList waarden(AantalWaarden, QString());
    if (q.next())
        for (int i = 0; i < AantalWaarden; ++i)
            waarden[i] = q.value(i).isNull() ? QString() : q.value(i).toString().trimmed();
    return waarden;
}

bool IsDatabaseMap(const QString& map) {
    QString m = QDir::fromNativeSeparators(map);
    while (m.size() > 1 && m.endsWith('/'))
        m.chop(1);
    return m.section('/', -1).compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0;
}

QString MapVan(const QString& databaseDir, const QString& naam) {
    if (!module1ext::IsVeiligeAdministratieNaam(naam)) return {};
    return zoekZonderHoofdletters(QDir(databaseDir), naam, QDir::Dirs);
}

QString DatabaseVan(const QString& databaseDir, const QString& naam) {
    const QString map = MapVan(databaseDir, naam);
    if (map.isEmpty()) return {};
    const QDir d(QDir(databaseDir).filePath(map));
    const QString bestand =
        zoekZonderHoofdletters(d, naam + QLatin1String(platform::DatabaseExtension), QDir::Files);
    return bestand.isEmpty() ? QString() : d.filePath(bestand);
}

QString SamenvattingVan(const QString& databaseDir, const QString& map) {
    return QDir(databaseDir).filePath(map + "/" + map + ".txt");
}

std::optional<std::vector<Administratie>> ZoekAdministraties(const QString& databaseDir,
                                                             const QString& zoekTekst) {
    if (!IsDatabaseMap(databaseDir)) return std::nullopt;
    std::vector<Administratie> lijst;
    const QStringList mappen = QDir(databaseDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& map : mappen) {
        if (isServiceMap(map)) continue;
        if (!map.startsWith(zoekTekst, Qt::CaseInsensitive)) continue;
        if (!module1ext::IsVeiligeAdministratieNaam(map)) continue;
        lijst.push_back({map.toUpper(), map, waardenVan(databaseDir, map)});
    }
    std::stable_sort(lijst.begin(), lijst.end(),
                     [](const Administratie& a, const Administratie& b) { return a.naam < b.naam; });
    return lijst;
}

qint64 DoorzoekMap(const QString& databaseDir, const QString& voorvoegsel, int* aantal) {
    if (aantal) *aantal = 0;
    if (!IsDatabaseMap(databaseDir)) return 0;
    qint64 som = 0;
    for (const QString& map : QDir(databaseDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!map.startsWith(voorvoegsel, Qt::CaseInsensitive)) continue;
        const QString db = DatabaseVan(databaseDir, map);
        if (db.isEmpty()) continue;
        som += QFileInfo(db).size();
        if (aantal) ++*aantal;
        const QString samenvatting = SamenvattingVan(databaseDir, map);
        if (QFileInfo::exists(samenvatting)) continue;
        if (const auto waarden = LeesUitDatabase(db)) SchrijfSamenvatting(samenvatting, *waarden);
    }
    return som;
}

} // namespace AdministratieOverzicht
