/*
 * Sends messages with MailComponent to a local SMTP server and compares what arrives with what was
 * set, and checks the text helpers of MailOpmaak directly. A test usually takes a ready sender
 * from Zender, changes the fields it is about and passes it to Verstuur, which gathers the signals
 * until Klaar; Aangekomen then gives the messages the server received. Sending goes on after Send
 * has returned, so results count only after Klaar or after waiting for the server. A failed check
 * or connection shows up as a SendFailed signal, not as a false from Send.
 */
#include "MailTestBasis.h"

#include "common/mail/MailComponent.h"
#include "common/mail/MailOpmaak.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimeZone>

namespace {

class MailComponentTest : public MailTestBasis {
  protected:
    // A sender aimed at the test server, as the composer sets it up.
    std::unique_ptr<MailComponent> Zender() {
        // Each test changes one or a few fields of this sender, so the rest must stay good enough
        // to send; otherwise a failure test could fail for the wrong reason.
        auto c = std::make_unique<MailComponent>();
        c->SetSMTPHost("127.0.0.1");
        c->SetSMTPPort(Server().Port());
        c->SetSMTPHostValidation(0);
        c->SetConnectTimeout(5);
        c->SetMessageTimeout(10);
        c->Setfrom("kantoor@firma.nl");
        c->SetFromDisplayName("Firma Jansen");
        c->Recipient = "klant@voorbeeld.nl";
        c->Subject = "Toezending factuur";
        c->Message = "Geachte klant,\r\n\r\nHierbij de factuur.";
        return c;
    }
    // Everything the sender reported during one send, in order.
    struct Verloop {
        QStringList status;
        QList<int> progress;
        // A count and not a flag, so that a success reported twice is noticed. The list of
        // failures serves the same end.
        int gelukt = 0;
        QStringList mislukt;
        // False means Klaar did not come in time, and then the other fields may be incomplete.
        // Tests check this one first.
        bool klaar = false;
    };
    // Connects its handlers before starting, so no early report is missed, and then runs the event
    // loop until Klaar or for 30 seconds at most. With viaConnect it only opens the connection and
    // sends no message.
    Verloop Verstuur(MailComponent& c, bool viaConnect = false) {
        Verloop v;
        QObject::connect(&c, &MailComponent::Status, [&](const QString& s) { v.status << s; });
        QObject::connect(&c, &MailComponent::Progress, [&](int n) { v.progress << n; });
        QObject::connect(&c, &MailComponent::SendSuccesful, [&] { ++v.gelukt; });
        QObject::connect(&c, &MailComponent::SendFailed, [&](const QString& s) { v.mislukt << s; });
        QSignalSpy klaar(&c, &MailComponent::Klaar);
        // True means only that the work was started; it is also expected when a check of the
        // fields will fail. The wait below sees only a Klaar that comes after this call, so the
        // sender must not emit it from within Send or Connect.
        EXPECT_TRUE(viaConnect ? c.Connect() : c.Send());
        v.klaar = klaar.wait(30000);
        // The handlers refer to the local v, which must not be reached after the return. Without
        // this a sender used again would also report each signal to the old handlers.
        QObject::disconnect(&c, nullptr, nullptr, nullptr);
        return v;
    }
};

TEST_F(MailComponentTest, TimeZoneTextFollowsTheOffset) {
    struct Geval {
        int offsetSeconden;
        const char* tekst;
    };
    // The sign has to be split off before dividing: -12600 seconds is 3 hours and 30 minutes
    // behind, "-0330". Rounding down to whole hours first would give -4.
    for (const auto& g : std::vector<Geval>{{3600, "+0100"},
                                            {7200, "+0200"},
                                            {-18000, "-0500"},
                                            {19800, "+0530"},
                                            {-12600, "-0330"},
                                            {0, "+0000"}}) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(MailOpmaak::TijdzoneTekst(g.offsetSeconden), g.tekst);
    }
    // A fixed offset keeps the result independent of the time zone of the machine. The day and
    // month names have to be English whatever the locale.
    const QDateTime t(QDate(2026, 12, 14), QTime(9, 5, 7), QTimeZone(3600));
    EXPECT_EQ(MailOpmaak::MailDatum(t), "Mon, 14 Dec 2026 09:05:07 +0100");
}

