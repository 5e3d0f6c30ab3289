#include "shell/Registry.h"
#include "platform/DraadVoorrang.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "support/TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QSettings>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>

using namespace module1ext;

namespace {

// Puts a value in every mirrored global that no rule produces, so a rule that does not run shows.
void bederfSpiegels() {
    HuidigeDatabaseNaam = VorigeDatabaseNaam = HuidigeDatabaseDir = "?";
    HuidigeGridRij = HuidigeSchermGrootte = HuidigeFontGrootte = -7;
    SplashSchermWaarde = GridKolomIndex = GridRegelNummer = RelatieMenuKeuze = RelatieSubMenuKeuze = -7;
    StandaardRekeningJN = StartWachtwoord = DatabaseComputerNaam = BewaardKlantNummer = "?";
}

// The store as another program run would see it.
std::unique_ptr<QSettings> store(const QString& login = {}) {
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QCoreApplication::organizationName(),
                                         QCoreApplication::applicationName() + login);
    s->beginGroup("Instelling");
    return s;
}

struct SpiegelRegel {
    QString key;
    QString waarde;
    std::function<QString()> spiegel;
    QString naLezen;
    QString naBewaren;
};

QString getal(double d) {
    return QString::number(d);
}

} // namespace

class RegistryTest : public SuiteTest {};

TEST_F(RegistryTest, EveryKnownKeyKeepsItsGlobalInStepWithItsDefault) {
    const QString databaseMap = QDir(ProgramDir()).filePath("Database");
    const QString computer = GetComputerNaam();
    ASSERT_FALSE(computer.isEmpty());
    const std::vector<SpiegelRegel> regels = {
        {"RelatieMenu", "", [] { return getal(RelatieMenuKeuze); }, "0", "0"},
        {"RelatieMenu", "3", [] { return getal(RelatieMenuKeuze); }, "3", "3"},
        {"RelatieMenu", "2,5", [] { return getal(RelatieMenuKeuze); }, "2", "2"},
        {"RelatieMenu", "3,5", [] { return getal(RelatieMenuKeuze); }, "4", "4"},
        {"RelatieMenu", "abc", [] { return getal(RelatieMenuKeuze); }, "0", "0"},
        {"RelatieSubMenu", "4", [] { return getal(RelatieSubMenuKeuze); }, "4", "4"},
        {"DatabaseNaamF10", "", [] { return VorigeDatabaseNaam; }, "DEMO", "DEMO"},
        {"DatabaseNaamF10", "Bakker", [] { return VorigeDatabaseNaam; }, "Bakker", "Bakker"},
        {"DatabaseNaam", "", [] { return HuidigeDatabaseNaam; }, "DEMO", "DEMO"},
        {"DatabaseNaam", "Jansen", [] { return HuidigeDatabaseNaam; }, "Jansen", "Jansen"},
        {"DatabaseDir", "", [] { return HuidigeDatabaseDir; }, databaseMap, databaseMap},
        {"DatabaseDir", "/data/adm", [] { return HuidigeDatabaseDir; }, "/data/adm", "/data/adm"},
        {"DatabaseX", "abc", [] { return getal(HuidigeGridRij); }, "1", "1"},
        {"DatabaseX", "2,5", [] { return getal(HuidigeGridRij); }, "2.5", "2.5"},
        {"SchermGrootte", "", [] { return getal(HuidigeSchermGrootte); }, "9", "9"},
        {"SchermGrootte", "10", [] { return getal(HuidigeSchermGrootte); }, "10", "10"},
        {"SplashSchermKEL", "1", [] { return getal(SplashSchermWaarde); }, "1", "1"},
        {"SplashSchermKEL", "ja", [] { return getal(SplashSchermWaarde); }, "0", "0"},
        {"SplashSchermDUVA", "1", [] { return getal(SplashSchermWaarde); }, "1", "1"},
        {"FontFactuur", "", [] { return getal(HuidigeFontGrootte); }, "9", "9"},
        {"FontRelaties", "8", [] { return getal(HuidigeFontGrootte); }, "8", "8"},
        {"FontAanmaningen", "x", [] { return getal(HuidigeFontGrootte); }, "9", "9"},
        {"FontPeriodieken", "10", [] { return getal(HuidigeFontGrootte); }, "10", "10"},
        {"FontReken", "7", [] { return getal(HuidigeFontGrootte); }, "7", "7"},
        {"FontSaldi", "11,5", [] { return getal(HuidigeFontGrootte); }, "11.5", "11.5"},
        {"StandaardRekening", "", [] { return StandaardRekeningJN; }, "J", "J"},
        {"StandaardRekening", "N", [] { return StandaardRekeningJN; }, "N", "N"},
        {"Wachtwoord", "", [] { return StartWachtwoord; }, "", ""},
        {"Wachtwoord", "geheim", [] { return StartWachtwoord; }, "geheim", "geheim"},
        {"KolomIndex", "abc", [] { return getal(GridKolomIndex); }, "0", "0"},
        {"KolomIndex", "5", [] { return getal(GridKolomIndex); }, "5", "5"},
        // Reading sets the row to return to; saving moves the remembered grid row instead.
        {"RegelNummer", "12", [] { return getal(GridRegelNummer); }, "12", "-7"},
        {"RegelNummer", "12", [] { return getal(HuidigeGridRij); }, "-7", "12"},
        {"RegelNummer", "", [] { return getal(GridRegelNummer); }, "0", "-7"},
        {"RegelNummer", "abc", [] { return getal(HuidigeGridRij); }, "-7", "0"},
        {"ComputerNaam", "server1", [] { return DatabaseComputerNaam; }, "SERVER1", "server1"},
        {"ComputerNaam", "", [] { return DatabaseComputerNaam; }, computer, computer},
        {"BedrijfsNrDUVA", "10.001", [] { return BewaardKlantNummer; }, "10.001", "10.001"},
        {"BedrijfsNrDUVA", "", [] { return BewaardKlantNummer; }, "", ""},
    };
    for (const SpiegelRegel& r : regels) {
        SCOPED_TRACE((r.key + " = '" + r.waarde + "'").toStdString());
        bederfSpiegels();
        Registry::Instance().RegSave(r.key, r.waarde);
        EXPECT_EQ(r.spiegel(), r.naBewaren);
        EXPECT_EQ(store()->value(r.key).toString(), r.waarde);

        bederfSpiegels();
        Registry::Instance().RegGet(r.key);
        EXPECT_EQ(r.spiegel(), r.naLezen);
        EXPECT_EQ(Registry::Instance().Key, r.key);
        EXPECT_EQ(Registry::Instance().setting, r.waarde);
    }
}

