#pragma once
// A fresh administration at the current layout for the booking-store and VAT tests: made and
// upgraded once per test run, then copied for each test (a copy is much faster than a new
// file), and opened as DatabaseVerbinding.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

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

// The bookkeeping main window shown with its menus, a user logged in, booking period 2024, and
// a fresh administration `naam` opened where the menu gate looks for it (the program folder's
// Database folder): the start of every screen test that opens a screen as its menu does.
inline ::testing::AssertionResult StartBoekhoudingMetAdministratie(const QString& programmaMap,
                                                                    const QString& naam) {
    using namespace module1ext;
    auto& m = MDIForm1::Instance();
    m.Tag = TagBoekhouding;
    m.ToonMenuItems();
    m.show();
    QApplication::setActiveWindow(&m);
    IsIngelogd = true;
    BoekingsPeriodeVan = "01-01-2024";
    BoekingsPeriodeTot = "31-12-2024";
    AdminBoekjaar = "2024";
    HuidigeDatabaseDir = QDir(programmaMap).filePath("Database");
    HuidigeDatabaseNaam = AdministratieMap = naam;
    const QString pad = AdminDatabase::DatabasePad(HuidigeDatabaseDir, naam, naam);
    QDir().mkpath(QFileInfo(pad).absolutePath());
    return OpenAdministratie(pad);
}

// One booking line written straight into TABELB in its stored form (amounts in cents, ISO dates),
// so a test states its fixture without going through the store it tests.
struct Lijn {
    qint64 regel = 0;
    QString s = "KAS";
    QString soort = "N";
    qint64 reken = 1000;
    qint64 tegen = 0;
    QString sub = {};
    qint64 relat = 0;
    qint64 faktuur = 0;
    QString datum = "2024-03-01";
    qint64 centen = 0;
    QString oms = {};
    qint64 art = 0;
    int code = 0;
    qint64 btwrek = 0;
    qint64 btwCenten = 0;
    int periode = 0;
    bool dicht = false;
};

// An empty text as '' rather than null, as the store writes it.
inline QVariant leeg(const QString& s) {
    return s.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(s);
}

inline bool Voeg(platform::Database& db, const Lijn& l) {
    return db.Exec("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                   "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                   "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?)",
                   {l.periode, l.s, l.soort, l.regel, l.reken, l.tegen, leeg(l.sub), l.relat, l.faktuur, l.datum,
                    l.centen, leeg(l.oms), l.art, l.code, l.btwrek, l.btwCenten, l.dicht ? 1 : 0});
}

// A debtor, creditor or sub-administration row (TABELD, TABELI, TABELS).
inline bool Relatie(platform::Database& db, const char* tabel, qint64 num, const QString& naam,
                    const QString& aanmanen = "N", int termijn = 30) {
    return db.Exec(QStringLiteral("INSERT INTO %1 (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, bet_termij) "
                                  "VALUES (?,?,?,?,?,?,?,?)")
                       .arg(tabel),
                   {num, naam, "Straat 1", "1234 AB", "Plaats", naam.left(12).toUpper(), aanmanen, termijn});
}

// The lines of TABELB as "regel:reken:centen" in line order, for comparing whole tables.
inline QStringList Regels(platform::Database& db, const QString& waar = "1") {
    QStringList uit;
    auto q = db.Query("SELECT Regel, Reken, Bedrag FROM TABELB WHERE " + waar + " ORDER BY Regel");
    while (q && q->next())
        uit << QStringLiteral("%1:%2:%3").arg(q->value(0).toLongLong()).arg(q->value(1).toLongLong()).arg(
                   q->value(2).toLongLong());
    return uit;
}

// Every account's stored total against what a full recomputation of the booking year 2024 gives
// it: the computation runs in a transaction that is rolled back, so the stored totals stay as they
// were.
inline ::testing::AssertionResult TotalenAlsVolledig(platform::Database& db) {
    auto lees = [&] {
        std::map<qint64, qint64> t;
        auto q = db.Query("SELECT reken, bedrag FROM TABELR ORDER BY reken");
        while (q && q->next())
            t[q->value(0).toLongLong()] = q->value(1).toLongLong();
        return t;
    };
    const auto opgeslagen = lees();
    std::map<qint64, qint64> verwacht;
    {
        platform::Transaction tx(db);
        frmBoekhouding::BepalenCenDSubAdminRekening();
        const auto r = PeriodeCijfers::Bereken(db, QDate(2024, 1, 1), QDate(2024, 12, 31),
                                               module1ext::CenDSubAdminRekening);
        if (r.uitkomst != PeriodeCijfers::Uitkomst::Berekend)
            return ::testing::AssertionFailure()
                   << "no full computation: " << db.LastError().toStdString();
        verwacht = lees();
        tx.Rollback();
    }
    QStringList fout;
    for (const auto& [reken, bedrag] : opgeslagen)
        if (bedrag != verwacht[reken])
            fout << QStringLiteral("%1: %2 in plaats van %3").arg(reken).arg(bedrag).arg(verwacht[reken]);
    if (!fout.isEmpty()) return ::testing::AssertionFailure() << fout.join(", ").toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace BoekingTest
