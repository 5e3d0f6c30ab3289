// A line's contributions to its own, contra and VAT account come from the program's rule
// (PeriodeCijfers::Regel, which every report that sums a period's lines reads) and, for the lines
// the program leaves to SQLite, from BijdrageKolommen with TegenTelt and BtwTelt. The two are held
// equal here line by line: over every shape of line the screens and the bank import store, and
// over every combination of the values the rule looks at.
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "platform/Cursor.h"
#include "support/AlleRegelVormen.h"

#include <map>
#include <set>
#include <string>

namespace {

// Per line (rowid), its contributions that count, as "kind account amount; ...".
using Delen = std::map<qint64, std::string>;

std::string Deel(int kant, double rek, qint64 bedrag) {
    return std::to_string(kant) + ' ' + QString::number(rek, 'g', 17).toStdString() + ' ' + std::to_string(bedrag) + "; ";
}

// By SQLite's definition.
Delen DoorSqlite(platform::Database& db, std::array<qint64, 2> collectief) {
    Delen uit;
    platform::Cursor c(db,
                       QStringLiteral("SELECT rij, a, t, w, eigen, tegen, btw, %1, %2 FROM (SELECT rowid AS rij, %3 FROM TABELB)")
                           .arg(QLatin1String(PeriodeCijfers::TegenTelt), PeriodeCijfers::BtwTelt(),
                                QLatin1String(PeriodeCijfers::BijdrageKolommen)),
                       {collectief[0], collectief[1]});
    while (c.Next()) {
        std::string& d = uit[c.Int(0)];
        d += Deel(0, c.Double(1), c.Int(4));
        if (c.Flag(7)) d += Deel(1, c.Double(2), c.Int(5));
        if (c.Flag(8)) d += Deel(2, c.Double(3), c.Int(6));
    }
    EXPECT_TRUE(c.Ok()) << c.Error().toStdString();
    return uit;
}

// By the program's rule, over the lines it reads; the others in `gelaten`.
Delen DoorProgramma(platform::Database& db, std::array<qint64, 2> collectief, std::set<qint64>& gelaten) {
    Delen uit;
    const auto regel = PeriodeCijfers::Regel::Lees(db, collectief);
    EXPECT_TRUE(regel.has_value());
    if (!regel) return uit;
    platform::Cursor c(db, QStringLiteral("SELECT rowid AS rij, %1 FROM TABELB").arg(QLatin1String(PeriodeCijfers::LijnKolommen)));
    const PeriodeCijfers::LijnLezer lezer(c);
    while (c.Next()) {
        PeriodeCijfers::Lijn l;
        PeriodeCijfers::Bijdrage bij[3];
        const int n = lezer.Lees(l) ? regel->Bijdragen(l, bij) : -1;
        if (n < 0) {
            gelaten.insert(c.Int(0));
            continue;
        }
        std::string& d = uit[c.Int(0)];
        for (int k = 0; k < n; ++k)
            d += Deel(int(bij[k].kant), bij[k].rek, bij[k].bedrag);
    }
    EXPECT_TRUE(c.Ok()) << c.Error().toStdString();
    return uit;
}

// A line's columns as the reader read them before it took each once as SQLite holds it: through
// the cursor's typed reads, one rule a column. The reader's results are held to these.
bool TypedLees(const platform::Cursor& c, PeriodeCijfers::Lijn& uit) {
    const QByteArrayView s = c.Utf8(c.Index("lijnSoort"));
    uit.soort = s.size() == 1 ? s[0] : char(0);
    const int relat = c.Index("lijnRelat");
    double relatie = 0;
    uit.relatie = !c.IsNull(relat) && (!c.Getal(relat, relatie) || relatie != 0);
    const auto rekening = [&](const char* kolom, double& v) {
        v = 0;
        return c.IsNull(c.Index(kolom)) || c.ExactGetal(c.Index(kolom), v);
    };
    const auto centen = [&](const char* kolom, qint64& v) {
        if (c.Geheel(c.Index(kolom), v)) return true;
        v = 0;
        return c.IsNull(c.Index(kolom));
    };
    return rekening("a", uit.reken) && rekening("t", uit.tegen) && rekening("w", uit.btwRek) &&
           centen("lijnBedrag", uit.bedrag) && centen("lijnBtwBedrag", uit.btwBedrag);
}

std::string Tekst(bool gelezen, const PeriodeCijfers::Lijn& l) {
    return std::to_string(gelezen) + " soort " + std::to_string(int(l.soort)) + " rek " +
           QString::number(l.reken, 'g', 17).toStdString() + " tegen " + QString::number(l.tegen, 'g', 17).toStdString() +
           " btw " + QString::number(l.btwRek, 'g', 17).toStdString() + " relatie " + std::to_string(l.relatie) +
           " bedrag " + std::to_string(l.bedrag) + " btwBedrag " + std::to_string(l.btwBedrag);
}

} // namespace

