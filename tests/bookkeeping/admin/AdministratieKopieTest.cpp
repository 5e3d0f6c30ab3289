/*
 * Runs the steps that copy parts of an existing administration into a new one, on real database
 * files in a scratch folder. The fixture makes both files from one template; the new one stays
 * open in doel_ for the whole test, while the source is handed to the steps only as the path in
 * bron_. Results are read back through Rijen as joined texts and compared with the expected rows.
 * The tests also hold the steps to leaving the source as it was, to keeping the target's own rows
 * when a step fails, and to column lists that fit the tables.
 */
#include "bookkeeping/admin/AdministratieKopie.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace K = AdministratieKopie;
using platform::Database;

// A source administration with rows of its own in every table the steps copy, and a new one
// (seed rows, a booking line) that they fill.
class AdministratieKopieTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        bron_ = ScratchPath("BRON.db");
        ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), bron_));
        ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), ScratchPath("NIEUW.db")));
        // QFile::copy gives a copy the permissions of its original, so both files are made
        // writable before a database is opened on them.
        for (const QString& p : {bron_, ScratchPath("NIEUW.db")})
            QFile(p).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // This connection lives only until SetUp returns. The steps get the path and reach the
        // source themselves.
        Database b;
        ASSERT_TRUE(b.Open(bron_));
        // The values are picked so that a column that must not come along shows up: the password,
        // the period and the IBAN are filled here and expected back as NULL in the new
        // administration.
        for (const char* s : {
                 "DELETE FROM TABELH",
                 "INSERT INTO TABELH (regelnummer, regeltekst, linksofrechts) VALUES (1,'Kop "
                 "bron','L'),(2,'Voet bron','R')",
                 "UPDATE TABELA SET Bedrijf='Bron BV', Adres='Bronweg 1', Boekjaar='2024', Wachtwoord='x', "
                 "Periode=7, "
                 "UpdateDel=1, bbalansberekend=1",
                 "INSERT INTO TABELD (num, naam, iban_1) VALUES (10, 'Debiteur Tien', 'NL01BANK0123456789')",
                 "INSERT INTO TABELI (num, naam) VALUES (20, 'Crediteur')",
                 "INSERT INTO TABELS (num, naam) VALUES (30, 'Sub')",
                 "UPDATE TABELC SET Tegenreken=1999 WHERE DB_Soort='B'",
                 "INSERT INTO TABELC (boek, DB_Soort, Tegenreken) VALUES ('EXTRA', 'N', 1100)",
                 "UPDATE TABELW SET BTW_PERC11=21, BTW_PERC12=0, BTW_PERC13=19 WHERE BTW_ID=1",
                 "UPDATE TABELW SET BTW_PERC11=9, BTW_PERC12=6, BTW_PERC13=7 WHERE BTW_ID=2",
                 "DELETE FROM TABELF",
                 "DELETE FROM TABELE",
                 "INSERT INTO TABELF (art_nummer, art_naamla, art_groep) VALUES (77, 'Boor', 5)",
                 "INSERT INTO TABELE (art_groep, art_gr_naa) VALUES (5, 'Gereedschap')",
                 "DELETE FROM TABELG",
                 "INSERT INTO TABELG (reken_soor, groep_num, groep_naam) VALUES ('A', 10, 'Vast')",
                 "DELETE FROM TABELR",
                 "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv, btwreken, plusofmin) "
                 "VALUES (1000, 'Kas', 'A', 10, 12345, 100, 1700, '+')",
                 "DELETE FROM TABELJ",
                 "INSERT INTO TABELJ (KPCode, KPtekst) VALUES (3, 'Drie')",
             })
            ASSERT_TRUE(b.Exec(s)) << s << b.LastError().toStdString();
        ASSERT_TRUE(doel_.Open(ScratchPath("NIEUW.db")));
        // One booking line makes TABELB non-empty. That gives the journals step something to
        // clear, and a refused step something to keep.
        ASSERT_TRUE(BoekingTest::Voeg(doel_, {.regel = 1}));
        // Relation 99 does not exist in the source, so it must be gone after a successful
        // relations step and still be there after a failed one.
        ASSERT_TRUE(doel_.Exec("INSERT INTO TABELD (num, naam) VALUES (99, 'Eigen')"));
    }
    // The rows of a query as "a|b|c" texts.
    QStringList Rijen(const QString& sql) {
        // A query that fails gives an empty list, so the comparison reports it. NULL and empty
        // text both come out as an empty part, which is why the queries below ask for IS NULL
        // where the difference matters.
        QStringList uit;
        auto q = doel_.Query(sql);
        while (q && q->next()) {
            QStringList v;
            for (int i = 0; i < q->record().count(); ++i)
                v << q->value(i).toString();
            uit << v.join('|');
        }
        return uit;
    }
    QString bron_;
    Database doel_;
};

