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
