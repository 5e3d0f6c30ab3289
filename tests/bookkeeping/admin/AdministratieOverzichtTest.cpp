/*
 * Checks how the program finds the administrations in a folder and keeps a small summary text
 * beside each database. Searching has a side effect: a summary that is missing is written from the
 * database, while one that exists is read and left alone. The tests build a tree of folders with
 * copies of the template, run a search with a name prefix and compare both the answer and the
 * files on disk. The last test goes wider and checks the permissions of the files that several
 * parts of the program write.
 */
#include "bookkeeping/admin/AdministratieOverzicht.h"
#include "bookkeeping/admin/AdministratieKopie.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/relations/frmInfoTekstScherm.h"
#include "common/output/Preview.h"
#include "platform/FileRights.h"
#include "support/TestFixture.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>

namespace O = AdministratieOverzicht;

// Every administration here is a folder under Dir() with a database of the same name in it, the
// pairing the searches go by.
class AdministratieOverzichtTest : public SuiteTest {
  protected:
    QString Dir() const { return ScratchPath("Database"); }
    // Only the firm name and the year are set, so the address in the expected summaries is the
    // template's: Straat, 1234 AA, Woonplaats. The ASSERT macros return without a value, so a
    // helper that uses them has to be void.
    void Maak(const QString& naam, const QString& bedrijf) {
        ASSERT_TRUE(QDir().mkpath(Dir() + "/" + naam));
        const QString pad = Dir() + "/" + naam + "/" + naam + ".db";
        ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), pad));
        QFile(pad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        platform::Database db;
        ASSERT_TRUE(db.Open(pad));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf=?, Boekjaar='2024'", {bedrijf}));
    }
    static void Schrijf(const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    // A missing file gives a marker text, so that it cannot be taken for an empty one.
    static QByteArray Lees(const QString& pad) {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<geen bestand>");
    }
};

