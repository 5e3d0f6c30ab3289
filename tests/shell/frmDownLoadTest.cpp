#include "shell/frmDownLoad.h"
#include "HttpsProefServer.h"
#include "platform/Database.h"
#include "platform/DocumentOpener.h"
#include "platform/MessageService.h"
#include "shell/CIniFile.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/Installatie.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/UpdateControle.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace module1ext;
using platform::MessageService;

namespace {
const QByteArray OudProgramma = "#!/bin/sh\necho oud\n";
// A program of 200000 bytes, large enough to show progress while it comes in. The bytes are the
// letters a, h, o, v, c and so on: steps of 7 modulo 26 pass all 26 letters before they repeat, so
// a shifted or missing piece shows in a comparison.
QByteArray NieuwProgramma() {
    QByteArray b;
    for (int i = 0; i < 200000; ++i)
        b += char('a' + (i * 7) % 26);
    return b;
}
// Reads as Latin-1, which keeps one character for each byte, so two texts are equal just when the
// files are. A missing file gives a text of its own.
QString Lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(ontbreekt)");
}
} // namespace

TEST(UpdateControleTest, PercentageRoundsHalvesToEvenAndVersionPartsThatAreNoNumberCountAsZero) {
    struct Geval {
        qint64 ontvangen, verwacht;
        int procent;
    } gevallen[] = {{1, 8, 12}, {3, 8, 38}, {1, 40, 2},    {3, 40, 8}, {1, 3, 33},
                    {2, 3, 67}, {0, 10, 0}, {10, 10, 100}, {5, 0, 0}};
    for (const auto& g : gevallen)
        EXPECT_EQ(UpdateControle::Percentage(g.ontvangen, g.verwacht), g.procent)
            << g.ontvangen << "/" << g.verwacht;

    const auto v = UpdateControle::LeesVersieBestand("x.4.0a", "KEL2010");
    // The text is kept for display as it was read, also where a part is no number; just the
    // comparison turns "x" into 0.
    EXPECT_EQ(v.VersieTekst(), "x.4.0a");
    // With x as 0 the first parts are equal, and 4 against 3 in the second part makes it a minor
    // update.
    EXPECT_EQ(UpdateControle::Vergelijk(v, {0, 3, 9}), UpdateControle::Vondst::Minor); // x counts as 0
    // A version file with nothing but the number in it has no hash to compare a download with.
    EXPECT_TRUE(v.sha256.isEmpty());
}

class frmDownLoadTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // Fills the program folder; the demo administration opened below comes from it.
        ASSERT_TRUE(EersteStart::VulProgrammaMap());
        main().Tag = TagBoekhouding;
        main().ToonMenuItems();
        main().show();
        IsIngelogd = true;
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        HuidigeDatabaseDir = QDir(ProgramDir()).filePath("Database");
        HuidigeDatabaseNaam = AdministratieMap = "DEMO";
        demo_ = HuidigeDatabaseDir + "/DEMO/DEMO" + platform::DatabaseExtension;
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(demo_));
        // Marks the administration as open. The test of a good download expects to read 0 here
        // afterwards, which shows that the connection was closed in the proper way.
        ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET MVorig = ?", {1}));

        server_ = std::make_unique<HttpsProefServer>(ScratchPath("server"));
        ASSERT_TRUE(server_->Draait());
        // The screen reads the address, the certificate to accept and the public key from the
        // settings, so these three make the test server and the test key count as the real ones.
        Installatie::Zet("UpdateServer", server_->Adres());
        Installatie::Zet("UpdateCertificaat", server_->Certificaat());
        Installatie::Zet("UpdateSleutel", sleutel_.Publiek());

        // The file the update has to replace. It lies outside the program folder, and its execute
        // right is set because the new program must have it too.
        programma_ = ScratchPath("bin/boekhouding");
        QDir().mkpath(ScratchPath("bin"));
        QFile p(programma_);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(OudProgramma);
        p.close();
        p.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // The server works from a scratch folder, so it stops before the base class takes down its
        // part.
        server_.reset();
        SuiteTest::TearDown();
    }
    static MDIForm1& main() { return MDIForm1::Instance(); }

    // Opens the checker as its menu item does, with the program at version 4.3.1.
    frmDownLoad& Open() {
        // The version, the program file and the two replacements are set before the menu item
        // loads the screen: the text with the current version is already there on opening. They
        // are set again at each call, as tests close the screen and open it anew.
        auto& s = FormRegistry::Get<frmDownLoad>();
        s.EigenVersie = {4, 3, 1};
        s.ProgrammaBestand = programma_;
        // Writes down the program and its arguments as one line and says that the start worked.
        s.Starter = [this](const QString& p, const QStringList& a) {
            gestart_.push_back(p + " " + a.join(' '));
            return true;
        };
        s.ProgrammaEinde = [this] { ++beeindigd_; };
        main().MenuGekozen("mnuCheckUpdateKEL");
        EXPECT_TRUE(s.IsLoaded() && s.isVisible());
        return s;
    }
    // Clicks Check and waits at most ten seconds. The signal may come during the click itself, so
    // the count is looked at before waiting. A failed ASSERT ends this helper and not the test.
    void Check(frmDownLoad& s) {
        QSignalSpy klaar(&s, &frmDownLoad::CheckKlaar);
        QTest::mouseClick(s.cmdCheck, Qt::LeftButton);
        ASSERT_TRUE(klaar.count() > 0 || klaar.wait(10000));
    }
    // Clicks the download link and waits for the end; true when installed.
    bool Download(frmDownLoad& s, QLabel* link) {
        // The spy must exist before the click, or a download that ends at once would be missed.
        // False means either a reported failure or no end within fifteen seconds.
        QSignalSpy klaar(&s, &frmDownLoad::DownloadKlaar);
        QTest::mouseClick(link, Qt::LeftButton);
        if (klaar.isEmpty() && !klaar.wait(15000)) return false;
        return klaar.first().first().toBool();
    }
    // Reads one value from the ini file of the screen afresh at each call, so a test sees what the
    // screen has written in the meantime.
    static QString Ini(const char* sectie, const char* sleutel) {
        CIniFile ini;
        ini.Path = frmDownLoad::IniBestand();
        ini.section = sectie;
        ini.Key = sleutel;
        return ini.Value();
    }
    static void ZetIni(const char* sectie, const char* sleutel, const QString& waarde) {
        CIniFile ini;
        ini.Path = frmDownLoad::IniBestand();
        ini.section = sectie;
        ini.Key = sleutel;
        ini.SetValue(waarde);
    }
    // The newest message, or an empty text when none was shown, so it can be printed with a failed
    // check without a further test.
    QString LaatsteMelding() const {
        return MessageService::Shown().empty() ? QString() : MessageService::Shown().back().prompt;
    }
    // What must hold after each refused or stopped download: the old bytes in place, no backup
    // beside them, nothing started and no end of the program asked for.
    void ProgrammaOngewijzigd() {
        EXPECT_EQ(Lees(programma_), QString::fromLatin1(OudProgramma));
        EXPECT_FALSE(QFile::exists(ScratchPath("bin/boekhouding.backup")));
        EXPECT_TRUE(gestart_.empty());
        EXPECT_EQ(beeindigd_, 0);
    }

    std::unique_ptr<HttpsProefServer> server_;
    ProefSleutel sleutel_;
    QString programma_, demo_;
    QStringList gestart_;
    int beeindigd_ = 0;
};

