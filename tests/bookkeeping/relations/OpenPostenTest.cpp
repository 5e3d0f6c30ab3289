#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenOpmaak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace OpenPosten;

namespace {

Bedrag C(qint64 centen) {
    return Bedrag::Centen(centen);
}

// A line: invoice, relation, kind, amount in cents, day of December 2026, journal, description.
Regel L(qint64 faktuur, qint64 relatie, char soort, std::optional<qint64> centen, int dag = 1,
        const char* dagboek = "", const char* omschrijving = "") {
    Regel r;
    r.faktuur = faktuur;
    r.relatie = relatie;
    r.soort = QLatin1Char(soort);
    if (centen) r.bedrag = C(*centen);
    r.datum = QDate(2026, 12, dag);
    r.dagboek = QString::fromLatin1(dagboek);
    r.omschrijving = QString::fromLatin1(omschrijving);
    return r;
}

struct Verwacht {
    qint64 faktuur;
    qint64 relatie;
    qint64 bedrag;
    qint64 betaald;
    qint64 saldo;
};

struct Geval {
    const char* naam;
    Opties opties;
    std::vector<Regel> regels;
    std::vector<Verwacht> posten;
};

constexpr Opties Deb{RelatieSoort::Debiteur, Groep::Factuur, false};
constexpr Opties DebAlle{RelatieSoort::Debiteur, Groep::Factuur, true};
constexpr Opties Cre{RelatieSoort::Crediteur, Groep::Factuur, false};
constexpr Opties CreAlle{RelatieSoort::Crediteur, Groep::Factuur, true};
constexpr Opties Sub{RelatieSoort::SubAdmin, Groep::Factuur, false};
constexpr Opties DebRel{RelatieSoort::Debiteur, Groep::Relatie, true};
constexpr Opties CreRel{RelatieSoort::Crediteur, Groep::Relatie, true};

} // namespace

TEST(OpenPostenTest, GroupsCountByTheKindsRulesWithTheOpeningBalanceRule) {
    const std::vector<Geval> gevallen = {
        {"an opening balance settles the later invoice line",
         Deb,
         {L(10, 1, 'B', 10000), L(10, 1, 'F', 12100), L(10, 1, 'N', -10000)},
         {}},
        {"the same invoice is listed when all items are asked for",
         DebAlle,
         {L(10, 1, 'B', 10000), L(10, 1, 'F', 12100), L(10, 1, 'N', -10000)},
         {{10, 1, 10000, -10000, 0}}},
        {"a paid invoice: amount and payment as booked",
         DebAlle,
         {L(11, 1, 'F', 12100), L(11, 1, 'N', -12100)},
         {{11, 1, 12100, -12100, 0}}},
        {"a part payment leaves the rest open",
         Deb,
         {L(12, 1, 'F', 12100), L(12, 1, 'N', -5050)},
         {{12, 1, 12100, -5050, 7050}}},
        {"a creditor's purchase line after its opening balance counts nothing",
         Cre,
         {L(20, 2, 'B', -5000), L(20, 2, 'I', -6000)},
         {{20, 2, -5000, 0, -5000}}},
        {"a creditor's purchase paid in full",
         CreAlle,
         {L(21, 2, 'I', -50000), L(21, 2, 'N', 50000)},
         {{21, 2, -50000, 50000, 0}}},
        {"a creditor's payment counts as its payment, whatever its relation column",
         Cre,
         {L(22, 2, 'I', -10000), L(22, 2, 'N', 4000)},
         {{22, 2, -10000, 4000, -6000}}},
        {"a creditor's invoicing and sales lines are not his",
         Cre,
         {L(23, 2, 'I', -10000), L(23, 2, 'F', 999), L(23, 2, 'V', 999)},
         {{23, 2, -10000, 0, -10000}}},
        {"a sub-administration has no opening rule",
         Sub,
         {L(30, 3, 'B', 1000), L(30, 3, 'I', 2000), L(30, 3, 'V', 4000), L(30, 3, 'N', -500)},
         {{30, 3, 7000, -500, 6500}}},
        {"the opening flag belongs to one invoice: the next one counts in full",
         Deb,
         {L(40, 1, 'B', 1000), L(40, 1, 'F', 1000), L(41, 1, 'F', 2000), L(41, 1, 'V', 300)},
         {{40, 1, 1000, 0, 1000}, {41, 1, 2300, 0, 2300}}},
        {"an empty amount adds nothing",
         Deb,
         {L(42, 1, 'F', std::nullopt), L(42, 1, 'F', 500), L(42, 1, 'N', std::nullopt)},
         {{42, 1, 500, 0, 500}}},
        {"payments without an invoice number are one item 0",
         Deb,
         {L(0, 1, 'N', -700), L(0, 1, 'N', -300), L(43, 1, 'F', 1000)},
         {{0, 1, 0, -1000, -1000}, {43, 1, 1000, 0, 1000}}},
        {"two creditors' invoice 1001 are two items",
         Cre,
         {L(1001, 5, 'I', -1000), L(1001, 5, 'N', 400), L(1001, 6, 'I', -2000)},
         {{1001, 5, -1000, 400, -600}, {1001, 6, -2000, 0, -2000}}},
        {"relation numbers above 32767 and long invoice numbers stay exact",
         Deb,
         {L(20240003, 40000, 'F', 100), L(20240004, 40000, 'F', 200), L(20240004, 999999, 'F', 300)},
         {{20240003, 40000, 100, 0, 100}, {20240004, 40000, 200, 0, 200}, {20240004, 999999, 300, 0, 300}}},
        {"relation totals sum every invoice, the opening flag per invoice",
         DebRel,
         {L(1, 7, 'B', 10000), L(1, 7, 'F', 10000), L(2, 7, 'F', 5000), L(2, 7, 'N', -2000),
          L(1, 8, 'V', 100)},
         {{2, 7, 15000, -2000, 13000}, {1, 8, 100, 0, 100}}},
        {"a creditor's relation total: purchase and payment",
         CreRel,
         {L(3, 9, 'I', -6000), L(3, 9, 'N', 6000)},
         {{3, 9, -6000, 6000, 0}}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::vector<Post> p = Posten(g.regels, g.opties);
        ASSERT_EQ(p.size(), g.posten.size());
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].faktuur, g.posten[i].faktuur) << i;
            EXPECT_EQ(p[i].relatie, g.posten[i].relatie) << i;
            EXPECT_EQ(p[i].bedrag.InCenten(), g.posten[i].bedrag) << i;
            EXPECT_EQ(p[i].betaald.InCenten(), g.posten[i].betaald) << i;
            EXPECT_EQ(p[i].Saldo().InCenten(), g.posten[i].saldo) << i;
        }
    }
}

