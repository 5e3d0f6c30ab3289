// The opening balance made again inside an administration whose fiscal year moved on to 2026:
// the lines it builds from the chart, the earlier years' bookings and the open invoices, and
// that a refusal or a failure leaves the administration as it was.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace module1ext;
using U = BeginbalansOpbouw::Herbouw::Uitkomst;

namespace {

// A chart with a debtors' (1300) and creditors' (1600) collective account, two VAT accounts of
// the code table (1500, 1510), a liability in the group named for VAT but not in the code table
// (1520), and the equity account at 2990; journals KAS and BANK (normal, contra 1000 and 1020),
// VERK (sales, 1300), INK (purchases, 1600) and BAL (opening balance).
const QStringList Administratie{
    "DELETE FROM TABELR",
    "DELETE FROM TABELC",
    "DELETE FROM TABELW",
    "DELETE FROM TABELB",
    "UPDATE TABELA SET Boekjaar = '2026', Boekja_van = '01-01-2026', Boekja_tot = '31-12-2026', "
    "VroegsteDatum = '01-01-2025', bbalansberekend = 0",
    "INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin, bedrag, bedragv) VALUES "
    "(800, 'Machines', 'A', 1, '', 0, 500000), (1000, 'Kas', 'A', 10, '', 0, 0), "
    "(1020, 'Bank', 'A', 10, '', 0, 7000), (1300, 'Debiteuren', 'A', 13, 'D', 0, 0), "
    "(1400, 'Tussenrekening', 'A', 14, '', 0, 0), (1500, 'Af te dragen BTW', 'P', 15, '', 0, 0), "
    "(1510, 'Te vorderen BTW', 'P', 15, '', 0, 0), (1520, 'Saldo BTW oud', 'P', 91, '', 0, 700), "
    "(1600, 'Crediteuren', 'P', 16, 'C', 0, 0), (1700, 'Lening', 'P', 17, '', 0, -20000), "
    "(2990, 'Eigen vermogen', 'Q', 19, '', 0, 0), (4000, 'Huur', 'K', 40, '', 0, 0), "
    "(8000, 'Omzet', 'O', 80, '', 0, 0)",
    "INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('KAS', 'N', 1000), ('BANK', 'N', 1020), "
    "('VERK', 'V', 1300), ('INK', 'I', 1600), ('BAL', 'B', 0)",
    "INSERT INTO TABELW (BTW_ID, BTW_REK) VALUES (1, 1500), (3, 1510)",
    // The old opening balance (two lines on Kas, an invoice carried over, equity and VAT lines),
    // then the bookings.
    "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, "
    "Bedrag, Omschrijv, BTW_REK, BTW_BEDRAG) VALUES "
    "(0,'BAL','B',1,1000,0,NULL,0,0,'2025-01-01',10000,'Kas',0,0),"
    "(0,'BAL','B',2,1000,0,NULL,0,0,'2025-01-01',2000,'Kas',0,0),"
    "(0,'BAL','B',3,800,0,NULL,0,0,'2025-01-01',300000,'Machines',0,0),"
    "(0,'BAL','B',4,1300,0,'D',10,300,'2025-01-01',4000,'Open uit 2024',0,0),"
    "(0,'BAL','B',5,1500,0,NULL,0,0,'2025-01-01',999,'BTW',0,0),"
    "(0,'BAL','B',6,2990,0,NULL,0,0,'2025-01-01',-317000,'Vermogen',0,0),"
    "(11,'VERK','F',1,1300,0,'D',10,300,'2024-11-01',4000,'Factuur 300',0,0),"
    "(6,'BANK','N',1,1300,1020,'D',10,300,'2025-06-01',-1000,'Deel van 300',0,0),"
    "(2,'KAS','N',1,4000,1000,'',0,0,'2025-02-01',10000,'Huur',0,0),"
    "(2,'KAS','N',2,4000,1000,'',0,0,'2026-02-01',5000,'Huur 2026',0,0),"
    "(3,'BANK','N',2,8000,1020,'',0,0,'2025-03-01',-3000,'Kasverkoop',0,0),"
    "(3,'VERK','F',2,1300,0,'D',10,501,'2025-03-01',12100,'Factuur 501',1500,2100),"
    "(4,'BANK','N',3,1300,1020,'D',10,501,'2025-04-01',-5000,'Deel van 501',0,0),"
    "(5,'VERK','F',3,1300,0,'D',10,777,'2025-05-01',1000,'Factuur 777 aan 10',0,0),"
    "(5,'VERK','F',4,1300,0,'D',11,777,'2025-05-02',2000,'Factuur 777 aan 11',0,0),"
    "(5,'VERK','F',5,1300,0,'D',12,600,'2025-05-03',12100,'Factuur 600',0,0),"
    "(5,'BANK','N',4,1300,1020,'D',12,600,'2025-05-20',-12100,'Betaald 600',0,0),"
    "(7,'VERK','V',6,1300,0,'D',13,700,'2025-07-01',-10000,'Creditnota 700',0,0),"
    "(2,'VERK','F',7,1300,0,'D',14,900,'2026-02-01',5000,'Factuur 900',0,0),"
    "(7,'INK','I',1,1600,0,'C',20,800,'2025-07-02',24200,'Inkoop 800',0,0),"
    "(8,'BANK','N',5,1600,1020,'C',21,810,'2025-08-01',5000,'Vooruit 810',0,0),"
    "(9,'VERK','F',8,1400,0,'S',30,950,'2025-09-01',5000,'Sub 950',0,0),"
    "(10,'BANK','N',6,1500,1020,'',0,0,'2025-10-01',-2100,'BTW betaald',0,0)",
};

// Rows as "a|b|c" texts (standard strings, so a difference prints readably).
using Lijst = std::vector<std::string>;
Lijst Rijen(const QString& sql) {
    Lijst uit;
    auto q = DatabaseVerbinding->Query(sql);
    while (q && q->next()) {
        QStringList rij;
        for (int c = 0; c < q->record().count(); ++c)
            rij << q->value(c).toString();
        uit.push_back(rij.join('|').toStdString());
    }
    return uit;
}

// Everything the rebuild may touch, to compare before and after.
Lijst Stand() {
    Lijst uit = Rijen("SELECT * FROM TABELA");
    for (const char* sql : {"SELECT * FROM TABELB ORDER BY rowid", "SELECT * FROM TABELR ORDER BY rowid"})
        for (auto& r : Rijen(sql))
            uit.push_back(r);
    return uit;
}

} // namespace

class BeginbalansHerbouwTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        Vul();
    }
    // A fresh administration as above.
    void Vul() {
        DatabaseVerbinding.reset();
        const QString pad = ScratchPath("H.db");
        QFile::remove(pad);
        ASSERT_TRUE(AdminDatabase::MaakBestand(pad));
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(DatabaseVerbinding->Open(pad));
        for (const QString& sql : Administratie)
            ASSERT_TRUE(DatabaseVerbinding->Exec(sql)) << sql.toStdString();
        AdminBoekjaar = "2026";
        ZetHuidigDagboek(0, "KAS");
    }
};

TEST_F(BeginbalansHerbouwTest, TheYearDatesAreTheFirstDayAndTheLastDayOfTheYearBefore) {
    using F = frmAdministratieKenmerken;
    EXPECT_EQ(F::DatumBeginJaar("1900"), "01-01-1900");
    EXPECT_EQ(F::DatumBeginJaar("2026"), "01-01-2026");
    EXPECT_EQ(F::DatumEindVorigJaar("2020"), "31-12-2019");
    EXPECT_EQ(F::DatumEindVorigJaar("10000"), "31-12-9999");
}

TEST_F(BeginbalansHerbouwTest, TheRebuildMakesAccountInvoiceVatAndEquityLinesThatSumToZero) {
    frmAdministratieKenmerken::MaakBeginbalansOpnieuwAan();
    EXPECT_EQ(Paneel3().toStdString(), frmAdministratieKenmerken::MeldingHerbouwKlaar);
    // Regel|Reken|SubAdmin|Relat|Faktuur|Datum|Bedrag|periode|S|Omschrijv
    const Lijst verwacht{
        "1|800||0|0|2026-01-01|500000|0|BAL|Machines", // its own previous-year amount
        "2|1000||0|0|2026-01-01|2000|0|BAL|Kas",       // both old lines, less the rent paid in 2025
        "3|1020||0|0|2026-01-01|25200|0|BAL|Bank",     // 7000 less the -18200 booked against it in 2025
        "4|1300|D|10|300|2025-01-01|3000|0|BAL|Open uit 2024",
        "5|1300|D|10|501|2025-04-01|7100|0|BAL|Deel van 501",
        "6|1300|D|10|777|2025-05-01|1000|0|BAL|Factuur 777 aan 10",
        "7|1300|D|11|777|2025-05-02|2000|0|BAL|Factuur 777 aan 11",
        "8|1300|D|13|700|2025-07-01|-10000|0|BAL|Creditnota 700", // as the credit note moved the account
        "9|1400|S|30|950|2025-09-01|5000|0|BAL|Sub 950",
        "10|1500||0|0|2026-01-01|-4200|0|BAL|BTW-bedrag begin boekjaar",
        "11|1520||0|0|2026-01-01|700|0|BAL|Saldo BTW oud",
        "12|1600|C|20|800|2025-07-02|24200|0|BAL|Inkoop 800",
        "13|1600|C|21|810|2025-08-01|5000|8|BAL|Vooruit 810", // paid in advance: the account is debited
        "14|1700||0|0|2026-01-01|-20000|0|BAL|Lening",
        "15|2990||0|0|2026-01-01|-541000|0|BAL|Vermogen begin boekjaar",
    };
    EXPECT_EQ(Rijen("SELECT Regel, Reken, coalesce(SubAdmin, ''), Relat, Faktuur, Datum, Bedrag, periode, S, "
                    "Omschrijv FROM TABELB WHERE DB_Soort = 'B' ORDER BY Regel"),
              verwacht);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT sum(Bedrag) FROM TABELB WHERE DB_Soort = 'B'").toLongLong(),
              0);
    // The other lines follow in their former order, numbered on from the opening balance.
    EXPECT_EQ(Rijen("SELECT group_concat(Regel, ',') FROM (SELECT CAST(Regel AS INTEGER) AS Regel FROM "
                    "TABELB WHERE DB_Soort <> 'B' "
                    "ORDER BY Regel)"),
              Lijst{"16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32"});
    EXPECT_EQ(Rijen("SELECT Omschrijv FROM TABELB WHERE DB_Soort <> 'B' ORDER BY Regel LIMIT 3"),
              (Lijst{"Factuur 300", "Deel van 300", "Huur"}));
    EXPECT_EQ(
        Rijen("SELECT reken, CAST(bedragv AS INTEGER), CAST(bedrag AS INTEGER) FROM TABELR WHERE reken IN "
              "(800, 1000, 2990) ORDER BY reken"),
        (Lijst{"800|500000|0", "1000|12000|0", "2990|-317000|-541000"}));
    EXPECT_EQ(Rijen("SELECT VroegsteDatum, bbalansberekend, Boekjaar FROM TABELA"),
              Lijst{"01-01-1900|1|2026"});
    EXPECT_EQ(HuidigDagboek.value(0).toStdString(), "BAL");
}

