#pragma once
// Keys a card's sweep sends where the keyboard is, as a user types them: each character one key
// event (an emoji whole, with its text), slowly (the program runs what a key posted before the
// next) or in a burst (nothing runs between them).

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace KaartToetsen {

// The characters of t, counted as a field counts them (an emoji is one).
inline QStringList Tekens(const QString& t) {
    QStringList l;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const qsizetype n = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
        l << t.mid(i, n);
        i += n - 1;
    }
    return l;
}

inline void Druk(Qt::Key toets, const QString& tekst, bool burst) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), toets, tekst, Qt::NoModifier);
    if (!burst) QApplication::processEvents();
}

inline void Typ(const QString& tekst, bool burst) {
    for (const QString& t : Tekens(tekst)) {
        const QChar c = t.at(0);
        Druk(c.unicode() < 128 && c.isLetterOrNumber() ? Qt::Key(c.toUpper().unicode())
             : c == ' '                                   ? Qt::Key_Space
                                                          : Qt::Key_unknown,
             t, burst);
    }
}

// A click that puts the caret before character `plek` of the field.
inline void KlikOp(QLineEdit& veld, int plek, bool burst) {
    QPoint p;
    for (int x = 0; x < veld.width() && p.isNull(); ++x)
        if (veld.cursorPositionAt(QPoint(x, veld.height() / 2)) == plek) p = QPoint(x, veld.height() / 2);
    QTest::mouseClick(&veld, Qt::LeftButton, Qt::NoModifier, p);
    if (!burst) QApplication::processEvents();
}

} // namespace KaartToetsen
