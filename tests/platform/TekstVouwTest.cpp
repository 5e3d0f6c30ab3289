// The folded search's comparison in one call per row (TekstVouw::Lijkt) against the two-call form
// it stands in for (Kolom ... LIKE ? ESCAPE '\'): the same rows for every pairing of texts and
// patterns a user can type, accents, emoji, wildcards typed as themselves and NULL among them.
#include "platform/TekstVouw.h"
#include "platform/Database.h"
#include "support/TestFixture.h"

#include <QSqlQuery>

namespace Vouw = platform::TekstVouw;

namespace {

class TekstVouwTest : public SuiteTest {};

// The rows (their keys, in order) whose column matches the pattern by `conditie`; `conditie` holds
// one ? for the pattern.
QStringList lijktRijen(platform::Database& db, const QString& conditie, const QVariant& patroon) {
    QStringList uit;
    auto q = db.Query("SELECT id FROM t WHERE " + conditie + " ORDER BY id", {patroon});
    EXPECT_TRUE(q) << db.LastError().toStdString();
    while (q && q->next())
        uit << q->value(0).toString();
    return uit;
}

TEST_F(TekstVouwTest, TheOneCallComparisonFindsTheRowsOfTheFoldedLikeForEveryTextAndPattern) {
    platform::Database db;
    ASSERT_TRUE(db.Open(ScratchPath("vouw.db"), platform::Database::OpenMode::CreateIfMissing));
    ASSERT_TRUE(Vouw::Registreer(db));
    ASSERT_TRUE(db.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, tekst)"));
    const QVariantList teksten{
        "Émile Zola",  "émile",         "EMILE",      "3811 AA", "3811 aa", "1234 ÅB",
        "1234 åb",     "50% korting",   "50 procent", "a_b",     "axb",     "back\\slash",
        "Ærø 🚲 fiets", "ærø",           "ÆRØ🚲",       "Straße",  "STRASSE", "",
        QVariant(),    qlonglong(1234), "İstanbul",   "ǅemal",   "Ǆ"};
    for (const QVariant& t : teksten)
        ASSERT_TRUE(db.Exec("INSERT INTO t (tekst) VALUES (?)", {t}));
    // Patterns as the screens make them: the typed text folded, its own % _ \ escaped, % after it.
    const QStringList getypt{"é",     "É",    "EMI", "émile z",  "3811", "3811 A", "1234 å", "1234 Å",
                             "50\\%", "a\\_", "a_",  "back\\\\", "ærø",  "ÆRØ 🚲",  "ærø🚲",   "straß",
                             "STRA",  "",     "x",   "1234",     "i̇st",  "ǆ",      "%",      "_"};
    int gevonden = 0;
    for (const QString& t : getypt) {
        const QString patroon = Vouw::Vouw(t) + '%';
        const QStringList verwacht = lijktRijen(
            db, Vouw::Kolom(QStringLiteral("tekst")) + QStringLiteral(" LIKE ? ESCAPE '\\'"), patroon);
        EXPECT_EQ(lijktRijen(db, Vouw::Lijkt(QStringLiteral("tekst")), patroon), verwacht) << t.toStdString();
        gevonden += int(verwacht.size());
    }
    // The table of cases means something only while its patterns find rows, accents among them.
    EXPECT_GT(gevonden, 40);
    EXPECT_EQ(lijktRijen(db, Vouw::Lijkt(QStringLiteral("tekst")), Vouw::Vouw("ÉMILE") + '%'),
              QStringList({"1", "2"}));
    // A NULL pattern finds nothing, as LIKE's NULL does.
    EXPECT_TRUE(lijktRijen(db, Vouw::Lijkt(QStringLiteral("tekst")), QVariant()).isEmpty());
}

} // namespace
