/*
 * Tests who gets in and how passwords are kept: the hash functions, the login of a hosted
 * installation, the password screen, the installation's settings and, beside these, the rule for
 * account 1999. The login tests put users in a database through ModLogIn and type in the login
 * screen; the password tests type in frmWachtwoord, with the stored value in Registry and
 * StartWachtwoord as the value in memory. Globals such as IsIngelogd and HuidigeMenuKnop steer the
 * screens, so they must be set before a screen opens. Where a fresh start matters, a test runs its
 * own executable as a child process and reads what it prints.
 */
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "platform/MessageService.h"
#include "platform/FileRights.h"
#include "platform/PasswordHash.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/ModLogIn.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/Startup.h"
#include "shell/frmLogIn.h"
#include "shell/frmWachtwoord.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Computer.h"
#include "shell/module1ext_Rekening1999.h"
#include "support/TestFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <iostream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace module1ext;
using platform::MessageService;

class PasswordHashTest : public SuiteTest {};

TEST_F(PasswordHashTest, Pbkdf2MatchesTheStandardVectorAndStoredFormsAreSaltedAndChecked) {
    // RFC 7914, section 11: PBKDF2-HMAC-SHA256 of "passwd" with salt "salt", 1 iteration.
    EXPECT_EQ(platform::PasswordHash::Pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    const QString a = platform::PasswordHash::Maak("geheim");
    const QString b = platform::PasswordHash::Maak("geheim");
    EXPECT_NE(a, b); // each has its own salt
    EXPECT_FALSE(a.contains("geheim"));
    EXPECT_TRUE(platform::PasswordHash::Controleer("geheim", a));
    EXPECT_FALSE(platform::PasswordHash::Controleer("Geheim", a));
    EXPECT_FALSE(platform::PasswordHash::Controleer("", a));
    EXPECT_TRUE(platform::PasswordHash::Controleer("oud", "oud")); // kept in clear by an older version
    // Begins like a stored hash but has no usable rest; the check must answer no.
    EXPECT_FALSE(platform::PasswordHash::Controleer("x", "pbkdf2-sha256$kapot"));
}

// A hosted installation with one user. The apostrophe in the name goes through the SQL, the folder
// name and the window caption in the tests below.
class LoginTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // The settings come first: BepaalLoginModus decides by them whether a login is needed, and
        // ZetGebruiker writes into the database they name.
        Installatie::Zet("GehosteInstallatie", "1");
        Installatie::Zet("GebruikersDatabase", ScratchPath("beheer/Users.db"));
        MDIForm1::Instance().Tag = TagBoekhouding;
        MDIForm1::Instance().show();
        ModLogIn::BepaalLoginModus();
        ASSERT_TRUE(ModLogIn::ZetGebruiker("O'Brien", "Wacht1"));
    }
    frmLogIn& Scherm() {
        ModLogIn::ToonInlogScherm();
        return FormRegistry::Get<frmLogIn>();
    }
    // Clears both boxes first, because a refused login leaves the typed texts and a second attempt
    // would be added to them. Return in the password box sends the login.
    void Typ(frmLogIn& s, const QString& naam, const QString& wachtwoord) {
        s.Text1[0]->clear();
        s.Text1[1]->clear();
        QTest::keyClicks(s.Text1[0], naam);
        QTest::keyClicks(s.Text1[1], wachtwoord);
        QTest::keyClick(s.Text1[1], Qt::Key_Return);
    }
};

TEST_F(LoginTest, HostedInstallationNeedsALoginAndKeepsOnlyHashes) {
    EXPECT_TRUE(IsServerOS);
    EXPECT_FALSE(IsIngelogd);
    platform::Database db;
    ASSERT_TRUE(db.Open(Installatie::GebruikersDatabase()));
    // The name is bound to the question mark, so its apostrophe needs no escaping.
    const QString opgeslagen =
        db.Scalar("SELECT Wachtwoord FROM Gebruiker WHERE UserName = ?", {"O'Brien"}).toString();
    EXPECT_TRUE(platform::PasswordHash::IsHash(opgeslagen));
    EXPECT_FALSE(opgeslagen.contains("Wacht1"));
    // As a folder name this would lead out of the folder of the users.
    EXPECT_FALSE(ModLogIn::ZetGebruiker("../jan", "x"));
    EXPECT_FALSE(ModLogIn::ZetGebruiker("", "x"));
    // A name becomes the user's folder: no line end or other control character in it.
    for (const char* naam : {"jan\n", "jan\r\n", "ja\tn", "ja\x1bn"}) {
        // A line end as the last character needs its own case: `$` in a regular expression also
        // matches just before it.
        EXPECT_FALSE(ModLogIn::IsVeiligeLoginNaam(naam)) << naam;
        EXPECT_FALSE(ModLogIn::ZetGebruiker(naam, "x")) << naam;
    }
}