TEST_F(MailComponentTest, UUEncodeWritesTheClassicTable) {
    // "Cat" is the textbook example; zero bits are written as "`", never as a blank.
    EXPECT_EQ(MailOpmaak::UUEncode("Cat", "c.txt"), QByteArray("begin 644 c.txt\r\n#0V%T\r\n`\r\nend\r\n"));
    // A name never ends the block's first line early.
    EXPECT_EQ(MailOpmaak::UUEncode("Cat", "c\r\nend\n.txt"),
              QByteArray("begin 644 c  end .txt\r\n#0V%T\r\n`\r\nend\r\n"));
    const QByteArray nullen(3, '\0');
    EXPECT_EQ(MailOpmaak::UUEncode(nullen, "n"), QByteArray("begin 644 n\r\n#````\r\n`\r\nend\r\n"));
    const QByteArray blok = MailOpmaak::UUEncode(QByteArray(100, 'x'), "x");
    // 100 bytes make lines of 45, 45 and 10. Index 0 is the "begin" line, so index 1 is the first
    // full line and index 3 the short last one.
    const QList<QByteArray> regels = blok.split('\n');
    EXPECT_EQ(regels[1].at(0), 'M'); // 45 bytes on a full line
    EXPECT_EQ(regels[3].at(0), char(10 + 32));
}

TEST_F(MailComponentTest, HeaderWordsAndAddresses) {
    EXPECT_EQ(MailOpmaak::HeaderTekst("Toezending factuur"), "Toezending factuur");
    // Long enough to need several encoded words, each on a folded line of its own. RFC 2047 allows
    // 75 characters for one word; trimming takes off the fold's blank and the line end.
    const QString lang = QString("Überweisung für café ").repeated(6);
    const QByteArray enc = MailOpmaak::HeaderTekst(lang);
    for (const auto& woord : enc.split('\n')) {
        EXPECT_LE(woord.trimmed().size(), 75);
        EXPECT_TRUE(woord.trimmed().startsWith("=?UTF-8?B?"));
    }
    // A bare comma would split the name into two addresses, so the name is quoted. A name of
    // blanks only is left out altogether.
    EXPECT_EQ(MailOpmaak::AdresMetNaam("Jansen, P.", "p@j.nl"), "\"Jansen, P.\" <p@j.nl>");
    EXPECT_EQ(MailOpmaak::AdresMetNaam("  ", "p@j.nl"), "<p@j.nl>");

    struct Geval {
        const char* adres;
        bool geldig;
    };
    // The apostrophe and the plus sign are allowed, while the domain needs a dot and the part
    // before the @ may not start with one. A ">" is refused, since it would close the address
    // early where it stands between angle brackets.
    for (const auto& g : std::vector<Geval>{{"klant@voorbeeld.nl", true},
                                            {"o'brien@klant.ie", true},
                                            {"a.b-c+d@sub.domein.com", true},
                                            {"", false},
                                            {"geen-apenstaart.nl", false},
                                            {"a@b", false},
                                            {"a b@c.nl", false},
                                            {"a@b.nl>", false},
                                            {"a@@b.nl", false},
                                            {".a@b.nl", false}}) {
        SCOPED_TRACE(g.adres);
        EXPECT_EQ(MailOpmaak::IsGeldigAdres(g.adres), g.geldig);
    }
    EXPECT_EQ(MailOpmaak::SplitsLijst(" a@b.nl ; c@d.nl;", ";"), (QStringList{"a@b.nl", "c@d.nl", ""}));
    EXPECT_TRUE(MailOpmaak::SplitsLijst("  ", ";").isEmpty());
}

