// The invoice's amounts in the administration: the debtor and VAT lines written from the exact
// totals, the period of a balanced invoice, the account totals, the print lines of TABELH and
// the data a print reads from the invoice's own rows.
#include "bookkeeping/invoices/FactuurOpslag.h"
#include "bookkeeping/bookings/MutatieTestFixture.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/KopHoofdenVoetRegels.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "support/WijzigingsTeller.h"

#include <vector>

using namespace module1ext;

// Runs the write-back of an invoice and the reading of its print data against a test database,
// then checks the stored rows. SetUp puts a debtor line and two VAT lines under invoice 125 as
// Regel 1 to 3, so article lines added through lijn start at 4. Most invoice tests then call
// WerkFactuurBij and read back the debtor, VAT and account amounts, which have to cancel out
// against the negative article lines. The print-line tests work on TABELH instead and pass their
// input through shared globals indexed by line number.
class FactuurOpslagTest : public MutatieTest {
  protected:
    void SetUp() override {
        MutatieTest::SetUp();
        // The expected amounts rest on these two rates: 50.00 at 21 % gives 10.50 and 10.00 at 9 %
        // gives 0.90.
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=21 WHERE BTW_ID=1"));
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_PERC12=9 WHERE BTW_ID=2"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
        // Relation 41 serves as the delivery relation: the debtor line carries 40 in relat and 41
        // in art.
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, "Jansen Bouw"));
        // Invoice 125: debtor line, VAT lines of codes 1 and 2, as a new invoice starts.
        voeg({{.regel = 1,
               .s = "FAKTUU",
               .soort = "F",
               .reken = 1300,
               .sub = "D",
               .relat = 40,
               .faktuur = 125,
               .datum = "2024-03-10",
               .oms = "Levering",
               .art = 41},
              {.regel = 2,
               .s = "FAKTUU",
               .soort = "F",
               .reken = 1701,
               .relat = 40,
               .faktuur = 125,
               .datum = "2024-03-10",
               .code = 1,
               .btwrek = 1701},
              {.regel = 3,
               .s = "FAKTUU",
               .soort = "F",
               .reken = 1702,
               .relat = 40,
               .faktuur = 125,
               .datum = "2024-03-10",
               .code = 2,
               .btwrek = 1702}});
    }
    // Takes the amount as the customer owes it and stores it negated, so 5000 becomes -5000 and
    // offsets the positive debtor line.
    void lijn(qint64 regel, qint64 reken, qint64 centen, const QString& oms, qint64 art, int code,
              qint64 btwrek) {
        voeg({{.regel = regel,
               .s = "FAKTUU",
               .soort = "F",
               .reken = reken,
               .sub = "F",
               .relat = 40,
               .faktuur = 125,
               .datum = "2024-03-10",
               .centen = -centen,
               .oms = oms,
               .art = art,
               .code = code,
               .btwrek = btwrek}});
    }
    // An empty amount also reads as 0 here, so a check on 0 does not tell NULL from zero.
    qint64 centen(qint64 regel) { return veld(regel, "Bedrag").toLongLong(); }
    qint64 rekeningTotaal(qint64 reken) {
        return db().Scalar("SELECT bedrag FROM TABELR WHERE reken=?", {reken}).toLongLong();
    }
};

TEST_F(FactuurOpslagTest, TheInvoiceRowsBalanceAndTakeTheMonthOfTheInvoiceDate) {
    // 0.05 at 21 % (VAT 0.0105) and 0.05 at 9 % (0.0045): rounded per class 0.01 and 0.00.
    lijn(4, 8001, 5, FactuurOmschrijving::PakVrijeTekst("a", 1), -1, 1, 1701);
    lijn(5, 8002, 5, FactuurOmschrijving::PakVrijeTekst("b", 2), -1, 2, 1702);
    ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
    // 0.05 + 0.05 net plus 0.01 + 0.00 VAT is 0.11. Rounding the summed VAT of 0.0150 would give
    // 0.12, one cent more than the other rows hold.
    EXPECT_EQ(centen(1), 11);
    EXPECT_EQ(centen(2), -1);
    EXPECT_EQ(centen(3), 0);
    EXPECT_EQ(db().Scalar("SELECT SUM(Bedrag) FROM TABELB WHERE Faktuur=125").toLongLong(), 0);
    // All five rows get period 3, the month of 2024-03-10: the three from SetUp and the two added
    // here.
    EXPECT_EQ(aantal("Faktuur=125 AND periode=3"), 5);
    // FactuurTotalen is shared state that the write-back leaves filled for its caller.
    EXPECT_EQ(FactuurTotalen.Inclusief().InCenten(), 11);
    // The account totals follow: the debtors' account, the VAT account, the revenue accounts.
    EXPECT_EQ(rekeningTotaal(1300), 11);
    EXPECT_EQ(rekeningTotaal(1701), -1);
    EXPECT_EQ(rekeningTotaal(8001), -5);
}

