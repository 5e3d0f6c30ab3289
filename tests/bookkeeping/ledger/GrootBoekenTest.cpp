/*
 * Checks the queries and updates on ledger accounts, account groups and cost centres directly,
 * without opening a screen. The fixture fills a small chart of accounts, and most tests compare
 * the numbers a query returns, in order, with a fixed list. Besides their return value, several
 * methods answer through globals such as NietGevonden, HuidigeRekeningNaam and
 * KostenPlaatsGegevens, so tests set these beforehand to see whether a call changes or keeps them.
 */
#include "bookkeeping/ledger/GrootBoekGroepen.h"
#include "bookkeeping/ledger/GrootBoeken.h"
#include "bookkeeping/ledger/KostenPlaats.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"

using namespace module1ext;
using LedgerTest::Rekening;

namespace {
// Collects one column of all rows as text. A missing record set gives the marker "<geen>", so a
// query that failed cannot pass for one that found nothing. The record set is left at its end, and
// a caller that wants to read a row afterwards must call MoveFirst again.
QStringList Nummers(const std::shared_ptr<platform::RecordSet>& rs, const char* kolom = "REKEN") {
    QStringList uit;
    if (!rs) return {"<geen>"};
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        uit << rs->Text(kolom);
    return uit;
}
} // namespace

class GrootBoekenTest : public LedgerSchermTest {
  protected:
    // The accounts are added out of number order, so a sorted result comes from the query and not
    // from the order of insertion. Account 2000 (P, 20) and account 4000 (K, 40) deliberately have
    // no matching group, as the groups added are A 10, O 80 and P 91.
    void SetUp() override {
        LedgerSchermTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELG"));
        Rek({2000, "Kapitaal", "P", 20});
        Rek({1000, "Kas", "A", 10});
        Rek({8000, "Omzet 100% hoog", "O", 80});
        Rek({8100, "Omzet_laag", "O", 80, "", 125050});
        Rek({1300, "Debiteuren", "A", 10, "D"});
        Rek({4000, "Kosten van O'Neill", "K", 40});
        Groep("A", 10, "Liquide middelen");
        Groep("O", 80, "Omzet");
        Groep("P", 91, "Saldo BTW-Rekeningen");
    }
    GrootBoeken gb;
};

// An empty argument reads the whole chart and a number reads one account. AlleenOmzetRekeningen
// narrows only the first form, to kind O. NietGevonden becomes 1 when no row is found, both for an
// unknown number and for an empty table.
TEST_F(GrootBoekenTest, ChartReadsByNumberWithTheRevenueFilterAndTheMissingFlag) {
    EXPECT_EQ(Nummers(gb.Getgrootboeken("")), QStringList({"1000", "1300", "2000", "4000", "8000", "8100"}));
    EXPECT_EQ(NietGevonden, 0);
    EXPECT_EQ(Nummers(gb.Getgrootboeken(" 1000 ")), QStringList({"1000"})) << "the argument is trimmed";
    AlleenOmzetRekeningen = true;
    EXPECT_EQ(Nummers(gb.Getgrootboeken("")), QStringList({"8000", "8100"}));
    EXPECT_EQ(Nummers(gb.Getgrootboeken("2000")), QStringList({"2000"})) << "a number ignores the filter";
    EXPECT_EQ(Nummers(gb.Getgrootboeken("9999")), QStringList());
    EXPECT_EQ(NietGevonden, 1);
    auto rs = gb.Getgrootboeken("8100");
    // The fixture stored 125050 cents for this account.
    EXPECT_EQ(rs->Amount("bedrag").Tekst(), "1250,50") << "amounts read exact";
    ASSERT_TRUE(db().Exec("DELETE FROM TABELR"));
    // The filter is switched off so that the empty result can only come from the emptied table.
    AlleenOmzetRekeningen = false;
    EXPECT_EQ(Nummers(gb.Getgrootboeken("")), QStringList());
    EXPECT_EQ(NietGevonden, 1);
}

