/*
 * Reads a version file, compares versions, checks a downloaded program and swaps it in for the old
 * one. Parts of the version file that cannot be read stay empty in VersieBestand, and Controleer
 * refuses a download when the hash or signature is among them. VervangProgramma checks nothing
 * about the bytes it is given, so the caller must first have had an empty answer from Controleer
 * for those same bytes.
 */
#include "shell/UpdateControle.h"

#include "platform/LaterGeladen.h"
#include "platform/VolleSchijf.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <memory>
#include <mutex>
#include <openssl/evp.h>

namespace UpdateControle {

// Latin-1 gives one character per byte, so the positions are byte positions: "4.3.02" yields 4, 3
// and 02, whatever the separators are. The hash and signature are read only when both words are
// there; words after them are ignored.
VersieBestand LeesVersieBestand(const QByteArray& inhoud, const QString& product) {
    VersieBestand v;
    const QString tekst = QString::fromLatin1(inhoud);
    v.major = tekst.mid(0, 1);
    v.minor = tekst.mid(2, 1);
    v.revisie = tekst.mid(4, 2);
    const QStringList rest = tekst.mid(6).simplified().split(' ', Qt::SkipEmptyParts);
    if (rest.size() >= 2) {
        const QByteArray hex = rest[0].toLatin1().toLower();
        const QByteArray hash = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex digits, so encoding the result again and
        // comparing it shows whether all 64 were real digits.
        if (hex.size() == 64 && hash.size() == 32 && hash.toHex() == hex) {
            v.sha256 = hash;
            // Uses the lower-cased hash, so a file that writes its hash in capitals still matches
            // a signature made over the lower-case text.
            v.getekend = product.toUtf8() + ' ' + inhoud.left(6) + ' ' + hex;
        }
        const auto sig =
            QByteArray::fromBase64Encoding(rest[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (sig && sig.decoded.size() == 64) v.handtekening = sig.decoded;
    }
    return v;
}

// The text is read in base 10, so a leading zero does no harm: "08" gives 8.
int Getal(const QString& tekst) {
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The order decides where cases overlap. Against an own 4.3.2, server 4.3.3 is Revisie, 5.4.0 is
// Minor although its major is higher too, 5.3.0 is Major, and 4.2.9 is Geen.
Vondst Vergelijk(const VersieBestand& server, const Versie& eigen) {
    const int major = Getal(server.major), minor = Getal(server.minor), revisie = Getal(server.revisie);
    if (major == eigen.major && minor == eigen.minor && revisie > eigen.revisie) return Vondst::Revisie;
    if (major >= eigen.major && minor > eigen.minor) return Vondst::Minor;
    if (major > eigen.major) return Vondst::Major;
    return Vondst::Geen;
}

int Percentage(qint64 ontvangen, qint64 verwacht) {
    if (verwacht <= 0) return 0;
    // In whole numbers, so a half is recognised exactly.
    const qint64 teller = ontvangen * 100;
    // 1 of 200 gives q = 0 and rest2 = 200, a tie that stays at the even 0; 3 of 200 gives q = 1
    // and again a tie, so it goes up to 2.
    qint64 q = teller / verwacht;
    const qint64 rest2 = 2 * (teller % verwacht);
    if (rest2 > verwacht || (rest2 == verwacht && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

QByteArray Sha256(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

namespace {

// OpenSSL's crypto library, loaded for the first signature check rather than at every start
// (see platform/LaterGeladen.h).
struct Crypto {
    decltype(&::EVP_PKEY_new_raw_public_key) pkey_new_raw_public_key;
    decltype(&::EVP_PKEY_free) pkey_free;
    decltype(&::EVP_MD_CTX_new) md_ctx_new;
    decltype(&::EVP_MD_CTX_free) md_ctx_free;
    decltype(&::EVP_DigestVerifyInit) digest_verify_init;
    decltype(&::EVP_DigestVerify) digest_verify;
};

// Loads once, even when several threads ask together. The outcome stays for the whole run, so
// after a failed load each later call returns null without trying again.
const Crypto* laadCrypto() {
    static std::once_flag eenmaal;
    static const Crypto* functies = nullptr;
    std::call_once(eenmaal, [] {
        QLibrary* lib = platform::LaterGeladen::Laad(
            QStringLiteral("crypto"), 3, {QStringLiteral("libcrypto-3-x64"), QStringLiteral("libcrypto-3")});
        if (!lib) return;
        using platform::LaterGeladen::Functie;
        // functies is pointed here only after all six lookups succeed, so a caller never gets a
        // half-filled table.
        static Crypto c{};
        if (Functie(*lib, "EVP_PKEY_new_raw_public_key", c.pkey_new_raw_public_key) &&
            Functie(*lib, "EVP_PKEY_free", c.pkey_free) && Functie(*lib, "EVP_MD_CTX_new", c.md_ctx_new) &&
            Functie(*lib, "EVP_MD_CTX_free", c.md_ctx_free) &&
            Functie(*lib, "EVP_DigestVerifyInit", c.digest_verify_init) &&
            Functie(*lib, "EVP_DigestVerify", c.digest_verify))
            functies = &c;
    });
    return functies;
}

} // namespace

bool HandtekeningGeldig(const QByteArray& bericht, const QByteArray& handtekening,
                        const QString& sleutelBase64) {
    // Without the library no signature can be checked, and an unchecked program is refused.
    const Crypto* c = laadCrypto();
    if (!c) return false;
    const auto sleutel = QByteArray::fromBase64Encoding(sleutelBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!sleutel || sleutel.decoded.size() != 32 || handtekening.size() != 64) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        c->pkey_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                   reinterpret_cast<const unsigned char*>(sleutel.decoded.constData()), 32),
        c->pkey_free);
    if (!pkey) return false;
    // Declared after pkey, so the context is freed first, while its key still exists.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(c->md_ctx_new(), c->md_ctx_free);
    // The digest argument is null because Ed25519 does its own hashing; OpenSSL refuses a digest
    // named here.
    if (!ctx || c->digest_verify_init(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    // A bad signature or an error gives 0 or another value, so only exactly 1 counts as valid.
    return c->digest_verify(ctx.get(), reinterpret_cast<const unsigned char*>(handtekening.constData()),
                            static_cast<size_t>(handtekening.size()),
                            reinterpret_cast<const unsigned char*>(bericht.constData()),
                            static_cast<size_t>(bericht.size())) == 1;
}

QString Controleer(const QByteArray& programma, qint64 verwachteLengte, const VersieBestand& versie,
                   const QString& sleutelBase64) {
    if (programma.size() != verwachteLengte)
        return QStringLiteral("De download is onvolledig: %1 van de %2 bytes ontvangen.")
            .arg(programma.size())
            .arg(verwachteLengte);
    if (versie.sha256.isEmpty() || versie.handtekening.isEmpty())
        return QStringLiteral("Het versiebestand van de website bevat geen controlegetal en handtekening.");
    if (Sha256(programma) != versie.sha256)
        return QStringLiteral(
            "Het gedownloade programma komt niet overeen met het controlegetal van de website.");
    // Tested apart from the signature, so a missing setting is reported as such and not as an
    // invalid signature.
    if (sleutelBase64.trimmed().isEmpty())
        return QStringLiteral("Er is geen sleutel voor programma-updates ingesteld (installatie-instelling "
                              "UpdateSleutel).");
    // The signature covers the hash text, not the program's bytes, so it vouches for the download
    // only together with the hash comparison above.
    if (!HandtekeningGeldig(versie.getekend, versie.handtekening, sleutelBase64))
        return QStringLiteral("De handtekening van de update is niet geldig.");
    return {};
}

QString VervangProgramma(const QString& programma, const QString& backup, const QByteArray& inhoud) {
    const QFileInfo oud(programma);
    if (!oud.exists()) return QStringLiteral("Het programmabestand %1 is niet gevonden.").arg(programma);
    // QFile::copy does not overwrite an existing file, so an earlier backup has to go first.
    if (QFileInfo::exists(backup) && !QFile::remove(backup))
        return QStringLiteral("De reservekopie %1 kan niet worden vervangen.").arg(backup);
    if (!QFile::copy(programma, backup))
        return platform::VolleSchijf::Zin(platform::VolleSchijf::NietGemaakt(
            platform::VolleSchijf::MaakNummer(backup), QStringLiteral("de reservekopie %1").arg(backup)));

    // QSaveFile writes beside the program and renames over it on commit (after flushing it to
    // disk), so the program file is either the old one or the whole new one.
    QSaveFile nieuw(programma);
    // A short write counts as a failure too. Returning without commit discards the temporary file
    // and leaves the program as it was.
    if (!nieuw.open(QIODevice::WriteOnly) || nieuw.write(inhoud) != inhoud.size())
        return QStringLiteral("Het nieuwe programma kan niet naast %1 worden geschreven: %2")
            .arg(programma, nieuw.errorString());
    nieuw.setPermissions(oud.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    if (!nieuw.commit())
        return QStringLiteral("Het programma %1 kan niet worden vervangen: %2")
            .arg(programma, nieuw.errorString());
    // QFileInfo keeps what it has read, so these are still the old program's permissions, not
    // those of the file just renamed into place.
    QFile::setPermissions(programma, oud.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return {};
}

} // namespace UpdateControle
