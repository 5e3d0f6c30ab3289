#include "bookkeeping/journals/DagboekAfdruk.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "common/output/Preview.h"
#include "platform/DocumentOpener.h"

#include <QFile>
#include <QPushButton>

using namespace module1ext;
using BoekingTest::Voeg;

// The cash journal KAS (N, contra 1000) with its own lines and the opening lines of 1000, one of
// them without description, a line outside the booking period, an opening line of another
// account, and totals above 9,999,999.99.
class DagboekAfdrukTest : public DagboekTest {
  protected:
    void SetUp() override {
        DagboekTest::SetUp();
        BedrijfsNaam = "Brouwer BV";
        BedrijfsAdres = "Dorpsstraat 1";
        BedrijfsPostcode = "1234 AB";
        BedrijfsPlaats = "Ergens";
        ASSERT_TRUE(Voeg(db(), {.regel = 1, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01",
                                .centen = 50000, .oms = "Beginbalans kas"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 2, .reken = 8001, .tegen = 1000, .relat = 12, .faktuur = 2024001,
                                .datum = "2024-02-03", .centen = 12000, .oms = "Verkoop; contant", .btwCenten = 2520}));
        ASSERT_TRUE(Voeg(db(), {.regel = 3, .reken = 4300, .tegen = 1000, .datum = "2024-02-04", .centen = -2050,
                                .art = 77}));
        ASSERT_TRUE(Voeg(db(), {.regel = 4, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01",
                                .centen = 1000, .art = 5}));
        ASSERT_TRUE(Voeg(db(), {.regel = 5, .reken = 4300, .tegen = 1000, .datum = "2023-12-31", .centen = 999}));
        ASSERT_TRUE(Voeg(db(), {.regel = 6, .reken = 8001, .tegen = 1000, .datum = "2024-06-30",
                                .centen = 1234567890, .oms = "Grote \"order\" met een lange omschrijving"}));
        ASSERT_TRUE(Voeg(db(), {.regel = 7, .s = "BAL", .soort = "B", .reken = 1020, .datum = "2024-01-01",
                                .centen = 700}));
    }
    static QByteArray Golden(const char* naam) {
        QFile f(QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/journals/golden/") + naam);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
        return f.readAll();
    }
    QByteArray Werkbestand(const char* naam) {
        QFile f(QDir(ProgramDir()).filePath(naam));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
        return f.readAll();
    }
    static QStringList Geopend() {
        QStringList uit;
        for (const auto& d : platform::DocumentOpener::Recorded())
            uit << QFileInfo(d.path).fileName();
        return uit;
    }
};

TEST_F(DagboekAfdrukTest, ExcelWritesTheJournalsLinesAsASpreadsheet) {
    auto& s = Open("mnuAfdrukkenDagBoeken");
    NaarDagboek(s, "KAS");
    Druk(Qt::Key_E);
    EXPECT_EQ(Werkbestand("Afdruk.csv"), Golden("Dagboek.csv"));
    EXPECT_EQ(Geopend(), QStringList({"Afdruk.csv"}));
    EXPECT_EQ(Paneel3(), "De spreadsheet is aangemaakt");
    EXPECT_FALSE(s.Knop(1)->isEnabled());
    EXPECT_EQ(HuidigDagboek.value(1), "N");
}

TEST_F(DagboekAfdrukTest, WordWritesTheReportAndItsRichTextFile) {
    auto& s = Open("mnuAfdrukkenDagBoeken");
    NaarDagboek(s, "KAS");
    Druk(Qt::Key_W);
    // Only the printing time differs from the golden report.
    QList<QByteArray> regels = Werkbestand("Afdruk.txt").split('\n');
    const QList<QByteArray> verwacht = Golden("Dagboek.txt").split('\n');
    ASSERT_EQ(regels.size(), verwacht.size());
    EXPECT_TRUE(regels[4].startsWith("            Tijdstip afdrukken:" +
                                     QDate::currentDate().toString("dd-MM-yyyy").toUtf8() + "\t"));
    regels[4] = verwacht[4];
    EXPECT_EQ(regels, verwacht);
    EXPECT_TRUE(QFileInfo::exists(QDir(ProgramDir()).filePath("Afdruk.rtf")));
    EXPECT_EQ(Geopend(), QStringList({"Afdruk.rtf"}));
    EXPECT_EQ(Paneel3(), "Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    EXPECT_TRUE(s.Knop(0)->isEnabled() && s.Knop(2)->isEnabled() && s.Knop(3)->isEnabled());
}

TEST_F(DagboekAfdrukTest, TheReportTextEqualsTheGoldenFile) {
    const auto u = DagboekAfdruk::VerslagTekst(db(), {"KAS", "N", "1000"}, "01-01-2024", "31-12-2024",
                                               {"Brouwer BV", "Dorpsstraat 1", "1234 AB", "Ergens"},
                                               QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0)));
    EXPECT_EQ(u.tekst.toUtf8(), Golden("Dagboek.txt"));
    EXPECT_EQ(u.records, 5);
}

