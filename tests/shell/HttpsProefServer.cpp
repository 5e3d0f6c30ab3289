/*
 * Runs a small Python HTTPS server as a child process and makes the certificate, keys and
 * signatures with OpenSSL. The constructor writes the script, certificate and key into the given
 * folder, starts python3 and waits for the line that tells the port. From then on the test steers
 * the server through that folder: files under www, the ways of answering in wijzen.json and the
 * marker file ga, which the script reads while it answers. What the server prints comes back
 * through a signal of the process, so a test must let Qt handle events to see it. The signing key
 * stands apart from the server.
 */
#include "HttpsProefServer.h"
#include "support/WachtTot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

const char* const Script = R"PY(
import http.server, json, os, select, ssl, sys, time
root, cert, key = sys.argv[1:4]

class H(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def log_message(self, *a):
        pass
    def client_gone(self):
        r, _, _ = select.select([self.connection], [], [], 0.02)
        if not r:
            return False
        try:
            return self.connection.recv(1) == b""
        except Exception:
            return True
    def do_GET(self):
        path = self.path.split("?")[0].lstrip("/")
        try:
            with open(os.path.join(root, "wijzen.json")) as f:
                wijzen = json.load(f)
        except Exception:
            wijzen = {}
        f = os.path.join(root, "www", path)
        if not path or not os.path.isfile(f):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        data = open(f, "rb").read()
        wijze = wijzen.get(path, "gewoon")
        self.send_response(200)
        if wijze == "kort":
            self.send_header("Content-Length", str(len(data) + 100))
        elif wijze != "geenlengte":
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            if wijze == "wacht":
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                while not os.path.exists(os.path.join(root, "ga")):
                    if self.client_gone():
                        print("afgebroken", path, flush=True)
                        return
                self.wfile.write(data[len(data) // 2 :])
            else:
                self.wfile.write(data)
            self.wfile.flush()
        except Exception:
            print("afgebroken", path, flush=True)
            return
        print("verzonden", path, flush=True)

ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
httpd.daemon_threads = True
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
print("poort", httpd.server_address[1], flush=True)
httpd.serve_forever()
)PY";

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
bool maakCertificaat(const QString& certPad, const QString& sleutelPad) {
    // `ok` carries the outcome through all steps; the frees at the end run in every case, as
    // OpenSSL's free functions accept null.
    EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* x = X509_new();
    bool ok = pkey && x;
    if (ok) {
        // The field counts from zero: 2 means X.509 version 3, which extensions need.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* naam = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(naam, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject makes it self-signed. All fields and extensions must be in place
        // before X509_sign, because the signature covers them.
        X509_set_issuer_name(x, naam);
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // Clients compare the address they connect to with the alternative name; CA:TRUE lets the
        // same certificate serve as its own authority.
        for (auto [nid, waarde] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                   std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, waarde);
            ok = ok && ext && X509_add_ext(x, ext, -1) == 1;
            // X509_add_ext stores a copy, so this one is freed in each round.
            X509_EXTENSION_free(ext);
        }
        // X509_sign returns the size of the signature, so success is any value above 0.
        ok = ok && X509_sign(x, pkey, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO* c = BIO_new_file(certPad.toLocal8Bit().constData(), "w");
        BIO* k = BIO_new_file(sleutelPad.toLocal8Bit().constData(), "w");
        ok = c && k && PEM_write_bio_X509(c, x) == 1 &&
             PEM_write_bio_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        BIO_free(c);
        BIO_free(k);
    }
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}

} // namespace

HttpsProefServer::HttpsProefServer(const QString& map) : map_(map) {
    QDir().mkpath(map_ + "/www");
    QFile script(map_ + "/server.py");
    if (!script.open(QIODevice::WriteOnly) || script.write(Script) < 0) return;
    // Closing writes out the buffer, so python3 finds the whole script.
    script.close();
    if (!maakCertificaat(Certificaat(), map_ + "/sleutel.pem")) {
        ADD_FAILURE() << "certificaat niet gemaakt";
        return;
    }
    QObject::connect(&proces_, &QProcess::readyReadStandardOutput,
                     [this] { uitvoer_ += QString::fromUtf8(proces_.readAllStandardOutput()); });
    proces_.start("/usr/bin/python3", {map_ + "/server.py", map_, Certificaat(), map_ + "/sleutel.pem"});
    if (!proces_.waitForStarted(5000)) {
        ADD_FAILURE() << "python3 start niet";
        return;
    }
    // Also stops waiting when the process ends, so a script that fails at once does not cost the
    // full 10 s.
    if (!WachtTot([this] { return uitvoer_.contains('\n') || proces_.state() != QProcess::Running; }, 10000))
        ADD_FAILURE() << "server gaf geen poort binnen 10 s";
    // "poort 40123" gives 40123; any other first line leaves 0 and Draait() false.
    if (uitvoer_.startsWith("poort ")) poort_ = uitvoer_.section('\n', 0, 0).section(' ', 1).toInt();
    if (poort_ <= 0)
        ADD_FAILURE() << "server: " << uitvoer_.toStdString() << proces_.readAllStandardError().toStdString();
}

HttpsProefServer::~HttpsProefServer() {
    proces_.kill();
    proces_.waitForFinished(5000);
}

QString HttpsProefServer::Adres() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(poort_);
}