// Mend: summaries are written one value per line, so a value holding a comma reads back whole;
// a file of the older one-line layout is still read by its comma rule.
TEST_F(AdministratieOverzichtTest, SummaryFilesOfBothLayoutsReadBack) {
    const QStringList jansen{"2024", "Jansen, B.V.", "Kerkstraat 1", "1234 AB", "Utrecht"};
    // Every value ends in a line end, the last one too. The comma in the firm name needs no
    // special treatment this way.
    EXPECT_EQ(O::SamenvattingTekst(jansen), "2024\r\nJansen, B.V.\r\nKerkstraat 1\r\n1234 AB\r\nUtrecht\r\n");
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        // Reading gives five values whatever the file holds. The old line splits at each comma and
        // trims, so "Jansen, B.V." becomes two values and Utrecht, the sixth piece, is dropped;
        // "2023,Smit" is filled up with three empty texts, and a sixth line such as "meer" is
        // ignored. The byte E9 alone is not valid UTF-8 and is read as Windows-1252, while C3 A9
        // is read as UTF-8; both give é.
        QStringList waarden;
    } gevallen[] = {
        {"five lines", O::SamenvattingTekst(jansen), jansen},
        {"one line",
         "2024,Jansen, B.V.,Kerkstraat 1,1234 AB,Utrecht\r\n",
         {"2024", "Jansen", "B.V.", "Kerkstraat 1", "1234 AB"}},
        {"one line without line end, short", "2023,Smit", {"2023", "Smit", "", "", ""}},
        {"four commas", ",,,,\r\n", {"", "", "", "", ""}},
        {"empty", "", {"", "", "", "", ""}},
        {"five empty lines", "\r\n\r\n\r\n\r\n\r\n", {"", "", "", "", ""}},
        {"Windows-1252", "2024\r\nCaf\xe9 De Hoek\r\n\r\n\r\n\r\n", {"2024", "Café De Hoek", "", "", ""}},
        // A byte the code page leaves unused costs no other character its meaning.
        {"Windows-1252 with an unused byte",
         "2024\r\nCaf\xe9 \x80 \x81\r\n\r\n\r\n\r\n",
         {"2024", "Café € \xc2\x81", "", "", ""}},
        {"UTF-8", "2024\nCaf\xc3\xa9\nA\nB\nC\nmeer\n", {"2024", "Café", "A", "B", "C"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(O::LeesSamenvattingTekst(g.inhoud), g.waarden);
    }
    const QString pad = ScratchPath("J.txt");
    ASSERT_TRUE(O::SchrijfSamenvatting(pad, jansen));
    EXPECT_EQ(O::LeesSamenvatting(pad), jansen);
    // A summary that does not exist reads as five empty values, so callers can index the list
    // without checking for the file.
    EXPECT_EQ(O::LeesSamenvatting(ScratchPath("geen.txt")), QStringList(5, QString()));
}

TEST_F(AdministratieOverzichtTest, TheListFiltersByPrefixWritesMissingSummariesAndLeavesOthersAlone) {
    Maak("ABC", "Alfa, B.V.");
    Maak("abx", "Bravo");
    Maak("XAB", "Xray");
    Maak("DUVA", "Service");
    ASSERT_TRUE(QDir().mkpath(Dir() + "/ABLEEG"));      // a folder without a database
    // The old summary differs from what the database says (Bravo, 2024), so a rewrite would show.
    Schrijf(Dir() + "/abx/abx.txt", "1999,Oud,,,\r\n"); // never rewritten while present

    // The prefix is compared without regard to case: "ab" finds ABC, abx and ABLEEG, but not XAB,
    // which has it further on.
    const auto lijst = O::ZoekAdministraties(Dir(), "ab");
    ASSERT_TRUE(lijst);
    QStringList namen;
    for (const auto& a : *lijst)
        namen << a.naam + "/" + a.map + ":" + a.waarden.join("|");
    // The name is shown in capitals while the folder keeps its spelling on disk, as in ABX/abx,
    // and the order is that of the names. A folder without a database is listed with five empty
    // values.
    EXPECT_EQ(namen, (QStringList{"ABC/ABC:2024|Alfa, B.V.|Straat|1234 AA|Woonplaats", "ABLEEG/ABLEEG:||||",
                                  "ABX/abx:1999|Oud|||"}));
    EXPECT_EQ(Lees(Dir() + "/ABC/ABC.txt"), "2024\r\nAlfa, B.V.\r\nStraat\r\n1234 AA\r\nWoonplaats\r\n");
    EXPECT_EQ(Lees(Dir() + "/abx/abx.txt"), "1999,Oud,,,\r\n");
    EXPECT_FALSE(QFile::exists(Dir() + "/ABLEEG/ABLEEG.txt"));
    EXPECT_FALSE(QFile::exists(Dir() + "/ABLEEG/ABLEEG.db")); // reading makes no database
    EXPECT_FALSE(QFile::exists(Dir() + "/XAB/XAB.txt"));      // not in the filter

    auto alle = O::ZoekAdministraties(Dir(), "");
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->size(), 4u); // the service product's DUVA is left out
    // A folder that does not qualify gives no list at all, which is different from an empty one.
    // Neither the folder above Database nor that of a single administration is accepted.
    EXPECT_FALSE(O::ZoekAdministraties(ScratchPath(""), ""));
    EXPECT_FALSE(O::ZoekAdministraties(Dir() + "/ABC", ""));

    // The lookup ignores case but returns the path as it is spelled on disk, which matters on a
    // file system that tells the two apart. A folder without a database and a name that climbs out
    // of the folder both give an empty text.
    EXPECT_EQ(O::DatabaseVan(Dir(), "ABX"), Dir() + "/abx/abx.db");
    EXPECT_EQ(O::DatabaseVan(Dir(), "ableeg"), "");
    EXPECT_EQ(O::DatabaseVan(Dir(), "../ABC"), "");
}

