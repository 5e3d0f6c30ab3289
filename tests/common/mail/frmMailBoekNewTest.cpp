/*
 * Drives the mail book screen, which shows service reports and route lists from the mail-map
 * folder and addresses from a database table, and checks listing, marking, deleting, mailing and
 * layout. SetUp builds the folder, the database and the mail settings first, because the screen
 * reads the folder and tables while it loads. One file carries a mechanic's code that the Monteur
 * table lacks, so loading raises a message; the OK queued before Open answers it. Marks are shown
 * as a text colour in the grids, and the delete and mail buttons act on the marked rows.
 */
#include "MailTestBasis.h"

#include "common/grid/clsFlexgridTest.h"
#include "common/mail/MailComponent.h"
#include "common/mail/frmMailBoekNew.h"
#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/SchermZicht.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <unistd.h>

using namespace module1ext;
using platform::FlexGrid;
using platform::MessageService;

namespace {

// Holds the program folder's path and helpers that read and click the grids. Row 0 of a grid is
// its heading, so data rows count from 1.
class frmMailBoekNewTest : public MailTestBasis {
  protected:
    void SetUp() override {
        MailTestBasis::SetUp();
        // A program folder whose path holds a blank.
        prog = ProgramDir() + "/Mijn Programma";
        // Creates the program folder and mail-map in one go; both must exist before the files are
        // laid down below.
        QDir().mkpath(prog + "/mail-map");
        platform::ProgramFolder::SetPath(prog);
        MDIForm1::Instance().Tag = "frmVorerezIrerized";
        MDIForm1::Instance().ToonMenuItems();
        MDIForm1::Instance().show();
        MDIForm1::Instance().activateWindow();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(ScratchPath("DuvaDEMO.db"),
                                             platform::Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(DatabaseVerbinding->Exec("CREATE TABLE mailadres (ID INTEGER, Naam TEXT, mailAdres TEXT, "
                                             "Omschrijving TEXT)"));
        // The rows go in with ID 2 first, while the list is expected to start with De Wit, so
        // insertion order cannot pass for sorting. The NULL description has to show as an empty
        // cell.
        ASSERT_TRUE(DatabaseVerbinding->Exec(
            "INSERT INTO mailadres VALUES (2, 'Kantoor Jansen', 'kantoor@jansen.nl', 'hoofdkantoor'), "
            "(1, 'Aannemer De Wit', 'dewit@bouw.nl', NULL)"));
        ASSERT_TRUE(
            DatabaseVerbinding->Exec("CREATE TABLE Monteur (ID INTEGER, MonteurKort TEXT, MonteurNaam TEXT, "
                                     "MonteurTelefoon TEXT)"));
        // JB is the only known code. Of the route files, those with JB get the name Jan Bos and
        // the one with XY has no match.
        ASSERT_TRUE(DatabaseVerbinding->Exec("INSERT INTO Monteur VALUES (1, 'JB', 'Jan Bos', '06-1234')"));
        // The underscores separate the fields: "02-27_10.002_De Vries_Daar_.pdf" shows 02-27, De
        // Vries and Daar in columns 0, 2 and 3. The .bmp shares its name with a report, is not
        // listed and must survive that report's deletion. Each file's content holds its own name,
        // so an attachment can be traced to its file.
        for (const char* naam : {"01-27 27-27_10.001_Jansen_Ergens_.pdf", "02-27_10.002_De Vries_Daar_.pdf",
                                 "2026-12-14_J_.pdf", "2026-12-14_JB_.pdf", "2026-12-15_JB_.jpg",
                                 "2026-12-16_XY_.pdf", "02-27_10.002_De Vries_Daar_.bmp"})
            Leg(naam, QByteArray("inhoud van ") + naam);
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    MailComponent::InstellingenNaam);
        s.beginGroup("Settings");
        s.setValue("PersistentSettings", "-1");
        s.setValue("RemoteHost", "127.0.0.1");
        s.setValue("RemotePort", QString::number(Server().Port()));
        s.setValue("From", "planning@aquazacht.nl");
        BedrijfsNaam = "Aqua Zacht Service BV";
    }
    void Leg(const QString& naam, const QByteArray& inhoud) {
        QFile f(prog + "/mail-map/" + naam);
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
    }
    bool Bestaat(const QString& naam) const { return QFile::exists(prog + "/mail-map/" + naam); }