TEST_F(FactuurOpslagTest, TheVatRewriteTouchesOnlyVatLines) {
    // Codes 5 and 6 book on account 0 in the seed; a free-text line stored on account 0 (no
    // revenue account chosen) keeps its amount when the VAT of those classes is written.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELW WHERE BTW_ID IN (5, 6)"));
    // The rows are deleted first so that each code has a single row, on account 0 at rate 0.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC12) VALUES (5, 0, 0), (6, 0, 0)"));
    // Account 0 is now also the VAT account of codes 5 and 6. An update that picked its rows by
    // account alone would overwrite this -5000.
    lijn(4, 0, 5000, FactuurOmschrijving::PakVrijeTekst("Montage", 1), -1, 1, 1701);
    lijn(5, 8001, 1000, FactuurOmschrijving::PakVrijeTekst("Uren", 1), -1, 1, 1701);
    ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
    EXPECT_EQ(centen(4), -5000);
    EXPECT_EQ(centen(2), -1260);
    EXPECT_EQ(centen(1), 7260);
    EXPECT_EQ(db().Scalar("SELECT SUM(Bedrag) FROM TABELB WHERE Faktuur=125").toLongLong(), 0);
}

TEST_F(FactuurOpslagTest, AnInvoiceWhoseRowsStandIsLeftUnwrittenAndEachRowThatDiffersIsWritten) {
    // The accents and the emoji, which takes two UTF-16 units in a QString, must neither stop the
    // sum nor make an unchanged row look different.
    lijn(4, 8001, 5000, FactuurOmschrijving::PakVrijeTekst("Montage één 🛠", 1), -1, 1, 1701);
    lijn(5, 8002, 1000, FactuurOmschrijving::PakVrijeTekst("Uren café", 2), -1, 2, 1702);
    ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
    // Reads everything from the database again at each call, so it can be compared before and
    // after a pass.
    const auto staat = [&] {
        return std::vector<qint64>{centen(1),
                                   centen(2),
                                   centen(3),
                                   aantal("Faktuur=125 AND periode=3"),
                                   rekeningTotaal(1300),
                                   rekeningTotaal(1701),
                                   rekeningTotaal(1702)};
    };
    // Net 50.00 and 10.00 with VAT 10.50 and 0.90 make 71.40. Each account total equals its one
    // row, because no other invoice is booked on these accounts.
    const std::vector<qint64> goed{7140, -1050, -90, 5, 7140, -1050, -90};
    ASSERT_EQ(staat(), goed);

    // Nothing differs (the editor closed after its saves): no page written, so the commit does
    // not wait for the disk, and the amounts and totals are those of the first pass.
    const quint32 voor = WijzigingsTeller(db().Path());
    // If the counter read 0 both times, the comparison below would pass without proving anything.
    ASSERT_NE(voor, 0u);
    ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
    EXPECT_EQ(WijzigingsTeller(db().Path()), voor);
    EXPECT_EQ(staat(), goed);
    // The shared totals must be right even when the pass had nothing to write.
    EXPECT_EQ(FactuurTotalen.Inclusief().InCenten(), 7140);

    // A row that differs in any way the pass sets is written, and only then.
    const struct {
        const char* wat;
        // Wrong and empty values are separate cases because a plain SQL comparison with NULL is
        // not true: a pass that selected rows with <> would skip the empty ones.
        const char* sql;
    } gevallen[] = {
        {"debtor line's amount", "UPDATE TABELB SET Bedrag=0 WHERE Regel=1"},
        {"debtor line's amount empty", "UPDATE TABELB SET Bedrag=NULL WHERE Regel=1"},
        {"one VAT line's amount", "UPDATE TABELB SET Bedrag=-1049 WHERE Regel=2"},
        {"the other VAT line's amount empty", "UPDATE TABELB SET Bedrag=NULL WHERE Regel=3"},
        {"one line's period", "UPDATE TABELB SET periode=7 WHERE Regel=5"},
        {"every line's period empty", "UPDATE TABELB SET periode=NULL WHERE Faktuur=125"},
    };
    // Each round ends repaired, so the next case starts from the good state and the damage does
    // not pile up.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        ASSERT_TRUE(db().Exec(g.sql));
        ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
        // Read after the repair, so that the second pass is measured alone and must leave the
        // counter as it is.
        const quint32 na = WijzigingsTeller(db().Path());
        // The account totals are part of this check: a repair that added the debtor amount again
        // would show 14280 instead of 7140 on account 1300.
        EXPECT_EQ(staat(), goed);
        ASSERT_TRUE(FactuurOpslag::WerkFactuurBij(125)) << db().LastError().toStdString();
        EXPECT_EQ(WijzigingsTeller(db().Path()), na);
    }
}

TEST_F(FactuurOpslagTest, AnUnreadableLineChangesNothingAndSaysWhich) {
    // This description is too short to hold a VAT code in its thirtieth place, so the line has no
    // readable class.
    lijn(4, 8001, 1000, "kapot", -1, 1, 1701);
    EXPECT_FALSE(FactuurOpslag::WerkFactuurBij(125));
    EXPECT_TRUE(db().LastError().contains("regel 4")) << db().LastError().toStdString();
    EXPECT_EQ(centen(1), 0);
    EXPECT_EQ(aantal("Faktuur=125 AND periode=3"), 0);
}

