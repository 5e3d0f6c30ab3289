#pragma once
// What the update checker decides without a window: reading the server's version file,
// comparing its version with the program's own, checking a downloaded program file (length,
// SHA-256, the server's Ed25519 signature) and putting it in the place of the running one.
//
// The version file starts with six characters, the newest version ("4.3.02": major, a
// separator, minor, a separator, two digits of revision). Behind them, separated by blanks,
// stand the program file's SHA-256 in hexadecimal and the signature (base64) of the text
// "<product> <six characters> <hash in hex>" under the maker's Ed25519 key (the product being the
// program's name, "KEL2010" or "DUVA2010"), so the version offered, the file downloaded and the
// product it is meant for are all vouched for by the key: a changed server alone cannot ship a
// program, nor hand one product's signed program to the other.
//
// Help, the update check and the developer's tools:
// - Update check (`frmDownLoad`, menu "Check Update"): `HttpRequester` makes each request over HTTPS
//   only, the certificate always checked (system authorities plus the installation's
//   `UpdateCertificaat`, a PEM file; never ignored). The server is the installation setting
//   `UpdateServer` (default "https://www.brookvaltimers.nl"). The version file keeps its six
//   characters ("4.3.02") and carries behind them, separated by blanks, the program file's SHA-256
//   (hex) and an Ed25519 signature (base64) of "<product> <six characters> <hash>" (the product the
//   program's name, "KEL2010" or "DUVA2010", so one product's file never installs as the other) under
//   the public key in `UpdateSleutel` (base64 of 32 bytes). `UpdateControle` reads and compares
//   versions, rounds the percentage halves-to-even, and checks a download: length equal to
//   Content-Length, hash equal, signature valid (OpenSSL libcrypto). Only then is the program
//   replaced: the old file copied to "<name>.backup" beside it, the new one written beside it and
//   renamed over it (`QSaveFile`, made executable); a failed check or swap is reported (message box:
//   step, number, description, under the caption "Program update incomplete"; a refused, broken or
//   stopped download is removed from `tmp`) and nothing restarts. Before the restart the connection
//   is closed as at exit (`MVorig` 0, lock entry gone); the new program gets "/updaterestart <pid>
//   --programmamap <folder>" through `frmDownLoad::Starter`, and `ProgrammaEinde` ends the running
//   one (tests replace both). Closing the screen while a download runs (Esc, "&Afsluiten", the main
//   window) asks "Stop program update ?"; a closed screen never installs. The dates stay in
//   "vbDownloader.ini" in the program folder; the pictures are Qt resources (src/shell/resources,
//   prefix ":/shell").

#include <QByteArray>
#include <QString>

namespace UpdateControle {

struct Versie {
    int major = 0;
    int minor = 0;
    int revisie = 0;
};

struct VersieBestand {
    QString major, minor, revisie; // characters 1, 3 and 5-6, as they stand
    QByteArray sha256;             // 32 bytes; empty when the file carries no readable hash
    QByteArray handtekening;       // 64 bytes; empty when there is none
    QByteArray getekend;           // the text the signature covers, the product's name first
    // The three parts joined by points: "4.3.02".
    QString VersieTekst() const { return major + '.' + minor + '.' + revisie; }
};

// The version file as the checker of `product` (the program's name) reads it.
VersieBestand LeesVersieBestand(const QByteArray& inhoud, const QString& product);

// A part of the version as a number; a text that is no number counts as 0.
int Getal(const QString& tekst);

enum class Vondst { Geen, Revisie, Minor, Major };
// Revision: same major and minor, higher revision; minor: major not lower and minor higher;
// major: major higher. Checked in that order.
Vondst Vergelijk(const VersieBestand& server, const Versie& eigen);

// The share received in whole percents, a half rounded to the even number; 0 when nothing is
// expected.
int Percentage(qint64 ontvangen, qint64 verwacht);

QByteArray Sha256(const QByteArray& data);
// True when `handtekening` is a valid Ed25519 signature of `bericht` under the public key
// (base64 of its 32 raw bytes).
bool HandtekeningGeldig(const QByteArray& bericht, const QByteArray& handtekening,
                        const QString& sleutelBase64);

// Checks a downloaded program file against what the server announced: its length against the
// Content-Length, its hash against the version file's, and the version file's signature.
// Returns "" when it may be installed, otherwise why not.
QString Controleer(const QByteArray& programma, qint64 verwachteLengte, const VersieBestand& versie,
                   const QString& sleutelBase64);

// Puts `inhoud` in the place of the program file: the old file is copied to `backup` first,
// the new one is written beside the program under a temporary name, made executable, flushed
// to disk and renamed over it. Returns "" when done; otherwise why not, with the program file
// as it was.
QString VervangProgramma(const QString& programma, const QString& backup, const QByteArray& inhoud);

} // namespace UpdateControle
