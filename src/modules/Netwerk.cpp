// The network module: Qt's network library behind the program's own interface, loaded when the
// update check, the host look-up or the mail's checks first go on the network
// (platform/Modules.h).
#include "platform/NetwerkModule.h"

#include <QDnsLookup>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>

namespace {

using platform::HttpVerzoek;

// One HTTP GET at a time, reported to the listener as Begin with the status, then Data per piece,
// then either Klaar or Fout. reply_ is non-null only while a request runs, and clearing it is what
// ends the reporting. The listener is held by reference and must outlive this object.
class QtHttpVerzoek final : public HttpVerzoek {
  public:
    explicit QtHttpVerzoek(Luisteraar& luisteraar) : luisteraar_(luisteraar) {}
    // Runs while nam_ still exists, and cuts the signals so that no event reaches the listener
    // afterwards.
    ~QtHttpVerzoek() override { Afbreken(); }

    void Zend(const QUrl& url, int timeoutMs, const QString& caBestand) override {
        // A second Zend during a running request is ignored; after Klaar, Fout or Afbreken the
        // object can be used again.
        if (reply_) return;
        gestart_ = false;
        QNetworkRequest req(url);
        req.setTransferTimeout(timeoutMs);
        // The byte count is compared with Content-Length, so the body must come as sent.
        req.setRawHeader("Accept-Encoding", "identity");
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // The extra certificates are added to the default ones and do not replace them.
        if (!caBestand.isEmpty()) ssl.addCaCertificates(caBestand, QSsl::Pem);
        req.setSslConfiguration(ssl);
        // Follows redirects but refuses one from https to http, which ends as FoutBeveiliging.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

        // The handlers are connected with nam_ as their context, so that disconnecting the reply
        // from nam_ removes all of them at once.
        reply_ = nam_.get(req);
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, &nam_, [this] { begin(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, &nam_, [this] { data(); });
        QObject::connect(reply_, &QNetworkReply::finished, &nam_, [this] { klaar(); });
    }

    void Wacht() override {
        if (!reply_) return;
        QEventLoop lus;
        // The listener may abort while the loop runs, which clears reply_; the local pointer keeps
        // following the reply. Either its end or its destruction leaves the loop.
        QPointer<QNetworkReply> r = reply_;
        QObject::connect(r, &QNetworkReply::finished, &lus, &QEventLoop::quit);
        QObject::connect(r, &QObject::destroyed, &lus, &QEventLoop::quit);
        if (!r->isFinished()) lus.exec();
    }

    void Afbreken() override {
        if (!reply_) return;
        QNetworkReply* r = reply_;
        // Cleared and disconnected before abort(), because abort() itself emits finished and would
        // otherwise lead into klaar() and report a Fout for a wanted stop. The connections of a
        // waiting Wacht stay, so its loop still ends.
        reply_ = nullptr;
        r->disconnect(&nam_);
        // An error status is already on its way as the reply's own error; aborting as well would
        // report a second one. Such a reply ends by itself, its short body unread.
        if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400 && !r->isFinished()) {
            QObject::connect(r, &QNetworkReply::finished, r, &QObject::deleteLater);
            return;
        }
        r->abort();
        r->deleteLater();
    }

    bool IsBezig() const override { return reply_ && !reply_->isFinished(); }

    QString Kop(const QByteArray& naam) const override {
        return reply_ ? QString::fromLatin1(reply_->rawHeader(naam)) : QString();
    }

  private:
    void begin() {
        // Both data() and klaar() call this too, so the listener gets Begin before any data, and
        // gestart_ keeps it to one per request.
        if (gestart_ || !reply_) return;
        const QVariant s = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means no HTTP answer yet, or none at all, as with a refused connection; Begin
        // is then not reported.
        if (!s.isValid()) return;
        gestart_ = true;
        luisteraar_.Begin(s.toInt());
    }

    void data() {
        begin();
        if (!reply_) return; // aborted by the start event
        const QByteArray stuk = reply_->readAll();
        if (!stuk.isEmpty()) luisteraar_.Data(stuk);
    }