TEST_F(FactuurOpslagTest, APrintReadsTheInvoicesOwnDebtorAndDeliveryRelation) {
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET deb_inclus='J', init='Installatie' WHERE num=40"));
    ASSERT_TRUE(db().Exec("UPDATE TABELD SET naam='Jansen Bouw', adres='Kade 7' WHERE num=41"));
    // The apostrophe goes in as a bound value, so it needs no doubling in the SQL.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Omschrijv=? WHERE Regel=1", {"'t Hoekje"}));
    // Quantity and price are in thousandths: 2.500 x 10.000 is 25.00, the same 2500 centen that is
    // stored as the amount.
    lijn(4, 8001, 2500, *FactuurOmschrijving::PakArtikel({2500, 10000, 0, 1}), 1, 1, 1701);
    // What another screen read last must not matter.
    DebiteurGegevens = {};
    // This is the opposite of what debtor 40 has, so the true below can only come from the
    // invoice's own debtor.
    DebiteurGegevens.deb_inclus = "N";
    const auto f = FactuurOpslag::LeesAfdruk(125, "Factuur");
    ASSERT_TRUE(f.has_value()) << db().LastError().toStdString();
    EXPECT_TRUE(f->inclusief);
    EXPECT_TRUE(f->afleverBlok);
    EXPECT_EQ(f->afleverAdres.naam1, "Jansen Bouw");
    EXPECT_EQ(f->afleverAdres.adres, "Kade 7");
    EXPECT_EQ(f->factuurAdres.naam2, "Installatie");
    EXPECT_EQ(f->betreft, "'t Hoekje");
    EXPECT_EQ(f->datum, "10-03-2024");
    ASSERT_EQ(f->regels.size(), 1u);
    // 25.00 plus 21 % VAT of 5.25.
    EXPECT_EQ(f->totalen.Inclusief().InCenten(), 3025);
    EXPECT_FALSE(FactuurOpslag::LeesAfdruk(999, "Factuur").has_value());
}

TEST_F(FactuurOpslagTest, PrintLinesAreStoredAsTypedAndCutToSeventyFour) {
    KopHoofdenVoetRegels k;
    KopVoetRegelTeksten[1] = "Kelly's Techniek";
    // A lower-case alignment is accepted and stored as a capital.
    KopVoetRegelUitlijning[1] = "l";
    ASSERT_TRUE(k.ReplaceKopHoofdenVoetRegels(1)) << db().LastError().toStdString();
    // This makes 80 characters with the apostrophe in place 74. If it were doubled before the cut,
    // the count would shift; here it must survive as the last character.
    KopVoetRegelTeksten[2] = QString(73, 'x') + "'" + "yyyyyy";
    KopVoetRegelUitlijning[2] = "R";
    ASSERT_TRUE(k.ReplaceKopHoofdenVoetRegels(2));
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=1").toString(),
              "Kelly's Techniek");
    EXPECT_EQ(db().Scalar("SELECT LinksofRechts FROM TABELH WHERE RegelNummer=1").toString(), "L");
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=2").toString(),
              QString(73, 'x') + "'");

    // A group is written whole or not at all: a bad alignment on line 20 keeps 16 unchanged.
    for (int n = 16; n <= 30; ++n) {
        KopVoetRegelTeksten[n] = QStringLiteral("voet %1").arg(n);
        KopVoetRegelUitlijning[n] = n == 20 ? "links" : "L";
    }
    // The number passed is the first line of the group; this one runs from 16 to 30.
    EXPECT_FALSE(KopHoofdenVoetRegels::BewaarGroep(16));
    EXPECT_TRUE(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=16").isNull());
    KopVoetRegelUitlijning[20] = "L";
    ASSERT_TRUE(KopHoofdenVoetRegels::BewaarGroep(16));

    HuidigeMenuKnop = "menuknop61";
    HuidigeSubKnop = "Factuur";
    k.BepaalKopHoofdenVoetTekst();
    EXPECT_TRUE(KopRegelTekst.startsWith("\r\nKelly's Techniek\r\n"));
    EXPECT_TRUE(VoetRegelTekst.startsWith("voet 16\r\n"));
}

TEST_F(FactuurOpslagTest, AMissingRowOfAGroupIsMade) {
    // Both gaps lie inside the group 46 to 60, so the rows around them must be kept while the
    // missing ones are added.
    ASSERT_TRUE(db().Exec("DELETE FROM TABELH WHERE RegelNummer IN (47, 52)"));
    ASSERT_TRUE(KopHoofdenVoetRegels::MaakOntbrekendeRegels(46));
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELH WHERE RegelNummer BETWEEN 46 AND 60").toInt(), 15);
    // The total of 75 shows that no existing row was doubled and no other group gained one.
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELH").toInt(), 75);
}
