// On the administration of every line shape, both VAT returns give the boxes worked out by hand
// from the stored lines, and each relation's items sum to its share of the collective account,
// the share taken with plain SQL from the lines and the shares adding up to the ledger's total.
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "bookkeeping/reports/frmICLeveringenNew.h"
#include "bookkeeping/vat/BTWAangifte.h"
#include "bookkeeping/vat/frmBTWOmzetNew.h"
#include "support/AlleRegelVormen.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

using namespace module1ext;

namespace {

// The ledger-based return's boxes worked out by hand from the lines.
void VakkenGrootboek(const BTWAangifte::Aangifte& a) {
    // 1a booked VAT: the invoices' VAT on 1701, rounded to euros first (21,00 - 10,50 = 10,50
    // gives 11), plus the combined sales' 10,50: 21,50, which is 22 in whole euros. The turnover
    // is the one the booked VAT implies at 21 %: 22 / 0,21 = 104,76, so 105; the computed VAT
    // 105 x 21 % = 22,05.
    EXPECT_EQ(a.hoog.geboekt, 22);
    EXPECT_EQ(a.hoog.omzet, 105);
    EXPECT_EQ(a.hoog.berekend, 2205);
    // 1b: invoices 4,50 gives 5, plus combined sale 18,00 and cash sale 9,00: 32,00, so 32;
    // turnover 32 / 0,09 = 355,56, so 356; computed 356 x 9 % = 32,04.
    EXPECT_EQ(a.laag.geboekt, 32);
    EXPECT_EQ(a.laag.omzet, 356);
    EXPECT_EQ(a.laag.berekend, 3204);
    // nothing at the codes 5 and 6
    EXPECT_EQ(a.btw5.omzet, 0);
    EXPECT_EQ(a.btw6.omzet, 0);
    // 3: the invoice of 500,00 to the Belgian debtor and the combined sale of 200,00 to it on
    // 8201; 1e: the invoice's code-0 line is foreign, so nothing is left at the zero rate at home.
    EXPECT_EQ(a.buitenland, 700);
    EXPECT_EQ(a.nul.omzet, 0);
    EXPECT_EQ(a.totaal, 105 + 356 + 700);
    // 5a: 22 + 32 = 54 booked; 22,05 + 32,04 = 54,09 computed.
    EXPECT_EQ(a.geboekt5a, 54);
    EXPECT_EQ(a.berekend5a, 5409);
    // 5b, positive: 10,50 (cash, high) + 42,00 (purchase, high) + 33,03 (purchase, low) = 85,53,
    // so 86; the computed column takes it as booked.
    EXPECT_EQ(a.geboekt5b, 86);
    EXPECT_EQ(a.berekend5b, 8600);
    // 5g = 5a - 5b: 54 - 86 = -32 to reclaim; computed 54,09 - 86,00 = -31,91.
    EXPECT_EQ(a.geboekt5g, -32);
    EXPECT_EQ(a.berekend5g, -3191);
}

// The invoice-based return's boxes worked out by hand from the lines.
void VakkenFactuur(const BTWAangifte::Aangifte& a) {
    // 1a: the article lines of code 1, -100,00 + 50,00 credited, are 50 of turnover; computed
    // 50 x 21 % = 10,50; booked the invoices' VAT on 1701, -21,00 + 10,50 turned: 10,50, cut to
    // whole euros toward zero: 10.
    EXPECT_EQ(a.hoog.omzet, 50);
    EXPECT_EQ(a.hoog.berekend, 1050);
    EXPECT_EQ(a.hoog.geboekt, 10);
    // 1b: the free-text line of 50,00 at code 2; computed 50 x 9 % = 4,50; booked 4,50, so 4.
    EXPECT_EQ(a.laag.omzet, 50);
    EXPECT_EQ(a.laag.berekend, 450);
    EXPECT_EQ(a.laag.geboekt, 4);
    EXPECT_EQ(a.btw5.omzet, 0);
    EXPECT_EQ(a.btw6.omzet, 0);
    // 3: the debtor line of the IC invoice, 500; 1e: the code-0 lines (500) less the foreign
    // ones (500) = 0.
    EXPECT_EQ(a.buitenland, 500);
    EXPECT_EQ(a.nul.omzet, 0);
    EXPECT_EQ(a.totaal, 50 + 50 + 500);
    // 5a: 10 + 4 = 14 booked; 10,50 + 4,50 = 15,00 computed.
    EXPECT_EQ(a.geboekt5a, 14);
    EXPECT_EQ(a.berekend5a, 1500);
    // 5b as on the ledger return: 85,53, so 86, positive.
    EXPECT_EQ(a.geboekt5b, 86);
    EXPECT_EQ(a.berekend5b, 8600);
    // 5g = 14 - 86 = -72; computed 15,00 - 86,00 = -71,00.
    EXPECT_EQ(a.geboekt5g, -72);
    EXPECT_EQ(a.berekend5g, -7100);
}

} // namespace

class AlleVormenAangifteTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
    BTWAangifte::Aangifte Aangifte(BTWAangifte::Soort soort) {
        const auto r = BTWAangifte::Bereken(soort, db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
        EXPECT_TRUE(r.aangifte) << r.fout.toStdString();
        EXPECT_TRUE(r.aangifte && r.aangifte->waarschuwing.isEmpty());
        return r.aangifte.value_or(BTWAangifte::Aangifte{});
    }
    // Cents of one plain SQL sum over the year's lines.
    qint64 Som(const char* wat, const char* waar) {
        return db()
            .Scalar(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM TABELB WHERE %2 AND "
                                   "Datum BETWEEN '2024-01-01' AND '2024-12-31'")
                        .arg(QLatin1String(wat), QLatin1String(waar)))
            .toLongLong();
    }
    // Per relation (0: lines without one), what its lines move on the collective account, as a
    // bookkeeper reads the lines: a line on the account its amount; a purchase or sales line
    // posted against it with the relation on another account the amount turned; a normal
    // journal's line posted against it its amount and VAT turned.
    std::map<qint64, qint64> Aandelen(qint64 rekening) {
        std::map<qint64, qint64> uit;
        auto q = db().Query(
            "SELECT Relat, sum(CASE WHEN Reken = ? THEN Bedrag "
            "WHEN Tegen_REKE = ? AND DB_Soort IN ('I', 'V') THEN -Bedrag "
            "WHEN Tegen_REKE = ? AND DB_Soort = 'N' THEN -(Bedrag + coalesce(BTW_BEDRAG, 0)) ELSE 0 END) "
            "FROM TABELB WHERE Datum BETWEEN '2024-01-01' AND '2024-12-31' AND coalesce(DICHT, 0) = 0 "
            "GROUP BY Relat",
            {rekening, rekening, rekening});
        while (q && q->next())
            if (q->value(1).toLongLong() != 0) uit[q->value(0).toLongLong()] = q->value(1).toLongLong();
        return uit;
    }
    // The all-relations items list as its menu opens it: relation number -> Saldo text.
    std::map<std::string, std::string> AlleRelatiesPosten(const char* menu) {
        Kies(menu);
        auto& s = FormRegistry::Get<frmAlleRelatiesPostenNew>();
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        std::map<std::string, std::string> uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            uit[s.MSHFlexGrid1->TextMatrix(r, frmAlleRelatiesPostenNew::Nr).toStdString()] =
                s.MSHFlexGrid1->TextMatrix(r, frmAlleRelatiesPostenNew::Saldo).toStdString();
        s.Unload();
        return uit;
    }
    // One relation's items as its list opens them: `omlaag` rows down the relations list, Enter;
    // the Saldo of the total row.
    template <class Lijst> std::string RelatiePostenTotaal(const char* menu, int omlaag) {
        Kies(menu);
        auto& lijst = FormRegistry::Get<Lijst>();
        EXPECT_TRUE(WachtTot([&] { return lijst.isVisible(); })) << Paneel3().toStdString();
        lijst.MSHFlexGrid1->setFocus();
        lijst.clsmshflexgrid.fg_GotFocus();
        for (int i = 0; i < omlaag; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        auto& een = FormRegistry::Get<frmRelatiePostenNew>();
        EXPECT_TRUE(WachtTot([&] { return een.isVisible(); })) << Paneel3().toStdString();
        const int laatste = een.MSHFlexGrid1->Rows() - 1;
        EXPECT_EQ(een.MSHFlexGrid1->TextMatrix(laatste, 0), "totaal");
        const QString saldo = een.MSHFlexGrid1->TextMatrix(laatste, frmRelatiePostenNew::Saldo);
        een.Unload();
        lijst.Unload();
        return saldo.toStdString();
    }
    static std::string Euro(qint64 centen) { return platform::Bedrag::Centen(centen).Tekst().toStdString(); }
};

