#include "shell/module1ext_Database.h"

#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "platform/InputBlock.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Schema.h"
#include "platform/VolleSchijf.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_AdministratieNaam.h"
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
    if (ControleerServiceDatabaseActie && !ControleerServiceDatabaseActie(*DatabaseVerbinding)) {
        RodeMededeling("De database kan niet worden bijgewerkt: " + DatabaseVerbinding->LastError());
        return true;
    }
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
    // A name that could not be a folder of its own (a path, "..", a blank) counts as no name.
    if (HuidigeDatabaseNaam.contains(QLatin1String("DUVA"), Qt::CaseInsensitive) ||
        !IsVeiligeAdministratieNaam(HuidigeDatabaseNaam))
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
        // The product opens, checks and upgrades the file before anything reads it; the
        // connection object it leaves is the one to look at afterwards.
        const OpenUitkomst uitkomst =
            OpenAdministratieActie
                ? OpenAdministratieActie(pad)
                : (DatabaseVerbinding->Open(pad) ? OpenUitkomst::Geopend : OpenUitkomst::Mislukt);
        if (uitkomst == OpenUitkomst::NietGemaakt) {
            MenuRoute::ToonScherm(QStringLiteral("frmAdministratieKiezenNew"));
            return false;
        }
        const bool open =
            uitkomst == OpenUitkomst::Geopend && DatabaseVerbinding && DatabaseVerbinding->IsOpen();
        if (open && !KopierenActief)
            MDIForm1::Instance().PanelText(
                2, "Het programma gebruikt: " + HuidigeDatabaseNaam + platform::DatabaseExtension,
                Kleur::ActieveRand, Kleur::VensterTekst, 0);
        return open;
    }
    MenuRoute::ToonScherm(QStringLiteral("frmAdministratieKiezenNew"));
    return false;
}

