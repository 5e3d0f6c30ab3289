// The booking-line query per screen mode: which row of the mode table each screen's menu code
// and arguments choose, which lines it gives in which order, and that the busy modes are
// answered through an index.
#include "bookkeeping/bookings/MutatieModi.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/RekeningControle.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/bookings/MutatieTestFixture.h"

#include <QDate>
#include <algorithm>

using namespace module1ext;

// SetUp fills the 2024 administration of the base fixture with four relations and nineteen booking
// lines, and the tests then ask for lines the way the screens do. The mode tests set the
// module-wide menu code, and where a mode needs them the invoice and relation numbers, before they
// call GetMutatieBoeken or the streaming LeesMutatieBoeken. The plan tests skip the object and
// explain the statement that MutatieModi::Kies returns. The last test leaves the modes aside and
// checks how MutatieSql writes columns. Expected line numbers everywhere are the regel values of
// SetUp, so a line added or redated there can change several tests at once.
class MutatieModiTest : public MutatieTest {
  protected:
    // The base SetUp has to come first, because it opens the database that db() returns and sets
    // the booking period the dates below are chosen around.
    void SetUp() override {
        MutatieTest::SetUp();
        // The two debtors differ in the J or N and share the 30: the dunning test expects 40 and
        // not 41, and a line ten days old to have twenty days left.
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen", "J", 30));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, "Pietersen", "N", 30));
        // Debtors, creditors and the third kind of relation are in tables of their own; the 51x,
        // 52x and 53x menu codes are expected to find 40, 5 and 9 there.
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELI", 5, "Groothandel"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELS", 9, "Filiaal"));
        using L = BoekingTest::Lijn;
        const QString bijna = QDate::currentDate().addDays(-10).toString("yyyy-MM-dd");
        voeg({
            L{.regel = 1, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2023-12-31"},
            L{.regel = 2, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01"},
            L{.regel = 3, .s = "KAS", .reken = 4300, .tegen = 1000, .datum = "2024-02-01"},
            L{.regel = 4, .s = "KAS", .reken = 4400, .datum = "2024-02-02"},
            L{.regel = 5,
              .s = "KAS",
              .reken = 1300,
              .tegen = 1000,
              .sub = "D",
              .relat = 40,
              .faktuur = 125,
              .datum = "2024-03-01",
              .centen = -12100},
            L{.regel = 6,
              .s = "VERKOO",
              .soort = "V",
              .reken = 8001,
              .tegen = 1300,
              .relat = 40,
              .datum = "2024-03-02",
              .centen = 5000},
            L{.regel = 7,
              .s = "VERKOO",
              .soort = "V",
              .reken = 1300,
              .sub = "D",
              .relat = 40,
              .datum = "2024-03-02",
              .centen = 12100},
            L{.regel = 8,
              .s = "INKOOP",
              .soort = "I",
              .reken = 1600,
              .sub = "C",
              .relat = 5,
              .datum = "2024-03-03"},
            L{.regel = 9,
              .s = "INKOOP",
              .soort = "I",
              .reken = 7001,
              .tegen = 1600,
              .relat = 5,
              .datum = "2024-03-03"},
            L{.regel = 10,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1300,
              .sub = "D",
              .relat = 40,
              .faktuur = 125,
              .datum = "2024-03-10",
              .centen = 12100,
              .periode = 1},
            L{.regel = 11,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1701,
              .relat = 40,
              .faktuur = 125,
              .datum = "2024-03-10",
              .periode = 1},
            L{.regel = 12,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 8001,
              .sub = "F",
              .relat = 40,
              .faktuur = 125,
              .datum = "2024-03-10",
              .art = 1,
              .periode = 1},
            L{.regel = 13,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1300,
              .sub = "D",
              .relat = 41,
              .faktuur = 126,
              .datum = "2025-01-05"},
            L{.regel = 14,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 8001,
              .sub = "F",
              .relat = 41,
              .faktuur = 126,
              .datum = "2025-01-05"},
            L{.regel = 15,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 1300,
              .sub = "D",
              .relat = 41,
              .faktuur = 127,
              .datum = "2024-04-01",
              .dicht = true},
            L{.regel = 16, .s = "MEMORI", .reken = 1000, .sub = "S", .relat = 9, .datum = "2024-05-01"},
            L{.regel = 17, .s = "KAS", .reken = 4300, .tegen = 1000, .datum = "2023-06-01"},
            L{.regel = 18,
              .s = "FAKTUU",
              .soort = "F",
              .reken = 8001,
              .sub = "F",
              .relat = 41,
              .faktuur = 127,
              .datum = "2024-04-01"},
            L{.regel = 19,
              .s = "VERKOO",
              .soort = "V",
              .reken = 1300,
              .sub = "D",
              .relat = 40,
              .datum = bijna,
              .centen = 9999},
        });
    }
    // The test framework builds the fixture anew for each test, so nothing this object holds
    // carries over from one test to the next.
    mutatieboeken mb;
};