// The sales and input VAT of the year as the lines store it (cents, plain SQL), which the hand
// figures of the returns start from. Sales VAT due is credit (negative on the VAT account).
TEST_F(AlleVormenAangifteTest, TheLinesStoreTheVatTheHandFiguresStartFrom) {
    // high rate, 21 %: the combined sale of 121,00 keeps its VAT part turned (+21,00) and its
    // credit note of 60,50 -10,50, so 10,50 due; the invoices' VAT lines on 1701 -21,00 + 10,50
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'V' AND BTW_REK = 1701"), 1050);
    EXPECT_EQ(Som("Bedrag", "DB_Soort = 'F' AND Reken = 1701"), -1050);
    // low rate, 9 %: the combined sale of 218,00 (+18,00), the cash sale of 109,00 stored net
    // (-9,00), the invoice's free-text line of 50,00 (VAT line -4,50)
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'V' AND BTW_REK = 1702"), 1800);
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'N' AND BTW_REK = 1702"), -900);
    EXPECT_EQ(Som("Bedrag", "DB_Soort = 'F' AND Reken = 1702"), -450);
    // the invoices' article lines by the code in the description's 30th character: code 1
    // -100,00 + 50,00 (the credit invoice), code 2 -50,00, code 0 -500,00 (the IC supply)
    EXPECT_EQ(Som("Bedrag", "DB_Soort = 'F' AND SubAdmin = 'F' AND substr(Omschrijv, 30, 1) = '1'"), -5000);
    EXPECT_EQ(Som("Bedrag", "DB_Soort = 'F' AND SubAdmin = 'F' AND substr(Omschrijv, 30, 1) = '2'"), -5000);
    EXPECT_EQ(Som("Bedrag", "DB_Soort = 'F' AND SubAdmin = 'F' AND substr(Omschrijv, 30, 1) = '0'"), -50000);
    // input VAT: the office costs of 60,50 in cash (+10,50 on 1703); the purchases of 242,00 at
    // 21 % and 400,00 at 9 % keep their VAT parts negative (-42,00, -33,03)
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'N' AND BTW_REK = 1703"), 1050);
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'I' AND BTW_REK = 1703"), -4200);
    EXPECT_EQ(Som("BTW_BEDRAG", "DB_Soort = 'I' AND BTW_REK = 1704"), -3303);
    // nothing else carries VAT
    EXPECT_EQ(Som("abs(BTW_BEDRAG)", "BTW_REK NOT IN (1701, 1702, 1703, 1704)"), 0);
}

TEST_F(AlleVormenAangifteTest, TheLedgerReturnGivesTheHandComputedBoxes) {
    VakkenGrootboek(Aangifte(BTWAangifte::Soort::Grootboek));
}

TEST_F(AlleVormenAangifteTest, TheInvoiceReturnGivesTheHandComputedBoxes) {
    VakkenFactuur(Aangifte(BTWAangifte::Soort::Factuur));
}

// How the returns' statement reads the line table (`b`) for the year: "SCAN b" in one pass, or
// the plan line of the index it walks.
std::string PeriodeLeesWijze(platform::Database& db) {
    auto q = db.Query("EXPLAIN QUERY PLAN " +
                          BTWAangifte::PeriodeSql(db, AlleRegelVormen::Van, AlleRegelVormen::Tot),
                      {AlleRegelVormen::CrediteurenRekening, AlleRegelVormen::DebiteurenRekening,
                       "2024-01-01", "2024-12-31"});
    while (q && q->next()) {
        const QString regel = q->value(3).toString();
        if (regel.startsWith("SCAN b") || regel.startsWith("SEARCH b ")) return regel.toStdString();
    }
    return "geen plan";
}