class BijdrageRegelTest : public RapportTest {};

TEST_F(BijdrageRegelTest, TheLineReaderReadsEveryStoredValueAsTheTypedReadsDidOfTheLiveRowAndOfACopy) {
    // Every shape a value can be stored in, in each column on its own and in all at once.
    const char* const waarden = R"(
        CREATE TEMP TABLE Vormen AS WITH v(x) AS (VALUES (NULL), (0), (1), (-1), (8000), (8000.0), (8000.5),
            (-0.0), (-12.25), (9007199254740992), (9007199254740993), (-9007199254740993),
            (9223372036854775807), (1e300), ('8000'), ('12.5'), ('2024-03-01'), ('2024-03-01 12:30:00'),
            ('V'), ('v'), ('B'), ('IV'), (''), (' '), ('é'), ('😀'), ('Café ☕'), (x'00'), (x'56'))
        SELECT x FROM v)";
    ASSERT_TRUE(db().Exec(QString::fromUtf8(waarden)));
    const QStringList kolommen{"lijnSoort", "a", "t", "w", "lijnRelat", "lijnBedrag", "lijnBtwBedrag"};
    QStringList delen;
    for (int k = 0; k < kolommen.size(); ++k) {
        QStringList select;
        for (int j = 0; j < kolommen.size(); ++j)
            select << (j == k ? QStringLiteral("x") : QStringLiteral("%1").arg(j == 0 ? "'V'" : "40")) + " AS " + kolommen[j];
        delen << "SELECT " + select.join(", ") + " FROM temp.Vormen";
    }
    QStringList alle;
    for (const QString& k : kolommen)
        alle << "x AS " + k;
    delen << "SELECT " + alle.join(", ") + " FROM temp.Vormen";
    platform::Cursor c(db(), delen.join(" UNION ALL "));
    const PeriodeCijfers::LijnLezer lezer(c);
    platform::Cursor::Rij kopie;
    int rijen = 0, gelezen = 0;
    while (c.Next()) {
        ++rijen;
        SCOPED_TRACE(rijen);
        PeriodeCijfers::Lijn oud, live, vanKopie;
        c.Kopieer(kopie);
        const bool o = TypedLees(c, oud);
        EXPECT_EQ(Tekst(lezer.Lees(live), live), Tekst(o, oud));
        EXPECT_EQ(Tekst(lezer.Lees(kopie, vanKopie), vanKopie), Tekst(o, oud));
        gelezen += o;
    }
    ASSERT_TRUE(c.Ok()) << c.Error().toStdString();
    EXPECT_EQ(rijen, 29 * 8);
    // both kinds of line: those the program sums and those it leaves to SQLite
    EXPECT_GT(gelezen, 0);
    EXPECT_LT(gelezen, rijen);
}

