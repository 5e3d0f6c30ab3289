#include "shell/HttpRequester.h"

#include "shell/Installatie.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <algorithm>

HttpRequester::HttpRequester(QObject* parent) : QObject(parent), nam_(new QNetworkAccessManager(this)) {}

HttpRequester::~HttpRequester() {
    Abort();
}

bool HttpRequester::Open(const QUrl& url) {
    Abort();
    url_ = url;
    status_ = 0;
    gestart_ = false;
    body_.clear();
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        emit OnError(FoutAlleenHttps,
                     QStringLiteral("Alleen een beveiligde verbinding (https) is toegestaan: ") +
                         url.toString());
        return false;
    }
    return true;
}

void HttpRequester::SetTimeouts(int naamMs, int verbindenMs, int zendenMs, int ontvangenMs) {
    timeoutMs_ = std::max({naamMs, verbindenMs, zendenMs, ontvangenMs});
}

void HttpRequester::Send() {
    if (url_.isEmpty() || reply_) return;
    QNetworkRequest req(url_);
    req.setTransferTimeout(timeoutMs_);
    // The byte count is compared with Content-Length, so the body must come as sent.
    req.setRawHeader("Accept-Encoding", "identity");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString ca = Installatie::UpdateCertificaat();
    if (!ca.isEmpty()) ssl.addCaCertificates(ca, QSsl::Pem);
    req.setSslConfiguration(ssl);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    reply_ = nam_->get(req);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpRequester::metaData);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpRequester::data);
    connect(reply_, &QNetworkReply::finished, this, &HttpRequester::klaar);
}

bool HttpRequester::SendEnWacht() {
    Send();
    if (!reply_) return false;
    QEventLoop lus;
    QPointer<QNetworkReply> r = reply_;
    connect(r, &QNetworkReply::finished, &lus, &QEventLoop::quit);
    connect(r, &QObject::destroyed, &lus, &QEventLoop::quit);
    if (!r->isFinished()) lus.exec();
    return status_ != 0;
}

void HttpRequester::Abort() {
    if (!reply_) return;
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    r->disconnect(this);
    // An error status is already on its way as the reply's own error; aborting as well would
    // report a second one. Such a reply ends by itself, its short body unread.
    if (r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400 && !r->isFinished()) {
        connect(r, &QNetworkReply::finished, r, &QObject::deleteLater);
        return;
    }
    r->abort();
    r->deleteLater();
}

bool HttpRequester::IsBezig() const {
    return reply_ && !reply_->isFinished();
}

QString HttpRequester::GetResponseHeader(const QByteArray& naam) const {
    return reply_ ? QString::fromLatin1(reply_->rawHeader(naam)) : QString();
}

void HttpRequester::begin() {
    if (gestart_ || !reply_) return;
    const QVariant s = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!s.isValid()) return;
    gestart_ = true;
    status_ = s.toInt();
    emit OnResponseStart(status_);
}

void HttpRequester::metaData() {
    begin();
}

void HttpRequester::data() {
    begin();
    if (!reply_) return; // aborted by the start event
    const QByteArray stuk = reply_->readAll();
    if (stuk.isEmpty()) return;
    body_ += stuk;
    emit OnResponseDataAvailable(stuk);
}

void HttpRequester::klaar() {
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
    const bool antwoord = fout == QNetworkReply::NoError || (gestart_ && httpStatus);
    const QString tekst = r->errorString();
    reply_ = nullptr;
    r->disconnect(this);
    r->deleteLater();
    if (antwoord)
        emit OnResponseFinished();
    else
        emit OnError(Foutnummer(fout), tekst);
}

int HttpRequester::Foutnummer(int qtFout) {
    switch (qtFout) {
    case QNetworkReply::ConnectionRefusedError:
        return FoutGeenVerbinding;
    case QNetworkReply::HostNotFoundError:
        return FoutNaamOnbekend;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return FoutTijdVerstreken;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return FoutBeveiliging;
    default:
        return FoutVerbroken;
    }
}
