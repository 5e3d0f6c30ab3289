/*
 * Makes and removes a fixed series of numbered folders, each with a copy of one source database
 * and, if present, of its summary. Command1_Click closes the connection, runs one of two static
 * functions, opens the connection again and then shows the outcome. Those functions work on the
 * folder they are given and return a text: empty for success, otherwise the reason they stopped.
 * Both take their folder names from testNaam, so removal looks for the same names that creation
 * used.
 */
#include "shell/frmTestDirectories.h"

#include "platform/Database.h"
#include "platform/InputBlock.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// The demonstration administration as the program makes it, and the summary file the
// administration chooser keeps beside it.
QString bronDatabase(const QDir& d) {
    return d.filePath(QStringLiteral("DEMO/DEMO") + platform::DatabaseExtension);
}
QString bronSamenvatting(const QDir& d) {
    return d.filePath(QStringLiteral("DEMO/DEMO.txt"));
}
// Goes through UTF-16, so a folder name with accented letters does not depend on the narrow
// character encoding of the system.
std::filesystem::path pad(const QString& p) {
    return std::filesystem::path(p.toStdU16String());
}
QString testNaam(int i) {
    return QStringLiteral("demo%1").arg(i);
}

} // namespace

frmTestDirectories::frmTestDirectories() : Form(QStringLiteral("frmTestDirectories")) {
    ZetRand(Rand::VastZonderKnoppen, QSize(3120, 1515));
    SetCaption(QStringLiteral("TestDirectories"));
    setFixedSize(platform::Twips::ToPixels(3120), platform::Twips::ToPixels(1515));
    auto* lay = new QVBoxLayout(this);
    const char* teksten[3] = {"Maak TestDirectories aan", "Verwijder TestDirectories", "Afsluiten"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(teksten[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        lay->addWidget(Command1[i]);
    }
}

// Stops at the first failure and undoes nothing: if folder 7 fails, demo1 to demo6 stay as new
// copies and demo8 onwards is left as it was.
QString frmTestDirectories::MaakTestDirectories(const QString& databaseMap) {
    namespace fs = std::filesystem;
    const QDir d(databaseMap);
    const QString db = bronDatabase(d), txt = bronSamenvatting(d);
    // Checked before any folder is removed, so a missing source costs nothing.
    if (!QFileInfo(db).isFile())
        return QStringLiteral("De demonstratie-administratie %1 ontbreekt. Er is niets aangemaakt.")
            .arg(QDir::toNativeSeparators(db));
    const bool metSamenvatting = QFileInfo(txt).isFile();
    const fs::path bronDb = pad(db), bronTxt = pad(txt);
    std::error_code fout;
    for (int i = 1; i <= Aantal; ++i) {
        const QString naam = testNaam(i);
        const QString map = d.filePath(naam);
        const fs::path m = pad(map);
        // A folder that does not exist is no error for remove_all, so a first run passes here.
        // Removing it first also gets rid of leftover files and clears the way for
        // create_directory.
        fs::remove_all(m, fout);
        if (fout)
            return QStringLiteral("De map %1 kan niet worden verwijderd.").arg(QDir::toNativeSeparators(map));
        // create_directory returns false without an error when the folder already exists, so the
        // return value and the error code are both tested.
        if (!fs::create_directory(m, fout) || fout)
            return QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(QDir::toNativeSeparators(map));
        const fs::path doel = m / pad(naam + platform::DatabaseExtension);
        if (!fs::copy_file(bronDb, doel, fs::copy_options::overwrite_existing, fout) || fout)
            return QStringLiteral("%1 kan niet worden gekopieerd naar %2.")
                .arg(QDir::toNativeSeparators(db), QDir::toNativeSeparators(map));
        if (metSamenvatting) {
            const fs::path samenvatting = m / pad(naam + QStringLiteral(".txt"));
            if (!fs::copy_file(bronTxt, samenvatting, fs::copy_options::overwrite_existing, fout) || fout)
                return QStringLiteral("%1 kan niet worden gekopieerd naar %2.")
                    .arg(QDir::toNativeSeparators(txt), QDir::toNativeSeparators(map));
            // The copy is an ordinary file, whatever the source's attributes were.
            fs::permissions(samenvatting,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read,
                            fout);
        }
    }
    return {};
}

QString frmTestDirectories::VerwijderTestDirectories(const QString& databaseMap) {
    const QDir d(databaseMap);
    std::error_code fout;
    for (int i = 1; i <= Aantal; ++i) {
        const QString map = d.filePath(testNaam(i));
        // Missing numbers in the series are passed over without an error; a real failure ends the
        // loop, with the lower numbers already gone.
        std::filesystem::remove_all(pad(map), fout);
        if (fout)
            return QStringLiteral("De map %1 kan niet worden verwijderd.").arg(QDir::toNativeSeparators(map));
    }
    return {};
}

void frmTestDirectories::Command1_Click(int index) {
    using namespace module1ext;
    // Lives until the end of the handler, so it also spans the reopening and the message.
    platform::InputBlock::Guard stil;
    SluitDatabase();
    QString fout, gedaan;
    if (index == 0) {
        fout = MaakTestDirectories(HuidigeDatabaseDir);
        gedaan = QStringLiteral("Er zijn %1 testadministraties aangemaakt.").arg(Aantal);
    } else if (index == 1) {
        fout = VerwijderTestDirectories(HuidigeDatabaseDir);
        gedaan = QStringLiteral("De testadministraties zijn verwijderd.");
    } else {
        Unload();
    }
    // Reached from the three branches alike, so the close button reopens the connection too.
    OpenDatabase();
    // gedaan is filled in whether or not the work succeeded, so fout has to be tested first. The
    // close button leaves both empty and shows nothing.
    if (!fout.isEmpty())
        RodeMededeling(fout);
    else if (!gedaan.isEmpty())
        GroeneMededeling(gedaan);
}

bool frmTestDirectories::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}
