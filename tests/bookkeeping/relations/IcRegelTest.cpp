// A line's share of the intra-community supplies comes from SQLite (IcRegels with
// OpenPosten::AandeelSql, which the IC lists sum) and, in a pass that reads a period's bare
// columns (the VAT return), from the program's form of the same rule (BuitenlandseDebiteur::IcRegel).
// The two are held equal here line by line: over every shape of line the screens and the bank
// import store, and over every combination of the values the rule looks at.
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/relations/BuitenlandseDebiteur.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "platform/Cursor.h"
#include "support/AlleRegelVormen.h"

#include <map>
#include <set>

namespace {

// Per line (rowid), its share in cents, 0 for none.
using IcAandelen = std::map<qint64, qint64>;

// By SQLite's definition; the lines whose share SQLite gives as no whole number in `gebroken`.
IcAandelen IcDoorSqlite(platform::Database& db, std::set<qint64>& gebroken) {
    IcAandelen uit;
    platform::Cursor c(db, QStringLiteral("SELECT b.rowid, coalesce(CASE WHEN %1 THEN %2 END, 0) FROM TABELB b")
                               .arg(BuitenlandseDebiteur::IcRegels(QStringLiteral("b")),
                                    OpenPosten::AandeelSql(QStringLiteral("b"))));
    while (c.Next()) {
        qint64 g = 0;
        if (!c.Geheel(1, g)) gebroken.insert(c.Int(0));
        uit[c.Int(0)] = g;
    }
    EXPECT_TRUE(c.Ok()) << c.Error().toStdString();
    return uit;
}

// By the program's rule, over the lines it reads; the others in `gelaten`.
IcAandelen IcDoorProgramma(platform::Database& db, std::set<qint64>& gelaten) {
    IcAandelen uit;
    const auto regel = BuitenlandseDebiteur::IcRegel::Lees(db);
    EXPECT_TRUE(regel.has_value());
    if (!regel) return uit;
    platform::Cursor c(db, QStringLiteral("SELECT b.rowid AS rij, %1, %2 FROM TABELB b")
                               .arg(QLatin1String(PeriodeCijfers::LijnKolommen),
                                    QLatin1String(BuitenlandseDebiteur::IcKolommen)));
    const BuitenlandseDebiteur::IcRegel::Lezer lezer(*regel, c);
    while (c.Next()) {
        qint64 aandeel = 0;
        if (lezer.Aandeel(aandeel))
            uit[c.Int(0)] = aandeel;
        else
            gelaten.insert(c.Int(0));
    }
    EXPECT_TRUE(c.Ok()) << c.Error().toStdString();
    return uit;
}

} // namespace

class IcRegelTest : public RapportTest {};

TEST_F(IcRegelTest, EveryStoredShapeGivesTheSameIcShareInTheProgramAsInSqlite) {
    ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    ASSERT_TRUE(AlleRegelVormen::VulVorigJaar());
    std::set<qint64> gelaten, gebroken;
    const IcAandelen programma = IcDoorProgramma(db(), gelaten);
    EXPECT_TRUE(gelaten.empty()); // every stored line is worked out by the program
    const IcAandelen sqlite = IcDoorSqlite(db(), gebroken);
    EXPECT_TRUE(gebroken.empty());
    // the invoice of 500,00 and the combined sale of 200,00 to the Belgian debtor
    qint64 totaal = 0;
    for (const auto& [rij, aandeel] : sqlite) {
        totaal += aandeel;
        EXPECT_EQ(programma.count(rij) ? programma.at(rij) : -1, aandeel) << "regel " << rij;
    }
    EXPECT_EQ(totaal, 70000);
}