// The name for 8000 contains "t 1", so "t_1" would find it if the underscore stood for any
// character. In the same way "_" alone would match all six names instead of just Omzet_laag. An
// empty word sets no limit.
TEST_F(GrootBoekenTest, SearchMatchesTheWordLiterallyAnywhereInTheName) {
    const struct {
        const char* woord;
        QStringList rekeningen;
    } gevallen[] = {
        {"omzet", {"8000", "8100"}},  // letter case ignored
        {"100%", {"8000"}},           // % is a character, not a wildcard
        {"t_1", {}},                  // _ too
        {"_", {"8100"}},
        {"O'Neill", {"4000"}},        // a quote does not break the statement
        {"", {"1000", "1300", "2000", "4000", "8000", "8100"}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Nummers(gb.ZoekGrootboekRegels(g.woord)), g.rekeningen) << g.woord;
}

// A group belongs to an account only if kind and number both agree: 2000 is of kind P, but the
// only P group is 91, so it drops out of the list.
TEST_F(GrootBoekenTest, ListsWithGroupNamesAndCollectiveMarks) {
    auto rs = gb.GetGrootBoekenOmschrijving();
    EXPECT_EQ(Nummers(rs), QStringList({"1000", "1300", "8000", "8100"})) << "accounts without their group are left out";
    // Nummers has walked to the end, so the cursor must go back before a field is read.
    rs->MoveFirst();
    EXPECT_EQ(rs->Text("GROEP_NAAM"), "Liquide middelen");
    // An empty mark, as opposed to a letter such as D, does not make 1000 a collective account.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET subadmin='' WHERE reken=1000"));
    EXPECT_EQ(Nummers(gb.GetGrootBoekenmetSubAdministratie()), QStringList({"1300"}));
    EXPECT_EQ(Nummers(gb.ZoekRelatiesCDofS("D")), QStringList({"1300"}));
}

// The lookups work in both directions through globals: a number fills HuidigeRekeningNaam, and
// that name in turn fills HuidigRekeningNummer. A caller cannot tell a missing account from the
// name alone, since 5555 leaves "Kas" in place.
TEST_F(GrootBoekenTest, NameLookUpKeepsTheOldNameForAMissingAccount) {
    HuidigeRekeningNaam = "vorige";
    gb.RelatieRekenNaamReken(1000.7);
    EXPECT_EQ(HuidigeRekeningNaam, "Kas") << "the whole part of the number";
    gb.RelatieRekenNaamReken(5555);
    EXPECT_EQ(HuidigeRekeningNaam, "Kas");
    HuidigeRekeningNaam = "Kapitaal";
    gb.RelatieNaamRekenReken();
    EXPECT_EQ(HuidigRekeningNummer, "2000");
    EXPECT_TRUE(gb.Deletegrootboeken(2000));
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELR WHERE reken=2000"), 0);
}

// These queries read TABELK, so the accounts the fixture put in the ledger do not appear. Costs
// (K) and assets (A) come from the left-hand methods, revenue (O) and liabilities (P) from the
// right-hand ones.
TEST_F(GrootBoekenTest, StatementSidesReadThePeriodCopyByKindAndGroup) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELK"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELK (reken, naamrekeni, soort, groep) VALUES "
                          "(4100,'b','K',41),(4000,'a','K',40),(8000,'o','O',80),(1000,'k','A',10),(2000,'p','P',20),"
                          "(3100,'v2','V',20),(3000,'v1','V',10)"));
    EXPECT_EQ(Nummers(gb.GetExplRekeningLinks("")), QStringList({"4000", "4100"}));
    EXPECT_EQ(Nummers(gb.GetExplRekeningLinks("x")), QStringList()) << "an argument runs nothing";
    EXPECT_EQ(Nummers(gb.GetExplRekeningRechts("")), QStringList({"8000"}));
    EXPECT_EQ(Nummers(gb.GetBalansPostenLinks("")), QStringList({"1000"}));
    EXPECT_EQ(Nummers(gb.GetBalansPostenRechts("")), QStringList({"2000"}));
    // Group 20 also holds account 2000 of kind P, but only the V account 3100 is returned, so kind
    // and group are both tested. Without a group the right-hand method gives both V accounts.
    EXPECT_EQ(Nummers(gb.GetVermogensVerloopLinks(20)), QStringList({"3100"}));
    EXPECT_EQ(Nummers(gb.GetVermogensVerloopRechts("")), QStringList({"3000", "3100"}));
    EXPECT_EQ(Nummers(gb.GetVermogensVerloopRechts("20")), QStringList({"3100"}));
}

