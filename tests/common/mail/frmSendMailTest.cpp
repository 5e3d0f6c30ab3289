/*
 * Drives the mail composer with real widget events against a local mail server and a scratch
 * database, then compares three results: what the user sees, what the server received and which
 * address the debtor table holds. One fixture opens the composer directly through the menu route;
 * a second, derived from it, first shows a print in the preview and presses the mail button there.
 * The composer takes its starting values from shared globals and from stored settings when it
 * opens, so both must be set beforehand. A send runs asynchronously: most tests wait for its end
 * signal, while those that close the composer halfway poll the server instead.
 */
#include "MailTestBasis.h"

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "common/mail/MailComponent.h"
#include "common/mail/frmSendMail.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Afdrukker.h"
#include "common/output/Preview.h"
#include "common/output/Rtf.h"
#include "common/output/frmPreview.h"
#include "platform/FileDialogService.h"
#include "platform/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace module1ext;
using platform::MessageService;

namespace {

class frmSendMailTest : public MailTestBasis {
  protected:
    // A failed ASSERT in here makes the test framework skip the test body, so no test runs against
    // a missing file or a closed database.
    void SetUp() override {
        MailTestBasis::SetUp();
        // The tag decides which product the composer serves. The bookkeeping tag belongs to
        // debtors in TABELD; the service test below replaces it before opening and gets its
        // customer from a customer card instead.
        MDIForm1::Instance().Tag = "frmBoekhouding";
        MDIForm1::Instance().show();
        MDIForm1::Instance().activateWindow();
        // activateWindow only asks the window system for activation. Setting the active window in
        // Qt as well makes focus changes and key clicks work at once, on which the typing helper
        // and the focus checks rest.
        QApplication::setActiveWindow(&MDIForm1::Instance());
        BewaarInstellingen(Server().Port());
        // An administration with two debtors.
        const QString pad = ScratchPath("KLANT1.db");
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(pad));
        // Two rows, so that a test can show that an address lands with the right debtor and leaves
        // the other one alone.
        ASSERT_TRUE(
            DatabaseVerbinding->Exec("INSERT INTO TABELD (num, naam, e_mail) VALUES (5, 'Debiteur BV', "
                                     "'oud@klant.nl'), (7, 'Ander BV', 'ander@klant.nl')"));
        // Kept as a member so that the received attachment can be compared with it byte for byte.
        rtf = "{\\rtf1\\ansi Factuur 2026-014\\par}";
        MaakBestandIn(ProgramDir() + "/Afdruk.rtf", rtf);
    }

    // The mail settings a user stored earlier: the local server, the firm as sender.
    static void BewaarInstellingen(int poort) {
        // Format, scope, organization and name together decide which file is used. The failure
        // test builds its own QSettings with the same four to find that file again. Pending values
        // reach the disk when this object is destroyed at the end of the function, before a
        // composer opens.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    MailComponent::InstellingenNaam);
        s.beginGroup("Settings");
        s.setValue("PersistentSettings", "-1");
        s.setValue("RemoteHost", "127.0.0.1");
        s.setValue("RemotePort", QString::number(poort));
        s.setValue("From", "kantoor@firma.nl");
        s.setValue("FromDisplayName", "Firma Jansen");
        s.setValue("ConnectTimeout", "5");
        s.setValue("MessageTimeout", "10");
    }
    static void MaakBestandIn(const QString& pad, const QByteArray& inhoud) {
        // WriteOnly empties a file that already exists, and the destructor closes it, so the
        // content is complete on disk when the caller goes on.
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
    }

