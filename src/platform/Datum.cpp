#include "platform/Datum.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace platform {

namespace {

bool alleenCijfers(const QString& s) {
    static const QRegularExpression cijfers("^[0-9]+$");
    return cijfers.match(s).hasMatch();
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

int maandVan(const QString& s) {
    if (alleenCijfers(s)) return s.size() <= 2 ? s.toInt() : 0;
    return maandVanNaam(s);
}

// A year of four digits as written; one or two digits fall in 1930..2029.
int jaarVan(const QString& s) {
    if (!alleenCijfers(s)) return 0;
    if (s.size() == 4) return s.toInt();
    if (s.size() <= 2) {
        const int j = s.toInt();
        return j < 30 ? 2000 + j : 1900 + j;
    }
    return 0;
}

int dagVan(const QString& s) {
    return alleenCijfers(s) && s.size() <= 2 ? s.toInt() : 0;
}

bool isJaartal(const QString& s) {
    return s.size() == 4 && alleenCijfers(s);
}

} // namespace

std::optional<QDateTime> LeesDatumTijd(const QString& tekst) {
    QString t = tekst.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QTime tijd(0, 0);
    const qsizetype spatie = t.indexOf(' ');
    if (spatie >= 0) {
        static const QRegularExpression patroon("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$");
        const auto m = patroon.match(t.mid(spatie + 1).trimmed());
        if (!m.hasMatch()) return std::nullopt;
        tijd = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!tijd.isValid()) return std::nullopt;
        t = t.left(spatie);
    }
    static const QRegularExpression scheiding("[-/.]");
    const QStringList d = t.split(scheiding);
    int jaar = 0, maand = 0, dag = 0;
    if (d.size() == 3 && isJaartal(d[0])) {
        jaar = jaarVan(d[0]), maand = maandVan(d[1]), dag = dagVan(d[2]);
    } else if (d.size() == 3) {
        dag = dagVan(d[0]), maand = maandVan(d[1]), jaar = jaarVan(d[2]);
    } else if (d.size() == 2 && isJaartal(d[0])) {
        jaar = jaarVan(d[0]), maand = maandVan(d[1]), dag = 1;
    } else if (d.size() == 2 && isJaartal(d[1])) {
        maand = maandVan(d[0]), jaar = jaarVan(d[1]), dag = 1;
    } else if (d.size() == 2) {
        dag = dagVan(d[0]), maand = maandVan(d[1]), jaar = QDate::currentDate().year();
    }
    const QDate datum(jaar, maand, dag);
    if (jaar == 0 || !datum.isValid()) return std::nullopt;
    return QDateTime(datum, tijd);
}

} // namespace platform