// The year spans the booked dates and is read in one pass over the table; lines booked years
// before and after make it a small part of them, and it is read through the date index. Both
// reads give the hand figures (the lines outside the year count for neither return).
TEST_F(AlleVormenAangifteTest, BothReadsOfThePeriodGiveTheHandComputedBoxes) {
    EXPECT_EQ(PeriodeLeesWijze(db()), "SCAN b");
    VakkenGrootboek(Aangifte(BTWAangifte::Soort::Grootboek));
    VakkenFactuur(Aangifte(BTWAangifte::Soort::Factuur));
    for (const char* datum : {"2010-06-30", "2040-01-01"})
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 900,
                                             .s = "VERKOO",
                                             .soort = "V",
                                             .reken = 8001,
                                             .sub = "D",
                                             .relat = AlleRegelVormen::IcDebiteur,
                                             .datum = datum,
                                             .centen = -12100,
                                             .code = 1,
                                             .btwrek = 1701,
                                             .btwCenten = 2100}));
    EXPECT_EQ(PeriodeLeesWijze(db()).rfind("SEARCH b USING INDEX indxTABELB_Datum", 0), 0u)
        << PeriodeLeesWijze(db());
    VakkenGrootboek(Aangifte(BTWAangifte::Soort::Grootboek));
    VakkenFactuur(Aangifte(BTWAangifte::Soort::Factuur));
}

// A line stored with a fraction of a cent leaves the sums to SQLite's arithmetic; it still counts:
// 0,4 cent more on the office costs' input VAT and on an article line of code 1 rounds to the
// same euros, so the boxes are the hand figures (a line left out would take 10,50 off box 5b, or
// 100,00 off the invoice return's row 1a).
TEST_F(AlleVormenAangifteTest, ALineWithAFractionOfACentStillCountsInBothReturns) {
    ASSERT_TRUE(
        db().Exec("UPDATE TABELB SET BTW_BEDRAG = BTW_BEDRAG + 0.4 WHERE DB_Soort = 'N' AND BTW_REK = 1703"));
    ASSERT_EQ(db().RowsAffected(), 1);
    ASSERT_TRUE(db().Exec(
        "UPDATE TABELB SET Bedrag = Bedrag + 0.4 WHERE rowid = (SELECT min(rowid) FROM TABELB "
        "WHERE DB_Soort = 'F' AND SubAdmin = 'F' AND substr(Omschrijv, 30, 1) = '1' AND Bedrag < 0)"));
    ASSERT_EQ(db().RowsAffected(), 1);
    VakkenGrootboek(Aangifte(BTWAangifte::Soort::Grootboek));
    VakkenFactuur(Aangifte(BTWAangifte::Soort::Factuur));
}

