/*
 * Checks the balance of a journal and the account totals brought up to date after a booking. The
 * tests store lines straight into TABELB, set the current journal and accounts in globals, call
 * the booking screen's functions and read the outcome from DagboekSaldo, DagboekVerschil, the
 * stored totals and a label. Where a stored total is checked, it is first set to another value, so
 * one that is not rewritten shows up.
 */
#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QLabel>

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;
using GrootboekTest::Rekening;
using GrootboekTest::Totaal;

class DagboekSaldoTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("DS.db")));
        // Borrowed from DatabaseVerbinding, which owns the database; this pointer dangles once
        // that is reset.
        db = DatabaseVerbinding.get();
        for (qint64 r : {1100, 4000, 4100, 8001})
            ASSERT_TRUE(Rekening(*db, r));
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        // The booking screen's balance label.
        scherm.setObjectName("frmBalans1New");
        // The label is a child of scherm, which deletes it.
        label = new QLabel(&scherm);
        label->setObjectName("Label1(3)");
    }
    // Gives each line the next number, so the lines of one test do not share one. The date stays
    // at the default 2024-03-01, inside the booking period, unless the test changes it.
    Lijn L(const QString& s, const QString& soort, qint64 reken, qint64 tegen, qint64 centen) {
        Lijn l;
        l.regel = ++regel, l.s = s, l.soort = soort, l.reken = reken, l.tegen = tegen, l.centen = centen;
        return l;
    }
    platform::Database* db = nullptr;
    QWidget scherm;
    QLabel* label = nullptr;
    qint64 regel = 0;
};

TEST_F(DagboekSaldoTest, BankJournalStoresItsBalanceAsTheContraAccountsTotal) {
    Lijn opening = L("BAL", "B", 1100, 0, 50000);
    Lijn buiten = L("BANK", "N", 4000, 1100, 99900);
    buiten.datum = "2023-06-01";
    for (const Lijn& l :
         {opening, L("BANK", "N", 4000, 1100, 12000), L("BANK", "N", 4000, 1100, -2000), buiten})
        ASSERT_TRUE(Voeg(*db, l));
    // The opening 50000, less 12000 and plus 2000 booked against 1100, gives 40000; the 2023 line
    // is left out. Set against the 42000 stored here, the difference is -2000.
    ASSERT_TRUE(Rekening(*db, 1100, 42000));
    HuidigDagboek = {"BANK", "N", "1100", "", ""};
    frmBoekhouding::BerekenDagboeksaldo(&scherm);
    EXPECT_EQ(DagboekSaldo.InCenten(), 40000);
    EXPECT_EQ(DagboekVerschil.InCenten(), -2000);
    EXPECT_EQ(Totaal(*db, 1100), 40000);
    EXPECT_EQ(label->text(), "Saldo  BANK  400,00");

    // Another screen's call leaves the label alone; an empty chart stops before it.
    label->clear();
    frmBoekhouding::BerekenDagboeksaldo(nullptr);
    ASSERT_TRUE(db->Exec("DELETE FROM TABELR"));
    frmBoekhouding::BerekenDagboeksaldo(&scherm);
    EXPECT_EQ(DagboekSaldo.InCenten(), 40000);
    EXPECT_EQ(label->text(), "");
}

