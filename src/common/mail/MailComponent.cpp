/*
 * Sends mail over SMTP with libcurl while the screen stays usable. Send and Connect go through
 * start, which copies the sender's fields into a Bericht and hands it to verzend on a pool thread;
 * a new run is refused while bezig_ is set. verzend finds a host if none is given, checks the
 * message, does the optional POP3 login and runs the transfer. Its results return through Kanaal
 * as events in the main thread, ending with Klaar. A connection made by Connect is shared as a
 * Verbinding and reused by later sends until Disconnect.
 */
#include "common/mail/MailComponent.h"

#include "common/mail/CurlBibliotheek.h"

#include "common/mail/MailOpmaak.h"
#include "platform/Modules.h"
#include "platform/NetwerkModule.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <mutex>

Q_LOGGING_CATEGORY(lcMail, "suite.mail", QtWarningMsg)

namespace {

QString vlag(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Each use gets a fresh object, whose destructor writes pending changes, so what bewaar sets does
// not wait for the program to end.
std::unique_ptr<QSettings> openInstellingen() {
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QCoreApplication::organizationName(),
                                         QString::fromLatin1(MailComponent::InstellingenNaam));
    s->beginGroup(QStringLiteral("Settings"));
    return s;
}

// Loads the mail library on first use; false when it is not there.
bool curlStarten() {
    return CurlBibliotheek::Laad() != nullptr;
}

// The mail library's functions, once curlStarten has found them.
const CurlBibliotheek::Functies& curl() {
    // Dereferences without a test, so curlStarten must have returned true first; verzend makes
    // sure of that before its first curl call.
    return *CurlBibliotheek::Laad();
}

// Everything a send needs, copied when it starts: the screen may change or release the sender
// while the worker runs.
struct Bericht {
    QString host;
    int port = 25;
    QString pop3Host;
    QString from, fromName;
    QStringList to, toNamen, cc, ccNamen, bcc, bijlagen;
    QString replyTo, subject, message, contentBase;
    bool html = false, receipt = false, login = false, popLogin = false;
    // encodeType 1 gives the uuencoded form, every other value MIME. priority 1 is high, 5 is low,
    // and anything else counts as normal.
    int encodeType = 0, priority = 3;
    QString username, password;
    int hostValidation = 3, emailValidation = 1, maxRecipients = 100;
    int connectTimeout = 40, messageTimeout = 60, connectRetry = 4;
};

} // namespace

// A connection kept open by Connect for the following sends; one transfer at a time.
struct MailComponent::Verbinding {
    // verzend holds this for the rest of its run once it takes a kept connection, because a curl
    // handle may be used by only one thread at a time.
    std::mutex slot;
    CURL* handle = nullptr;
    ~Verbinding() {
        if (handle) curl().easy_cleanup(handle); // says QUIT to the server
    }
};

// The worker's way back: each event is queued to the main thread and reaches the sender only
// while it still exists.
struct MailComponent::Kanaal {
    QPointer<MailComponent> ontvanger;

    template <class F> void stuur(F f) const {
        auto* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [p = ontvanger, f] {
                if (p) f(p.data());
            },
            Qt::QueuedConnection);
    }
    void status(const QString& t) const {
        stuur([t](MailComponent* c) { emit c->Status(t); });
    }
    void progress(int n) const {
        stuur([n](MailComponent* c) { emit c->Progress(n); });
    }
    void gelukt() const {
        stuur([](MailComponent* c) { emit c->SendSuccesful(); });
    }
    void mislukt(const QString& uitleg) const {
        stuur([uitleg](MailComponent* c) { emit c->SendFailed(uitleg); });
    }
    void host(const QString& h) const {
        // Sets the field directly and not through SetSMTPHost, so a looked-up host serves later
        // sends but is not written to the settings.
        stuur([h](MailComponent* c) { c->smtpHost_ = h; });
    }
    void verbonden(bool ok, std::shared_ptr<Verbinding> v) const {
        stuur([ok, v](MailComponent* c) {
            // Set before the signal, so a handler of Verbonden already finds IsVerbonden true.
            if (ok) c->verbinding_ = v;
            emit c->Verbonden(ok);
        });
    }
    void klaar() const {
        stuur([](MailComponent* c) {
            // Cleared before Klaar is emitted, so a handler may call Send at once. If it does
            // while a disconnect is waiting, Disconnect finds the sender busy and puts the request
            // off until that next run ends.
            c->bezig_ = false;
            emit c->Klaar();
            if (c->verbreekNaKlaar_) {
                c->verbreekNaKlaar_ = false;
                c->Disconnect();
            }
        });
    }
};

