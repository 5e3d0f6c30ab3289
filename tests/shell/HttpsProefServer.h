#pragma once
// A real HTTPS server on 127.0.0.1 for the update checker's tests: Python's http.server wrapped
// in TLS with a throw-away self-signed certificate made by the test, serving the files of a
// folder. Per file a way of answering can be chosen, to play a broken server. Also a throw-away
// Ed25519 key that signs as the maker does.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

class HttpsProefServer {
  public:
    enum class Wijze {
        Gewoon,     // 200 with Content-Length
        Kort,       // announces 100 bytes more than it sends, then closes
        GeenLengte, // no Content-Length, the body until the connection closes
        Wacht,      // sends half, then waits until Ga() (or the client closes)
    };

    // `map`: a folder of the test's own; the server's files and certificate go there.
    explicit HttpsProefServer(const QString& map);
    ~HttpsProefServer();
    bool Draait() const { return poort_ > 0; }

    QString Adres() const;       // "https://127.0.0.1:<port>"
    QString Certificaat() const; // the server's certificate (PEM), to be trusted as its own authority
    void Zet(const QString& pad, const QByteArray& inhoud, Wijze wijze = Wijze::Gewoon);
    void Verwijder(const QString& pad);
    // Lets a waiting answer go on.
    void Ga();
    // What the server reported: "verzonden <path>" and "afgebroken <path>" lines.
    QString Uitvoer() const { return uitvoer_; }

  private:
    void schrijfWijzen();
    QString map_;
    QProcess proces_;
    int poort_ = 0;
    QString uitvoer_;
    std::map<QString, Wijze> wijzen_;
};

// A throw-away Ed25519 key.
class ProefSleutel {
  public:
    ProefSleutel();
    ~ProefSleutel();
    QString Publiek() const; // base64 of the 32 raw bytes
    QByteArray Onderteken(const QByteArray& bericht) const;
    // A version file as the maker publishes it for a product: the six characters, the program's
    // SHA-256 and the signature of the product's name with both.
    QByteArray VersieBestand(const QByteArray& versie, const QByteArray& programma,
                             const QByteArray& product = "KEL2010") const;

  private:
    struct Sleutel;
    std::unique_ptr<Sleutel> s_;
};