TEST_F(AdministratieOverzichtTest,
       TheActivationSearchCountsDatabasesInTheirOwnFoldersAndWritesTheirSummaries) {
    Maak("DEMO", "Demo");
    Maak("KL12", "Kl");
    // OLD.db is a valid database whose name is not that of its folder, so it must add nothing to
    // the count or to the sum.
    ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), Dir() + "/KL12/OLD.db"));
    int aantal = 0;
    const qint64 som = O::DoorzoekMap(Dir(), "KL", &aantal);
    EXPECT_EQ(aantal, 1);
    // The result is the total size in bytes of the databases counted; the number of them comes
    // back through the pointer, which may be left out.
    EXPECT_EQ(som, QFileInfo(Dir() + "/KL12/KL12.db").size());
    EXPECT_TRUE(QFile::exists(Dir() + "/KL12/KL12.txt"));
    // DEMO falls outside the prefix KL, so its summary is not written until the search without a
    // prefix below.
    EXPECT_FALSE(QFile::exists(Dir() + "/DEMO/DEMO.txt"));
    EXPECT_EQ(O::DoorzoekMap(Dir(), "", &aantal),
              QFileInfo(Dir() + "/KL12/KL12.db").size() + QFileInfo(Dir() + "/DEMO/DEMO.db").size());
    EXPECT_EQ(aantal, 2);
    EXPECT_EQ(O::LeesSamenvatting(Dir() + "/DEMO/DEMO.txt").value(1), "Demo");
    EXPECT_EQ(O::DoorzoekMap(ScratchPath(""), ""), 0);
}

// Under a mask that lets everybody read what is made, every file the program writes that holds a
// firm's data is its owner's only: made new, or written over one an older version left readable
// for all; no work file stays beside it.
TEST_F(AdministratieOverzichtTest, FilesHoldingAFirmsDataAreTheOwnersOnly) {
    // With mask 022 a new file is normally readable for everybody, so a private file can only come
    // from the code that writes it. The mask holds for the whole process, and the last statement
    // of the test puts the old one back.
    const mode_t oud = ::umask(022);
    const QString map = ScratchPath("firma");
    const QString bron = ScratchPath("bron");
    QDir().mkpath(map);
    QDir().mkpath(bron);
    {
        QFile b(bron + "/D7.txt");
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("Klant 🍞 Café");
    }
    // Each case pairs a path with the call that writes it. The lambdas hold map and bron by
    // reference and run only while both exist.
    const struct {
        const char* naam;
        QString pad;
        std::function<bool()> schrijf;
    } gevallen[] = {
        {"summary", map + "/FIRMA.txt",
         [&] {
             return O::SchrijfSamenvatting(map + "/FIRMA.txt", {"2024", "Café BV"});
         }},
        {"info text", map + "/D10.txt",
         [&] { return frmInfoTekstScherm::Schrijf(map + "/D10.txt", "Goede klant 🍞"); }},
        {"copied text", map + "/D7.txt",
         [&] { return AdministratieKopie::KopieerTekstBestanden(bron, map) == 1; }},
        {"report for the spreadsheet", Preview::WerkBestand(QString::fromLatin1(Preview::AfdrukCsv)),
         [&] { return Preview::SchrijfAfdrukCsv("Naam;Bedrag\r\nCafé;-15,00\r\n"); }},
    };
    for (const bool eerder : {false, true}) {
        for (const auto& g : gevallen) {
            SCOPED_TRACE(std::string(g.naam) + (eerder ? ", over an older file" : ", new"));
            // The second pass would otherwise meet the private files left by the first one.
            QFile::remove(g.pad);
            if (eerder) {
                QFile f(g.pad);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("oud");
                f.close();
                // The older file must really be open to others, or the check after writing would
                // prove nothing about replacing it.
                ASSERT_FALSE(platform::FileRights::IsPrivate(g.pad));
            }
            // The folder is listed before and after the call, and the target itself is taken out
            // of both lists. What remains must be equal, so a temporary file left beside FIRMA.txt
            // would show up as an extra name.
            const QStringList voor = QDir(QFileInfo(g.pad).absolutePath()).entryList(QDir::Files);
            ASSERT_TRUE(g.schrijf());
            EXPECT_TRUE(platform::FileRights::IsPrivate(g.pad));
            QStringList na = QDir(QFileInfo(g.pad).absolutePath()).entryList(QDir::Files);
            na.removeAll(QFileInfo(g.pad).fileName());
            QStringList zonder = voor;
            zonder.removeAll(QFileInfo(g.pad).fileName());
            EXPECT_EQ(na, zonder);
        }
    }
    ::umask(oud);
}