TEST_F(IcRegelTest, EveryCombinationOfTheRulesValuesGivesTheSameIcShare) {
    // Foreign debtors 12 and 0 (a relation 0 is none, whatever its row), domestic 11 and 13; the
    // debtors' collective accounts as trim(SubAdmin) = 'D' marks them: 1300, 1400 (" D ") and 0,
    // not 1500 ("d").
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELD (num, naam, btw_landco) VALUES (11, 'Thuis', ' nl '), "
                          "(12, 'Belg', 'BE'), (13, 'Leeg', ''), (0, 'Nul', 'DE')"));
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET SubAdmin = '' WHERE trim(SubAdmin) = 'D'"));
    ASSERT_TRUE(db().Exec("DELETE FROM TABELR WHERE reken IN (0, 1300, 1400, 1500)"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, subadmin) VALUES (1300, 'Debiteuren', 'D'), "
                          "(1400, 'Debiteuren buitenland', ' D '), (1500, 'Debiteuren oud', 'd'), (0, 'Nul', 'D')"));
    // Every kind (either letter case, none, a longer text), relation kind (either case, empty,
    // a space, another, none), relation, own and contra account (the collective ones, 0, none,
    // another) and amount.
    const char* const waarden = R"(
        WITH s(v) AS (VALUES ('F'), ('V'), ('f'), ('v'), ('I'), ('N'), ('B'), (''), (NULL), ('FV')),
             u(v) AS (VALUES ('D'), ('d'), (''), (' '), ('F'), (NULL), ('DD')),
             r(v) AS (VALUES (NULL), (0), (12), (11), (13), (99)),
             a(v) AS (VALUES (NULL), (0), (1300), (8001)),
             t(v) AS (VALUES (NULL), (0), (1300), (1400), (1500), (8001)),
             b(v) AS (VALUES (12100), (-5000), (NULL))
        INSERT INTO TABELB (S, DB_Soort, SubAdmin, Relat, Reken, Tegen_REKE, Bedrag, Datum)
        SELECT 'X', s.v, u.v, r.v, a.v, t.v, b.v, '2024-03-01' FROM s, u, r, a, t, b)";
    ASSERT_TRUE(db().Exec(QString::fromLatin1(waarden)));
    // Lines the program leaves to SQLite: a debtor line and a combined sale naming a relation
    // stored as text, a share with a fraction of a cent, a contra account stored as text, an
    // amount that cannot be turned in 64 bits. A text relation on a line that is no IC line
    // anyway is decided by the program.
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELB (S, DB_Soort, SubAdmin, Relat, Reken, Tegen_REKE, Bedrag, Datum) VALUES "
        "('X', 'F', 'D', 'x', 1300, 0, 100, '2024-03-01'), ('X', 'V', '', 'x', 8001, 1300, -100, '2024-03-01'), "
        "('X', 'F', 'D', 12, 1300, 0, 100.5, '2024-03-01'), ('X', 'V', '', 12, 8001, 'deb', -100, '2024-03-01'), "
        "('X', 'V', '', 12, 8001, 1300, -9223372036854775808, '2024-03-01'), "
        "('X', 'N', 'D', 'x', 1300, 1020, 100, '2024-03-01')"));
    std::set<qint64> gelaten, gebroken;
    const IcAandelen programma = IcDoorProgramma(db(), gelaten);
    const IcAandelen sqlite = IcDoorSqlite(db(), gebroken);
    ASSERT_EQ(sqlite.size(), 10u * 7 * 6 * 4 * 6 * 3 + 6);
    const qint64 laatste = sqlite.rbegin()->first;
    EXPECT_EQ(gelaten, (std::set<qint64>{laatste - 5, laatste - 4, laatste - 3, laatste - 2, laatste - 1}));
    // the table holds both shares: a debtor line's amount and a combined sale's turned
    bool plus = false, min = false;
    for (const auto& [rij, aandeel] : sqlite) {
        if (gelaten.count(rij)) continue;
        plus |= aandeel == 12100;
        min |= aandeel == -12100;
        ASSERT_EQ(programma.count(rij) ? programma.at(rij) : -1, aandeel) << "regel " << rij;
    }
    EXPECT_TRUE(plus && min);
}