namespace {

// --- checks -------------------------------------------------------------------------------

// The mail host of this computer's own DNS domain (its MX record with the lowest preference).
QString zoekMailHost(QString& fout) {
    platform::NetwerkModule* netwerk = platform::Modules::Netwerk();
    if (!netwerk) {
        fout = platform::Modules::OntbrekendTekst(platform::Modules::NetwerkNaam);
        return {};
    }
    const QString domein = netwerk->LokaalDomein();
    if (domein.isEmpty()) {
        fout = QStringLiteral("No SMTP host given, and this computer has no DNS domain to look one up for.");
        return {};
    }
    const QString host = netwerk->ZoekMailHost(domein);
    if (host.isEmpty())
        fout =
            QStringLiteral("No SMTP host given, and no mail host was found for the domain %1.").arg(domein);
    return host;
}

// The errors of the checks that stop a send before any connection; empty when it may go.
QStringList controleer(const Bericht& b, bool alleenVerbinden) {
    QStringList fouten;
    if (b.hostValidation >= 3 && !b.host.isEmpty()) {
        platform::NetwerkModule* netwerk = platform::Modules::Netwerk();
        if (!netwerk)
            fouten << platform::Modules::OntbrekendTekst(platform::Modules::NetwerkNaam);
        else if (!netwerk->NaamBekend(b.host))
            fouten << QStringLiteral("The SMTP host %1 could not be resolved to an address.").arg(b.host);
    }
    if (alleenVerbinden) return fouten;
    if (b.from.trimmed().isEmpty()) fouten << QStringLiteral("No sender address was given.");
    const int aantal = int(b.to.size() + b.cc.size() + b.bcc.size());
    if (aantal == 0) fouten << QStringLiteral("No recipient was given.");
    // The limit covers the three lists together: 60 To, 30 Cc and 11 Bcc make 101, which is
    // refused at a limit of 100.
    if (aantal > b.maxRecipients)
        fouten << QStringLiteral("There are %1 recipients; at most %2 are allowed.")
                      .arg(aantal)
                      .arg(b.maxRecipients);
    if (b.emailValidation >= 1) {
        QStringList adressen;
        if (!b.from.trimmed().isEmpty()) adressen << b.from.trimmed();
        if (!b.replyTo.trimmed().isEmpty()) adressen << b.replyTo.trimmed();
        adressen << b.to << b.cc << b.bcc;
        for (const auto& a : adressen)
            if (!MailOpmaak::IsGeldigAdres(a))
                fouten << QStringLiteral("The address \"%1\" is not a valid e-mail address.").arg(a);
    }
    // A line break in a header value would add headers or recipients of its own.
    const QList<std::pair<QString, QString>> koppen{{QStringLiteral("subject"), b.subject},
                                                    {QStringLiteral("sender name"), b.fromName}};
    for (const auto& [wat, waarde] : koppen)
        if (MailOpmaak::HeeftRegeleinde(waarde))
            fouten << QStringLiteral("The %1 holds a line break.").arg(wat);
    for (const QStringList* lijst : {&b.to, &b.toNamen, &b.cc, &b.ccNamen, &b.bcc})
        for (const auto& w : *lijst)
            if (MailOpmaak::HeeftRegeleinde(w))
                fouten << QStringLiteral("A recipient or name holds a line break.");
    for (const QString& w : {b.from, b.replyTo})
        if (MailOpmaak::HeeftRegeleinde(w)) fouten << QStringLiteral("An address holds a line break.");
    for (const auto& pad : b.bijlagen) {
        if (!QFileInfo(pad).isFile()) fouten << QStringLiteral("The attachment %1 does not exist.").arg(pad);
        // The name goes into the message (a header, or the uuencoded block's first line).
        if (MailOpmaak::HeeftRegeleinde(QFileInfo(pad).fileName()))
            fouten << QStringLiteral("An attachment's name holds a line break.");
    }
    fouten.removeDuplicates();
    return fouten;
}

// --- the message --------------------------------------------------------------------------

QByteArray lijstKop(const QStringList& adressen, const QStringList& namen) {
    QByteArrayList delen;
    // value(i) gives an empty string past the end of the list, so there may be fewer names than
    // addresses: with three addresses and one name, the last two go without.
    for (int i = 0; i < adressen.size(); ++i)
        delen << MailOpmaak::AdresMetNaam(namen.value(i), adressen[i]);
    return delen.join(", ");
}

// The lines carry no line end: uuBericht adds CR LF itself, and in the MIME form curl ends each
// header of the list.
QList<QByteArray> koppen(const Bericht& b) {
    QList<QByteArray> k;
    k << "Date: " + MailOpmaak::MailDatum(QDateTime::currentDateTime()).toLatin1();
    k << "From: " + MailOpmaak::AdresMetNaam(b.fromName, b.from);
    // Bcc recipients are in the envelope only; a message for Bcc alone names no one.
    k << "To: " + (b.to.isEmpty() ? QByteArray("undisclosed-recipients:;") : lijstKop(b.to, b.toNamen));
    if (!b.cc.isEmpty()) k << "Cc: " + lijstKop(b.cc, b.ccNamen);
    if (!b.replyTo.trimmed().isEmpty()) k << "Reply-To: <" + b.replyTo.trimmed().toUtf8() + ">";
    k << "Subject: " + MailOpmaak::HeaderTekst(b.subject);
    // Takes everything after the first @, so a@b gives b. Without an @, which can occur when the
    // address check is off, the ID ends in localhost.
    const QString domein = b.from.section('@', 1);
    k << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
             (domein.isEmpty() ? QByteArray("localhost") : domein.toLatin1()) + ">";
    const QByteArray stand = b.priority == 1 ? "High" : b.priority == 5 ? "Low" : "Normal";
    const QByteArray nummer = b.priority == 1 ? "1 (Highest)" : b.priority == 5 ? "5 (Lowest)" : "3 (Normal)";
    k << "X-Priority: " + nummer << "X-MSMail-Priority: " + stand << "Importance: " + stand;
    if (b.receipt) {
        const QByteArray naar = "<" + b.from.trimmed().toUtf8() + ">";
        k << "Disposition-Notification-To: " + naar << "Return-Receipt-To: " + naar;
    }
    return k;
}

// The whole message of the uuencoded form: a plain text body with each attachment appended
// as a uuencoded block.
QByteArray uuBericht(const Bericht& b, QString& fout) {
    QByteArray m;
    for (const auto& k : koppen(b))
        m += k + "\r\n";
    m += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: "
         "8bit\r\n\r\n";
    QString tekst = b.message;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    m += tekst.toUtf8().replace("\n", "\r\n");
    // Closes the last text line, so that the CR LF put before the first attachment makes an empty
    // line between the text and the block.
    if (!m.endsWith("\r\n")) m += "\r\n";
    for (const auto& pad : b.bijlagen) {
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly)) {
            fout = QStringLiteral("The attachment %1 could not be read.").arg(pad);
            return {};
        }
        m += "\r\n" + MailOpmaak::UUEncode(f.readAll(), QFileInfo(pad).fileName());
    }
    return m;
}

