#include "bookkeeping/admin/AdminDatabase.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "platform/Schema.h"
#include "platform/VolleSchijf.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_AdministratieNaam.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

using platform::Database;
using platform::Table;

namespace AdminDatabase {

std::span<const StandaardArtikelGroep> StandaardArtikelGroepen() {
    static const StandaardArtikelGroep groepen[] = {
        {0, "Commentaarregels voor facturen", {8201, 8001, 8101}, {8001, 8101, 8201}},
        {1, "artikelgroep1", {8201, 8001, 8101}, {8001, 8101, 8201}},
        {2, "artikelgroep2", {8202, 8002, 8102}, {8002, 8102, 8202}}};
    return groepen;
}

namespace {

using Rij = std::vector<std::pair<QString, QVariant>>;

// The seed dates of the journals are written day first; one of them only reads month first.
QDate seedDatum(const QString& tekst) {
    QDate d = QDate::fromString(tekst, "d/M/yyyy");
    if (!d.isValid()) d = QDate::fromString(tekst, "M/d/yyyy");
    return d;
}

Rij instellingen() {
    return {{"Boekjaar", "9999"},
            {"Bedrijf", "Nieuwe Administratie"},
            {"versienum", 1},
            {"Adres", "Straat"},
            {"PostCode", "1234 AA"},
            {"WoonPlaats", "Woonplaats"},
            {"BTW", false},
            {"S", 1},
            {"Deb_Dagen", 14},
            {"Deb_Aanmaa", "J"},
            {"Deb_BTW", "J"},
            {"Deb_inclus", "J"},
            {"Deb_Kortin", 0},
            {"Deb_Pak_pa", "N"},
            {"Deb_N_Afdr", "J"},
            {"Deb_Memo", "N"},
            {"Cre_dagen", 30},
            {"Cre_Aanmaa", "J"},
            {"Cre_Memo", "N"},
            {"Sub_dagen", 30},
            {"Sub_Aanmaa", "J"},
            {"Sub_Memo", "N"},
            {"positie", 30},
            {"VanDatum", "01-01-1900"},
            {"TotDatum", "31-12-9999"},
            {"Boekja_van", "01-01-1900"},
            {"Boekja_tot", "31-12-2100"},
            {"kostplaats", "J"},
            {"Periode", 1},
            {"VroegsteDatum", "01-01-1900"},
            {"toonalleboekingen", true}};
}

struct Dagboek {
    const char* boek;
    const char* soort;
    int tegenreken;
    const char* datum;
};
const Dagboek dagboeken[] = {
    {"BAL", "B", 0, "1/1/2006"},        {"KAS", "N", 1000, "31/12/2006"},
    {"BANK", "N", 1020, "2/2/2006"},    {"GIRO", "N", 1030, "31/12/2006"},
    {"INKOOP", "I", 1600, "2/12/2006"}, {"FAKTUU", "F", 1300, "12/31/2006"},
    {"VERKOO", "V", 1300, "2/2/2006"},  {"MEMORI", "N", 0, "31/12/2006"},
};

struct Groep {
    const char* soort;
    int nummer;
    const char* naam;
};
const Groep groepen[] = {
    {"A", 1, "Grond en Gebouwen"},
    {"A", 8, "Autopark"},
    {"A", 10, "Liquide Middelen"},
    {"A", 13, "Vorderingen"},
    {"K", 40, "Lonen en salarissen"},
    {"K", 41, "Uitbesteed werk"},
    {"K", 42, "Gereedschapskosten"},
    {"K", 43, "Kantoorkosten"},
    {"K", 44, "Reclame- en advertentiekosten"},
    {"K", 45, "Overige verkoopkosten"},
    {"K", 46, "Kosten panden"},
    {"K", 48, "Rente- en bankkosten"},
    {"K", 49, "Afschrijvingen"},
    {"K", 70, "Inkopen"},
    {"O", 80, "Omzet hoog"},
    {"O", 81, "Omzet laag"},
    {"O", 82, "Omzet 0 %"},
    {"O", 87, "Overige opbrengsten"},
    {"P", 16, "Kortlopende schulden"},
    {"P", 18, "Langlopende schulden"},
    {"P", 91, "Saldo BTW-Rekeningen"},
    {"Q", 19, "Kapitaal"},
    {"V", 10, "Prive-ontvangsten"},
    {"V", 20, "Saldo prive-uitgaven"},
    {"V", 99, "Nog te rubriceren"},
};

struct Rekening {
    int reken;
    const char* naam;
    const char* soort;
    int groep;
    const char* tegen;
    const char* sub;
};
const Rekening rekeningen[] = {
    {100, "Grond en gebouwen", "A", 1, "", ""},
    {800, "Autopark", "A", 8, "", ""},
    {1000, "Kas", "A", 10, "T", ""},
    {1020, "Bank", "A", 10, "T", ""},
    {1030, "Giro", "A", 10, "T", ""},
    {1090, "Kruisposten", "A", 10, "", ""},
    {1300, "Debiteuren", "A", 13, "", "D"},
    {1600, "Crediteuren", "P", 16, "", "C"},
    {1701, "Btw hoog af te dragen", "P", 91, "", ""},
    {1702, "Btw laag af te dragen", "P", 91, "", ""},
    {1703, "Btw hoog terug te vragen", "P", 91, "", ""},
    {1704, "Btw laag terug te vragen", "P", 91, "", ""},
    {1750, "Btw betaald/terug ontvangen", "P", 91, "", ""},
    {1800, "Lening/hypotheek", "P", 18, "", ""},
    {1999, "Vermogen begin boekjaar", "Q", 19, "", ""},
    {4000, "Loonkosten", "K", 40, "", ""},
    {4100, "Werk door derden", "K", 41, "", ""},
    {4200, "Gereedschapskosten", "K", 42, "", ""},
    {4300, "Kantoorkosten", "K", 43, "", ""},
    {4400, "Reclame/advertenties", "K", 44, "", ""},
    {4500, "Overige verkoopkosten", "K", 45, "", ""},
    {4600, "Onderhoud onroerend goed", "K", 46, "", ""},
    {4620, "Vaste lasten onroerend goed", "K", 46, "", ""},
    {4680, "Huur pand", "K", 46, "", ""},
    {4720, "Kosten energie", "K", 46, "", ""},
    {4800, "Rente en bankkosten", "K", 48, "", ""},
    {4900, "Afscrhijvingen", "K", 49, "", ""},
    {7001, "Inkopen groep 1", "K", 70, "", ""},
    {7002, "Inkopen groep 2", "K", 70, "", ""},
    {8001, "Omzet hoog groep 1", "O", 80, "", ""},
    {8002, "Omzet hoog groep 2", "O", 80, "", ""},
    {8101, "Omzet laag groep 1", "O", 81, "", ""},
    {8102, "Omzet laag groep 2", "O", 81, "", ""},
    {8201, "Omzet 0 % groep 1", "O", 82, "", ""},
    {8202, "Omzet 0 % groep 2", "O", 82, "", ""},
    {8700, "Overige opbrengsten", "O", 87, "", ""},
    {9000, "Prive-uitgaven", "V", 20, "", ""},
    {9020, "Prive-ontvangsten", "V", 10, "", ""},
    {9999, "Nog te rubriceren", "V", 99, "", ""},
};

// Rates of the high and low codes in the twelve date steps of a new administration.
const double hoog[12] = {0, 12, 14, 16, 18, 19, 20, 18.5, 17.5, 19, 21, 21};
const double laag[12] = {0, 4, 4, 4, 4, 5, 6, 6, 6, 6, 6, 9};

bool vulSeeds(Database& db, QString* fout) {
    auto tabel = [](const char* n) { return AdminSchema::Versie1(*AdminSchema::Tabel(n)); };
    auto fail = [&](const QString& wat) {
        if (fout) *fout = wat + ": " + db.LastError();
        return false;
    };
    if (!AdminSchema::VoegRijToe(db, tabel("TABELA"), instellingen())) return fail("TABELA");
    const Table c = tabel("TABELC");
    for (const auto& d : dagboeken)
        if (!AdminSchema::VoegRijToe(db, c,
                                     {{"boek", d.boek},
                                      {"DB_Soort", d.soort},
                                      {"Tegenreken", d.tegenreken},
                                      {"Datum", seedDatum(d.datum)},
                                      {"Boekbedrag", 0},
                                      {"BoekPeriod", 0},
                                      {"Bank_Reken", "0"},
                                      {"Regels", 0}}))
            return fail("TABELC");
    const Table e = tabel("TABELE");
    for (const auto& g : StandaardArtikelGroepen())
        if (!AdminSchema::VoegRijToe(db, e,
                                     {{"art_groep", g.groep},
                                      {"art_gr_naa", g.naam},
                                      {"art_gr_bt0", g.bt[0]},
                                      {"art_gr_bt1", g.bt[1]},
                                      {"art_gr_bt2", g.bt[2]}}))
            return fail("TABELE");
    const Table f = tabel("TABELF");
    for (int n = 1; n <= 2; ++n)
        if (!AdminSchema::VoegRijToe(db, f,
                                     {{"art_nummer", n},
                                      {"art_groep", n},
                                      {"art_naamko", QStringLiteral("artikel %1").arg(n)},
                                      {"art_naamla", QStringLiteral("omschrijving van artikel %1").arg(n)},
                                      {"art_vrkeen", "stuks"},
                                      {"art_vrkpry", n == 1 ? 10.0 : 15.0},
                                      {"art_vrkbtw", 1}}))
            return fail("TABELF");
    const Table g = tabel("TABELG");
    for (const auto& gr : groepen)
        if (!AdminSchema::VoegRijToe(
                db, g, {{"reken_soor", gr.soort}, {"groep_num", gr.nummer}, {"groep_naam", gr.naam}}))
            return fail("TABELG");
    const Table h = tabel("TABELH");
    for (int n = 1; n <= 75; ++n)
        if (!AdminSchema::VoegRijToe(db, h, {{"regelnummer", n}})) return fail("TABELH");
    const Table r = tabel("TABELR");
    for (const auto& rk : rekeningen) {
        Rij rij{{"reken", rk.reken}, {"naamrekeni", rk.naam}, {"soort", rk.soort},
                {"groep", rk.groep}, {"bedrag", 0.0},         {"bedragv", 0.0}};
        if (*rk.tegen) rij.emplace_back("tegen_reke", rk.tegen);
        if (*rk.sub) rij.emplace_back("subadmin", rk.sub);
        if (!AdminSchema::VoegRijToe(db, r, rij)) return fail("TABELR");
    }
    const Table w = tabel("TABELW");
    for (int code = 1; code <= 20; ++code) {
        Rij rij{{"BTW_ID", code}, {"BTW_REK", code <= 4 ? 1700 + code : 0}};
        for (int i = 0; i < 12; ++i) {
            const double perc = code > 4 ? 0 : (code % 2 == 1 ? hoog[i] : laag[i]);
            rij.emplace_back(QStringLiteral("BTW_PERC%1").arg(i + 1), perc);
        }
        if (!AdminSchema::VoegRijToe(db, w, rij)) return fail("TABELW");
    }
    return true;
}

} // namespace

QString DatabasePad(const QString& databaseDir, const QString& map, const QString& naam) {
    return QDir(QDir(databaseDir).filePath(map)).filePath(naam + platform::DatabaseExtension);
}

namespace {

// The full layout and seed rows of a version-1 administration, written into the new file `pad`.
bool vulLayout(const QString& pad, QString* fout) {
    return platform::DatabaseFile::FillNew(
        pad,
        [&](Database& db) {
            for (const auto& huidig : AdminSchema::Tabellen())
                if (!db.Exec(platform::Schema::CreateTableSql(AdminSchema::Versie1(huidig)))) return false;
            if (!vulSeeds(db, fout)) return false;
            for (const auto& t : AdminSchema::Tabellen())
                for (const auto& sql : platform::Schema::CreateIndexSql(t))
                    if (!db.Exec(sql)) return false;
            return true;
        },
        fout);
}

// Makes `pad` whole through `bouw` when it is not there yet; a file there without tables was
// never finished and is made anew.
platform::DatabaseFile::Outcome maakAlsOntbreekt(const QString& pad,
                                                 const platform::DatabaseFile::Builder& bouw) {
    platform::DatabaseFile::Options opties;
    opties.onlyWhenMissing = true;
    return platform::DatabaseFile::Replace(pad, bouw, opties);
}

} // namespace

bool MaakBestand(const QString& pad, QString* fout) {
    const auto uit = maakAlsOntbreekt(pad, vulLayout);
    if (!uit.ok() && fout) *fout = uit.error;
    return uit.ok();
}

bool MaakDemoBestand(const QString& pad, QString* fout) {
    if (!vulLayout(pad, fout)) return false;
    Database db;
    if (!db.OpenWorkFile(pad)) return false;
    const auto r = AdminUpgrade::PasDatabaseAan(db, "DEMO");
    if (!r.gelukt && fout) *fout = r.fout;
    return r.gelukt;
}

namespace {

// The file MaakDemoBestand made when the program was built, carried by the executable as it is
// (not compressed, so it is written straight from the executable's own pages).
const QString& demoBeeld() {
    static const QString pad = QStringLiteral(":/demo/DEMO.db");
    return pad;
}

bool demoBeeldAanwezig() {
    const QResource beeld(demoBeeld());
    return beeld.isValid() && beeld.size() > 0 && beeld.compressionAlgorithm() == QResource::NoCompression;
}

// Writes the built demonstration administration to the new file `pad`, readable by its owner only
// from the start. A file cut off halfway is removed; Replace checks and syncs what was written.
bool kopieerDemoBeeld(const QString& pad, QString* fout) {
    const QResource beeld(demoBeeld());
    QFile doel(pad);
    bool gelukt = platform::FileRights::OpenNewPrivate(doel) &&
                  platform::VolleSchijf::SchrijfAlles(doel, reinterpret_cast<const char*>(beeld.data()),
                                                      beeld.size(), fout) &&
                  doel.flush();
    doel.close();
    if (!gelukt) QFile::remove(pad);
    return gelukt;
}

enum class Neergezet { Ja, AlBezet, NietGelukt };

// Puts the built file at `pad`, where nothing is yet, with one wait for the disk on the file and
// one on its folder, and no lock: the file is written and synced without a name (Linux's
// O_TMPFILE) and gets its name in one step that never replaces what is there, so no process ever
// finds it half written, a killed one leaves nothing behind, and of two starting together one
// places it and the other finds it there (AlBezet). NietGelukt where the system has no such
// files or the write failed: nothing was placed, and the caller goes the usual way.
Neergezet zetDemoBeeldNeer(const QString& pad) {
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const QResource beeld(demoBeeld());
    const QByteArray map = QFile::encodeName(QFileInfo(pad).absolutePath());
    const QByteArray naam = QFile::encodeName(QFileInfo(pad).fileName());
    const int mapFd = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mapFd < 0) return Neergezet::NietGelukt;
    Neergezet uit = Neergezet::NietGelukt;
    const int fd = ::openat(mapFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        QFile f;
        const bool geschreven = f.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                                platform::VolleSchijf::SchrijfAlles(
                                    f, reinterpret_cast<const char*>(beeld.data()), beeld.size(), nullptr) &&
                                ::fsync(fd) == 0;
        const QByteArray zelf = "/proc/self/fd/" + QByteArray::number(fd);
        if (geschreven) {
            if (::linkat(AT_FDCWD, zelf.constData(), mapFd, naam.constData(), AT_SYMLINK_FOLLOW) == 0) {
                // The name lasts through a power cut before the home screen shows the file.
                ::fsync(mapFd);
                uit = Neergezet::Ja;
            } else if (errno == EEXIST) {
                uit = Neergezet::AlBezet;
            }
        }
        f.close();
        ::close(fd);
    }
    ::close(mapFd);
    return uit;
#else
    Q_UNUSED(pad);
    return Neergezet::NietGelukt;
#endif
}

} // namespace