TEST_F(AlleVormenAangifteTest, EachRelationsItemsSumToItsShareOfTheCollectiveAccount) {
    const auto grootboek = AlleRegelVormen::Grootboek(db(), AlleRegelVormen::Van, AlleRegelVormen::Tot);
    const auto telOp = [](const std::map<qint64, qint64>& m) {
        qint64 s = 0;
        for (const auto& [r, c] : m)
            s += c;
        return s;
    };

    // Debtors, by hand. Debtor 40: opening invoice 99 242,00, combined sales 121,00 + 218,00 -
    // 60,50, invoices 175,50 - 60,50, paid 121,00 + 100,00 + 75,50: 339,00 owed. Debtor 41:
    // invoice 500,00, paid 510,00, and the combined sale of 200,00: 190,00 owed.
    const auto debiteuren = Aandelen(AlleRegelVormen::DebiteurenRekening);
    EXPECT_EQ(debiteuren, (std::map<qint64, qint64>{{40, 33900}, {41, 19000}}));
    EXPECT_EQ(telOp(debiteuren), grootboek.at(AlleRegelVormen::DebiteurenRekening));
    EXPECT_EQ(
        AlleRelatiesPosten("mnuDebiteurenAlleRelatiesPosten"),
        (std::map<std::string, std::string>{
            {"40", Euro(33900)}, {"41", Euro(19000)}, {"---------", "---------"}, {"Totaal", Euro(52900)}}));

    EXPECT_EQ(RelatiePostenTotaal<frmDebiteurenNew>("mnuDebiteurenRelatiePosten", 0), Euro(33900));
    EXPECT_EQ(RelatiePostenTotaal<frmDebiteurenNew>("mnuDebiteurenRelatiePosten", 1), Euro(19000));

    // Creditors, by hand. Creditor 20: opening item 501 -150,00, combined purchases -400,00 and
    // -242,00, paid 400,00 + 150,00: 242,00 owed. The imported bank costs of 2,50 land on the
    // creditors' account without a relation: they belong to nobody's items, and with them the
    // shares make up the account.
    const auto crediteuren = Aandelen(AlleRegelVormen::CrediteurenRekening);
    EXPECT_EQ(crediteuren, (std::map<qint64, qint64>{{0, 250}, {20, -24200}}));
    EXPECT_EQ(telOp(crediteuren), grootboek.at(AlleRegelVormen::CrediteurenRekening));
    // The all-relations list shows what is owed to a creditor, from its side.
    EXPECT_EQ(AlleRelatiesPosten("mnuCrediteurenAlleRelatiesPosten"),
              (std::map<std::string, std::string>{
                  {"20", Euro(24200)}, {"---------", "---------"}, {"Totaal", Euro(24200)}}));
    // One creditor's list shows the items as booked on the account, the share itself.
    EXPECT_EQ(RelatiePostenTotaal<frmCrediteurenNew>("mnuCrediteurenRelatiePosten", 0), Euro(-24200));
}

// The intra-community supplies of the year by hand: the Belgian debtor 41's invoice 2024002 of
// 500,00 (20-05-2024) and its combined sale, document 10 of 200,00 on 8201 (25-02-2024). Both IC
// lists and box 3 of the ledger-based return, each opened as its menu opens it, show them.
TEST_F(AlleVormenAangifteTest, TheIcListsAndBox3TakeTheCombinedSaleToTheForeignDebtor) {
    const auto rijen = [](frmICLeveringenNew& s) {
        QStringList uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList rij;
            for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
                rij << s.MSHFlexGrid1->TextMatrix(r, c);
            uit << rij.join('|');
        }
        return uit;
    };
    Kies("mnuICLeveringenperafnemer");
    auto& ic = FormRegistry::Get<frmICLeveringenNew>();
    ASSERT_TRUE(WachtTot([&] { return ic.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(rijen(ic), QStringList({QStringLiteral("41|Café Lumière|BE|0123456749|700,00|1"),
                                      "---------||||---------|", "Totaal||||700,00|"}));
    Kies("mnuICLeveringenperafnemerperfactuur");
    ASSERT_TRUE(WachtTot([&] { return ic.isVisible(); })) << Paneel3().toStdString();
    EXPECT_EQ(rijen(ic),
              QStringList({QStringLiteral("41|Café Lumière|10|25-02-2024|BE|0123456749|200,00|1"),
                           QStringLiteral("41|Café Lumière|2024002|20-05-2024|BE|0123456749|500,00|2"),
                           "---------||||||---------|", "Totaal||||||700,00|"}));
    ic.Unload();

    Kies("mnuBTWOverZichtBTWOmzet1");
    auto& btw = FormRegistry::Get<frmBTWOmzet1New>();
    ASSERT_TRUE(WachtTot([&] { return btw.isVisible(); })) << Paneel3().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), btw.MaskEdBox1(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClicks(QApplication::focusWidget(), "01012024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClicks(QApplication::focusWidget(), "31122024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on Berekenen
    ASSERT_TRUE(WachtTot([] {
        auto* p = FormRegistry::FindByName("frmPreview");
        return p && static_cast<QWidget*>(p)->isVisible();
    }));
    EXPECT_EQ(btw.MSHFlexGrid1->TextMatrix(6, 1).toStdString(), "Buitenland");
    EXPECT_EQ(btw.MSHFlexGrid1->TextMatrix(6, 2), "700");
    if (auto* p = qobject_cast<Form*>(FormRegistry::FindByName("frmPreview"))) p->Unload();
}