struct Lezer {
    QByteArray data;
    qsizetype pos = 0;
};

// Gives curl the next piece each time it asks. With 70000 bytes and room for 65536, the calls copy
// 65536, then 4464, then 0, and 0 tells curl that the data has ended. pos never passes
// data.size(), so rest cannot wrap round.
size_t leesBericht(char* buf, size_t size, size_t n, void* userp) {
    auto* l = static_cast<Lezer*>(userp);
    const size_t rest = size_t(l->data.size() - l->pos);
    const size_t len = std::min(rest, size * n);
    memcpy(buf, l->data.constData() + l->pos, len);
    l->pos += qsizetype(len);
    return len;
}

// Claims all bytes, as another count makes curl abort the transfer. Without this callback curl
// would write received data to standard output.
size_t negeer(char*, size_t size, size_t n, void*) {
    return size * n;
}

struct Voortgang {
    const MailComponent::Kanaal* kanaal;
    int laatste = -1;
};

// curl calls this often, so an event is queued only when the whole percentage changes: 5000 of
// 20000 bytes gives 25, and 5100 gives 25 again and is dropped. The test on the total also
// prevents a division by zero. Returning anything but 0 would abort the transfer.
int voortgang(void* p, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto* v = static_cast<Voortgang*>(p);
    if (ultotal > 0) {
        const int n = int(ulnow * 100 / ultotal);
        if (n != v->laatste) {
            v->laatste = n;
            v->kanaal->progress(n);
        }
    }
    return 0;
}

