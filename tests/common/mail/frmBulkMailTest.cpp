/*
 * Drives the bulk mail screen with real key and mouse events and compares what a local SMTP server
 * received with what was typed. SetUp saves the server's port in the mail settings, Open then
 * shows the screen with its addresses filled in, and Verstuur presses Send and waits for the run
 * to end. The settings must be written before the screen is opened, because its server and sender
 * fields are already filled from them at that point. Outcomes are read from three places: the
 * screen's labels, the recorded message boxes and the server's folder.
 */
#include "MailTestBasis.h"

#include "common/mail/MailComponent.h"
#include "common/mail/frmBulkMail.h"
#include "platform/MessageService.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTest>

using platform::MessageService;

namespace {

class frmBulkMailTest : public MailTestBasis {
  protected:
    void SetUp() override {
        MailTestBasis::SetUp();
        MDIForm1::Instance().Tag = "frmVorerezIrerized";
        MDIForm1::Instance().show();
        MDIForm1::Instance().activateWindow();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        Bewaar(Server().Port());
    }
    // The QSettings object writes its file when it goes out of scope, so the values are on disk
    // once this returns. A later call replaces the port that SetUp saved.
    static void Bewaar(int poort) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                    MailComponent::InstellingenNaam);
        s.beginGroup("Settings");
        s.setValue("PersistentSettings", "-1");
        s.setValue("RemoteHost", "127.0.0.1");
        s.setValue("RemotePort", QString::number(poort));
        s.setValue("From", "planning@aquazacht.nl");
        s.setValue("FromDisplayName", "Aqua Zacht");
        s.setValue("ConnectTimeout", "5");
    }
    // Opened as the service overview opens it: shown, then the marked customers' addresses.
    frmBulkMail& Open(const QString& adressen) {
        EXPECT_TRUE(MenuRoute::ToonScherm("frmBulkMail"));
        auto* s = static_cast<frmBulkMail*>(MenuRoute::Scherm("frmBulkMail"));
        s->txtTo->setText(adressen);
        return *s;
    }
    // Splits the text at newlines and sends a Return key between the parts: "a\nb" becomes a,
    // Return, b. Keys pass through the field's own input checks, which setText would bypass.
    static void Typ(QWidget* w, const QString& t) {
        w->setFocus();
        const QStringList regels = t.split('\n');
        for (int i = 0; i < regels.size(); ++i) {
            if (i > 0) QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, regels[i]);
        }
    }
    // Presses "Send" and waits until the run has ended.
    static void Verstuur(frmBulkMail& s) {
        // The click does not wait for the mail to go out; the Send button being enabled again
        // marks the end, also for a run that was refused.
        QTest::mouseClick(s.cmdSend, Qt::LeftButton);
        EXPECT_TRUE(WachtTot([&] { return s.cmdSend->isEnabled(); }, 30000));
    }
    const QString klanten = "jansen@klant.nl;devries@klant.nl;bakker@klant.nl";
};

TEST_F(frmBulkMailTest, ThreeNumberedMessagesInBothModesWithNoCustomerAddressInTheHeaders) {
    // The mode is also the index in optSend: 0 makes a connection for each message, 1 sends them
    // all over one.
    for (int modus : {0, 1}) {
        SCOPED_TRACE(modus == 0 ? "Normal" : "Bulk Send");
        auto& s = Open(klanten);
        EXPECT_EQ(s.windowTitle(), "Bulk Email Formulier");
        EXPECT_EQ(s.txtServer->text(), "127.0.0.1");
        EXPECT_EQ(s.txtFrom->text(), "planning@aquazacht.nl");
        Typ(s.txtSubject, "Nieuws");
        Typ(s.txtMsg, "Beste klant,\nHet nieuws van dit jaar.");
        // Selecting the old quantity first makes the typed digit replace it instead of being added
        // to it.
        s.txtQty->selectAll();
        Typ(s.txtQty, "3x"); // letters are refused
        EXPECT_EQ(s.txtQty->text(), "3");
        s.optSend[modus]->click();
        Verstuur(s);
        EXPECT_TRUE(MessageService::Shown().empty());
        EXPECT_TRUE(QRegularExpression("^ 3 Messages sent in \\d+,\\d seconds\\.$")
                        .match(s.lblTime->text())
                        .hasMatch())
            << s.lblTime->text().toStdString();
        EXPECT_EQ(s.lblProgress->text(), "Send Successful!");
        const auto ber = Aangekomen();
        ASSERT_EQ(ber.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ber[size_t(i)].kop("Subject"), QString("Nieuws (Message #  %1)").arg(i + 1));
            EXPECT_EQ(ber[size_t(i)].envelopeTo, klanten.split(';'));
            // The whole raw message is searched, headers and body; the addresses may travel only
            // in the envelope checked above.
            for (const QString& a : klanten.split(';'))
                EXPECT_FALSE(ber[size_t(i)].raw.contains(a.toLatin1()));
            EXPECT_EQ(ber[size_t(i)].body, "Beste klant,\r\nHet nieuws van dit jaar.");
        }
        // The peer holds the client's port, so differing peers mean separate connections and equal
        // peers a shared one.
        if (modus == 0) {
            EXPECT_NE(ber[0].peer, ber[1].peer);
        } else {
            EXPECT_EQ(ber[0].peer, ber[1].peer);
            EXPECT_EQ(ber[1].peer, ber[2].peer);
        }
        QTest::mouseClick(s.cmdExit, Qt::LeftButton);
        EXPECT_FALSE(s.IsLoaded());
        // Without this the second mode would count the first mode's three messages too.
        LeegServer();
    }
}

