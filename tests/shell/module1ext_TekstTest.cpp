/*
 * Checks the text helpers of module1ext and the date reader in platform: turning and reading
 * dates, swapping month names and numbers, and fitting text to columns, lines and grouped
 * displays. Several helpers also rewrite the string they are given, so those tests compare both
 * the returned text and the caller's variable. OmkeerFunctie depends on the shared OmkeerRichting
 * as well, which has to be set before the call, and reports some failures in Paneel3.
 */
#include "shell/module1ext_Tekst.h"
#include "platform/Datum.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QLabel>

using namespace module1ext;

class TekstTest : public SuiteTest {};

TEST_F(TekstTest, OmkeerFunctieTurnsDatesRoundAndClampsTheYear) {
    struct Geval {
        QString invoer;
        bool dagEerst;
        QString uit;
        QString variabele; // the caller's text afterwards
        QString melding;
    };
    // Dates are held between 1 January 1993 and 1 January 2100, and a clamped date is written back
    // to the caller day first: "15-06-1990" returns "1993-01-01" and leaves "01-01-1993". Even 2
    // January 2100 is past the limit. "1-1-2008" is refused with a message, while text that is no
    // date at all, such as "31-02-2008", gives an empty result without one.
    const std::vector<Geval> gevallen = {
        {"31-12-2008", false, "2008-12-31", "31-12-2008", GeenMelding},
        {"2008-1-5", false, "2008-01-05", "2008-1-5", GeenMelding},
        {"2008-12-31", true, "31-12-2008", "2008-12-31", GeenMelding},
        {"31-12-2008", true, "31-12-2008", "31-12-2008", GeenMelding},
        {"15-06-1990", false, "1993-01-01", "01-01-1993", GeenMelding},
        {"01-01-2150", false, "2100-01-01", "01-01-2100", GeenMelding},
        {"02-01-2100", false, "2100-01-01", "01-01-2100", GeenMelding},
        {"01-01-2100", false, "2100-01-01", "01-01-2100", GeenMelding},
        {"31/12/2008", false, "2008-12-31", "31-12-2008", GeenMelding},
        {"1-1-2008", false, "", "1-1-2008", "Foute datum in Omkeerfunctie"},
        {"2008-12", false, "", "2008-12", "Foute datum in Omkeerfunctie"},
        {"31-12-2008 10:15", false, "2008 10:15-12-31", "31-12-2008 10:15", "Fout in OmkeerFunctie"},
        {"geen datum", false, "", "geen datum", GeenMelding},
        {"31-02-2008", false, "", "31-02-2008", GeenMelding},
        {"", false, "", "", GeenMelding},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.invoer.toStdString());
        WisMelding();
        // True asks for day first, false for year first. The variable outlives the call, so each
        // case sets it again.
        OmkeerRichting = g.dagEerst;
        QString datum = g.invoer;
        EXPECT_EQ(OmkeerFunctie(datum), g.uit);
        EXPECT_EQ(datum, g.variabele);
        EXPECT_EQ(Paneel3(), g.melding);
    }
    // The failure message is red with white text.
    OmkeerRichting = false;
    // The argument is a temporary, so this also shows that OmkeerFunctie accepts a text with no
    // variable behind it.
    OmkeerFunctie(QString("1-1-2008"));
    const QPalette p = MDIForm1::Instance().Panel(3)->palette();
    EXPECT_EQ(p.color(QPalette::Window), MDIForm1::VbKleur(Kleur::Rood));
    EXPECT_EQ(p.color(QPalette::WindowText), MDIForm1::VbKleur(Kleur::Wit));
}

