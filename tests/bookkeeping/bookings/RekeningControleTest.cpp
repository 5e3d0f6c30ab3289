#include "bookkeeping/bookings/GrootboekTestHelpers.h"
#include "bookkeeping/bookings/RekeningControle.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/frmControleRekeningenNew.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/AlleRegelVormen.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QTest>

using namespace module1ext;
using BoekingTest::Lijn;
using BoekingTest::Voeg;
using GrootboekTest::Dagboek;
using GrootboekTest::Rekening;

class RekeningControleTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = TagBoekhouding;
        MDIForm1::Instance().show();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("RC.db")));
        db = DatabaseVerbinding.get();
        // Only the journals a test makes, and a chart whose totals agree with no lines.
        ASSERT_TRUE(db->Exec("DELETE FROM TABELC"));
        ASSERT_TRUE(db->Exec("UPDATE TABELR SET bedrag = 0"));
        ASSERT_TRUE(Rekening(*db, 1100));
        ASSERT_TRUE(BoekingTest::Relatie(*db, "TABELD", 10, "Klant"));
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
    }
    Lijn L(const QString& s, const QString& soort, qint64 reken, qint64 tegen, qint64 centen) {
        Lijn l;
        l.regel = ++regel, l.s = s, l.soort = soort, l.reken = reken, l.tegen = tegen, l.centen = centen;
        return l;
    }
    Lijn Factuur(qint64 nummer, qint64 centen) {
        Lijn l = L("FAKTUU", "F", 8001, 0, centen);
        l.faktuur = nummer, l.relat = 10, l.sub = "D";
        return l;
    }
    QStringList Rijen() {
        auto& f = FormRegistry::Get<frmControleRekeningenNew>();
        QStringList uit;
        if (!f.IsLoaded()) return uit;
        for (int r = 1; r < f.MSHFlexGrid1->Rows(); ++r)
            if (!f.MSHFlexGrid1->TextMatrix(r, 0).isEmpty())
                uit << f.MSHFlexGrid1->TextMatrix(r, 0) + "=" + f.MSHFlexGrid1->TextMatrix(r, 1);
        return uit;
    }
    platform::Database* db = nullptr;
    qint64 regel = 0;
};

TEST_F(RekeningControleTest, BankJournalDifferenceAsTheWorkedExample) {
    ASSERT_TRUE(Dagboek(*db, "BANK", "N", 1100));
    ASSERT_TRUE(Voeg(*db, L("BAL", "B", 1100, 0, 10000)));
    ASSERT_TRUE(Voeg(*db, L("BANK", "N", 4000, 1100, 20000)));
    ASSERT_TRUE(Voeg(*db, L("BANK", "N", 4000, 1100, 5000)));
    ASSERT_TRUE(Rekening(*db, 1100, -20000));
    int f5 = 116;
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Rijen(), QStringList{"BANK=50,00"});
    EXPECT_EQ(HuidigDagboek.value(0), "BANK");
    EXPECT_EQ(DagboekSaldo.InCenten(), -15000);
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");

    // Any key but F1 and F5 closes the list.
    auto& lijst = FormRegistry::Get<frmControleRekeningenNew>();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(lijst.IsLoaded());
    lijst.MSHFlexGrid1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_FALSE(lijst.IsLoaded());

    // Lines booked straight on the contra account that match its stored total: no row.
    ASSERT_TRUE(Rekening(*db, 1100, 10000));
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Rijen(), QStringList{});
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);
}

