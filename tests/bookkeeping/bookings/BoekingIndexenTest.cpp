/*
 * Takes three indexes away from a freshly made administration and checks that the ordinary open
 * path puts them back. The test closes its own connection after the drops, so the open works from
 * the file alone and fills DatabaseVerbinding again.
 */
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminRegistratie.h"
#include "bookkeeping/admin/AdminTestHelpers.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

using namespace module1ext;

class BoekingIndexenTest : public SuiteTest {};

TEST_F(BoekingIndexenTest, OpeningACurrentAdministrationMakesTheIndexesItLacks) {
    AdminRegistratie::Registreer();
    MDIForm1::Instance().Tag = TagBoekhouding;
    const QString pad = AdminDatabase::DatabasePad(ProgramDir() + "/Database", "IDX", "IDX");
    // The folder must exist before the template is copied into it.
    QDir().mkpath(QFileInfo(pad).path());
    // A current administration made before the contra-account and VAT-account indexes existed.
    ASSERT_TRUE(BoekingTest::OpenAdministratie(pad));
    ASSERT_TRUE(DatabaseVerbinding->Exec("DROP INDEX indxTABELB_TegenReken"));
    ASSERT_TRUE(DatabaseVerbinding->Exec("DROP INDEX indxTABELB_BTWRek"));
    ASSERT_TRUE(DatabaseVerbinding->Exec("DROP INDEX indxTABELB_Kostplaats"));
    DatabaseVerbinding.reset();

    ASSERT_EQ(AdministratieOpenen::Open(pad), OpenUitkomst::Geopend);
    const QStringList indexen = AdminTest::Indexen(*DatabaseVerbinding);
    EXPECT_TRUE(indexen.contains("indxTABELB_TegenReken"));
    EXPECT_TRUE(indexen.contains("indxTABELB_BTWRek"));
    EXPECT_TRUE(indexen.contains("indxTABELB_Kostplaats"));
    // Eleven is the whole set, so this also catches an index lost or added beside the three
    // checked by name.
    EXPECT_EQ(indexen.size(), 11);
}