TEST_F(RegistryTest, AKeyNeverWrittenReadsEmptyAndGivesTheDefault) {
    Registry& reg = Registry::Instance();
    EXPECT_EQ(reg.AppName, "Test");
    EXPECT_EQ(reg.section, "Instelling");
    bederfSpiegels();
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(reg.setting, "");
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    reg.RegGet("SchermGrootte");
    EXPECT_EQ(HuidigeSchermGrootte, 9);
}

TEST_F(RegistryTest, KeysIgnoreCaseInTheStoreButNotInTheMirroring) {
    Registry& reg = Registry::Instance();
    reg.RegSave("DatabaseNaam", "Jansen");
    reg.RegSave("databasenaam", "Pietersen");
    EXPECT_EQ(HuidigeDatabaseNaam, "Jansen");
    EXPECT_EQ(reg.Key, "databasenaam");

    // One stored value, under the name it was first written with.
    const QStringList keys = store()->childKeys();
    EXPECT_EQ(keys, QStringList{"DatabaseNaam"});
    reg.RegGet("Databasenaam");
    EXPECT_EQ(reg.setting, "Pietersen");
    EXPECT_EQ(HuidigeDatabaseNaam, "Jansen");
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(HuidigeDatabaseNaam, "Pietersen");

    reg.RegDel("DATABASENAAM");
    EXPECT_TRUE(store()->childKeys().isEmpty());
}

TEST_F(RegistryTest, WindowPositionsAlwaysReadAsZero) {
    Registry& reg = Registry::Instance();
    reg.RegSave("FormLeft", "120");
    EXPECT_EQ(reg.setting, "120");
    reg.RegGet("FormLeft");
    EXPECT_EQ(reg.setting, "0");
    EXPECT_EQ(store()->value("FormLeft").toString(), "120");
}

TEST_F(RegistryTest, UnknownKeysAreStoredWithoutTouchingAGlobal) {
    Registry& reg = Registry::Instance();
    bederfSpiegels();
    reg.RegSave("EigenSleutel", "waarde");
    reg.RegGet("EigenSleutel");
    EXPECT_EQ(reg.setting, "waarde");
    EXPECT_EQ(HuidigeDatabaseNaam, "?");
    EXPECT_EQ(HuidigeGridRij, -7);
    reg.RegDel("EigenSleutel");
    reg.RegGet("EigenSleutel");
    EXPECT_EQ(reg.setting, "");
}