// Server replies become status lines; what the program itself sends is never shown, as it
// holds the login.
int debug(CURL*, curl_infotype type, char* data, size_t size, void* p) {
    if (type != CURLINFO_HEADER_IN) return 0;
    const QString regel = QString::fromUtf8(data, qsizetype(size)).trimmed();
    if (!regel.isEmpty()) static_cast<const MailComponent::Kanaal*>(p)->status(regel);
    return 0;
}

QByteArray url(const QString& schema, const QString& host, int port) {
    // An IPv6 address needs brackets to keep its colons apart from the port: ::1 with port 25
    // becomes [::1]:25. In an SMTP URL, curl uses the path, here the computer name, as the name in
    // its greeting.
    const QString h = host.contains(':') ? '[' + host + ']' : host;
    return QStringLiteral("%1://%2:%3/%4").arg(schema, h).arg(port).arg(QSysInfo::machineHostName()).toUtf8();
}

QString curlFout(CURLcode res, const char* buf, bool login) {
    if (res == CURLE_USE_SSL_FAILED && login)
        return QStringLiteral(
            "The server offers no encrypted connection; the login is never sent without one.");
    QString t = QString::fromUtf8(curl().easy_strerror(res));
    if (buf && *buf) t += QStringLiteral(" (%1)").arg(QString::fromUtf8(buf).trimmed());
    return t;
}

// POP3 login before the SMTP session, for servers that ask it; only over TLS.
bool popLogin(const Bericht& b, const MailComponent::Kanaal& k, QString& fout) {
    CURL* h = curl().easy_init();
    char buf[CURL_ERROR_SIZE] = {0};
    // "host" or "host:port" (one colon; an IPv6 address has more).
    QString host = b.pop3Host;
    int poort = 110;
    if (host.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        // Only a positive number after the colon is taken as the port: host:1110 gives host and
        // 1110. Without a port, 110 is used.
        const int p = host.section(QLatin1Char(':'), 1).toInt(&ok);
        if (ok && p > 0) {
            poort = p;
            host = host.section(QLatin1Char(':'), 0, 0);
        }
    }
    // curl copies the text of string options, so these temporary byte arrays may vanish after each
    // call.
    curl().easy_setopt(h, CURLOPT_URL, url(QStringLiteral("pop3"), host, poort).constData());
    curl().easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl().easy_setopt(h, CURLOPT_USERNAME, b.username.toUtf8().constData());
    curl().easy_setopt(h, CURLOPT_PASSWORD, b.password.toUtf8().constData());
    curl().easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(b.connectTimeout));
    curl().easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(b.messageTimeout));
    curl().easy_setopt(h, CURLOPT_ERRORBUFFER, buf);
    curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, negeer);
    k.status(QStringLiteral("Logging in to POP3 server %1").arg(b.pop3Host));
    const CURLcode res = curl().easy_perform(h);
    curl().easy_cleanup(h);
    if (res != CURLE_OK) fout = QStringLiteral("POP3 login failed: ") + curlFout(res, buf, true);
    return res == CURLE_OK;
}

