#pragma once
// Text typed key by key where the keyboard is, as a user types (a key may move the focus). A
// character beyond ASCII comes as a keyboard sends it: one key event carrying the character (an
// emoji whole) as its text, which Qt's own key helper cannot type.

#include <QApplication>
#include <QString>
#include <QTest>

inline void TypTekst(const QString& tekst) {
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const qsizetype n = tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() ? 2 : 1;
        if (tekst.at(i).unicode() < 128)
            QTest::keyClicks(QApplication::focusWidget(), QString(tekst.at(i)));
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, tekst.mid(i, n),
                                Qt::NoModifier);
        i += n - 1;
    }
}