TEST(OpenPostenTest, DatesJournalsAndDescriptionsBelongToTheirGroup) {
    const std::vector<Regel> regels = {
        L(50, 1, 'B', 1000, 2, "BB", "Beginbalans"),
        L(50, 1, 'F', 1000, 9, "VF", "Factuur 50"),
        L(50, 1, 'N', -400, 15, "BNK"),
        L(50, 1, 'N', -100, 20, "KAS"),
        L(51, 1, 'N', -250, 21, "BNK", "Vooruitbetaling"),
    };
    const std::vector<Post> p = Posten(regels, DebAlle);
    ASSERT_EQ(p.size(), 2u);
    // The F line counts for nothing after the opening balance, but it is still the invoice's
    // last amount line: its date, journal and description.
    EXPECT_EQ(p[0].factuurDatum, QDate(2026, 12, 9));
    EXPECT_EQ(p[0].factuurDagboek, "VF");
    EXPECT_EQ(p[0].eersteBedragDatum, QDate(2026, 12, 2));
    EXPECT_EQ(p[0].omschrijving, "Factuur 50");
    EXPECT_EQ(p[0].betaalDatum, QDate(2026, 12, 20));
    EXPECT_EQ(p[0].betaalDagboek, "KAS");
    EXPECT_TRUE(p[0].beginbalans);
    // A group of payments only has no invoice date of its own (nothing carried over from the
    // group before) and takes the description of its first line that has one.
    EXPECT_FALSE(p[1].factuurDatum.isValid());
    EXPECT_TRUE(p[1].factuurDagboek.isEmpty());
    EXPECT_FALSE(p[1].heeftBedrag);
    EXPECT_TRUE(p[1].heeftBetaling);
    EXPECT_EQ(p[1].omschrijving, "Vooruitbetaling");
    EXPECT_EQ(p[1].betaalDatum, QDate(2026, 12, 21));
}