// The options of every transfer on a handle: server, TLS, login, time-outs and the events.
void zetVerbinding(CURL* h, const Bericht& b, char* buf, const MailComponent::Kanaal& k, Voortgang& vg) {
    // Port 465 speaks TLS from the first byte. On other ports the session starts plain and is then
    // upgraded: with a login the upgrade is compulsory, while without one the mail still goes,
    // unencrypted, if the server offers none.
    const bool tls = b.port == 465;
    curl().easy_setopt(
        h, CURLOPT_URL,
        url(tls ? QStringLiteral("smtps") : QStringLiteral("smtp"), b.host, b.port).constData());
    if (!tls) curl().easy_setopt(h, CURLOPT_USE_SSL, long(b.login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl().easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (b.login) {
        curl().easy_setopt(h, CURLOPT_USERNAME, b.username.toUtf8().constData());
        curl().easy_setopt(h, CURLOPT_PASSWORD, b.password.toUtf8().constData());
    }
    curl().easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // At least 1, because curl reads a connect time-out of 0 as its own default and not as no
    // wait.
    curl().easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(std::max(1, b.connectTimeout)));
    curl().easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, b.messageTimeout)));
    curl().easy_setopt(h, CURLOPT_ERRORBUFFER, buf);
    // curl calls the debug callback only in verbose mode, and the progress callback only with
    // NOPROGRESS switched off.
    curl().easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl().easy_setopt(h, CURLOPT_DEBUGFUNCTION, debug);
    curl().easy_setopt(h, CURLOPT_DEBUGDATA, &k);
    curl().easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl().easy_setopt(h, CURLOPT_XFERINFOFUNCTION, voortgang);
    curl().easy_setopt(h, CURLOPT_XFERINFODATA, &vg);
    curl().easy_setopt(h, CURLOPT_WRITEFUNCTION, negeer);
}

// Runs the transfer, trying the connection again while the server cannot be reached.
CURLcode voerUit(CURL* h, const Bericht& b, const MailComponent::Kanaal& k) {
    CURLcode res = CURLE_OK;
    // A count of 4 means four attempts in all, without a pause between them; 0 or less still gives
    // one.
    for (int poging = 1; poging <= std::max(1, b.connectRetry); ++poging) {
        k.status(QStringLiteral("Connecting to %1:%2").arg(b.host).arg(b.port));
        res = curl().easy_perform(h);
        // Only a failure to connect is tried again: nothing of the message has been sent by then,
        // so it cannot arrive twice and leesBericht still stands at the start. Other results, a
        // time-out among them, end the loop.
        if (res != CURLE_COULDNT_CONNECT) break;
    }
    return res;
}