    // Opens the composer as the preview's "&Mailen" does: status message cleared, an open
    // composer unloaded, then shown.
    frmSendMail& Open() {
        MDIForm1::Instance().VerwijderMededeling();
        Form* f = MenuRoute::Scherm("frmSendMail");
        EXPECT_NE(f, nullptr);
        // Unloading first makes the next Show fill the fields anew from the settings and globals.
        // The failure test depends on this, as it opens the composer once for each case.
        f->Unload();
        f->Show();
        // The cast has no check at run time: the name given to Scherm must belong to a
        // frmSendMail.
        return *static_cast<frmSendMail*>(f);
    }
    // Replaces the content of a field as a user would: focus, select all, Delete, then the keys.
    // An empty text splits into one empty line, so nothing is typed and the field stays empty; the
    // reset check uses this to clear the server.
    static void Typ(QWidget* w, const QString& tekst) {
        w->setFocus();
        if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        const QStringList regels = tekst.split('\n');
        for (int i = 0; i < regels.size(); ++i) {
            if (i > 0) QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, regels[i]);
        }
    }
    // Presses "Verstuur" and waits until the send has ended (when one started).
    static bool Verstuur(frmSendMail& s) {
        // The component is fetched and the spy attached before the click, so a send that ends
        // within the click is counted too. Otherwise the wait starts only while the component is
        // busy, for at most 30 seconds. A refused click starts nothing and gives false at once.
        MailComponent* m = s.poSendMail();
        QSignalSpy klaar(m, &MailComponent::Klaar);
        QTest::mouseClick(s.cmdSend, Qt::LeftButton);
        return klaar.count() > 0 || (m->IsBezig() && klaar.wait(30000));
    }
    static QString Debiteur(int num) {
        return DatabaseVerbinding->Scalar("SELECT e_mail FROM TABELD WHERE num = ?", {num}).toString();
    }
    // The prompts in the order shown. Tests compare the whole list, so one box too many fails as
    // well as a wrong text.
    static QStringList Getoond() {
        QStringList uit;
        for (const auto& m : MessageService::Shown())
            uit << m.prompt;
        return uit;
    }
    QByteArray rtf;
};

TEST_F(frmSendMailTest, AnInvoiceFromThePreviewArrivesWithEverythingTypedAndStoresTheDebtorsAddress) {
    HuidigeMenuKnop = "menuknop61";
    HuidigeSubKnop = "Factuur";
    HuidigRelatieNummer = 5;
    auto& s = Open();
    EXPECT_EQ(s.windowTitle(), "Email-formulier");
    EXPECT_EQ(s.txtTo->text(), "oud@klant.nl");
    EXPECT_EQ(s.txtSubject->text(), "Toezending factuur");
    EXPECT_EQ(s.txtAttach->text(), ProgramDir() + "/Afdruk.rtf");
    EXPECT_EQ(s.txtServer->text(), "127.0.0.1");
    EXPECT_EQ(s.txtFrom->text(), "kantoor@firma.nl");
    EXPECT_EQ(s.txtFromName->text(), "Firma Jansen");
    EXPECT_TRUE(s.txtPassword->text().isEmpty());
    EXPECT_FALSE(s.txtPopServer->isVisible());

    // No print named the recipient here: the name is typed.
    Typ(s.txtToName, "Debiteur BV");
    // The apostrophe would end a quoted SQL text if the address were pasted into the statement.
    // The test follows it into the debtor row, the envelope and the To header.
    Typ(s.txtTo, "o'brien@klant.nl");
    Typ(s.txtCc, "boekhouder@firma.nl");
    Typ(s.txtCcName, "Boekhouder");
    Typ(s.txtBcc, "archief@firma.nl");
    Typ(s.txtMsg, "Geachte heer O'Brien,\nIn de bijlage de factuur.");
    s.cboPriority->setFocus();
    QTest::keyClick(s.cboPriority, Qt::Key_H); // letters do not change the priority
    EXPECT_EQ(s.cboPriority->currentText(), "Normal");
    // One step down goes from Normal to High, code 1, which must come back as an X-Priority header
    // starting with 1.
    QTest::keyClick(s.cboPriority, Qt::Key_Down);
    EXPECT_EQ(s.PrioriteitCode, 1);
    QTest::mouseClick(s.ckReceipt, Qt::LeftButton);
    EXPECT_TRUE(s.ReceiptVlag);

    ASSERT_TRUE(Verstuur(s));
    EXPECT_EQ(Getoond(), QStringList{"Send Successful!"});
    EXPECT_TRUE(s.cmdSend->isEnabled());
    EXPECT_EQ(s.txtSubject->text(), "Toezending factuur"); // everything typed stays for another send
    EXPECT_EQ(Debiteur(5), "o'brien@klant.nl");
    EXPECT_EQ(Debiteur(7), "ander@klant.nl");

    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    const auto& m = ber[0];
    EXPECT_EQ(m.envelopeFrom, "kantoor@firma.nl");
    // The envelope lists To, Cc and Bcc in that order. The Bcc address may appear only here: the
    // check on the raw message below shows that other recipients cannot read it.
    EXPECT_EQ(m.envelopeTo, (QStringList{"o'brien@klant.nl", "boekhouder@firma.nl", "archief@firma.nl"}));
    EXPECT_EQ(m.kop("From"), "Firma Jansen <kantoor@firma.nl>");
    EXPECT_EQ(m.kop("To"), "Debiteur BV <o'brien@klant.nl>");
    EXPECT_EQ(m.kop("Cc"), "Boekhouder <boekhouder@firma.nl>");
    EXPECT_EQ(m.kop("Subject"), "Toezending factuur");
    EXPECT_TRUE(m.kop("X-Priority").startsWith("1"));
    EXPECT_EQ(m.kop("Disposition-Notification-To"), "<kantoor@firma.nl>");
    EXPECT_FALSE(m.raw.contains("archief@firma.nl"));
    // The Return typed between the two lines arrives as CR LF, the line ending of mail.
    EXPECT_EQ(m.body, "Geachte heer O'Brien,\r\nIn de bijlage de factuur.");
    EXPECT_EQ(m.bijlagen, QStringList{"Afdruk.rtf"});
    EXPECT_EQ(m.bijlage("Afdruk.rtf"), rtf);
}