TEST_F(MailComponentTest, MessageArrivesWithItsHeadersBodyAndAttachmentsByteForByte) {
    auto c = Zender();
    const QByteArray pdf = Binair(70000);
    // Has bare LF line ends and none after the last line. Treating the attachment as text would
    // change the first or add the second, and the byte comparison below would show it.
    const QByteArray tekst = "regel een\nregel twee zonder einde";
    const QString a = MaakBestand("Afdruk.pdf", pdf);
    const QString b = MaakBestand("notitie één.txt", tekst);
    c->RecipientDisplayName = "Jan de Vries";
    c->CcRecipient = "boekhouder@firma.nl";
    c->CcDisplayName = "Boekhouder";
    // Several addresses go in one field with semicolons between them, and so do several attachment
    // paths. Each address becomes an envelope recipient of its own.
    c->BccRecipient = "archief@firma.nl;stil@firma.nl";
    c->ReplyToAddress = "kantoor@firma.nl";
    c->Subject = "Factuur 2026-014 — €12,50";
    c->Message = "Geachte heer De Vries,\r\n\r\nIn de bijlage vindt u de factuur. Één regel met ë.";
    c->Attachment = a + ";" + b;
    c->Priority = 1;
    c->Receipt = true;
    const auto v = Verstuur(*c);
    ASSERT_TRUE(v.klaar);
    EXPECT_TRUE(v.mislukt.isEmpty()) << v.mislukt.join("\n").toStdString();
    EXPECT_EQ(v.gelukt, 1);
    EXPECT_FALSE(v.status.isEmpty());
    ASSERT_FALSE(v.progress.isEmpty());
    EXPECT_EQ(v.progress.last(), 100);

    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    const auto& m = ber[0];
    EXPECT_EQ(m.envelopeFrom, "kantoor@firma.nl");
    // The order is To, Cc, Bcc, and within a field the order in which the addresses were given.
    EXPECT_EQ(m.envelopeTo, (QStringList{"klant@voorbeeld.nl", "boekhouder@firma.nl", "archief@firma.nl",
                                         "stil@firma.nl"}));
    EXPECT_EQ(m.kop("From"), "Firma Jansen <kantoor@firma.nl>");
    EXPECT_EQ(m.kop("To"), "Jan de Vries <klant@voorbeeld.nl>");
    EXPECT_EQ(m.kop("Cc"), "Boekhouder <boekhouder@firma.nl>");
    EXPECT_EQ(m.kop("Subject"), "Factuur 2026-014 — €12,50");
    EXPECT_EQ(m.kop("Reply-To"), "kantoor@firma.nl");
    // Priority 1 has to show in both headers, as "1" and as "High"; the UUencode test covers the
    // other end, where 5 gives "Low".
    EXPECT_TRUE(m.kop("X-Priority").startsWith("1"));
    EXPECT_EQ(m.kop("Importance"), "High");
    EXPECT_EQ(m.kop("Disposition-Notification-To"), "<kantoor@firma.nl>");
    EXPECT_TRUE(QDateTime::fromString(m.kop("Date"), Qt::RFC2822Date).isValid())
        << m.kop("Date").toStdString();
    // Bcc recipients are in the envelope only.
    EXPECT_FALSE(m.raw.contains("archief@firma.nl"));
    EXPECT_FALSE(m.raw.contains("stil@firma.nl"));
    EXPECT_FALSE(m.raw.toLower().contains("\nbcc:"));
    EXPECT_EQ(m.body, "Geachte heer De Vries,\r\n\r\nIn de bijlage vindt u de factuur. Één regel met ë.");
    EXPECT_EQ(m.bijlagen, (QStringList{"Afdruk.pdf", "notitie één.txt"}));
    EXPECT_EQ(m.bijlage("Afdruk.pdf"), pdf);
    EXPECT_EQ(m.bijlage("notitie één.txt"), tekst);
    // No line of the message is longer than a server accepts.
    for (const auto& r : m.raw.split('\n'))
        EXPECT_LE(r.size(), 999);
}