TEST(OpenPostenTest, TheStreamedWalkListsAsItClosesAndCountsEveryGroup) {
    std::vector<qint64> gezien;
    Loop loop(Deb, [&](const Post& p) { gezien.push_back(p.faktuur); });
    loop.Lees(L(1, 1, 'F', 100));
    loop.Lees(L(1, 1, 'N', -100));
    EXPECT_TRUE(gezien.empty()); // still open
    loop.Lees(L(2, 1, 'F', 200));
    EXPECT_TRUE(gezien.empty()); // invoice 1 closed settled: not listed
    loop.Lees(L(3, 1, 'F', 300));
    EXPECT_EQ(gezien, std::vector<qint64>({2}));
    loop.Sluit();
    EXPECT_EQ(gezien, std::vector<qint64>({2, 3}));
    EXPECT_EQ(loop.AantalGroepen(), 3);
    loop.Sluit(); // closing twice lists nothing again
    EXPECT_EQ(gezien.size(), 2u);
}

TEST(OpenPostenTest, DunningTakesOverdueInvoicesWithEveryBookedPayment) {
    const QDate vandaag(2026, 12, 31);
    const std::vector<Regel> regels = {
        // due on the 11th (1 + 10 days), paid in part yesterday: the payment counts
        L(60, 1, 'F', 10000, 1),
        L(60, 1, 'N', -4000, 30),
        // due, paid in full
        L(61, 1, 'F', 5000, 2),
        L(61, 1, 'N', -5000, 5),
        // paid too much: stays
        L(62, 1, 'V', 1000, 3),
        L(62, 1, 'N', -1500, 4),
        // an opening balance from the year before, with its invoice line repeated
        L(63, 1, 'B', 2000, 1),
        L(63, 1, 'F', 2000, 10),
        // not yet due: 21 + 10 = the 31st is not before today
        L(64, 1, 'F', 7000, 21),
        // payments without an invoice: nothing to dun
        L(0, 1, 'N', -100, 6),
    };
    const auto faktuur = [](const std::vector<Post>& p) {
        std::vector<qint64> f;
        for (const Post& x : p)
            f.push_back(x.faktuur);
        return f;
    };
    // Sorted by invoice as the lines come from the store.
    std::vector<Regel> geordend = regels;
    std::stable_sort(geordend.begin(), geordend.end(),
                     [](const Regel& a, const Regel& b) { return a.faktuur < b.faktuur; });
    const std::vector<Post> open = Vervallen(geordend, 10, vandaag, false);
    EXPECT_EQ(faktuur(open), std::vector<qint64>({60, 62, 63}));
    EXPECT_EQ(open[0].Saldo().InCenten(), 6000);
    EXPECT_EQ(open[1].Saldo().InCenten(), -500);
    EXPECT_EQ(open[2].Saldo().InCenten(), 2000);
    EXPECT_EQ(faktuur(Vervallen(geordend, 10, vandaag, true)), std::vector<qint64>({60, 61, 62, 63}));
    // With a term of 30 days the invoice of the 1st falls due on the 31st: nothing is overdue yet.
    EXPECT_EQ(faktuur(Vervallen(geordend, 30, vandaag, false)), std::vector<qint64>({}));
}

// The all-relations print's item line written in place gives the text the print's fields give
// when each is made on its own (number, description, invoiced, last payment, balance).
TEST(OpenPostenTest, ThePrintLineWrittenInPlaceMatchesItsFieldsMadeOneByOne) {
    using namespace PostenOpmaak;
    using OpenPosten::Bedrag;
    const auto oud = [](const OpenPosten::Post& p, QChar decimaal) {
        const auto bedrag = [&](const Bedrag& b) { return b.Tekst(false, decimaal); };
        const auto tekst = [&](const QDate& d, const QString& dagboek, const Bedrag& b) {
            return DatumTekst(d) + " " + Links(10, dagboek) + " " + Rechts(10, bedrag(b));
        };
        const QString gefactureerd =
            p.heeftBedrag ? tekst(p.factuurDatum, p.factuurDagboek, p.bedrag) : QString();
        const QString betaald =
            p.heeftBetaling ? tekst(p.betaalDatum, p.betaalDagboek, p.betaald) : QString();
        return QString::number(p.faktuur).leftJustified(8) + Links(30, p.omschrijving) +
               gefactureerd.leftJustified(35) + Rechts(40, betaald) + Rechts(20, bedrag(p.Saldo()));
    };
    const qint64 centen[] = {0, 5, -5, 12100, -12100, 99, 100, -100000001, 123456789012345, -7};
    const char* omschrijvingen[] = {
        "",    "Factuur 20240004", "een omschrijving die langer is dan dertig tekens",
        "---", "  blanks  ",       "\u00e9\u00e9n"};
    const char* dagboeken[] = {"VERKOO", "", "EEN-LANG-DAGBOEK", "BANK"};
    const QDate datums[] = {QDate(2024, 2, 29), QDate(), QDate(12345, 1, 1), QDate(1, 1, 1)};
    int n = 0;
    for (const qint64 a : centen)
        for (const qint64 b : centen) {
            OpenPosten::Post p;
            p.faktuur = a * 1000 + b;
            p.bedrag = Bedrag::Centen(a);
            p.betaald = Bedrag::Centen(b);
            p.omschrijving = QString::fromUtf8(omschrijvingen[n % 6]);
            p.factuurDagboek = QString::fromUtf8(dagboeken[n % 4]);
            p.betaalDagboek = QString::fromUtf8(dagboeken[(n + 1) % 4]);
            p.factuurDatum = datums[n % 4];
            p.betaalDatum = datums[(n + 2) % 4];
            p.heeftBedrag = n % 3 != 0;
            p.heeftBetaling = n % 5 != 0;
            for (const QChar decimaal : {QChar(','), QChar('.')}) {
                QString t = QStringLiteral("voor");
                PostAfdrukRegel(t, p, decimaal);
                EXPECT_EQ(t, "voor" + oud(p, decimaal)) << n;
            }
            ++n;
        }
}

