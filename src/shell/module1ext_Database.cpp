#include "shell/module1ext_Database.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Schema.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace module1ext {

namespace {

QString standaardDatabaseDir() {
    return QDir(platform::ProgramFolder::Path()).filePath(QStringLiteral("Database"));
}

QString zonderSlotTeken(QString map) {
    map = QDir::fromNativeSeparators(map);
    while (map.size() > 1 && map.endsWith('/'))
        map.chop(1);
    return map;
}

bool bestaat(const QString& pad) {
    return QFileInfo(pad).isFile();
}

// A booking-period text as the settings row holds it: dd-mm-yyyy (stored dates in ISO form are
// accepted and turned into that form).
QString alsPeriodeTekst(const QVariant& v) {
    if (v.isNull()) return {};
    const QString t = v.toString().trimmed();
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid() && t.size() >= 10 && t[4] == '-') return iso.toString(QStringLiteral("dd-MM-yyyy"));
    return t;
}

bool openService() {
    auto& main = MDIForm1::Instance();
    const QString server = Installatie::ServiceServer();
    QString bestand;
    if (!server.isEmpty() && GetComputerNaam().toUpper() == server) {
        HuidigeDatabaseNaam = QStringLiteral("DUVA");
        HuidigeDatabaseDir = zonderSlotTeken(Installatie::ServiceDatabaseMap());
        bestand = QStringLiteral("Duva");
    } else {
        HuidigeDatabaseNaam = QStringLiteral("DUVADEMO");
        HuidigeDatabaseDir = standaardDatabaseDir();
        bestand = QStringLiteral("DuvaDEMO");
    }
    DatabaseVerbinding = std::make_unique<platform::Database>();
    const QString pad = QDir(HuidigeDatabaseDir).filePath(bestand + platform::DatabaseExtension);
    if (!bestaat(pad)) {
        GroeneMededeling(DatabaseMelding::ServiceNietAanwezig);
        return false;
    }
    if (!DatabaseVerbinding->Open(pad)) return false;
    main.PanelText(2, "Het programma gebruikt: " + HuidigeDatabaseNaam + platform::DatabaseExtension,
                   Kleur::ActieveRand, Kleur::VensterTekst, 0);
    main.PanelText(3, "De database staat in: " + HuidigeDatabaseDir, Kleur::ActieveRand, Kleur::VensterTekst,
                   0);
    return true;
}

bool openBoekhouding() {
    auto& reg = Registry::Instance();
    NietGevonden = 0;
    reg.RegGet(QStringLiteral("DatabaseNaam"));
    if (HuidigeDatabaseNaam.contains(QLatin1String("DUVA"), Qt::CaseInsensitive) ||
        HuidigeDatabaseNaam.isEmpty())
        HuidigeDatabaseNaam = QStringLiteral("DEMO");
    reg.RegSave(QStringLiteral("DatabaseNaam"), HuidigeDatabaseNaam);
    AdministratieMap = HuidigeDatabaseNaam;

    reg.RegGet(QStringLiteral("DatabaseDir"));
    HuidigeDatabaseDir = zonderSlotTeken(HuidigeDatabaseDir);
    // Administrations live in a folder named "Database"; any other folder is put back to the
    // program's own.
    const bool inDatabaseMap =
        ("/" + HuidigeDatabaseDir + "/").contains(QLatin1String("/database/"), Qt::CaseInsensitive);
    if (!inDatabaseMap && IsIngelogd) HuidigeDatabaseDir = standaardDatabaseDir();

    if (!IsIngelogd) {
        // A hosted installation before anybody has logged in: nothing is opened.
        const QString wortel = zonderSlotTeken(Installatie::GebruikersMap());
        if (HuidigeDatabaseDir.contains(wortel, Qt::CaseInsensitive)) {
            GroeneMededeling(QStringLiteral("Oeps2"));
        } else {
            HuidigeDatabaseDir = QDir(wortel).filePath(LoginNaam + QStringLiteral("/Database"));
            GroeneMededeling(QStringLiteral("Oeps"));
        }
        return false;
    }

    reg.RegSave(QStringLiteral("DatabaseDir"), HuidigeDatabaseDir);
    DatabaseVerbinding = std::make_unique<platform::Database>();
    const QString pad = AdministratieBestand();
    if (bestaat(pad)) {
        const bool open = DatabaseVerbinding->Open(pad);
        if (open && !KopierenActief)
            MDIForm1::Instance().PanelText(
                2, "Het programma gebruikt: " + HuidigeDatabaseNaam + platform::DatabaseExtension,
                Kleur::ActieveRand, Kleur::VensterTekst, 0);
        return open;
    }
    MenuRoute::ToonScherm(QStringLiteral("frmAdministratieKiezenNew"));
    return false;
}

} // namespace

bool IsPeriodeDatum(const QString& tekst) {
    for (const char* f : {"d-M-yyyy", "dd-MM-yyyy"})
        if (QDate::fromString(tekst.trimmed(), QString::fromLatin1(f)).isValid()) return true;
    return false;
}

