#include "shell/clsResolve.h"

#include "platform/MessageService.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>

clsResolve::clsResolve(QObject* parent) : QObject(parent) {}

bool clsResolve::IsIPv4Adres(const QString& tekst) {
    const QStringList delen = tekst.trimmed().split('.');
    if (delen.size() != 4) return false;
    for (const QString& d : delen) {
        if (d.isEmpty() || d.size() > 3) return false;
        for (QChar c : d)
            if (c < u'0' || c > u'9') return false;
        if (d.toInt() > 255) return false;
    }
    return tekst.trimmed() != QLatin1String("255.255.255.255");
}

void clsResolve::GetIPFromHostName(const QString& sHostName, Antwoord klaar) {
    QHostInfo::lookupHost(sHostName.trimmed(), this, [klaar](const QHostInfo& info) {
        for (const QHostAddress& a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                klaar(a.toString());
                return;
            }
        klaar(QString());
    });
}

void clsResolve::GetHostNameFromIP(const QString& sIPAddress, Antwoord klaar) {
    if (!IsIPv4Adres(sIPAddress)) {
        platform::MessageService::MsgBox(QStringLiteral("Invalid IP address"), platform::vbOKOnly);
        klaar(QString());
        return;
    }
    const QString adres = QHostAddress(sIPAddress.trimmed()).toString();
    QHostInfo::lookupHost(adres, this, [klaar, adres](const QHostInfo& info) {
        // Without a name the resolver answers with the address itself.
        const QString naam = info.hostName();
        if (info.error() != QHostInfo::NoError || naam.isEmpty() || naam == adres) {
            platform::MessageService::MsgBox(QStringLiteral("Call to gethostbyaddr failed."),
                                             platform::vbOKOnly);
            klaar(QString());
            return;
        }
        klaar(naam);
    });
}