// Each case is checked in three ways: the row Kies picks, the lines of the record set, and the
// lines of the streamed cursor. A wrong row number with the right lines therefore still fails.
TEST_F(MutatieModiTest, EachScreenModeChoosesItsRowAndItsLines) {
    const struct {
        const char* menu;
        // What a term means depends on the menu code. Under menuknop1 the first three are journal,
        // kind and contra account, while under menuknop31 with an empty second term the first one
        // is the account itself.
        mutatieboeken::Zoektermen a;
        const char* factuur; // HuidigFactuurNummer
        // Filled for the cases of one relation under the 51x to 53x codes. The menuknop31 and
        // menuknop32 cases for relation 40 leave it 0, so there the relation has to come from the
        // last search term.
        qint64 relatie;      // HuidigRelatieNummer
        int rij;
        QList<qint64> regels;
        bool opVolgorde; // false: the order clause leaves ties, so compare the set
    } gevallen[] = {
        {"menuknop1", {" KAS ", "N", "1000", "", ""}, "", 0, 7, {3, 5}, true},
        {"menuknop1", {"KAS", "N", "0", "", ""}, "", 0, 6, {4}, true},
        {"menuknop1", {"BAL", "B", "0", "", ""}, "", 0, 8, {1, 2}, true},
        {"menuknop1", {"INKOOP", "I", "1600", "", ""}, "", 0, 9, {8, 9}, true},
        {"menuknop1", {"FAKTUU", "F", "1300", "", ""}, "", 0, 1, {10, 15}, true},
        {"menuknop1", {"FAKTUU", "F", "1300", "", "125"}, "125", 0, 2, {10}, true},
        {"menuknop1", {"FAKTUU", "F", "1300", "F", ""}, "", 0, 3, {10, 11, 12, 15, 18}, false},
        {"menuknop1", {"FAKTUU", "F", "1300", "F", "125"}, "125", 0, 4, {12}, true},
        {"menuknop1", {"FAKTUU", "F", "0", "", "126"}, "126", 0, 5, {13}, true},
        {"menuknop2", {"KAS", "N", "1000", "", ""}, "", 0, 11, {2, 3, 5}, true},
        {"menuknop2", {"KAS", "N", "0", "", ""}, "", 0, 10, {3, 4, 5}, true},
        {"menuknop2", {"FAKTUU", "F", "1300", "", ""}, "", 0, 12, {10, 11, 12, 15, 18}, true},
        {"menuknop31", {"FAKTUU", "F", "1300", "F", "125"}, "125", 0, 13, {12}, true},
        {"menuknop33",
         {"KAS", "N", "1000", "", ""},
         "",
         0,
         14,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 18},
         false},
        {"menuknop33", {"FAKTUU", "F", "1300", "F", "125"}, "125", 0, 15, {12}, true},
        // An account's overview (A0 the account, A4 the relation) and a cost centre's (A1 "2": by date).
        {"menuknop31", {"1300", "", "", "", ""}, "", 0, 35, {5, 6, 7, 10, 15}, true},
        {"menuknop32", {"1000", "", "", "", "0"}, "", 0, 36, {2, 3, 5, 16}, true},
        {"menuknop31", {"1300", "", "", "", "40"}, "", 0, 37, {6, 7, 10, 5}, true},
        {"menuknop32", {"1300", "", "", "", "40"}, "", 0, 38, {6, 7, 10, 5}, true},
        {"menuknop75",
         {"0", "1", "", "", ""},
         "",
         0,
         39,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 18},
         true},
        {"menuknop75",
         {"0", "2", "", "", ""},
         "",
         0,
         40,
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 18, 16},
         true},
        {"menuknop512", {"", "", "", "", "40"}, "", 40, 16, {6, 7, 10, 5}, true},
        {"menuknop522", {"", "", "", "", "5"}, "", 5, 17, {8, 9}, true},
        {"menuknop532", {"", "", "", "", "9"}, "", 9, 18, {16}, true},
        {"menuknop513", {"", "", "", "40", ""}, "", 40, 19, {6, 7, 10, 5}, true},
        {"menuknop523", {"", "", "", "5", ""}, "", 5, 20, {8, 9}, true},
        {"menuknop533", {"", "", "", "9", ""}, "", 9, 21, {16}, true},
        // All relations' items: the cash lines without a relation (3, 17) are no one's items.
        {"menuknop514", {"", "", "", "", ""}, "", 0, 22, {5, 6, 7, 10, 15}, false},
        {"menuknop524", {"", "", "", "", ""}, "", 0, 23, {8, 9}, false},
        {"menuknop534", {"", "", "", "", ""}, "", 0, 24, {16}, true},
        {"menuknop515", {"", "", "", "", ""}, "", 0, 25, {5, 6, 7, 10, 15}, false},
        {"menuknop525", {"", "", "", "", ""}, "", 0, 26, {8, 9}, false},
        {"menuknop535", {"", "", "", "", ""}, "", 0, 27, {16}, true},
        {"menuknop61", {"FAKTUU", "F", "", "", ""}, "", 0, 28, {10}, true},
        {"menuknop61", {"FAKTUU", "F", "1300", "F", "125"}, "125", 0, 29, {12}, true},
        // The lines of the invoices the check found out of balance (only 125 is).
        {"menuknop65", {"FAKTUU", "F", "1300", "", ""}, "", 0, 31, {10, 11, 12}, true},
        {"menuknop65", {"FAKTUU", "F", "1300", "F", "125"}, "125", 0, 32, {12}, true},
        {"menuknop101", {"KAS", "N", "", "", ""}, "", 0, 33, {3, 4, 5}, true},
        {"menuknop101", {"KAS", "N", "1000", "", ""}, "", 0, 34, {2, 3, 4, 5}, true},
    };
    // Has to run before the loop, because the menuknop65 cases list the lines of invoices this
    // check found out of balance. An incomplete check would leave those cases without a sound
    // basis, hence the assertion.
    ASSERT_TRUE(RekeningControle::ControleerFacturen(db(), "FAKTUU", {}).volledig);
    for (const auto& g : gevallen) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(g.menu, QStringList(g.a.begin(), g.a.end()).join('|')).toStdString());
        // These variables outlive a loop step, so all three are set for every case; otherwise
        // invoice 125 of one case would still be standing in the next.
        HuidigeMenuKnop = g.menu;
        HuidigFactuurNummer = g.factuur;
        HuidigRelatieNummer = g.relatie;
        // Starts at 1 so that the 0 expected after the call shows that the call itself reset it.
        NietGevonden = 1;
        // The terms go in as written, so the spaces around " KAS " must not change the row chosen.
        EXPECT_EQ(MutatieModi::Kies(g.menu, g.a).rij, g.rij);
        auto rs = mb.GetMutatieBoeken(g.a[0], g.a[1], g.a[2], g.a[3], g.a[4]);
        ASSERT_TRUE(rs) << db().LastError().toStdString();
        EXPECT_EQ(NietGevonden, 0);
        // The terms of the last request are kept for other routines. Just the journal is trimmed;
        // the other four must come back exactly as given.
        EXPECT_EQ(HuidigDagboek, QStringList({g.a[0].trimmed(), g.a[1], g.a[2], g.a[3], g.a[4]}));
        // Where a joined table has a column of the same name, the result carries the table name in
        // front. A negative index means the name is absent, and then the plain name is used.
        const QString kolom = rs->Index("TABELB.REGEL") >= 0 ? "TABELB.REGEL" : "REGEL";
        QList<qint64> regels = nummers(*rs, kolom);
        // The streamed form gives the same lines.
        auto c = mb.LeesMutatieBoeken(g.a);
        ASSERT_TRUE(c && c->Ok());
        // Compared before any sorting, so both forms must agree on the order as well, even in the
        // cases whose order clause leaves ties.
        EXPECT_EQ(nummers(*c, kolom), regels);
        QList<qint64> verwacht = g.regels;
        // Both lists are sorted, so a missing, extra or doubled line still fails and just the
        // order is left free.
        if (!g.opVolgorde) {
            std::sort(regels.begin(), regels.end());
            std::sort(verwacht.begin(), verwacht.end());
        }
        EXPECT_EQ(regels, verwacht);
    }
}

