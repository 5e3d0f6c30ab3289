#pragma once
// A fresh administration at the current layout for the booking-store and VAT tests: made and
// upgraded once per test run, then copied for each test (a copy is much faster than a new
// file), and opened as DatabaseVerbinding.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "shell/module1ext.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace BoekingTest {

inline QString Sjabloon() {
    static QTemporaryDir map;
    static QString pad;
    if (pad.isEmpty()) {
        const QString p = map.filePath("SJABLOON.db");
        if (!AdminDatabase::MaakBestand(p)) return {};
        platform::Database db;
        if (!db.Open(p) || !AdminUpgrade::PasDatabaseAan(db, "SJABLOON").gelukt) return {};
        db.Close();
        pad = p;
    }
    return pad;
}

// Copies the template to `pad` and opens DatabaseVerbinding on it.
inline ::testing::AssertionResult OpenAdministratie(const QString& pad) {
    const QString bron = Sjabloon();
    if (bron.isEmpty()) return ::testing::AssertionFailure() << "no template administration";
    QFile::remove(pad);
    if (!QFile::copy(bron, pad)) return ::testing::AssertionFailure() << "copy failed";
    QFile(pad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    module1ext::DatabaseVerbinding = std::make_unique<platform::Database>();
    if (!module1ext::DatabaseVerbinding->Open(pad))
        return ::testing::AssertionFailure() << module1ext::DatabaseVerbinding->LastError().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace BoekingTest
