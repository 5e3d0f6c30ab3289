/*
 * Turns a password into a self-describing text and checks a typed one against it. Maak draws the
 * salt and derives the hash; Controleer reads the iteration count, salt and hash length back from
 * the text, derives again with them and compares. Since the count travels with the hash, changing
 * the default leaves stored passwords valid.
 */
#include "platform/PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace platform::PasswordHash {

namespace {
constexpr const char* Prefix = "pbkdf2-sha256";
constexpr int StandaardIteraties = 120000;
constexpr int ZoutLengte = 16;
} // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // A round yields one 32-byte block, numbered from 1 in big-endian order as PBKDF2 requires. A
    // length of 40 takes two blocks, cut from 64 bytes.
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray blockIndex(4, '\0');
        blockIndex[0] = char((block >> 24) & 0xFF);
        blockIndex[1] = char((block >> 16) & 0xFF);
        blockIndex[2] = char((block >> 8) & 0xFF);
        blockIndex[3] = char(block & 0xFF);
        mac.reset();
        mac.addData(salt);
        mac.addData(blockIndex);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out.append(t);
    }
    return out.left(length);
}

bool GelijkInConstanteTijd(const QByteArray& a, const QByteArray& b) {
    // A length difference counts by itself: the shorter side is padded with zeros below, so "a"
    // and "a" plus a zero byte would otherwise compare equal.
    unsigned char verschil = static_cast<unsigned char>(a.size() != b.size());
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        verschil |= static_cast<unsigned char>(x ^ y);
    }
    return verschil == 0;
}

bool IsHash(const QString& opgeslagen) {
    return opgeslagen.startsWith(QLatin1String(Prefix) + '$');
}

QString Maak(const QString& wachtwoord) {
    QByteArray zout(ZoutLengte, '\0');
    QRandomGenerator* rng = QRandomGenerator::system();
    for (auto& c : zout)
        c = char(rng->bounded(256));
    const QByteArray hash = Pbkdf2Sha256(wachtwoord.toUtf8(), zout, StandaardIteraties);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(Prefix))
        .arg(StandaardIteraties)
        .arg(QString::fromLatin1(zout.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool Controleer(const QString& wachtwoord, const QString& opgeslagen) {
    if (!IsHash(opgeslagen)) return GelijkInConstanteTijd(wachtwoord.toUtf8(), opgeslagen.toUtf8());
    const QStringList delen = opgeslagen.split('$');
    // Base64 has no '$', so a text made by Maak splits into exactly four parts.
    if (delen.size() != 4) return false;
    bool ok = false;
    const int iteraties = delen[1].toInt(&ok);
    // The count comes from stored text, and the upper bound keeps a damaged one from tying up the
    // check for very long.
    if (!ok || iteraties < 1 || iteraties > 10'000'000) return false;
    const QByteArray zout = QByteArray::fromBase64(delen[2].toLatin1());
    const QByteArray verwacht = QByteArray::fromBase64(delen[3].toLatin1());
    // An empty hash would ask for zero bytes and so match whatever was typed.
    if (zout.isEmpty() || verwacht.isEmpty()) return false;
    return GelijkInConstanteTijd(Pbkdf2Sha256(wachtwoord.toUtf8(), zout, iteraties, int(verwacht.size())),
                                 verwacht);
}

} // namespace platform::PasswordHash
