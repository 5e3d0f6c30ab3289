#include "platform/Datum.h"

#include <QLocale>
#include <array>

namespace platform {

namespace {

bool isCijfer(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One or more digits 0-9; as a regular expression's "^[0-9]+$" reads it, one line end may follow
// the last (toInt() skips it too).
bool alleenCijfers(QStringView s) {
    qsizetype n = s.size();
    if (n > 1 && s[n - 1] == u'\n') --n;
    if (n == 0) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (!isCijfer(s[i])) return false;
    return true;
}

// Month number of a Dutch or English month name or abbreviation ("mrt", "maart", "mar."), else 0.
int maandVanNaam(QString naam) {
    static const std::array<QString, 12> afkorting = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                                      "jul", "aug", "sep", "okt", "nov", "dec"};
    naam = naam.toLower();
    if (naam.endsWith('.')) naam.chop(1);
    static const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    for (int m = 1; m <= 12; ++m) {
        if (naam == afkorting[m - 1]) return m;
        for (const QLocale* l : {&nl, &en}) {
            QString kort = l->monthName(m, QLocale::ShortFormat).toLower();
            if (kort.endsWith('.')) kort.chop(1);
            if (naam == kort || naam == l->monthName(m, QLocale::LongFormat).toLower()) return m;
        }
    }
    return 0;
}

int maandVan(QStringView s) {
    if (alleenCijfers(s)) return s.size() <= 2 ? s.toInt() : 0;
    return maandVanNaam(s.toString());
}

// A year of four digits as written; one or two digits fall in 1930..2029.
int jaarVan(QStringView s) {
    if (!alleenCijfers(s)) return 0;
    if (s.size() == 4) return s.toInt();
    if (s.size() <= 2) {
        const int j = s.toInt();
        return j < 30 ? 2000 + j : 1900 + j;
    }
    return 0;
}

int dagVan(QStringView s) {
    return alleenCijfers(s) && s.size() <= 2 ? s.toInt() : 0;
}

bool isJaartal(QStringView s) {
    return s.size() == 4 && alleenCijfers(s);
}

// A time "h:mm", "hh:mm" or "hh:mm:ss" in digits 0-9 (not yet checked for range); nullopt for any
// other text.
std::optional<QTime> leesTijd(QStringView s) {
    const auto getal = [&](qsizetype i, qsizetype n) {
        int w = 0;
        for (qsizetype k = i; k < i + n; ++k)
            w = w * 10 + (s[k].unicode() - u'0');
        return w;
    };
    const auto cijfers = [&](qsizetype i, qsizetype n) {
        for (qsizetype k = i; k < i + n; ++k)
            if (!isCijfer(s[k])) return false;
        return true;
    };
    const qsizetype dubbel = s.indexOf(u':');
    if (dubbel < 1 || dubbel > 2 || !cijfers(0, dubbel)) return std::nullopt;
    const qsizetype rest = s.size() - dubbel - 1;
    if ((rest != 2 && rest != 5) || !cijfers(dubbel + 1, 2)) return std::nullopt;
    int seconden = 0;
    if (rest == 5) {
        if (s[dubbel + 3] != u':' || !cijfers(dubbel + 4, 2)) return std::nullopt;
        seconden = getal(dubbel + 4, 2);
    }
    return QTime(getal(0, dubbel), getal(dubbel + 1, 2), seconden);
}

// The day and time a text stands for, as LeesDatumTijd and LeesDatum read it.
std::optional<std::pair<QDate, QTime>> lees(const QString& tekst) {
    QStringView t = QStringView(tekst).trimmed();
    if (t.isEmpty()) return std::nullopt;
    QTime tijd(0, 0);
    const qsizetype spatie = t.indexOf(u' ');
    if (spatie >= 0) {
        const auto gelezen = leesTijd(t.mid(spatie + 1).trimmed());
        if (!gelezen || !gelezen->isValid()) return std::nullopt;
        tijd = *gelezen;
        t.truncate(spatie);
    }
    // The parts between '-', '/' and '.', empty ones too (more than three make no date).
    std::array<QStringView, 4> d;
    qsizetype delen = 0;
    for (qsizetype begin = 0, i = 0; delen < qsizetype(d.size()); ++i) {
        if (i == t.size() || t[i] == u'-' || t[i] == u'/' || t[i] == u'.') {
            d[size_t(delen++)] = t.sliced(begin, i - begin);
            if (i == t.size()) break;
            begin = i + 1;
        }
    }
    int jaar = 0, maand = 0, dag = 0;
    if (delen == 3 && isJaartal(d[0])) {
        jaar = jaarVan(d[0]), maand = maandVan(d[1]), dag = dagVan(d[2]);
    } else if (delen == 3) {
        dag = dagVan(d[0]), maand = maandVan(d[1]), jaar = jaarVan(d[2]);
    } else if (delen == 2 && isJaartal(d[0])) {
        jaar = jaarVan(d[0]), maand = maandVan(d[1]), dag = 1;
    } else if (delen == 2 && isJaartal(d[1])) {
        maand = maandVan(d[0]), jaar = jaarVan(d[1]), dag = 1;
    } else if (delen == 2) {
        dag = dagVan(d[0]), maand = maandVan(d[1]), jaar = QDate::currentDate().year();
    }
    const QDate datum(jaar, maand, dag);
    if (jaar == 0 || !datum.isValid()) return std::nullopt;
    return std::pair{datum, tijd};
}

} // namespace

std::optional<QDateTime> LeesDatumTijd(const QString& tekst) {
    const auto gelezen = lees(tekst);
    if (!gelezen) return std::nullopt;
    return QDateTime(gelezen->first, gelezen->second);
}

std::optional<QDate> LeesDatum(const QString& tekst) {
    const auto gelezen = lees(tekst);
    if (!gelezen) return std::nullopt;
    return gelezen->first;
}

} // namespace platform