// The kind may carry a description, of which the leading letter is used, and a number with a
// decimal comma is cut to its whole part: "91,6" finds group 91. A number without a kind finds
// nothing.
TEST_F(GrootBoekenTest, GroupsByKindAndNumber) {
    GrootBoekGroepen g;
    EXPECT_EQ(Nummers(g.GetGrootBoekGroepen("", ""), "GROEP_NUM"), QStringList({"10", "80", "91"}));
    EXPECT_EQ(Nummers(g.GetGrootBoekGroepen("O Opbrengsten", ""), "GROEP_NUM"), QStringList({"80"}));
    EXPECT_EQ(Nummers(g.GetGrootBoekGroepen("P", "91,6"), "GROEP_NAAM"), QStringList({"Saldo BTW-Rekeningen"}));
    EXPECT_EQ(Nummers(g.GetGrootBoekGroepen("", "91"), "GROEP_NUM"), QStringList());
}

// Reading the cost centres also copies the first row into KostenPlaatsGegevens. With no rows the
// text is emptied but the code stays, which the preset 77 shows.
TEST_F(GrootBoekenTest, CostCentresByCodeAndDeletedByCode) {
    KostenPlaats kp;
    KostenPlaatsGegevens.KPCode = 77;
    auto rs = kp.GetKostenPlaats(0);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(KostenPlaatsGegevens.KPTekst, "");
    EXPECT_EQ(KostenPlaatsGegevens.KPCode, 77) << "kept when there is no row";
    // Code 5 is stored twice on purpose: the list shows both rows, and one delete by code removes
    // both.
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCode, KPtekst) VALUES (5,'Vijf'),(3,'Drie'),(5,'Nog vijf')"));
    EXPECT_EQ(Nummers(kp.GetKostenPlaats(0), "KPCode"), QStringList({"3", "5", "5"}));
    EXPECT_EQ(KostenPlaatsGegevens.KPTekst, "Drie");
    // Deleting a code that does not exist still reports success.
    EXPECT_TRUE(kp.DeleteKostenPlaats(9));
    EXPECT_TRUE(kp.DeleteKostenPlaats(5));
    EXPECT_EQ(Nummers(kp.GetKostenPlaats(0), "KPCode"), QStringList({"3"}));
}

// Inserting refuses a number already in use, whereas replacing changes the existing row. Kind and
// mark are stored as one capital letter, so "a Activa" becomes A and "c" becomes C, and a new
// account starts with an amount of 0.
TEST_F(GrootBoekenTest, AccountsWrittenWithoutAScreenKeepTheNumberUnique) {
    EXPECT_TRUE(gb.InSertgrootboeken(1100, "Bank O'Hara", "a Activa", 10, "c"));
    auto q = db().Query("SELECT naamrekeni, soort, groep, subadmin, bedrag, bedragv FROM TABELR WHERE reken=1100");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), "Bank O'Hara");
    EXPECT_EQ(q->value(1).toString(), "A");
    EXPECT_EQ(q->value(2).toLongLong(), 10);
    EXPECT_EQ(q->value(3).toString(), "C");
    EXPECT_EQ(q->value(4).toLongLong(), 0);
    // An existing number is refused and keeps its row.
    EXPECT_FALSE(gb.InSertgrootboeken(1000, "Overschreven", "K", 40, ""));
    EXPECT_EQ(db().Scalar("SELECT naamrekeni FROM TABELR WHERE reken=1000").toString(), "Kas");
    EXPECT_TRUE(gb.ReplaceGrootBoeken(1000, "Kas en bank", "A", 11, ""));
    EXPECT_EQ(db().Scalar("SELECT groep FROM TABELR WHERE reken=1000").toLongLong(), 11);
    EXPECT_EQ(db().Scalar("SELECT naamrekeni FROM TABELR WHERE reken=1000").toString(), "Kas en bank");
    // The number is cut to 1000 before the account is looked up, and the amount is stored in cents
    // with its sign, so -123,45 becomes -12345.
    EXPECT_TRUE(gb.ReplaceBedraginGrootBoeken(1000.7, platform::Bedrag::Centen(-12345)));
    EXPECT_EQ(db().Scalar("SELECT bedrag FROM TABELR WHERE reken=1000").toLongLong(), -12345);
}