TEST_F(frmSendMailTest, MailingABalanceSheetChangesNoDebtor) {
    HuidigeMenuKnop = "menuknop44";
    HuidigRelatieNummer = 5; // a number some other screen left behind
    auto& s = Open();
    EXPECT_EQ(s.txtAttach->text(), ProgramDir() + "/Afdruk.rtf");
    EXPECT_TRUE(s.txtSubject->text().isEmpty());
    Typ(s.txtTo, "accountant@kantoor.nl");
    Typ(s.txtSubject, "Balans 2026");
    Typ(s.txtMsg, "Bijgaand de balans.");
    ASSERT_TRUE(Verstuur(s));
    EXPECT_EQ(Getoond(), QStringList{"Send Successful!"});
    ASSERT_EQ(Aangekomen().size(), 1u);
    EXPECT_EQ(Debiteur(5), "oud@klant.nl");
}

TEST_F(frmSendMailTest, AMissingSubjectOrMessageSendsAndStoresNothing) {
    HuidigeMenuKnop = "menuknop61";
    // Without a sub button no subject is filled in, which makes the missing subject the first
    // refusal. Once it is typed, the missing message is the next one.
    HuidigeSubKnop = "";
    HuidigRelatieNummer = 5;
    auto& s = Open();
    Typ(s.txtTo, "nieuw@klant.nl");
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U heeft nog geen onderwerp ingevoerd.");
    Typ(s.txtSubject, "Factuur");
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U heeft nog geen bericht ingevoerd.");
    EXPECT_TRUE(s.cmdSend->isEnabled());
    // The checks on subject and message come before the address is stored, so a refused click
    // leaves the old address. A send that starts and then fails does store the new one, as the
    // next test shows.
    EXPECT_EQ(Debiteur(5), "oud@klant.nl");
    EXPECT_TRUE(Getoond().isEmpty());
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(frmSendMailTest, FailuresShowTheFailureBoxAndNothingArrives) {
    struct Geval {
        const char* wat;
        // Runs after the composer has opened and before the address and message are typed, so each
        // case changes just what makes it fail.
        std::function<void(frmSendMail&)> zet;
        const char* reden;
        int poort = 0; // the stored port, when not the test server's
    };
    // Listening without a port number lets the system choose a free one. After the close nothing
    // listens there, so a connection to it is refused.
    QTcpServer vrij;
    ASSERT_TRUE(vrij.listen(QHostAddress::LocalHost));
    const int dichtePoort = vrij.serverPort();
    vrij.close();
    // The last case uses setText because typing a Return into a QLineEdit inserts no line break.
    const std::vector<Geval> gevallen{
        {"missing attachment", [](frmSendMail& s) { Typ(s.txtAttach, "/geen/map/Afdruk.rtf"); },
         "does not exist"},
        {"stopped server", [](frmSendMail&) {}, "connect", dichtePoort},
        {"login without TLS",
         [](frmSendMail& s) {
             QTest::mouseClick(s.ckLogin, Qt::LeftButton);
             // The one place in this test where a user name is typed. It has to survive the case
             // after this one to be found in the composer opened at the end.
             Typ(s.txtUserName, "kantoor");
             Typ(s.txtPassword, "geheim-wachtwoord");
         },
         "no encrypted connection"},
        {"a line break in the name", [](frmSendMail& s) { s.txtToName->setText("Jan\r\nBcc: x@y.nl"); },
         "line break"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // Written again in each round: a port of 0 means the test server, so the closed port of
        // one case does not carry over to the next.
        BewaarInstellingen(g.poort ? g.poort : Server().Port());
        // Without this the boxes of earlier rounds would still be in the list, and the check for
        // exactly one would fail from the second round on.
        MessageService::ClearShown();
        HuidigeMenuKnop = "menuknop61";
        HuidigeSubKnop = "Factuur";
        HuidigRelatieNummer = 5;
        auto& s = Open();
        g.zet(s);
        Typ(s.txtTo, "nieuw@klant.nl");
        Typ(s.txtMsg, "Bijgaand de factuur.");
        // A failed send must also end with the signal, so true here means that it ended, not that
        // it succeeded.
        ASSERT_TRUE(Verstuur(s));
        const QStringList getoond = Getoond();
        ASSERT_EQ(getoond.size(), 1);
        EXPECT_TRUE(
            getoond[0].startsWith("Your attempt to send mail failed for the following reason(s): \r\n"));
        EXPECT_TRUE(getoond[0].contains(g.reden, Qt::CaseInsensitive)) << getoond[0].toStdString();
        EXPECT_FALSE(getoond[0].contains("geheim"));
        EXPECT_TRUE(s.cmdSend->isEnabled());
        EXPECT_TRUE(s.lblProgress->text().isEmpty());
        // The address is stored before the send and kept when it fails.
        EXPECT_EQ(Debiteur(5), "nieuw@klant.nl");
        // Puts the old address back, so that finding the new one in the next round proves a fresh
        // write and not a leftover.
        DatabaseVerbinding->Exec("UPDATE TABELD SET e_mail = 'oud@klant.nl' WHERE num = 5");
    }
    EXPECT_TRUE(Aangekomen().empty());
    // The login case must fail before any login is tried with the server, so the password never
    // leaves the program.
    EXPECT_FALSE(Server().LoginGeprobeerd());
    // The password is never stored: the next composer starts without it, the user name returns.
    auto& s = Open();
    EXPECT_TRUE(s.txtPassword->text().isEmpty());
    EXPECT_EQ(s.txtUserName->text(), "kantoor");
    EXPECT_TRUE(s.ckLogin->isChecked());
    QSettings inst(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                   MailComponent::InstellingenNaam);
    // Reads the raw file and not single keys, so the password would be found under whatever key it
    // was written.
    QFile f(inst.fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("geheim"));
}

TEST_F(frmSendMailTest, ClosingDuringASendLetsTheMessageFinish) {
    HuidigeMenuKnop = "menuknop44";
    auto& s = Open();
    const QByteArray groot = Binair(600000);
    Typ(s.txtTo, "accountant@kantoor.nl");
    Typ(s.txtSubject, "Groot");
    Typ(s.txtMsg, "Bijlage.");
    s.txtAttach->setText(MaakBestand("groot.bin", groot));
    // A plain click, because the Verstuur helper would wait for the end. The large attachment
    // keeps the send going while Escape closes the composer.
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    EXPECT_FALSE(s.cmdSend->isEnabled());
    s.txtMsg->setFocus();
    QTest::keyClick(s.txtMsg, Qt::Key_Escape);
    // The form object outlives its unloading, so the reference can still be asked for its state.
    // It has let go of the mail component, yet the message must still arrive in full.
    EXPECT_FALSE(s.IsLoaded());
    EXPECT_EQ(s.poSendMail(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(WachtTot([] { return !Aangekomen().empty(); }, 30000));
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].bijlage("groot.bin"), groot);
    EXPECT_TRUE(Getoond().isEmpty()); // nothing reported to a closed screen
}

TEST_F(frmSendMailTest, BrowseAddsTheChosenFilesAndOptionsFollowTheirBoxes) {
    HuidigeMenuKnop = "menuknop11";
    auto& s = Open();
    EXPECT_TRUE(s.txtAttach->text().isEmpty());
    const QString a = MaakBestand("a.pdf", "a"), b = MaakBestand("b.pdf", "b"), c = MaakBestand("c.jpg", "c");
    // Each queued list answers one dialog. The first gives "a;b", the second is added behind it,
    // and the third click finds nothing queued, which counts as a cancel and leaves the field as
    // it was.
    platform::FileDialogService::QueueAnswers({a, b});
    QTest::mouseClick(s.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(s.txtAttach->text(), a + ";" + b);
    platform::FileDialogService::QueueAnswers({c});
    QTest::mouseClick(s.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(s.txtAttach->text(), a + ";" + b + ";" + c);
    QTest::mouseClick(s.cmdBrowse, Qt::LeftButton); // cancelled
    EXPECT_EQ(s.txtAttach->text(), a + ";" + b + ";" + c);
    ASSERT_FALSE(platform::FileDialogService::Asked().empty());
    EXPECT_EQ(platform::FileDialogService::Asked().back().title, "Select File Attachment(s)");

    // The low height is the measure for the rest of the test. The frame is high while either login
    // box is checked: unchecking the first with the second still on keeps it high, and unchecking
    // both brings it back to exactly this value.
    const int laag = s.fraOptions->height();
    QTest::mouseClick(s.ckHtml, Qt::LeftButton);
    QTest::mouseClick(s.ckLogin, Qt::LeftButton);
    EXPECT_GT(s.fraOptions->height(), laag);
    QTest::mouseClick(s.ckPopLogin, Qt::LeftButton);
    EXPECT_TRUE(s.txtPopServer->isVisible());
    QTest::mouseClick(s.ckLogin, Qt::LeftButton); // POP login still checked: the frame stays high
    EXPECT_GT(s.fraOptions->height(), laag);
    QTest::mouseClick(s.ckPopLogin, Qt::LeftButton);
    EXPECT_EQ(s.fraOptions->height(), laag);
    EXPECT_FALSE(s.txtPopServer->isVisible());

    // Gives the other encoding something to undo: this box and the HTML box are now checked.
    // Choosing encoding 1 clears and disables them and lowers the frame; going back to 0 enables
    // them again but does not restore the check marks.
    QTest::mouseClick(s.ckLogin, Qt::LeftButton);
    s.optEncodeType[1]->click();
    EXPECT_EQ(s.Codering, 1);
    for (QCheckBox* ck : {s.ckHtml, s.ckReceipt, s.ckLogin}) {
        EXPECT_FALSE(ck->isChecked());
        EXPECT_FALSE(ck->isEnabled());
    }
    EXPECT_FALSE(s.cboPriority->isEnabled());
    EXPECT_EQ(s.fraOptions->height(), laag);
    s.optEncodeType[0]->click();
    EXPECT_TRUE(s.ckHtml->isEnabled());
    EXPECT_FALSE(s.ckHtml->isChecked());

    Typ(s.txtMsg, "weg");
    Typ(s.txtServer, "");
    QTest::mouseClick(s.cmdReset, Qt::LeftButton);
    EXPECT_TRUE(s.txtMsg->toPlainText().isEmpty());
    EXPECT_TRUE(s.txtAttach->text().isEmpty());
    EXPECT_EQ(s.txtServer->text(), "127.0.0.1");
    EXPECT_EQ(s.txtFrom->text(), "kantoor@firma.nl");
}

TEST_F(frmSendMailTest, TheServiceProductFillsTheCustomerAndTheAppointment) {
    // The composer has to open and send without a database here.
    DatabaseVerbinding.reset();
    MDIForm1::Instance().Tag = "frmVorerezIrerized";
    int verlaten = 0;
    // Stands in for the customer card: row 1 holds the name, row 14 the address, and row 10 a
    // single space.
    frmSendMail::KlantKaartWaarde = [](int rij) {
        return rij == 1    ? QString(" Fam. Jansen ")
               : rij == 10 ? QString(" ")
               : rij == 14 ? QString("jansen@klant.nl")
                           : QString();
    };
    frmSendMail::KlantKaartLeaveCell = [&] { ++verlaten; };
    BedrijfsNaam = "Aqua Zacht Service BV";
    // The spaces around the address must be gone when it appears in the Cc field.
    BedrijfsEmail2 = " planning@aquazacht.nl ";
    KlantGegevens.Naam = "Fam. Jansen";
    AfspraakMailen = true;
    auto& s = Open();
    EXPECT_EQ(s.txtToName->text(), "Fam. Jansen");
    EXPECT_EQ(s.txtTo->text(), "jansen@klant.nl");
    EXPECT_EQ(s.txtCc->text(), "planning@aquazacht.nl");
    EXPECT_EQ(s.txtSubject->text(), "Servicebericht van Aqua Zacht Service BV ");
    EXPECT_TRUE(s.txtMsg->toPlainText().startsWith("Geachte heer / mevrouw Fam. Jansen,"));
    EXPECT_TRUE(s.txtAttach->text().isEmpty());
    ASSERT_TRUE(Verstuur(s));
    EXPECT_EQ(Getoond(), QStringList{"Send Successful!"});
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    // The trailing space of the subject is kept all the way into the received header.
    EXPECT_EQ(ber[0].kop("Subject"), "Servicebericht van Aqua Zacht Service BV ");
    EXPECT_TRUE(ber[0].body.contains("Betreft: Afspraak bevestiging"));
    QTest::mouseClick(s.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());
    // Counted over opening, sending and closing together: the callback must run exactly once.
    EXPECT_EQ(verlaten, 1);
    EXPECT_TRUE(AfspraakMailen); // the composer never clears it
}

// The composer as the preview's "&Mailen" opens it: the preview shows the report a report screen
// handed over, and the user presses "&Mailen" with its letter.
class PreviewMailenTest : public frmSendMailTest {
  protected:
    void SetUp() override {
        frmSendMailTest::SetUp();
        Afdrukker::NaarPdfBestand(ScratchPath("printer.pdf"));
    }
    static frmPreview& P() { return FormRegistry::Get<frmPreview>(); }
    frmPreview& Toon(const QString& code, const QString& sub, const QString& tekst) {
        HuidigeMenuKnop = code;
        HuidigeSubKnop = sub;
        AfdrukTekst = tekst;
        Preview::ToonAfdruk();
        // Lets Qt handle the pending show and layout events, so that visibility and the scroll
        // range are settled before a test looks at them.
        QApplication::processEvents();
        EXPECT_TRUE(P().isVisible());
        return P();
    }
    // M moves the focus to "&Mailen", the space bar presses it.
    static frmSendMail* Mailen() {
        P().CmdClose->setFocus();
        QTest::keyClick(P().CmdClose, Qt::Key_M);
        EXPECT_EQ(QApplication::focusWidget(), P().cmdMailen);
        QTest::keyClick(P().cmdMailen, Qt::Key_Space);
        auto* s = FormRegistry::Find<frmSendMail>();
        EXPECT_TRUE(s && s->IsLoaded() && s->isVisible());
        // Null when the composer did not open, so callers assert on it before they use the
        // pointer.
        return s && s->IsLoaded() ? s : nullptr;
    }
    // The preview's own working file. The preview tests expect this path as the attachment, where
    // the composer opened directly takes Afdruk.rtf from the program directory.
    static QString Werk() { return Preview::WerkBestand("Afdruk.rtf"); }
    static QByteArray Lees(const QString& pad) {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString RtfTekst(const QByteArray& bytes) {
        const auto in = Rtf::Lees(bytes);
        // Unreadable bytes give a text that no expected print equals, so the comparison fails with
        // a clear message.
        return in ? in->tekst : QString("(geen RTF)");
    }
};

TEST_F(PreviewMailenTest, AnInvoicesMailenShowsTheDebtorAndSendsThePreviewsOwnFile) {
    HuidigRelatieNummer = 5;
    Toon("menuknop61", "Factuur", "Factuur 2026-014\r\nDebiteur BV\r\nTe betalen      121,00\r\n");
    P().cboPercent->setCurrentIndex(0); // 200%: the page is higher than the viewport
    QScrollBar* bar = P().vscPreview;
    // With no room to scroll, the bar would stay at 0 whatever happened, and the later check that
    // the arrow keys did not reach the preview would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(0);
    // Taken before mailing, so the attachment can be compared with the file as the preview wrote
    // it.
    const QByteArray factuur = Lees(Werk());
    ASSERT_EQ(RtfTekst(factuur), "Factuur 2026-014\nDebiteur BV\nTe betalen      121,00\n");

    frmSendMail* s = Mailen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Email-formulier");
    EXPECT_EQ(s->txtTo->text(), "oud@klant.nl");
    EXPECT_EQ(s->txtSubject->text(), "Toezending factuur");
    EXPECT_EQ(s->txtAttach->text(), Werk());
    EXPECT_TRUE(s->txtMsg->toPlainText().isEmpty());

    // The arrows typed in the composer are its own while the preview stays open behind it.
    s->cboPriority->setFocus();
    QTest::keyClick(s->cboPriority, Qt::Key_Down);
    EXPECT_EQ(s->cboPriority->currentText(), "High");
    EXPECT_EQ(s->PrioriteitCode, 1);
    Typ(s->txtMsg, "Geachte heer,\nBijgaand de factuur.");
    // After typing two lines the cursor is in block 1, so one Up must end in block 0 and leave the
    // preview's scroll bar at 0.
    QTest::keyClick(s->txtMsg, Qt::Key_Up);
    EXPECT_EQ(s->txtMsg->textCursor().blockNumber(), 0);
    EXPECT_EQ(bar->value(), 0);

    // A text shown without an invoice behind it names no recipient: the name is typed.
    Typ(s->txtToName, "Debiteur BV");
    Typ(s->txtTo, "boekhouding@debiteur.nl");
    ASSERT_TRUE(Verstuur(*s));
    EXPECT_EQ(Getoond(), QStringList{"Send Successful!"});
    EXPECT_EQ(Debiteur(5), "boekhouding@debiteur.nl");
    EXPECT_EQ(Debiteur(7), "ander@klant.nl");
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].kop("To"), "Debiteur BV <boekhouding@debiteur.nl>");
    EXPECT_EQ(ber[0].kop("Subject"), "Toezending factuur");
    EXPECT_TRUE(ber[0].kop("X-Priority").startsWith("1"));
    EXPECT_EQ(ber[0].bijlagen, QStringList{"Afdruk.rtf"});
    EXPECT_EQ(ber[0].bijlage("Afdruk.rtf"), factuur);

    // The preview's close takes the composer with it.
    P().CmdClose->click();
    EXPECT_FALSE(P().IsLoaded());
    EXPECT_FALSE(s->IsLoaded());
}

TEST_F(PreviewMailenTest, ADunningLettersMailenSendsThatLetterToItsDebtorOnly) {
    // Starts a run that gathers the letters. Each letter shown afterwards is added to
    // AfdrukTotaal.rtf, followed by a form feed and a line break, while Afdruk.rtf holds only the
    // latest one.
    Preview::BeginBrievenRun();
    const QString eerste = "Geachte heer Jansen,\r\nU bent ons nog 12,50 schuldig.\r\n";
    const QString tweede = "Geachte directie,\r\nU bent ons nog 80,00 schuldig.\r\n";
    HuidigRelatieNummer = 5;
    Toon("menuknop62", "Brief", eerste);
    // Set before the second letter is shown, so the composer must offer the address of debtor 7
    // and not that of 5.
    HuidigRelatieNummer = 7;
    Toon("menuknop62", "Brief", tweede);

    frmSendMail* s = Mailen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtTo->text(), "ander@klant.nl");
    EXPECT_EQ(s->txtSubject->text(), "Toezending brief");
    EXPECT_EQ(s->txtAttach->text(), Werk());
    Typ(s->txtMsg, "Zie de bijlage.");
    ASSERT_TRUE(Verstuur(*s));
    EXPECT_EQ(Getoond(), QStringList{"Send Successful!"});
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].envelopeTo, QStringList{"ander@klant.nl"});
    // The text read from RTF has single line feeds, so the CR LF of the source is reduced before
    // comparing.
    EXPECT_EQ(RtfTekst(ber[0].bijlage("Afdruk.rtf")), QString(tweede).replace("\r\n", "\n"));
    EXPECT_EQ(Debiteur(5), "oud@klant.nl");
    EXPECT_EQ(Debiteur(7), "ander@klant.nl");
    // The run still holds both letters for the word processor.
    EXPECT_EQ(Lees(Preview::WerkBestand("AfdrukTotaal.rtf")),
              (eerste + "\f\r\n" + tweede + "\f\r\n").toUtf8());
}