TEST_F(MailComponentTest, UUEncodedAttachmentsArriveByteForByte) {
    auto c = Zender();
    // Type 1 sends attachments as UUencoded blocks. The 5000 bytes make 111 full lines of 45 and a
    // last one of 5, so the padding of an incomplete group of three is tested too.
    c->SetEncodeType(1);
    const QByteArray data = Binair(5000);
    c->Attachment = MaakBestand("backup.zip", data);
    c->Priority = 5;
    const auto v = Verstuur(*c);
    ASSERT_TRUE(v.klaar);
    ASSERT_EQ(v.gelukt, 1) << v.mislukt.join("\n").toStdString();
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].bijlagen, QStringList{"backup.zip"});
    EXPECT_EQ(ber[0].bijlage("backup.zip"), data);
    EXPECT_TRUE(ber[0].body.startsWith("Geachte klant,"));
    EXPECT_EQ(ber[0].kop("Importance"), "Low");
}

TEST_F(MailComponentTest, AFailedCheckSendsNothing) {
    struct Geval {
        const char* wat;
        std::function<void(MailComponent&)> zet;
        const char* fout;
    };
    // Each case spoils one field of a good sender and names a part of the error text it must give.
    // A line break in a subject or name is refused because the text after it would become a header
    // line of its own, such as an extra Bcc.
    const std::vector<Geval> gevallen{
        {"no sender", [](MailComponent& c) { c.Setfrom(""); }, "No sender address"},
        {"no recipient", [](MailComponent& c) { c.Recipient = ""; }, "No recipient"},
        {"bad address", [](MailComponent& c) { c.CcRecipient = "geen adres"; }, "not a valid e-mail address"},
        {"empty entry", [](MailComponent& c) { c.Recipient = "klant@voorbeeld.nl;"; }, "not a valid"},
        {"too many",
         [](MailComponent& c) {
             // The limit counts all kinds of recipients together: one in To and two in Bcc make
             // three, one above the limit of 2.
             c.SetMaxRecipients(2);
             c.BccRecipient = "a@b.nl;c@d.nl";
         },
         "at most 2"},
        {"missing attachment", [](MailComponent& c) { c.Attachment = "/geen/bestand.pdf"; },
         "does not exist"},
        {"line break in subject", [](MailComponent& c) { c.Subject = "Hallo\r\nBcc: x@y.nl"; },
         "subject holds a line break"},
        {"line break in a name", [](MailComponent& c) { c.RecipientDisplayName = "Jan\nBcc: x@y.nl"; },
         "line break"},
        {"line break in sender name", [](MailComponent& c) { c.SetFromDisplayName("A\rB"); }, "line break"},
    };
    // An attachment whose name holds a line break, in either form of the message.
    const QString naam = MaakBestand("brief\r\nend\r\nbegin 644 nep.txt", "inhoud");
    // The file name ends up in a different place in each form, so both are tried. UUEncode would
    // replace the line breaks with blanks, but the sender has to refuse the name before it comes
    // to that.
    for (int vorm : {0, 1}) {
        auto c = Zender();
        c->SetEncodeType(vorm);
        c->Attachment = naam;
        const auto v = Verstuur(*c);
        ASSERT_TRUE(v.klaar);
        EXPECT_EQ(v.gelukt, 0) << vorm;
        // Exactly one failure is expected, so checking has to stop at the first fault or report
        // once for all.
        ASSERT_EQ(v.mislukt.size(), 1) << vorm;
        EXPECT_TRUE(v.mislukt[0].contains("name holds a line break")) << v.mislukt[0].toStdString();
    }
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        auto c = Zender();
        g.zet(*c);
        const auto v = Verstuur(*c);
        ASSERT_TRUE(v.klaar);
        EXPECT_EQ(v.gelukt, 0);
        ASSERT_EQ(v.mislukt.size(), 1);
        EXPECT_TRUE(v.mislukt[0].contains(g.fout)) << v.mislukt[0].toStdString();
    }
    // One look at the end covers both loops, as the server is not emptied between the senders.
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(MailComponentTest, AStoppedServerFailsTheSend) {
    QTcpServer vrij;
    ASSERT_TRUE(vrij.listen(QHostAddress::LocalHost));
    // The system picked a free port in listen. It has to be read before close, because a closed
    // server reports port 0.
    const int poort = vrij.serverPort();
    vrij.close(); // nobody listens there now
    auto c = Zender();
    c->SetSMTPPort(poort);
    const auto v = Verstuur(*c);
    ASSERT_TRUE(v.klaar);
    EXPECT_EQ(v.gelukt, 0);
    ASSERT_EQ(v.mislukt.size(), 1);
    EXPECT_TRUE(v.mislukt[0].contains("connect", Qt::CaseInsensitive)) << v.mislukt[0].toStdString();
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(MailComponentTest, ALoginIsNeverSentWithoutTls) {
    auto c = Zender();
    c->SetUseAuthentication(true);
    c->SetUsername("kantoor");
    c->SetPassword("geheim-wachtwoord");
    const auto v = Verstuur(*c);
    ASSERT_TRUE(v.klaar);
    EXPECT_EQ(v.gelukt, 0);
    ASSERT_EQ(v.mislukt.size(), 1);
    EXPECT_TRUE(v.mislukt[0].contains("no encrypted connection")) << v.mislukt[0].toStdString();
    // The refusal has to come before the login starts; a login that was tried and rejected would
    // already have shown the password on the line.
    EXPECT_FALSE(Server().LoginGeprobeerd());
    EXPECT_TRUE(Aangekomen().empty());
    // Status and error texts are meant to be shown, so they are searched for a part of the
    // password as well.
    for (const auto& s : v.status + v.mislukt)
        EXPECT_FALSE(s.contains("geheim")) << s.toStdString();
}

TEST_F(MailComponentTest, APopLoginWithoutTlsFailsBeforeAnyCredentialIsSent) {
    // A POP3 server that offers no STLS and answers every command.
    QTcpServer pop;
    ASSERT_TRUE(pop.listen(QHostAddress::LocalHost));
    QByteArray ontvangen;
    // The handlers run in the test's own event loop, while Verstuur waits for Klaar.
    QObject::connect(&pop, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = pop.nextPendingConnection();
        s->write("+OK POP3 ready\r\n");
        QObject::connect(s, &QTcpSocket::readyRead, [&ontvangen, s] {
            // One readyRead can bring several lines or only part of one. A part stays in the
            // socket until the rest has come in.
            while (s->canReadLine()) {
                const QByteArray regel = s->readLine();
                ontvangen += regel;
                // The answer to CAPA is a list closed by a single point. It names USER but not
                // STLS, so the client learns that logging in is possible and encryption is not.
                s->write(regel.startsWith("CAPA") ? "+OK\r\nUSER\r\n.\r\n" : "+OK\r\n");
            }
        });
    });
    auto c = Zender();
    c->SetUsePopAuthentication(true);
    // The port is written behind the host name, as the server listens on whichever port was free.
    c->SetPOP3Host(QString("127.0.0.1:%1").arg(pop.serverPort()));
    c->SetUsername("kantoor");
    c->SetPassword("geheim-wachtwoord");
    const auto v = Verstuur(*c);
    ASSERT_TRUE(v.klaar);
    ASSERT_EQ(v.mislukt.size(), 1);
    EXPECT_TRUE(v.mislukt[0].startsWith("POP3 login failed")) << v.mislukt[0].toStdString();
    EXPECT_TRUE(ontvangen.contains("CAPA")); // the server was reached
    for (const char* opdracht : {"USER", "PASS", "AUTH", "APOP"})
        EXPECT_FALSE(ontvangen.contains(opdracht));
    EXPECT_TRUE(Aangekomen().empty());
}