QString HttpsProefServer::Certificaat() const {
    return map_ + "/certificaat.pem";
}

void HttpsProefServer::Zet(const QString& pad, const QByteArray& inhoud, Wijze wijze) {
    QFile f(map_ + "/www/" + pad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhoud);
    wijzen_[pad] = wijze;
    schrijfWijzen();
}

void HttpsProefServer::Verwijder(const QString& pad) {
    // The entry in wijzen_ may stay: the script answers 404 before it looks at the way of
    // answering.
    QFile::remove(map_ + "/www/" + pad);
}

void HttpsProefServer::Ga() {
    // Nothing here removes the marker, so later Wacht answers go on at once too.
    QFile f(map_ + "/ga");
    if (f.open(QIODevice::WriteOnly)) f.write("ga");
}

void HttpsProefServer::schrijfWijzen() {
    QByteArray json = "{";
    // Indexed by the value of Wijze, so the order must follow the enum, and the words must be
    // those the script compares with.
    const char* namen[] = {"gewoon", "kort", "geenlengte", "wacht"};
    for (const auto& [pad, w] : wijzen_) {
        if (json.size() > 1) json += ",";
        json += "\"" + pad.toUtf8() + "\":\"" + namen[static_cast<int>(w)] + "\"";
    }
    json += "}";
    QFile f(map_ + "/wijzen.json");
    if (f.open(QIODevice::WriteOnly)) f.write(json);
}

struct ProefSleutel::Sleutel {
    EVP_PKEY* pkey = nullptr;
};

ProefSleutel::ProefSleutel() : s_(std::make_unique<Sleutel>()) {
    s_->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
}

ProefSleutel::~ProefSleutel() {
    EVP_PKEY_free(s_->pkey);
}

QString ProefSleutel::Publiek() const {
    unsigned char raw[32];
    size_t len = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(s_->pkey, raw, &len) != 1) return {};
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(raw), static_cast<int>(len)).toBase64());
}

QByteArray ProefSleutel::Onderteken(const QByteArray& bericht) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char sig[64];
    size_t len = sizeof sig;
    // Ed25519 does its own hashing: the digest must stay null and the message is signed in one
    // call. The signature is 64 bytes.
    const bool ok =
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, s_->pkey) == 1 &&
        EVP_DigestSign(ctx, sig, &len, reinterpret_cast<const unsigned char*>(bericht.constData()),
                       static_cast<size_t>(bericht.size())) == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? QByteArray(reinterpret_cast<const char*>(sig), static_cast<int>(len)) : QByteArray();
}

QByteArray ProefSleutel::VersieBestand(const QByteArray& versie, const QByteArray& programma,
                                       const QByteArray& product) const {
    // Six characters, a space and 64 hex digits: 71 characters.
    const QByteArray regel =
        versie.left(6) + ' ' + QCryptographicHash::hash(programma, QCryptographicHash::Sha256).toHex();
    // The product is signed but not written in the line, so a file signed for one product does not
    // verify for another.
    return regel + ' ' + Onderteken(product + ' ' + regel).toBase64() + "\r\n";
}