bool MaakDemo(const QString& databaseDir) {
    const QString pad = DatabasePad(databaseDir, "DEMO", "DEMO");
    if (!QDir().mkpath(QFileInfo(pad).path())) return false;
    // Made and upgraded under its work name, so no start ever finds a half-made or version-1
    // demonstration administration under its own name. An executable that carries the file the
    // build made copies it: the layout, the seed rows and the upgrade cost a first start some
    // ninety million instructions beside the window it builds, on two cores in its way. Where
    // nothing lies yet, not even what a make or replace cut off left, it needs no lock either.
    const bool beeld = demoBeeldAanwezig();
    if (beeld && !QFileInfo::exists(pad) && !QFileInfo::exists(platform::DatabaseFile::WorkPath(pad)) &&
        !QFileInfo::exists(platform::DatabaseFile::ReadyPath(pad)) && !QFileInfo::exists(pad + "-slot") &&
        zetDemoBeeldNeer(pad) == Neergezet::Ja)
        return true;
    const auto uit = maakAlsOntbreekt(pad, beeld ? kopieerDemoBeeld : MaakDemoBestand);
    return uit.ok() || uit.result == platform::DatabaseFile::Result::AlreadyThere;
}

void WerkSchermenBij() {
    // The chooser's list shows the new administration (its summary file is written from the
    // settings row); the home screen's information grid is filled by the chooser's steps.
    if (auto* kiezen = FormRegistry::Find<frmAdministratieKiezenNew>(); kiezen && kiezen->IsLoaded())
        kiezen->ZoekAdministraties();
}