TEST_F(MailComponentTest, ConnectSendsOverOneConnectionAndPlainSendsEachOpenTheirOwn) {
    auto c = Zender();
    const auto v = Verstuur(*c, true);
    // Connect ends with Klaar just like a send, but leaves the connection open for the sends that
    // follow.
    ASSERT_TRUE(v.klaar);
    EXPECT_TRUE(c->IsVerbonden());
    for (int i = 1; i <= 3; ++i) {
        c->Subject = QString("Bericht %1").arg(i);
        const auto s = Verstuur(*c);
        ASSERT_TRUE(s.klaar);
        EXPECT_EQ(s.gelukt, 1) << s.mislukt.join("\n").toStdString();
    }
    // From here on a send has to open and close a connection of its own.
    c->Disconnect();
    EXPECT_FALSE(c->IsVerbonden());
    for (int i = 4; i <= 5; ++i) {
        c->Subject = QString("Bericht %1").arg(i);
        ASSERT_EQ(Verstuur(*c).gelukt, 1);
    }
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ber[i].kop("Subject"), QString("Bericht %1").arg(i + 1));
    // Equal peers mean that the messages came in over one connection. The first three share
    // theirs, while the fourth and the fifth each have a new one.
    EXPECT_EQ(ber[0].peer, ber[1].peer);
    EXPECT_EQ(ber[1].peer, ber[2].peer);
    EXPECT_NE(ber[2].peer, ber[3].peer);
    EXPECT_NE(ber[3].peer, ber[4].peer);
}

