/*
 * Gives each test a process of its own in miniature: SetUp resets the process state, then points
 * the program folder, the settings and the installation file into one new temporary folder. The
 * path helpers read that folder, so they work only between SetUp and TearDown.
 */
#include "TestFixture.h"

#include "platform/DocumentOpener.h"
#include "platform/FileDialogService.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>

void SuiteTest::SetUp() {
    platform::ProcessState::ResetAll();
    dir_ = std::make_unique<QTemporaryDir>();
    // A failure here ends SetUp at once, before any path is redirected; TearDown still runs.
    ASSERT_TRUE(dir_->isValid());
    QDir(dir_->path()).mkpath("programma");
    QDir(dir_->path()).mkpath("settings");
    QDir(dir_->path()).mkpath("scratch");
    QDir(dir_->path()).mkpath("installatie");
    platform::ProgramFolder::SetPath(dir_->filePath("programma"));
    // Qt applies a new path only to QSettings objects made afterwards, so this comes before the
    // test body.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_->filePath("settings"));
    // The installation's system-wide settings, which a user cannot write, come from a folder of
    // the test's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir_->filePath("installatie"));
    Installatie::ZetBestand(QDir(dir_->filePath("installatie"))
                                .filePath(QCoreApplication::organizationName() + "/Installatie.ini"));
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    platform::MessageService::SetScripted(true);
    platform::FileDialogService::SetScripted(true);
    platform::DocumentOpener::SetRecording(true);
}

void SuiteTest::TearDown() {
    platform::ProcessState::ResetAll();
    platform::ProgramFolder::Reset();
    // Deletes the folder with its contents, after the state and program folder that used it are
    // reset.
    dir_.reset();
}

QString SuiteTest::ProgramDir() const {
    return dir_->filePath("programma");
}

QString SuiteTest::ScratchPath(const QString& name) const {
    return dir_->filePath("scratch/" + name);
}

QString SuiteTest::Paneel3() {
    return MDIForm1::Instance().PanelTekst(3);
}

void SuiteTest::WisMelding() {
    // A test that still reads GeenMelding through Paneel3 knows nothing replaced the marker.
    MDIForm1::Instance().Mededeling(GeenMelding, Kleur::Groen, Kleur::Zwart, 0);
}