// The equity account is made when the chart has none, at 1999, and balances the lines.
TEST_F(BeginbalansHerbouwTest, AChartWithoutEquityAccountGetsOneAt1999) {
    ASSERT_TRUE(DatabaseVerbinding->Exec("DELETE FROM TABELR WHERE reken = 2990"));
    const auto h = BeginbalansOpbouw::MaakOpnieuw(*DatabaseVerbinding, 2026);
    ASSERT_EQ(h.uitkomst, U::Gemaakt) << h.fout.toStdString();
    EXPECT_EQ(Rijen("SELECT reken, soort, groep, bedrag, naamrekeni FROM TABELR WHERE soort = 'Q'"),
              Lijst{"1999|Q|19|-541000|Vermogen begin boekjaar"});
    EXPECT_EQ(Rijen("SELECT Bedrag FROM TABELB WHERE DB_Soort = 'B' AND Reken = 1999"), Lijst{"-541000"});
    EXPECT_EQ(h.regels, 15);
}

// An opening-balance invoice of a debtor or a creditor that no other line of its relation
// carries: the message names it and nothing changes, TABELA's fiscal year included.
TEST_F(BeginbalansHerbouwTest, AnInvoiceOnlyInTheOpeningBalanceIsRefusedAndChangesNothing) {
    const struct {
        const char* regel;
        qint64 factuur;
    } gevallen[] = {
        {"(0,'BAL','B',7,1300,0,'D',15,999,'2025-01-01',100,'Alleen hier')", 999},
        // Another relation's line with that number does not count.
        {"(0,'BAL','B',7,1600,0,'C',20,77,'2025-01-01',100,'Alleen hier'),"
         "(1,'INK','I',9,1600,0,'C',22,77,'2025-01-05',100,'Andere relatie')",
         77},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.factuur);
        Vul();
        ASSERT_TRUE(
            DatabaseVerbinding->Exec(QString("INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, "
                                             "Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
                                             "Omschrijv) VALUES ") +
                                     g.regel));
        const Lijst voor = Stand();
        frmAdministratieKenmerken::MaakBeginbalansOpnieuwAan();
        EXPECT_EQ(Paneel3().toStdString(),
                  QString("Zorg dat factuurnr %1 niet alleen voorkomt in de beginbalans.")
                      .arg(g.factuur)
                      .toStdString());
        EXPECT_EQ(Stand(), voor);
        EXPECT_EQ(HuidigDagboek.value(0).toStdString(), "KAS");
    }
}