// Each step's table as the copy leaves it.
TEST_F(AdministratieKopieTest, EachStepReplacesItsTablesByTheSourcesRows) {
    // One step with the query that reads its result. The steps share one signature, so a plain
    // function pointer is enough to run them from a table.
    struct Geval {
        const char* naam;
        K::Resultaat (*stap)(Database&, const QString&);
        const char* sql;
        // The expected rows show where a step does more than copy. VAT code 1 goes in as 21, 0, 19
        // and comes out as 21, 21, 19, while the 6 of code 2 stays. The contra account 1999 of the
        // B journal becomes 0, but the 1100 of EXTRA is kept.
        QStringList rijen;
    } gevallen[] = {
        {"header and footer",
         K::KopieerKopEnVoetRegels,
         "SELECT regelnummer, regeltekst, linksofrechts FROM TABELH ORDER BY 1",
         {"1|Kop bron|L", "2|Voet bron|R"}},
        {"settings row",
         K::KopieerBedrijfsKenmerken,
         "SELECT Bedrijf, Adres, Boekjaar, Wachtwoord IS NULL, Periode IS NULL, coalesce(bbalansberekend, "
         "0), UpdateDel "
         "FROM TABELA",
         {"Bron BV|Bronweg 1|2024|1|1|0|0"}},
        {"relations",
         K::KopieerRelaties,
         "SELECT 'D', num, naam, iban_1 IS NULL FROM TABELD UNION ALL SELECT 'I', num, naam, 1 FROM TABELI "
         "UNION ALL SELECT 'S', num, naam, 1 FROM TABELS",
         {"D|10|Debiteur Tien|1", "I|20|Crediteur|1", "S|30|Sub|1"}},
        {"journals",
         K::KopieerDagboeken,
         "SELECT boek, Tegenreken, (SELECT count(*) FROM TABELB) FROM TABELC WHERE DB_Soort='B' OR "
         "boek='EXTRA' "
         "ORDER BY boek",
         {"BAL|0|0", "EXTRA|1100|0"}},
        {"VAT codes",
         K::KopieerBTWGegevens,
         "SELECT BTW_ID, BTW_PERC11, BTW_PERC12, BTW_PERC13 FROM TABELW WHERE BTW_ID<=2",
         {"1|21|21|19", "2|9|6|7"}},
        {"articles",
         K::KopieerArtikelen,
         "SELECT art_nummer, art_naamla, (SELECT group_concat(art_gr_naa) FROM TABELE) FROM TABELF",
         {"77|Boor|Gereedschap"}},
        {"ledger",
         K::KopieerGrootboek,
         "SELECT reken, bedrag, bedragv, btwreken IS NULL, plusofmin IS NULL, (SELECT "
         "group_concat(groep_naam) "
         "FROM TABELG) FROM TABELR",
         {"1000|12345|100|1|1|Vast"}},
        {"cost centres", K::KopieerKostenPlaatsen, "SELECT KPCode, KPtekst FROM TABELJ", {"3|Drie"}},
        {"balances", K::KopieerSaldi, "SELECT reken, bedrag, bedragv FROM TABELR", {"1000|0|12345"}},
    };
    // The steps run one after another on the same doel_, so their order in the table counts. The
    // ledger step leaves account 1000 with 12345 and 100; the balances step, run last, turns that
    // into 0 and 12345, this year's amount having become last year's.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto r = g.stap(doel_, bron_);
        EXPECT_TRUE(r.gelukt) << r.fout.toStdString();
        EXPECT_EQ(Rijen(g.sql), g.rijen);
    }
    // The source is only read.
    Database b;
    ASSERT_TRUE(b.Open(bron_));
    EXPECT_EQ(b.Scalar("SELECT bedrag FROM TABELR").toLongLong(), 12345);
    EXPECT_EQ(b.Scalar("SELECT count(*) FROM TABELH").toInt(), 2);
    // No table with "bron" in its name, in upper or lower case, may be left visible on the
    // connection of the new administration.
    EXPECT_EQ(doel_.Tables().filter("bron", Qt::CaseInsensitive), QStringList{});
}