    void klaar() {
        // Each call to the listener below may lead to Afbreken, so reply_ is tested again after
        // each one.
        if (!reply_) return;
        begin();
        if (!reply_) return;
        if (reply_->bytesAvailable() > 0) data();
        if (!reply_) return;
        QNetworkReply* r = reply_;
        const QNetworkReply::NetworkError fout = r->error();
        // An answer of the server with an error status is a response, not a failed request.
        const bool httpStatus =
            (fout >= QNetworkReply::ContentAccessDenied && fout < QNetworkReply::ProtocolUnknownError) ||
            (fout >= QNetworkReply::InternalServerError && fout <= QNetworkReply::UnknownServerError);
        // A 404 gives Begin(404), its body and Klaar; a refused connection has no Begin and gives
        // Fout with FoutGeenVerbinding.
        const bool antwoord = fout == QNetworkReply::NoError || (gestart_ && httpStatus);
        const QString tekst = r->errorString();
        // Let go before the last report, so the listener can call Zend again from within Klaar or
        // Fout. The reply is still emitting its signal here, hence deleteLater instead of delete.
        reply_ = nullptr;
        r->disconnect(&nam_);
        r->deleteLater();
        if (antwoord)
            luisteraar_.Klaar();
        else
            luisteraar_.Fout(foutnummer(fout), tekst);
    }

    static int foutnummer(QNetworkReply::NetworkError fout) {
        switch (fout) {
        case QNetworkReply::ConnectionRefusedError:
            return FoutGeenVerbinding;
        case QNetworkReply::HostNotFoundError:
            return FoutNaamOnbekend;
        case QNetworkReply::TimeoutError:
        // The transfer timeout ends a reply as cancelled. An abort through Afbreken does not get
        // here, since it disconnects first.
        case QNetworkReply::OperationCanceledError:
            return FoutTijdVerstreken;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
            return FoutBeveiliging;
        default:
            return FoutVerbroken;
        }
    }

    Luisteraar& luisteraar_;
    QNetworkAccessManager nam_;
    // Becomes null by itself when the reply is deleted.
    QPointer<QNetworkReply> reply_;
    bool gestart_ = false;
};

// Keeps only the IPv4 addresses, so a host with just IPv6 is gevonden with an empty ipv4 list.
platform::HostAntwoord antwoord(const QHostInfo& info) {
    platform::HostAntwoord a;
    a.gevonden = info.error() == QHostInfo::NoError;
    a.naam = info.hostName();
    for (const QHostAddress& adres : info.addresses())
        if (adres.protocol() == QAbstractSocket::IPv4Protocol) a.ipv4 << adres.toString();
    return a;
}

class QtNetwerk final : public platform::NetwerkModule {
  public:
    std::unique_ptr<HttpVerzoek> NieuwHttpVerzoek(HttpVerzoek::Luisteraar& luisteraar) override {
        return std::make_unique<QtHttpVerzoek>(luisteraar);
    }

    void ZoekAdressen(const QString& naam, QObject* context,
                      std::function<void(const platform::HostAntwoord&)> klaar) override {
        // Returns at once. The answer comes later through the event loop of the context's thread,
        // and not at all if the context is destroyed first.
        QHostInfo::lookupHost(naam, context, [klaar](const QHostInfo& info) { klaar(antwoord(info)); });
    }

    void ZoekNaam(const QString& ipv4, QObject* context,
                  std::function<void(const platform::HostAntwoord&)> klaar) override {
        const QString adres = QHostAddress(ipv4).toString();
        // Looking up an address instead of a name makes Qt search in reverse, so naam holds the
        // host found. The address asked for is carried along for the caller to match the answer.
        QHostInfo::lookupHost(adres, context, [klaar, adres](const QHostInfo& info) {
            platform::HostAntwoord a = antwoord(info);
            a.adres = adres;
            klaar(a);
        });
    }

    QString LokaalDomein() override { return QHostInfo::localDomainName(); }

    QString ZoekMailHost(const QString& domein) override {
        QDnsLookup lookup(QDnsLookup::MX, domein);
        QEventLoop lus;
        QObject::connect(&lookup, &QDnsLookup::finished, &lus, &QEventLoop::quit);
        lookup.lookup();
        // A lookup that has already finished would not emit again, and the loop would never end.
        if (!lookup.isFinished()) lus.exec();
        const auto records = lookup.mailExchangeRecords();
        if (lookup.error() != QDnsLookup::NoError || records.isEmpty()) return {};
        auto beste = records.front();
        for (const auto& r : records)
            if (r.preference() < beste.preference()) beste = r;
        return beste.exchange();
    }

    bool NaamBekend(const QString& naam) override {
        // Blocks the calling thread until the resolver answers, unlike ZoekAdressen.
        const QHostInfo info = QHostInfo::fromName(naam);
        return info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
    }

    bool IsOnline() override {
        // Both flags must be set on one interface other than loopback. This tells that a network
        // link is up, not that any server can be reached.
        const auto aan = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
            if ((i.flags() & aan) == aan && !(i.flags() & QNetworkInterface::IsLoopBack)) return true;
        return false;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void* suite_netwerk_module(int versie) {
    static QtNetwerk module;
    return versie == platform::NetwerkModule::Versie ? &module : nullptr;
}
