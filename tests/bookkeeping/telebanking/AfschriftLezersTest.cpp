// The statement readers as pure functions: the delimited-text reader, the MT940 reader of the
// three banks and the three banks' CSV exports, each from bytes to transactions or a refusal
// naming the line and the fault. The fixtures are written from the banks' published layouts.
#include "bookkeeping/telebanking/BankCsv.h"
#include "bookkeeping/telebanking/CsvRegel.h"
#include "bookkeeping/telebanking/Mt940.h"
#include "platform/Datum.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Telebank;
using platform::Bedrag;

namespace {

// Turns each "\n" into "\r\n", so fixtures can be written with plain line ends. The text must not
// already hold "\r\n": that would become "\r\r\n". It is read as a C string, so a zero byte ends
// it early; fixtures with zero bytes are built with an explicit length elsewhere.
QByteArray LezerCrlf(const char* tekst) {
    return QByteArray(tekst).replace("\n", "\r\n");
}

// Unwraps a reading that must succeed. A refusal is reported with its own message through
// ADD_FAILURE, which does not stop the test, and an empty T goes back. Callers therefore check the
// number of transactions with ASSERT before they index into the list. The result is returned by
// value; a caller's const reference keeps it alive.
template <class T> T LezerGoed(const Of<T>& u) {
    if (const auto* w = std::get_if<Weigering>(&u)) {
        ADD_FAILURE() << "refused: " << w->Melding().toStdString();
        return T{};
    }
    return std::get<T>(u);
}

// The counterpart of LezerGoed: unwraps a reading that must be refused. If the reader accepted the
// input, the failure is recorded here and a default Weigering goes back, so the caller's checks of
// line and text can still run without touching an absent value.
template <class T> Weigering LezerFout(const Of<T>& u) {
    if (const auto* w = std::get_if<Weigering>(&u)) return *w;
    ADD_FAILURE() << "not refused";
    return {};
}

const char* IngMt940Tekst = R"(0000 01INGBNL2AXXX00001
940 00
:20:P140220000000001
:25:NL69INGB0123456789EUR
:28C:00000
:60F:C140219EUR662,23
:61:1402200220C1,56NTRFEREF//00000001
/TRCD/00100/
:86:/EREF/EV12341REP1231456T1234//CNTP/NL32INGB0000012345/INGBNL2
A/ING BANK NV INZAKE WEB///REMI/USTD//Fakt 121 dd 3-2/
:61:1402210221D12,50NTRFEREF//00000002
/TRCD/00108/
:86:/CNTP/NL66RABO0160878799/RABONL2U/Verhuur BV///REMI/USTD//Huur
 maart/
:62F:C140221EUR651,29
)";

} // namespace