TEST_F(RekeningControleTest, EveryJournalAndTheLastInvoiceAreTested) {
    ASSERT_TRUE(Dagboek(*db, "FAKTUU", "F", 1300));
    // 21 purchase journals out of balance, each against an account with lines of its own.
    QStringList verwacht{"FAKTUU=7,00"};
    for (int i = 1; i <= 21; ++i) {
        const QString code = QStringLiteral("INK%1").arg(i, 2, 10, QChar('0'));
        const qint64 tegen = 40000 + i; // contra accounts above 32767
        ASSERT_TRUE(Rekening(*db, tegen));
        ASSERT_TRUE(Dagboek(*db, code, "I", tegen));
        // A cost line without contra account and without its creditor: 12,50 out of balance.
        ASSERT_TRUE(Voeg(*db, L(code, "I", 7001, 0, -1250)));
        ASSERT_TRUE(Voeg(*db, L("MEMORI", "N", tegen, 0, 500)));
        verwacht << code + "=12,50";
    }
    // Invoices: 10.00 and -3.00 out of balance, one in balance, one of 0.00, and the period's
    // last (highest number) out of balance by 0.01.
    ASSERT_TRUE(Voeg(*db, Factuur(40001, 1000)));
    ASSERT_TRUE(Voeg(*db, Factuur(40002, -300)));
    ASSERT_TRUE(Voeg(*db, Factuur(40003, 500)));
    ASSERT_TRUE(Voeg(*db, Factuur(40003, -500)));
    ASSERT_TRUE(Voeg(*db, Factuur(40004, 0)));
    Lijn laatste = Factuur(40009, 0);
    ASSERT_TRUE(Voeg(*db, laatste));
    laatste = Factuur(40009, 1);
    ASSERT_TRUE(Voeg(*db, laatste));
    verwacht[0] = "FAKTUU=7,01";
    int f5 = 116;
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Rijen(), verwacht);
    EXPECT_EQ(VerschilDagboeken.size(), 22u);
    EXPECT_EQ(
        db->Scalar(
              "SELECT group_concat(CAST(Faktuur AS INTEGER)) FROM (SELECT Faktuur FROM temp.ControleFacturen "
              "ORDER BY Faktuur)")
            .toString(),
        "40001,40002,40009");
    // TABELB itself is not altered for the marks.
    EXPECT_FALSE(db->HasColumn("TABELB", "Controle"));
}

TEST_F(RekeningControleTest, CleanAdministrationIsAnnouncedOnlyOnRequest) {
    ASSERT_TRUE(Dagboek(*db, "FAKTUU", "F", 1300));
    ASSERT_TRUE(Dagboek(*db, "MEMORI", "N", 0));
    ASSERT_TRUE(Voeg(*db, L("MEMORI", "N", 4000, 0, 999))); // a memorial journal out of balance: no row
    ASSERT_TRUE(Voeg(*db, Factuur(1, 100)));
    ASSERT_TRUE(Voeg(*db, Factuur(1, -100)));
    int start = 0;
    WisMelding();
    frmBoekhouding::ControleerRekeningen(start);
    EXPECT_EQ(Paneel3(), GeenMelding);
    EXPECT_FALSE(FormRegistry::Get<frmControleRekeningenNew>().IsLoaded());
    // The check after an unclean close runs through the shell's hook.
    ASSERT_TRUE(ControleerRekeningenActie);
    ControleerRekeningenActie();
    EXPECT_EQ(Paneel3(), GeenMelding);
    int f5 = 116;
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);

    // A check that could not read everything does not call the administration in balance.
    ASSERT_TRUE(db->Exec("ALTER TABLE TABELR RENAME TO TABELR_weg"));
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_TRUE(Paneel3().startsWith("De controle van de grootboekrekeningen en dagboeken kon niet"))
        << Paneel3().toStdString();
}

