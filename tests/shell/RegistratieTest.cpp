/*
 * Looks up screens, menu actions and start-up hooks by the names they were registered under, and
 * checks that a process-wide reset restores the product's own registrations after a test has
 * replaced them. MenuRoute holds the shared table that most of these tests read or change, and
 * MDIForm1 and module1ext act on what is found there. The last two tests run no screen at all:
 * they read the source tree under SUITE_SOURCE_DIR as text, so the sources must be present when
 * the tests run.
 */
#include "platform/ProcessState.h"
#include "shell/EersteStart.h"
#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "shell/module1ext_Schermen.h"
#include "support/TestFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {
// Registered below as "frmLogIn" but naming itself differently, so Name() tells which of the two
// classes a lookup returned.
class frmNepLogIn : public Form {
  public:
    frmNepLogIn() : Form("frmNepLogIn") {}
};
} // namespace

class RegistratieTest : public SuiteTest {};

TEST_F(RegistratieTest, EveryScreenThatRoutinesOpenByNameIsThere) {
    for (const char* naam : {"frmBoekhouding", "frmVorerezIrerized", "frmLogIn", "frmWachtwoord",
                             "frmComputerNaam", "frmSplashKEL", "frmSplashDUVA", "frmVanDBFnaarMDB"}) {
        Form* f = MenuRoute::Scherm(naam);
        ASSERT_NE(f, nullptr) << naam;
        EXPECT_EQ(f->Name(), naam);
        EXPECT_EQ(MenuRoute::Scherm(naam), f) << "one instance per screen";
    }
    // A menu row names its screen as the screen names itself.
    for (const auto& r : MenuRoute::Tabel()) {
        // A row without a screen, or with a name that gives no screen, is passed over; only a
        // screen that names itself differently fails.
        if (Form* f = r.scherm.isEmpty() ? nullptr : MenuRoute::Scherm(r.scherm)) {
            EXPECT_EQ(f->Name(), r.scherm) << r.item.toStdString();
        }
    }
}

TEST_F(RegistratieTest, AMissingDatabaseFolderShowsTheHomeScreenAgain) {
    Startup::StartMainWindow(Product::Boekhouding);
    Form* thuis = MenuRoute::Scherm(TagBoekhouding);
    ASSERT_NE(thuis, nullptr);
    // Hidden first, so being visible at the end can only come from the folder check.
    thuis->Hide();
    const QString weg = ScratchPath("weg/Database");
    Registry::Instance().RegSave("DatabaseDir", weg);
    module1ext::ControleerDatabaseDir();
    EXPECT_FALSE(module1ext::DatabaseDirBevestigd);
    EXPECT_EQ(Paneel3(), "De administraties staan in: " + weg);
    EXPECT_TRUE(module1ext::IsZichtbaar(*thuis));
}

TEST_F(RegistratieTest, AResetBringsBackWhatTheProductsRegistered) {
    MenuRoute::RegistreerScherm<frmNepLogIn>("frmLogIn");
    // Emptied so that a filled action after the reset proves the registration ran again, not that
    // it was left alone.
    module1ext::MaakAdministratieActie = nullptr;
    ASSERT_EQ(MenuRoute::Scherm("frmLogIn")->Name(), "frmNepLogIn");
    platform::ProcessState::ResetAll();
    EXPECT_EQ(MenuRoute::Scherm("frmLogIn")->Name(), "frmLogIn");
    EXPECT_TRUE(module1ext::MaakAdministratieActie);
    EXPECT_TRUE(EersteStart::VulDatabaseMap);
}

TEST_F(RegistratieTest, AnItemWithoutRowRunsTheHandlerItsSubsystemRegistered) {
    int gekozen = 0;
    MenuRoute::RegistreerActie("mnuProefItem", [&] { ++gekozen; });
    MDIForm1::Instance().MenuGekozen("mnuProefItem");
    EXPECT_EQ(gekozen, 1);
    WisMelding();
    // With neither a row nor a registered action, the choice must end in a message to the user.
    MDIForm1::Instance().MenuGekozen("mnuOnbekendItem");
    EXPECT_EQ(Paneel3(), Melding::NietBeschikbaar);
}

TEST_F(RegistratieTest, LayersIncludeOnlyDownwards) {
    // platform knows nothing above it; the shell knows no product; the service product knows
    // nothing of the bookkeeping product (what both need lies in the layers below).
    const struct {
        const char* map;
        const char* verboden;
    } regels[] = {
        {"platform", R"(#include\s+"(shell|common|bookkeeping|service|app)/)"},
        {"shell", R"(#include\s+"(bookkeeping|service|app)/)"},
        {"common", R"(#include\s+"(bookkeeping|service|app)/)"},
        {"service", R"(#include\s+"(bookkeeping|app)/)"},
    };
    for (const auto& r : regels) {
        const QRegularExpression re(QString::fromLatin1(r.verboden));
        QDirIterator it(QStringLiteral(SUITE_SOURCE_DIR "/") + r.map, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        // Counted because a wrong folder would yield no files and let the rule pass unchecked.
        int bestanden = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            ++bestanden;
            const QString tekst = QString::fromUtf8(f.readAll());
            // Finds the first forbidden include of a file, so one failure may hide more. In shell,
            // "service/x.h" matches and "platform/x.h" does not.
            const auto m = re.match(tekst);
            EXPECT_FALSE(m.hasMatch()) << f.fileName().toStdString() << ": " << m.captured(0).toStdString();
        }
        EXPECT_GT(bestanden, 0) << r.map;
    }
}

TEST_F(RegistratieTest, ServiceScreensHoldNoSql) {
    // A service screen calls named operations of its record classes; the statements live there.
    const QRegularExpression sql(
        QStringLiteral(R"("[^"\n]*\b(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA)\b)"));
    // Looks only at frm files directly in the folder, so record classes under other names may hold
    // statements.
    QDirIterator it(QStringLiteral(SUITE_SOURCE_DIR "/service"), {"frm*.h", "frm*.cpp"}, QDir::Files);
    int schermen = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++schermen;
        const auto m = sql.match(QString::fromUtf8(f.readAll()));
        EXPECT_FALSE(m.hasMatch()) << f.fileName().toStdString() << ": " << m.captured(0).toStdString();
    }
    EXPECT_GT(schermen, 0);
}
