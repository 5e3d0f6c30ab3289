#include "bookkeeping/journals/DagBoeken.h"
#include "bookkeeping/journals/DagboekAfdruk.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "platform/MessageService.h"

using namespace module1ext;

class DagBoekenTest : public DagboekTest {};

TEST_F(DagBoekenTest, ReadsAllJournalsByKindAndCodeOrOneByItsCodeTrimmedAndInAnyCase) {
    DagBoeken d;
    auto rs = d.GetDagBoeken("");
    ASSERT_TRUE(rs);
    QStringList codes;
    for (; !rs->Eof(); rs->MoveNext())
        codes << rs->Text("BOEK");
    EXPECT_EQ(codes, QStringList({"BAL", "FAKTUU", "INKOOP", "BANK", "GIRO", "KAS", "MEMORI", "VERKOO"}));
    EXPECT_EQ(d.CurrentRecord(), rs);
    const struct {
        const char* code;
        const char* gevonden; // "" for none
    } gevallen[] = {{" KAS ", "KAS"}, {"kas", "KAS"}, {"   ", ""}, {"ONBEKEND", ""}, {"KAS' OR '1'='1", ""}};
    for (const auto& g : gevallen) {
        auto een = d.GetDagBoeken(g.code);
        ASSERT_TRUE(een) << g.code;
        EXPECT_EQ(NietGevonden, 0) << g.code;
        EXPECT_EQ(een->Eof() ? QString() : een->Text("BOEK"), g.gevonden) << g.code;
    }
    // A read that fails says so once and returns nothing.
    ASSERT_TRUE(db().Exec("DROP TABLE TABELC"));
    EXPECT_EQ(d.GetDagBoeken(""), nullptr);
    EXPECT_EQ(NietGevonden, 1);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown().front().prompt,
              "De administratie is al geopend. Sluit die eerst en ga dan verder");
}

TEST_F(DagBoekenTest, APrintSelectionThatCannotBeReadEndsAsAnEmptyOne) {
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .reken = 8001, .tegen = 1000, .datum = "2024-02-01", .centen = 100}));
    const auto u = DagboekAfdruk::SpreadsheetTekst(db(), {"KAS", "N", "1000 of meer"}, "01-01-2024", "31-12-2024", ";");
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(u.records, 0);
    EXPECT_EQ(u.tekst, "Regel;Dagboek;Datum;Relatie;Factuur;Bedrag;Reken;Omschrijving\r\n'" +
                           QString(100, '-') + "\r\nTotaal: ;;;;;0,00\r\n");
}

// The list's line counts equal what SQL's own grouping gives on the same lines: codes in any
// letter case or with blanks, lines without journal, kind, date or relation kind, and opening
// lines before, in and after the period.
TEST_F(DagBoekenTest, TheLineCountsEqualTheGroupedCountsOfTheSameLines) {
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, SubAdmin, Datum, Bedrag) VALUES "
        "('KAS', 'N', 1, 1000, '', '2024-02-01', 1), ('kas', 'N', 2, 1000, '', '2024-12-31', 1), "
        "('KAS ', 'N', 3, 1000, '', '2024-06-01', 1), ('KAS', 'N', 4, 1000, '', '2023-12-31', 1), "
        "('KAS', 'N', 5, 1000, '', '2025-01-01', 1), ('KAS', NULL, 6, 1000, '', '2024-03-01', 1), "
        "(NULL, 'V', 7, 8001, 'D', '2024-03-01', 1), ('Verkoo', 'V', 8, 8001, 'D', NULL, 1), "
        "('VERKOO', 'v', 9, 8001, 'D', '2024-04-01', 1), ('BAL', 'B', 10, 1000, NULL, '2030-01-01', 1), "
        "('BAL', 'B', 11, 1000, '', '2024-05-01', 1), ('BAL', 'B', 12, 1000, 'D', '2025-02-01', 1), "
        "('BAL', 'B', 13, 1000, 'D', '1899-12-31', 1), ('bal', 'b', 14, 1000, 'D', '2024-01-01', 1), "
        "('MEMORI', 'N', 15, 1000, NULL, '2024-07-01', 1)"));
    // What the grouped statements give.
    QHash<QString, qint64> perCode;
    auto q = db().Query("SELECT S, count(*) FROM TABELB WHERE DB_SOORT <> 'B' AND Datum BETWEEN ? AND ? GROUP BY S",
                        {"2024-01-01", "2024-12-31"});
    ASSERT_TRUE(q);
    while (q->next())
        perCode[q->value(0).toString().trimmed().toUpper()] += q->value(1).toLongLong();
    const qint64 opening = db().Scalar("SELECT count(*) FROM TABELB WHERE DB_SOORT = 'B' AND ((Datum BETWEEN "
                                       "'1900-01-01' AND ? AND SubAdmin IS NOT NULL) OR SubAdmin IS NULL)",
                                       {"2024-12-31"})
                               .toLongLong();
    const auto aantallen = DagBoeken::TelRegels("01-01-2024", "31-12-2024");
    ASSERT_TRUE(aantallen);
    EXPECT_EQ(aantallen->perCode, perCode);
    EXPECT_EQ(aantallen->openingsBalans, opening);
    EXPECT_EQ(aantallen->Voor("kas"), 3);
    EXPECT_GT(opening, 0);
}

// The spreadsheet pass lists a journal's lines by line number whatever order the file holds them
// in (a line without number first, as SQL sorts it), each row whole, and the total over them all.
TEST_F(DagBoekenTest, TheSpreadsheetPassListsTheLinesByNumberWhateverTheirOrderInTheFile) {
    ASSERT_TRUE(db().Exec(
        "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Datum, Bedrag, Omschrijv) VALUES "
        "('KAS', 'N', 30, 8001, 1000, '', '2024-03-01', 300, 'dertig'), "
        "('KAS', 'N', 10, 8001, 1000, '', '2024-01-01', 100, 'tien 😀'), "
        "('KAS', 'N', 20, 8001, 1000, '', '2024-02-01', 200, 'twintig; \"x\"'), "
        "('KAS', 'N', NULL, 8001, 1000, '', '2024-02-02', 5, 'geen'), "
        "('KAS', 'N', 15, 8001, 1000, '', '2024-01-15', 150, 'vijftien')"));
    const auto u = DagboekAfdruk::SpreadsheetTekst(db(), {"KAS", "N", "1000"}, "01-01-2024", "31-12-2024", ";");
    ASSERT_TRUE(u.gelukt);
    EXPECT_EQ(u.records, 5);
    const QStringList rijen = u.tekst.split("\r\n");
    ASSERT_GE(rijen.size(), 8);
    EXPECT_EQ(rijen.mid(1, 5), QStringList({";KAS;02-02-2024;;;-0,05;8001;geen",
                                            "10;KAS;01-01-2024;;;-1;8001;tien 😀",
                                            "15;KAS;15-01-2024;;;-1,5;8001;vijftien",
                                            "20;KAS;01-02-2024;;;-2;8001;\"twintig; \"\"x\"\"\"",
                                            "30;KAS;01-03-2024;;;-3;8001;dertig"}));
    EXPECT_TRUE(rijen[7].startsWith("Totaal: ;;;;;")) << rijen[7].toStdString();
}