TEST_F(RekeningControleTest, SalesJournalClosedAtZeroWithCombinedLinesIsInBalance) {
    ASSERT_TRUE(Dagboek(*db, "FAKTUU", "F", 1300));
    ASSERT_TRUE(Dagboek(*db, "VERKOO", "V", 1300));
    ASSERT_TRUE(Rekening(*db, 1300));
    // The shapes the booking screen stores: revenue lines with the debtor's number booked against
    // the collective account (each carries its own counter-entry), a debtor line on the collective
    // account, a revenue line of its own without contra account, and an invoice with VAT.
    auto lijn = [&](qint64 reken, qint64 tegen, const QString& sub, qint64 centen, qint64 btw) {
        Lijn l = L("VERKOO", "V", reken, tegen, centen);
        l.sub = sub, l.relat = sub.isEmpty() && tegen == 0 ? 0 : 10, l.faktuur = regel + 100;
        l.btwCenten = btw, l.btwrek = btw ? 1701 : 0, l.code = btw ? 1 : 0;
        return l;
    };
    ASSERT_TRUE(Voeg(*db, lijn(8001, 1300, "", -30000, 0)));
    ASSERT_TRUE(Voeg(*db, lijn(1300, 1300, "D", 45000, 0)));
    ASSERT_TRUE(Voeg(*db, lijn(8201, 1300, "", -45000, 0)));
    ASSERT_TRUE(Voeg(*db, lijn(8201, 0, "", -45000, 0)));
    ASSERT_TRUE(Voeg(*db, lijn(8001, 1300, "", -12100, 2100)));
    ASSERT_TRUE(Voeg(*db, lijn(1300, 1300, "D", 12100, 0)));
    ASSERT_TRUE(Voeg(*db, lijn(8001, 0, "", -10000, -2100)));
    // By hand: every line with a contra account and no relation kind balances itself; the others
    // (without contra account, or the debtor's line) must add up to 0 with their VAT.
    const qint64 eigen =
        db->Scalar("SELECT sum(Bedrag + BTW_BEDRAG) FROM TABELB WHERE S = 'VERKOO' AND (Tegen_REKE = 0 OR "
                   "SubAdmin <> '')")
            .toLongLong();
    ASSERT_EQ(eigen, 0);
    // The booking screen lets the journal close at 0,00 ...
    HuidigDagboek = QStringList{"VERKOO", "V", "1300", "0", ""};
    ASSERT_TRUE(frmBoekhouding::BerekenDagboeksaldo(nullptr));
    EXPECT_EQ(DagboekSaldo.InCenten(), 0);
    // ... and the check after an unclean end finds the journals in balance, as F5 does.
    int start = 0;
    frmBoekhouding::ControleerRekeningen(start);
    EXPECT_EQ(Rijen(), QStringList{});
    int f5 = 116;
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Paneel3(), frmBoekhouding::MeldingEvenwicht);

    // One revenue line of its own more: the check shows the balance the booking screen shows.
    ASSERT_TRUE(Voeg(*db, lijn(8001, 0, "", -2500, -525)));
    ASSERT_TRUE(frmBoekhouding::BerekenDagboeksaldo(nullptr));
    EXPECT_EQ(DagboekSaldo.InCenten(), 3025);
    frmBoekhouding::ControleerRekeningen(f5);
    EXPECT_EQ(Rijen(), QStringList{"VERKOO=30,25"});
}

// The check over the administration of every line shape: in balance as the screens leave it, and
// after faults of each kind exactly the journals and invoices the rules name, with the amounts
// reckoned here by hand from the lines added.
class RekeningControleVormenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::OpenAdministratie(ScratchPath("RCV.db")));
        db = DatabaseVerbinding.get();
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    }
    // The findings as "journal=cents" for the differences and the invoice numbers out of balance,
    // as found and as kept in the temporary table; "onvolledig" when the check could not finish.
    std::string Bevindingen() {
        const auto r = RekeningControle::Controleer(*db, AlleRegelVormen::Van, AlleRegelVormen::Tot);
        if (!r.volledig) return "onvolledig";
        QStringList uit;
        for (const auto& v : r.verschillen)
            if (!v.Verschil.IsNul()) uit << v.Dagboek + "=" + QString::number(v.Verschil.InCenten());
        for (qint64 f : r.facturen)
            uit << "factuur " + QString::number(f);
        auto q = db->Query("SELECT CAST(Faktuur AS INTEGER) FROM temp.ControleFacturen ORDER BY Faktuur");
        while (q && q->next())
            uit << "bewaard " + q->value(0).toString();
        return uit.join(" | ").toStdString();
    }
    Lijn L(const QString& s, const QString& soort, qint64 reken, qint64 tegen, qint64 centen,
           const QString& datum = "2024-07-01") {
        Lijn l;
        l.regel = db->Scalar("SELECT max(Regel) + 1 FROM TABELB").toLongLong();
        l.s = s, l.soort = soort, l.reken = reken, l.tegen = tegen, l.centen = centen, l.datum = datum;
        return l;
    }
    Lijn FactuurRegel(qint64 nummer, qint64 relatie, qint64 centen, const QString& datum = "2024-07-01") {
        Lijn l = L("FAKTUU", "F", 8001, 0, centen, datum);
        l.faktuur = nummer, l.relat = relatie, l.sub = "D";
        return l;
    }
    platform::Database* db = nullptr;
};

