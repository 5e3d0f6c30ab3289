#pragma once
// Fixture of the booking-store tests: a fresh administration (its seed journals KAS "N" 1000,
// INKOOP "I" 1600, FAKTUU "F" 1300, VERKOO "V" 1300, BAL "B", MEMORI "N" 0; accounts; articles
// 1 and 2; VAT codes 1 to 4 on 1701 to 1704) with the booking period 2024, and short ways to
// state lines and read them back in their stored form.

#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

class MutatieTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("M.db")));
        module1ext::BoekingsPeriodeVan = "01-01-2024";
        module1ext::BoekingsPeriodeTot = "31-12-2024";
        module1ext::HuidigeMenuKnop = "menuknop1";
        module1ext::StandaardRekeningJN = "J";
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }

    void voeg(std::initializer_list<BoekingTest::Lijn> lijnen) {
        for (const auto& l : lijnen)
            ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
    }
    // Lines 1 to n of one journal, each on its own account 4000 + i and amount i euro.
    void regels(int n, const QString& dagboek = "KAS", const QString& soort = "N") {
        for (int i = 1; i <= n; ++i)
            voeg({{.regel = i, .s = dagboek, .soort = soort, .reken = 4000 + i, .centen = i * 100}});
    }
    // One stored value of line `regel`.
    QVariant veld(qint64 regel, const QString& kolom) {
        return db().Scalar("SELECT " + kolom + " FROM TABELB WHERE Regel=?", {regel});
    }
    qint64 aantal(const QString& waar = "1") {
        return db().Scalar("SELECT count(*) FROM TABELB WHERE " + waar).toLongLong();
    }
    // The line numbers of a record set or cursor, in its order.
    static QList<qint64> nummers(platform::RecordSet& rs, const QString& kolom = "REGEL") {
        QList<qint64> uit;
        const int i = rs.Index(kolom);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            uit << rs.Int(i);
        return uit;
    }
    static QList<qint64> nummers(platform::Cursor& c, const QString& kolom = "REGEL") {
        QList<qint64> uit;
        const int i = c.Index(kolom);
        while (c.Next())
            uit << c.Int(i);
        return uit;
    }
};
