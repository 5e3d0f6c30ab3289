// Every items list counts what a relation's lines move on its collective account, combined
// bookings included, and nothing for lines without a relation: checked against the ledger and
// against a plain SQL sum per relation, through the screens as their menus open them.

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/Aanmaning.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QPushButton>

using namespace module1ext;

class RelatieAandeelTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        BedrijfsNaam = "Bedrijf BV";
        Aanmaning::Klok = [] { return QDate(2024, 12, 31); };
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Veertig", "J", 14));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, "Eenenveertig", "J", 14));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 30, "Leverancier"));
        // The line shapes as the booking screen and the invoices store them (cents):
        const BoekingTest::Lijn lijnen[] = {
            // invoice 101 of 300.00 to debtor 40, paid 100.00 by bank
            {.s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 40, .faktuur = 101, .centen = 30000},
            {.s = "BANK", .soort = "N", .reken = 1300, .tegen = 1020, .sub = "D", .relat = 40, .faktuur = 101,
             .centen = -10000},
            // a combined sale of 121.00 to debtor 40 on a revenue line, against the debtors' account
            {.s = "VERKOO", .soort = "V", .reken = 8001, .tegen = 1300, .relat = 40, .faktuur = 102,
             .centen = -12100, .code = 1, .btwrek = 1701, .btwCenten = 2100},
            // bank lines without a relation
            {.s = "BANK", .soort = "N", .reken = 4000, .tegen = 1020, .centen = 17500},
            {.s = "BANK", .soort = "N", .reken = 4300, .tegen = 1020, .faktuur = 101, .centen = 2500},
            // a cash sale naming debtor 41 that never touches the debtors' account
            {.s = "KAS", .soort = "N", .reken = 8001, .tegen = 1000, .relat = 41, .faktuur = 103, .centen = -5000},
            // invoice 104 of 50.00 to debtor 41
            {.s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 41, .faktuur = 104, .centen = 5000},
            // a combined purchase of 400.00 from creditor 30 (VAT part stored turned), and a plain
            // one of 242.00 on the creditors' account, paid
            {.s = "INKOOP", .soort = "I", .reken = 7001, .tegen = 1600, .relat = 30, .faktuur = 201,
             .centen = 40000, .code = 4, .btwrek = 1704, .btwCenten = -3303},
            {.s = "INKOOP", .soort = "I", .reken = 1600, .sub = "C", .relat = 30, .faktuur = 202, .centen = -24200},
            {.s = "BANK", .soort = "N", .reken = 1600, .tegen = 1020, .sub = "C", .relat = 30, .faktuur = 202,
             .centen = 24200},
        };
        qint64 regel = 0;
        for (BoekingTest::Lijn l : lijnen) {
            l.regel = ++regel;
            l.datum = "2024-03-0" + QString::number(regel % 9 + 1);
            ASSERT_TRUE(BoekingTest::Voeg(db(), l));
        }
    }
    void TearDown() override {
        Aanmaning::Klok = nullptr;
        RelatieTest::TearDown();
    }
    // Each relation's share of the collective account, straight from the lines: a line on it
    // counts its amount, a purchase or sales line posted against it the amount turned.
    std::map<qint64, qint64> Aandelen(qint64 rekening) {
        std::map<qint64, qint64> uit;
        auto q = db().Query("SELECT Relat, sum(CASE WHEN Reken = ? THEN Bedrag "
                            "WHEN Tegen_REKE = ? AND DB_Soort IN ('I', 'V') THEN -Bedrag ELSE 0 END) "
                            "FROM TABELB WHERE Relat <> 0 GROUP BY Relat",
                            {rekening, rekening});
        while (q && q->next())
            uit[q->value(0).toLongLong()] = q->value(1).toLongLong();
        return uit;
    }
    // The account's total as the ledger computes it.
    qint64 Grootboek(qint64 rekening) {
        const auto r = PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31), {1600, 1300});
        EXPECT_EQ(r.uitkomst, PeriodeCijfers::Uitkomst::Berekend);
        return db().Scalar("SELECT bedrag FROM TABELR WHERE reken = ?", {rekening}).toLongLong();
    }
    static QString Euro(qint64 centen) { return platform::Bedrag::Centen(centen).Tekst(); }
    static QStringList Kolom(platform::FlexGrid* g, int k) {
        QStringList uit;
        for (int r = 1; r < g->Rows(); ++r)
            uit << g->TextMatrix(r, k);
        return uit;
    }
};