    // Goes through the menu item, so the menu state that comes with the screen is set as well.
    frmMailBoekNew& Open() {
        MDIForm1::Instance().MenuGekozen("mnuMailBoek");
        auto* s = FormRegistry::Find<frmMailBoekNew>();
        EXPECT_TRUE(s && s->IsLoaded());
        return *s;
    }
    // Starts below the heading. A list without data still has two rows, so it yields one empty
    // string and not an empty list.
    static QStringList Kolom(const FlexGrid* g, int c) {
        QStringList uit;
        for (int r = 1; r < g->Rows(); ++r)
            uit << g->TextMatrix(r, c);
        return uit;
    }
    // The cell's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the grid itself.
    static void Klik(FlexGrid* g, int rij) {
        const QRect cel = g->CellRect(rij, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cel.center());
    }
    // The colour can only be read here from the current cell, so the current cell is moved to the
    // row and put back afterwards; otherwise asking about a mark would change which row later keys
    // and buttons work on.
    static bool Gemarkeerd(FlexGrid* g, int rij) {
        const int r = g->Row(), c = g->Col();
        g->SetRow(rij);
        g->SetCol(0);
        const bool m = g->CellForeColor() == 0xFF0000;
        g->SetRow(r);
        g->SetCol(c);
        return m;
    }
    QString prog;
};

TEST_F(frmMailBoekNewTest, ListsTheMailFolderAndTheAddressBook) {
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    // These two globals are set while the screen is open and must be cleared again on closing, as
    // checked at the end of this test.
    EXPECT_EQ(HuidigeMenuKnop, "mailadres");
    EXPECT_TRUE(MonteurOpAfkorting);
    EXPECT_EQ(s.windowTitle(), "Mailboek");
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 0), (QStringList{"01-27 27-27", "02-27"}));
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 2), (QStringList{"Jansen", "De Vries"}));
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 3), (QStringList{"Ergens", "Daar"}));
    // The 17-character name is passed over and the scan goes on; the image is listed too.
    EXPECT_EQ(Kolom(s.MSHFlexGrid2, 0), (QStringList{"2026-12-14", "2026-12-15"}));
    // The name comes from the Monteur table, looked up by the JB in the file name.
    EXPECT_EQ(Kolom(s.MSHFlexGrid2, 2), (QStringList{"Jan Bos", "Jan Bos"}));
    EXPECT_EQ(Kolom(s.MSHFlexGrid2, 4), (QStringList{"1", "2"}));
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt, "Monteur: het Monteurnummer (XY) komt niet voor");
    EXPECT_EQ(Paneel3(),
              "U ziet niet alle regels omdat de afkorting XY niet voorkomt in de tabel medewerker. ");
    EXPECT_EQ(Kolom(s.MSHFlexGrid3, 1), (QStringList{"Aannemer De Wit", "Kantoor Jansen"}));
    EXPECT_EQ(Kolom(s.MSHFlexGrid3, 3), (QStringList{"", "hoofdkantoor"}));
    EXPECT_EQ(s.MSHFlexGrid3->TextMatrix(0, 2), "Mail-adres");

    // The buttons are used by index: 0 closes the screen, 1 deletes the marked files and 2 mails
    // them.
    QTest::mouseClick(s.Command1()[0], Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_TRUE(HuidigeMenuKnop.isEmpty());
    EXPECT_FALSE(MonteurOpAfkorting);
}

