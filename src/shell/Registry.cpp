#include "shell/Registry.h"

#include "platform/DraadVoorrang.h"
#include "platform/FileRights.h"
#include "platform/ProgramFolder.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<Registry>& instance() {
    static std::unique_ptr<Registry> r;
    return r;
}

// A text that reads as a number in the user's number format. Values the program itself wrote
// with a decimal point are accepted too.
bool leesGetal(const QString& text, double& uit) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    double d = QLocale().toDouble(t, &ok);
    if (!ok) d = QLocale::c().toDouble(t, &ok);
    if (ok && std::isfinite(d)) uit = d;
    return ok && std::isfinite(d);
}

// The whole number of a text: rounded half to even and held to the 16-bit range the stored
// values were made for; a text that is no number gives 0.
int heelGetal(const QString& text) {
    double d = 0;
    if (!leesGetal(text, d)) return 0;
    d = std::nearbyint(d);
    d = std::clamp(d, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max()));
    return int(d);
}

double getalOf(const QString& text, double standaard) {
    double d = standaard;
    return leesGetal(text, d) ? d : standaard;
}

QString tekstOf(const QString& text, const QString& standaard) {
    return text.isEmpty() ? standaard : text;
}

bool isFontSleutel(const QString& key) {
    return key == "FontFactuur" || key == "FontRelaties" || key == "FontAanmaningen" ||
           key == "FontPeriodieken" || key == "FontReken" || key == "FontSaldi";
}

// Mirroring that is the same for reading and saving. Keys compare exactly, letter case
// included: "databasenaam" reaches the stored DatabaseNaam but not its global.
bool spiegelGemeenschappelijk(const QString& key, const QString& v) {
    using namespace module1ext;
    if (key == "RelatieMenu")
        RelatieMenuKeuze = v.isEmpty() ? 0 : heelGetal(v);
    else if (key == "RelatieSubMenu")
        RelatieSubMenuKeuze = v.isEmpty() ? 0 : heelGetal(v);
    else if (key == "DatabaseNaamF10")
        VorigeDatabaseNaam = tekstOf(v, "DEMO");
    else if (key == "DatabaseNaam")
        HuidigeDatabaseNaam = tekstOf(v, "DEMO");
    else if (key == "DatabaseDir")
        HuidigeDatabaseDir = tekstOf(v, QDir(platform::ProgramFolder::Path()).filePath("Database"));
    else if (key == "DatabaseX")
        HuidigeGridRij = getalOf(v, 1);
    else if (key == "SchermGrootte")
        HuidigeSchermGrootte = getalOf(v, 9);
    else if (key == "SplashSchermKEL" || key == "SplashSchermDUVA")
        SplashSchermWaarde = heelGetal(v);
    else if (isFontSleutel(key))
        HuidigeFontGrootte = getalOf(v, 9);
    else if (key == "StandaardRekening")
        StandaardRekeningJN = tekstOf(v, "J");
    else if (key == "Wachtwoord")
        StartWachtwoord = v;
    else if (key == "KolomIndex")
        GridKolomIndex = heelGetal(v);
    else if (key == "BedrijfsNrDUVA")
        BewaardKlantNummer = v;
    else
        return false;
    return true;
}

} // namespace

namespace {

QString leegeNaam(const QString& application, const QString& section, const QString& key) {
    if (application.trimmed().isEmpty()) return QStringLiteral("AppName may not be empty");
    if (section.trimmed().isEmpty()) return QStringLiteral("Section may not be empty");
    if (key.trimmed().isEmpty()) return QStringLiteral("Key may not be empty");
    return {};
}

// The application's file in the machine-wide folder; empty for a name that would lead out of
// that folder.
QString machineBestand(const QString& application) {
    const QString naam = application.trimmed();
    if (naam.contains(QLatin1Char('/')) || naam.contains(QLatin1Char('\\')) || naam.startsWith(QLatin1Char('.')))
        return {};
    return QDir(Registry::MachineMap).filePath(naam + QStringLiteral(".ini"));
}

bool meldFout(QString* fout, const QString& reden) {
    if (fout) *fout = reden;
    return false;
}

} // namespace