// Both tables of the join have a REKEN column, so a bare name would not tell which one is meant.
TEST_F(MutatieModiTest, JoinedColumnsAreReadByTableWhereTwoTablesShareThem) {
    HuidigeMenuKnop = "menuknop1";
    auto rs = mb.GetMutatieBoeken("KAS", "N", "1000", "", "");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("TABELB.REKEN"), 4300);
    EXPECT_EQ(rs->Int("TABELR.REKEN"), 4300);
    EXPECT_EQ(rs->Text("naamrekeni"), "Kantoorkosten");
    EXPECT_EQ(rs->Int("TABELB.TEGEN_REKE"), 1000);
    EXPECT_EQ(rs->Date("Datum"), QDate(2024, 2, 1));

    HuidigeMenuKnop = "menuknop512";
    // The search terms of the next call are all empty, so the relation can come from this variable
    // alone.
    HuidigRelatieNummer = 40;
    rs = mb.GetMutatieBoeken("", "", "", "", "");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Text("NAAM"), "Jansen");
    EXPECT_EQ(rs->Amount("BEDRAG"), platform::Bedrag::Centen(5000));
}

// The mode gives one row per debtor instead of booking lines, which is why it has a test of its
// own and no place in the table of cases above.
TEST_F(MutatieModiTest, DunningSumsTheDueLinesOfDebtorsToBeDunned) {
    HuidigeMenuKnop = "menuknop62";
    auto rs = mb.GetMutatieBoeken("FAKTUU", "F", "1300", "", "");
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Int("relat"), 40);
    EXPECT_EQ(rs->Text("naam"), "Jansen");
    // Lines 5, 6, 7 and 10; line 19 is not due for another twenty days, debtor 41 is not dunned.
    EXPECT_EQ(rs->Amount("totaal"), platform::Bedrag::Centen(-12100 + 5000 + 12100 + 12100));
}