TEST_F(frmMailBoekNewTest, AnEmptyFolderAndAMissingAddressBookGiveEmptyLists) {
    // Removes the folder itself, not just its files, so the screen has to cope with both of its
    // sources missing.
    QDir(prog + "/mail-map").removeRecursively();
    ASSERT_TRUE(DatabaseVerbinding->Exec("DROP TABLE mailadres"));
    auto& s = Open();
    for (FlexGrid* g : {s.MSHFlexGrid1, s.MSHFlexGrid2, s.MSHFlexGrid3}) {
        // The heading plus one blank row is what an empty list looks like.
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(Kolom(g, 0), QStringList{""});
    }
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton); // Verwijder: nothing to do
    EXPECT_TRUE(MessageService::Shown().empty());
}

TEST_F(frmMailBoekNewTest, MarkedFilesAreDeletedAfterTheQuestion) {
    MessageService::QueueAnswer(platform::vbOK); // the unknown mechanic
    auto& s = Open();
    Klik(s.MSHFlexGrid1, 2);
    EXPECT_TRUE(Gemarkeerd(s.MSHFlexGrid1, 2));
    EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid1, 1));
    // Drops the message from loading, so the count below covers the delete question alone.
    MessageService::ClearShown();
    MessageService::QueueAnswer(platform::vbNo);
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt,
              "Wilt u dit servicerapport echt verwijderen uit de bovenste lijst?");
    EXPECT_EQ(MessageService::Shown()[0].title, "Tarvolen DUVA2010");
    EXPECT_TRUE(Bestaat("02-27_10.002_De Vries_Daar_.pdf"));

    // The row is not clicked again: its mark outlives the No, and a second click would take it
    // off.
    MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton);
    EXPECT_FALSE(Bestaat("02-27_10.002_De Vries_Daar_.pdf"));
    EXPECT_TRUE(Bestaat("02-27_10.002_De Vries_Daar_.bmp"));
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 0), QStringList{"01-27 27-27"});

    // The last row is emptied, and its mark goes with its texts.
    Klik(s.MSHFlexGrid1, 1);
    MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton);
    EXPECT_FALSE(Bestaat("01-27 27-27_10.001_Jansen_Ergens_.pdf"));
    // The last data row is cleared rather than removed, which keeps the grid at its heading and
    // one row.
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 2), QStringList{""});
    EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid1, 1));

    // Route lists: the blank in the program folder's path stays, the image is not deleted.
    Klik(s.MSHFlexGrid2, 1);
    // Both rows are marked, the PDF and the image, yet a single question covers them. Afterwards
    // only the PDF is gone and the image's row remains.
    Klik(s.MSHFlexGrid2, 2);
    MessageService::ClearShown();
    MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown()[0].prompt,
              "Wilt u deze routelijst echt verwijderen uit de middelste lijst?.");
    EXPECT_FALSE(Bestaat("2026-12-14_JB_.pdf"));
    EXPECT_TRUE(Bestaat("2026-12-15_JB_.jpg"));
    EXPECT_EQ(Kolom(s.MSHFlexGrid2, 0), QStringList{"2026-12-15"});
}

