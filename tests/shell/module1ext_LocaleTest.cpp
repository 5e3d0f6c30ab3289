/*
 * Checks how the decimal sign and list separator are chosen, first from given texts and then from
 * Qt's default locale, and that Qt's standard buttons are in Dutch after PrepareApplication. The
 * signs are kept in the shared variables DecimaalTeken and LijstScheidingsTeken, so a test sets
 * them or the locale before the call and reads them after it.
 */
#include "shell/module1ext_Locale.h"
#include "platform/ProgramFolder.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "shell/FormRegistry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>

using namespace module1ext;

class LocaleTest : public SuiteTest {};

TEST_F(LocaleTest, SeparatorsFollowTheDecimalSign) {
    struct Geval {
        QString decimaal, lijst, uitDecimaal, uitLijst;
    };
    // A list separator other than "," or ";" is replaced according to the decimal sign: "|"
    // becomes "," beside a decimal "," but ";" beside a decimal ".".
    const std::vector<Geval> gevallen = {
        {",", ";", ",", ";"}, {",", ",", ",", ","}, {",", "|", ",", ","},   {".", ",", ".", ","},
        {".", ";", ".", ";"}, {".", "|", ".", ";"}, {"x.", "y,", ".", ","}, // only the last character counts
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((g.decimaal + " " + g.lijst).toStdString());
        // The "?" is a value no case expects, so a sign the call failed to set cannot pass on what
        // the previous case left.
        DecimaalTeken = LijstScheidingsTeken = "?";
        GetLocalInfo::ZetScheidingsTekens(g.decimaal, g.lijst);
        EXPECT_EQ(DecimaalTeken, g.uitDecimaal);
        EXPECT_EQ(LijstScheidingsTeken, g.uitLijst);
    }
    // Another decimal sign gives "," and leaves the list separator as it was.
    LijstScheidingsTeken = ";";
    // The last case of the table left DecimaalTeken at ".", so the "," below must come from this
    // call.
    GetLocalInfo::ZetScheidingsTekens("'", ",");
    EXPECT_EQ(DecimaalTeken, ",");
    EXPECT_EQ(LijstScheidingsTeken, ";");
}

TEST_F(LocaleTest, TheBookkeepingHomeScreenTakesThemFromTheLocale) {
    // The default locale has to be in place before the window starts, because the home screen
    // takes the signs from it while starting.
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

// Qt's own buttons speak Dutch once the program has prepared itself: a question's Yes and No,
// and Cancel, read as the rest of the program does.
TEST_F(LocaleTest, QtsOwnButtonsReadJaNeeAndAnnulerenAfterTheStart) {
    // The application names and program folder hold for the whole process. They are kept here and
    // put back after PrepareApplication, so later tests find them unchanged.
    const QString naam = QCoreApplication::applicationName();
    const QString organisatie = QCoreApplication::organizationName();
    const QString map = platform::ProgramFolder::Path();
    Startup::PrepareApplication(*qApp, Product::Boekhouding);
    platform::ProgramFolder::SetPath(map);
    QCoreApplication::setApplicationName(naam);
    QCoreApplication::setOrganizationName(organisatie);
    QMessageBox vraag(QMessageBox::Question, "Route", "Wilt u de klant in de Routelijst opnemen?",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Qt marks a button's shortcut letter with "&", so a text such as "&Ja" has to lose it before
    // the comparison.
    EXPECT_EQ(vraag.button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(vraag.button(QMessageBox::No)->text().remove('&'), "Nee");
    EXPECT_EQ(vraag.button(QMessageBox::Cancel)->text().remove('&'), "Annuleren");
}