TEST_F(DagboekSaldoTest, BalanceOfMemorialSalesOpeningAndInvoiceJournals) {
    Lijn verkoopRelatie = L("VERKOO", "V", 8001, 1300, 5000);
    verkoopRelatie.sub = "D";
    Lijn bal = L("BAL", "B", 4000, 0, 700);
    bal.datum = "2020-01-01";
    for (const Lijn& l : {L("MEMORI", "N", 4000, 0, 3000), verkoopRelatie, L("VERKOO", "V", 8001, 1300, 111),
                          L("VERKOO", "V", 8001, 0, 200), bal})
        ASSERT_TRUE(Voeg(*db, l));
    // For the sales journal the 5000 with relation kind D and the 200 without a contra account
    // count and the 111 does not, which gives -5200. The opening balance takes in its 700 although
    // that line is dated 2020.
    struct Geval {
        QStringList dagboek;
        qint64 saldo;
    } gevallen[] = {
        {{"MEMORI", "N", "0"}, -3000},
        // Lines with a contra account but no relation kind are left out.
        {{"VERKOO", "V", "1300"}, -5200},
        {{"BAL", "B", "0"}, -700}, // every date
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.dagboek.join(' ').toStdString());
        HuidigDagboek = g.dagboek;
        frmBoekhouding::BerekenDagboeksaldo(&scherm);
        EXPECT_EQ(DagboekSaldo.InCenten(), g.saldo);
        EXPECT_EQ(DagboekVerschil.InCenten(), g.saldo);
    }
    // No line belongs to this journal, and the -700 expected is what the opening-balance case left
    // in DagboekSaldo, so that case has to stay the last in the table.
    HuidigDagboek = {"FAKTUU", "F", "1300"};
    frmBoekhouding::BerekenDagboeksaldo(&scherm);
    EXPECT_EQ(DagboekSaldo.InCenten(), -700);
}

TEST_F(DagboekSaldoTest, FollowUpGivesTheTouchedAccountsWhatTheFullComputationGivesThem) {
    // A memorial line moved from 4000 to 4100; a line outside the booking period counts nowhere,
    // as in the full computation of the period.
    Lijn oud = L("MEMORI", "N", 4000, 0, 1000);
    oud.datum = "2019-01-01";
    ASSERT_TRUE(Voeg(*db, oud));
    ASSERT_TRUE(Voeg(*db, L("MEMORI", "N", 4100, 0, 2500)));
    // Both totals start out wrong on purpose: the 0 and 2500 below can only come from recomputing
    // the old account as well as the new one.
    ASSERT_TRUE(Rekening(*db, 4000, 99999));
    ASSERT_TRUE(Rekening(*db, 4100, 99999));
    HuidigDagboek = {"MEMORI", "N", "0"};
    HuidigRekeningNummer = "4100";
    VorigRekeningNummer = "4000";
    ASSERT_TRUE(frmBoekhouding::PasGrootBoekRekeningenaan(nullptr));
    EXPECT_EQ(Totaal(*db, 4000), 0);
    EXPECT_EQ(Totaal(*db, 4100), 2500);

    // A debtor's sales line moved from 8001 to 4100, a line on the debtors' account and a cash
    // line on the VAT account.
    ASSERT_TRUE(Rekening(*db, 8001, 77777));
    Lijn verkoop = L("VERKOO", "V", 4100, 1300, 4000);
    verkoop.sub = "D", verkoop.relat = 12, verkoop.btwrek = 1701, verkoop.btwCenten = 840,
    verkoop.faktuur = 5;
    ASSERT_TRUE(Voeg(*db, verkoop));
    ASSERT_TRUE(Voeg(*db, L("VERKOO", "V", 1300, 0, 3000)));
    ASSERT_TRUE(Voeg(*db, L("KAS", "N", 1701, 1000, 100)));
    HuidigDagboek = {"VERKOO", "V", "1300"};
    HuidigRekeningNummer = "4100";
    VorigRekeningNummer = "8001";
    HuidigRelatieNummer = 12;
    HuidigFactuurNummer = "5";
    // The list must reach index 7, whose empty text the call replaces with "0".
    OudeCelTeksten = QStringList(10, QString());
    ASSERT_TRUE(frmBoekhouding::PasGrootBoekRekeningenaan(nullptr));
    EXPECT_EQ(Totaal(*db, 8001), 0);
    EXPECT_EQ(Totaal(*db, 4100), 2500 + 4000 + 840); // a relation line: amount and VAT
    EXPECT_EQ(Totaal(*db, 1300), 3000 - 4000);       // own lines less those booked against it
    EXPECT_EQ(Totaal(*db, 1701), 100 - 840);         // its own line, less the debtor line's VAT
    EXPECT_EQ(OudeCelTeksten[7], "0");
    // The follow-up also leaves the collective accounts filled in, creditors first and debtors
    // second.
    EXPECT_EQ(CenDSubAdminRekening[0], 1600);
    EXPECT_EQ(CenDSubAdminRekening[1], 1300);
}
