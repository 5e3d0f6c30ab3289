/*
 * Turns message values into text fit for a mail, in plain functions that carry nothing over from
 * one call to the next. AdresMetNaam hands non-ASCII names to HeaderTekst, and MailDatum ends with
 * the text of TijdzoneTekst; the others stand alone. IsGeldigAdres and HeeftRegeleinde only answer
 * yes or no, and AdresMetNaam trims an address without checking it, so a caller has to ask them
 * before it builds headers.
 */
#include "common/mail/MailOpmaak.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace MailOpmaak {

namespace {

// A tab passes, but other control characters count as non-ASCII, so HeaderTekst encodes a line
// break instead of writing it into the header as it is.
bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != '\t')) return false;
    return true;
}

// Characters that force a display name between quotes (RFC 5322 specials).
bool heeftSpecials(const QString& s) {
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (QChar c : s)
        if (specials.contains(c)) return true;
    return false;
}

} // namespace

QByteArray HeaderTekst(const QString& tekst) {
    if (isAscii(tekst)) return tekst.toLatin1();
    // Each encoded word holds whole characters: "=?UTF-8?B?" + base64 + "?=" stays within 75,
    // so at most 45 bytes of UTF-8 go into one word.
    constexpr int maxBytes = 45;
    QByteArray uit;
    QByteArray stuk;
    // Closes the word being filled: 45 bytes become 60 base64 characters, 72 with the 12 of the
    // wrapper. The CR LF and blank between words fold the header line.
    auto sluitWoord = [&] {
        if (stuk.isEmpty()) return;
        if (!uit.isEmpty()) uit += "\r\n ";
        uit += "=?UTF-8?B?" + stuk.toBase64() + "?=";
        stuk.clear();
    };
    for (int i = 0; i < tekst.size(); ++i) {
        QString teken = tekst.mid(i, 1);
        // A surrogate pair is taken as one character and the index moves past its second half;
        // converted apart, the halves would not give valid UTF-8 for it.
        if (tekst[i].isHighSurrogate() && i + 1 < tekst.size()) teken = tekst.mid(i++, 2);
        const QByteArray b = teken.toUtf8();
        if (stuk.size() + b.size() > maxBytes) sluitWoord();
        stuk += b;
    }
    sluitWoord();
    return uit;
}

QByteArray AdresMetNaam(const QString& naam, const QString& adres) {
    const QString n = naam.trimmed();
    const QByteArray a = "<" + adres.trimmed().toUtf8() + ">";
    if (n.isEmpty()) return a;
    if (!isAscii(n)) return HeaderTekst(n) + " " + a;
    if (heeftSpecials(n)) {
        QString q = n;
        // Backslashes are doubled first; the other way round, the backslash put before a quote
        // would itself be doubled.
        q.replace('\\', "\\\\").replace('"', "\\\"");
        return "\"" + q.toLatin1() + "\" " + a;
    }
    return n.toLatin1() + " " + a;
}

QString TijdzoneTekst(int offsetSeconden) {
    // The total as the operating system gives it: minutes to add to local time for UTC.
    const int totaal = -offsetSeconden / 60;
    // The total has the opposite sign of the offset, so dividing by -60 turns it back: 19800
    // seconds give -330, then 5 hours and 30 minutes, "+0530".
    const int uren = totaal / -60;
    const int minuten = std::abs(totaal - 60 * (totaal / 60));
    QString tekst = (uren < 0 ? QStringLiteral("-") : QString()) +
                    QStringLiteral("%1").arg(std::abs(uren), 2, 10, QChar('0')) +
                    QStringLiteral("%1").arg(minuten, 2, 10, QChar('0'));
    if (!tekst.contains('-')) tekst.prepend('+');
    return tekst;
}

QString MailDatum(const QDateTime& moment) {
    static const char* dagen[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* maanden[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Needs a valid moment, as day and month index the tables. Qt counts Monday 1 to Sunday 7, so
    // the remainder by 7 puts Sunday at entry 0.
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(dagen[d.dayOfWeek() % 7]))
        .arg(d.day())
        .arg(QLatin1String(maanden[d.month() - 1]))
        .arg(d.year())
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .arg(TijdzoneTekst(moment.offsetFromUtc()));
}

QByteArray UUEncode(const QByteArray& data, const QString& naam) {
    auto teken = [](int n) { return n == 0 ? '`' : char(n + 32); };
    // The name ends the block's first line: a line break in it would write lines of its own into
    // the message, so it becomes a blank (the sender refuses such a name before this).
    QString regel = naam;
    regel.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray uit = "begin 644 " + regel.toUtf8() + "\r\n";
    for (qsizetype start = 0; start < data.size(); start += 45) {
        const QByteArray regel = data.mid(start, 45);
        // The line starts with its real byte count, 'M' for a full 45, so a decoder can drop the
        // zero bytes that fill up the last group of three.
        uit += teken(int(regel.size()));
        for (qsizetype i = 0; i < regel.size(); i += 3) {
            const auto b0 = uchar(regel[i]);
            const auto b1 = i + 1 < regel.size() ? uchar(regel[i + 1]) : uchar(0);
            const auto b2 = i + 2 < regel.size() ? uchar(regel[i + 2]) : uchar(0);
            // Three bytes are cut into four 6-bit codes: "Cat" gives 16, 54, 5 and 52, written as
            // "0V%T".
            uit += teken(b0 >> 2);
            uit += teken(((b0 << 4) | (b1 >> 4)) & 0x3F);
            uit += teken(((b1 << 2) | (b2 >> 6)) & 0x3F);
            uit += teken(b2 & 0x3F);
        }
        uit += "\r\n";
    }
    uit += "`\r\nend\r\n";
    return uit;
}

QStringList SplitsLijst(const QString& tekst, const QString& scheiding) {
    if (tekst.trimmed().isEmpty()) return {};
    // With an empty delimiter the whole text is one entry, since Qt would otherwise split between
    // all characters.
    QStringList delen = scheiding.isEmpty() ? QStringList{tekst} : tekst.split(scheiding);
    for (auto& d : delen)
        d = d.trimmed();
    return delen;
}

bool IsGeldigAdres(const QString& adres) {
    static const QRegularExpression patroon(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$)"));
    return patroon.match(adres).hasMatch();
}

bool HeeftRegeleinde(const QString& tekst) {
    return tekst.contains('\r') || tekst.contains('\n');
}

} // namespace MailOpmaak