TEST_F(LoginTest, WrongNameOrPasswordIsRefusedAndARightOneMakesTheUsersOwnDemo) {
    auto& s = Scherm();
    // An unknown name and a wrong password have different messages, so the prompt shows which
    // check refused.
    Typ(s, "Piet", "Wacht1");
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown().back().prompt, "Invalid Login, try again!");
    EXPECT_EQ(MessageService::Shown().back().title, "Login");
    Typ(s, "O'Brien", "wacht1"); // letter case counts
    EXPECT_EQ(MessageService::Shown().back().prompt, "Invalid Password, try again!");
    // Checked after both refusals, so neither attempt may have logged anyone in.
    EXPECT_FALSE(IsIngelogd);
    EXPECT_EQ(s.Text1[0]->text(), "O'Brien"); // the typed texts stay

    Typ(s, "O'Brien", "Wacht1");
    EXPECT_TRUE(IsIngelogd);
    EXPECT_EQ(LoginNaam, "O'Brien");
    // The login name is the name of the folder, and the user's administrations lie in Database
    // below it.
    const QString map = QDir(Installatie::GebruikersMap()).filePath("O'Brien/Database");
    EXPECT_TRUE(QFileInfo::exists(QDir(map).filePath("DEMO/DEMO.db")));
    // The login also moves the program to the user's own folder, and the open connection follows.
    EXPECT_EQ(HuidigeDatabaseDir, map);
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3), "U bent als O'Brien ingelogd.");
    EXPECT_TRUE(s.IsLoaded()); // stays until closed
    QTest::keyClick(s.Text1[0], Qt::Key_Escape);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(LoginTest, ALoginRunsTheHomeScreensFirstActivationAgainAndNamesTheUser) {
    // On the developer's server the first activation shows the developer item once the
    // administration is there; before the login there is none.
    Installatie::Zet("ServiceServer", GetComputerNaam());
    Installatie::Zet("OntwikkelaarsMarkering", ScratchPath("ghost.exe"));
    // Opening for writing makes an empty file; nothing needs to be in it.
    QFile(ScratchPath("ghost.exe")).open(QIODevice::WriteOnly);
    Startup::StartMainWindow(Product::Boekhouding);
    MDIForm1& main = MDIForm1::Instance();
    // Find gives a pointer that may be null, so the test sees whether the start itself made the
    // screen.
    auto* s = FormRegistry::Find<frmLogIn>();
    ASSERT_TRUE(s && s->IsLoaded()); // the home screen's activation asked for the login
    // The value before the login; without it the check after the login would prove nothing.
    EXPECT_FALSE(main.MenuItem("mnuInstellingenResolve")->isVisible());

    Typ(*s, "O'Brien", "Wacht1");
    ASSERT_TRUE(IsIngelogd);
    // The user's name and two spaces stand before the usual title.
    EXPECT_EQ(main.windowTitle(), QString("O'Brien  ") + frmBoekhouding::Titel);
    EXPECT_TRUE(main.MenuItem("mnuInstellingenResolve")->isVisible());
    // The login ran the first activation again, and that run has used up the flag.
    EXPECT_FALSE(EersteActivering);
    EXPECT_EQ(main.PanelTekst(3), "U bent als O'Brien ingelogd.");

    // The second login starts from a caption that already holds a name. Were the new name put
    // before that caption, it would read "Jan  O'Brien  " and the title.
    ASSERT_TRUE(ModLogIn::ZetGebruiker("Jan", "Wacht2"));
    Typ(*s, "Jan", "Wacht2"); // another user: the caption names only the new one
    EXPECT_EQ(main.windowTitle(), QString("Jan  ") + frmBoekhouding::Titel);
}

TEST_F(LoginTest, AWorkstationNeedsNoLogin) {
    // SetUp has already decided for a hosted installation, so the mode must be determined again
    // after this change.
    Installatie::Zet("GehosteInstallatie", "0");
    EXPECT_FALSE(ModLogIn::BepaalLoginModus());
    EXPECT_TRUE(IsIngelogd);
}