Maak MaakDatabase() {
    using namespace module1ext;
    Maak uit;
    // The names become a folder and a file: nothing is made for a name that could point
    // elsewhere (a path, "..", an empty or blank name).
    for (const QString& naam : {HuidigeDatabaseNaam, AdministratieMap})
        if (!IsVeiligeAdministratieNaam(naam)) {
            uit.fout = OnveiligeAdministratieNaamMelding(naam);
            return uit;
        }
    // The administrations always live in a folder named Database.
    QString dir = QDir::fromNativeSeparators(HuidigeDatabaseDir);
    if (!dir.contains("/Database", Qt::CaseInsensitive) && !dir.startsWith("Database", Qt::CaseInsensitive)) {
        if (dir.endsWith('/')) dir.chop(1);
        dir += "/Database";
        if (!QDir().mkpath(dir)) {
            uit.fout = QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(dir);
            return uit;
        }
        Registry::Instance().RegSave("DatabaseDir", dir); // also sets HuidigeDatabaseDir
    }
    while (dir.endsWith('/') && dir.size() > 1)
        dir.chop(1);
    HuidigeDatabaseDir = dir;

    // A database of that name lying loose in the database folder blocks the name.
    const QFileInfo los(QDir(dir).filePath(HuidigeDatabaseNaam + platform::DatabaseExtension));
    if (los.isFile() && los.size() > 0) {
        uit.resultaat = MaakResultaat::NaamBezet;
        return uit;
    }
    // An administration that is there is refused; a file without tables is one whose making was
    // cut off, and is made anew.
    auto bestaatAl = [&] {
        MDIForm1::Instance().VerwijderMededeling();
        uit.resultaat = MaakResultaat::BestaatAl;
        return uit;
    };
    using platform::DatabaseFile::FileState;
    const FileState staat = platform::DatabaseFile::Inspect(
        QDir(QDir(dir).filePath(AdministratieMap)).filePath(AdministratieMap + platform::DatabaseExtension));
    if (staat == FileState::Made || staat == FileState::Unreadable) return bestaatAl();
    if (!QDir().mkpath(QDir(dir).filePath(AdministratieMap))) {
        uit.fout =
            QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(QDir(dir).filePath(AdministratieMap));
        return uit;
    }
    NieuweAdministratie = true;
    const QString pad = DatabasePad(dir, AdministratieMap, HuidigeDatabaseNaam);
    const auto gemaakt = maakAlsOntbreekt(pad, vulLayout);
    if (gemaakt.result == platform::DatabaseFile::Result::AlreadyThere) return bestaatAl();
    if (!gemaakt.ok()) {
        uit.fout = gemaakt.error;
        return uit;
    }
    // Opened as every administration is: brought to the current layout before anything reads it.
    if (AdministratieOpenen::Open(pad) != OpenUitkomst::Geopend) {
        uit.fout =
            QStringLiteral("De nieuwe administratie %1 kon niet worden geopend.").arg(HuidigeDatabaseNaam);
        return uit;
    }
    WerkSchermenBij();
    uit.resultaat = MaakResultaat::Aangemaakt;
    return uit;
}

} // namespace AdminDatabase