// One message: checks, then the SMTP dialogue on the kept connection or a new one.
void verzend(Bericht b, std::shared_ptr<MailComponent::Verbinding> v, const MailComponent::Kanaal& k,
             bool alleenVerbinden) {
    // Failures leave through here, and klaar comes last: without it bezig_ would stay set and the
    // sender would refuse further work. A run started by Connect also gets Verbonden(false).
    auto melding = [&](const QString& fout) {
        qCDebug(lcMail) << "send failed:" << fout;
        k.mislukt(fout);
        if (alleenVerbinden) k.verbonden(false, nullptr);
        k.klaar();
    };
    if (!curlStarten()) return melding(QStringLiteral("The mail library (libcurl) could not be loaded."));
    // b is a private copy, so k.host passes the host found back to the sender. That host still
    // goes through controleer below.
    if (b.host.trimmed().isEmpty()) {
        QString fout;
        b.host = zoekMailHost(fout);
        if (b.host.isEmpty()) return melding(fout);
        k.host(b.host);
        k.status(QStringLiteral("Mail host found: %1").arg(b.host));
    }
    const QStringList fouten = controleer(b, alleenVerbinden);
    if (!fouten.isEmpty()) return melding(fouten.join(QStringLiteral("\r\n")));
    if (b.popLogin) {
        QString fout;
        if (!popLogin(b, k, fout)) return melding(fout);
    }

    std::unique_lock<std::mutex> slot;
    CURL* h = nullptr;
    std::shared_ptr<MailComponent::Verbinding> nieuw;
    if (v) {
        // Locked until the function returns. slot is a local and v a parameter, so the mutex is
        // unlocked before this copy of the connection is released.
        slot = std::unique_lock<std::mutex>(v->slot);
        h = v->handle;
        // The reset drops the options, so zetVerbinding sets them anew below. curl reuses the open
        // connection if server and login still match, and otherwise makes a new one.
        curl().easy_reset(h); // keeps the open connection
    } else {
        // For a send without a kept connection this is the only owner, so the connection closes
        // when the function returns. After a successful Connect it is handed to the sender.
        nieuw = std::make_shared<MailComponent::Verbinding>();
        nieuw->handle = h = curl().easy_init();
    }
    char buf[CURL_ERROR_SIZE] = {0};
    Voortgang vg{&k};
    zetVerbinding(h, b, buf, k, vg);

    if (alleenVerbinden) {
        // Makes curl connect, log in if asked and send a NOOP, which tests the session without
        // sending any mail.
        curl().easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
        const CURLcode res = voerUit(h, b, k);
        if (res != CURLE_OK) return melding(curlFout(res, buf, b.login));
        k.status(QStringLiteral("Connected to %1").arg(b.host));
        k.verbonden(true, nieuw);
        k.klaar();
        return;
    }

    QByteArray van = "<" + b.from.trimmed().toUtf8() + ">";
    curl().easy_setopt(h, CURLOPT_MAIL_FROM, van.constData());
    curl_slist* ontvangers = nullptr;
    // The envelope names every recipient, Bcc included: two To, one Cc and one Bcc give four
    // entries, of which koppen shows three.
    for (const QStringList* lijst : {&b.to, &b.cc, &b.bcc})
        for (const auto& a : *lijst)
            ontvangers = curl().slist_append(ontvangers, ("<" + a.toUtf8() + ">").constData());
    curl().easy_setopt(h, CURLOPT_MAIL_RCPT, ontvangers);

    curl_slist* kopLijst = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* deelKoppen = nullptr;
    Lezer lezer;
    // Form 1 is a finished message that curl reads through leesBericht; otherwise curl builds and
    // encodes the parts itself.
    if (b.encodeType == 1) {
        QString fout;
        lezer.data = uuBericht(b, fout);
        if (!fout.isEmpty()) {
            curl().slist_free_all(ontvangers);
            return melding(fout);
        }
        curl().easy_setopt(h, CURLOPT_READFUNCTION, leesBericht);
        curl().easy_setopt(h, CURLOPT_READDATA, &lezer);
        curl().easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl().easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(lezer.data.size()));
    } else {
        for (const auto& kop : koppen(b))
            kopLijst = curl().slist_append(kopLijst, kop.constData());
        mime = curl().mime_init(h);
        curl_mimepart* tekst = curl().mime_addpart(mime);
        const QByteArray body = b.message.toUtf8();
        curl().mime_data(tekst, body.constData(), size_t(body.size()));
        curl().mime_type(tekst, b.html ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
        curl().mime_encoder(tekst, "quoted-printable");
        if (!b.contentBase.isEmpty() && !MailOpmaak::HeeftRegeleinde(b.contentBase)) {
            deelKoppen =
                curl().slist_append(deelKoppen, ("Content-Base: " + b.contentBase.toUtf8()).constData());
            // The 0 leaves the list owned here, where it is freed after the transfer; with 1,
            // mime_free would free it as well.
            curl().mime_headers(tekst, deelKoppen, 0);
        }
        for (const auto& pad : b.bijlagen) {
            curl_mimepart* deel = curl().mime_addpart(mime);
            // curl reads the file during the transfer. This call also takes a name from the path,
            // so the encoded name has to be set after it.
            curl().mime_filedata(deel, QFile::encodeName(pad).constData());
            curl().mime_filename(deel, MailOpmaak::HeaderTekst(QFileInfo(pad).fileName()).constData());
            // Lines of a raw file can be longer than a server accepts.
            curl().mime_encoder(deel, "base64");
        }
        curl().easy_setopt(h, CURLOPT_HTTPHEADER, kopLijst);
        curl().easy_setopt(h, CURLOPT_MIMEPOST, mime);
    }

    const CURLcode res = voerUit(h, b, k);
    // The lists can go only now, since curl reads them during the transfer. In the uuencoded form
    // kopLijst, deelKoppen and mime are still null, which the free functions accept.
    curl().slist_free_all(ontvangers);
    curl().slist_free_all(kopLijst);
    curl().slist_free_all(deelKoppen);
    // The kept handle must not point at what is released here.
    curl().easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
    curl().easy_setopt(h, CURLOPT_HTTPHEADER, nullptr);
    curl().easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl().mime_free(mime);
    if (res != CURLE_OK) return melding(curlFout(res, buf, b.login));
    k.progress(100);
    k.status(QStringLiteral("Message sent to %1").arg(b.host));
    k.gelukt();
    k.klaar();
}

} // namespace