// Tests of the password screen with the user counted as logged in, so that no login comes in
// between.
class WachtwoordTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        MDIForm1::Instance().show();
        IsIngelogd = true;
    }
    // The screen's mode follows from the menu code, which must therefore be set before it is
    // shown: "menuknop127" opens it for a change of password, an empty code to ask for the present
    // one.
    frmWachtwoord& Open(const QString& code) {
        HuidigeMenuKnop = code;
        auto& w = FormRegistry::Get<frmWachtwoord>();
        w.Show();
        return w;
    }
    QString Opgeslagen() {
        // RegGet leaves its result in `setting`, so the value is read right after the call.
        Registry::Instance().RegGet("Wachtwoord");
        return Registry::Instance().setting;
    }
};

TEST_F(WachtwoordTest, StartModeClosesOnlyOnTheRightPassword) {
    // Stored before the activation, so that there is a password to ask for.
    Registry::Instance().RegSave("Wachtwoord", platform::PasswordHash::Maak("kaas12"));
    ModLogIn::ThuisSchermGeactiveerd();
    auto& w = FormRegistry::Get<frmWachtwoord>();
    ASSERT_TRUE(w.IsLoaded());
    // In start mode both buttons and the J/N box are off, so the keys in the password box are what
    // the user has left.
    EXPECT_FALSE(w.Command1[0]->isEnabled());
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    EXPECT_FALSE(w.Text1[0]->isEnabled());

    QTest::keyClick(w.Text1[1], Qt::Key_Return); // empty: nothing
    EXPECT_TRUE(w.IsLoaded());
    QTest::keyClicks(w.Text1[1], "kaas");
    QTest::keyClick(w.Text1[1], Qt::Key_Escape); // wrong: Esc does not close
    EXPECT_TRUE(w.IsLoaded());
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    EXPECT_EQ(w.Text1[1]->text(), ""); // wrong: emptied, no message
    EXPECT_TRUE(w.IsLoaded());
    // Still filled after the wrong attempts: the password remains to be given.
    EXPECT_FALSE(StartWachtwoord.isEmpty());

    QTest::keyClicks(w.Text1[1], "kaas12");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    EXPECT_FALSE(w.IsLoaded());
    // Empty means that nothing is left to ask, which is why the next activation does not open the
    // screen again.
    EXPECT_TRUE(StartWachtwoord.isEmpty());
    ModLogIn::ThuisSchermGeactiveerd(); // not asked again
    EXPECT_FALSE(w.IsLoaded());
}

TEST_F(WachtwoordTest, StartModeClosesOnlyWhenTheStoredPasswordMatchesToo) {
    // The password in memory may differ from the stored one; the stored one decides.
    Registry::Instance().RegSave("Wachtwoord", platform::PasswordHash::Maak("ander"));
    auto& w = Open("");
    // Set after the screen is open, so that nothing done on opening can replace it. Memory now
    // holds "kaas12" and the settings "ander".
    StartWachtwoord = platform::PasswordHash::Maak("kaas12");
    QTest::keyClicks(w.Text1[1], "kaas12");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    // What was typed fits the value in memory, yet the screen stays because the stored one
    // differs.
    EXPECT_TRUE(w.IsLoaded());
    // The refused attempt has not written over the stored password.
    EXPECT_TRUE(platform::PasswordHash::Controleer("ander", Opgeslagen()));
}

TEST_F(WachtwoordTest, AnOldPasswordKeptInClearIsStoredAsAHashOnceGiven) {
    // Stored as plain text, which Controleer still accepts when it is equal.
    Registry::Instance().RegSave("Wachtwoord", "oud");
    auto& w = Open("");
    QTest::keyClicks(w.Text1[1], "oud");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    EXPECT_FALSE(w.IsLoaded());
    // Giving the right password is what turns the stored text into a hash; the same password must
    // still fit it afterwards.
    EXPECT_TRUE(platform::PasswordHash::IsHash(Opgeslagen()));
    EXPECT_TRUE(platform::PasswordHash::Controleer("oud", Opgeslagen()));
}