TEST_F(RegistryTest, AnyTextComesBackAsItWasSaved) {
    for (const QString& tekst :
         {QString("Jansen, Pietersen & Zn"), QString("@Variant(x)"), QString("a;b=c\\d"),
          QString::fromUtf8("Café \"De Hoek\""), QString("  spaties  "), QString("true")}) {
        Registry::Instance().RegSave("BedrijfsNrDUVA", tekst);
        Registry::Reset(); // a new run reads it from the file
        Registry::Instance().RegGet("BedrijfsNrDUVA");
        EXPECT_EQ(Registry::Instance().setting, tekst);
        EXPECT_EQ(BewaardKlantNummer, tekst);
    }
}

TEST_F(RegistryTest, EachLoginNameHasItsOwnSettings) {
    Registry& reg = Registry::Instance();
    reg.RegSave("DatabaseNaam", "Voorlogin");
    LoginNaam = "piet";
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(reg.setting, "");
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
    reg.RegSave("DatabaseNaam", "VanPiet");
    EXPECT_EQ(store("piet")->value("DatabaseNaam").toString(), "VanPiet");
    EXPECT_EQ(store()->value("DatabaseNaam").toString(), "Voorlogin");
    LoginNaam.clear();
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(HuidigeDatabaseNaam, "Voorlogin");
}

// Saving a value the file already holds leaves the file as it is (no new file in its place),
// while the global still follows; a new key, also an empty one, and a changed value are written.
TEST_F(RegistryTest, AValueAlreadyStoredIsNotWrittenAgain) {
    Registry& reg = Registry::Instance();
    reg.RegSave("DatabaseNaam", "Bakker");
    const QString bestand = store()->fileName();
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(bestand).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t eerst = inode();
    ASSERT_NE(eerst, ino_t(0));
    bederfSpiegels();
    reg.RegSave("DatabaseNaam", "Bakker");
    reg.RegSave("databasenaam", "Bakker");
    EXPECT_EQ(inode(), eerst);
    EXPECT_EQ(HuidigeDatabaseNaam, "Bakker");

    const struct {
        QString key, waarde;
    } nieuw[] = {{"DatabaseNaam", "Visser"}, {"Nieuw", ""}, {"DatabaseNaam", "bakker"}};
    for (const auto& n : nieuw) {
        const ino_t voor = inode();
        reg.RegSave(n.key, n.waarde);
        EXPECT_NE(inode(), voor) << n.key.toStdString();
        EXPECT_TRUE(store()->contains(n.key)) << n.key.toStdString();
        EXPECT_EQ(store()->value(n.key).toString(), n.waarde);
    }
}