TEST_F(frmMailBoekNewTest, AFileThatCannotBeDeletedStaysListedWithAMessage) {
    // A file the program may not remove: a folder without write rights, or, for the super
    // user (whom rights do not stop), an immutable file.
    const QString naam = "02-27_10.002_De Vries_Daar_.pdf";
    const QString map = prog + "/mail-map";
    const bool root = ::geteuid() == 0;
    // Switches the immutable flag on or off. A chattr that fails or cannot be started returns
    // something other than 0, which leads to the skip below.
    auto onveranderlijk = [&](bool aan) {
        return QProcess::execute("chattr", {aan ? "+i" : "-i", map + "/" + naam}) == 0;
    };
    // Deleting a file takes write permission on its folder. Read and execute stay, so the screen
    // can still list the files.
    if (root ? !onveranderlijk(true) : !QFile::setPermissions(map, QFile::ReadOwner | QFile::ExeOwner))
        GTEST_SKIP() << "no way to make a file undeletable here";
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    Klik(s.MSHFlexGrid1, 2);
    MessageService::QueueAnswer(platform::vbYes);
    QTest::mouseClick(s.Command1()[1], Qt::LeftButton);
    // The result is noted first and the folder made writable again before the checks, so that the
    // test's files can be cleaned up whatever the outcome.
    const bool bestaat = Bestaat(naam);
    if (root)
        onveranderlijk(false);
    else
        QFile::setPermissions(map, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(bestaat);
    // A failed delete must leave both the row and its mark, so the list still matches the folder.
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 0), (QStringList{"01-27 27-27", "02-27"}));
    EXPECT_TRUE(Gemarkeerd(s.MSHFlexGrid1, 2));
    EXPECT_EQ(Paneel3(),
              "Het bestand " + QDir::toNativeSeparators(map + "/" + naam) + " kon niet worden verwijderd.");
}

TEST_F(frmMailBoekNewTest, EnterMarksTheCurrentRowOfTheCurrentFileList) {
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    // Enter where the keyboard is: in the list the controller is attached to.
    auto toets = [&] {
        QWidget* f = QApplication::focusWidget();
        // When the focus lies outside the screen, it is first given to the grid that the
        // controller is attached to. The focus is then asked for again, since the grid may hand it
        // to a child widget.
        if (!f || !s.isAncestorOf(f)) {
            s.clsmshflexgrid.FlexGridControl()->setFocus();
            f = QApplication::focusWidget();
        }
        ASSERT_TRUE(f && s.isAncestorOf(f));
        QTest::keyClick(f, Qt::Key_Return);
    };
    toets(); // the service-report list is current after the load
    EXPECT_TRUE(Gemarkeerd(s.MSHFlexGrid1, 1));
    // Enter toggles: a second press on the same row takes the mark off.
    toets();
    EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid1, 1));
    // Clicking a list makes it the current one. HuidigeLijst counts from 0, so the address list is
    // 2.
    Klik(s.MSHFlexGrid3, 2);
    EXPECT_EQ(s.HuidigeLijst, 2);
    toets(); // the address list has no marks
    for (int r = 1; r < s.MSHFlexGrid3->Rows(); ++r)
        EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid3, r));
    EXPECT_EQ(s.GekozenAdres(), (std::pair<QString, QString>{"Kantoor Jansen", "kantoor@jansen.nl"}));

    // Enter on a button presses it and leaves the marks alone.
    Klik(s.MSHFlexGrid1, 1);
    // Row 1 has just been marked. If Enter also reached the list, it would take that mark off and
    // the file would stay; the deletion below shows that only the button reacted.
    s.Command1()[1]->setFocus();
    MessageService::QueueAnswer(platform::vbYes);
    QTest::keyClick(s.Command1()[1], Qt::Key_Return);
    EXPECT_FALSE(Bestaat("01-27 27-27_10.001_Jansen_Ergens_.pdf"));
    EXPECT_EQ(Kolom(s.MSHFlexGrid1, 0), QStringList{"02-27"});
    // Esc anywhere closes the screen.
    s.MSHFlexGrid2->setFocus();
    // The key goes to whichever widget has the focus after the grid received it, as a real key
    // press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(s.IsLoaded());
}