TEST_F(RekeningControleVormenTest, FindsExactlyTheFaultsOfEveryKindOfLine) {
    EXPECT_EQ(Bevindingen(), "") << "as the screens leave it, everything is in balance";

    // Invoices: 2024001 off by 0,07; a line of 2024002 for a relation that is no debtor, one of
    // an invoice dated before the period and one without number count for nothing.
    ASSERT_TRUE(BoekingTest::Voeg(*db, FactuurRegel(2024001, AlleRegelVormen::Debiteur, 7)));
    ASSERT_TRUE(BoekingTest::Voeg(*db, FactuurRegel(2024002, 999, 500)));
    ASSERT_TRUE(BoekingTest::Voeg(*db, FactuurRegel(2023999, AlleRegelVormen::Debiteur, 300, "2023-12-31")));
    ASSERT_TRUE(BoekingTest::Voeg(*db, FactuurRegel(0, AlleRegelVormen::Debiteur, 200)));
    // A bank line whose contra account's total was not brought up to date: the journal gives
    // 12,34 less than the account holds.
    ASSERT_TRUE(BoekingTest::Voeg(*db, L("BANK", "N", 4300, 1020, 1234)));
    // A sales line of its own without contra account: 25,00 and its VAT 5,25 out of balance. A
    // purchase line of its own dated before the period counts for nothing.
    Lijn verkoop = L("VERKOO", "V", 8001, 0, -2500);
    verkoop.btwCenten = -525, verkoop.btwrek = 1701, verkoop.code = 1;
    ASSERT_TRUE(BoekingTest::Voeg(*db, verkoop));
    ASSERT_TRUE(BoekingTest::Voeg(*db, L("INKOOP", "I", 7001, 0, 4000, "2023-12-30")));
    // A memorial journal out of balance has no contra account to judge it by.
    ASSERT_TRUE(BoekingTest::Voeg(*db, L("MEMORI", "N", 4800, 0, 999)));

    EXPECT_EQ(Bevindingen(), "FAKTUU=7 | BANK=-1234 | VERKOO=3025 | factuur 2024001 | bewaard 2024001");
}