// The own version is 4.3.1. 4.3.02 is a revision, since 02 counts as 2, and 4.3.01 is equal to the
// own version. 5.4.00 is found as minor because its second part, 4, is above 3, while 5.0.00 with
// second part 0 is found as major. 3.9.99 is older by its first part, so its 9 does not count.
TEST_F(frmDownLoadTest, VersionFilesAgainst431GiveTheirFindTextAndDates) {
    const QString oud = "01-01-2020 10:00";
    struct Geval {
        const char* versie;
        const char* vondst; // "revisie", "minor", "major", ""
        const char* tekst;  // the version text shown
        bool gechecktNaCheck;
        bool gechecktNaAfsluiten;
    } gevallen[] = {
        {"4.3.02", "revisie", "KEL2010 met Versienummer 4.3.02", false, false},
        {"4.4.00", "minor", "KEL2010 met Versienummer 4.4.00", false, true},
        {"5.4.00", "minor", "KEL2010 met Versienummer 5.4.00", false, true},
        {"5.0.00", "major", "KEL2010 met Versienummer 5.0.00", true, true},
        {"4.3.01", "", "U heeft de laatste versie, er is geen update beschikbaar.", true, true},
        {"3.9.99", "", "U heeft de laatste versie, er is geen update beschikbaar.", true, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.versie);
        server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand(g.versie, NieuwProgramma()));
        // Each round starts from the same old date; a value other than this one means that the
        // screen has written a new one.
        ZetIni("Dates", "LastChecked", oud);
        auto& s = Open();
        EXPECT_EQ(s.Caption(), "KEL2010 Versie Checker");
        EXPECT_EQ(s.lblMessaage->text(), "U gebruikt KEL2010 met Versienummer: 4.3.1");
        EXPECT_EQ(Ini("StartSettings", "FirstLoad"), "False");
        Check(s);
        const QString vondst = g.vondst;
        EXPECT_EQ(s.RevisieGevonden(), vondst == "revisie");
        EXPECT_EQ(s.MinorGevonden(), vondst == "minor");
        EXPECT_EQ(s.MajorGevonden(), vondst == "major");
        // The text that there is no update stands in the label of the minor version, so that label
        // serves two outcomes.
        QLabel* tekst = vondst == "revisie" ? s.lblRevisionVersion
                        : vondst == "major" ? s.lblMajorVersion
                                            : s.lblMinorVersion;
        EXPECT_TRUE(tekst->isVisible());
        EXPECT_EQ(tekst->text(), g.tekst);
        EXPECT_EQ(s.Label4->isVisible(), !vondst.isEmpty());
        if (!vondst.isEmpty()) {
            EXPECT_EQ(s.Label4->x(), tekst->x() + tekst->width()); // right behind the text
        }
        EXPECT_EQ(s.lblDownLoadRevision->isVisible(), vondst == "revisie");
        EXPECT_EQ(s.lblDownLoadMinor->isVisible(), vondst == "minor");
        EXPECT_EQ(s.lblDownLoadMajor->isVisible(), vondst == "major");
        if (vondst == "revisie") {
            EXPECT_EQ(s.lblDownLoadRevision->text(), "Download Update (Gratis)");
        }
        if (vondst == "minor") {
            EXPECT_EQ(s.lblDownLoadMinor->text(), "Download Update (niet gratis)");
        }
        if (vondst == "major") {
            EXPECT_EQ(s.lblDownLoadMajor->text(), "Download Update (Niet Gratis)");
        }
        // After a find Check is switched off; without one the user can check again.
        EXPECT_EQ(s.cmdCheck->isEnabled(), vondst.isEmpty());
        // The date is written at once when there is nothing newer or a major version. For a minor
        // one it is written on closing, and for a revision at neither moment.
        EXPECT_EQ(Ini("Dates", "LastChecked") != oud, g.gechecktNaCheck);

        QTest::mouseClick(s.cmdAfsluiten, Qt::LeftButton);
        EXPECT_FALSE(s.IsLoaded());
        EXPECT_EQ(Ini("Dates", "LastChecked") != oud, g.gechecktNaAfsluiten);
        if (g.gechecktNaAfsluiten) {
            // The date is stored in the short format of the current locale, so it has to be read
            // back with that same locale.
            EXPECT_TRUE(QLocale().toDateTime(Ini("Dates", "LastChecked"), QLocale::ShortFormat).isValid());
        }
    }
    // No round may show a message: each result is told on the screen itself.
    EXPECT_TRUE(MessageService::Shown().empty());
}