TEST_F(frmMailBoekNewTest, RelatieMailenOpensTheComposerWithTheAddressAndTheMarkedFiles) {
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    // Set beforehand to show that a refused mailing clears it.
    AfspraakMailen = true;
    // Marks in both file lists are refused and removed.
    Klik(s.MSHFlexGrid1, 1);
    Klik(s.MSHFlexGrid2, 1);
    QTest::mouseClick(s.Command1()[2], Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U kunt niet een servicerapport én een routelijst versturen.");
    EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid1, 1));
    EXPECT_FALSE(Gemarkeerd(s.MSHFlexGrid2, 1));
    auto* mail = FormRegistry::Find<frmSendMail>();
    // The composer counts as not opened both when no such form exists and when it exists but is
    // not loaded.
    EXPECT_TRUE(!mail || !mail->IsLoaded());
    EXPECT_FALSE(AfspraakMailen);

    // Two service reports marked, the second address chosen.
    Klik(s.MSHFlexGrid1, 1);
    // Marks add up within a file list, while the address is simply the row clicked last in the
    // third list.
    Klik(s.MSHFlexGrid1, 2);
    Klik(s.MSHFlexGrid3, 2);
    QTest::mouseClick(s.Command1()[2], Qt::LeftButton);
    // Looked up again, because the earlier search may have found no form.
    mail = FormRegistry::Find<frmSendMail>();
    ASSERT_TRUE(mail && mail->IsLoaded());
    EXPECT_EQ(mail->txtToName->text(), "Kantoor Jansen");
    EXPECT_EQ(mail->txtTo->text(), "kantoor@jansen.nl");
    const QString map = prog + "/mail-map/";
    // Full paths in row order, joined by a semicolon; the blanks in the folder and file names stay
    // as they are.
    EXPECT_EQ(mail->txtAttach->text(),
              map + "01-27 27-27_10.001_Jansen_Ergens_.pdf;" + map + "02-27_10.002_De Vries_Daar_.pdf");
    EXPECT_TRUE(mail->txtMsg->toPlainText().isEmpty());
    mail->txtMsg->setPlainText("Bijgaand de rapporten.");
    // The spy has to be connected before Send is clicked, or the signal could pass unnoticed. The
    // wait then keeps events running for up to 30 seconds.
    QSignalSpy klaar(mail->poSendMail(), &MailComponent::Klaar);
    QTest::mouseClick(mail->cmdSend, Qt::LeftButton);
    ASSERT_TRUE(klaar.wait(30000));
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].envelopeTo, QStringList{"kantoor@jansen.nl"});
    EXPECT_EQ(ber[0].bijlagen,
              (QStringList{"01-27 27-27_10.001_Jansen_Ergens_.pdf", "02-27_10.002_De Vries_Daar_.pdf"}));
    EXPECT_EQ(ber[0].bijlage("02-27_10.002_De Vries_Daar_.pdf"),
              QByteArray("inhoud van 02-27_10.002_De Vries_Daar_.pdf"));
}

TEST_F(frmMailBoekNewTest, AClickOnARowThenAnArrowKeyMovesTheRowInEveryList) {
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    MessageService::ClearShown();
    // The address list comes first and last, so that returning to a list used before is covered
    // too.
    for (FlexGrid* g : {s.MSHFlexGrid3, s.MSHFlexGrid2, s.MSHFlexGrid1, s.MSHFlexGrid3}) {
        SCOPED_TRACE(g->objectName().toStdString());
        // Moving from row 1 to row 2 needs the heading and two data rows.
        ASSERT_GE(g->Rows(), 3);
        Klik(g, 1);
        ASSERT_EQ(g->Row(), 1);
        // The keys go to the focused widget, which may be a child of the grid. It is asked for
        // again before the Up key because a row change can move the focus.
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f && s.isAncestorOf(f));
        QTest::keyClick(f, Qt::Key_Down);
        EXPECT_EQ(g->Row(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(g->Row(), 1);
        // Any message raised by a click or arrow key fails the test with its text. Clearing
        // afterwards ties each message to the list that caused it.
        for (const auto& m : MessageService::Shown())
            ADD_FAILURE() << m.prompt.toStdString();
        MessageService::ClearShown();
    }
    // The buttons show their captions whole, inside the screen.
    for (QAbstractButton* b : s.Command1()) {
        // A button narrower than its size hint would cut off its caption.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        EXPECT_TRUE(s.rect().contains(b->geometry())) << b->text().toStdString();
    }
}

TEST_F(frmMailBoekNewTest, TheButtonsStandWholeInViewUnderTheListsAndInsideTheFrame) {
    auto& s = Open();
    ASSERT_TRUE(s.isVisible());
    QMdiSubWindow* sub = s.SubWindow();
    ASSERT_TRUE(sub);
    // In the subwindow's own coordinates, which is why the buttons are mapped to it before the
    // comparison.
    const QRect binnen = sub->contentsRect();
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = s.Knop(i);
        ASSERT_TRUE(b && b->isVisible()) << i;
        // The lists' geometry is relative to the screen, so the button's rectangle is mapped to
        // the screen as well.
        const QRect knop(b->mapTo(&s, QPoint(0, 0)), b->size());
        SCOPED_TRACE(b->text().toStdString());
        // No list lies over any part of the button.
        for (FlexGrid* g : {s.MSHFlexGrid1, s.MSHFlexGrid2, s.MSHFlexGrid3})
            EXPECT_FALSE(knop.intersects(g->geometry())) << g->objectName().toStdString();
        // The frame shows the whole button.
        EXPECT_TRUE(binnen.contains(QRect(b->mapTo(sub, QPoint(0, 0)), b->size())));
    }
    EXPECT_TRUE(SchermZicht::Afgesneden(s).isEmpty()) << SchermZicht::Afgesneden(s).join(", ").toStdString();
}

