#pragma once
// The texts a column sweep types: letters, an accent, digits, a dash and an emoji, so a width is
// counted as a column counts it (an emoji is one character).

#include <QString>
#include <QStringList>

namespace SweepTekens {

// n characters from the pool, in turn.
inline QString Tekens(int n) {
    static const QStringList pool = {"E", "s", "p", "r", "é", "1", "2", "-", "K", "\U0001F600", "o", "X"};
    QString t;
    for (int i = 0; i < n; ++i)
        t += pool[i % pool.size()];
    return t;
}

// The first n characters of t, an emoji counted as one.
inline QString Eerste(const QString& t, int n) {
    QString uit;
    for (qsizetype i = 0; i < t.size() && n > 0; --n) {
        const qsizetype l = t.at(i).isHighSurrogate() ? 2 : 1;
        uit += t.mid(i, l);
        i += l;
    }
    return uit;
}

} // namespace SweepTekens