TEST_F(frmDownLoadTest, AMissingVersionFileOrAnUntrustedCertificateFindsNothing) {
    auto& s = Open();
    Check(s); // no version file on the server: 404
    // A missing version file is told in Label2 and not in a message, unlike a connection that
    // fails.
    EXPECT_TRUE(s.Label2->isVisible());
    EXPECT_EQ(s.Label2->text(), "De website kan het versienummer niet vinden.");
    EXPECT_FALSE(s.RevisieGevonden() || s.MinorGevonden() || s.MajorGevonden());
    EXPECT_TRUE(MessageService::Shown().empty());
    s.Unload();

    // Without the server's own certificate trusted, the connection is refused, never made.
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", NieuwProgramma()));
    Installatie::Zet("UpdateCertificaat", "");
    auto& t = Open();
    Check(t);
    EXPECT_FALSE(t.RevisieGevonden());
    // A refused connection gives two messages in a fixed order: first the one about the
    // connection, then the one about the site.
    ASSERT_EQ(MessageService::Shown().size(), 2u);
    EXPECT_EQ(MessageService::Shown()[0].title, "Internet connection unavailable");
    EXPECT_EQ(MessageService::Shown()[1].prompt,
              "The online site could reached, Check the URL and spelling and try again");
    // The server's own output shows that no file went out, so the refusal came before the request
    // was answered.
    EXPECT_EQ(server_->Uitvoer().count("verzonden"), 0);
}

TEST_F(frmDownLoadTest, NoConnectionOrAPlainHttpServerIsReportedAndNothingIsAsked) {
    // Nothing listens on the server's port: the connection cannot be made.
    Installatie::Zet("UpdateServer", "https://127.0.0.1:1");
    auto& s = Open();
    Check(s);
    ASSERT_EQ(MessageService::Shown().size(), 2u);
    EXPECT_EQ(
        MessageService::Shown()[0].prompt,
        "Error number -2147012867\nYour firewall may be blocking this connection, make adjustments and try "
        "again");
    EXPECT_EQ(MessageService::Shown()[0].title, "Internet connection unavailable");
    EXPECT_EQ(MessageService::Shown()[1].prompt,
              "The online site could reached, Check the URL and spelling and try again");
    s.Unload();

    // A server setting without https is refused, never asked over plain HTTP.
    MessageService::ClearShown();
    // Adres gives the https address; replace changes this copy of it, and the server goes on as it
    // was.
    QString http = server_->Adres();
    Installatie::Zet("UpdateServer", http.replace("https:", "http:"));
    auto& t = Open();
    Check(t);
    // One message here, against two for a failed connection: the address is refused for its kind
    // before a connection is tried.
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_TRUE(MessageService::Shown()[0].prompt.startsWith(
        "Alleen een beveiligde verbinding (https) is toegestaan"));
    EXPECT_TRUE(server_->Uitvoer().count("\n") == 1); // only its own start line
}