TEST_F(DagboekAfdrukTest, AnEmptySelectionIsReportedOnlyWhenNoLineAtAllWasSelected) {
    // INKOOP (I, 1600): the opening lines of 1600 are selected but not listed.
    ASSERT_TRUE(Voeg(db(), {.regel = 8, .s = "BAL", .soort = "B", .reken = 1600, .datum = "2024-01-01", .centen = 100}));
    for (const auto& [dagboek, melding] : {std::pair{"INKOOP", "De spreadsheet is aangemaakt"},
                                          std::pair{"GIRO", "Er komen geen boekingen voor in de boekingsperiode."}}) {
        auto& s = Open("mnuAfdrukkenDagBoeken");
        NaarDagboek(s, dagboek);
        Druk(Qt::Key_E);
        EXPECT_EQ(Paneel3(), melding) << dagboek;
        EXPECT_EQ(Werkbestand("Afdruk.csv"),
                  "\xEF\xBB\xBFRegel;Dagboek;Datum;Relatie;Factuur;Bedrag;Reken;Omschrijving\r\n'" +
                      QByteArray(100, '-') + "\r\nTotaal: ;;;;;0,00\r\n\r\n")
            << dagboek;
        s.Unload();
    }
}

TEST_F(DagboekAfdrukTest, AWorkFileThatCannotBeWrittenIsReportedAndNothingIsOpened) {
    ASSERT_TRUE(QDir(ProgramDir()).mkpath("Afdruk.csv"));
    auto& s = Open("mnuAfdrukkenDagBoeken");
    NaarDagboek(s, "KAS");
    Druk(Qt::Key_E);
    EXPECT_EQ(Paneel3(), Preview::MeldingAfgebroken);
    EXPECT_TRUE(Geopend().isEmpty());
}

// The spreadsheet rows are written from the stored bytes; values in unusual forms read as the
// typed line reads them: a date that is no date stays empty, a date with a time shows its day, an
// invoice number stored as a fraction is rounded, a description of blanks only is empty and one
// with Unicode blanks at its ends is kept whole, and with "," as separator every amount with a
// decimal comma is quoted, also one under one unit.
TEST_F(DagboekAfdrukTest, SpreadsheetFieldsInUnusualFormsReadAsTheTypedLineReadsThem) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(Voeg(db(), {.regel = 10, .reken = 4300, .tegen = 1000, .datum = "2024-02-30", .centen = -2050,
                            .oms = "   "}));
    ASSERT_TRUE(Voeg(db(), {.regel = 11, .reken = 4300, .tegen = 1000, .centen = 5}));
    ASSERT_TRUE(Voeg(db(), {.regel = 12, .reken = 4300, .tegen = 1000, .centen = 100,
                            .oms = QStringLiteral("\u00A0Caf\u00E9\u00A0")}));
    ASSERT_TRUE(Voeg(db(), {.regel = 14, .reken = 4300, .tegen = 1000, .datum = "2024-03-05 10:00:00", .oms = "x"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 15, .reken = 4300, .tegen = 1000}));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=2024001.6 WHERE Regel=15"));
    const auto u = DagboekAfdruk::SpreadsheetTekst(db(), {"KAS", "N", "1000"}, "01-01-2024", "31-12-2024", ",");
    EXPECT_EQ(u.records, 5);
    EXPECT_EQ(u.tekst, QStringLiteral("Regel,Dagboek,Datum,Relatie,Factuur,Bedrag,Reken,Omschrijving\r\n"
                                      "10,KAS,,0,0,\"20,5\",4300,\r\n"
                                      "11,KAS,01-03-2024,0,0,\"-0,05\",4300,\r\n"
                                      "12,KAS,01-03-2024,0,0,-1,4300,\u00A0Caf\u00E9\u00A0\r\n"
                                      "14,KAS,05-03-2024,0,0,0,4300,x\r\n"
                                      "15,KAS,01-03-2024,0,2024002,0,4300,\r\n") +
                           "'" + QString(100, '-') + "\r\nTotaal: ,,,,,19,45\r\n");
}