// The two ways of reading report these cases differently, and a caller has to tell them apart. For
// a mode without rows the record set exists but is not open, while the cursor is null. For a bad
// invoice number the record set is null, while the cursor exists and its Ok() is false.
TEST_F(MutatieModiTest, AModeWithoutRowsAndValuesThatAreNone) {
    HuidigeMenuKnop = "menuknop72";
    auto rs = mb.GetMutatieBoeken("KAS", "N", "1000", "x", "y");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsOpen());
    // The terms are remembered even though this mode opens no result.
    EXPECT_EQ(HuidigDagboek, QStringList({"KAS", "N", "1000", "x", "y"}));
    EXPECT_FALSE(mb.LeesMutatieBoeken({"KAS", "N", "1000", "", ""}));

    // An invoice number that is no number selects nothing and says so.
    HuidigeMenuKnop = "menuknop1";
    HuidigFactuurNummer = "12a";
    EXPECT_FALSE(mb.GetMutatieBoeken("FAKTUU", "F", "1300", "", "12a"));
    // The refusal reaches the user through LastError, so the exact text, with the rejected value
    // in quotes, is part of what is checked.
    EXPECT_EQ(db().LastError(), "\"12a\" is geen factuurnummer.");
    auto c = mb.LeesMutatieBoeken({"FAKTUU", "F", "1300", "", "12a"});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->Ok());
}