// Single letters move the focus to a button without pressing it: after the A the screen is still
// open, and the rest of the test uses it.
TEST_F(frmDownLoadTest, LettersMoveTheFocusHelpExplainsAndTheDetailsLinkOpensTheSite) {
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.4.00", NieuwProgramma()));
    auto& s = Open();
    EXPECT_FALSE(s.ImageKop->pixmap().isNull()); // the pictures come from the resources
    EXPECT_FALSE(s.ImageLogo->pixmap().isNull());
    struct Geval {
        int toets;
        QPushButton* knop;
    } gevallen[] = {{Qt::Key_H, s.cmdHelp},
                    {Qt::Key_F, s.cmdAfbreken},
                    {Qt::Key_C, s.cmdCheck},
                    {Qt::Key_A, s.cmdAfsluiten}};
    for (const auto& g : gevallen) {
        // The key goes to whichever widget has the focus, as with a real keyboard, so the letters
        // have to work from each button reached before.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, g.toets);
        EXPECT_TRUE(g.knop->hasFocus()) << g.knop->text().toStdString();
    }
    Check(s);
    ASSERT_TRUE(s.MinorGevonden());
    QTest::mouseClick(s.cmdHelp, Qt::LeftButton);
    EXPECT_EQ(s.Label2->text(),
              "Hier kunt u checken of er een update van KEL2010 op de website aanwezig is. U kunt "
              "hier die update ook downloaden.");
    EXPECT_TRUE(s.Label2->isVisible());
    // The help text takes the place of the result that was found.
    EXPECT_FALSE(s.lblMinorVersion->isVisible());

    QTest::mouseClick(s.lblReadMinorFeatures, Qt::LeftButton);
    // Opening the site is recorded and not carried out, so no browser starts. The address comes
    // from the server setting.
    ASSERT_EQ(platform::DocumentOpener::Recorded().size(), 1u);
    EXPECT_EQ(platform::DocumentOpener::Recorded()[0].path, server_->Adres() + "/");
}

// Follows a good update to its end: the file comes into tmp, the old program is kept as a backup,
// the new one takes its place, the connection closes, and the new program is started before this
// one is told to end.
TEST_F(frmDownLoadTest, AGoodDownloadReplacesTheProgramKeepsTheOldOneAndRestarts) {
    const QByteArray nieuw = NieuwProgramma();
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw));
    server_->Zet("KEL2010.exe", nieuw);
    // An older, longer work file must not leave its tail in the new program.
    QFile oudWerk(ProgramDir() + "/tmp/KEL2010.exe");
    ASSERT_TRUE(oudWerk.open(QIODevice::WriteOnly));
    // The leftover file has 205000 bytes against 200000 for the new one. If the download did not
    // cut it off first, the last 5000 bytes "z" would stay behind the new program.
    oudWerk.write(QByteArray(nieuw.size() + 5000, 'z'));
    oudWerk.close();

    auto& s = Open();
    Check(s);
    ASSERT_TRUE(s.RevisieGevonden());
    ASSERT_TRUE(Download(s, s.lblDownLoadRevision)) << LaatsteMelding().toStdString();

    EXPECT_EQ(Lees(programma_), QString::fromLatin1(nieuw));
    // The download comes in as plain data, so the execute right has to be set on the new file.
    EXPECT_TRUE(QFileInfo(programma_).isExecutable());
    EXPECT_EQ(Lees(ScratchPath("bin/boekhouding.backup")), QString::fromLatin1(OudProgramma));
    EXPECT_EQ(Lees(ProgramDir() + "/tmp/KEL2010.exe"), QString::fromLatin1(nieuw));
    ASSERT_EQ(gestart_.size(), 1);
    // The restart passes the number of the process that is ending and the program folder, so the
    // new program works in the same folder as the old one.
    EXPECT_EQ(gestart_[0], programma_ + " /updaterestart " +
                               QString::number(QCoreApplication::applicationPid()) + " --programmamap " +
                               ProgramDir());
    EXPECT_EQ(beeindigd_, 1);
    EXPECT_EQ(s.Caption(), "Download complete");
    EXPECT_FALSE(Ini("Dates", "Minor").isEmpty());
    // The connection was closed as at exit: not marked open, no lock entry left.
    EXPECT_FALSE(DatabaseVerbinding);
    EXPECT_FALSE(QFile::exists(HuidigeDatabaseDir + "/DEMO/DEMO.ldb"));
    // The screen's connection is gone by now, so the mark is read through a new one. SetUp wrote a
    // 1 there.
    platform::Database db;
    ASSERT_TRUE(db.Open(demo_));
    EXPECT_EQ(db.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
    EXPECT_TRUE(MessageService::Shown().empty());
}