TEST_F(DagboekAfdrukTest, TextThatASpreadsheetWouldRunIsWrittenAsTextAndAmountsStayNumbers) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    const char* formules[] = {"=1+1", "@SUM(9)", "=HYPERLINK(\"http://voorbeeld.invalid\",\"klik\")", "-korting",
                              "+31 6 1234"};
    int regel = 20;
    for (const char* f : formules)
        ASSERT_TRUE(Voeg(db(), {.regel = regel++, .reken = 4300, .tegen = 1000, .datum = "2024-02-04",
                                .centen = 1500, .oms = QString::fromUtf8(f)}));
    auto& s = Open("mnuAfdrukkenDagBoeken");
    NaarDagboek(s, "KAS");
    Druk(Qt::Key_E);
    const QByteArray csv = Werkbestand("Afdruk.csv");
    // each row's description as the spreadsheet reads it: a leading apostrophe marks text
    EXPECT_TRUE(csv.contains(";4300;'=1+1\r\n")) << csv.constData();
    EXPECT_TRUE(csv.contains(";4300;'@SUM(9)\r\n")) << csv.constData();
    EXPECT_TRUE(csv.contains(";4300;\"'=HYPERLINK(\"\"http://voorbeeld.invalid\"\",\"\"klik\"\")\"\r\n"))
        << csv.constData();
    EXPECT_TRUE(csv.contains(";4300;'-korting\r\n"));
    EXPECT_TRUE(csv.contains(";4300;'+31 6 1234\r\n"));
    // the amount -15,00 of every row is written as the number it is
    EXPECT_EQ(csv.count(";-15;4300;"), 5) << csv.constData();
    EXPECT_FALSE(csv.contains("'-15"));
}

// The spreadsheet file byte for byte as the pass wrote it before its writer was made faster:
// accents and emoji, separators, quotes and line breaks inside texts, negative, zero and odd
// amounts, empty and missing columns, descriptions with blanks kept, a spreadsheet formula, an
// opening line, and rows read out of line order (one number twice, kept in the file's order).
// Written once through the menu with ";" and once as text with "," as separator.
TEST_F(DagboekAfdrukTest, TheSpreadsheetFileEqualsTheGoldenFileByteForByte) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(Voeg(db(), {.regel = 40, .reken = 8001, .tegen = 1000, .relat = 7, .faktuur = 2024017,
                            .datum = "2024-05-17", .centen = 123456, .oms = QStringLiteral("Caf\u00E9 \u00E9\u00E9n \U0001F600; \"extra\""),
                            .btwCenten = 2100}));
    ASSERT_TRUE(Voeg(db(), {.regel = 3, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01",
                            .centen = -75005, .oms = QStringLiteral("Beginbalans kas \u2013 \u00FCber")}));
    ASSERT_TRUE(Voeg(db(), {.regel = 12, .reken = 4300, .tegen = 1000, .datum = "2024-02-29", .centen = 0,
                            .oms = "regel een\r\nregel twee", .art = 9}));
    ASSERT_TRUE(Voeg(db(), {.regel = 12, .reken = 4310, .tegen = 1000, .datum = "2024-02-28", .centen = -1,
                            .oms = "alleen\nLF"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 7, .reken = 4300, .tegen = 1000, .datum = "2024-12-31", .centen = 50,
                            .oms = "  blanco's rondom  "}));
    ASSERT_TRUE(Voeg(db(), {.regel = 8, .reken = 4300, .tegen = 1000, .datum = "2024-03-03", .centen = 10,
                            .oms = "=SOM(A1:A9)"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 9, .reken = 4300, .tegen = 1000, .datum = "2024-03-04", .centen = 1000000,
                            .oms = "-15"}));
    ASSERT_TRUE(Voeg(db(), {.regel = 10, .reken = 4300, .tegen = 1000, .datum = "2024-03-05", .centen = 99,
                            .oms = QStringLiteral("\U0001F9FE bon \U0001F468\u200D\U0001F469\u200D\U0001F467")}));
    ASSERT_TRUE(Voeg(db(), {.regel = 11, .reken = 4300, .tegen = 1000, .datum = "2024-03-06", .centen = 5}));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Relat=NULL, Faktuur=NULL, Omschrijv=NULL WHERE Regel=11"));
    ASSERT_TRUE(Voeg(db(), {.regel = 14, .reken = 4300, .tegen = 1000, .datum = "2024-03-07", .centen = 1234,
                            .oms = "zonder rekening"}));
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Reken=NULL WHERE Regel=14"));
    ASSERT_TRUE(Voeg(db(), {.regel = 2, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01", .centen = 0}));
    ASSERT_TRUE(Voeg(db(), {.regel = 1, .reken = 4300, .tegen = 1000, .datum = "2024-01-02", .centen = -250,
                            .oms = "\"aanhalingstekens\""}));
    ASSERT_TRUE(Voeg(db(), {.regel = 13, .s = "BAL", .soort = "B", .reken = 1020, .datum = "2024-01-01", .centen = 700,
                            .oms = "niet van kas"}));
    auto& s = Open("mnuAfdrukkenDagBoeken");
    NaarDagboek(s, "KAS");
    Druk(Qt::Key_E);
    EXPECT_EQ(Werkbestand("Afdruk.csv"), Golden("DagboekBijzonder.csv"));
    const auto u = DagboekAfdruk::SpreadsheetTekst(db(), {"KAS", "N", "1000"}, "01-01-2024", "31-12-2024", ",");
    EXPECT_EQ(u.records, 12);
    EXPECT_EQ(u.tekst.toUtf8(), Golden("DagboekBijzonderKomma.csv"));
}
