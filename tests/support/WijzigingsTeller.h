#pragma once
// The change counter in an SQLite file's header (bytes 24 to 27, big-endian): every commit that
// wrote a page of the file raises it, so a step that leaves it standing wrote nothing and waited
// for no disk.

#include <QFile>
#include <QString>
#include <QtEndian>

inline quint32 WijzigingsTeller(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24)) return 0;
    const QByteArray b = f.read(4);
    return b.size() == 4 ? qFromBigEndian<quint32>(b.constData()) : 0;
}