// --- the sender -----------------------------------------------------------------------------

MailComponent::MailComponent(QObject* parent) : QObject(parent) {
    // The result is not used: verzend reports a missing library when something is sent or
    // connected.
    curlStarten();
    leesInstellingen();
}

MailComponent::~MailComponent() {
    // A kept connection is closed by a worker: saying QUIT may take a while.
    if (verbinding_) {
        auto v = std::move(verbinding_);
        // The lock makes this wait for a transfer that is still running on the connection.
        QThreadPool::globalInstance()->start([v]() mutable { std::lock_guard<std::mutex> wacht(v->slot); });
    }
}

void MailComponent::leesInstellingen() {
    auto s = openInstellingen();
    const auto lees = [&](const char* k, const QString& std) { return s->value(k, std).toString(); };
    // Decides about the rest: when it is off, the other stored values are ignored and the fields
    // keep their defaults.
    persistent_ = lees("PersistentSettings", "0").toInt() != 0;
    if (persistent_) {
        from_ = lees("From", {});
        fromDisplayName_ = lees("FromDisplayName", {});
        pop3Host_ = lees("Pop3Host", {});
        smtpHost_ = lees("RemoteHost", {});
        smtpPort_ = lees("RemotePort", "25").toInt();
        hostValidation_ = lees("SMTPHostValidation", "3").toInt();
        emailValidation_ = lees("EmailValidation", "1").toInt();
        connectTimeout_ = lees("ConnectTimeout", "40").toInt();
        messageTimeout_ = lees("MessageTimeout", "60").toInt();
        connectRetry_ = lees("ConnectRetry", "4").toInt();
        encodeType_ = lees("EncodeType", "0").toInt();
        username_ = lees("Username", {});
        useAuthentication_ = lees("UseAuthentication", "0").toInt() != 0;
        usePopAuthentication_ = lees("UsePopAuthentication", "0").toInt() != 0;
        maxRecipients_ = lees("MaxRecipients", "100").toInt();
        // Text that is not a number reads as 0, which is no usable port.
        if (smtpPort_ <= 0) smtpPort_ = 25;
    }
    if (maxRecipients_ <= 0) maxRecipients_ = 100;
}

// Does nothing while persistence is off, so the setters below then change only the field. A setter
// called during a run does not affect it, because start has already copied the fields.
void MailComponent::bewaar(const char* sleutel, const QString& waarde) {
    if (persistent_) openInstellingen()->setValue(QLatin1String(sleutel), waarde);
}

void MailComponent::SetSMTPHost(const QString& v) {
    smtpHost_ = v;
    bewaar("RemoteHost", v);
}
void MailComponent::SetPOP3Host(const QString& v) {
    pop3Host_ = v;
    bewaar("Pop3Host", v);
}
void MailComponent::Setfrom(const QString& v) {
    from_ = v;
    bewaar("From", v);
}
void MailComponent::SetFromDisplayName(const QString& v) {
    fromDisplayName_ = v;
    bewaar("FromDisplayName", v);
}
void MailComponent::SetUsername(const QString& v) {
    username_ = v;
    bewaar("Username", v);
}
void MailComponent::SetEncodeType(int v) {
    encodeType_ = v;
    bewaar("EncodeType", QString::number(v));
}
void MailComponent::SetSMTPPort(int v) {
    smtpPort_ = v;
    bewaar("RemotePort", QString::number(v));
}
void MailComponent::SetSMTPHostValidation(int v) {
    hostValidation_ = v;
    bewaar("SMTPHostValidation", QString::number(v));
}
void MailComponent::SetEmailAddressValidation(int v) {
    emailValidation_ = v;
    bewaar("EmailValidation", QString::number(v));
}
void MailComponent::SetMaxRecipients(int v) {
    maxRecipients_ = v;
    bewaar("MaxRecipients", QString::number(v));
}
void MailComponent::SetConnectTimeout(int v) {
    connectTimeout_ = v;
    bewaar("ConnectTimeout", QString::number(v));
}
void MailComponent::SetMessageTimeout(int v) {
    messageTimeout_ = v;
    bewaar("MessageTimeout", QString::number(v));
}
void MailComponent::SetConnectRetry(int v) {
    connectRetry_ = v;
    bewaar("ConnectRetry", QString::number(v));
}
void MailComponent::SetUseAuthentication(bool v) {
    useAuthentication_ = v;
    bewaar("UseAuthentication", vlag(v));
}
void MailComponent::SetUsePopAuthentication(bool v) {
    usePopAuthentication_ = v;
    bewaar("UsePopAuthentication", vlag(v));
}
void MailComponent::SetPersistentSettings(bool v) {
    persistent_ = true; // so that the flag itself is stored, also when it is switched off
    // Only the flag is written: values set earlier are stored when their setter is called again.
    // After switching off, older keys stay in the file.
    bewaar("PersistentSettings", vlag(v));
    persistent_ = v;
}

