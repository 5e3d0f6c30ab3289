// The developer's tool screens: the host-name look-up and the test administrations.
#include "platform/Database.h"
#include "platform/MessageService.h"
#include "shell/EersteStart.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/clsResolve.h"
#include "shell/frmNamefromIP.h"
#include "shell/frmTestDirectories.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace module1ext;
using platform::MessageService;

// Gives each test a filled program folder, a visible main window, a user who counts as logged in
// and an open database; db_ is the folder that holds the administrations.
class HulpmiddelenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(EersteStart::VulProgrammaMap());
        main().Tag = TagBoekhouding;
        main().ToonMenuItems();
        main().show();
        IsIngelogd = true;
        ASSERT_TRUE(OpenDatabase());
        db_ = QDir(HuidigeDatabaseDir);
    }
    static MDIForm1& main() { return MDIForm1::Instance(); }
    static QByteArray Bytes(const QString& pad) {
        QFile f(pad);
        // A marker text instead of an empty array, so a missing file does not pass for an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ontbreekt)");
    }
    static void Schrijf(const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        // A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QDir db_;
};

TEST_F(HulpmiddelenTest, HostLookUpGivesTheAddressOfANameAndTheNameOfAnAddress) {
    main().MenuGekozen("mnuInstellingenResolve");
    auto& s = FormRegistry::Get<frmNamefromIP>();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), "Zoek website bij IP-nummer en vice versa");
    EXPECT_TRUE(s.Command1[1]->isEnabled() && s.Command1[2]->isEnabled());
    // The spy is made before the click, so a signal sent during the click is counted and only a
    // later one is waited for, up to 10 s. Each look-up must therefore send Opgezocht, a refused
    // one included.
    auto zoek = [&](int knop) {
        QSignalSpy klaar(&s, &frmNamefromIP::Opgezocht);
        QTest::mouseClick(s.Command1[knop], Qt::LeftButton);
        EXPECT_TRUE(klaar.count() > 0 || klaar.wait(10000)) << s.Text1->text().toStdString();
        return s.Label1->text();
    };

    // Both buttons work as long as no key was typed; "localhost" is a name.
    s.Text1->setText("localhost");
    EXPECT_EQ(zoek(2), "127.0.0.1");

    // The user clicks into the box and types.
    s.Text1->clear();
    QTest::mouseClick(s.Text1, Qt::LeftButton);
    QTest::keyClicks(s.Text1, "127.0.0.1");
    ASSERT_TRUE(s.Command1[1]->isEnabled());
    const QString naam = zoek(1);
    // The name differs per machine, so the test only asks for one that is not the address itself.
    EXPECT_FALSE(naam.isEmpty());
    EXPECT_NE(naam, "127.0.0.1");
    EXPECT_TRUE(MessageService::Shown().empty());

    // Texts that are no usable address are refused before any look-up.
    for (const char* fout : {"255.255.255.255", "127.0.0.256", "127.1", "0x7f.0.0.1", "localhost"}) {
        // The cases are the broadcast address, a number above 255, a short form, a hexadecimal
        // form and a name. "oud" is put in the label first, so that an empty result shows it was
        // really cleared.
        MessageService::ClearShown();
        s.Label1->setText("oud");
        s.Text1->setText(fout);
        EXPECT_EQ(zoek(1), "") << fout;
        ASSERT_EQ(MessageService::Shown().size(), 1u) << fout;
        EXPECT_EQ(MessageService::Shown()[0].prompt, "Invalid IP address");
        EXPECT_EQ(MessageService::Shown()[0].style, platform::vbOKOnly);
    }

    // A name the resolver does not know leaves the result empty without a message.
    MessageService::ClearShown();
    s.Text1->clear();
    QTest::mouseClick(s.Text1, Qt::LeftButton);
    // The top-level domain .invalid is reserved and never resolves.
    QTest::keyClicks(s.Text1, "www.geen-host.invalid");
    EXPECT_EQ(zoek(2), "");
    EXPECT_TRUE(MessageService::Shown().empty());

    // An address without a name.
    s.Text1->clear();
    QTest::mouseClick(s.Text1, Qt::LeftButton);
    // From a block reserved for documentation. The address is well formed, so it passes the check
    // above and fails only in the look-up, with a different message.
    QTest::keyClicks(s.Text1, "192.0.2.1");
    EXPECT_EQ(zoek(1), "");
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt, "Call to gethostbyaddr failed.");

    QTest::keyClick(s.Command1[0], Qt::Key_Escape);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(HulpmiddelenTest, TypingWwwEnablesOnlyTheNameToAddressButtonFromTheFourthKeyOn) {
    main().MenuGekozen("mnuInstellingenResolve");
    auto& s = FormRegistry::Get<frmNamefromIP>();
    struct Stap {
        char toets;
        bool naamKnop, adresKnop; // address to name, name to address
    } stappen[] = {
        {'w', true, false}, {'W', true, false}, {'w', true, false}, {'.', false, true}, {'x', false, true}};
    for (const auto& st : stappen) {
        QTest::keyClick(s.Text1, st.toets);
        EXPECT_EQ(s.Command1[1]->isEnabled(), st.naamKnop) << s.Text1->text().toStdString();
        EXPECT_EQ(s.Command1[2]->isEnabled(), st.adresKnop) << s.Text1->text().toStdString();
    }
    EXPECT_EQ(s.Text1->text(), "wWw.x");
    QTest::keyClick(s.Text1, Qt::Key_Escape);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(HulpmiddelenTest, TestDirectoriesMakesTheSameFoldersTwiceAndRemovesOnlyThem) {
    const QString demo = db_.filePath("DEMO/DEMO.db");
    // Read before any button is pressed, so every later comparison is with the untouched original.
    const QByteArray bron = Bytes(demo);
    Schrijf(db_.filePath("DEMO/DEMO.txt"), "2024\nBakkerij Demo\nDorpsstraat 1\n1234 AB\nDorp\n");
    // Neighbours that must survive: demo0 and demo2001 lie just outside 1 to 2000, and Bakker has
    // another name altogether.
    for (const char* ander : {"demo2001", "demo0", "Bakker"}) {
        db_.mkpath(ander);
        Schrijf(db_.filePath(QString(ander) + "/blijft.txt"), "blijft");
    }

    main().MenuGekozen("mnuInstellingenTestDirectories");
    auto& s = FormRegistry::Get<frmTestDirectories>();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), "TestDirectories");
    // Used after each press: the work on the folders must leave the connection open on DEMO.
    auto verbindingOpDemo = [&] {
        ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
        EXPECT_EQ(DatabaseVerbinding->Path(), demo);
    };

    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    verbindingOpDemo();
    EXPECT_EQ(Paneel3(), "Er zijn 2000 testadministraties aangemaakt.");
    // Both ends of the range and two numbers between them stand for all 2000.
    for (int i : {1, 7, 1000, 2000}) {
        const QString n = QStringLiteral("demo%1").arg(i);
        EXPECT_EQ(Bytes(db_.filePath(n + "/" + n + ".db")), bron) << i;
        EXPECT_EQ(Bytes(db_.filePath(n + "/" + n + ".txt")), Bytes(db_.filePath("DEMO/DEMO.txt"))) << i;
    }
    // A second press makes each folder afresh.
    Schrijf(db_.filePath("demo7/demo7.db"), "veranderd");
    // A changed database and an extra file tell a folder made anew from one that was only copied
    // over.
    Schrijf(db_.filePath("demo7/los.txt"), "los");
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    verbindingOpDemo();
    EXPECT_EQ(Bytes(db_.filePath("demo7/demo7.db")), bron);
    EXPECT_FALSE(QFile::exists(db_.filePath("demo7/los.txt")));
    // 2000 made folders and the two neighbours; the case-sensitive filter keeps DEMO out of the
    // count.
    EXPECT_EQ(db_.entryList({"demo*"}, QDir::Dirs | QDir::CaseSensitive).size(),
              2002); // demo1..demo2000, demo0, demo2001
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    verbindingOpDemo();
    // The whole list is compared, so a single folder left behind fails the test.
    EXPECT_EQ(db_.entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Bakker", "DEMO", "demo0", "demo2001"}));
    for (const char* ander : {"demo2001", "demo0", "Bakker"})
        EXPECT_EQ(Bytes(db_.filePath(QString(ander) + "/blijft.txt")), "blijft");
    EXPECT_EQ(Bytes(demo), bron);

    // Without the demonstration administration nothing is made and nothing removed.
    db_.mkpath("demo3");
    // demo3 lies within the range, so it would be replaced if the button went on without its
    // source.
    Schrijf(db_.filePath("demo3/eigen.txt"), "eigen");
    // Closed first, because some platforms refuse to rename an open file.
    SluitDatabase();
    ASSERT_TRUE(QFile::rename(demo, demo + ".weg"));
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    EXPECT_TRUE(Paneel3().startsWith("De demonstratie-administratie ")) << Paneel3().toStdString();
    EXPECT_EQ(Bytes(db_.filePath("demo3/eigen.txt")), "eigen");
    EXPECT_FALSE(QFile::exists(db_.filePath("demo1")));
    ASSERT_TRUE(QFile::rename(demo + ".weg", demo));

    // The connection was closed above, so the check after this click shows that it is open on DEMO
    // again once the screen is gone.
    QTest::mouseClick(s.Command1[2], Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());
    verbindingOpDemo();
}
