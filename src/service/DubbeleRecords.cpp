/*
 * Appends one dated UTF-8 line to a text log in the database folder, creating the file with
 * private rights before it is opened.
 */
#include "service/DubbeleRecords.h"

#include "platform/FileRights.h"
#include "shell/module1ext.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace DubbeleRecords {

QString Pad() {
    return QDir(module1ext::HuidigeDatabaseDir).filePath(QStringLiteral("DubbeleRecords.txt"));
}

bool Schrijf(const QStringList& waarden) {
    QFile f(Pad());
    // It names customers: its owner's only from its creation.
    if (!platform::FileRights::CreatePrivate(f.fileName()) ||
        !f.open(QIODevice::Append | QIODevice::WriteOnly))
        return false;
    const QString regel =
        QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + " " + waarden.join(' ') + "\r\n";
    // Flushed here, so a failure to write out the buffer still gives false.
    return f.write(regel.toUtf8()) >= 0 && f.flush();
}

} // namespace DubbeleRecords