TEST_F(MailComponentTest, ASenderReleasedDuringItsSendStillDeliversTheWholeMessage) {
    // Large enough that the message cannot have gone out by the time the block below ends.
    const QByteArray data = Binair(400000);
    {
        auto c = Zender();
        c->Attachment = MaakBestand("groot.bin", data);
        // No event loop runs between this call and the end of the block, so the sender is
        // destroyed while its send is still under way. The data of the message therefore has to
        // outlive the component.
        ASSERT_TRUE(c->Send());
        EXPECT_FALSE(c->Send()); // one send at a time
        EXPECT_TRUE(c->IsBezig());
    }
    // Nothing is left to report to; the message still arrives whole.
    ASSERT_TRUE(WachtTot([] { return !Aangekomen().empty(); }, 30000));
    const auto ber = Aangekomen();
    ASSERT_EQ(ber.size(), 1u);
    EXPECT_EQ(ber[0].bijlage("groot.bin"), data);
}

TEST_F(MailComponentTest, SettingsAreStoredOnlyWhilePersistentAndNeverThePassword) {
    {
        // The block destroys this component before the second one is made, which can then know the
        // values only from the stored settings.
        MailComponent c;
        EXPECT_FALSE(c.PersistentSettings());
        EXPECT_EQ(c.SMTPPort(), 25);
        EXPECT_EQ(c.SMTPHostValidation(), 3);
        EXPECT_EQ(c.MaxRecipients(), 100);
        EXPECT_EQ(c.ConnectTimeout(), 40);
        c.SetSMTPHost("niet.bewaard.nl"); // not persistent yet
        // The order matters: only what is set from here on is stored, so a caller has to switch
        // this on before filling in the fields.
        c.SetPersistentSettings(true);
        c.SetSMTPHost("smtp.firma.nl");
        c.Setfrom("kantoor@firma.nl");
        c.SetUseAuthentication(true);
        c.SetUsername("kantoor");
        c.SetPassword("geheim-wachtwoord");
        c.SetMaxRecipients(0);
    }
    MailComponent c;
    EXPECT_TRUE(c.PersistentSettings());
    EXPECT_EQ(c.SMTPHost(), "smtp.firma.nl");
    EXPECT_EQ(c.from(), "kantoor@firma.nl");
    EXPECT_TRUE(c.UseAuthentication());
    EXPECT_EQ(c.Username(), "kantoor");
    EXPECT_EQ(c.MaxRecipients(), 100); // 0 or less reads as 100

    // Uses the same format, scope, organisation and name as the component, to learn where its
    // settings file is.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                MailComponent::InstellingenNaam);
    // The file is read as raw bytes, so the password would be found under whatever key it was
    // written.
    QFile f(s.fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhoud = f.readAll();
    // True is stored as -1, so code reading these settings should not compare with 1.
    EXPECT_TRUE(inhoud.contains("PersistentSettings=-1"));
    EXPECT_TRUE(inhoud.contains("UseAuthentication=-1"));
    EXPECT_FALSE(inhoud.contains("geheim"));
}

} // namespace