// Each line a user or another program can leave in the table, added alone to the administration
// the screens left in balance: the check names exactly the journal or invoice that line puts out
// of balance, by the amount reckoned here from the rules. Text columns compare without ASCII
// letter case and with every other character as it stands; an empty kind, contra account or date
// takes no part where the rule compares it. Lines holding a value the program cannot sum exactly
// (a number stored as text, amounts past 64 bits together) are in the table too, so both ways of
// reading the lines are judged.
TEST_F(RekeningControleVormenTest, EachKindOfLineMovesExactlyTheJournalOrInvoiceItBelongsTo) {
    const QVariant leeg;
    struct Regel {
        QVariant s, soort, reken, tegen, sub, relat, faktuur, datum, bedrag, btw;
    };
    const auto gewoon = [&](QVariant s, QVariant soort, QVariant reken, QVariant tegen, QVariant bedrag) {
        return Regel{s, soort, reken, tegen, "", 0, 0, "2024-07-01", bedrag, 0};
    };
    const qint64 groot = qint64(1) << 62;
    const auto factuur = [&](QVariant s, QVariant soort, QVariant relat, QVariant nummer, QVariant datum) {
        return Regel{s, soort, 8001, 0, "D", relat, nummer, datum, 700, 0};
    };
    const auto verkoop = [&](QVariant tegen, QVariant sub, QVariant datum) {
        return Regel{"VERKOO", "V", 8001, tegen, sub, 40, 7, datum, -2500, -525};
    };
    const struct {
        const char* wat;
        std::vector<Regel> regels;
        const char* verwacht;
    } gevallen[] = {
        {"bank line in small letters", {gewoon("bank", "n", 4300, 1020, 1234)}, "BANK=-1234"},
        {"journal code with a blank after it", {gewoon("BANK ", "N", 4300, 1020, 1234)}, ""},
        {"bank line without contra account", {gewoon("BANK", "N", 4300, leeg, 1234)}, ""},
        {"bank line against another contra account", {gewoon("BANK", "N", 4300, 1000, 1234)}, ""},
        {"opening line on the bank account", {gewoon("BAL", "B", 1020, 0, 800)}, "BANK=800"},
        {"opening line on the bank account, kind in small letters", {gewoon("BAL", "b", 1020, 0, 800)},
         "BANK=800"},
        {"line on the bank account without kind", {gewoon("BAL", leeg, 1020, 0, 800)}, ""},
        {"memorial line on the bank account", {gewoon("MEMORI", "N", 1020, 0, 800)}, ""},
        {"cash line in a small n on the bank account", {gewoon("KAS", "n", 1020, 1000, 300)}, ""},
        {"invoice journal's line on the bank account", {gewoon("FAKTUU", "F", 1020, 0, 800)}, "BANK=800"},
        {"sale of its own", {verkoop(leeg, leeg, "2024-07-01")}, "VERKOO=3025"},
        {"sale with its counter-entry", {verkoop(1300, "", "2024-07-01")}, ""},
        {"sale with its counter-entry, no relation kind stored", {verkoop(1300, leeg, "2024-07-01")}, ""},
        {"debtor's line of a sale", {verkoop(1300, "d", "2024-07-01")}, "VERKOO=3025"},
        {"sale on the period's last day", {verkoop(0, "", "2024-12-31")}, "VERKOO=3025"},
        {"sale after the period", {verkoop(0, "", "2025-01-01")}, ""},
        {"sale without date", {verkoop(0, "", leeg)}, ""},
        {"invoice line", {factuur("FAKTUU", "F", 40, 2024777, "2024-07-01")},
         "FAKTUU=700 | factuur 2024777 | bewaard 2024777"},
        {"invoice line in small letters", {factuur("faktuu", "f", 40, 2024777, "2024-07-01")},
         "FAKTUU=700 | factuur 2024777 | bewaard 2024777"},
        {"invoice line on an invoice in balance", {factuur("FAKTUU", "F", 41, 2024002, "2024-12-31")},
         "FAKTUU=700 | factuur 2024002 | bewaard 2024002"},
        {"invoice line of a creditor", {factuur("FAKTUU", "F", 20, 2024777, "2024-07-01")}, ""},
        {"invoice line without relation", {factuur("FAKTUU", "F", leeg, 2024777, "2024-07-01")}, ""},
        {"invoice line without number", {factuur("FAKTUU", "F", 40, leeg, "2024-07-01")}, ""},
        {"invoice line before the period", {factuur("FAKTUU", "F", 40, 2024777, "2023-12-31")}, ""},
        {"invoice line in another kind", {factuur("FAKTUU", "V", 40, 2024777, "2024-07-01")}, ""},
        {"an account stored as text elsewhere",
         {gewoon("MEMORI", "N", "geen rekening", 0, 0), gewoon("bank", "n", 4300, 1020, 1234)}, "BANK=-1234"},
        {"amounts past 64 bits together", {gewoon("BAL", "B", 4800, 0, groot), gewoon("BAL", "B", 4800, 0, groot)},
         "onvolledig"},
    };
    ASSERT_EQ(Bevindingen(), "");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        ASSERT_TRUE(db->Exec("SAVEPOINT geval"));
        for (const Regel& l : g.regels)
            ASSERT_TRUE(db->Exec("INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                                 "Datum, Bedrag, BTW_BEDRAG, Omschrijv) VALUES (?, ?, 9000, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {l.s, l.soort, l.reken, l.tegen, l.sub, l.relat, l.faktuur, l.datum, l.bedrag, l.btw,
                                  QStringLiteral("Regel ✓ 😀")}));
        EXPECT_EQ(Bevindingen(), g.verwacht);
        ASSERT_TRUE(db->Exec("ROLLBACK TO geval"));
        ASSERT_TRUE(db->Exec("RELEASE geval"));
    }
}