// The modes the screens run most, and every key of the mutation search, are answered through
// an index on the booking lines, never by reading the whole table.
TEST_F(MutatieModiTest, TheBusyModesUseAnIndex) {
    // No expected lines are given here, since the statements are explained and not run.
    const struct {
        const char* menu;
        mutatieboeken::Zoektermen a;
    } gevallen[] = {
        {"menuknop1", {"FAKTUU", "F", "1300", "", ""}},
        {"menuknop1", {"FAKTUU", "F", "1300", "", "125"}},
        {"menuknop1", {"FAKTUU", "F", "1300", "F", "125"}},
        {"menuknop1", {"FAKTUU", "F", "0", "", "125"}},
        {"menuknop1", {"KAS", "N", "0", "", ""}},
        {"menuknop1", {"KAS", "N", "1000", "", ""}},
        {"menuknop1", {"VERKOO", "V", "1300", "", ""}},
        {"menuknop2", {"KAS", "N", "1000", "", ""}},
        {"menuknop2", {"KAS", "N", "0", "", ""}},
        {"menuknop33", {"KAS", "N", "1000", "", ""}},
        {"menuknop33", {"KAS", "N", "1000", "", "125"}},
        {"menuknop31", {"1300", "", "", "", ""}},
        {"menuknop32", {"1300", "", "", "", ""}},
        {"menuknop31", {"1300", "", "", "", "40"}},
        {"menuknop75", {"12", "2", "", "", ""}},
        {"menuknop512", {"", "", "", "", "40"}},
        {"menuknop513", {"", "", "", "40", ""}},
        {"menuknop522", {"", "", "", "", "5"}},
        {"menuknop61", {"FAKTUU", "F", "", "", ""}},
        {"menuknop61", {"FAKTUU", "F", "1300", "F", "125"}},
        {"menuknop65", {"FAKTUU", "F", "1300", "", ""}},
        {"menuknop101", {"KAS", "N", "1000", "", ""}},
    };
    // Kies is called directly in this test, so the invoice and relation are set once for all
    // cases.
    HuidigFactuurNummer = "125";
    HuidigRelatieNummer = 40;
    // The menuknop65 case reads what this check leaves behind, so the check comes before the plans
    // are asked for.
    ASSERT_TRUE(RekeningControle::ControleerFacturen(db(), "FAKTUU", {}).volledig);
    // The ASSERT macros need a lambda that returns nothing. A failed one ends this call alone, and
    // the loops below go on with the next statement.
    auto gebruiktIndex = [&](const QString& sql, const QVariantList& params) {
        auto q = db().Query("EXPLAIN QUERY PLAN " + sql, params);
        ASSERT_TRUE(q) << db().LastError().toStdString();
        QStringList plan;
        while (q->next())
            plan << q->value(3).toString();
        // Steps on other tables are left out, because a small table such as the chart may well be
        // read whole.
        const QStringList opB = plan.filter("TABELB");
        // Without this, a plan that does not name the table would pass, since the loop below would
        // have nothing to test.
        ASSERT_FALSE(opB.isEmpty()) << plan.join(" / ").toStdString();
        // Each step on the table has to qualify by itself, so one indexed step does not make up
        // for a plain scan elsewhere in the same statement. The whole plan is printed on failure.
        for (const QString& stap : opB)
            EXPECT_TRUE(stap.contains("USING INDEX") || stap.contains("USING COVERING INDEX") ||
                        stap.contains("MULTI-INDEX"))
                << plan.join(" / ").toStdString();
    };
    for (const auto& g : gevallen) {
        const auto s = MutatieModi::Kies(g.menu, g.a);
        SCOPED_TRACE(QStringLiteral("%1 row %2").arg(g.menu).arg(s.rij).toStdString());
        gebruiktIndex(s.sql, s.params);
    }
    // The trial balance's four passes over the booking period as well.
    for (int pas = 0; pas < 4; ++pas) {
        SCOPED_TRACE("trial-balance pass " + std::to_string(pas));
        // Maak can fail, with the reason in fout, so its result is checked before its statement
        // and parameters are used.
        const auto o = MutatieSql::Maak(mutatieboeken::SaldiPasSql(pas));
        ASSERT_TRUE(o.ok()) << o.fout.toStdString();
        gebruiktIndex(o.sql, o.params);
    }
}

