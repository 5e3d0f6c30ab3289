/*
 * Hands one request at a time to the network module's HttpVerzoek and turns its callbacks into Qt
 * signals. Open clears the previous status and body, Send starts the transfer, and Begin, Data and
 * Klaar or Fout report back. The request object is kept and reused by later sends.
 */
#include "shell/HttpRequester.h"

#include "platform/Modules.h"
#include "shell/Installatie.h"

#include <algorithm>

HttpRequester::HttpRequester(QObject* parent) : QObject(parent) {}

HttpRequester::~HttpRequester() {
    Abort();
}

bool HttpRequester::Open(const QUrl& url) {
    Abort();
    url_ = url;
    status_ = 0;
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
    // A Send before Open, or during a running request, is dropped without an event.
    if (url_.isEmpty() || IsBezig()) return;
    if (!verzoek_) {
        platform::NetwerkModule* netwerk = platform::Modules::Netwerk();
        if (!netwerk) {
            emit OnError(FoutGeenVerbinding, platform::Modules::OntbrekendTekst(platform::Modules::NetwerkNaam));
            return;
        }
        verzoek_ = netwerk->NieuwHttpVerzoek(*this);
    }
    verzoek_->Zend(url_, timeoutMs_, Installatie::UpdateCertificaat());
}

bool HttpRequester::SendEnWacht() {
    Send();
    // Covers a missing network module too: verzoek_ is then still null and Wacht cannot be called.
    if (!IsBezig()) return status_ != 0;
    verzoek_->Wacht();
    // Any non-zero status counts as a response, so a 404 also gives true.
    return status_ != 0;
}

void HttpRequester::Abort() {
    if (verzoek_) verzoek_->Afbreken();
}

bool HttpRequester::IsBezig() const {
    return verzoek_ && verzoek_->IsBezig();
}

QString HttpRequester::GetResponseHeader(const QByteArray& naam) const {
    return verzoek_ ? verzoek_->Kop(naam) : QString();
}

void HttpRequester::Begin(int status) {
    status_ = status;
    emit OnResponseStart(status_);
}

void HttpRequester::Data(const QByteArray& stuk) {
    // Added before the signal, so a slot that calls Body() already finds this piece in it.
    body_ += stuk;
    emit OnResponseDataAvailable(stuk);
}

void HttpRequester::Klaar() {
    emit OnResponseFinished();
}

void HttpRequester::Fout(int nummer, const QString& beschrijving) {
    emit OnError(nummer, beschrijving);
}
