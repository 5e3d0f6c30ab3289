#pragma once
// Passwords are never kept in clear: a password is stored as a salted PBKDF2-HMAC-SHA256 hash
// in the text form "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in base64), and
// a typed password is checked against it in constant time.

#include <QByteArray>
#include <QString>

namespace platform::PasswordHash {

// PBKDF2-HMAC-SHA256 (RFC 8018) of the password with the salt.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length = 32);

// A new stored form of the password, with a fresh random salt.
QString Maak(const QString& wachtwoord);

// True when the typed password matches the stored form. A stored text that is not in the
// hash form is taken as a password kept in clear by an older version and compared as such.
bool Controleer(const QString& wachtwoord, const QString& opgeslagen);

// True when the stored text is in the hash form.
bool IsHash(const QString& opgeslagen);

// Comparison whose time does not depend on where the two differ.
bool GelijkInConstanteTijd(const QByteArray& a, const QByteArray& b);

} // namespace platform::PasswordHash