TEST_F(RelatieAandeelTest, EachDebtorsItemsSumToItsShareOfTheDebtorsAccountInEveryList) {
    // By hand: debtor 40 owes 300.00 - 100.00 + 121.00 = 321.00, debtor 41 50.00.
    const auto aandeel = Aandelen(1300);
    EXPECT_EQ(aandeel.at(40), 32100);
    EXPECT_EQ(aandeel.at(41), 5000);
    EXPECT_EQ(Grootboek(1300), aandeel.at(40) + aandeel.at(41));

    // All relations' items: one row per relation, no relation 0, the total that of the account.
    Kies("mnuDebiteurenAlleRelatiesPosten");
    auto& alle = FormRegistry::Get<frmAlleRelatiesPostenNew>();
    ASSERT_TRUE(WachtTot([&] { return alle.isVisible(); })) << Paneel3().toStdString();
    using AP = frmAlleRelatiesPostenNew;
    EXPECT_EQ(Kolom(alle.MSHFlexGrid1, AP::Nr), QStringList({"40", "41", "---------", "Totaal"}));
    EXPECT_EQ(Kolom(alle.MSHFlexGrid1, AP::Saldo),
              QStringList({Euro(32100), Euro(5000), "---------", Euro(37100)}));
    // Its print: three open items, the same total.
    alle.Knop(AP::Afdrukken)->setFocus();
    Toets(Qt::Key_Return);
    const QStringList regels = AfdrukTekst.split("\r\n");
    const QString aantal = regels.value(regels.size() - 2);
    EXPECT_TRUE(aantal.startsWith("Aantal posten: 3")) << aantal.toStdString();
    EXPECT_TRUE(aantal.endsWith(Euro(37100))) << aantal.toStdString();
    alle.Unload();

    // One relation's items, opened as the debtors list opens them (Enter on debtor 40).
    Kies("mnuDebiteurenRelatiePosten");
    auto& lijst = FormRegistry::Get<frmDebiteurenNew>();
    ASSERT_TRUE(lijst.isVisible());
    lijst.MSHFlexGrid1->setFocus();
    lijst.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Return);
    auto& een = FormRegistry::Get<frmRelatiePostenNew>();
    ASSERT_TRUE(WachtTot([&] { return een.isVisible(); })) << Paneel3().toStdString();
    const int laatste = een.MSHFlexGrid1->Rows() - 1;
    EXPECT_EQ(een.MSHFlexGrid1->TextMatrix(laatste, 0), "totaal");
    EXPECT_EQ(een.MSHFlexGrid1->TextMatrix(laatste, frmRelatiePostenNew::Saldo), Euro(32100));
    een.Unload();

    // The dunning list and its letter's total.
    Kies("mnuAanmanenDebiteuren");
    auto& manen = FormRegistry::Get<frmAanmanenRelatiesNew>();
    ASSERT_TRUE(WachtTot([&] { return manen.isVisible(); })) << Paneel3().toStdString();
    using AR = frmAanmanenRelatiesNew;
    EXPECT_EQ(Kolom(manen.MSHFlexGrid1, AR::Nr), QStringList({"40", "41"}));
    EXPECT_EQ(Kolom(manen.Posten(), AR::Saldo), QStringList({Euro(20000), Euro(12100)}));
    bool ok = false;
    QString fout;
    const auto debiteuren = Aanmaning::LeesDebiteuren(40, ok, fout);
    ASSERT_TRUE(ok) << fout.toStdString();
    ASSERT_EQ(debiteuren.size(), 1u);
    EXPECT_EQ(Aanmaning::Totaal(debiteuren[0].Vervallen(Aanmaning::Vandaag(), false)).InCenten(), 32100);
    Aanmaning::Debiteur veertig;
    veertig.nummer = 40;
    veertig.naam = "Veertig";
    const QString brief =
        Aanmaning::Brief(veertig, debiteuren[0].Vervallen(Aanmaning::Vandaag(), false), 0, "", "", "");
    EXPECT_TRUE(brief.contains(Euro(32100))) << brief.toStdString();
}

TEST_F(RelatieAandeelTest, EachCreditorsItemsSumToItsShareOfTheCreditorsAccount) {
    // By hand: creditor 30 is owed 400.00 (the combined purchase); 202 is paid.
    const auto aandeel = Aandelen(1600);
    EXPECT_EQ(aandeel.at(30), -40000);
    EXPECT_EQ(Grootboek(1600), aandeel.at(30));
    Kies("mnuCrediteurenAlleRelatiesPosten");
    auto& alle = FormRegistry::Get<frmAlleRelatiesPostenNew>();
    ASSERT_TRUE(WachtTot([&] { return alle.isVisible(); })) << Paneel3().toStdString();
    using AP = frmAlleRelatiesPostenNew;
    // Shown from the creditor's side.
    EXPECT_EQ(Kolom(alle.MSHFlexGrid1, AP::Nr), QStringList({"30", "---------", "Totaal"}));
    EXPECT_EQ(Kolom(alle.MSHFlexGrid1, AP::Saldo), QStringList({Euro(40000), "---------", Euro(40000)}));
}
