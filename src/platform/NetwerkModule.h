#pragma once
// What the program asks of the network, answered by the network module (libsuite_netwerk.so,
// platform/Modules.h) so the start does not load Qt's network library and the libraries behind
// it: the update check's HTTPS request, host-name look-ups, the mail host's DNS records and
// whether the computer is on a network.
//
// Platform layer:
// - `NetwerkModule`, `HttpVerzoek` (replaces the HTTP object, the resolver and the DNS look-up):
//   `NieuwHttpVerzoek(luisteraar)` one GET at a time, its events to the listener; `ZoekAdressen`
//   and `ZoekNaam` answer later on the context's thread; `LokaalDomein`, `ZoekMailHost`,
//   `NaamBekend` wait for their answer; `IsOnline`

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class QObject;

namespace platform {

class HttpVerzoek {
  public:
    // Error numbers the events report, as the update checker's messages know them.
    static constexpr int FoutGeenVerbinding = -2147012867; // the connection cannot be made
    static constexpr int FoutNaamOnbekend = -2147012889;   // the server's name is not known
    static constexpr int FoutTijdVerstreken = -2147012894; // no answer in time
    static constexpr int FoutBeveiliging = -2147012721;    // the certificate or the secure channel failed
    static constexpr int FoutVerbroken = -2147012866;      // the connection broke off

    // Called on the thread that sent, from the main loop; never after `Afbreken`.
    class Luisteraar {
      public:
        virtual ~Luisteraar() = default;
        virtual void Begin(int status) = 0;
        virtual void Data(const QByteArray& stuk) = 0;
        virtual void Klaar() = 0;
        virtual void Fout(int nummer, const QString& beschrijving) = 0;
    };

    virtual ~HttpVerzoek() = default;
    // A GET of the https address; the server's certificate is checked against the system's
    // authorities and, when `caBestand` is given, against that one too. Nothing while one runs.
    virtual void Zend(const QUrl& url, int timeoutMs, const QString& caBestand) = 0;
    // Waits for the end of the request sent (window events run meanwhile).
    virtual void Wacht() = 0;
    virtual void Afbreken() = 0;
    virtual bool IsBezig() const = 0;
    // A response header, "" when absent.
    virtual QString Kop(const QByteArray& naam) const = 0;
};

struct HostAntwoord {
    bool gevonden = false;
    QString naam;       // the host name the resolver gave
    QStringList ipv4;   // its IPv4 addresses, dotted decimals
    QString adres;      // the address looked up, as the resolver writes it
};

class NetwerkModule {
  public:
    // Raised with every change of these classes: a module of another build is not used.
    static constexpr int Versie = 1;
    virtual ~NetwerkModule() = default;

    virtual std::unique_ptr<HttpVerzoek> NieuwHttpVerzoek(HttpVerzoek::Luisteraar& luisteraar) = 0;
    // The addresses of a host name, and the name of an IPv4 address: the answer comes later, on
    // `context`'s thread, and never once `context` is gone.
    virtual void ZoekAdressen(const QString& naam, QObject* context,
                              std::function<void(const HostAntwoord&)> klaar) = 0;
    virtual void ZoekNaam(const QString& ipv4, QObject* context,
                          std::function<void(const HostAntwoord&)> klaar) = 0;
    // This computer's DNS domain ("" when it has none).
    virtual QString LokaalDomein() = 0;
    // The domain's mail host (its MX record of the lowest preference); "" when none is found.
    virtual QString ZoekMailHost(const QString& domein) = 0;
    // Whether the name resolves to an address (waits for the answer).
    virtual bool NaamBekend(const QString& naam) = 0;
    // Whether a network interface other than the loopback is up and running.
    virtual bool IsOnline() = 0;
};

} // namespace platform