// Goes through the ways a download can fail: a wrong hash, another key, no signature, too few
// bytes, no length given, and no file. Each must leave the program, the connection and the tmp
// folder as they were.
TEST_F(frmDownLoadTest, AFailedDownloadLeavesTheProgramAsItWasWithItsReport) {
    const QByteArray nieuw = NieuwProgramma();
    // A second key pair, whose public half is not in the settings. A file signed with it is in
    // itself well-formed.
    ProefSleutel ander;
    struct Geval {
        const char* naam;
        QByteArray versie;
        bool programmaOpServer;
        HttpsProefServer::Wijze wijze;
        QString melding; // the start of the report; "" : shown in Label2 instead
    } gevallen[] = {
        {"verkeerde hash", sleutel_.VersieBestand("4.3.02", nieuw + "x"), true,
         HttpsProefServer::Wijze::Gewoon,
         "Fout in Sub InstallUpdate\nFoutnummer: 0\nHet gedownloade programma komt niet overeen"},
        {"andere sleutel", ander.VersieBestand("4.3.02", nieuw), true, HttpsProefServer::Wijze::Gewoon,
         "Fout in Sub InstallUpdate\nFoutnummer: 0\nDe handtekening van de update is niet geldig."},
        {"geen handtekening", "4.3.02\r\n", true, HttpsProefServer::Wijze::Gewoon,
         "Fout in Sub InstallUpdate\nFoutnummer: 0\nHet versiebestand van de website bevat geen "
         "controlegetal"},
        {"te kort", sleutel_.VersieBestand("4.3.02", nieuw), true, HttpsProefServer::Wijze::Kort, ""},
        {"geen lengte", sleutel_.VersieBestand("4.3.02", nieuw), true, HttpsProefServer::Wijze::GeenLengte,
         "Fout in Sub http_OnResponseStart\nFoutnummer: 13\n"},
        {"404", sleutel_.VersieBestand("4.3.02", nieuw), false, HttpsProefServer::Wijze::Gewoon,
         "Fout in Sub http_OnResponseStart\nFoutnummer: 1\nInvalid HTTP Response Code"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Messages pile up, so the list is emptied for each case; otherwise the report of the case
        // before could be read as this one's.
        MessageService::ClearShown();
        server_->Zet("QNVersieKEL.txt", g.versie);
        if (g.programmaOpServer)
            server_->Zet("KEL2010.exe", nieuw, g.wijze);
        else
            server_->Verwijder("KEL2010.exe");
        auto& s = Open();
        Check(s);
        // The update is found in each of these cases: Check goes by the version number, and a
        // wrong hash or signature is reported from InstallUpdate.
        ASSERT_TRUE(s.RevisieGevonden());
        EXPECT_FALSE(Download(s, s.lblDownLoadRevision));
        ProgrammaOngewijzigd();
        EXPECT_TRUE(DatabaseVerbinding);
        // Nothing of a refused or broken download is left in tmp.
        EXPECT_EQ(QDir(ProgramDir() + "/tmp").entryList(QDir::Files), QStringList());
        // A connection that breaks off too early is told in Label2 without a message; the other
        // failures give a message with the place and the number.
        if (g.melding.isEmpty()) {
            EXPECT_EQ(
                s.Label2->text(),
                "Your internet connection has been disconnected\nConnect to the internet and try again");
            EXPECT_EQ(s.Caption(), "Program update incomplete");
            EXPECT_TRUE(MessageService::Shown().empty());
        } else {
            EXPECT_TRUE(LaatsteMelding().startsWith(g.melding)) << LaatsteMelding().toStdString();
        }
        // The next case has to open a freshly loaded screen, because Check is switched off after a
        // find.
        s.Unload();
    }
}

// The name of the product is part of what is signed. A version file with the right key, hash and
// number is therefore still refused when it was made for the other product, and passes once it is
// made for this one.
TEST_F(frmDownLoadTest, AProgramSignedForTheOtherProductIsRejectedUnderTheFailuresTitleAndRemoved) {
    const QByteArray nieuw = NieuwProgramma();
    // Signed by the maker's own key, with the right hash, but for the service product.
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw, "DUVA2010"));
    server_->Zet("KEL2010.exe", nieuw);
    auto& s = Open();
    Check(s);
    ASSERT_TRUE(s.RevisieGevonden());
    EXPECT_FALSE(Download(s, s.lblDownLoadRevision));
    ProgrammaOngewijzigd();
    ASSERT_FALSE(MessageService::Shown().empty());
    // Compared in full, so nothing may follow the reason.
    EXPECT_EQ(LaatsteMelding(),
              "Fout in Sub InstallUpdate\nFoutnummer: 0\nDe handtekening van de update is niet "
              "geldig.");
    EXPECT_EQ(MessageService::Shown().back().title, "Program update incomplete");
    EXPECT_EQ(s.Caption(), "Program update incomplete");
    // The program came in whole and matches its hash, yet it must not stay in tmp after the
    // refusal.
    EXPECT_FALSE(QFile::exists(ProgramDir() + "/tmp/KEL2010.exe"));

    // The same file signed for this product installs.
    s.Unload();
    MessageService::ClearShown();
    // The program on the server is unchanged; just the product in the version file is another.
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw, "KEL2010"));
    auto& s2 = Open();
    Check(s2);
    ASSERT_TRUE(Download(s2, s2.lblDownLoadRevision)) << LaatsteMelding().toStdString();
    EXPECT_EQ(Lees(programma_), QString::fromLatin1(nieuw));
}

