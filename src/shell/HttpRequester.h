#pragma once
// One HTTPS request with the events the update checker reacts to: the start of the response
// (status and headers known), each piece of data, the end, and an error. Only https addresses
// are requested, and the server's certificate is always checked: against the system's
// authorities and, when the installation names one (Installatie::UpdateCertificaat), that one
// too. A certificate that fails is an error, never ignored.
//
// Once Abort has been called the request raises no further event.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class HttpRequester : public QObject {
    Q_OBJECT
  public:
    explicit HttpRequester(QObject* parent = nullptr);
    ~HttpRequester() override;

    // Error numbers the events report, as the checker's messages know them.
    static constexpr int FoutGeenVerbinding = -2147012867; // the connection cannot be made
    static constexpr int FoutNaamOnbekend = -2147012889;   // the server's name is not known
    static constexpr int FoutTijdVerstreken = -2147012894; // no answer in time
    static constexpr int FoutBeveiliging = -2147012721;    // the certificate or the secure channel failed
    static constexpr int FoutVerbroken = -2147012866;      // the connection broke off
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
    void begin();
    void metaData();
    void data();
    void klaar();
    static int Foutnummer(int qtFout);

    QNetworkAccessManager* nam_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    int timeoutMs_ = 30000;
    int status_ = 0;
    bool gestart_ = false;
    QByteArray body_;
};