TEST_F(WachtwoordTest, ChangeModeTakesTheNewPasswordTwiceAndStoresItsHash) {
    auto& w = Open("menuknop127");
    // In change mode the order is forced: first the J/N answer, then the new password, then its
    // repetition, and only then the button that stores it.
    EXPECT_TRUE(w.Text1[0]->isEnabled());
    EXPECT_FALSE(w.Text1[1]->isEnabled());
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    // Both characters are refused, so the box stays empty; a small letter is accepted and shown as
    // a capital.
    QTest::keyClicks(w.Text1[0], "x5");
    EXPECT_EQ(w.Text1[0]->text(), ""); // only J or N
    QTest::keyClicks(w.Text1[0], "n");
    EXPECT_EQ(w.Text1[0]->text(), "N");
    // The answer can still be changed: j is typed after the N, and Return then opens the box for
    // the new password.
    QTest::keyClicks(w.Text1[0], "j");
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    EXPECT_TRUE(w.Text1[1]->isEnabled());
    EXPECT_EQ(w.Label1[1]->text(), "Voer het nieuwe wachtwoord in. ");

    // 13 letters are typed and the last three are dropped.
    QTest::keyClicks(w.Text1[1], "abcdefghijklm"); // at most 10 characters
    EXPECT_EQ(w.Text1[1]->text(), "abcdefghij");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    // As long as the first text and different only in the last character, so comparing the length
    // or a beginning would not be enough.
    QTest::keyClicks(w.Text1[2], "abcdefghiX");
    QTest::keyClick(w.Text1[2], Qt::Key_Return);
    EXPECT_EQ(w.Text1[2]->text(), ""); // different: emptied
    EXPECT_FALSE(w.Command1[1]->isEnabled());
    // Called directly, so the outcome does not depend on whether the button can be clicked.
    w.Command1_Click(0); // "&Afsluiten" with different texts does nothing
    EXPECT_TRUE(w.IsLoaded());

    // The box was emptied after the mismatch, so the repetition is typed in full, and the storing
    // button now becomes available.
    QTest::keyClicks(w.Text1[2], "abcdefghij");
    QTest::keyClick(w.Text1[2], Qt::Key_Return);
    ASSERT_TRUE(w.Command1[1]->isEnabled());
    QTest::keyClick(w.Command1[1], Qt::Key_Return);
    EXPECT_FALSE(w.IsLoaded());
    const QString opgeslagen = Opgeslagen();
    EXPECT_TRUE(platform::PasswordHash::IsHash(opgeslagen));
    EXPECT_FALSE(opgeslagen.contains("abcdefghij"));
    EXPECT_TRUE(platform::PasswordHash::Controleer("abcdefghij", opgeslagen));
    // the settings file itself holds no clear password
    QSettings ruw(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                  Registry::Instance().AppName);
    // Guards the loop below: without keys it would check nothing and still pass.
    EXPECT_FALSE(ruw.allKeys().isEmpty());
    for (const QString& k : ruw.allKeys())
        EXPECT_FALSE(ruw.value(k).toString().contains("abcdefghij"));
}

TEST_F(WachtwoordTest, ChangeModeWithEmptyBoxesRemovesThePassword) {
    // There is a stored password, but nothing is left to ask in memory, as after a password that
    // was given correctly.
    Registry::Instance().RegSave("Wachtwoord", platform::PasswordHash::Maak("kaas12"));
    StartWachtwoord.clear();
    auto& w = Open("menuknop127");
    QTest::keyClicks(w.Text1[0], "J");
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    // Return in both boxes without typing: two empty texts are equal and count as the new
    // password.
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    QTest::keyClick(w.Text1[2], Qt::Key_Return);
    w.Command1_Click(1);
    EXPECT_FALSE(w.IsLoaded());
    // The stored value is an empty text and not the hash of one, so no password is asked any more.
    EXPECT_EQ(Opgeslagen(), "");
    EXPECT_TRUE(StartWachtwoord.isEmpty());
}

class Rekening1999Test : public SuiteTest {};

TEST_F(Rekening1999Test, DecisionTable) {
    using module1ext::Besluit1999;
    // One row is one question to Beslis1999 with the expected answer. `aantal` counts the 1999
    // entries there are already. In `regel` the rows for frmBalans1New have the account in the
    // second text and those for frmGrootboekenNew in the first.
    struct Geval {
        const char* scherm;
        const char* soort;
        const char* rekening;
        QStringList regel;
        int aantal;
        Besluit1999 besluit;
    } gevallen[] = {
        {"frmBalans1New", "N", "1999", {"", ""}, 0, Besluit1999::Toegestaan}, // none yet: once allowed
        {"frmBalans1New", "N", "1999", {"", "4000"}, 1, Besluit1999::AlleenBeginbalans},
        {"frmBalans1New", "B", "1999", {"", "4000"}, 1, Besluit1999::MaarEen},
        {"frmBalans1New", "N", "1999", {"", "1999"}, 1, Besluit1999::Toegestaan}, // the existing 1999 line
        {"frmBalans1New", "N", "4000", {"", ""}, 3, Besluit1999::Toegestaan},
        {"frmGrootboekenNew", "B", "1999", {"1999", ""}, 1, Besluit1999::MaarEen},
        {"frmGrootboekenNew", "B", "1999", {"4000", ""}, 1, Besluit1999::Toegestaan},
        {"frmGrootboekenNew", "B", "1999", {"1999", ""}, 0, Besluit1999::Toegestaan},
        {"frmGrootboekenNew", "N", "1999", {"1999", ""}, 1, Besluit1999::AlleenBeginbalans},
        {"frmAnders", "B", "1999", {"1999", ""}, 5, Besluit1999::Toegestaan},
        {"frmAnders", "N", "1999", {"", ""}, 5, Besluit1999::AlleenBeginbalans},
    };
    // Two rows that differ only in `soort` show the order of the choice: with one entry present
    // and another account on the line, "N" gives AlleenBeginbalans and "B" gives MaarEen. On a
    // screen with another name "B" is allowed even with 5 entries.
    for (const auto& g : gevallen) {
        module1ext::Invoer1999 in{g.scherm, g.soort, g.rekening, g.regel, g.aantal};
        EXPECT_EQ(module1ext::Beslis1999(in), g.besluit) << g.scherm << " " << g.soort << " " << g.aantal;
    }
}