// A statement that fails on the last line leaves every table as it was; so do an administration
// without lines and one without opening-balance journal.
TEST_F(BeginbalansHerbouwTest, AFailureOrAnImpossibleRebuildLeavesTheAdministrationAsItWas) {
    const struct {
        const char* voorbereiding;
        U uitkomst;
    } gevallen[] = {
        {"CREATE TRIGGER stop BEFORE INSERT ON TABELB WHEN NEW.Reken = 2990 BEGIN SELECT RAISE(ABORT, "
         "'schijf vol'); END",
         U::Mislukt},
        {"CREATE TRIGGER stop BEFORE UPDATE OF bbalansberekend ON TABELA BEGIN SELECT RAISE(ABORT, "
         "'schijf vol'); END",
         U::Mislukt},
        {"DELETE FROM TABELB", U::GeenRegels},
        {"UPDATE TABELC SET DB_Soort = 'N' WHERE DB_Soort = 'B'", U::GeenDagboek},
        {"UPDATE TABELR SET subadmin = '' WHERE subadmin = 'C'", U::GeenVerzamelrekening},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.voorbereiding);
        Vul();
        ASSERT_TRUE(DatabaseVerbinding->Exec(g.voorbereiding));
        const Lijst voor = Stand();
        const auto h = BeginbalansOpbouw::MaakOpnieuw(*DatabaseVerbinding, 2026);
        EXPECT_EQ(h.uitkomst, g.uitkomst);
        if (g.uitkomst == U::Mislukt) {
            EXPECT_TRUE(h.fout.contains("schijf vol")) << h.fout.toStdString();
        }
        EXPECT_EQ(Stand(), voor);
        EXPECT_EQ(HuidigDagboek.value(0).toStdString(), "KAS");
    }
}

// A chart that marks a second account with the debtors' letter after 1300 (a lower number): the
// invoice lines go to the collective account the relation lists and items screens name, the first
// of the chart, like the lines already there.
TEST_F(BeginbalansHerbouwTest, TheInvoiceLinesGoToTheFirstAccountWithTheLetter) {
    ASSERT_TRUE(DatabaseVerbinding->Exec(
        "INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin, bedrag, bedragv) VALUES "
        "(1290, 'Debiteuren oud', 'A', 13, 'D', 0, 0), (1590, 'Crediteuren oud', 'P', 16, 'C', 0, 0)"));
    const auto h = BeginbalansOpbouw::MaakOpnieuw(*DatabaseVerbinding, 2026);
    ASSERT_EQ(h.uitkomst, U::Gemaakt) << h.fout.toStdString();
    EXPECT_EQ(Rijen("SELECT DISTINCT SubAdmin || CAST(Reken AS INTEGER) FROM TABELB WHERE DB_Soort = 'B' AND SubAdmin IN ('D', 'C') "
                    "ORDER BY 1"),
              (Lijst{"C1600", "D1300"}));
}
