// The named screens and menu codes: every screen and code the menu road names is one of them, so
// a misspelt name cannot silently lose the rules written for it.
#include "shell/SchermNamen.h"
#include "shell/MenuRoute.h"
#include "support/TestFixture.h"

#include <set>

class SchermNamenTest : public SuiteTest {};

TEST_F(SchermNamenTest, EveryScreenAndCodeOfTheMenuRoadIsANamedConstant) {
    for (const MenuRoute::MenuRegel& r : MenuRoute::Tabel()) {
        SCOPED_TRACE(r.item.toStdString());
        if (!r.scherm.isEmpty()) {
            EXPECT_TRUE(SchermNaam::IsBekend(r.scherm)) << r.scherm.toStdString();
        }
        if (!r.code.isEmpty()) {
            EXPECT_TRUE(MenuCode::IsBekend(r.code)) << r.code.toStdString();
        }
    }
}

TEST_F(SchermNamenTest, NamesAreListedOnceAndFamiliesMatchTheirMembers) {
    std::set<QString> gezien;
    for (QLatin1String n : SchermNaam::Alle()) {
        EXPECT_TRUE(gezien.insert(QString(n)).second) << n.data(); // no name twice
        EXPECT_TRUE(n.startsWith(QLatin1String("frm"))) << n.data();
    }
    EXPECT_FALSE(SchermNaam::IsBekend(u"frmBalans1new")); // case counts, as in the rules
    EXPECT_TRUE(MenuCode::InGroep(QString(MenuCode::DebiteurenPosten), MenuCode::GroepRelaties));
    EXPECT_FALSE(MenuCode::InGroep(QString(MenuCode::Boeken), MenuCode::GroepAfdrukken));
    EXPECT_TRUE(MenuCode::InGroep(QString(MenuCode::AfdrukkenDagBoeken), MenuCode::GroepAfdrukken));
}