// The download itself is good here and the failure comes while the files are being exchanged. The
// old program must be kept before the new one takes its place, so a backup that fails ends the
// update with nothing replaced.
TEST_F(frmDownLoadTest, AFailedSwapIsReportedAndNothingRestarts) {
    const QByteArray nieuw = NieuwProgramma();
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw));
    server_->Zet("KEL2010.exe", nieuw);
    // Something that is no file stands where the backup goes, so the old program cannot be kept.
    QDir().mkpath(ScratchPath("bin/boekhouding.backup/bezet"));
    auto& s = Open();
    Check(s);
    EXPECT_FALSE(Download(s, s.lblDownLoadRevision));
    EXPECT_TRUE(LaatsteMelding().startsWith("Fout in Sub InstallUpdate\nFoutnummer: 0\nDe reservekopie "))
        << LaatsteMelding().toStdString();
    // ProgrammaOngewijzigd cannot be used here, because it expects nothing at the backup's path
    // and this test has put a folder there.
    EXPECT_EQ(Lees(programma_), QString::fromLatin1(OudProgramma));
    EXPECT_TRUE(gestart_.empty());
    EXPECT_EQ(beeindigd_, 0);
    EXPECT_TRUE(DatabaseVerbinding); // the connection stays: the program goes on
    EXPECT_EQ(s.Caption(), "Program update incomplete");
    EXPECT_EQ(QDir(ProgramDir() + "/tmp").entryList(QDir::Files), QStringList());
}

