#include "bookkeeping/reports/AuditFile.h"
#include "platform/XmlSchema.h"
#include "platform/XmlSchemaSnel.h"
#include "support/TestFixture.h"

#include <QDate>
#include <QFile>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::XmlSchema::SnelGeldig;

// The golden audit file with a real creation date, valid as the program writes it.
std::string GoudenAuditFile() {
    QFile f(QStringLiteral(SUITE_TESTS_DIR "/bookkeeping/reports/golden/auditfile.xml"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().replace("DATUM", "2024-12-31").toStdString();
}

class XmlSchemaSnelTest : public SuiteTest {
  protected:
    // libxml2's verdict on the whole document: nullopt when valid.
    std::optional<QString> Libxml2(const std::string& document) {
        const QString pad = ScratchPath("snel.xml");
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(document.data(), qint64(document.size()));
        f.close();
        return platform::XmlSchema::Controleer(pad, AuditFile::ControleSchema());
    }
};

// The quick check vouches only for what libxml2 finds valid: over the golden file and a thousand
// of documents made from it by a change at a random place (a value, a tag, a byte, an entity,
// invalid UTF-8, markup it does not read), whatever it vouches for libxml2 accepts. It vouches for
// the golden file and for most valid changes, so the program rarely needs the slow check.
TEST_F(XmlSchemaSnelTest, VouchesOnlyForWhatLibxml2FindsValid) {
    const QByteArray xsd = AuditFile::ControleSchema();
    ASSERT_TRUE(platform::XmlSchema::Snel::Maak(xsd));
    const std::string goud = GoudenAuditFile();
    ASSERT_FALSE(goud.empty());
    ASSERT_FALSE(Libxml2(goud).has_value());
    EXPECT_TRUE(SnelGeldig(xsd, goud));

    const std::vector<std::string> invoegsels = {
        "x", "9", "0", "-", ".", " ", "  ", "\t", "\r\n", "\r", "&", "&amp;", "&lt;", "&#65;", "&#x1F370;", "&#1;",
        "&#xFFFE;", "&foo;", "<", ">", "]]>", "\"", "'", "/", "<x/>", "<desc>a</desc>", "<!-- c -->",
        "<![CDATA[x]]>", "<?pi x?>", "\x01", "\x7f", "\xC3\xA9", "\xF0\x9F\x8D\xB0", "\xC0\x80", "\xED\xA0\x80",
        "\xEF\xBF\xBE", "\xFF", "\xC3", std::string(40, '9'), std::string(300, 'a'), "2024-02-30", "2023-02-29",
        "2024-13-01", "0000-01-01", "25:00:00", "T", "1e5", "+1", "-0", ".5", "5.", "1.234", "00000000000000000001",
        "123456789012345678901", "EURO", "EUR", "NL", "C", "D", "xsi:nil=\"true\"", " a=\"b\"", "</trLine>",
        "<trLine>", "</transaction><transaction>", "xmlns=\"\"", "xmlns:x=\"y\"",
    };
    std::mt19937 kans(81);
    auto at = [&](size_t n) { return size_t(kans() % n); };
    // The places worth changing most: inside values and tags.
    std::vector<size_t> waarden, tags;
    for (size_t i = 0; i < goud.size(); ++i) {
        if (goud[i] == '>' && i + 1 < goud.size() && goud[i + 1] != '<') waarden.push_back(i + 1);
        if (goud[i] == '<') tags.push_back(i);
    }
    int geldig = 0, gevouwd = 0, geweigerd = 0;
    for (int n = 0; n < 1200; ++n) {
        std::string d = goud;
        switch (n % 6) {
        case 0: // a text inserted into a value
            d.insert(waarden[at(waarden.size())], invoegsels[at(invoegsels.size())]);
            break;
        case 1: { // a value replaced
            const size_t p = waarden[at(waarden.size())];
            d.replace(p, d.find('<', p) - p, invoegsels[at(invoegsels.size())]);
            break;
        }
        case 2: // a text inserted into or before a tag
            d.insert(tags[at(tags.size())] + at(4), invoegsels[at(invoegsels.size())]);
            break;
        case 3: // a byte changed
            d[at(d.size())] = char(kans());
            break;
        case 4: { // an element left out, or twice
            const size_t a = tags[at(tags.size())];
            if (d[a + 1] == '/') break;
            const size_t naamEind = d.find_first_of(" />", a + 1);
            const std::string eind = "</" + d.substr(a + 1, naamEind - a - 1) + ">";
            const size_t e = d.find(eind, a);
            if (e == std::string::npos) break;
            const std::string element = d.substr(a, e + eind.size() - a);
            if (kans() % 2) d.erase(a, element.size());
            else d.insert(a, element);
            break;
        }
        default: // cut short, or something after the end
            if (kans() % 2) d.resize(at(d.size()));
            else d += invoegsels[at(invoegsels.size())];
        }
        const bool snel = SnelGeldig(xsd, d);
        const auto lib = Libxml2(d);
        if (!lib) ++geldig;
        else ++geweigerd;
        if (snel) {
            ++gevouwd;
            EXPECT_FALSE(lib.has_value()) << "vouched for, refused by libxml2: " << lib->toStdString() << "\n" << d;
        }
    }
    EXPECT_GT(geweigerd, 500);
    EXPECT_GT(gevouwd, geldig / 2) << geldig;
}

// A day is valid exactly when the calendar has it: every month and day number around the real ones
// in common years, leap years and the century years of both kinds, at the first and the last year.
TEST_F(XmlSchemaSnelTest, ADayIsValidExactlyWhenTheCalendarHasIt) {
    using platform::XmlSchema::GeldigeDag;
    for (int jaar : {0, 1, 999, 1000, 1900, 2000, 2023, 2024, 2100, 9999})
        for (int maand = 0; maand <= 13; ++maand)
            for (int dag = 0; dag <= 32; ++dag) {
                const std::string t = QStringLiteral("%1-%2-%3")
                                          .arg(jaar, 4, 10, QChar('0'))
                                          .arg(maand, 2, 10, QChar('0'))
                                          .arg(dag, 2, 10, QChar('0'))
                                          .toStdString();
                EXPECT_EQ(GeldigeDag(t), jaar > 0 && QDate::isValid(jaar, maand, dag)) << t;
            }
    for (const char* geen : {"", "2024-02-2", "2024-2-29", "2024/02/29", "2024-02-29T", "2024-02-29 10:00",
                             " 2024-02-29", "2024-02-2x", "+024-02-29", "-2024-02-29", "2024-02-29Z", "2024‐02‐29"})
        EXPECT_FALSE(GeldigeDag(geen)) << geen;
}

// A tag that is nearly a name alone, or a value that is nearly plain text, changed at each place in
// and around a transaction line's first tags: whatever the check vouches for, libxml2 accepts.
TEST_F(XmlSchemaSnelTest, TagsAndValuesNearlyPlainAreVouchedForOnlyWhenValid) {
    const QByteArray xsd = AuditFile::ControleSchema();
    const std::string goud = GoudenAuditFile();
    const size_t trLine = goud.find("<trLine>");
    ASSERT_NE(trLine, std::string::npos);
    const size_t eind = goud.find("<amnt>", trLine);
    ASSERT_NE(eind, std::string::npos);
    const std::string invoegsels[] = {"/>", "/", " />", " ", "\t", "\n", "></nr>", "<nr/>", "</nr >", "<accID/>",
                                      "</accID>", "<desc/>", "<desc></desc>", "<!>", "<?>", "<>", "</>", "<a/b>",
                                      "x", "\x7f", "\xC3\xA9", "&amp;", "&", "&foo;", ">", "<"};
    int geldig = 0, gevouwd = 0;
    for (size_t p = trLine; p <= eind; ++p)
        for (const std::string& in : invoegsels) {
            std::string d = goud;
            d.insert(p, in);
            const bool snel = SnelGeldig(xsd, d);
            // (libxml2 only where the check vouches, or now and then: its verdict takes milliseconds)
            if (!snel && p % 7) continue;
            const auto lib = Libxml2(d);
            geldig += !lib;
            if (snel) {
                ++gevouwd;
                EXPECT_FALSE(lib.has_value()) << "vouched for, refused by libxml2: " << lib->toStdString() << "\n"
                                              << d.substr(trLine, eind - trLine + 20);
            }
        }
    EXPECT_GT(gevouwd, 0);
    EXPECT_GE(geldig, gevouwd);
}

// The last transaction line of the golden file, after many of its kind, given other contents:
// the order, the elements left out or twice, lengths and enumerations at their bounds, text with
// accents, emoji and entities. The check compares a start tag with the element that came next
// there last time, and a value's text sixteen bytes at a time: each case has libxml2's verdict,
// and the check vouches exactly for the valid ones.
TEST_F(XmlSchemaSnelTest, ATransactionLineAfterManyIsVouchedForExactlyWhenValid) {
    const QByteArray xsd = AuditFile::ControleSchema();
    const std::string goud = GoudenAuditFile();
    const size_t begin = goud.rfind("<trLine>") + 8;
    const size_t eind = goud.find("</trLine>", begin);
    ASSERT_NE(eind, std::string::npos);
    const std::string nr = "<nr>9.1</nr>", acc = "<accID>4000</accID>", doc = "<docRef></docRef>",
                      dag = "<effDate>2024-09-02</effDate>", amnt = "<amnt>25.00</amnt>", tp = "<amntTp>D</amntTp>";
    const std::string kop = nr + acc + doc + dag;
    const std::string vat = "<vat><vatID>1</vatID><vatPerc>21.000</vatPerc><vatAmnt>1.00</vatAmnt>"
                            "<vatAmntTp>D</vatAmntTp></vat>";
    auto keer = [](const std::string& t, int n) {
        std::string u;
        for (int i = 0; i < n; ++i)
            u += t;
        return u;
    };
    const struct {
        const char* wat;
        std::string inhoud;
        bool geldig;
    } gevallen[] = {
        {"as written", kop + amnt + tp, true},
        {"optional elements, one far on", kop + "<desc>x</desc>" + amnt + tp + "<custSupID>D100</custSupID>" + vat, true},
        {"an optional element up to its most times", kop + amnt + tp + keer(vat, 99), true},
        {"an optional element past its most times", kop + amnt + tp + keer(vat, 100), false},
        {"first two swapped", acc + nr + doc + dag + amnt + tp, false},
        {"amount's kind before the amount", kop + tp + amnt, false},
        {"an optional element before a required one", kop + amnt + "<custSupID>D100</custSupID>" + tp, false},
        {"optional elements out of their order", kop + amnt + tp + vat + "<custSupID>D100</custSupID>", false},
        {"a required element left out", nr + doc + dag + amnt + tp, false},
        {"the last required element left out", kop + amnt, false},
        {"nothing", "", false},
        {"a required element twice", kop + amnt + tp + tp, false},
        {"an optional element twice", kop + "<desc>x</desc><desc>y</desc>" + amnt + tp, false},
        {"an element the sequence does not have", kop + amnt + tp + "<foo>1</foo>", false},
        {"a name that starts as the next one's", kop + amnt + tp + "<custSupIDs>D1</custSupIDs>", false},
        {"a name the next one's start", kop + amnt + "<amnt>1.00</amnt>" + tp, false},
        {"an identification at its most length", nr + "<accID>" + std::string(35, '9') + "</accID>" + doc + dag + amnt + tp, true},
        {"an identification past its most length", nr + "<accID>" + std::string(36, '9') + "</accID>" + doc + dag + amnt + tp, false},
        {"accents at the identification's most length", nr + "<accID>" + keer("é", 35) + "</accID>" + doc + dag + amnt + tp, true},
        {"accents past it", nr + "<accID>" + keer("é", 36) + "</accID>" + doc + dag + amnt + tp, false},
        {"an empty identification (no least length)", nr + "<accID></accID>" + doc + dag + amnt + tp, true},
        {"an end tag with a blank", nr + "<accID>4000</accID >" + doc + dag + amnt + tp, true},
        {"an end tag of a shorter name", nr + "<accID>4000</acc>" + doc + dag + amnt + tp, false},
        {"an end tag of a longer name", nr + "<accID>4000</accIDs>" + doc + dag + amnt + tp, false},
        {"an end tag of the next element's name", nr + "<accID>4000</docRef>" + doc + dag + amnt + tp, false},
        {"a start tag within a value", nr + "<accID>40<nr>1</nr>00</accID>" + doc + dag + amnt + tp, false},
        {"credit", kop + amnt + "<amntTp>C</amntTp>", true},
        {"a kind not enumerated", kop + amnt + "<amntTp>X</amntTp>", false},
        {"two kinds", kop + amnt + "<amntTp>DC</amntTp>", false},
        {"no kind", kop + amnt + "<amntTp></amntTp>", false},
        {"a kind with a blank", kop + amnt + "<amntTp>D </amntTp>", false},
        {"accents and emoji", kop + "<desc>Zoë betaalt café 🍰 — € 5, „naïef”</desc>" + amnt + tp, true},
        {"entities", kop + "<desc>R&amp;D &lt;x&gt; &#233;&#x1F370; &quot;&apos;</desc>" + amnt + tp, true},
        {"an entity the check does not know", kop + "<desc>a &foo; b</desc>" + amnt + tp, false},
        {"a reference to no character", kop + "<desc>a &#1; b</desc>" + amnt + tp, false},
        {"a control character", kop + "<desc>a \x01 b</desc>" + amnt + tp, false},
        {"invalid UTF-8", kop + "<desc>a \xC3 b</desc>" + amnt + tp, false},
        {"a date that is none", nr + acc + doc + "<effDate>2023-02-29</effDate>" + amnt + tp, false},
    };
    for (const auto& g : gevallen) {
        std::string d = goud;
        d.replace(begin, eind - begin, g.inhoud);
        EXPECT_EQ(!Libxml2(d).has_value(), g.geldig) << g.wat;
        EXPECT_EQ(SnelGeldig(xsd, d), g.geldig) << g.wat;
    }

    // One byte or reference at each place of a description longer than sixteen bytes, so it falls
    // in each lane of a comparison and between two.
    const std::string oms = "Boeking 1234567890 van dertig-en-veertig";
    const struct {
        std::string in;
        bool geldig;
    } tekens[] = {{"\x01", false}, {"<", false}, {"&", false}, {"\x7f", true}, {">", true},
                  {"é", true},     {"🍰", true}, {"&amp;", true}, {"\t", true}};
    for (const auto& t : tekens)
        for (size_t p = 0; p <= oms.size(); ++p) {
            std::string d = goud;
            d.replace(begin, eind - begin, kop + "<desc>" + oms.substr(0, p) + t.in + oms.substr(p) + "</desc>" + amnt + tp);
            const bool snel = SnelGeldig(xsd, d);
            EXPECT_EQ(snel, t.geldig) << t.in << " at " << p;
            // (libxml2 at a few places: its verdict takes milliseconds)
            if (p % 13 == 0) {
                EXPECT_EQ(!Libxml2(d).has_value(), t.geldig) << t.in << " at " << p;
            }
        }
}

// The check read along the writing of a document, handed over in blocks that cut its tags and
// characters anywhere, vouches as it would for the whole; a fault it cannot vouch for is read
// again from the file and gets libxml2's message with the file's own line, in blocks or whole.
TEST_F(XmlSchemaSnelTest, TheStreamReadsAlongAndLeavesAFaultToLibxml2) {
    const QByteArray xsd = AuditFile::ControleSchema();
    std::string goud = GoudenAuditFile();
    const size_t p = goud.find("Brouwer");
    ASSERT_NE(p, std::string::npos);
    goud.insert(p, "Zoë 🍰 ");
    std::string fout = goud;
    fout.insert(fout.rfind("<accID>") + 7, std::string(36, '9'));
    for (const std::string* d : {&goud, &fout}) {
        const QString pad = ScratchPath("stroom.xml");
        {
            QFile f(pad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(d->data(), qint64(d->size()));
        }
        const std::string verwacht = Libxml2(*d).value_or("geldig").toStdString();
        for (size_t blok : {size_t(1), size_t(7), size_t(4093), d->size()}) {
            platform::XmlSchema::Stroom stroom(xsd, AuditFile::ControleDelen(), pad);
            for (size_t i = 0; i < d->size(); i += blok) {
                std::string b = d->substr(i, blok);
                stroom.Voeg(b);
            }
            EXPECT_EQ(stroom.Uitslag().value_or("geldig").toStdString(), verwacht) << blok;
        }
    }
    EXPECT_NE(Libxml2(fout).value_or("geldig").indexOf("facet 'maxLength'"), -1);
}

} // namespace