TEST_F(frmBulkMailTest, ABulkSendToAStoppedServerSendsNothingAndReportsNoTime) {
    QTcpServer vrij;
    // Listening briefly yields a port number that nothing answers on once the socket is closed.
    ASSERT_TRUE(vrij.listen(QHostAddress::LocalHost));
    Bewaar(vrij.serverPort());
    vrij.close();
    auto& s = Open(klanten);
    Typ(s.txtSubject, "Nieuws");
    Typ(s.txtMsg, "Tekst");
    s.optSend[1]->click();
    Verstuur(s);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_TRUE(MessageService::Shown()[0].prompt.startsWith("Your attempt to send mail failed"));
    EXPECT_TRUE(s.lblTime->text().isEmpty());
    EXPECT_TRUE(s.Mislukt);
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(frmBulkMailTest, ChecksRefuseBeforeAnythingIsSent) {
    // The closing semicolon adds an empty fourth entry to the three addresses.
    auto& s = Open(klanten + ";");
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U heeft nog geen onderwerp ingevoerd.");
    Typ(s.txtSubject, "Nieuws");
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    EXPECT_EQ(Paneel3(), "U heeft nog geen bericht ingevoerd.");
    Typ(s.txtMsg, "Tekst");
    s.txtQty->setText("2");
    Verstuur(s); // an empty entry fails the address check of every message
    // Quantity 2 gives one box per message; the two earlier refusals appeared in the panel and add
    // none.
    EXPECT_EQ(MessageService::Shown().size(), 2u);
    EXPECT_TRUE(s.lblTime->text().isEmpty());

    // A quantity emptied by Reset sends nothing and leaves the screen ready.
    MessageService::ClearShown();
    QTest::mouseClick(s.cmdReset, Qt::LeftButton);
    EXPECT_TRUE(s.txtQty->text().isEmpty());
    EXPECT_TRUE(s.txtTo->text().isEmpty());
    EXPECT_EQ(s.txtServer->text(), "127.0.0.1");
    s.txtTo->setText(klanten);
    Typ(s.txtSubject, "Nieuws");
    Typ(s.txtMsg, "Tekst");
    Verstuur(s);
    EXPECT_TRUE(MessageService::Shown().empty());
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(frmBulkMailTest, ClosingDuringARunEndsItAfterTheMessageOnItsWay) {
    auto& s = Open(klanten);
    Typ(s.txtSubject, "Nieuws");
    Typ(s.txtMsg, "Tekst");
    // The size keeps the first message under way while the screen is being closed.
    s.txtAttach->setText(MaakBestand("folder.bin", Binair(300000)));
    s.txtQty->setText("5");
    // The count of ended connections only grows, so the wait below compares with its value before
    // sending.
    const int gesloten = Server().Gesloten();
    QTest::mouseClick(s.cmdSend, Qt::LeftButton);
    QTest::mouseClick(s.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(s.IsLoaded());
    // The message on its way arrives and its connection ends; nothing is left to send more.
    ASSERT_TRUE(WachtTot([&] { return !Aangekomen().empty() && Server().Gesloten() > gesloten; }, 30000));
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].bijlage("folder.bin").size(), 300000);
}

} // namespace
