#include "shell/module1ext_Locale.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "shell/FormRegistry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QLocale>

using namespace module1ext;

class LocaleTest : public SuiteTest {};

TEST_F(LocaleTest, SeparatorsFollowTheDecimalSign) {
    struct Geval {
        QString decimaal, lijst, uitDecimaal, uitLijst;
    };
    const std::vector<Geval> gevallen = {
        {",", ";", ",", ";"}, {",", ",", ",", ","}, {",", "|", ",", ","},   {".", ",", ".", ","},
        {".", ";", ".", ";"}, {".", "|", ".", ";"}, {"x.", "y,", ".", ","}, // only the last character counts
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((g.decimaal + " " + g.lijst).toStdString());
        DecimaalTeken = LijstScheidingsTeken = "?";
        GetLocalInfo::ZetScheidingsTekens(g.decimaal, g.lijst);
        EXPECT_EQ(DecimaalTeken, g.uitDecimaal);
        EXPECT_EQ(LijstScheidingsTeken, g.uitLijst);
    }
    // Another decimal sign gives "," and leaves the list separator as it was.
    LijstScheidingsTeken = ";";
    GetLocalInfo::ZetScheidingsTekens("'", ",");
    EXPECT_EQ(DecimaalTeken, ",");
    EXPECT_EQ(LijstScheidingsTeken, ";");
}

TEST_F(LocaleTest, TheBookkeepingHomeScreenTakesThemFromTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Startup::StartMainWindow(Product::Boekhouding);
    ASSERT_TRUE(FormRegistry::Find<frmBoekhouding>() && FormRegistry::Find<frmBoekhouding>()->IsLoaded());
    EXPECT_EQ(DecimaalTeken, ".");
    EXPECT_EQ(LijstScheidingsTeken, ",");

    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    GetLocalInfo::BepaalScheidingsTekens();
    EXPECT_EQ(DecimaalTeken, ",");
    EXPECT_EQ(LijstScheidingsTeken, ";");
}