// The item lists of all relations of a kind read every item line to the end of the booking period:
// one pass over the table, with no sort (the screens sort the lines in memory) and no walk of the
// date index, which fetches each line out of the file's order.
TEST_F(MutatieModiTest, TheItemListsOfAllRelationsReadTheTableInOnePass) {
    for (const char* menu :
         {"menuknop514", "menuknop524", "menuknop534", "menuknop515", "menuknop525", "menuknop535"}) {
        // Five empty terms, as these lists are not narrowed to a journal, account or relation.
        const auto s = MutatieModi::Kies(menu, {"", "", "", "", ""});
        SCOPED_TRACE(QStringLiteral("%1 row %2").arg(menu).arg(s.rij).toStdString());
        auto q = db().Query("EXPLAIN QUERY PLAN " + s.sql, s.params);
        ASSERT_TRUE(q) << db().LastError().toStdString();
        QStringList plan;
        while (q->next())
            plan << q->value(3).toString();
        // The comparison is with the full step text and a list of one. A step such as "SCAN TABELB
        // USING INDEX" fails because the text differs, and a statement that reads the table twice
        // fails because the list is longer.
        EXPECT_EQ(plan.filter("TABELB"), QStringList{"SCAN TABELB"}) << plan.join(" / ").toStdString();
        // SQLite reports a sort it must do itself as a temporary B-tree. Without one the order of
        // the lines is not fixed, which is why the first test compares the longer of these lists
        // as sets.
        EXPECT_TRUE(plan.filter("TEMP B-TREE").isEmpty()) << plan.join(" / ").toStdString();
    }
}

// The store writes a booking line's columns by the names its callers give, in any case, under
// the layout's own name, and refuses a name the layout lacks each time it is given, also after
// the same name was given before (the names are looked up once and kept).
TEST_F(MutatieModiTest, TheStoreWritesColumnsByTheirLayoutNameAndRefusesAnUnknownOneEachTime) {
    // Accents and a character outside the basic Unicode plane, so that a loss in either the
    // binding or the reading back shows up.
    const QString tekst = QStringLiteral("Crème brûlée 🍮");
    // The second round meets names that were looked up before, both the accepted and the refused
    // ones.
    for (int keer = 0; keer < 2; ++keer) {
        SCOPED_TRACE(keer);
        QStringList namen;
        QString fout;
        const auto waarden =
            MutatieSql::Opslag({{"omschrijv", tekst},
                                {"BEDRAG", QVariant::fromValue(platform::Bedrag::Centen(-4321))},
                                {"Regel", 6}},
                               namen, fout);
        ASSERT_TRUE(waarden) << fout.toStdString();
        // The names come back quoted, in the layout's spelling and in the order given: "omschrijv"
        // becomes "Omschrijv" and "BEDRAG" becomes "Bedrag".
        EXPECT_EQ(namen, QStringList({"\"Omschrijv\"", "\"Bedrag\"", "\"Regel\""}));
        // The values follow the same order as the names, and the amount is turned into whole
        // cents: -43.21 is stored as the integer -4321.
        EXPECT_EQ(*waarden, QVariantList({tekst, qint64(-4321), 6}));

        namen.clear();
        // One unknown name refuses the whole set, even though Reken beside it is a known column.
        EXPECT_FALSE(MutatieSql::Opslag({{"Reken", 8001}, {"Omschrijving", tekst}}, namen, fout));
        EXPECT_EQ(fout, "TABELB heeft geen kolom Omschrijving.");
        // The updating call must refuse in the same way, and it puts the text in the connection's
        // LastError instead of in an argument.
        EXPECT_FALSE(MutatieSql::WerkRegelsBij(db(), {{"Omschrijving", tekst}}, "Regel=?", {6}));
        EXPECT_EQ(db().LastError(), "TABELB heeft geen kolom Omschrijving.");
    }
    ASSERT_TRUE(MutatieSql::WerkRegelsBij(
        db(), {{"omschrijv", tekst}, {"BEDRAG", QVariant::fromValue(platform::Bedrag::Centen(-4321))}},
        "Regel=?", {6}))
        << db().LastError().toStdString();
    // Read with plain SQL and not through the store, so that a conversion error in writing cannot
    // be hidden by the opposite one in reading.
    auto q = db().Query("SELECT Omschrijv, Bedrag FROM TABELB WHERE Regel=6");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), tekst);
    EXPECT_EQ(q->value(1).toLongLong(), -4321);
}
