#pragma once
// The service product started on its demonstration database in the test's program folder, and
// small helpers to write and read rows of the service tables.

#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include "platform/Database.h"
#include "service/ServiceSchema.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>

class ServiceTest : public SuiteTest {
  protected:
    // Makes DuvaDEMO.db and starts the service product on it.
    MDIForm1& StartService() {
        EXPECT_TRUE(ServiceSchema::MaakDemo(QDir(ProgramDir()).filePath("Database")));
        Startup::StartMainWindow(Product::Service);
        EXPECT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
        return MDIForm1::Instance();
    }
    static platform::Database& Db() { return *module1ext::DatabaseVerbinding; }
    static void Exec(const QString& sql, const QVariantList& p = {}) {
        ASSERT_TRUE(Db().Exec(sql, p)) << sql.toStdString() << " " << Db().LastError().toStdString();
    }
    static QVariant Waarde(const QString& sql, const QVariantList& p = {}) { return Db().Scalar(sql, p); }
    static qint64 Aantal(const QString& sql, const QVariantList& p = {}) {
        return Db().Scalar(sql, p).toLongLong();
    }
    // Empties the customers, machines and visits of the demonstration set.
    static void Leeg() {
        Exec("DELETE FROM Klanten");
        Exec("DELETE FROM Machine");
        Exec("DELETE FROM ServHis");
    }
    static void Klant(const QString& nr, const QString& naam, int machines = 0,
                      const QVariant& planweken = {}) {
        Exec(
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field32, Field33, Field27) "
            "VALUES (?, ?, 'Straat 1', '1234 AB', 'Plaats', '030-1', ?, '0', ?)",
            {nr, naam, QString::number(machines), planweken});
    }
    static void MachineRij(const QString& klant, const QString& nr, const QString& type = "002.0010",
                           const QString& serie = "S", const QString& planweken = "") {
        Exec("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES (?, ?, ?, ?, ?)",
             {type, klant, nr, serie, planweken});
    }
    static void Bezoek(const QString& klant, const QString& nr, const QString& datum) {
        Exec(
            "INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5) VALUES ('002.0010', ?, ?, ?, 'PB')",
            {klant, nr, datum});
    }
    // True when the message panel shows its text on red (a failure).
    static bool RodeMelding() {
        QLabel* p = MDIForm1::Instance().Panel(3);
        return QColor(p->grab().toImage().pixel(1, 1)) == MDIForm1::VbKleur(Kleur::Rood);
    }
    // Lets window events run until `klaar` holds or the time is up; the caller asserts the result.
    template <class F> static bool WachtOp(F klaar, int ms = 5000) { return WachtTot(klaar, ms); }
};