TEST_F(WachtwoordTest, ANewPasswordIsAskedAtTheNextActivationWithoutAMenuCode) {
    auto& w = Open("menuknop127");
    QTest::keyClicks(w.Text1[0], "j");
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    QTest::keyClicks(w.Text1[1], "nieuw1");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    QTest::keyClicks(w.Text1[2], "nieuw1");
    QTest::keyClick(w.Text1[2], Qt::Key_Return);
    QTest::keyClick(w.Command1[1], Qt::Key_Return);
    ASSERT_FALSE(w.IsLoaded());
    // The new password is in memory too, so it is asked in this same run and not only after a
    // restart.
    EXPECT_TRUE(platform::PasswordHash::Controleer("nieuw1", StartWachtwoord));

    // A menu item now asks for it first, and the screen opens to take it.
    MenuRoute::Kies("mnuInstellingenKiesAdministratie");
    EXPECT_EQ(Paneel3(), "Voer eerst het wachtwoord in.");
    ASSERT_TRUE(w.IsLoaded());
    // The screen was last opened for a change; that it now opens in start mode shows that the old
    // menu code does not linger.
    EXPECT_FALSE(w.Text1[0]->isEnabled()); // start mode
    // Closed without an answer, so StartWachtwoord stays filled and the next activation has to ask
    // again.
    w.Unload();

    // The home screen asks at its next activation without a menu code.
    ModLogIn::ThuisSchermGeactiveerd();
    ASSERT_TRUE(w.IsLoaded());
    QTest::keyClicks(w.Text1[1], "nieuw1");
    QTest::keyClick(w.Text1[1], Qt::Key_Return);
    EXPECT_FALSE(w.IsLoaded());
    // Only the right answer empties it.
    EXPECT_TRUE(StartWachtwoord.isEmpty());
}

TEST_F(WachtwoordTest, PasswordBoxesShowHashesAndTheScreensHaveAFixedFrameWithoutControlBox) {
    // Takes the base class Form, so one check serves both screens. The ASSERT leaves only the
    // lambda, not the test.
    const auto zonderBesturing = [](Form& f) {
        QMdiSubWindow* sub = f.SubWindow();
        ASSERT_NE(sub, nullptr) << f.Name().toStdString();
        const Qt::WindowFlags v = sub->windowFlags();
        EXPECT_FALSE(v & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint))
            << f.Name().toStdString();
        // Equal smallest and largest sizes mean that the frame cannot be resized.
        EXPECT_EQ(sub->minimumSize(), sub->maximumSize()) << f.Name().toStdString();
    };
    auto& w = Open("menuknop127");
    QTest::keyClicks(w.Text1[0], "j");
    QTest::keyClick(w.Text1[0], Qt::Key_Return);
    QTest::keyClicks(w.Text1[1], "kaas");
    QTest::keyClicks(w.Text1[2], "kaas");
    // displayText is what the user sees, one # for each character, while text() keeps what was
    // typed.
    EXPECT_EQ(w.Text1[1]->displayText(), "####");
    EXPECT_EQ(w.Text1[2]->displayText(), "####");
    zonderBesturing(w);
    // The title bar itself stays; only its buttons are gone.
    EXPECT_TRUE(w.SubWindow()->windowFlags() & Qt::WindowTitleHint);
    // Its design size, 5265 x 1155 twips, or what its contents need beyond it.
    EXPECT_GE(w.SubWindow()->width(), platform::Twips::ToPixels(5265));
    EXPECT_GE(w.SubWindow()->height(), platform::Twips::ToPixels(1155));

    ModLogIn::ToonInlogScherm();
    auto& l = FormRegistry::Get<frmLogIn>();
    QTest::keyClicks(l.Text1[1], "Wacht1");
    EXPECT_EQ(l.Text1[1]->displayText(), "######");
    EXPECT_EQ(l.Text1[1]->text(), "Wacht1");
    zonderBesturing(l);
}

