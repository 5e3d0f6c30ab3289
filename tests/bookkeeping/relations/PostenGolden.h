#pragma once
// The golden report texts of the items tests (tests/bookkeeping/relations/golden/): read, and
// with SCHRIJF_GOLDEN set written anew from the text at hand (then looked at before committing).

#include <QFile>
#include <QString>

inline QString PostenGolden(const char* naam, const QString& tekst) {
    const QString pad = QStringLiteral(SUITE_TEST_DIR "/bookkeeping/relations/golden/") + QLatin1String(naam);
    if (qEnvironmentVariableIsSet("SCHRIJF_GOLDEN")) {
        QFile f(pad);
        if (f.open(QIODevice::WriteOnly)) f.write(tekst.toUtf8());
    }
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