TEST_F(PreviewMailenTest, ABalanceSheetMailedWhileThePreviewClosesArrivesWholeAndChangesNoDebtor) {
    HuidigRelatieNummer = 5; // a number an earlier screen left behind
    // Leaves no addressee from an earlier print that could fill the name field.
    AfdrukAdresNaam.clear();
    Toon("menuknop44", "", "Balans per 31-12-2026\r\n");
    frmSendMail* s = Mailen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtAttach->text(), Werk());
    EXPECT_TRUE(s->txtSubject->text().isEmpty());
    // The company's figures: the debtor a screen chose earlier is not offered.
    EXPECT_EQ(s->txtTo->text(), "");
    EXPECT_EQ(s->txtToName->text(), "");
    Typ(s->txtTo, "accountant@kantoor.nl");
    Typ(s->txtSubject, "Balans 2026");
    Typ(s->txtMsg, "Bijgaand de balans en de bijlagen.");
    const QByteArray groot = Binair(600000);
    // A semicolon separates the files, so this sends the print and a large second file that keeps
    // the send busy.
    s->txtAttach->setText(Werk() + ";" + MaakBestand("bijlagen.bin", groot));
    QTest::mouseClick(s->cmdSend, Qt::LeftButton);
    EXPECT_FALSE(s->cmdSend->isEnabled());
    P().CmdClose->click(); // the preview unloads the composer in the middle of the send
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_EQ(s->poSendMail(), nullptr);
    ASSERT_TRUE(WachtTot([] { return !Aangekomen().empty(); }, 30000));
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].bijlage("bijlagen.bin"), groot);
    // The print must arrive intact although the preview that made it was closed during the send.
    EXPECT_EQ(RtfTekst(ber[0].bijlage("Afdruk.rtf")), "Balans per 31-12-2026\n");
    EXPECT_TRUE(Getoond().isEmpty());
    EXPECT_EQ(Debiteur(5), "oud@klant.nl");
}

} // namespace