class InstallatieTest : public SuiteTest {};

TEST_F(InstallatieTest, TheLoginSwitchesComeFromTheInstallationNotFromTheUsersOwnSettings) {
    // What a user can write: a settings file of the installation's name in the user's scope.
    QSettings eigen(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    "Installatie");
    eigen.setValue("Installatie/GehosteInstallatie", "0");
    eigen.setValue("Installatie/GebruikersDatabase", ScratchPath("eigen.db"));
    eigen.setValue("Installatie/GebruikersMap", ScratchPath("eigen"));
    // Writes the values to disk now, so they would be found if the user's file were read.
    eigen.sync();
    // The installation gets the opposite of the user's file, so the values read below show which
    // of the two was used.
    Installatie::Zet("GehosteInstallatie", "1");
    Installatie::Zet("GebruikersMap", ScratchPath("gebruikers"));
    EXPECT_TRUE(Installatie::GehosteInstallatie());
    EXPECT_EQ(Installatie::GebruikersMap(), ScratchPath("gebruikers"));
    EXPECT_EQ(Installatie::GebruikersDatabase(), ""); // none in a folder the user names
    MDIForm1::Instance().Tag = TagBoekhouding;
    // The login mode follows the installation as well: the user's "0" does not switch the login
    // off.
    EXPECT_TRUE(ModLogIn::BepaalLoginModus());
    EXPECT_FALSE(IsIngelogd);
    // The installation's file is the system-wide one.
    QSettings systeem(QSettings::IniFormat, QSettings::SystemScope, QCoreApplication::organizationName(),
                      "Installatie");
    // Read through a QSettings object of its own, which shows where Zet has written.
    EXPECT_EQ(systeem.value("Installatie/GehosteInstallatie").toString(), "1");
}

// Run only as a child process by the test below: the installation's settings as the program
// reads them, with no test folder put in their place.
TEST(InstallatieKind, DISABLED_Lees) {
    // Everything goes on one line that begins with "login=", because the parent picks out that
    // line and compares it as a whole.
    std::cout << "login=" << Installatie::GehosteInstallatie()
              << " server=" << Installatie::UpdateServer().toStdString()
              << " sleutel=" << Installatie::UpdateSleutel().toStdString()
              << " certificaat=" << Installatie::UpdateCertificaat().toStdString()
              << " gebruikers=" << Installatie::GebruikersDatabase().toStdString() << std::endl;
}

TEST_F(InstallatieTest, TheEnvironmentCannotPutAnotherInstallationFileInPlace) {
    // A file of the installation's name in a folder anybody can name in XDG_CONFIG_DIRS.
    const QString vals = ScratchPath("vals");
    QDir().mkpath(vals + "/Brookvaltimers");
    {
        // QSettings writes its file when it is destroyed at the end of this block, so the file is
        // complete before a child starts.
        QSettings f(vals + "/Brookvaltimers/Installatie.ini", QSettings::IniFormat);
        f.setValue("Installatie/GehosteInstallatie", "1");
        f.setValue("Installatie/UpdateServer", "https://127.0.0.1:4443");
        f.setValue("Installatie/UpdateSleutel", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        f.setValue("Installatie/UpdateCertificaat", vals + "/eigen.pem");
        f.setValue("Installatie/GebruikersDatabase", vals + "/Users.db");
    }
    // Runs the child with the given XDG_CONFIG_DIRS, or without the variable when the pointer is
    // null, and returns the line it printed.
    const auto lees = [&](const QString* xdg) {
        QProcess kind;
        auto env = QProcessEnvironment::systemEnvironment();
        // Removed first, so that a value in the environment of the test run does not slip into the
        // plain case.
        env.remove("XDG_CONFIG_DIRS");
        if (xdg) env.insert("XDG_CONFIG_DIRS", *xdg);
        kind.setProcessEnvironment(env);
        // Starts this same test program with a filter for the one disabled test, which is why
        // disabled tests must be allowed.
        kind.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=InstallatieKind.DISABLED_Lees",
                    "--programmamap", ProgramDir()});
        EXPECT_TRUE(kind.waitForFinished(60000));
        const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
        // The dot does not match a line end, so this takes the rest of that one line out of the
        // other output.
        const auto regel = QRegularExpression("login=.*").match(uit);
        EXPECT_TRUE(regel.hasMatch()) << uit.toStdString();
        return regel.captured(0);
    };
    // The yardstick is what this machine gives without the variable. Fixed values would fail on a
    // machine with an installation file of its own.
    const QString gewoon = lees(nullptr);
    const QString metVals = lees(&vals);
    EXPECT_FALSE(metVals.contains(vals)) << metVals.toStdString();
    EXPECT_FALSE(metVals.contains("127.0.0.1")) << metVals.toStdString();
    EXPECT_EQ(metVals, gewoon);
    // The usual system folder comes second here; the folder before it must still not be used.
    const QString metBeide = vals + ":/etc/xdg";
    EXPECT_EQ(lees(&metBeide), gewoon);
    EXPECT_EQ(Installatie::Bestand().endsWith("/Brookvaltimers/Installatie.ini"), true);
}