// Two ways to fail: a source that lacks one of the tables a step needs, and a source file that
// does not exist.
TEST_F(AdministratieKopieTest, AFailedStepLeavesTheNewAdministrationAsItWasAndAMissingSourceIsNotMade) {
    {
        // The drop has a connection of its own, in a block that ends before the step runs. TABELD
        // is still in the source, so the step has rows to copy before or after it meets the
        // missing table.
        Database b;
        ASSERT_TRUE(b.Open(bron_));
        ASSERT_TRUE(b.Exec("DROP TABLE TABELI"));
    }
    const auto r = K::KopieerRelaties(doel_, bron_);
    EXPECT_FALSE(r.gelukt);
    EXPECT_FALSE(r.fout.isEmpty());
    // Only the target's own 99 may be there. An empty list would mean the delete was kept, and a
    // 10 that part of the copy was.
    EXPECT_EQ(Rijen("SELECT num FROM TABELD"), QStringList{"99"});
    // The connection is usable afterwards: the source is let go.
    EXPECT_TRUE(K::KopieerKostenPlaatsen(doel_, bron_).gelukt);

    // SQLite can create a file that is opened but does not exist, so the step has to notice the
    // missing source first. The message names it without folder or extension: WEG.db becomes WEG.
    const QString weg = ScratchPath("WEG.db");
    const auto m = K::KopieerDagboeken(doel_, weg);
    EXPECT_FALSE(m.gelukt);
    EXPECT_EQ(m.fout, "De administratie WEG is niet gevonden.");
    EXPECT_FALSE(QFile::exists(weg));
    // The journals step clears TABELB when it succeeds, so the one remaining line shows that it
    // stopped before that.
    EXPECT_EQ(doel_.Scalar("SELECT count(*) FROM TABELB").toInt(), 1);
}

TEST_F(AdministratieKopieTest, EveryListedColumnIsAColumnOfItsTable) {
    // The lists are kept by address, which works because the functions return references and not
    // temporary lists.
    const std::pair<const char*, const QStringList*> lijsten[] = {
        {"TABELA", &K::InstellingKolommen()}, {"TABELD", &K::RelatieKolommen()},
        {"TABELF", &K::ArtikelKolommen()},    {"TABELE", &K::ArtikelGroepKolommen()},
        {"TABELH", &K::KopVoetKolommen()},    {"TABELG", &K::GroepKolommen()},
        {"TABELR", &K::RekeningKolommen()},   {"TABELJ", &K::KostenPlaatsKolommen()},
        {"TABELW", &K::BTWKolommen()},        {"TABELC", &K::DagboekKolommen()},
    };
    for (const auto& [tabel, kolommen] : lijsten) {
        SCOPED_TRACE(tabel);
        EXPECT_FALSE(kolommen->isEmpty());
        for (const QString& k : *kolommen)
            EXPECT_TRUE(doel_.HasColumn(tabel, k)) << k.toStdString();
    }
    // The sizes are fixed here because the loop above cannot notice a name that has dropped out of
    // a list. Whoever adds or removes a column has to change the number too.
    EXPECT_EQ(K::InstellingKolommen().size(), 77);
    EXPECT_EQ(K::RelatieKolommen().size(), 49);
}

TEST_F(AdministratieKopieTest, InfoTextsAreCopiedReplacingFilesOfTheSameName) {
    const QString bron = ScratchPath("b"), doel = ScratchPath("d");
    QDir().mkpath(bron);
    QDir().mkpath(doel);
    // D10.txt stands on both sides with different content, to show which one wins; C20.txt is new
    // to the target, and B.db is no text file.
    for (const auto& [pad, tekst] : {std::pair{bron + "/D10.txt", "nieuw"},
                                     {doel + "/D10.txt", "oud"},
                                     {bron + "/C20.txt", "c"},
                                     {bron + "/B.db", "x"}}) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }
    // The count is of files copied, a replaced one included: D10.txt and C20.txt make 2.
    EXPECT_EQ(K::KopieerTekstBestanden(bron, doel), 2);
    QFile f(doel + "/D10.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nieuw");
    EXPECT_FALSE(QFile::exists(doel + "/B.db"));
}