// The lists of lines (an account's overview, the ledger card) follow each line's standing and
// are told of the groups they leave out.
TEST(OpenPostenTest, ListsOfLinesGetEachLinesBalanceAndTheGroupsLeftOut) {
    std::vector<qint64> getoond, verborgen;
    std::vector<Stand> standen;
    const auto loop = [&](Opties o) {
        getoond.clear();
        verborgen.clear();
        standen.clear();
        return Loop(
            o, [&](const Post& p) { getoond.push_back(p.faktuur); },
            [&](const Post& p) { verborgen.push_back(p.faktuur); });
    };
    // The card: the kind's rules; the first invoice line after a B line takes its row and counts
    // nothing, a second one counts nothing either and takes no row.
    {
        Loop l = loop(Deb);
        for (const Regel& r : {L(1, 1, 'B', 8000), L(1, 1, 'F', 8000), L(1, 1, 'F', 8000),
                               L(1, 1, 'N', -3000), L(2, 1, 'F', 500), L(2, 1, 'N', -500)})
            standen.push_back(l.Lees(r));
        l.Sluit();
        ASSERT_EQ(standen.size(), 6u);
        EXPECT_EQ(standen[0].saldo, C(8000));
        EXPECT_TRUE(standen[1].vervangtBegin);
        EXPECT_EQ(standen[1].saldo, C(8000));
        EXPECT_FALSE(standen[2].vervangtBegin);
        EXPECT_EQ(standen[2].saldo, C(8000));
        EXPECT_EQ(standen[3].saldo, C(5000));
        EXPECT_EQ(standen[5].saldo, C(0));
        EXPECT_EQ(getoond, std::vector<qint64>({1}));
        EXPECT_EQ(verborgen, std::vector<qint64>({2})) << "the last group is tested too";
    }
    // An account's overview: the amounts as given (any kind); the first F or V line after a B
    // line takes the B line's place and its amount, the B amount goes out; the next counts.
    {
        Loop l = loop({.toonAlle = false, .telling = Telling::Gegeven, .beginbalans = Beginbalans::Vervangt});
        for (const Regel& r : {L(5, 0, 'B', 10000), L(5, 0, 'N', -4000), L(5, 0, 'V', 12000),
                               L(5, 0, 'V', 100), L(6, 0, 'I', 300), L(6, 0, 'N', -300)})
            standen.push_back(l.Lees(r));
        l.Sluit();
        EXPECT_FALSE(standen[1].vervangtBegin);
        EXPECT_TRUE(standen[2].vervangtBegin);
        ASSERT_TRUE(standen[2].weg);
        EXPECT_EQ(*standen[2].weg, C(10000));
        EXPECT_EQ(standen[2].saldo, C(8000));
        EXPECT_FALSE(standen[3].vervangtBegin);
        EXPECT_EQ(standen[3].saldo, C(8100));
        EXPECT_EQ(getoond, std::vector<qint64>({5}));
        EXPECT_EQ(verborgen, std::vector<qint64>({6}));
    }
}