TEST_F(InstallatieTest, FilesWithPasswordHashesAreReadableByTheirOwnerOnly) {
#ifdef Q_OS_UNIX
    // New files would get 0644 under this mask, so only code that restricts the rights itself
    // passes. The mask belongs to the whole process and is put back right after the writing.
    const mode_t oud = ::umask(022); // a mask that lets everybody read what is made
    Installatie::Zet("GebruikersDatabase", ScratchPath("beheer/Users.db"));
    ASSERT_TRUE(ModLogIn::ZetGebruiker("piet", "Wacht1"));
    Registry::Instance().RegSave("Wachtwoord", platform::PasswordHash::Maak("kaas12"));
    ::umask(oud);
    // Both places that hold password hashes: the login database and the user's settings file.
    for (const QString& pad :
         {Installatie::GebruikersDatabase(),
          QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    Registry::Instance().AppName)
              .fileName()}) {
        ASSERT_TRUE(QFileInfo::exists(pad)) << pad.toStdString();
        // For the owner of a file Qt reports the rights under User as well as under Owner. The
        // User bits for reading and writing are taken away first, and exactly reading and writing
        // by the owner must remain.
        EXPECT_EQ(QFile(pad).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << pad.toStdString();
    }
    // A settings file an older version left readable for all is taken back by the next save.
    const QString instellingen = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                           QCoreApplication::organizationName(), Registry::Instance().AppName)
                                     .fileName();
    QFile(instellingen).setPermissions(QFile(instellingen).permissions() | QFileDevice::ReadOther);
    // Another setting than the password is saved, so every save and not only that of a password
    // has to restore the rights.
    Registry::Instance().RegSave("SchermGrootte", "9");
    EXPECT_TRUE(platform::FileRights::IsPrivate(instellingen));
#endif
}