// Values saved together (a start's) read back at once, keep the case a key was first stored
// in, and reach the file in one new file once the outermost scope has ended and its write is done,
// not before.
TEST_F(RegistryTest, ValuesSavedTogetherReadBackAtOnceAndReachTheFileOnceAtTheEnd) {
    Registry& reg = Registry::Instance();
    reg.RegSave("DatabaseNaam", "Bakker");
    const QString bestand = store()->fileName();
    const auto inhoud = [&] {
        QFile f(bestand);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(bestand).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t eerst = inode();
    {
        Registry::Samen buiten;
        {
            Registry::Samen binnen;
            reg.RegSave("databasenaam", "Visser 🚲");
            reg.RegSave("RelatieMenu", "2");
        }
        reg.RegSave("Nieuw", "é");
        reg.RegGet("DatabaseNaam");
        EXPECT_EQ(reg.setting, "Visser 🚲");
        EXPECT_EQ(HuidigeDatabaseNaam, "Visser 🚲");
        EXPECT_EQ(inode(), eerst);
        EXPECT_FALSE(inhoud().contains("RelatieMenu")) << inhoud().toStdString();
    }
    Registry::WachtOpSchrijven();
    EXPECT_NE(inode(), eerst);
    const QString tekst = inhoud();
    EXPECT_TRUE(tekst.contains("RelatieMenu=2")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("Nieuw=")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("databasenaam")) << tekst.toStdString();
    QSettings terug(bestand, QSettings::IniFormat);
    EXPECT_EQ(terug.value("Instelling/DatabaseNaam").toString(), "Visser 🚲");
    EXPECT_EQ(terug.value("Instelling/Nieuw").toString(), "é");

    // What a box the start opened saves (a start password) does not wait for the scope's end.
    Registry::Samen start;
    reg.RegSave("RelatieMenu", "3");
    QEventLoop doos;
    QTimer::singleShot(0, &doos, [&] {
        reg.RegSave("Wachtwoord", "hash ✓");
        doos.quit();
    });
    doos.exec();
    EXPECT_TRUE(inhoud().contains("RelatieMenu=3")) << inhoud().toStdString();
    EXPECT_TRUE(inhoud().contains("Wachtwoord=")) << inhoud().toStdString();
}

// While the start's side lane takes work, what a scope kept is written there, after the work given
// before it; a read meanwhile finds the value, and WachtOpSchrijven returns only once it is in the
// file.
TEST_F(RegistryTest, ValuesSavedTogetherAreWrittenOnTheSideLaneAndWaitedFor) {
    Registry& reg = Registry::Instance();
    reg.RegSave("DatabaseNaam", "Bakker");
    const QString bestand = store()->fileName();
    std::promise<void> houd;
    std::atomic<bool> losgelaten = false;
    ASSERT_TRUE(platform::DraadVoorrang::Zijbaan::Begin([f = houd.get_future().share()] { f.wait(); }));
    {
        Registry::Samen start;
        reg.RegSave("DatabaseNaam", "Smit ⚓");
    }
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(reg.setting, "Smit ⚓");
    std::thread laatLos([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        losgelaten = true;
        houd.set_value();
    });
    Registry::WachtOpSchrijven();
    EXPECT_TRUE(losgelaten);
    laatLos.join();
    platform::DraadVoorrang::Zijbaan::Sluit();
    QSettings terug(bestand, QSettings::IniFormat);
    EXPECT_EQ(terug.value("Instelling/DatabaseNaam").toString(), "Smit ⚓");
}

// The machine-wide store: what one call writes another reads back, from the application's file
// in the machine-wide folder; names that are empty, stores that cannot be opened or written and
// values that are no text are refused with their reason, and a read then gives the default.
TEST_F(RegistryTest, TheMachineWideStoreKeepsStringsAndSaysWhyItCannot) {
    auto& r = Registry::Instance();
    const QString oud = Registry::MachineMap;
    Registry::MachineMap = ScratchPath("machine");
    QString fout = "?";
    ASSERT_TRUE(r.SaveStringSetting("Brookval", "Instelling", "Welkom", "Café 🍞 Über", &fout));
    EXPECT_EQ(fout, "");
    ASSERT_TRUE(r.SaveStringSetting("Brookval", "Instelling", "Leeg", "", &fout));
    EXPECT_TRUE(QFile::exists(ScratchPath("machine/Brookval.ini")));
    EXPECT_EQ(r.GetStringSetting("Brookval", "Instelling", "Welkom", "standaard", &fout), "Café 🍞 Über");
    EXPECT_EQ(r.GetStringSetting("Brookval", "Instelling", "Leeg", "standaard", &fout), "");
    EXPECT_EQ(r.GetStringSetting("Brookval", "Instelling", "Nooit", "standaard", &fout), "standaard");
    EXPECT_EQ(r.GetStringSetting("Brookval", "Anders", "Welkom", "standaard", &fout), "standaard");
    EXPECT_EQ(r.GetStringSetting("Onbekend", "Instelling", "Welkom", "standaard", &fout), "standaard");
    EXPECT_EQ(fout, ""); // absence is no failure
    // The per-user settings are another store.
    r.RegGet("Welkom");
    EXPECT_EQ(r.setting, "");

    // A value that is no text (a list, as the file may hold one).
    {
        QFile f(ScratchPath("machine/Lijst.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Instelling]\nWaarden=een, twee\n");
    }
    // A store that is there but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(ScratchPath("machine/Map.ini")));
    const struct {
        const char* app;
        const char* sectie;
        const char* sleutel;
        const char* reden;
    } lezen[] = {
        {"  ", "Instelling", "Welkom", "AppName may not be empty"},
        {"Brookval", " ", "Welkom", "Section may not be empty"},
        {"Brookval", "Instelling", "", "Key may not be empty"},
        {"Lijst", "Instelling", "Waarden", "Registry data not a string"},
        {"Map", "Instelling", "Welkom", "Could not open registry section"},
        {"../Brookval", "Instelling", "Welkom", "Could not open registry section"},
    };
    for (const auto& g : lezen) {
        SCOPED_TRACE(g.reden);
        fout.clear();
        EXPECT_EQ(r.GetStringSetting(g.app, g.sectie, g.sleutel, "standaard", &fout), "standaard");
        EXPECT_EQ(fout, g.reden);
    }

    const struct {
        const char* app;
        const char* sectie;
        const char* sleutel;
        const char* reden;
    } schrijven[] = {
        {"", "Instelling", "Welkom", "AppName may not be empty"},
        {"Brookval", "", "Welkom", "Section may not be empty"},
        {"Brookval", "Instelling", " ", "Key may not be empty"},
        {"Map", "Instelling", "Welkom", "Could not open/create registry section"},
        {"../Buiten", "Instelling", "Welkom", "Could not open/create registry section"},
    };
    for (const auto& g : schrijven) {
        SCOPED_TRACE(g.reden);
        fout.clear();
        EXPECT_FALSE(r.SaveStringSetting(g.app, g.sectie, g.sleutel, "x", &fout));
        EXPECT_EQ(fout, g.reden);
    }
    EXPECT_FALSE(QFile::exists(ScratchPath("Buiten.ini")));
    // A folder that cannot be made (a file stands in its way).
    {
        QFile f(ScratchPath("bestand"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Registry::MachineMap = ScratchPath("bestand/machine");
    EXPECT_FALSE(r.SaveStringSetting("Brookval", "Instelling", "Welkom", "x", &fout));
    EXPECT_EQ(fout, "Could not open/create registry section");
    // A folder that is there but takes no file (nothing can be written under /proc).
    Registry::MachineMap = "/proc";
    EXPECT_FALSE(r.SaveStringSetting("Brookval", "Instelling", "Welkom", "x", &fout));
    EXPECT_EQ(fout, "Could not set key value");
    Registry::MachineMap = oud;
}

// Deleting keys of the machine-wide store: a section goes with its values and the others stay; an
// application goes only once it holds no section; what is not there, an empty name and a name
// that leads out of the folder answer false and delete nothing.
TEST_F(RegistryTest, DeleteKeyRemovesASectionAndThenItsEmptyApplication) {
    auto& r = Registry::Instance();
    const QString oud = Registry::MachineMap;
    Registry::MachineMap = ScratchPath("machine");
    ASSERT_TRUE(r.SaveStringSetting("Brookval", "Instelling", "Welkom", "Café 🍞"));
    ASSERT_TRUE(r.SaveStringSetting("Brookval", "Anders", "Welkom", "blijft"));
    ASSERT_TRUE(r.SaveStringSetting("Buur", "Instelling", "Welkom", "buiten"));
    QFile(ScratchPath("Buur.ini")).open(QIODevice::WriteOnly); // beside the folder, not in it
    auto waarde = [&](const char* app, const char* sectie) {
        return r.GetStringSetting(app, sectie, "Welkom", "weg");
    };

    for (const char* mis :
         {"", "Brookval\\", "\\Instelling", "Brookval\\Nooit", "Onbekend", "Onbekend\\Instelling",
          "Brookval\\Instelling\\Welkom", "../Buur", "..\\Buur", ".Brookval"})
        EXPECT_FALSE(RegistryDelete::DeleteKey(mis)) << mis;
    EXPECT_FALSE(RegistryDelete::DeleteKey("Brookval")) << "it holds sections";
    EXPECT_EQ(waarde("Brookval", "Instelling"), "Café 🍞");
    EXPECT_TRUE(QFile::exists(ScratchPath("Buur.ini")));

    EXPECT_TRUE(RegistryDelete::DeleteKey("Brookval\\Instelling"));
    EXPECT_EQ(waarde("Brookval", "Instelling"), "weg");
    EXPECT_EQ(waarde("Brookval", "Anders"), "blijft");
    EXPECT_FALSE(RegistryDelete::DeleteKey("Brookval\\Instelling")) << "already gone";
    EXPECT_TRUE(RegistryDelete::DeleteKey("Brookval/Anders"));
    EXPECT_TRUE(RegistryDelete::DeleteKey("Brookval"));
    EXPECT_FALSE(QFile::exists(ScratchPath("machine/Brookval.ini")));
    EXPECT_EQ(waarde("Buur", "Instelling"), "buiten");

    // Another folder given as the root.
    EXPECT_TRUE(RegistryDelete::DeleteKey("Buur\\Instelling", ScratchPath("machine")));
    EXPECT_EQ(waarde("Buur", "Instelling"), "weg");
    Registry::MachineMap = oud;
}
