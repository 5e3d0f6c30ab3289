#pragma once
// The text work of the mail sender that needs no connection: header words in RFC 2047, the
// message date with its time-zone text, the uuencoding of attachments, address lists split at
// the delimiter and the address check. The sender and the tests call these directly.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace MailOpmaak {

// A header text as it may stand in a header line: plain ASCII stays as it is, any other text
// becomes UTF-8 encoded words ("=?UTF-8?B?...?="), each at most 75 characters, split only
// between whole characters.
QByteArray HeaderTekst(const QString& tekst);

// "Naam <adres>", the name quoted when it holds specials and encoded when it is not ASCII;
// only the address when the name is blank.
QByteArray AdresMetNaam(const QString& naam, const QString& adres);

// The time-zone text of the message date for an offset from UTC in seconds: "+0100", "-0500",
// "+0530". Hours and minutes are taken from the offset in whole minutes.
QString TijdzoneTekst(int offsetSeconden);

// The Date header's value with English day and month names: "Mon, 14 Dec 2026 09:05:00 +0100".
QString MailDatum(const QDateTime& moment);

// The uuencoded block of one file: "begin 644 <name>", lines of at most 45 bytes each, the
// closing "`" line and "end"; lines end in CR LF. Code 0 is written as "`", codes 1..63 as the
// character with code + 32.
QByteArray UUEncode(const QByteArray& data, const QString& naam);

// A list text split at the delimiter, each entry trimmed. An empty or blank text gives no
// entries; otherwise empty entries are kept (";" at the end gives an empty last entry), so the
// address check can refuse them.
QStringList SplitsLijst(const QString& tekst, const QString& scheiding);

// A syntactically valid mail address: one "@", a local part and a domain of letters, digits,
// dots and hyphens with at least one dot, no blanks, no angle brackets or quotes.
bool IsGeldigAdres(const QString& adres);

// True when the text holds a carriage return or a line feed: in a header it would add headers
// or recipients of its own.
bool HeeftRegeleinde(const QString& tekst);

} // namespace MailOpmaak