QString AdministratieBestand() {
    return QDir(HuidigeDatabaseDir)
        .filePath(AdministratieMap + "/" + HuidigeDatabaseNaam + platform::DatabaseExtension);
}

QString DatabaseBestandVan(const QString& databaseNaam) {
    if (MDIForm1::Instance().Tag == TagBoekhouding)
        return QDir(HuidigeDatabaseDir)
            .filePath(databaseNaam + "/" + databaseNaam + platform::DatabaseExtension);
    return QDir(HuidigeDatabaseDir).filePath(databaseNaam + platform::DatabaseExtension);
}

bool OpenDatabase() {
    const QString tag = MDIForm1::Instance().Tag;
    if (tag == TagService) return openService();
    if (tag == TagBoekhouding) return openBoekhouding();
    return false;
}

void SluitDatabase() {
    DatabaseVerbinding.reset();
}

bool IsNiets(const std::unique_ptr<platform::Database>& verbinding) {
    return !verbinding;
}

bool BestaatTabel(const QString& databaseNaam, const QString& tabelNaam) {
    if (databaseNaam.isEmpty()) return false;
    const QString pad = DatabaseBestandVan(databaseNaam);
    if (!bestaat(pad)) {
        GroeneMededeling(DatabaseMelding::StartMetDemo);
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        return false;
    }
    platform::Database prive;
    if (!prive.Open(pad)) return false;
    for (const QString& t : prive.Tables())
        if (t.compare(tabelNaam, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ControleerAdministratie(bool mvorig) {
    if (MDIForm1::Instance().Tag != TagBoekhouding) return;
    if (IsNiets(DatabaseVerbinding)) return;
    // The name is used whole: a shortened name would point at a folder that does not exist.
    if (!BestaatTabel(HuidigeDatabaseNaam, QStringLiteral("TABELA"))) {
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        OpenDatabase();
        return;
    }
    const bool open = DatabaseVerbinding && DatabaseVerbinding->IsOpen();
    if (open) {
        // Without a row the previous values stay, as the old engine left its variables alone
        // when a read failed; the row check below then reports the broken administration.
        if (auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT Boekja_van, Boekja_tot FROM TABELA"));
            q && q->next()) {
            BoekingsPeriodeVan = alsPeriodeTekst(q->value(0));
            BoekingsPeriodeTot = alsPeriodeTekst(q->value(1));
        }
    }
    if (!IsPeriodeDatum(BoekingsPeriodeVan) || !IsPeriodeDatum(BoekingsPeriodeTot)) {
        FoutePeriodeDatums = true;
        return;
    }
    FoutePeriodeDatums = false;
    if (!open) return;
    // An administration without its settings row cannot be worked in.
    if (DatabaseVerbinding->Scalar(QStringLiteral("SELECT count(*) FROM TABELA")).toInt() == 0) {
        RodeMededeling(DatabaseMelding::ErnstigeFouten);
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        return;
    }
    if (mvorig && DatabaseVerbinding->Scalar(QStringLiteral("SELECT MVorig FROM TABELA")).toInt() != 0 &&
        ControleerRekeningenActie)
        ControleerRekeningenActie();
    DatabaseVerbinding->Exec(QStringLiteral("UPDATE TABELA SET MVorig = ?"), {mvorig ? 1 : 0});
}

void ControleerDatabaseDir() {
    auto& reg = Registry::Instance();
    reg.RegGet(QStringLiteral("DatabaseDir"));
    if (HuidigeDatabaseDir.left(2).toUpper() == "A:")
        reg.RegSave(QStringLiteral("DatabaseDir"), standaardDatabaseDir());
    if (!QFileInfo(HuidigeDatabaseDir).isDir()) {
        GroeneMededeling(DatabaseMelding::DirNietTeVinden);
        DatabaseDirBevestigd = false;
        MDIForm1::Instance().VerwijderMededeling();
        MenuRoute::ToonScherm(QString::fromLatin1(TagBoekhouding));
        return;
    }
    if (HuidigeDatabaseDir.contains(QLatin1String(":\\\\")) ||
        HuidigeDatabaseDir.contains(QLatin1String(":\\/")) ||
        HuidigeDatabaseDir.contains(QLatin1String(":/"
                                                  "/"))) {
        QString d = HuidigeDatabaseDir;
        d.remove(3, 1);
        reg.RegSave(QStringLiteral("DatabaseDir"), d);
        GroeneMededeling(DatabaseMelding::RootMap);
    }
}

void ControleerDatabaseBestand() {
    DatabaseBestaat = true;
    if (!bestaat(AdministratieBestand())) {
        GroeneMededeling(DatabaseMelding::BestaatNogNiet);
        DatabaseBestaat = false;
    }
}

namespace {

// Integrity check of a database file; true when SQLite finds nothing wrong.
bool isGaaf(const QString& pad) {
    platform::Database db;
    if (!db.Open(pad)) return false;
    auto q = db.Query(QStringLiteral("PRAGMA integrity_check"));
    if (!q || !q->next()) return false;
    return q->value(0).toString() == QLatin1String("ok") && !q->next();
}

bool vacuumInto(const QString& bron, const QString& doel) {
    QFile::remove(doel);
    {
        platform::Database db;
        if (!db.Open(bron)) return false;
        if (!db.Exec(QStringLiteral("VACUUM INTO ?"), {doel})) {
            db.Close();
            QFile::remove(doel);
            return false;
        }
    }
    if (!isGaaf(doel)) {
        QFile::remove(doel);
        return false;
    }
    return true;
}

// Builds a new file from what can still be read: the tables' definitions and rows, then the
// indexes, views and triggers made anew (damaged index pages are mended this way without
// losing rows).
bool bouwOpnieuw(const QString& bron, const QString& doel) {
    QFile::remove(doel);
    bool ok = true;
    {
        platform::Database db;
        if (!db.Open(doel, platform::Database::OpenMode::CreateIfMissing)) return false;
        ok = db.Exec(QStringLiteral("ATTACH DATABASE ? AS bron"), {bron});
        struct Object {
            QString type, naam, sql;
        };
        std::vector<Object> objecten;
        if (ok) {
            auto q = db.Query(QStringLiteral(
                "SELECT type, name, sql FROM bron.sqlite_master WHERE sql IS NOT NULL "
                "AND name NOT LIKE 'sqlite_%' ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END"));
            ok = q.has_value();
            if (q)
                while (q->next())
                    objecten.push_back(
                        {q->value(0).toString(), q->value(1).toString(), q->value(2).toString()});
        }
        for (const auto& o : objecten) {
            if (!ok) break;
            if (!db.Exec(o.sql)) {
                ok = false;
                break;
            }
            if (o.type == QLatin1String("table"))
                ok = db.Exec("INSERT INTO main." + platform::Schema::QuoteName(o.naam) +
                             " SELECT * FROM bron." + platform::Schema::QuoteName(o.naam));
        }
        db.Exec(QStringLiteral("DETACH DATABASE bron"));
    }
    if (!ok || !isGaaf(doel)) {
        QFile::remove(doel);
        return false;
    }
    return true;
}

// Copies the file into a clean new file, which is checked before it is used.
bool maakSchoneKopie(const QString& bron, const QString& doel) {
    return vacuumInto(bron, doel) || bouwOpnieuw(bron, doel);
}

} // namespace

bool HerstelDatabase() {
    if (MDIForm1::Instance().Tag != TagBoekhouding) return false;
    const QString naam = HuidigeDatabaseNaam;
    const int antwoord = platform::MessageService::MsgBox(
        QStringLiteral("De database of het netwerk functioneert niet goed. Controleer het netwerk\n"
                       "Het programma probeert de database nu te herstellen.\n"
                       "Zorg ervoor dat u als enige aan DUVA werkt en sluit andere programmas af."),
        platform::vbOKCancel, naam);
    if (antwoord == platform::vbCancel) return false;
    GroeneMededeling("De database " + naam + " wordt nu gerepareerd. Even geduld alstublieft.");

    platform::InputBlock::Guard blokkade; // released on every way out
    SluitDatabase();
    ControleerDatabaseBestand();
    if (!DatabaseBestaat) {
        // Only a file that is truly missing is made anew.
        AdminDatabase::MaakDatabase();
        return false;
    }

    const QString bestand = AdministratieBestand();
    const QString werkBestand =
        QDir(HuidigeDatabaseDir).filePath(QStringLiteral("newdatabase") + platform::DatabaseExtension);
    bool gelukt = false;
    if (!platform::Database::IsInUse(bestand)) {
        const bool wasGaaf = isGaaf(bestand);
        if (maakSchoneKopie(bestand, werkBestand)) {
            // The original is moved aside before the repaired file takes its place, so a failed
            // move can put it back. A damaged original stays beside the repaired file (the clean
            // copy may lack what SQLite could not read); a sound one is removed afterwards.
            const QFileInfo fi(bestand);
            const QString opzij = fi.dir().filePath(
                fi.completeBaseName() + (wasGaaf ? QStringLiteral("_oud") : QStringLiteral("_voor_herstel")) +
                platform::DatabaseExtension);
            QFile::remove(opzij);
            if (QFile::rename(bestand, opzij)) {
                if (QFile::rename(werkBestand, bestand)) {
                    gelukt = true;
                    if (wasGaaf) QFile::remove(opzij);
                } else {
                    QFile::rename(opzij, bestand); // put the original back rather than lose it
                }
            }
        }
        QFile::remove(werkBestand);
    }

    OpenDatabase();
    if (gelukt) {
        GroeneMededeling("De database " + naam + " is hersteld. Druk op een toets.");
        return true;
    }
    RodeMededeling("De database " + naam + " kon niet worden hersteld.");
    return false;
}

} // namespace module1ext