// The colour most of the current cell shows ("#rrggbb"): the edit box's over the cell, or the
// row's where the row lies over the box.
std::string MailBoekCelKleur(FlexGrid* g) {
    // Grabbing the viewport also paints its child widgets, so an edit box lying over the cell is
    // in the picture.
    const QImage beeld = g->viewport()->grab().toImage();
    // Two pixels are cut from each side to keep grid lines and borders out of the count.
    const QRect cel = g->CellRect().adjusted(2, 2, -2, -2);
    // Counts the pixels per colour. Text covers less of the cell than its background, so the
    // background wins.
    std::map<QRgb, int> n;
    for (int y = cel.top(); y <= cel.bottom(); ++y)
        for (int x = cel.left(); x <= cel.right(); ++x)
            ++n[beeld.pixel(x, y)];
    const auto meest = std::max_element(n.begin(), n.end(), [](auto& a, auto& b) { return a.second < b.second; });
    // A cell too small to leave any pixels gives an empty string, which matches no colour name.
    return meest == n.end() ? std::string() : QColor(meest->first).name().toStdString();
}

// A key held down in a list of the mail book lays the edit box behind the row: the current cell
// shows the row's colour until the key is let go, then its own colour again.
TEST_F(frmMailBoekNewTest, WhileAKeyIsHeldDownTheCurrentCellShowsTheRowsColour) {
    MessageService::QueueAnswer(platform::vbOK);
    auto& s = Open();
    // Both expected colours are turned into the same "#rrggbb" text that the cell's colour is
    // reported in.
    const std::string cel = FlexGrid::ToQColor(clsFlexgridTest::KleurCel).name().toStdString();
    const std::string rij = FlexGrid::ToQColor(clsFlexgridTest::KleurRegel).name().toStdString();
    FlexGrid* g = s.MSHFlexGrid1;
    ASSERT_GE(g->Rows(), 3);
    // From the second row: on the first the box lies behind the row while any key is down.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(g->Row(), 2);
    ASSERT_EQ(MailBoekCelKleur(g), cel);
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_Delete, Qt::Key_X}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f && g->isAncestorOf(f));
        // A press without a release keeps the key down while the colour is measured.
        QTest::keyPress(f, k);
        EXPECT_EQ(MailBoekCelKleur(g), rij);
        // The release goes to whatever has the focus by then, since the press may have moved it.
        QTest::keyRelease(QApplication::focusWidget(), k);
        EXPECT_EQ(MailBoekCelKleur(g), cel) << g->Row();
    }
}

} // namespace