bool Registry::SaveStringSetting(const QString& application, const QString& section, const QString& key,
                                 const QString& value, QString* fout) {
    if (const QString reden = leegeNaam(application, section, key); !reden.isEmpty()) return meldFout(fout, reden);
    const QString pad = machineBestand(application);
    const QFileInfo fi(pad);
    if (pad.isEmpty() || !QDir().mkpath(fi.absolutePath()) || (fi.exists() && !fi.isFile()))
        return meldFout(fout, QStringLiteral("Could not open/create registry section"));
    QSettings store(pad, QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        return meldFout(fout, QStringLiteral("Could not open/create registry section"));
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    if (store.status() != QSettings::NoError) return meldFout(fout, QStringLiteral("Could not set key value"));
    if (fout) fout->clear();
    return true;
}

QString Registry::GetStringSetting(const QString& application, const QString& section, const QString& key,
                                   const QString& standaard, QString* fout) {
    if (fout) fout->clear();
    if (const QString reden = leegeNaam(application, section, key); !reden.isEmpty()) {
        meldFout(fout, reden);
        return standaard;
    }
    const QString pad = machineBestand(application);
    const QFileInfo fi(pad);
    if (!pad.isEmpty() && !fi.exists()) return standaard; // nothing stored for the application
    if (pad.isEmpty() || !fi.isFile() || !fi.isReadable()) {
        meldFout(fout, QStringLiteral("Could not open registry section"));
        return standaard;
    }
    QSettings store(pad, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) {
        meldFout(fout, QStringLiteral("Could not open registry section"));
        return standaard;
    }
    store.beginGroup(section);
    const QVariant waarde = store.value(key);
    if (!waarde.isValid()) return standaard;
    if (waarde.typeId() != QMetaType::QString) {
        meldFout(fout, QStringLiteral("Registry data not a string"));
        return standaard;
    }
    return waarde.toString();
}

bool RegistryDelete::DeleteKey(const QString& subKey, const QString& rootKey) {
    const QStringList delen = subKey.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    if (rootKey.trimmed().isEmpty() || delen.isEmpty() || delen.size() > 2) return false;
    for (const QString& deel : delen)
        if (deel.trimmed().isEmpty()) return false;
    const QString naam = delen[0].trimmed();
    if (naam.startsWith(QLatin1Char('.'))) return false;
    const QString pad = QDir(rootKey).filePath(naam + QStringLiteral(".ini"));
    const QFileInfo fi(pad);
    if (!fi.isFile()) return false;
    QSettings store(pad, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) return false;
    if (delen.size() == 1) {
        // The application's own key goes only once its sections are gone.
        if (!store.childGroups().isEmpty()) return false;
        return QFile::remove(pad);
    }
    const QString sectie = delen[1];
    if (!store.childGroups().contains(sectie)) return false;
    store.remove(sectie);
    store.sync();
    return store.status() == QSettings::NoError && !store.childGroups().contains(sectie);
}

Registry& Registry::Instance() {
    if (!instance()) instance().reset(new Registry());
    return *instance();
}

void Registry::Reset() {
    WachtOpSchrijven();
    instance().reset();
}

Registry::Registry() : AppName(QCoreApplication::applicationName()), section("Instelling") {}

QString Registry::storedKey(QSettings& store, const QString& key) {
    const QStringList keys = store.childKeys();
    for (const QString& k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return k;
    return key;
}

namespace {
// Open Registry::Samen scopes, and the store they keep open. Another QSettings object of the same
// file would write the kept store's unsaved values out when it goes, so while one is open every
// read and save of that file goes through it.
int samenDiepte = 0;
std::unique_ptr<QSettings>& samenStore() {
    static std::unique_ptr<QSettings> s;
    return s;
}
// Whether a save went into the kept store and waits for the end of the scopes.
bool samenGewijzigd = false;

// The write of what the scopes kept (Registry::Samen), beside the main thread. Waited for by
// WachtOpSchrijven, and at exit by a program that leaves without its own end.
struct Schrijven {
    std::future<void> f;
    // (before the statics the write uses go, and before the side lane that may run it ends)
    ~Schrijven() {
        if (f.valid()) f.wait();
    }
};
std::future<void>& schrijven() {
    static Schrijven s;
    return s.f;
}

// The store of one application name, opened in `section` for as long as this lives. Each login
// name has settings of its own: the application name is the title followed by it.
class Winkel {
  public:
    Winkel(const QString& appName, const QString& section) {
        const QString naam = appName + module1ext::LoginNaam;
        auto& bewaard = samenStore();
        // Inside an event loop (a box or screen the start opened) the user may be saving what they
        // chose, a start password among it: that is written at once, with what was kept before it.
        const bool zonderLus = QThread::currentThread()->loopLevel() == 0;
        if (samenDiepte > 0 && bewaard && bewaard->applicationName() == naam) {
            s_ = bewaard.get();
            samen_ = zonderLus;
        } else {
            eigen_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 QCoreApplication::organizationName(), naam);
            s_ = eigen_.get();
            if (samenDiepte > 0 && !bewaard && zonderLus) {
                bewaard = std::move(eigen_);
                samen_ = true;
            }
        }
        s_->beginGroup(section);
    }
    ~Winkel() { s_->endGroup(); }
    Winkel(const Winkel&) = delete;
    Winkel& operator=(const Winkel&) = delete;
    QSettings* operator->() const { return s_; }
    QSettings& operator*() const { return *s_; }
    // Whether a change waits for the end of the Samen scope to be written.
    bool Samen() const { return samen_; }

  private:
    std::unique_ptr<QSettings> eigen_;
    QSettings* s_ = nullptr;
    bool samen_ = false;
};
} // namespace

Registry::Samen::Samen() {
    ++samenDiepte;
}

Registry::Samen::~Samen() {
    if (--samenDiepte > 0) return;
    std::unique_ptr<QSettings> bewaard = std::move(samenStore());
    if (!bewaard || !std::exchange(samenGewijzigd, false)) return;
    // The file is written whole and synced (Qt's lock file, a work file, its rename) on a thread
    // of its own: the start's window does not wait for the disk. Another store of the same file
    // shares what was kept, so a read or save meanwhile finds the values; the program's end
    // waits for the write (Registry::Reset).
    WachtOpSchrijven();
    QCoreApplication::removePostedEvents(bewaard.get());
    bewaard->moveToThread(nullptr);
    QSettings* los = bewaard.release();
    const auto schrijf = [los] {
        los->sync();
        delete los;
    };
    // On the start's side lane where it still runs (no thread begun beside the window's first
    // paint); else on a thread of its own, which takes no core from that paint either.
    schrijven() = platform::DraadVoorrang::Zijbaan::Ernaast(schrijf);
    if (!schrijven().valid()) schrijf();
}

void Registry::WachtOpSchrijven() {
    if (schrijven().valid()) schrijven().get();
}

void Registry::RegGet(const QString& key) {
    Key = key;
    Winkel store(AppName, section);
    setting = store->value(storedKey(*store, key)).toString();
    mirrorRead();
}

void Registry::RegSave(const QString& key, const QString& value) {
    setting = value;
    Key = key;
    Winkel store(AppName, section);
    // The settings hold the start password's hash: the file is the user's alone.
    platform::FileRights::CreatePrivate(store->fileName());
    platform::FileRights::MakePrivate(store->fileName());
    const QString stored = storedKey(*store, key);
    // A value that is already there is not written again: each write replaces the file and
    // waits for the disk, and every start saves a few settings that seldom change.
    if (!store->contains(stored) || store->value(stored).toString() != value) {
        store->setValue(stored, value);
        if (!store.Samen())
            store->sync();
        else
            samenGewijzigd = true;
    }
    mirrorSave(value);
}

void Registry::RegDel(const QString& key) {
    Key = key;
    Winkel store(AppName, section);
    store->remove(storedKey(*store, key));
    store->sync();
}

void Registry::mirrorRead() {
    using namespace module1ext;
    const QString& v = setting;
    if (spiegelGemeenschappelijk(Key, v)) return;
    if (Key == "FormLeft" || Key == "FormTop" || Key == "FormHeight" || Key == "FormWidth")
        setting = "0"; // window positions always read as 0
    else if (Key == "RegelNummer")
        GridRegelNummer = v.isEmpty() ? 0 : heelGetal(v);
    else if (Key == "ComputerNaam")
        DatabaseComputerNaam = v.isEmpty() ? GetComputerNaam() : v.toUpper();
}

void Registry::mirrorSave(const QString& value) {
    using namespace module1ext;
    if (spiegelGemeenschappelijk(Key, value)) return;
    if (Key == "RegelNummer")
        HuidigeGridRij = getalOf(value, 0); // saving moves the remembered row, not the read-back value
    else if (Key == "ComputerNaam")
        DatabaseComputerNaam = value.isEmpty() ? GetComputerNaam() : value;
}