TEST_F(TekstTest, LeesDatumReadsTheDateFormsUsersType) {
    // LeesDatum drops a time behind the date, and a year and month alone give the first of that
    // month: "2008-5" reads as 1 May 2008.
    const std::vector<std::pair<QString, QDate>> gevallen = {
        {"31-12-2008", QDate(2008, 12, 31)},       {" 3-1-08 ", QDate(2008, 1, 3)},
        {"2008-12-31", QDate(2008, 12, 31)},       {"3/1/1999", QDate(1999, 1, 3)},
        {"3-mrt-2008", QDate(2008, 3, 3)},         {"3-Maart-2008", QDate(2008, 3, 3)},
        {"3-oct-2008", QDate(2008, 10, 3)},        {"3-1-50", QDate(1950, 1, 3)},
        {"31-12-2008 23:59", QDate(2008, 12, 31)}, {"2008-5", QDate(2008, 5, 1)},
    };
    for (const auto& [tekst, datum] : gevallen) {
        SCOPED_TRACE(tekst.toStdString());
        // Reading an empty optional is undefined, so a refused text has to end the test before the
        // next line.
        ASSERT_TRUE(LeesDatum(tekst).has_value());
        EXPECT_EQ(*LeesDatum(tekst), datum);
    }
    for (const char* geen :
         {"", "abc", "31-13-2008", "29-02-2007", "31-12-2008 25:00", "12-2008x", "1-2-3-4"})
        EXPECT_FALSE(IsDatum(geen)) << geen;
}

