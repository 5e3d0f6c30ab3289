// Box 5b of the return on invoiced turnover belongs to an administration that invoices: on the
// administration of every line shape, with its invoicing journal emptied or moved to another
// year, the boxes worked out by hand from the stored lines.
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "bookkeeping/vat/BTWAangifte.h"
#include "support/AlleRegelVormen.h"

using namespace module1ext;

class FactuurAangifteVoorbelastingTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        DecimaalTeken = ",";
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
};

TEST_F(FactuurAangifteVoorbelastingTest, InputTaxCountsOnlyWhenTheInvoicingJournalHoldsALine) {
    // The input tax of the year by hand: the office costs in cash (10,50 on 1703) and the two
    // purchases (42,00 at 21 %, 33,03 at 9 %): 85,53, so 86 in whole euros.
    const struct {
        const char* naam;
        const char* wijziging; // what becomes of the invoicing journal's lines
        qint64 vijfB;
    } gevallen[] = {
        // Sales booked in the sales journal, nothing invoiced: no turnover on this return, and
        // the input tax alone would make it a claim of 86.
        {"geen facturen", "DELETE FROM TABELB WHERE DB_Soort = 'F'", 0},
        // Invoices of another year only: the administration invoices, so its input tax counts.
        {"facturen van 2023", "UPDATE TABELB SET Datum = '2023-06-30' WHERE DB_Soort = 'F'", 86},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        platform::Transaction tx(db());
        ASSERT_TRUE(db().Exec(QString::fromLatin1(g.wijziging)));
        const auto r = BTWAangifte::Bereken(BTWAangifte::Soort::Factuur, db(), AlleRegelVormen::Van,
                                            AlleRegelVormen::Tot);
        ASSERT_TRUE(r.aangifte) << r.fout.toStdString();
        const auto& a = *r.aangifte;
        // No invoice line in the period: no turnover and no VAT due.
        EXPECT_EQ(a.hoog.omzet + a.laag.omzet + a.nul.omzet + a.buitenland + a.totaal, 0);
        EXPECT_EQ(a.geboekt5a, 0);
        EXPECT_EQ(a.berekend5a, 0);
        EXPECT_EQ(a.geboekt5b, g.vijfB);
        EXPECT_EQ(a.berekend5b, g.vijfB * 100);
        EXPECT_EQ(a.geboekt5g, -g.vijfB);
        EXPECT_EQ(a.berekend5g, -g.vijfB * 100);
        tx.Rollback();
    }
}
