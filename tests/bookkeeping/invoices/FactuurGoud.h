#pragma once
// The invoice and packing-slip texts against their golden files (tests/bookkeeping/invoices/golden).

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace FactuurGoud {

inline QByteArray LeesBestand(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with the golden file; the text made is left beside it as "<naam>.nieuw" for review
// when it differs.
inline ::testing::AssertionResult IsGoudenTekst(const QString& naam, const QString& tekst) {
    const QString pad = QStringLiteral(SUITE_TEST_DIR "/bookkeeping/invoices/golden/") + naam;
    const QByteArray inhoud = tekst.toUtf8();
    if (LeesBestand(pad) == inhoud) return ::testing::AssertionSuccess();
    QFile n(pad + ".nieuw");
    if (n.open(QIODevice::WriteOnly)) n.write(inhoud);
    return ::testing::AssertionFailure()
           << naam.toStdString() << " differs; see " << pad.toStdString() << ".nieuw";
}

} // namespace FactuurGoud
