#pragma once
// One HTTPS request with the events the update checker reacts to: the start of the response
// (status and headers known), each piece of data, the end, and an error. Only https addresses
// are requested, and the server's certificate is always checked: against the system's
// authorities and, when the installation names one (Installatie::UpdateCertificaat), that one
// too. A certificate that fails is an error, never ignored.
//
// Once Abort has been called the request raises no further event. The request itself is made by
// the network module (platform/NetwerkModule.h); without it Send raises an error event that says
// the module is missing.

#include "platform/NetwerkModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class HttpRequester : public QObject, private platform::HttpVerzoek::Luisteraar {
    Q_OBJECT
  public:
    explicit HttpRequester(QObject* parent = nullptr);
    ~HttpRequester() override;

    // Error numbers the events report, as the checker's messages know them.
    static constexpr int FoutGeenVerbinding = platform::HttpVerzoek::FoutGeenVerbinding;
    static constexpr int FoutNaamOnbekend = platform::HttpVerzoek::FoutNaamOnbekend;
    static constexpr int FoutTijdVerstreken = platform::HttpVerzoek::FoutTijdVerstreken;
    static constexpr int FoutBeveiliging = platform::HttpVerzoek::FoutBeveiliging;
    static constexpr int FoutVerbroken = platform::HttpVerzoek::FoutVerbroken;
    static constexpr int FoutAlleenHttps = -2147012891;    // not an https address

    // Prepares a GET of the address; false (with an error event) for anything but https.
    bool Open(const QUrl& url);
    // The four time-outs of the original; the longest one applies to the wait for each piece.
    void SetTimeouts(int naamMs, int verbindenMs, int zendenMs, int ontvangenMs);
    // Sends and returns at once; the events follow.
    void Send();
    // Sends and waits for the end (window events run meanwhile). True when a response came.
    bool SendEnWacht();
    void Abort();
    bool IsBezig() const;

    int Status() const { return status_; }
    QByteArray Body() const { return body_; }
    // A response header, "" when absent.
    QString GetResponseHeader(const QByteArray& naam) const;

  signals:
    void OnResponseStart(int status);
    void OnResponseDataAvailable(const QByteArray& data);
    void OnResponseFinished();
    void OnError(int nummer, const QString& beschrijving);

  private:
    void Begin(int status) override;
    void Data(const QByteArray& stuk) override;
    void Klaar() override;
    void Fout(int nummer, const QString& beschrijving) override;

    // Made at the first send: a requester that never sends does not load the network module.
    std::unique_ptr<platform::HttpVerzoek> verzoek_;
    QUrl url_;
    int timeoutMs_ = 30000;
    int status_ = 0;
    QByteArray body_;
};