TEST_F(BijdrageRegelTest, EveryStoredShapeGivesTheSameContributionsInTheProgramAsInSqlite) {
    ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    ASSERT_TRUE(AlleRegelVormen::VulVorigJaar());
    const auto collectief = PeriodeCijfers::VerzamelRekeningen(db());
    ASSERT_EQ(collectief, (std::array<qint64, 2>{AlleRegelVormen::CrediteurenRekening, AlleRegelVormen::DebiteurenRekening}));
    std::set<qint64> gelaten;
    const Delen programma = DoorProgramma(db(), collectief, gelaten);
    // every stored line is summed by the program, none left to SQLite
    EXPECT_TRUE(gelaten.empty());
    const Delen sqlite = DoorSqlite(db(), collectief);
    ASSERT_FALSE(sqlite.empty());
    ASSERT_EQ(programma.size(), sqlite.size());
    for (const auto& [rij, delen] : sqlite) {
        SCOPED_TRACE(rij);
        EXPECT_EQ(programma.count(rij) ? programma.at(rij) : "(geen)", delen);
    }
}

TEST_F(BijdrageRegelTest, EveryCombinationOfTheRulesValuesGivesTheSameContributions) {
    // Every kind (the letter case the column ignores, none, a longer text), relation (a text is one
    // too), own, contra and VAT account (the collective accounts, none, one another, an account of
    // no VAT code, a fraction) and amount sign or none; lines of the second table hold what the
    // program leaves to SQLite (an account stored as text, a fraction of a cent).
    const std::array<qint64, 2> collectief{1600, 1300};
    const char* const waarden = R"(
        WITH s(v) AS (VALUES ('B'), ('I'), ('V'), ('N'), ('F'), ('i'), ('v'), ('n'), ('b'), (''), (NULL), ('IV')),
             r(v) AS (VALUES (NULL), (0), (40), ('x')),
             a(v) AS (VALUES (NULL), (0), (1600), (1300), (8000), (8000.5)),
             t(v) AS (VALUES (NULL), (1600), (1300), (8000), (1000)),
             w(v) AS (VALUES (NULL), (1701), (8000), (4444)),
             b(v) AS (VALUES (12100), (-5000), (NULL)),
             v(v) AS (VALUES (2100), (-900), (NULL))
        INSERT INTO TABELB (S, DB_Soort, Relat, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Datum)
        SELECT 'X', s.v, r.v, a.v, t.v, w.v, b.v, v.v, '2024-03-01' FROM s, r, a, t, w, b, v)";
    ASSERT_TRUE(db().Exec(QStringLiteral("DELETE FROM TABELB")));
    ASSERT_TRUE(db().Exec(QString::fromLatin1(waarden)));
    ASSERT_TRUE(db().Exec(QStringLiteral(
        "INSERT INTO TABELB (S, DB_Soort, Relat, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Datum) VALUES "
        "('X', 'I', 20, '8000abc', 1600, 1703, 100, -21, '2024-03-01'), ('X', 'N', 0, 8000, 'kas', 1701, 100, 21, '2024-03-01'), "
        "('X', 'V', 40, 8000, 1300, 'btw', 100, -21, '2024-03-01'), ('X', 'N', 0, 8000, 1000, 1701, 100.5, 21, '2024-03-01'), "
        "('X', 'I', 20, 7000, 1600, 1703, 100, -20.5, '2024-03-01')")));
    std::set<qint64> gelaten;
    const Delen programma = DoorProgramma(db(), collectief, gelaten);
    const Delen sqlite = DoorSqlite(db(), collectief);
    ASSERT_EQ(sqlite.size(), 12u * 4 * 6 * 5 * 4 * 3 * 3 + 5);
    // the program leaves exactly the last five to SQLite and gives every other what SQLite gives
    const qint64 laatste = sqlite.rbegin()->first;
    EXPECT_EQ(gelaten, (std::set<qint64>{laatste - 4, laatste - 3, laatste - 2, laatste - 1, laatste}));
    for (const auto& [rij, delen] : sqlite)
        if (!gelaten.count(rij))
            ASSERT_EQ(programma.count(rij) ? programma.at(rij) : "(geen)", delen) << "regel " << rij;
}
