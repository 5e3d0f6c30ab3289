#pragma once
// Host-name look-ups for the tool screen frmNamefromIP: a host name to its first IPv4
// address, an IPv4 address to its host name. The resolver answers later (the network module,
// platform/NetwerkModule.h); the answer goes to the function given, never after this object is
// gone. A look-up that fails gives "", and says so in a message box where the original did.
//
// Help, the update check and the developer's tools:
// - Host look-up (`frmNamefromIP` over `clsResolve`): the network module's resolver, answered
//   asynchronously; a new look-up (or closing the screen) drops the answer of the one before.

#include <QObject>
#include <QString>
#include <functional>

class clsResolve : public QObject {
    Q_OBJECT
  public:
    using Antwoord = std::function<void(const QString&)>;
    explicit clsResolve(QObject* parent = nullptr);

    // The first IPv4 address of the host, as dotted decimals; "" without a message when the
    // name is not found.
    void GetIPFromHostName(const QString& sHostName, Antwoord klaar);
    // The host name of the address. "" with "Invalid IP address" for a text that is no dotted
    // IPv4 address or is 255.255.255.255, and with "Call to gethostbyaddr failed." when the
    // resolver knows no name for it.
    void GetHostNameFromIP(const QString& sIPAddress, Antwoord klaar);

    // True for four decimal numbers 0 to 255 joined by points (255.255.255.255 excepted, the
    // value that stands for "no address").
    static bool IsIPv4Adres(const QString& tekst);
};
