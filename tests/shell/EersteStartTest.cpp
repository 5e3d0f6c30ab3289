/*
 * Checks the first start on disk: VulProgrammaMap fills the program folder, can be run again over
 * a folder in use, and returns false when it cannot do its work. The last test follows a whole
 * session, from the filled folder through StartMainWindow to EndProgram, reaching the opened
 * database through the shared module1ext::DatabaseVerbinding.
 */
#include "shell/EersteStart.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class EersteStartTest : public SuiteTest {};

TEST_F(EersteStartTest, FillsTheProgramFolderAndKeepsWhatIsThere) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    for (const char* map : {"Database", "mail-map", "files", "telebank", "tmp"})
        EXPECT_TRUE(QFileInfo(QDir(ProgramDir()).filePath(map)).isDir()) << map;

    // A second start leaves the user's files alone.
    const QString bestand = QDir(ProgramDir()).filePath("files/file10.000.rtf");
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("notitie");
    f.close();
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    // The text "notitie" is 7 bytes, so a size of 7 shows that the second call neither emptied nor
    // replaced the file.
    EXPECT_EQ(QFileInfo(bestand).size(), 7);
}

TEST_F(EersteStartTest, AnUnwritableProgramFolderIsReported) {
    // A file where the program folder should be: nothing can be made inside it.
    const QString pad = ScratchPath("geen-map");
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    platform::ProgramFolder::SetPath(pad);
    EXPECT_FALSE(EersteStart::VulProgrammaMap());
}

TEST_F(EersteStartTest, TheFirstStartOpensDemoAndTheEndReleasesIt) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    Startup::StartMainWindow(Product::Boekhouding);
    const QString demo = QDir(ProgramDir()).filePath("Database/DEMO/DEMO.db");
    ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    // Both paths are made canonical, so a link or another spelling of the same file still compares
    // equal.
    EXPECT_EQ(QFileInfo(module1ext::DatabaseVerbinding->Path()).canonicalFilePath(),
              QFileInfo(demo).canonicalFilePath());
    EXPECT_TRUE(platform::Database::IsInUse(demo));

    // The window closes first and EndProgram follows; after that the connection is gone, and no
    // .ldb file may be left beside the database.
    MDIForm1::Instance().close();
    Startup::EndProgram();
    EXPECT_FALSE(module1ext::DatabaseVerbinding);
    EXPECT_FALSE(QFile::exists(QDir(ProgramDir()).filePath("Database/DEMO/DEMO.ldb")));
    EXPECT_FALSE(platform::Database::IsInUse(demo));
}
