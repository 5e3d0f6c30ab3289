#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "platform/ProgramFolder.h"
#include "shell/EersteStart.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QFile>

using platform::Database;

class EersteStartDemoTest : public SuiteTest {};

TEST_F(EersteStartDemoTest, AFreshProgramFolderGetsTheDemoAdministrationInTheCurrentLayout) {
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    const QString pad = ProgramDir() + "/Database/DEMO/DEMO.db";
    ASSERT_TRUE(QFile::exists(pad));
    {
        Database db;
        ASSERT_TRUE(db.Open(pad));
        EXPECT_EQ(AdminTest::LayoutVerschillen(db), QStringList());
        EXPECT_EQ(AdminSchema::LeesVersie(db), "20181224");
        EXPECT_EQ(AdminTest::Aantal(db, "TABELC"), 8);
        // A later start leaves what the user changed.
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf='Mijn Demo'"));
    }
    ASSERT_TRUE(EersteStart::VulProgrammaMap());
    Database db;
    ASSERT_TRUE(db.Open(pad));
    EXPECT_EQ(db.Scalar("SELECT Bedrijf FROM TABELA").toString(), "Mijn Demo");
}

TEST_F(EersteStartDemoTest, TheHiddenMenuItemAanpassenUpgradesTheOpenAdministration) {
    using namespace module1ext;
    const QString pad = ScratchPath("M.db");
    ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
    DatabaseVerbinding = std::make_unique<Database>();
    ASSERT_TRUE(DatabaseVerbinding->Open(pad));
    MDIForm1::Instance().MenuGekozen("mnuDatabaseAanpassen");
    EXPECT_EQ(AdminSchema::LeesVersie(*DatabaseVerbinding), "20181224");
}