// The server sends a part of the program and then holds the rest until Ga, so the download is
// certain to be running while the test closes, restarts and stops it.
TEST_F(frmDownLoadTest, ClosingWhileADownloadRunsAsksAndNeverInstallsAfterwards) {
    const QByteArray nieuw = NieuwProgramma();
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw));
    server_->Zet("KEL2010.exe", nieuw, HttpsProefServer::Wijze::Wacht);
    auto& s = Open();
    Check(s);
    QTest::mouseClick(s.lblDownLoadRevision, Qt::LeftButton);
    // Waits for real progress, since the texts below are filled in as data arrives.
    ASSERT_TRUE(WachtTot([&] { return s.ProgressBar1->value() > 0; }, 10000));
    EXPECT_TRUE(s.ProgressBar1->isVisible());
    EXPECT_TRUE(s.lblDownLoadProgress->text().startsWith("Recieved "))
        << s.lblDownLoadProgress->text().toStdString();
    // The total is 200000 / 1024 = 195.3125, shown with two decimals and a decimal comma.
    EXPECT_TRUE(s.lblDownLoadProgress->text().endsWith(" Kb of 195,31 Kb"));
    EXPECT_TRUE(s.Caption().endsWith("% Percent complete"));

    // Esc, answered No: the screen stays and the download goes on.
    MessageService::QueueAnswer(platform::vbNo);
    QTest::keyClick(s.cmdAfsluiten, Qt::Key_Escape);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt, "Stop program update ?");
    EXPECT_EQ(MessageService::Shown()[0].style, platform::vbYesNo | platform::vbInformation);
    EXPECT_TRUE(s.IsLoaded());
    // The caption already says incomplete, although after No the download goes on.
    EXPECT_EQ(s.Caption(), "Program update incomplete");

    // A second link replaces the running request.
    QTest::mouseClick(s.lblDownLoadRevision, Qt::LeftButton);
    // The server reports that the first request was broken off, so the two do not run side by
    // side.
    ASSERT_TRUE(WachtTot([&] { return server_->Uitvoer().count("afgebroken KEL2010.exe") == 1; }, 10000));
    ASSERT_TRUE(WachtTot([&] { return s.ProgressBar1->value() > 0; }, 10000));

    // Closing the main window asks the same; Yes stops the download and closes everything.
    MessageService::QueueAnswer(platform::vbYes);
    main().close();
    EXPECT_FALSE(s.IsLoaded());
    // One question for Esc and one for closing the window; the second click on the link asked
    // nothing.
    EXPECT_EQ(MessageService::Shown().size(), 2u);
    ASSERT_TRUE(WachtTot([&] { return server_->Uitvoer().count("afgebroken KEL2010.exe") == 2; }, 10000));
    // Lets the server go on after the screen has closed, so that anything still coming in would
    // have its chance to install.
    server_->Ga();
    ProgrammaOngewijzigd();
    EXPECT_EQ(QDir(ProgramDir() + "/tmp").entryList(QDir::Files), QStringList());
}

// The question does not hold up or break the transfer: after No the rest comes in and the update
// is installed as usual.
TEST_F(frmDownLoadTest, AnsweringNoToAfbrekenLetsTheDownloadFinishAndInstall) {
    const QByteArray nieuw = NieuwProgramma();
    server_->Zet("QNVersieKEL.txt", sleutel_.VersieBestand("4.3.02", nieuw));
    server_->Zet("KEL2010.exe", nieuw, HttpsProefServer::Wijze::Wacht);
    auto& s = Open();
    Check(s);
    // Made before the click; the server holds back the rest until Ga, so the end cannot come
    // before the wait below.
    QSignalSpy klaar(&s, &frmDownLoad::DownloadKlaar);
    QTest::mouseClick(s.lblDownLoadRevision, Qt::LeftButton);
    ASSERT_TRUE(WachtTot([&] { return s.ProgressBar1->value() > 0; }, 10000));
    MessageService::QueueAnswer(platform::vbNo);
    QTest::mouseClick(s.cmdAfbreken, Qt::LeftButton);
    EXPECT_EQ(MessageService::Shown().size(), 1u);
    // The bar is hidden by the question and does not come back by itself, although the download is
    // still running.
    EXPECT_FALSE(s.ProgressBar1->isVisible());
    server_->Ga();
    ASSERT_TRUE(klaar.wait(10000));
    EXPECT_TRUE(klaar.first().first().toBool());
    EXPECT_EQ(Lees(programma_), QString::fromLatin1(nieuw));
    // The new program is started once, so the question that was answered No did not lead to a
    // second installation.
    EXPECT_EQ(gestart_.size(), 1);
}