bool MailComponent::IsBezig() const {
    return bezig_;
}
bool MailComponent::IsVerbonden() const {
    return verbinding_ != nullptr;
}

// False means that another run is still busy. True says only that the work has started; the
// outcome comes by SendSuccesful or SendFailed, followed by Klaar.
bool MailComponent::Send() {
    if (bezig_) return false;
    start(false);
    return true;
}

bool MailComponent::Connect() {
    if (bezig_) return false;
    // Dropped before the new attempt, so after a failed Connect the sender is not connected.
    verbinding_.reset();
    start(true);
    return true;
}

void MailComponent::Disconnect() {
    if (bezig_) {
        // Only noted here; Kanaal's klaar calls this method again once the run has ended.
        verbreekNaKlaar_ = true;
        return;
    }
    if (!verbinding_) return;
    auto v = std::move(verbinding_);
    QThreadPool::globalInstance()->start([v]() mutable { std::lock_guard<std::mutex> wacht(v->slot); });
    emit Status(QStringLiteral("Disconnected"));
}

void MailComponent::start(bool alleenVerbinden) {
    Bericht b;
    b.host = smtpHost_.trimmed();
    b.port = smtpPort_;
    b.pop3Host = pop3Host_.trimmed();
    b.from = from_.trimmed();
    b.fromName = fromDisplayName_;
    b.to = MailOpmaak::SplitsLijst(Recipient, Delimiter);
    b.toNamen = MailOpmaak::SplitsLijst(RecipientDisplayName, Delimiter);
    b.cc = MailOpmaak::SplitsLijst(CcRecipient, Delimiter);
    b.ccNamen = MailOpmaak::SplitsLijst(CcDisplayName, Delimiter);
    b.bcc = MailOpmaak::SplitsLijst(BccRecipient, Delimiter);
    b.bijlagen = MailOpmaak::SplitsLijst(Attachment, Delimiter);
    // controleer would refuse an empty entry as an attachment that does not exist.
    b.bijlagen.removeAll(QString());
    b.replyTo = ReplyToAddress;
    b.subject = Subject;
    // Lines end in CR LF on the wire, whatever the box gave.
    b.message = Message;
    // CR LF and single CR both become LF first; expanding LF at once would turn an existing CR LF
    // into CR CR LF.
    b.message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    b.message.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    b.contentBase = ContentBase;
    b.html = AsHTML;
    b.receipt = Receipt;
    b.login = useAuthentication_;
    b.popLogin = usePopAuthentication_;
    b.encodeType = encodeType_;
    b.priority = Priority;
    b.username = username_;
    b.password = password_;
    b.hostValidation = hostValidation_;
    b.emailValidation = emailValidation_;
    b.maxRecipients = maxRecipients_;
    b.connectTimeout = connectTimeout_;
    b.messageTimeout = messageTimeout_;
    b.connectRetry = connectRetry_;
    bezig_ = true;
    Kanaal k{this};
    // Connect passes no connection, so verzend makes a new one. A send shares the kept one, and
    // its copy keeps the handle alive even if the sender is deleted meanwhile.
    auto v = alleenVerbinden ? nullptr : verbinding_;
    QThreadPool::globalInstance()->start([b = std::move(b), v, k, alleenVerbinden]() mutable {
        verzend(std::move(b), v, k, alleenVerbinden);
    });
}