// The date reader takes and refuses each form exactly: digits 0-9 only, parts between '-', '/' and
// '.', a time behind one space, a pasted line end behind a part read as the digits before it.
TEST_F(TekstTest, TheDateReaderTakesAndRefusesEachFormExactly) {
    // "31-12" has no year and takes the current one, so that expected date comes from the clock.
    const int ditJaar = QDate::currentDate().year();
    // Years of one or two digits turn over at 30: 29 reads as 2029 and 30 as 1930. Four digits in
    // the first part make it a year, so "0031-12-01" is the year 31, while "31-12" is a day and
    // month. A month and year without a day give the first of the month.
    const std::vector<std::pair<QString, QDateTime>> genomen = {
        {"31-12-2008", QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"31/12/08", QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"31.12.2008", QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {" 3-1-08\t", QDateTime(QDate(2008, 1, 3), QTime(0, 0))},
        {"3-1-50", QDateTime(QDate(1950, 1, 3), QTime(0, 0))},
        {"3-1-29", QDateTime(QDate(2029, 1, 3), QTime(0, 0))},
        {"3-1-30", QDateTime(QDate(1930, 1, 3), QTime(0, 0))},
        {"1-1-0", QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {"29-02-2008", QDateTime(QDate(2008, 2, 29), QTime(0, 0))},
        {"2008-12-31", QDateTime(QDate(2008, 12, 31), QTime(0, 0))},
        {"2008/1/5", QDateTime(QDate(2008, 1, 5), QTime(0, 0))},
        {"0031-12-01", QDateTime(QDate(31, 12, 1), QTime(0, 0))},
        {"12-2008", QDateTime(QDate(2008, 12, 1), QTime(0, 0))},
        {"2008-5", QDateTime(QDate(2008, 5, 1), QTime(0, 0))},
        {"31-12", QDateTime(QDate(ditJaar, 12, 31), QTime(0, 0))},
        {"3-mrt-2008", QDateTime(QDate(2008, 3, 3), QTime(0, 0))},
        {"3-MEI-2008", QDateTime(QDate(2008, 5, 3), QTime(0, 0))},
        {"3-oct-2008", QDateTime(QDate(2008, 10, 3), QTime(0, 0))},
        {"3-maart-2008", QDateTime(QDate(2008, 3, 3), QTime(0, 0))},
        {"31-12-2008 23:59", QDateTime(QDate(2008, 12, 31), QTime(23, 59))},
        {"31-12-2008 1:05", QDateTime(QDate(2008, 12, 31), QTime(1, 5))},
        {"31-12-2008 07:05:09", QDateTime(QDate(2008, 12, 31), QTime(7, 5, 9))},
        {"31-12-2008    23:59  ", QDateTime(QDate(2008, 12, 31), QTime(23, 59))},
        {"5\n-3-2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"5-3\n-2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
    };
    for (const auto& [tekst, verwacht] : genomen) {
        SCOPED_TRACE(tekst.toStdString());
        const auto gelezen = platform::LeesDatumTijd(tekst);
        ASSERT_TRUE(gelezen.has_value());
        EXPECT_EQ(*gelezen, verwacht);
        // LeesDatum has to agree with LeesDatumTijd on the same text, leaving out the time.
        EXPECT_EQ(platform::LeesDatum(tekst), verwacht.date());
    }
    // A year has one, two or four digits, so "1-1-123" and "31-12-20081" fail. Hours may have one
    // digit, but minutes and seconds need two. A line end after "5" was taken above, yet "31" with
    // a line end and "5" with two are refused. Digits from other scripts, such as Arabic or
    // full-width ones, are refused although Unicode counts them as digits.
    const char16_t* const geweigerd[] = {
        u"", u"   ", u"abc", u"31-13-2008", u"29-02-2007", u"0-1-2008", u"31-12-20081", u"1-1-123",
        u"01-012-2008", u"0031-12-2008", u"12-2008x", u"1-2-3-4", u"-12-2008", u"31--2008", u"31-12-",
        u"+1-1-2008", u"3-mar.-2008", u"3-méi-2008", u"3-März-2008", u"31\n-12-2008", u"5\n\n-3-2024",
        u"\n-3-2024", u"31-12-2008 25:00", u"31-12-2008 24:00", u"31-12-2008 23:60", u"31-12-2008 23:59:60",
        u"31-12-2008 23:5", u"31-12-2008 123:00", u"31-12-2008 :30", u"31-12-2008 23:59:", u"31-12-2008 23:59:5",
        u"31-12-2008 23.59", u"31-12-2008\t23:59", u"31-12-2008 🙂", u"31-12-2008 ٢٣:٥٩", u"٣١-١٢-٢٠٠٨",
        u"１-1-2008", u"31-12-2008 ２3:59", u"31-12-2008 23:59 x"};
    for (const char16_t* tekst : geweigerd)
        EXPECT_FALSE(platform::LeesDatumTijd(QString::fromUtf16(tekst)).has_value()) << QString::fromUtf16(tekst).toStdString();
}

TEST_F(TekstTest, ZetMaandOmAndMaakDatumOp) {
    // The first text decides the direction: when it is filled, its month name becomes a number and
    // the result is also written back to it. English "Oct" is understood besides the Dutch names.
    QString tekst = "03-Mrt-2008", tekst2;
    EXPECT_EQ(ZetMaandOm(tekst, tekst2), "03-03-2008");
    EXPECT_EQ(tekst, "03-03-2008");
    tekst = "15-Oct-2008";
    EXPECT_EQ(ZetMaandOm(tekst, tekst2), "15-10-2008");
    // A month name before position 4 is not the month of a day-first date.
    tekst = "mei";
    EXPECT_EQ(ZetMaandOm(tekst, tekst2), "mei");

    // With the first text empty, the second is converted the other way, from number to name. In
    // "03-03-2008" just the middle part is the month, so the day keeps its "03".
    tekst.clear();
    tekst2 = "03-03-2008";
    EXPECT_EQ(ZetMaandOm(tekst, tekst2), "03-mrt-2008");
    EXPECT_EQ(tekst2, "03-mrt-2008");
    tekst2.clear();
    EXPECT_EQ(ZetMaandOm(tekst, tekst2), "");

    QString datum = "3-5-2009", uit;
    MaakDatumOp(datum, uit);
    EXPECT_EQ(uit, "03-05-2009");
    EXPECT_EQ(datum, "03-05-2009");
    datum = "2010-12-25";
    MaakDatumOp(datum, uit);
    EXPECT_EQ(uit, "25-12-2010");
    // The output still holds "25-12-2010" from the call before, so the empty result shows that an
    // unreadable date clears it, while the input stays as typed.
    datum = "geen";
    MaakDatumOp(datum, uit);
    EXPECT_EQ(uit, "");
    EXPECT_EQ(datum, "geen");
}

TEST_F(TekstTest, ReportColumnsHaveExactlyTheirWidth) {
    struct Geval {
        int breedte;
        QString tekst;
        QString links, rechts;
        QString tekstNa; // the caller's text after the cut
    };
    // Width counts QString's UTF-16 units, in which the emoji takes two. "Brø🍞" is five units, so
    // width 4 would cut the emoji in half; it is dropped whole and a space fills the column.
    // Cutting changes the caller's text, padding does not: "12,50" stays as it was in a column of
    // 8. Padding on the left first drops trailing spaces, so " x " ends with its x at the column's
    // edge.
    const std::vector<Geval> gevallen = {
        {8, "12,50", "   12,50", "12,50   ", "12,50"},
        {3, "  abcd", "  a", "  a", "  a"},
        {5, "ab", "   ab", "ab   ", "ab"},
        {2, "abcd", "ab", "ab", "ab"},
        {6, " x ", "     x", " x    ", " x "},
        {0, "abc", "", "", ""},
        {4, "", "    ", "    ", ""},
        // an emoji the width would split goes whole; the column keeps its width
        {4, "Brø🍞", " Brø", "Brø ", "Brø"},
        {5, "Brø🍞x", "Brø🍞", "Brø🍞", "Brø🍞"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE((QString::number(g.breedte) + " '" + g.tekst + "'").toStdString());
        QString t = g.tekst;
        EXPECT_EQ(VulLinksAan(g.breedte, t), g.links);
        EXPECT_EQ(t, g.tekstNa);
        // The first call may have cut the text, so the second starts again from the original.
        t = g.tekst;
        EXPECT_EQ(VulRechtsAan(g.breedte, t), g.rechts);
        EXPECT_EQ(t, g.tekstNa);
    }
    // A text passed as a value is left alone.
    const QString vast = "abcd";
    EXPECT_EQ(VulRechtsAan(2, vast), "ab");
    EXPECT_EQ(vast, "abcd");
}

// Each line ends in a carriage return and line feed, the last one too. A text that fits exactly,
// six characters at width 3, gets no empty line after it, and width 0 leaves the text whole on one
// line.
TEST_F(TekstTest, BreekTekstAfCutsIntoLines) {
    EXPECT_EQ(BreekTekstAf("abcdefg", 3), "abc\r\ndef\r\ng\r\n");
    EXPECT_EQ(BreekTekstAf("abcdef", 3), "abc\r\ndef\r\n");
    EXPECT_EQ(BreekTekstAf("", 3), "");
    EXPECT_EQ(BreekTekstAf("abc", 0), "abc\r\n");
}

TEST_F(TekstTest, GroupedDisplayKeepsItsLength) {
    // The separators stand at fixed places and missing characters become spaces, so an empty VAT
    // number still gives 18 characters, as many as a full one. Longer input is cut, not rounded:
    // "12,507" becomes "12,50". The colons of a time are shown as "-".
    const std::vector<std::tuple<QString (*)(const QString&), QString, QString>> gevallen = {
        {FormatBtwNummer, "NL123456789B01", "NL.1234.56.789.B01"},
        {FormatBtwNummer, "", "  .    .  .   .   "},
        {FormatBtwNummer, "NL123456789B0123", "NL.1234.56.789.B01"},
        {FormatIban, "NL91ABNA0417164300", "NL91.ABNA.0417.1643.00"},
        {FormatIban, "NL91ABNA04", "NL91.ABNA.04  .    .  "},
        {FormatKorting, "12,5", "12,5 "},
        {FormatKorting, "12,507", "12,50"},
        {FormatDatumTijd, "31-12-2008 10:15:30", "31-12-2008 10-15-30"},
        {FormatDatumTijd, "31-12-2008", "31-12-2008   -  -  "},
        {FormatKorteDatumTijd, "31-12 10:15", "31-12 10-15"},
        {FormatKorteDatumTijd, "", "  -     -  "},
    };
    for (const auto& [f, invoer, uit] : gevallen) {
        SCOPED_TRACE(invoer.toStdString());
        EXPECT_EQ(f(invoer), uit);
    }
}