// Writes the administration-open marker of the open administration. The marker only tells the next
// start that this one ended without closing the administration, which then has its accounts
// checked; so its commit need not wait for the disk. A marker set at the start that a power cut
// takes back matters only when nothing was saved after it (every save waits for the disk and takes
// the file's earlier writes with it), and then the check has nothing to find; a marker cleared at
// the close that a power cut takes back makes the next start check the accounts once. Stored as 0
// or 1 (an integer), the marker's change is one byte of its row rewritten in place, beside the
// file's change counter in its first sector, so a power cut leaves each as it was or as it became
// and cannot damage the file. Any other stored value is written with the wait, as every save is.
void schrijfOpenMarkering(bool open) {
    auto& db = *DatabaseVerbinding;
    // Written at every start and close: the fixed statements are kept on the connection.
    const bool eenByte =
        db.ScalarKept(QStringLiteral("SELECT min(typeof(MVorig) = 'integer' AND MVorig IN (0, 1)) FROM TABELA")).toInt() == 1;
    const QVariant wachten = eenByte ? db.ScalarKept(QStringLiteral("PRAGMA synchronous")) : QVariant();
    if (eenByte && wachten.isValid()) db.ExecKept(QStringLiteral("PRAGMA synchronous = OFF"));
    db.ExecKept(QStringLiteral("UPDATE TABELA SET MVorig = ?"), {open ? 1 : 0});
    if (eenByte && wachten.isValid()) db.Exec(QStringLiteral("PRAGMA synchronous = %1").arg(wachten.toInt()));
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

bool BestaatTabel(const QString& databaseNaam, const QString& tabelNaam, bool* leesFout) {
    if (leesFout) *leesFout = false;
    if (databaseNaam.isEmpty() || !IsVeiligeAdministratieNaam(databaseNaam)) return false;
    const QString pad = DatabaseBestandVan(databaseNaam);
    if (!bestaat(pad)) {
        GroeneMededeling(DatabaseMelding::StartMetDemo);
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        return false;
    }
    // The program's own connection on this very file answers without a second one (which opens
    // the file and reads its schema anew, at every start and close).
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen() &&
        QFileInfo(DatabaseVerbinding->Path()).canonicalFilePath() == QFileInfo(pad).canonicalFilePath())
        return DatabaseVerbinding->HasTable(tabelNaam);
    platform::Database prive;
    if (!prive.Open(pad)) {
        if (leesFout) *leesFout = true;
        return false;
    }
    for (const QString& t : prive.Tables())
        if (t.compare(tabelNaam, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ControleerAdministratie(bool mvorig) {
    if (MDIForm1::Instance().Tag != TagBoekhouding) return;
    if (IsNiets(DatabaseVerbinding)) return;
    // The name is used whole: a shortened name would point at a folder that does not exist.
    bool leesFout = false;
    if (!BestaatTabel(HuidigeDatabaseNaam, QStringLiteral("TABELA"), &leesFout)) {
        // A file that is there but cannot be read is not a missing administration: its opening
        // has reported it (and offered the repair); the setting keeps its name.
        if (leesFout) {
            if (DatabaseVerbinding->IsOpen())
                RodeMededeling(DatabaseMelding::NietLeesbaar(HuidigeDatabaseNaam));
            return;
        }
        Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
        OpenDatabase();
        return;
    }
    const bool open = DatabaseVerbinding && DatabaseVerbinding->IsOpen();
    if (open) {
        // An administration without its settings row cannot be worked in, whatever period an
        // earlier administration left in memory.
        if (DatabaseVerbinding->ScalarKept(QStringLiteral("SELECT count(*) FROM TABELA")).toInt() == 0) {
            RodeMededeling(DatabaseMelding::ErnstigeFouten);
            Registry::Instance().RegSave(QStringLiteral("DatabaseNaam"), QStringLiteral("DEMO"));
            return;
        }
        if (auto q = DatabaseVerbinding->QueryKept(QStringLiteral("SELECT Boekja_van, Boekja_tot FROM TABELA"));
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
    if (mvorig && DatabaseVerbinding->ScalarKept(QStringLiteral("SELECT MVorig FROM TABELA")).toInt() != 0 &&
        ControleerRekeningenActie)
        ControleerRekeningenActie();
    schrijfOpenMarkering(mvorig);
}

void WisOpenMarkering() {
    if (DatabaseVerbinding && DatabaseVerbinding->IsOpen() &&
        DatabaseVerbinding->HasTable(QStringLiteral("TABELA")))
        schrijfOpenMarkering(false);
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

bool vacuumInto(const QString& bron, const QString& doel, QString* schijfVol) {
    QFile::remove(doel);
    {
        platform::Database db;
        if (!db.Open(bron)) return false;
        // The copy is the firm's books: owner-only from its creation (VACUUM INTO makes a missing
        // file with the process's mask, and fills an empty one it is given). A file that cannot be
        // made fails the VACUUM INTO below, with its reason.
        platform::FileRights::CreatePrivate(doel);
        if (!db.Exec(QStringLiteral("VACUUM INTO ?"), {doel})) {
            if (platform::VolleSchijf::NoemtVolleSchijf(db.LastError())) *schijfVol = db.LastError();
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
bool bouwOpnieuw(const QString& bron, const QString& doel, QString* schijfVol) {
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
            // The record that the stored account totals are current speaks of every line; what
            // is rebuilt from what could still be read may lack some, so it is not taken over
            // (the totals are summed again at the next save).
            if (o.type == QLatin1String("table") && !o.naam.startsWith(QLatin1String("TotalenStand")))
                ok = db.Exec("INSERT INTO main." + platform::Schema::QuoteName(o.naam) +
                             " SELECT * FROM bron." + platform::Schema::QuoteName(o.naam));
        }
        if (!ok && platform::VolleSchijf::NoemtVolleSchijf(db.LastError())) *schijfVol = db.LastError();
        db.Exec(QStringLiteral("DETACH DATABASE bron"));
    }
    if (!ok || !isGaaf(doel)) {
        QFile::remove(doel);
        return false;
    }
    return true;
}

// Copies the file into a clean new file, which is checked before it is used. Where the disk had
// no room for it, `schijfVol` says so in the database's words.
bool maakSchoneKopie(const QString& bron, const QString& doel, QString* schijfVol) {
    return vacuumInto(bron, doel, schijfVol) || bouwOpnieuw(bron, doel, schijfVol);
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
        if (MaakAdministratieActie) MaakAdministratieActie();
        return false;
    }

    // The clean copy takes the file's name in one rename. A damaged original is kept for good
    // beside it (the copy may lack what SQLite could not read), each repair under a number of
    // its own; a sound original holds nothing the copy lacks. A read-only file, or one another
    // program holds open, is left as it is.
    namespace bestand = platform::DatabaseFile;
    const QString pad = AdministratieBestand();
    bestand::Options opties;
    if (!isGaaf(pad)) opties.keepOldAs = bestand::FreeCopyName(pad, QStringLiteral("_voor_herstel"));
    const auto uit = bestand::Replace(
        pad, [&](const QString& werk, QString* fout) { return maakSchoneKopie(pad, werk, fout); }, opties);

    OpenDatabase();
    if (uit.ok()) {
        GroeneMededeling("De database " + naam + " is hersteld. Druk op een toets.");
        return true;
    }
    const bool eigenReden = uit.result == bestand::Result::ReadOnly || uit.result == bestand::Result::InUse ||
                            uit.result == bestand::Result::Busy ||
                            uit.result == bestand::Result::OpenedMeanwhile;
    // A disk without room is said as such, in the words every other write uses.
    const bool zeggen = eigenReden || platform::VolleSchijf::NoemtVolleSchijf(uit.error);
    RodeMededeling("De database " + naam + " kon niet worden hersteld." +
                   (zeggen ? " " + uit.error : QString()));
    return false;
}

} // namespace module1ext
