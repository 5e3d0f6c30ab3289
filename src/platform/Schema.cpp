/*
 * Turns table descriptions into SQLite DDL and converts values between the program's types and
 * their stored form. ToStorage picks a converter by column type; each converter gives a value, a
 * null without error for blank input, or an error text made by fout. FromStorage goes the other
 * way and gives null for a stored date it cannot read. Column defaults pass through ToStorage too,
 * so a DEFAULT clause holds the same form as a bound value. Apart from the input decimal sign,
 * which is read at each call, the conversions depend on their arguments.
 */
#include "platform/Schema.h"
#include "platform/TekstBreedte.h"

#include "platform/Bedrag.h"
#include "platform/Datum.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

namespace platform {

// The pointer refers into `columns`, so it holds until that vector changes or the table goes;
// RecordSet keeps such pointers while it reads its rows.
const Column* Table::column(const QString& n) const {
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

namespace Schema {

namespace {
QString sqlQuote(const QString& s) {
    QString q = s;
    q.replace('\'', "''");
    return "'" + q + "'";
}

QString defaultLiteral(const Column& c) {
    // At scale 2 a default of 12.5 becomes the literal 1250. A default that is null or refused
    // leaves an empty literal, and ColumnDefinition then writes no DEFAULT clause.
    const QVariant v = ToStorage(c, c.defaultValue).value;
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString:
        return sqlQuote(v.toString());
    case QMetaType::Double:
        // Seventeen significant digits are enough for a double to be read back unchanged.
        return QString::number(v.toDouble(), 'g', 17);
    default:
        return QString::number(v.toLongLong());
    }
}
} // namespace

QString QuoteName(const QString& name) {
    QString q = name;
    q.replace('"', "\"\"");
    return "\"" + q + "\"";
}

QString ColumnDefinition(const Column& c) {
    QString type;
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo:
    case ColType::Date:
    case ColType::DateTime:
        type = "TEXT COLLATE NOCASE";
        break;
    case ColType::Short:
    case ColType::Integer:
    case ColType::YesNo:
    case ColType::Decimal:
        type = "INTEGER";
        break;
    case ColType::Real:
        type = "REAL";
        break;
    }
    QString def = QuoteName(c.name) + " " + type;
    // SQLite accepts AUTOINCREMENT only straight after PRIMARY KEY on an INTEGER column, so the
    // flag has no effect on a column that is not the primary key.
    if (c.primaryKey) def += c.autoIncrement ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
    const QString lit = defaultLiteral(c);
    if (!lit.isEmpty()) def += " DEFAULT " + lit;
    return def;
}

QString CreateTableSql(const Table& t) {
    QStringList cols;
    for (const auto& c : t.columns)
        cols << ColumnDefinition(c);
    return "CREATE TABLE " + QuoteName(t.name) + " (" + cols.join(", ") + ")";
}

QStringList CreateIndexSql(const Table& t) {
    QStringList out;
    for (const auto& ix : t.indexes) {
        QStringList cols;
        for (const auto& c : ix.columns)
            cols << QuoteName(c);
        // SQLite checks only the name here: an existing index of this name stays as it is, even if
        // its columns differ.
        out << "CREATE INDEX IF NOT EXISTS " + QuoteName(ix.name) + " ON " + QuoteName(t.name) + " (" +
                   cols.join(", ") + ")";
    }
    return out;
}

namespace {

QString kort(const QVariant& v) {
    QString t = v.toString();
    // Forty characters stay whole; forty-one become 37 plus three dots, so the text never exceeds
    // forty.
    if (t.size() > 40) t = t.left(37) + "...";
    return t;
}

Stored fout(const Column& c, const QVariant& v, const char* wat) {
    // The three texts are filled in by one arg call, so a "%2" inside the user's value is not
    // taken for a place marker.
    return {QVariant(),
            QStringLiteral("\"%1\" is %2 (kolom %3).").arg(kort(v), QString::fromUtf8(wat), c.name)};
}

bool isTekst(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray ||
           v.typeId() == QMetaType::QChar;
}

// Bool counts as a whole number, so true goes into a number column as 1. ULongLong is left out
// because its upper half does not fit qint64; callers test for it separately.
bool isGeheel(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDouble(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isBedrag(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Bedrag>();
}

QChar invoerDecimaal() {
    return InvoerDecimaalTeken.isEmpty() ? QChar(',') : InvoerDecimaalTeken.back();
}

// A number at the given scale from any numeric value or typed text.
Stored geschaald(const Column& c, const QVariant& v, int schaal) {
    qint64 uit = 0;
    // A value whose type none of the branches takes keeps this result and is refused as "geen
    // getal".
    Leesuitkomst r = Leesuitkomst::Ongeldig;
    if (isBedrag(v))
        r = HerschaalGeschaald(v.value<Bedrag>().InCenten(), 2, schaal, uit);
    else if (isGeheel(v))
        r = HerschaalGeschaald(v.toLongLong(), 0, schaal, uit);
    else if (v.typeId() == QMetaType::ULongLong)
        r = v.toULongLong() > quint64(std::numeric_limits<qint64>::max())
                ? Leesuitkomst::TeGroot
                : HerschaalGeschaald(v.toLongLong(), 0, schaal, uit);
    else if (isDouble(v))
        r = GeschaaldVanDouble(v.toDouble(), schaal, uit);
    else if (isTekst(v))
        r = LeesGeschaald(v.toString(), schaal, invoerDecimaal(), uit);
    switch (r) {
    case Leesuitkomst::Goed:
        return {uit, {}};
    case Leesuitkomst::Leeg:
        return {};
    case Leesuitkomst::TeGroot:
        return fout(c, v, "te groot");
    case Leesuitkomst::Ongeldig:
        break;
    }
    return fout(c, v, "geen getal");
}

// Blank text stays null here: it must leave before the remainder test and division, which would
// turn it into 0.
Stored geheel(const Column& c, const QVariant& v) {
    // Read at a scale that keeps a fraction, so "12,50" is refused rather than rounded.
    if (isDouble(v) || isTekst(v) || isBedrag(v)) {
        const Stored s = geschaald(c, v, 2);
        if (!s.ok() || s.value.isNull()) return s;
        // With a comma as decimal sign, "12" is read as 1200 and gives 12, while "12,50" is read
        // as 1250, leaves 50 and is refused.
        if (s.value.toLongLong() % 100 != 0) return fout(c, v, "geen geheel getal");
        return {s.value.toLongLong() / 100, {}};
    }
    // Whole-number types carry no fraction to test, so they skip the factor 100 and large values
    // keep the full qint64 range.
    return geschaald(c, v, 0);
}

Stored reeel(const Column& c, const QVariant& v) {
    if (isDouble(v)) {
        // Infinity and NaN are refused; SQLite would store a NaN as NULL without any error.
        if (!std::isfinite(v.toDouble())) return fout(c, v, "geen getal");
        return {v.toDouble(), {}};
    }
    if (isBedrag(v)) return {v.value<Bedrag>().ToDouble(), {}};
    if (isGeheel(v) || v.typeId() == QMetaType::ULongLong) return {v.toDouble(), {}};
    if (!isTekst(v)) return fout(c, v, "geen getal");
    QString t = v.toString().trimmed();
    if (t.isEmpty()) return {};
    // The syntax is checked as for amounts; the value is then read with a decimal point.
    qint64 controle = 0;
    const QChar dec = invoerDecimaal();
    const Leesuitkomst r = LeesGeschaald(t, 0, dec, controle);
    // Too large for qint64 is still good syntax, and a double can hold it, so TeGroot passes; the
    // number in `controle` is not used.
    if (r != Leesuitkomst::Goed && r != Leesuitkomst::TeGroot) return fout(c, v, "geen getal");
    // The grouping sign must go before the decimal sign is replaced: with a comma as decimal sign
    // "1.234,5" becomes "1234,5" and then "1234.5". The other way round both signs would be
    // points.
    t.remove(dec == QChar('.') ? QChar(',') : QChar('.'));
    t.replace(dec, QChar('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return fout(c, v, "geen getal");
    return {d, {}};
}

Stored vlag(const Column& c, const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return {v.toBool() ? 1 : 0, {}};
    // Any number other than 0 means yes, so 2 is stored as 1; the text "2" is in neither list
    // below and is refused.
    if (isGeheel(v) || isDouble(v)) return {v.toDouble() != 0 ? 1 : 0, {}};
    if (!isTekst(v)) return fout(c, v, "geen ja of nee");
    const QString t = v.toString().trimmed().toLower();
    if (t.isEmpty()) return {};
    static const QStringList ja{"1", "-1", "j", "ja", "y", "yes", "true", "waar", "on"};
    static const QStringList nee{"0", "n", "nee", "no", "false", "onwaar", "off"};
    if (ja.contains(t)) return {1, {}};
    if (nee.contains(t)) return {0, {}};
    return fout(c, v, "geen ja of nee");
}

Stored datum(const Column& c, const QVariant& v) {
    const bool metTijd = c.type == ColType::DateTime;
    if (v.typeId() == QMetaType::QDate) {
        // A day of years 1 to 9999 written "yyyy-MM-dd" straight away: imports store one per line,
        // and the way through a local date and time reads the time zone each time.
        const QDate d = v.toDate();
        // Outside these years the four digit places do not fit, and the date takes the general way
        // below.
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            char16_t t[10];
            const auto zet = [&](int i, int n, int waarde) {
                // Fills the field from its last digit back, with zeros in front: month 7 at place
                // 5, width 2, puts '7' at 6 and '0' at 5.
                for (int k = i + n - 1; k >= i; --k, waarde /= 10)
                    t[k] = char16_t(u'0' + waarde % 10);
            };
            zet(0, 4, d.year());
            t[4] = t[7] = u'-';
            zet(5, 2, d.month());
            zet(8, 2, d.day());
            // The length is passed because the array has no closing zero; the QString copies the
            // ten characters, so the local array may go.
            return {QString(reinterpret_cast<const QChar*>(t), 10), {}};
        }
    }
    // Stays invalid when the text cannot be read or the value is of another type, which the check
    // below turns into "geen datum".
    QDateTime dt;
    if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0));
    } else if (v.typeId() == QMetaType::QDateTime) {
        dt = v.toDateTime();
    } else if (isTekst(v)) {
        if (v.toString().trimmed().isEmpty()) return {};
        if (const auto gelezen = LeesDatumTijd(v.toString())) dt = *gelezen;
    }
    if (!dt.isValid()) return fout(c, v, "geen datum");
    // Midnight is stored as the day alone, also in a date-time column; FromStorage reads such a
    // text back as midnight. A date column drops the time of day.
    if (metTijd && dt.time() != QTime(0, 0)) return {dt.toString("yyyy-MM-dd hh:mm:ss"), {}};
    return {dt.date().toString("yyyy-MM-dd"), {}};
}

} // namespace

qint64 Geschaald(const QVariant& stored) {
    // A file not yet upgraded may hold a plain number here; it is read as the value it shows.
    qint64 n = stored.toLongLong();
    // For a double, the call in this condition replaces `n` with the rounded value, so 1250.6
    // gives 1251; a number that cannot be converted gives 0.
    if (stored.typeId() == QMetaType::Double && GeschaaldVanDouble(stored.toDouble(), 0, n) != Leesuitkomst::Goed)
        n = 0;
    return n;
}

Stored ToStorage(const Column& c, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo: {
        QString s = value.toString();
        // Only a Text column with a width is cut, and without an error; Memo and width 0 keep the
        // whole text.
        if (c.type == ColType::Text && c.size > 0) s = KnipOpTekens(s, c.size);
        return {s, {}};
    }
    case ColType::Short:
    case ColType::Integer:
        return geheel(c, value);
    case ColType::YesNo:
        return vlag(c, value);
    case ColType::Real:
        return reeel(c, value);
    case ColType::Decimal:
        return geschaald(c, value, c.scale);
    case ColType::Date:
    case ColType::DateTime:
        return datum(c, value);
    }
    // Each ColType returns above, so this answers a type value outside the enum.
    return fout(c, value, "niet op te slaan");
}

QVariant FromStorage(const Column& c, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return QVariant();
    switch (c.type) {
    case ColType::Text:
    case ColType::Memo:
        return stored.toString();
    case ColType::Short:
    case ColType::Integer:
        return stored.toLongLong();
    case ColType::YesNo:
        return stored.toLongLong() != 0;
    case ColType::Real:
        return stored.toDouble();
    case ColType::Decimal: {
        const qint64 n = Geschaald(stored);
        if (c.scale == 2) return QVariant::fromValue(Bedrag::Centen(n));
        return QString(GeschaaldNaarTekst(n, c.scale, QChar('.'))).toDouble();
    }
    case ColType::Date: {
        // The first ten characters are the day, so a text that also carries a time is still read.
        const QDate d = QDate::fromString(stored.toString().left(10), "yyyy-MM-dd");
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ColType::DateTime: {
        const QString s = stored.toString();
        QDateTime dt = QDateTime::fromString(s, "yyyy-MM-dd hh:mm:ss");
        if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), "yyyy-MM-dd"), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    }
    return stored;
}

} // namespace Schema
} // namespace platform