// Runs each line through Splits with its default separator and reads the fields back through Veld,
// so the expected values are the fields as Veld gives them: blanks at the ends removed, tabs kept.
// An unclosed quote does not fail here: "a,\"b,c" splits at both commas and keeps its quote. It is
// Lees that refuses such a line.
TEST(CsvRegelTest, SplitsLinesAsTheExportsQuoteThem) {
    const struct {
        const char* regel;
        QStringList velden;
    } gevallen[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,b,", {"a", "b", ""}},
        {"", {}},
        {",", {"", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"a\",\"b\"", {"a", "b"}},
        // an empty quoted field is empty, not a quote
        {"a,\"\",b,\"\"", {"a", "", "b", ""}},
        {"\"a\"\"b\",c", {"a\"b", "c"}},
        {"\"He said \"\"hi\"\"\",2", {"\"He said \"hi\"", "2"}},
        {"1,\"\"\"abc\"\"\",2", {"1", "\"abc\"", "2"}},
        {"1,\"\"\"abc\",2", {"1", "\"abc\"", "2"}},
        {"a \"b\" c,d", {"a b c", "d"}},
        {"12\" pipe,5", {"12\" pipe", "5"}},
        {"a,\"b,c", {"a", "\"b", "c"}},
        {"\"a,b\"c,d", {"a,bc", "d"}},
        {" a , b ", {"a", "b"}},
        {"\ta\t,b", {"\ta\t", "b"}},
        // data that looks like the reader's own markers stays as typed
        {"_dataquote_,x_datadelim_y", {"_dataquote_", "x_datadelim_y"}},
    };
    for (const auto& g : gevallen) {
        const auto v = CsvRegel::Splits(QString::fromUtf8(g.regel));
        ASSERT_TRUE(v) << g.regel;
        QStringList getrimd;
        // Veld counts fields from 1, so the loop runs from 1 up to and including the size. The two
        // checks after it take the numbers just outside that range, 0 and size + 1, which must
        // give an empty text and not fail.
        for (int i = 1; i <= v->size(); ++i)
            getrimd << CsvRegel::Veld(*v, i);
        EXPECT_EQ(getrimd, g.velden) << g.regel;
        EXPECT_EQ(CsvRegel::Veld(*v, 0), QString()) << g.regel;
        EXPECT_EQ(CsvRegel::Veld(*v, static_cast<int>(v->size()) + 1), QString()) << g.regel;
    }
    // an empty separator: a line is one field
    EXPECT_EQ(*CsvRegel::Splits(QStringLiteral("a,b"), QStringLiteral("  ")), QStringList{"a,b"});
}

// The one-pass split of plainly quoted lines gives what the general quote rules give, and leaves
// every other line to them: the lines above and some thousands made of quotes, separators,
// blanks and letters.
TEST(CsvRegelTest, TheOnePassSplitAgreesWithTheQuoteRules) {
    const QString ing =
        QStringLiteral("\"20240101\",\"Relatie\",\"NL69INGB0123456789\",\"NL10BANK0000000001\","
                       "\"OV\",\"Bij\",\"1,10\",\"Overschrijving\",\"Regel 0\"");
    // The quick split must take this line itself. If it declined, it would give an empty optional,
    // and the test would no longer show that a plainly quoted bank line goes through the quick
    // way.
    ASSERT_TRUE(CsvRegel::SplitsEenvoudig(ing, QStringLiteral(",")));
    EXPECT_EQ(CsvRegel::SplitsEenvoudig(ing, QStringLiteral(",")),
              CsvRegel::SplitsAlgemeen(ing, QStringLiteral(",")));
    const QChar tekens[] = {u'a', u',', u'"', u' ', u';', u'\u00e9', u'\t'};
    // A fixed seed makes the same lines on each run, so a failure can be repeated. The unsigned
    // 32-bit arithmetic wraps by definition. The seed also decides the first length: 777 >> 4 is
    // 48 and 48 % 12 is 0, so the first line tried is the empty one.
    quint32 x = 777;
    int eenvoudig = 0;
    for (int n = 0; n < 5000; ++n) {
        QString regel;
        // The length, 0 to 11 characters, is taken from x once, before the body of the loop
        // changes x. Picking a character uses x >> 8 because the low bits of such a generator
        // repeat after a short cycle.
        for (quint32 k = 0, lengte = (x >> 4) % 12; k < lengte; ++k) {
            x = x * 1103515245u + 12345u;
            regel += tekens[(x >> 8) % 7];
        }
        // One more step outside the inner loop. A line of length 0 never enters that loop, so
        // without this step x would stay the same and each later round would make the empty line
        // again.
        x = x * 1103515245u + 12345u;
        for (const QString& scheiding : {QStringLiteral(","), QStringLiteral(" ; ")}) {
            SCOPED_TRACE(regel.toStdString() + " / " + scheiding.toStdString());
            bool ongepaard = false, ongepaardAlgemeen = false;
            // The general split is the reference. Splits must give the same fields and the same
            // report of an unpaired quote for each line, whichever way it takes inside.
            const auto algemeen = CsvRegel::SplitsAlgemeen(regel, scheiding, &ongepaardAlgemeen);
            EXPECT_EQ(CsvRegel::Splits(regel, scheiding, &ongepaard), algemeen);
            EXPECT_EQ(ongepaard, ongepaardAlgemeen);
            // The quick split may decline a line by giving an empty optional; that is no failure.
            // When it does answer, the answer must equal the general one, and the line may not
            // have an unpaired quote, because the quick split has no way to report one.
            if (const auto v = CsvRegel::SplitsEenvoudig(regel, scheiding)) {
                ++eenvoudig;
                EXPECT_EQ(v, algemeen);
                EXPECT_FALSE(ongepaardAlgemeen);
            }
        }
    }
    // Guards the test itself. The checks of the quick split only run when it accepts a line, so if
    // it declined nearly everything the loop would pass without comparing much. More than 1000 of
    // the 10000 attempts (5000 lines, two separators) must have been accepted.
    EXPECT_GT(eenvoudig, 1000);
}

// The exports' dates read as the program's date reader reads the same day written yyyy-mm-dd.
TEST(BankCsvTest, DatesReadAsTheDateReaderReadsThem) {
    // A leap day, a 29 February in a year without one, year 0, month 13, day 0 and two far-off but
    // existing days. No outcome is written down here: LeesDatum decides for each one whether it is
    // a date, and the readers must agree with it.
    for (const char* dag :
         {"20240229", "20230229", "00000101", "20241301", "20240100", "99991231", "19000101"}) {
        SCOPED_TRACE(dag);
        const QString d = QString::fromLatin1(dag);
        // Cuts the eight digits into year, month and day: "20240229" becomes "2024-02-29". An
        // empty result means that both readers below must refuse their line.
        const auto verwacht = platform::LeesDatum(d.left(4) + '-' + d.mid(4, 2) + '-' + d.mid(6, 2));
        const QByteArray ing = QByteArray("\"") + dag +
                               "\",\"R\",\"NL69INGB0123456789\",\"\",\"OV\",\"Af\",\"1,00\",\"X\",\"Y\"\r\n";
        const auto i = LeesIngCsv(ing, QStringLiteral("NL69INGB0123456789"));
        // Builds one SNS line of 19 fields by counting commas. The date is turned round to
        // 29-02-2024, the account is the second field, the nine commas after it put the amount in
        // the eleventh, and seven more put the description "X" in the eighteenth; the final comma
        // leaves the last field empty.
        const QByteArray sns = d.mid(6, 2).toLatin1() + '-' + d.mid(4, 2).toLatin1() + '-' +
                               d.left(4).toLatin1() + ",NL69INGB0123456789" + QByteArray(8, ',') + ",-1.00" +
                               QByteArray(6, ',') + ",X,\r\n";
        const auto n = LeesSnsCsv(sns, QStringLiteral("NL69INGB0123456789"));
        // Both readings have the same type, so one loop over their addresses puts the ING and the
        // SNS result through the same checks. The size is asserted before the first transaction is
        // read.
        for (const auto* u : {&i, &n}) {
            if (verwacht) {
                ASSERT_TRUE(std::holds_alternative<Afschrift>(*u));
                ASSERT_EQ(std::get<Afschrift>(*u).transacties.size(), 1u);
                EXPECT_EQ(std::get<Afschrift>(*u).transacties[0].datum, *verwacht);
            } else {
                EXPECT_TRUE(std::holds_alternative<Weigering>(*u));
            }
        }
    }
}

TEST(CsvRegelTest, RefusesWhatItCannotReadNamingTheLine) {
    // exactly the most fields a line may hold, then one more
    QByteArray vol = "kop\r\n" + QByteArray(CsvRegel::MaxVelden - 1, ',') + "\r\n";
    // MaxVelden - 1 commas make exactly MaxVelden fields, which must still be read. The index is 1
    // because "kop" is the first line. The next statement adds a third line of MaxVelden commas,
    // one field too many, and that line must be the one named.
    ASSERT_EQ(std::get<std::vector<QStringList>>(CsvRegel::Lees(vol))[1].size(), CsvRegel::MaxVelden);
    auto w = LezerFout(CsvRegel::Lees(vol + QByteArray(CsvRegel::MaxVelden, ',')));
    EXPECT_EQ(w.regel, 3);
    EXPECT_TRUE(w.fout.contains("32767")) << w.fout.toStdString();

    w = LezerFout(CsvRegel::Lees(LezerCrlf("a,b\n\"c,d\n")));
    EXPECT_EQ(w.regel, 2);
    EXPECT_EQ(w.Melding(),
              "Het bestand is niet ingelezen, regel 2: een aanhalingsteken in de regel wordt niet gesloten.");
    // A fault of the whole file has no line number in its message: "niet ingelezen:" here, against
    // "niet ingelezen, regel 2:" for the unclosed quote above.
    EXPECT_EQ(LezerFout(CsvRegel::Lees({})).Melding(), "Het bestand is niet ingelezen: het bestand is leeg.");
    EXPECT_EQ(LezerFout(CsvRegel::Lees(QByteArray("\xFF\xFE"
                                                  "a\0,\0b\0",
                                                  8)))
                  .regel,
              0);
    EXPECT_EQ(LezerFout(CsvRegel::Lees(QByteArray("a,b\0c", 5))).regel, 0);

    // a last line without a line break counts; a final break adds no line
    EXPECT_EQ(std::get<std::vector<QStringList>>(CsvRegel::Lees("a\r\nb")).size(), 2u);
    EXPECT_EQ(std::get<std::vector<QStringList>>(CsvRegel::Lees("a\r\nb\r\n")).size(), 2u);
}

TEST(AfschriftTest, AccountsCompareAsIbansAndAmountsReadToTheCent) {
    // The pairs show the rules of the comparison: blanks, dots, "#" and case do not count, nor do
    // leading zeros of a number made of digits only. A Dutch IBAN equals the bare account number
    // in its last ten digits, but two different IBANs stay different even when those ten digits
    // are the same. An empty account equals nothing, not even another empty one.
    const struct {
        const char *a, *b;
        bool zelfde;
    } rekeningen[] = {
        {"NL69 INGB 0123 4567 89", "nl69ingb0123456789", true},
        {"12.34.56.789", "123456789", true},
        {"0123456789", "00123456789", true},
        {"#123456789", "123456789", true},
        {"123456789", "NL69INGB0123456789", true}, // the old number inside the IBAN
        {"NL69INGB0123456789", "NL12RABO0123456789", false},
        {"NL69INGB0123456789", "NL69INGB0123456780", false},
        {"", "", false},
        {"abc", "", false},
    };
    for (const auto& r : rekeningen)
        EXPECT_EQ(ZelfdeRekening(r.a, r.b), r.zelfde) << r.a << " / " << r.b;

    // LeesBedrag is told its decimal sign and accepts no thousands marks. At most two decimals may
    // follow, and fewer count as if filled up with zeros: "0,1" is 10 cents and "12," is 1200. The
    // largest amount here is 9999999999999 cents, which does not fit in 32 bits.
    const struct {
        const char* tekst;
        QChar teken;
        std::optional<qint64> centen;
    } bedragen[] = {
        {"1,56", ',', 156},
        {"12,", ',', 1200},
        {"000000000012,50", ',', 1250},
        {"0,1", ',', 10},
        {"-3,05", ',', -305},
        {"1.234,56", ',', std::nullopt},
        {"1,234", ',', std::nullopt},
        {"", ',', std::nullopt},
        {"abc", ',', std::nullopt},
        {"12.50", '.', 1250},
        {"99999999999,99", ',', 9999999999999LL},
    };
    for (const auto& b : bedragen) {
        const auto g = LeesBedrag(b.tekst, b.teken);
        // Compares optionals, not amounts, so one line checks both kinds of case: an accepted
        // amount by its cents, and a refused one by both sides being empty.
        EXPECT_EQ(g ? std::optional<qint64>(g->InCenten()) : std::nullopt, b.centen) << b.tekst;
    }
    // CSV amounts as the banks write them: either decimal sign, thousands grouped or not
    const struct {
        // LeesCsvBedrag gets no decimal sign and must find it in the text. In "2.000.132" the mark
        // stands twice, so it groups thousands and the amount is 200013200 cents. In " 999.999,9 "
        // the comma is the decimal sign, and its one digit counts for 90 cents.
        const char* tekst;
        std::optional<qint64> centen;
    } csv[] = {
        {"12.50", 1250},
        {"12,50", 1250},
        {"1234,00", 123400},
        {"1.234,50", 123450},
        {"2.000.132,35", 200013235},
        {"-2.000.132,35", -200013235},
        {"2,000,132.35", 200013235},
        {"2.000.132", 200013200},
        {" 999.999,9 ", 99999990},
        {"1.234", std::nullopt},    // one mark with three digits after it is no decimal sign
        {"1.00,00", std::nullopt},  // a group of two
        {"12.3456,00", std::nullopt},
        {".123,00", std::nullopt},
        {"1,234.567,00", std::nullopt}, // a group mark after the decimal sign
        {"1.234,567", std::nullopt},
        {"1.234,5.6", std::nullopt},
        {"1..234,00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& b : csv) {
        const auto g = LeesCsvBedrag(b.tekst);
        EXPECT_EQ(g ? std::optional<qint64>(g->InCenten()) : std::nullopt, b.centen) << b.tekst;
    }
}

// Lines, account numbers and digits were read with regular expressions; they are now read by
// walking the text. Both ways over generated texts: the same lines, the same accounts, the same
// comparisons, the same digits.
namespace {
// The reference for Regels. "\r\n" stands first in the pattern so that the pair counts as one line
// end; with "\r" first it would give an extra empty line.
QStringList RegelsAlsVroeger(const QString& tekst) {
    QStringList r = tekst.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Drops only one empty piece, the one that a final line end leaves behind. "a\n" gives one
    // line, "a\n\n" gives "a" and an empty line, and an empty text gives no lines at all.
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}
QString NormaalAlsVroeger(const QString& rekening) {
    QString r;
    for (QChar c : rekening)
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('#')) r += c.toUpper();
    if (QRegularExpression(QStringLiteral("^[0-9]+$")).match(r).hasMatch()) {
        qsizetype i = 0;
        // Stops before the last character, so a number made of zeros keeps one: "00" becomes "0"
        // and does not turn into an empty account, which would equal nothing.
        while (i < r.size() - 1 && r[i] == QLatin1Char('0'))
            ++i;
        r = r.mid(i);
    }
    return r;
}
bool ZelfdeAlsVroeger(const QString& a, const QString& b) {
    const QString x = NormaalAlsVroeger(a), y = NormaalAlsVroeger(b);
    // Must come before the comparison for equality, or two empty accounts would count as the same
    // one.
    if (x.isEmpty() || y.isEmpty()) return false;
    if (x == y) return true;
    const QRegularExpression nl(QStringLiteral("^NL[0-9]{2}[A-Z]{4}([0-9]{10})$"));
    const auto mx = nl.match(x), my = nl.match(y);
    // Takes the ten digits at the end of a Dutch IBAN and normalises them again to drop their
    // leading zeros: NL69INGB0123456789 gives 123456789, which then equals an account written as
    // 0123456789. The number is compared with the other whole account and not with the other's ten
    // digits, so two IBANs of different banks do not match here.
    const QString ox = mx.hasMatch() ? NormaalAlsVroeger(mx.captured(1)) : QString();
    const QString oy = my.hasMatch() ? NormaalAlsVroeger(my.captured(1)) : QString();
    return (!ox.isEmpty() && ox == y) || (!oy.isEmpty() && oy == x);
}
} // namespace

// Puts 20000 generated texts through both the readers and the reference functions above and asks
// for the same answers. ASSERT stops at the first difference, and SCOPED_TRACE shows the text that
// caused it.
TEST(AfschriftTest, LinesAccountsAndDigitsReadAsTheRegularExpressionsReadThem) {
    // Texts from pieces that make line ends, IBANs, old numbers and near misses.
    const QString stukken[] = {"\r", "\n",        "\r\n", "NL",   "69", "INGB", "0123456789", "0",
                               "12", "123456789", " ",    ".",    "#",  "ingb", "\u00e9",     "\u0663",
                               "A",  "00",        "-",    "9999", "nl", "Z",    "\t",         ""};
    const int n = static_cast<int>(std::size(stukken));
    quint32 x = 4242;
    // Gives a number from 0 to m - 1 and moves the generator on with each call, so the order of
    // the calls decides which texts are made. Adding or moving a call changes all texts after it.
    const auto volgende = [&](quint32 m) {
        x = x * 1103515245u + 12345u;
        return (x >> 8) % m;
    };
    QString vorige;
    for (int i = 0; i < 20000; ++i) {
        QString t;
        for (quint32 k = 0, lengte = volgende(7); k < lengte; ++k)
            t += stukken[volgende(n)];
        SCOPED_TRACE(t.toStdString());
        ASSERT_EQ(Regels(t), RegelsAlsVroeger(t));
        ASSERT_EQ(NormaalRekening(t), NormaalAlsVroeger(t));
        // Compares each text with the one made just before it; in the first round that is the
        // empty string. Two random texts are seldom the same account, so the next check holds each
        // text against a fixed number that the pieces can make.
        ASSERT_EQ(ZelfdeRekening(t, vorige), ZelfdeAlsVroeger(t, vorige));
        ASSERT_EQ(ZelfdeRekening(t, QStringLiteral("123456789")),
                  ZelfdeAlsVroeger(t, QStringLiteral("123456789")));
        // digits are read from the fields of a line, which hold no line end
        for (const QString& r : Regels(t)) {
            // At most nine digits are accepted, so the largest value, 999999999, fits in an int.
            // The ten-digit piece "0123456789" must therefore give nothing, leading zero or not.
            const auto m = QRegularExpression(QStringLiteral("^[0-9]{1,9}$")).match(r);
            ASSERT_EQ(Cijfers(r), m.hasMatch() ? std::optional<int>(r.toInt()) : std::nullopt);
        }
        vorige = t;
    }
    // The pieces do make IBANs that hold the other number.
    EXPECT_TRUE(ZelfdeRekening(QStringLiteral("NL69INGB0123456789"), QStringLiteral("123456789")));
}

TEST(Mt940Test, IngStatementGivesEachTransactionWithItsOwnValues) {
    // The journal's account is given with blanks and the file writes it with "EUR" behind it; both
    // must still be found to be the same account.
    const auto& a = LezerGoed(LeesMt940(LezerCrlf(IngMt940Tekst), Bank::ING, "NL69 INGB 0123 4567 89"));
    EXPECT_TRUE(a.rekeningGevonden);
    ASSERT_EQ(a.transacties.size(), 2u);
    const auto& t1 = a.transacties[0];
    EXPECT_EQ(t1.regel, 7);
    EXPECT_EQ(t1.datum, QDate(2014, 2, 20));
    // The bank's marks are turned round for the booking: money received, C1,56 in the file,
    // becomes 'D' with -156 cents, and money paid, D12,50, becomes 'C' with +1250 cents.
    EXPECT_EQ(t1.soort, QChar('D'));
    EXPECT_EQ(t1.bedrag, Bedrag::Centen(-156));
    EXPECT_EQ(t1.tegenrekening, "NL32INGB0000012345");
    EXPECT_EQ(t1.omschrijving, "Fakt 121 dd 3-2");
    const auto& t2 = a.transacties[1];
    EXPECT_EQ(t2.datum, QDate(2014, 2, 21));
    EXPECT_EQ(t2.soort, QChar('C'));
    EXPECT_EQ(t2.bedrag, Bedrag::Centen(1250));
    EXPECT_EQ(t2.tegenrekening, "NL66RABO0160878799");
    // The line break inside the remittance falls before " maart", which brings its own blank. The
    // joined text must have exactly one blank there.
    EXPECT_EQ(t2.omschrijving, "Huur maart");

    // The SNS layout is ING's.
    EXPECT_EQ(
        LezerGoed(LeesMt940(LezerCrlf(IngMt940Tekst), Bank::SNS, "NL69INGB0123456789")).transacties.size(),
        2u);
}

// The second transaction has no :86: block and stands between two that do or may have one. If the
// reader kept its description or counterparty from the first, "Fakt 7" would turn up here too. The
// balances hold: 0,00 + 10,00 - 5,00 - 2,50 = 2,50.
TEST(Mt940Test, LosesNoTransactionAndCarriesNothingOver) {
    // one transaction without an information block, one whose block has no remittance sub-field
    // and no counterparty, the last one directly before the closing balance
    const auto& a =
        LezerGoed(LeesMt940(LezerCrlf(":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n"
                                      ":61:2403010301C10,00NTRF\n"
                                      ":86:/CNTP/NL32INGB0000012345/INGBNL2A/Klant///REMI/USTD//Fakt 7/\n"
                                      ":61:2403020302D5,00NTRF\n"
                                      ":61:2403030303D2,50NTRF\n"
                                      ":86:Kosten betaalpakket\n:62F:C240303EUR2,50\n"),
                            Bank::ING, "NL69INGB0123456789"));
    ASSERT_EQ(a.transacties.size(), 3u);
    EXPECT_EQ(a.transacties[1].omschrijving, "");
    EXPECT_EQ(a.transacties[1].tegenrekening, "");
    EXPECT_EQ(a.transacties[1].bedrag, Bedrag::Centen(500));
    // A block without named sub-fields is taken whole as the description. This last transaction
    // has only the closing balance after it, so it also shows that the reader still delivers the
    // transaction it has in hand when the statement ends.
    EXPECT_EQ(a.transacties[2].omschrijving, "Kosten betaalpakket");
    EXPECT_EQ(a.transacties[2].tegenrekening, "");
    EXPECT_EQ(a.transacties[2].datum, QDate(2024, 3, 3));
}

TEST(Mt940Test, TakesOnlyTheBlocksOfTheJournalsAccount) {
    const QByteArray twee = LezerCrlf(
        ":20:A\n:25:NL11INGB0999999999EUR\n:60F:C240229EUR0,00\n:61:2403010301C1,00NTRF\n:86:ander\n"
        ":62F:C240301EUR1,00\n"
        ":20:B\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:2403020302C2,00NTRF\n:86:eigen\n"
        ":62F:C240302EUR2,00\n");
    const auto& a = LezerGoed(LeesMt940(twee, Bank::ING, "NL69INGB0123456789"));
    ASSERT_EQ(a.transacties.size(), 1u);
    EXPECT_EQ(a.transacties[0].omschrijving, "eigen");
    // An account that the file does not hold is no refusal. The reading succeeds with
    // rekeningGevonden false and no transactions, which lets a caller tell "another account's
    // file" from "a damaged file".
    const auto& b = LezerGoed(LeesMt940(twee, Bank::ING, "NL22INGB0555555555"));
    EXPECT_FALSE(b.rekeningGevonden);
    EXPECT_TRUE(b.transacties.empty());
}

TEST(Mt940Test, RabobankTakesTheCounterpartyFromTheLineAfterTheStatementLine) {
    // In this layout the amount is filled up with zeros in front, and the counterparty's account
    // opens the line after :61:, followed by a name. Only the account is taken from it. The
    // description comes from /REMI/, without the /EREF/ part, and its two short lines are joined
    // with a blank.
    const auto& a = LezerGoed(
        LeesMt940(LezerCrlf(":20:940S140220\n:25:NL12RABO0123456789 EUR\n:28C:14/1\n:60F:C140219EUR100,00\n"
                            ":61:1402200220D000000000012,50N541NONREF\n"
                            "NL98RABO0987654321 Drukkerij\n"
                            ":86:/EREF/NOTPROVIDED/REMI/Factuur 2014-17\n"
                            "drukwerk\n"
                            ":62F:C140220EUR87,50\n"),
                  Bank::Rabobank, "NL12RABO0123456789"));
    ASSERT_EQ(a.transacties.size(), 1u);
    const auto& t = a.transacties[0];
    EXPECT_EQ(t.soort, QChar('C'));
    EXPECT_EQ(t.bedrag, Bedrag::Centen(1250));
    EXPECT_EQ(t.tegenrekening, "NL98RABO0987654321");
    EXPECT_EQ(t.omschrijving, "Factuur 2014-17 drukwerk");
}

TEST(Mt940Test, TheAccountLineInEachFormTheBanksWriteIt) {
    // The rest of the statement, the same for each form of the :25: line. It needs both balances,
    // and they must fit the one transaction (0,00 + 1,00 = 1,00), or the reader would refuse the
    // file before the account is looked at.
    const char* transactie = "\n:60F:C240229EUR0,00\n:61:2403010301C1,00NTRF\n:86:/REMI/USTD//x/\n"
                             ":62F:C240301EUR1,00\n";
    const struct {
        const char* regel25;
        const char* rekening;
    } gevallen[] = {
        {"NL69INGB0123456789EUR", "NL69INGB0123456789"}, {"NL69INGB0123456789 EUR", "NL69INGB0123456789"},
        {"NL69INGB0123456789", "NL69INGB0123456789"},    {"NL12SNSB0123456789", "NL12SNSB0123456789"},
        {"0123456789", "NL12RABO0123456789"},            {"0123456789 EUR", "NL12RABO0123456789"},
        {"0123456789EUR", "123456789"},                  {"INGBNL2A/NL69INGB0123456789", "NL69INGB0123456789"},
        {"NL12RABO0123456789EUR", "NL12RABO0123456789"}, {"NL12RABO0123456789 EUR", "0123456789"},
    };
    // Each form is read under each bank, not only under the bank that writes it, so how the
    // account line is read may not depend on the bank chosen. A bare number such as 0123456789
    // must match a journal that holds the full IBAN, and the other way round.
    for (Bank bank : {Bank::ING, Bank::SNS, Bank::Rabobank})
        for (const auto& g : gevallen) {
            const QByteArray bestand = LezerCrlf((QByteArray(":20:X\n:25:") + g.regel25 + transactie).constData());
            const auto& a = LezerGoed(LeesMt940(bestand, bank, g.rekening));
            EXPECT_TRUE(a.rekeningGevonden) << g.regel25;
            EXPECT_EQ(a.transacties.size(), 1u) << g.regel25;
            // and another account's statement stays out
            EXPECT_FALSE(LezerGoed(LeesMt940(bestand, bank, "NL02ABNA0987654321")).rekeningGevonden) << g.regel25;
        }
}

TEST(Mt940Test, StructuredInformationGivesDescriptionAndCounterparty) {
    const struct {
        // The first block breaks inside the word NAME. Its first line is 65 characters long with
        // ":86:" in front, a full line, so the two lines must be joined without a blank to give
        // /NAME/ back.
        const char* blok; // the ":86:" lines
        // Where the description comes from, in order: the remittance if it has text, otherwise the
        // counterparty's name, and for a block without sub-fields the whole text. For a structured
        // remittance (STRD/CUR) it is the reference number alone.
        const char* omschrijving;
        const char* tegenrekening;
    } gevallen[] = {
        // SNS and Rabobank: named sub-fields in any order, the block over several full lines
        {"/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/N\n"
         "AME/Caf\xC3\xA9 Zo\xC3\xAB/REMI/Lunch team maart, bon 4471/EREF/NOTPROVIDED",
         "Lunch team maart, bon 4471", "NL20INGB0001234567"},
        // an empty remittance before the settlement date: the name
        {"/EREF/NOTPROVIDED/BENM//NAME/Energie \xC3\x9C" "ber BV/REMI//ISDT/2024-03-05", "Energie \xC3\x9C" "ber BV", ""},
        {"/ORDP//NAME/Hr J M\xC3\xBCller/REMI/bijdrage maart/ISDT/2024-03-04", "bijdrage maart", ""},
        // ING: counterparty's account, BIC, name and town; the remittance unstructured or a reference
        {"/CNTP/NL91ABNA0417164300/ABNANL2A/Zo\xC3\xAB de Vries/Gouda///REMI/USTD//Terugbetaling lunch/",
         "Terugbetaling lunch", "NL91ABNA0417164300"},
        {"/CNTP/NL91ABNA0417164300/ABNANL2A/Zo\xC3\xAB de Vries/Gouda///REMI/STRD/CUR/1234567890123456/",
         "1234567890123456", "NL91ABNA0417164300"},
        {"/CNTP/NL91ABNA0417164300/ABNANL2A/Zo\xC3\xAB de Vries/Gouda///", "Zo\xC3\xAB de Vries",
         "NL91ABNA0417164300"},
        // free text over lines shorter than a full line: a blank between them
        {"Caf\xC3\xA9 Zo\xC3\xAB lunch\njanuari 2013 bon 12", "Caf\xC3\xA9 Zo\xC3\xAB lunch januari 2013 bon 12", ""},
    };
    for (const auto& g : gevallen) {
        // Wraps each block in the smallest statement that is read: an account, an opening balance,
        // one transaction of 1,00 and a closing balance that agrees with it.
        const QByteArray bestand =
            LezerCrlf((QByteArray(":20:X\n:25:NL12SNSB0123456789\n:60F:C240229EUR0,00\n"
                                  ":61:2403010301C1,00NTRF\n:86:") +
                       g.blok +
                       "\n:62F:C240301EUR1,00\n")
                          .constData());
        const auto& a = LezerGoed(LeesMt940(bestand, Bank::SNS, "NL12SNSB0123456789"));
        ASSERT_EQ(a.transacties.size(), 1u) << g.blok;
        EXPECT_EQ(a.transacties[0].omschrijving, QString::fromUtf8(g.omschrijving)) << g.blok;
        EXPECT_EQ(a.transacties[0].tegenrekening, QString::fromUtf8(g.tegenrekening)) << g.blok;
    }
}

// None of these texts has a closing balance, yet each must be refused for the faulty line named
// here. A line that cannot be read is thus reported before the missing end of the statement.
TEST(Mt940Test, RefusesAMalformedStatementNamingLineAndFault) {
    const struct {
        const char* bestand;
        Bank bank;
        int regel;
        const char* fout;
    } gevallen[] = {
        {":20:X\n:25:\n", Bank::ING, 2, "geen rekeningnummer"},
        {":20:X\n:25: EUR\n", Bank::Rabobank, 2, "geen rekeningnummer"},
        {":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:240301C1\n", Bank::ING, 4, "te kort"},
        {":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:2402300230C1,00NTRF\n", Bank::ING, 4,
         "geen datum"},
        {":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:2403010301RD1,00NTRF\n", Bank::ING, 4,
         "RD (terugboeking)"},
        {":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:2403010301X1,00NTRF\n", Bank::ING, 4,
         "geen C of D"},
        {":20:X\n:25:NL69INGB0123456789EUR\n:60F:C240229EUR0,00\n:61:2403010301CNTRFxx\n", Bank::ING, 4,
         "geen getal"},
        {":20:X\n:25:NL12RABO0123456789 EUR\n:60F:C240229EUR0,00\n:61:2403010301D1,2,3N541\n", Bank::Rabobank,
         4, "geen getal"},
    };
    for (const auto& g : gevallen) {
        // The journal's account is the same for all cases, also for those whose :25: line names
        // another account. The last case shows the effect: a bad amount in another account's
        // statement still refuses the file.
        const auto w = LezerFout(LeesMt940(LezerCrlf(g.bestand), g.bank, "NL69INGB0123456789"));
        EXPECT_EQ(w.regel, g.regel) << g.bestand;
        EXPECT_TRUE(w.Melding().contains(QString::fromUtf8(g.fout))) << w.Melding().toStdString();
    }
    QByteArray utf16("\xFF\xFE");
    for (char c : QByteArray(":20:X\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    EXPECT_EQ(LezerFout(LeesMt940(utf16, Bank::ING, "x")).regel, 0);
    EXPECT_EQ(LezerFout(LeesMt940({}, Bank::ING, "x")).fout, "het bestand is leeg.");
}

TEST(Mt940Test, ReadsWindows1252AndUtf8Alike) {
    const QByteArray kop = ":20:X\r\n:25:NL69INGB0123456789EUR\r\n:60F:C240229EUR0,00\r\n"
                           ":61:2403010301C1,00NTRF\r\n:86:/REMI/USTD//Caf";
    const QByteArray slot = "/\r\n:62F:C240301EUR1,00\r\n";
    // Three ways to write the same é: one byte in Windows-1252, two bytes in UTF-8, and UTF-8 with
    // a byte order mark. The third entry is only the mark; the next line sees that, puts it at the
    // front of the file and writes the é as UTF-8 in its place.
    for (const QByteArray& e : {QByteArray("\xE9"), QByteArray("\xC3\xA9"), QByteArray("\xEF\xBB\xBF")}) {
        const QByteArray bestand = e.startsWith("\xEF\xBB\xBF") ? e + kop + "\xC3\xA9" + slot : kop + e + slot;
        const auto& a = LezerGoed(LeesMt940(bestand, Bank::ING, "NL69INGB0123456789"));
        ASSERT_EQ(a.transacties.size(), 1u);
        EXPECT_EQ(a.transacties[0].omschrijving, QString::fromUtf8("Caf\xC3\xA9"));
    }
}

TEST(BankCsvTest, IngLinesOfTheAccountWithSignsAndWholeDescriptions) {
    const QByteArray ing = LezerCrlf(
        "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag "
        "(EUR)\","
        "\"MutatieSoort\",\"Mededelingen\"\n"
        "\"20240305\",\"Klant BV\",\"NL69INGB0123456789\",\"NL32INGB0000012345\",\"OV\",\"Bij\",\"12,50\","
        "\"Overschrijving\",\"Fakt 121\"\n"
        "\"20240306\",\"Verhuur BV\",\"NL69INGB0123456789\",\"NL66RABO0160878799\",\"IC\",\"Af\",\"700,00\","
        "\"Incasso\",\"Huur maart\"\n"
        "\"20240306\",\"Ander\",\"NL11INGB0999999999\",\"\",\"OV\",\"Af\",\"1,00\",\"Overschrijving\",\"x\"\n"
        "\"20240307\",\"Zonder "
        "mededeling\",\"NL69INGB0123456789\",\"\",\"GM\",\"Af\",\"20,00\",\"Geldautomaat\",\"\"\n");
    EXPECT_TRUE(ControleerIngCsv(ing));
    const auto& a = LezerGoed(LeesIngCsv(ing, "NL69INGB0123456789"));
    ASSERT_EQ(a.transacties.size(), 3u);
    EXPECT_EQ(a.transacties[0].regel, 2);
    EXPECT_EQ(a.transacties[0].datum, QDate(2024, 3, 5));
    // "Bij" gives 'D' and a negative amount, "Af" gives 'C' and a positive one: the same turning
    // round as for the MT940 marks.
    EXPECT_EQ(a.transacties[0].soort, QChar('D'));
    EXPECT_EQ(a.transacties[0].bedrag, Bedrag::Centen(-1250));
    EXPECT_EQ(a.transacties[0].omschrijving, "Fakt 121");
    EXPECT_EQ(a.transacties[1].soort, QChar('C'));
    EXPECT_EQ(a.transacties[1].bedrag, Bedrag::Centen(70000));
    EXPECT_EQ(a.transacties[1].omschrijving, "Huur maart");
    // The last column of this line is empty, so the name column serves as the description.
    EXPECT_EQ(a.transacties[2].omschrijving, "Zonder mededeling");

    const auto& b = LezerGoed(LeesIngCsv(ing, "NL22INGB0555555555"));
    EXPECT_FALSE(b.rekeningGevonden);
}

TEST(BankCsvTest, FileChecksLookAtTheFirstLine) {
    // An empty file passes this check of the layout. Refusing it is left to the reading.
    EXPECT_TRUE(ControleerIngCsv({}));
    EXPECT_TRUE(ControleerIngCsv("a,b,c,d,e,f,g,h,i\r\n"));
    EXPECT_TRUE(ControleerIngCsv("a,\"b,1\",c,d,e,f,g,h,i\r\n")); // a quoted comma is one field
    // The number of fields depends on the separator: nine with commas, eleven with semicolons.
    // Eight fields fail here, and so do ten, or nine, separated by semicolons below.
    EXPECT_FALSE(ControleerIngCsv("a,b,c,d,e,f,g,h\r\n"));
    // the current export: eleven fields separated by ";", a quoted ";" one field
    EXPECT_TRUE(ControleerIngCsv("a;b;c;d;e;f;g;h;i;j;k\r\n"));
    EXPECT_TRUE(ControleerIngCsv("a;b;c;d;e;f;\"1,00\";h;\"i;j\";j;k\r\n"));
    EXPECT_FALSE(ControleerIngCsv("a;b;c;d;e;f;g;h;i;j\r\n"));
    EXPECT_FALSE(ControleerIngCsv("a;b;c;d;e;f;g;h;i\r\n"));
    // Eighteen commas make the 19 fields of an SNS line; seventeen make one too few. The check
    // counts fields only, so a line of empty fields passes.
    EXPECT_TRUE(ControleerSnsCsv(QByteArray(18, ',') + "\r\n"));
    EXPECT_FALSE(ControleerSnsCsv(QByteArray(17, ',') + "\r\n"));
    const QByteArray titels =
        "Boekdatum,Valutadatum,Rek.nr.klant,Muntsoort,Bedrag,Bij/Af,Transactiesoort,Tegenrekening,"
        "Naam (tegenrekening),Adres (tegenrekening),Postcode Woonplaats (tegenrekening),"
        "Betalingskenmerk,Omschrijving";
    // Rabobank's export is known by its titles and not by a count. They must match to the letter,
    // "BoekDatum" already fails, but further columns after them are allowed.
    EXPECT_TRUE(ControleerRabobankCsv(titels + "\r\n"));
    EXPECT_TRUE(ControleerRabobankCsv(titels + ",Extra\r\n"));
    EXPECT_FALSE(ControleerRabobankCsv(QByteArray(titels).replace("Boekdatum", "BoekDatum") + "\r\n"));
    EXPECT_FALSE(ControleerRabobankCsv("a,b,c\r\n"));
}

TEST(BankCsvTest, SnsAndRabobankLinesWithTheirOwnDates) {
    QByteArray sns;
    // Makes one SNS line with only the fields under test filled, counted from 0: the date in 0,
    // the account in 1, the amount in 10 and the description in 17. The values are joined without
    // quoting, so none of them may hold a comma.
    auto snsRegel = [&](const char* datum, const char* rek, const char* bedrag, const char* oms) {
        QStringList v(19, QString());
        v[0] = datum;
        v[1] = rek;
        v[10] = bedrag;
        v[17] = oms;
        sns += v.join(',').toUtf8() + "\r\n";
    };
    snsRegel("15-03-2024", "0123456789", "-12.50", "'Boodschappen'");
    snsRegel("16-03-2024", "NL11SNSB0999999999", "5.00", "'Ander'");
    snsRegel("16-03-2024", "123456789", "250.00", "Salaris maart");
    EXPECT_TRUE(ControleerSnsCsv(sns));
    // "#00123456789" comes down to 123456789 and so matches both ways the file writes the account,
    // with and without the leading zero. The line of the other IBAN is left out. The single quotes
    // round a description are removed.
    const auto& a = LezerGoed(LeesSnsCsv(sns, "#00123456789"));
    ASSERT_EQ(a.transacties.size(), 2u);
    EXPECT_EQ(a.transacties[0].datum, QDate(2024, 3, 15));
    EXPECT_EQ(a.transacties[0].bedrag, Bedrag::Centen(-1250));
    EXPECT_EQ(a.transacties[0].omschrijving, "Boodschappen");
    EXPECT_EQ(a.transacties[1].datum, QDate(2024, 3, 16));
    EXPECT_EQ(a.transacties[1].bedrag, Bedrag::Centen(25000));
    EXPECT_EQ(a.transacties[1].omschrijving, "Salaris maart");

    const QByteArray rabo =
        LezerCrlf("Boekdatum,Valutadatum,Rek.nr.klant,Muntsoort,Bedrag,Bij/Af,Transactiesoort,Tegenrekening,"
                  "Naam (tegenrekening),Adres (tegenrekening),Postcode Woonplaats "
                  "(tegenrekening),Betalingskenmerk,Omschrijving\n"
                  "20-03-2024,20-03-2024,0123456789,EUR,\"25,00\",Bij,OV,NL32INGB0000012345,Klant,,,,Fakt 7\n"
                  "21-03-2024,21-03-2024,0123456789,EUR,\"3,10\",Af,BA,,Winkel,,,,Pinbetaling\n");
    EXPECT_TRUE(ControleerRabobankCsv(rabo));
    const auto& r = LezerGoed(LeesRabobankCsv(rabo, "123456789"));
    ASSERT_EQ(r.transacties.size(), 2u);
    EXPECT_EQ(r.transacties[0].soort, QChar('D'));
    EXPECT_EQ(r.transacties[0].bedrag, Bedrag::Centen(-2500));
    EXPECT_EQ(r.transacties[0].datum, QDate(2024, 3, 20));
    EXPECT_EQ(r.transacties[0].omschrijving, "Fakt 7");
    EXPECT_EQ(r.transacties[1].bedrag, Bedrag::Centen(310));
}

TEST(BankCsvTest, RefusesALineOfTheAccountItCannotRead) {
    // The first five fields of an ING line, ending in a comma; each case adds the rest. "Af", the
    // amount and "OV" without a description therefore make eight fields, the number in the
    // expected message.
    const char* kop = "20240305,n,NL69INGB0123456789,x,OV,";
    const struct {
        QByteArray regel;
        const char* fout;
    } gevallen[] = {
        {QByteArray(kop) + "bij,\"1,00\",OV,oms", "geen Af of Bij"},
        {QByteArray(kop) + "Af,\"1.00,00\",OV,oms", "geen getal"},
        {QByteArray(kop) + "Af,\"1,00\",OV", "8 velden in plaats van 9"},
        {QByteArray("2024-03-05,n,NL69INGB0123456789,x,OV,Af,\"1,00\",OV,oms"), "geen datum"},
        {QByteArray(kop) + "Af,\"1,00\",OV,\"oms", "niet gesloten"},
    };
    for (const auto& g : gevallen) {
        const auto w = LezerFout(LeesIngCsv("kop\r\n" + g.regel + "\r\n", "NL69INGB0123456789"));
        EXPECT_EQ(w.regel, 2) << g.regel.constData();
        EXPECT_TRUE(w.fout.contains(QString::fromUtf8(g.fout))) << w.fout.toStdString();
    }
}

namespace {

// A statement of the corpus, written from the bank's published layout.
QByteArray CorpusAfschrift(const char* pad) {
    QFile f(QStringLiteral(SUITE_TESTS_DIR "/../fuzz/corpus/") + QString::fromLatin1(pad));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
    // file that cannot be opened is reported with its path, and the empty content that follows
    // makes the caller's own checks fail as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad;
    return f.readAll();
}

} // namespace

// ING's current export: fields separated by ";", "Saldo na mutatie" and "Tag" after the nine of
// the older one, amounts with thousands marks, a ";" inside a quoted description.
TEST(BankCsvTest, IngCurrentExportSeparatedBySemicolonsWithThousandsMarks) {
    const QByteArray ing = CorpusAfschrift("csv_ing/ing-puntkomma-2025.csv");
    EXPECT_TRUE(ControleerIngCsv(ing));
    const auto& a = LezerGoed(LeesIngCsv(ing, "NL69 INGB 0123 4567 89"));
    EXPECT_TRUE(a.rekeningGevonden);
    ASSERT_EQ(a.transacties.size(), 3u);
    const struct {
        int regel;
        QDate datum;
        char soort;
        qint64 centen;
        const char *omschrijving, *tegenrekening;
    } verwacht[] = {
        {2, QDate(2025, 1, 2), 'D', -200013235,
         "Naam: Café Zoë Bouw 🏗️ Omschrijving: Factuur 2025-001; verbouwing IBAN: NL20RABO0300123456 "
         "Valutadatum: 02-01-2025",
         "NL20RABO0300123456"},
        {3, QDate(2025, 1, 3), 'C', 250, "Kosten betaalverkeer december zakelijk pakket", ""},
        {4, QDate(2025, 1, 6), 'C', 123400,
         "Naam: Verhuur Über BV Omschrijving: Huur januari ✅ IBAN: NL66RABO0160878799 Machtiging ID: "
         "M-2024-17 Incassant ID: NL98ZZZ123456780000 Doorlopende incasso Valutadatum: 06-01-2025",
         "NL66RABO0160878799"},
    };
    // Runs over the expected rows; the ASSERT on the size above makes sure that each of them has a
    // transaction. Texts are compared as UTF-8 strings, so the accents and emoji must come through
    // unchanged.
    for (size_t i = 0; i < std::size(verwacht); ++i) {
        const Transactie& t = a.transacties[i];
        const auto& v = verwacht[i];
        EXPECT_EQ(t.regel, v.regel);
        EXPECT_EQ(t.datum, v.datum);
        EXPECT_EQ(t.soort, QChar(v.soort));
        EXPECT_EQ(t.bedrag.InCenten(), v.centen);
        EXPECT_EQ(t.omschrijving.toStdString(), v.omschrijving);
        EXPECT_EQ(t.tegenrekening.toStdString(), v.tegenrekening);
    }
    // the savings account's own line belongs to that account
    const auto& b = LezerGoed(LeesIngCsv(ing, "NL11INGB0999999999"));
    ASSERT_EQ(b.transacties.size(), 1u);
    EXPECT_EQ(b.transacties[0].bedrag.InCenten(), -5000);
    // a line of the account with a field too few is refused as the current layout counts them
    QByteArray kort = ing;
    kort.replace(";\"#huur\"", "");
    EXPECT_EQ(LezerFout(LeesIngCsv(kort, "NL69INGB0123456789")).Melding(),
              "Het bestand is niet ingelezen, regel 4: de regel heeft 10 velden in plaats van 11.");
}

// A file that holds no statement at all is refused as such, not read as one of another account.
TEST(AfschriftTest, AFileWithoutAStatementIsRefused) {
    const QByteArray ingTitels = "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\","
                                 "\"Af Bij\",\"Bedrag (EUR)\",\"Mutatiesoort\",\"Mededelingen\"\r\n";
    // Only the title line of the corpus file; split takes its line break away, so it is put back.
    const QByteArray ingPuntkomma = CorpusAfschrift("csv_ing/ing-puntkomma-2025.csv").split('\n').first() + '\n';
    const QByteArray raboTitels =
        "Boekdatum,Valutadatum,Rek.nr.klant,Muntsoort,Bedrag,Bij/Af,Transactiesoort,Tegenrekening,"
        "Naam (tegenrekening),Adres (tegenrekening),Postcode Woonplaats (tegenrekening),"
        "Betalingskenmerk,Omschrijving\r\n";
    const QString rek = QStringLiteral("NL69INGB0123456789");
    const struct {
        const char* wat;
        // The readings are made while the table is filled, so the loop below only compares
        // results. All cases must give the same message without a line number, whatever the bank
        // or the layout.
        Of<Afschrift> gelezen;
    } gevallen[] = {
        {"ING titles only", LeesIngCsv(ingTitels, rek)},
        {"ING current export, titles only", LeesIngCsv(ingPuntkomma, rek)},
        {"ING empty lines", LeesIngCsv("\r\n\r\n", rek)},
        {"ING lines of empty fields", LeesIngCsv(ingTitels + ",,,,,,,,\r\n", rek)},
        {"Rabobank titles only", LeesRabobankCsv(raboTitels, rek)},
        {"SNS blank lines", LeesSnsCsv(" \r\n\r\n", rek)},
        {"MT940 envelope only", LeesMt940("{1:F01INGBNL2AXXXX0000000000}{2:I940INGBNL2AXXXN}{4:\r\n-}\r\n",
                                          Bank::ING, rek)},
        {"MT940 text without a tag", LeesMt940("Geen mutaties gevonden in de gekozen periode.\r\n", Bank::ING, rek)},
        {"MT940 lines without an account block",
         LeesMt940(":20:X\r\n:60F:C240229EUR0,00\r\n:61:2403010301C1,00NTRF\r\n:86:Café 🍞\r\n"
                   ":62F:C240301EUR1,00\r\n",
                   Bank::Rabobank, rek)},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LezerFout(g.gelezen).Melding().toStdString(),
                  "Het bestand is niet ingelezen: het bestand bevat geen afschrift.")
            << g.wat;
    // a statement of another account is a statement: read, without the account
    EXPECT_FALSE(LezerGoed(LeesIngCsv(ingTitels + "\"20240305\",\"A\",\"NL11INGB0999999999\",\"\",\"OV\","
                                                  "\"Af\",\"1,00\",\"X\",\"Y\"\r\n",
                                      rek))
                     .rekeningGevonden);
    // A block with an account and both balances but no transaction still counts as a statement. It
    // is read, and only the account is reported as not found.
    EXPECT_FALSE(LezerGoed(LeesMt940(":20:X\r\n:25:NL11INGB0999999999EUR\r\n:60F:C240301EUR0,00\r\n"
                                     ":62F:C240301EUR0,00\r\n",
                                     Bank::ING, rek))
                     .rekeningGevonden);
}

namespace {

// The transactions a reader gave, each as one line of text, to compare two readings.
QStringList LezerRegels(const Afschrift& a) {
    QStringList uit;
    // Joins all values that matter, the line number included, so two readings are equal only if
    // their transactions also stand on the same lines. The texts go into one arg call, which fills
    // them in together; a "%1" inside a description is then left as it is.
    for (const Transactie& t : a.transacties)
        uit << QStringLiteral("%1 %2 %3 %4 %5|%6")
                   .arg(t.regel)
                   .arg(t.datum.toString(Qt::ISODate), t.bedrag.Tekst(), QString(t.soort), t.omschrijving,
                        t.tegenrekening);
    return uit;
}

// The real-layout MT940 statements of the corpus with their bank and account.
struct EchtMt940 {
    // The path is relative to the corpus folder. The bank is given beside it because the folder
    // does not tell it: the SNS statement lies under mt940_ing.
    const char* pad;
    Bank bank;
    const char* rekening;
};
const EchtMt940 EchteMt940[] = {
    {"mt940_ing/ing-maart-2024.sta", Bank::ING, "NL69INGB0123456789"},
    {"mt940_ing/sns-maart-2024.940", Bank::SNS, "NL12SNSB0123456789"},
    {"mt940_ing/statement.swi", Bank::ING, "NL69INGB0123456789"},
    {"mt940_rabobank/rabobank-iban-2024.swi", Bank::Rabobank, "NL12RABO0123456789"},
    {"mt940_rabobank/rabobank-oud-2013.swi", Bank::Rabobank, "0123456789"},
    {"mt940_rabobank/statement.swi", Bank::Rabobank, "NL12RABO0123456789"},
};

// The places of a statement's amounts (balances and transactions) and of its transactions'
// marks and tags, as offsets in the file.
struct Plekken {
    // cijfers holds the place of each digit of an amount, without the commas, for balances and
    // transactions alike. tekens and tags hold one place for each transaction line; the marks of
    // the balances are not collected.
    std::vector<qsizetype> cijfers, tekens, tags;
};
Plekken LezerPlekken(const QByteArray& b) {
    // Finds opening and closing balances, final (F) and intermediate (M), and captures the amount
    // after mark, date and currency. The multi-line option lets ^ match at the start of each line;
    // without it only the start of the file could match.
    static const QRegularExpression saldo(QStringLiteral("^:6[02][FM]:[CD][0-9]{6}[A-Z]{3}([0-9]+,[0-9]*)"),
                                          QRegularExpression::MultilineOption);
    // For ":61:1402200220C1,56N" this skips the date and the optional four-digit entry date,
    // captures "C" and "1,56", and so gives one mark and three digits. One letter between mark and
    // amount is allowed.
    static const QRegularExpression regel(QStringLiteral("^:61:[0-9]{6}(?:[0-9]{4})?([CD])[A-Z]?([0-9]+,[0-9]*)"),
                                          QRegularExpression::MultilineOption);
    // Latin-1 keeps byte offsets as character offsets.
    const QString t = QString::fromLatin1(b);
    Plekken p;
    const auto cijfers = [&](const QRegularExpressionMatch& m, int groep) {
        for (qsizetype i = m.capturedStart(groep); i < m.capturedEnd(groep); ++i)
            if (t.at(i).isDigit()) p.cijfers.push_back(i);
    };
    for (auto it = saldo.globalMatch(t); it.hasNext();)
        cijfers(it.next(), 1);
    for (auto it = regel.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        cijfers(m, 2);
        p.tekens.push_back(m.capturedStart(1));
        // Two past the start of ":61:" is the "1". Overwriting it with "!" makes ":6!:", so the
        // line no longer carries a statement line's tag.
        p.tags.push_back(m.capturedStart(0) + 2);
    }
    return p;
}

} // namespace

// A statement cut off or damaged is refused whole, naming the line and the reason: the real
// layouts of the corpus (cut inside a transaction, bytes flipped) and a real statement without
// its closing or opening balance.
TEST(Mt940Test, ACutOrDamagedStatementIsRefusedWholeNamingTheLine) {
    const QByteArray sns = CorpusAfschrift("mt940_ing/sns-maart-2024.940");
    const QByteArray rabo = CorpusAfschrift("mt940_rabobank/rabobank-iban-2024.swi");
    const QByteArray ing = CorpusAfschrift("mt940_ing/ing-maart-2024.sta");
    const struct {
        // Several cases are made by replacing or cutting at an exact text of a corpus file. If
        // that file changes, the replacement does nothing, the statement is read, and the case
        // fails with "not refused". Keep both in step, the line numbers and balances in the
        // messages included.
        const char* wat;
        QByteArray bestand;
        Bank bank;
        const char* rekening;
        const char* melding;
    } gevallen[] = {
        {"ING cut inside its third transaction", CorpusAfschrift("mt940_ing/ing-maart-2024-afgebroken.sta"),
         Bank::ING, "NL69INGB0123456789",
         "Het bestand is niet ingelezen, regel 17: het afschrift van regel 2 heeft geen eindsaldo (:62F:); het "
         "bestand is afgebroken of beschadigd."},
        {"Rabobank with flipped bytes", CorpusAfschrift("mt940_rabobank/rabobank-iban-2024-beschadigd.swi"),
         Bank::Rabobank, "NL12RABO0123456789",
         "Het bestand is niet ingelezen, regel 14: het eindsaldo (:62F:) is 1.210,05, maar de mutaties leiden "
         "van het beginsaldo (:60F:) 1.000,00 op regel 5 tot 1.210,07; het bestand is afgebroken of "
         "beschadigd."},
        {"SNS without its closing balance", QByteArray(sns).replace(":62F:C240315EUR1695,15\r\n", ""), Bank::SNS,
         "NL12SNSB0123456789",
         "Het bestand is niet ingelezen, regel 15: het afschrift van regel 1 heeft geen eindsaldo (:62F:); het "
         "bestand is afgebroken of beschadigd."},
        {"Rabobank, the first of two statements without its closing balance",
         QByteArray(rabo).replace(":62F:C240305EUR000000001210,05\r\n", ""), Bank::Rabobank,
         "NL12RABO0123456789",
         "Het bestand is niet ingelezen, regel 14: het afschrift van regel 2 heeft geen eindsaldo (:62F:); het "
         "bestand is afgebroken of beschadigd."},
        {"ING, another account's statement cut off after ours",
         ing.left(ing.indexOf(":62F:C240304EUR99,99")), Bank::ING, "NL69INGB0123456789",
         "Het bestand is niet ingelezen, regel 40: het afschrift van regel 35 heeft geen eindsaldo (:62F:); het "
         "bestand is afgebroken of beschadigd."},
        {"SNS without its opening balance", QByteArray(sns).replace(":60F:C240314EUR500,00\r\n", ""), Bank::SNS,
         "NL12SNSB0123456789",
         "Het bestand is niet ingelezen, regel 4: de regel :61: staat buiten een afschrift: er gaat geen "
         "beginsaldo (:60F:) aan vooraf."},
        {"SNS closing balance unreadable", QByteArray(sns).replace(":62F:C240315EUR1695,15", ":62F:C240315EUR"),
         Bank::SNS, "NL12SNSB0123456789",
         "Het bestand is niet ingelezen, regel 16: het eindsaldo (:62F:) heeft geen teken C of D, datum, munt en "
         "bedrag."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The whole message is compared, because it must name both places: the line where the
        // fault shows and the line where the statement or its opening balance began. In the
        // Rabobank case the lines lead to 1.210,07 against a stated 1.210,05, so a difference of
        // two cents is enough.
        EXPECT_EQ(LezerFout(LeesMt940(g.bestand, g.bank, QString::fromLatin1(g.rekening))).Melding().toStdString(),
                  g.melding);
    }
}

// Every cut of a real statement is refused or reads whole statements only, the first ones of the
// whole file (a cut between two statements, or after the last closing balance, leaves each
// statement it holds whole), and every changed amount, mark or statement-line tag is refused:
// the balances leave no room for a line booked in part, twice or wrongly.
TEST(Mt940Test, EveryCutAndEveryChangedAmountOfARealStatementIsRefused) {
    for (const EchtMt940& e : EchteMt940) {
        SCOPED_TRACE(e.pad);
        const QByteArray heel = CorpusAfschrift(e.pad);
        const QString rek = QString::fromLatin1(e.rekening);
        const QStringList alles = LezerRegels(LezerGoed(LeesMt940(heel, e.bank, rek)));
        ASSERT_FALSE(alles.isEmpty());
        // Tries each length from one byte up to one byte less than the whole file.
        for (qsizetype n = 1; n < heel.size(); ++n) {
            const auto u = LeesMt940(heel.left(n), e.bank, rek);
            if (const auto* a = std::get_if<Afschrift>(&u)) {
                const QStringList gelezen = LezerRegels(*a);
                // A cut that is read must give the first transactions of the full reading and
                // nothing else. An empty list passes too: it is what remains when the whole
                // statements left in the file hold no line of this account.
                ASSERT_EQ(gelezen, alles.mid(0, gelezen.size())) << "cut at " << n;
            }
        }
        const Plekken p = LezerPlekken(heel);
        // Without this check a pattern that finds nothing would leave the loops below empty, and
        // the test would pass without having changed a byte.
        ASSERT_FALSE(p.cijfers.empty());
        const auto geweigerd = [&](QByteArray b, const char* wat, qsizetype plek) {
            const auto u = LeesMt940(b, e.bank, rek);
            EXPECT_TRUE(std::holds_alternative<Weigering>(u)) << wat << " at " << plek;
        };
        for (qsizetype i : p.cijfers) {
            QByteArray b = heel;
            // Raises the digit by one, with 9 going to 0, so the byte always changes: "1,56"
            // becomes "2,56", "1,66" and "1,57" in turn. One digit is changed per copy, so two
            // changes cannot cancel each other out.
            b[i] = char('0' + (b[i] - '0' + 1) % 10);
            geweigerd(b, "a digit changed", i);
        }
        for (qsizetype i : p.tekens) {
            QByteArray b = heel;
            // Turning a mark moves the sum by twice the amount: C1,56 read as D1,56 leaves the
            // balance 3,12 too low.
            b[i] = b[i] == 'C' ? 'D' : 'C';
            geweigerd(b, "a mark turned", i);
        }
        for (qsizetype i : p.tags) {
            QByteArray b = heel;
            b[i] = '!';
            geweigerd(b, "a statement line's tag damaged", i);
        }
    }
}

// The balances a CSV layout states beside its lines hold the lines to each other: ING's current
// export (the balance after each line) and SNS's (the balance before it), oldest or newest line
// first; a changed amount or balance is refused naming the line.
TEST(BankCsvTest, LinesWhoseBalancesDoNotJoinUpAreRefused) {
    const QByteArray ing = CorpusAfschrift("csv_ing/ing-puntkomma-2025.csv");
    const QByteArray sns = CorpusAfschrift("csv_sns/sns-saldo-2024.csv");
    // the lines after the titles, newest first
    const auto omgekeerd = [](const QByteArray& b, int titels) {
        QList<QByteArray> r = b.split('\n');
        if (r.last().isEmpty()) r.removeLast();
        std::reverse(r.begin() + titels, r.end());
        return r.join('\n') + '\n';
    };
    const auto ingLees = [](const QByteArray& b) { return LeesIngCsv(b, "NL69INGB0123456789"); };
    const auto snsLees = [](const QByteArray& b) { return LeesSnsCsv(b, "NL12SNSB0123456789"); };
    // The unchanged files must be read in both orders. This keeps the refusals below honest: they
    // come from the changed value and not from the order of the lines.
    EXPECT_EQ(LezerGoed(ingLees(ing)).transacties.size(), 3u);
    EXPECT_EQ(LezerGoed(ingLees(omgekeerd(ing, 1))).transacties.size(), 3u);
    EXPECT_EQ(LezerGoed(snsLees(sns)).transacties.size(), 4u);
    EXPECT_EQ(LezerGoed(snsLees(omgekeerd(sns, 0))).transacties.size(), 4u);
    const struct {
        const char* wat;
        Of<Afschrift> gelezen;
        const char* melding;
    } gevallen[] = {
        {"ING, an amount changed", ingLees(QByteArray(ing).replace("\"2,50\"", "\"2,51\"")),
         "Het bestand is niet ingelezen, regel 3: het saldo na deze regel is 2.001.129,85, maar de mutaties leiden "
         "van het saldo 2.001.132,35 op regel 2 tot 2.001.129,84; het bestand is afgebroken of beschadigd."},
        {"ING newest first, a balance changed",
         ingLees(omgekeerd(QByteArray(ing).replace("\"2.001.129,85\"", "\"2.001.129,86\""), 1)),
         "Het bestand is niet ingelezen, regel 4: het saldo na deze regel is 2.001.129,86, maar de mutaties leiden "
         "van het saldo 2.001.132,35 op regel 5 tot 2.001.129,85; het bestand is afgebroken of beschadigd."},
        {"ING, a line lost", ingLees(QByteArray(ing).remove(ing.indexOf("\"20250103\""),
                                                            ing.indexOf("\"20250106\"") - ing.indexOf("\"20250103\""))),
         "Het bestand is niet ingelezen, regel 3: het saldo na deze regel is 1.999.895,85, maar de mutaties leiden "
         "van het saldo 2.001.132,35 op regel 2 tot 1.999.898,35; het bestand is afgebroken of beschadigd."},
        {"ING, a balance that is no amount", ingLees(QByteArray(ing).replace("\"2.001.129,85\"", "\"2.001.12x,85\"")),
         "Het bestand is niet ingelezen, regel 3: het saldo \"2.001.12x,85\" is geen getal."},
        {"SNS, an amount changed", snsLees(QByteArray(sns).replace("-42.75", "-42.57")),
         "Het bestand is niet ingelezen, regel 2: het saldo na deze regel is 1.707,25, maar de mutaties leiden van "
         "het saldo 457,43 op regel 1 tot 1.707,43; het bestand is afgebroken of beschadigd."},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LezerFout(g.gelezen).Melding().toStdString(), g.melding) << g.wat;
    // ING's older export and Rabobank's state no balance: their lines are read as they stand
    EXPECT_EQ(LezerGoed(LeesIngCsv(CorpusAfschrift("csv_ing/ing-nieuw-2024.csv"), "NL69INGB0123456789"))
                  .transacties.size(),
              4u);
}