// A login database the user put in the program folder (which anybody names with --programmamap),
// holding a password in clear: it lets nobody in, with or without a login database of the
// installation, and a hosted installation whose file names none does not start at all.
TEST_F(LoginTest, AUsersDatabaseInTheProgramFolderAndAPasswordInClearLetNobodyIn) {
    const QString vals = QDir(ProgramDir()).filePath("Users.db");
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(vals, platform::Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(db.Exec("CREATE TABLE Gebruiker (GebruikerNr INTEGER PRIMARY KEY, UserName TEXT, "
                            "Wachtwoord TEXT)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Gebruiker (UserName, Wachtwoord) VALUES ('baas', 'open')"));
    }
    // The installation's own database, where an old version's clear text is found as well.
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(Installatie::GebruikersDatabase()));
        // The same name as in the program folder, so the user is found and the refusal must come
        // from the password.
        ASSERT_TRUE(db.Exec("INSERT INTO Gebruiker (UserName, Wachtwoord) VALUES ('baas', 'open')"));
    }
    // "open" equals the stored text, yet it counts as wrong: here a password in clear is not
    // accepted, unlike in the password screen, which takes it once and stores a hash.
    EXPECT_EQ(ModLogIn::ControleerGebruiker("baas", "open").uitkomst, ModLogIn::Uitkomst::FoutWachtwoord);
    auto& s = Scherm();
    Typ(s, "baas", "open");
    EXPECT_FALSE(IsIngelogd);
    EXPECT_EQ(MessageService::Shown().back().prompt, "Invalid Password, try again!");
    // An empty text means that the installation itself has nothing to report.
    EXPECT_EQ(ModLogIn::InstallatieFout(), "");

    // Without a login database in the installation's file the program folder's is not taken.
    Installatie::Zet("GebruikersDatabase", "");
    // The answer is now that there is no database, although the program folder still holds one
    // with this user.
    EXPECT_EQ(ModLogIn::ControleerGebruiker("baas", "open").uitkomst, ModLogIn::Uitkomst::GeenDatabase);
    EXPECT_FALSE(ModLogIn::ZetGebruiker("nieuw", "Wacht1"));
    Typ(s, "baas", "open");
    EXPECT_FALSE(IsIngelogd);
    EXPECT_TRUE(ModLogIn::InstallatieFout().contains("GebruikersDatabase"));

    // The program, started as its executable is on such an installation, says why and ends
    // before it opens a window or fills its folder.
    QDir().mkpath(ScratchPath("kindinstallatie/Brookvaltimers"));
    // The temporary object writes the file at the end of the statement, so it is there when the
    // child starts.
    QSettings(ScratchPath("kindinstallatie/Brookvaltimers/Installatie.ini"), QSettings::IniFormat)
        .setValue("Installatie/GehosteInstallatie", "1");
    const QString map = ScratchPath("kindprogramma");
    QDir().mkpath(map);
    // The child gets the user's database in its own program folder too, so its refusal cannot come
    // from the absence of that file.
    QFile::copy(vals, QDir(map).filePath("Users.db"));
    QProcess kind;
    auto env = QProcessEnvironment::systemEnvironment();
    // These variables reach only the child. They give it the folders made for this test, among
    // them the installation file written above.
    env.insert("SUITE_KIND_INSTELLINGEN", ScratchPath("kindinstellingen"));
    env.insert("SUITE_KIND_INSTALLATIE", ScratchPath("kindinstallatie"));
    env.insert("SUITE_KIND_UITKOMST", "1");
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=ProgrammaKind.DISABLED_Draai", "--programmamap",
                map});
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QString uit = QString::fromUtf8(kind.readAllStandardOutput());
    // This exit code is that of the child's test run; the program's own result is printed as
    // "einde 1".
    EXPECT_EQ(kind.exitCode(), 0) << uit.toStdString() << kind.readAllStandardError().toStdString();
    EXPECT_TRUE(uit.contains("einde 1")) << uit.toStdString();
    EXPECT_TRUE(uit.contains("melding: Dit is een installatie waarop iedere gebruiker inlogt, maar het "
                             "installatiebestand"))
        << uit.toStdString();
    EXPECT_FALSE(uit.contains("gestart"));
    // The folder Database would show that the program had begun to fill its folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(map).filePath("Database")));
}

// A hosted installation whose file names the login database by a relative path would open it
// in whatever folder the program was started from, where a user can put a database of their
// own: such a path lets nobody in, makes no file, and the program says why at its start.
TEST_F(LoginTest, AUsersDatabaseNamedByARelativePathIsRefused) {
    const QString eigenMap = ScratchPath("eigen");
    QDir().mkpath(eigenMap);
    // First with a full path: the login works, so the refusals below can only come from the way
    // the path is written.
    Installatie::Zet("GebruikersDatabase", QDir(eigenMap).filePath("Gebruikers.db"));
    ASSERT_TRUE(ModLogIn::ZetGebruiker("baas", "Geheim1"));
    ASSERT_EQ(ModLogIn::ControleerGebruiker("baas", "Geheim1").uitkomst, ModLogIn::Uitkomst::Gelukt);

    const QString werkMap = QDir::currentPath();
    // From here the bare file name would lead to the very database that was just accepted.
    ASSERT_TRUE(QDir::setCurrent(eigenMap));
    Installatie::Zet("GebruikersDatabase", "Gebruikers.db");
    EXPECT_EQ(ModLogIn::ControleerGebruiker("baas", "Geheim1").uitkomst, ModLogIn::Uitkomst::GeenDatabase);
    auto& s = Scherm();
    Typ(s, "baas", "Geheim1");
    EXPECT_FALSE(IsIngelogd);
    QString fout;
    // A folder that does not exist yet, to show that the refusal comes before anything is made on
    // disk.
    Installatie::Zet("GebruikersDatabase", "nieuw/Gebruikers.db");
    EXPECT_FALSE(ModLogIn::ZetGebruiker("piet", "Wacht1", &fout));
    EXPECT_TRUE(fout.contains("nieuw/Gebruikers.db zonder volledig pad")) << fout.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(eigenMap).filePath("nieuw")));
    // Adding a user and starting the program report the same text.
    EXPECT_EQ(ModLogIn::InstallatieFout(), fout);
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(werkMap);
}
