/*
 * Looks up host names and IPv4 addresses through the network module and hands each result to the
 * caller's function. Both look-ups get the module from netwerk, which reports a missing one and
 * gives the empty answer itself. On such an early failure the function runs before the look-up
 * call returns, so a caller must be ready for its answer by then. The function is called without a
 * test, so it must not be empty.
 */
#include "shell/clsResolve.h"

#include "platform/MessageService.h"
#include "platform/Modules.h"
#include "platform/NetwerkModule.h"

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

namespace {
platform::NetwerkModule* netwerk(const clsResolve::Antwoord& klaar) {
    platform::NetwerkModule* n = platform::Modules::Netwerk();
    if (!n) {
        platform::Modules::MeldOntbrekend(platform::Modules::NetwerkNaam);
        klaar(QString());
    }
    return n;
}
} // namespace

void clsResolve::GetIPFromHostName(const QString& sHostName, Antwoord klaar) {
    platform::NetwerkModule* n = netwerk(klaar);
    if (!n) return;
    // `klaar` is captured by value because the answer can come after this method has returned.
    n->ZoekAdressen(sHostName.trimmed(), this, [klaar](const platform::HostAntwoord& a) {
        klaar(a.ipv4.isEmpty() ? QString() : a.ipv4.front());
    });
}

void clsResolve::GetHostNameFromIP(const QString& sIPAddress, Antwoord klaar) {
    if (!IsIPv4Adres(sIPAddress)) {
        platform::MessageService::MsgBox(QStringLiteral("Invalid IP address"), platform::vbOKOnly);
        klaar(QString());
        return;
    }
    platform::NetwerkModule* n = netwerk(klaar);
    if (!n) return;
    n->ZoekNaam(sIPAddress.trimmed(), this, [klaar](const platform::HostAntwoord& a) {
        // Without a name the resolver answers with the address itself.
        const QString naam = a.naam;
        // An answer that merely repeats the address counts as a failure, so the caller never gets
        // an address in place of a name.
        if (!a.gevonden || naam.isEmpty() || naam == a.adres) {
            platform::MessageService::MsgBox(QStringLiteral("Call to gethostbyaddr failed."),
                                             platform::vbOKOnly);
            klaar(QString());
            return;
        }
        klaar(naam);
    });
}
