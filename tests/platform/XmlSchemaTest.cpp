#include "platform/XmlSchema.h"
#include "support/TestFixture.h"

#include <QFile>
#include <sched.h>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// A small order format: a customer list with a key, orders that refer to it, amounts with two
// decimals and a bounded name.
const QByteArray BestelSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:element name="bestellingen">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="klant" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="id" type="xs:string"/>
              <xs:element name="naam">
                <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="20"/></xs:restriction></xs:simpleType>
              </xs:element>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
        <xs:element name="order" minOccurs="0" maxOccurs="unbounded">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="klantID" type="xs:string"/>
              <xs:element name="bedrag">
                <xs:simpleType><xs:restriction base="xs:decimal"><xs:fractionDigits value="2"/></xs:restriction></xs:simpleType>
              </xs:element>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
    <xs:key name="klantKey"><xs:selector xpath="klant"/><xs:field xpath="id"/></xs:key>
    <xs:keyref name="orderKlant" refer="klantKey"><xs:selector xpath="order"/><xs:field xpath="klantID"/></xs:keyref>
  </xs:element>
</xs:schema>
)";

// A document of `orders` orders for the customer `klant` (the last one's amount `laatste`), with
// `einde` as its end.
std::string Bestellingen(int orders, const std::string& klant = "K1", const std::string& laatste = "9.95",
                         const std::string& einde = "</bestellingen>\n") {
    std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<bestellingen>\n"
                    "<klant><id>K1</id><naam>Café Zoë 🍰</naam></klant>\n"
                    "<klant><id>K2</id><naam>Bakkerij &amp; Co</naam></klant>\n";
    for (int i = 1; i <= orders; ++i)
        d += "<order><klantID>" + (i == orders ? klant : std::string("K2")) + "</klantID><bedrag>" +
             (i == orders ? laatste : std::to_string(i) + ".50") + "</bedrag></order>\n";
    return d + einde;
}

class XmlSchemaStroomTest : public SuiteTest {
  protected:
    // The verdict of the file check on the same bytes.
    std::optional<QString> VanBestand(const std::string& document) {
        const QString pad = ScratchPath("bestellingen.xml");
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(document.data(), qint64(document.size()));
        f.close();
        return platform::XmlSchema::Controleer(pad, BestelSchema);
    }
    // The verdict of the check reading along, the document handed over in blocks of `blok` bytes.
    static std::optional<QString> VanStroom(const std::string& document, size_t blok) {
        platform::XmlSchema::Stroom stroom(BestelSchema);
        for (size_t i = 0; i < document.size(); i += blok) {
            std::string b = document.substr(i, blok);
            stroom.Voeg(b);
            EXPECT_TRUE(b.empty());
        }
        return stroom.Uitslag();
    }
};

// The check that reads along gives the verdict the file check gives, however the document is cut
// into blocks: valid, a fault of type or length in the middle (with its line), a reference to a
// customer that is not there (known only at the end), a fault in the last bytes, a document cut
// short, and one that is no XML at all.
TEST_F(XmlSchemaStroomTest, GivesTheVerdictOfTheFileCheckWhateverTheBlocks) {
    const struct {
        const char* wat;
        std::string document;
        bool geldig;
    } gevallen[] = {
        {"geldig", Bestellingen(2000), true},
        {"bedrag met drie decimalen", Bestellingen(2000, "K1", "9.955"), false},
        {"naam te lang",
         [] {
             std::string d = Bestellingen(300);
             d.replace(d.find("Café Zoë 🍰"), std::string("Café Zoë 🍰").size(), std::string(21, 'x'));
             return d;
         }(),
         false},
        {"onbekende klant", Bestellingen(2000, "K9"), false},
        {"element achteraan", Bestellingen(2000, "K1", "9.95", "<klant/></bestellingen>\n"), false},
        {"afgebroken", Bestellingen(2000, "K1", "9.95", "<order><klantID>K1</klantID>"), false},
        {"geen XML", std::string("dit is geen XML"), false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto bestand = VanBestand(g.document);
        EXPECT_EQ(!bestand.has_value(), g.geldig) << bestand.value_or("").toStdString();
        for (size_t blok : {size_t(1), size_t(4093), g.document.size()})
            EXPECT_EQ(VanStroom(g.document, blok).value_or("geldig").toStdString(),
                      bestand.value_or("geldig").toStdString())
                << blok;
    }
    // The line of the fault, as the message names it.
    const auto fout = VanStroom(Bestellingen(10, "K1", "9.955"), 100);
    ASSERT_TRUE(fout);
    EXPECT_TRUE(fout->startsWith("regel 14: Element 'bedrag'")) << fout->toStdString();
}

// The order schema without its key and key reference: nothing relates one order to another, so
// the orders can be checked in pieces.
QByteArray ZonderSleutels() {
    QByteArray x = BestelSchema;
    const qsizetype van = x.indexOf("    <xs:key "), tot = x.indexOf("  </xs:element>\n</xs:schema>");
    EXPECT_GT(van, 0);
    EXPECT_GT(tot, van);
    return x.remove(van, tot - van);
}

// Checked in pieces of a few orders each (every order after the first may start one), by several
// threads, a document gets the verdict and the fault's line the whole file's check gives it:
// valid, a fault in an early, a middle or the last piece, a fault in the customers every piece
// carries, an element out of place after the orders, a document cut short or with a tag that does
// not close, and documents the cutter does not take apart (a comment, an attribute), whatever the
// blocks.
TEST_F(XmlSchemaStroomTest, InPiecesGivesTheVerdictAndTheLineOfTheWholeFileCheck) {
    const QByteArray schema = ZonderSleutels();
    auto vanBestand = [&](const std::string& document) {
        const QString pad = ScratchPath("stukken.xml");
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(document.data(), qint64(document.size()));
        f.close();
        return platform::XmlSchema::Controleer(pad, schema);
    };
    auto metOrder = [](int nr, const std::string& door) {
        std::string d = Bestellingen(3000);
        const std::string order = "<order><klantID>K2</klantID><bedrag>" + std::to_string(nr) + ".50</bedrag></order>";
        const auto i = d.find(order);
        EXPECT_NE(i, std::string::npos);
        return d.replace(i, order.size(), door);
    };
    // The line breaks inside the orders (before an amount) instead of between them, so a piece's
    // envelope holds fewer lines than the document before it.
    auto regelsBinnen = [](std::string d) {
        for (size_t i = 0; (i = d.find("</order>\n", i)) != std::string::npos;)
            d.erase(i + 8, 1);
        for (size_t i = 0; (i = d.find("<bedrag>", i)) != std::string::npos; i += 9)
            d.insert(i + 8, "\n");
        return d;
    };
    const struct {
        const char* wat;
        std::string document;
        bool geldig;
    } gevallen[] = {
        {"geldig", Bestellingen(3000), true},
        {"regels binnen, geldig", regelsBinnen(Bestellingen(3000)), true},
        {"regels binnen, midden", regelsBinnen(metOrder(1700, "<order><klantID>K2</klantID></order>")), false},
        {"regels binnen, laatste", regelsBinnen(Bestellingen(3000, "K1", "9.955")), false},
        {"vroeg", metOrder(3, "<order><klantID>K2</klantID><bedrag>1.234</bedrag></order>"), false},
        {"midden", metOrder(1700, "<order><klantID>K2</klantID></order>"), false},
        {"laatste", Bestellingen(3000, "K1", "9.955"), false},
        {"klant",
         [] {
             std::string d = Bestellingen(3000);
             return d.replace(d.find("Bakkerij"), 8, std::string(30, 'x'));
         }(),
         false},
        {"element achteraan", Bestellingen(3000, "K1", "9.95", "<klant/></bestellingen>\n"), false},
        {"afgebroken", Bestellingen(3000, "K1", "9.95", "<order><klantID>K1</klantID>"), false},
        {"niet gesloten", metOrder(2000, "<order><klantID>K2</klantID><bedrag>1.50</bedrag>"), false},
        {"verkeerd gesloten", metOrder(2000, "<order><klantID>K2</klantID><bedrag>1.50</bedrag></klant>"), false},
        {"commentaar", metOrder(10, "<!-- <order> --><order><klantID>K2</klantID><bedrag>1</bedrag></order>"), true},
        {"attribuut", metOrder(10, "<order a=\"<\"><klantID>K2</klantID><bedrag>1</bedrag></order>"), false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto bestand = vanBestand(g.document);
        EXPECT_EQ(!bestand.has_value(), g.geldig) << bestand.value_or("").toStdString();
        for (size_t blok : {size_t(97), size_t(4093), g.document.size()}) {
            platform::XmlSchema::Stroom stroom(schema, {{"bestellingen/order"}, 200, 0});
            for (size_t i = 0; i < g.document.size(); i += blok) {
                std::string b = g.document.substr(i, blok);
                stroom.Voeg(b);
            }
            EXPECT_EQ(stroom.Uitslag().value_or("geldig").toStdString(), bestand.value_or("geldig").toStdString())
                << blok;
            if (g.document == Bestellingen(3000)) {
                EXPECT_GT(stroom.Stukken(), 100u) << blok;
            }
        }
    }
}

// A check that ended at a fault takes the rest without waiting for it, and a check dropped before
// its verdict (the writer gave up halfway) ends without one.
TEST_F(XmlSchemaStroomTest, AFaultEarlyOrAWriterThatGivesUpLeavesNoOneWaiting) {
    {
        platform::XmlSchema::Stroom stroom(BestelSchema);
        std::string b = "<<geen xml";
        stroom.Voeg(b);
        for (int i = 0; i < 200; ++i) {
            b.assign(64 * 1024, ' ');
            stroom.Voeg(b);
        }
        EXPECT_TRUE(stroom.Uitslag());
    }
    {
        platform::XmlSchema::Stroom stroom(BestelSchema);
        std::string b = Bestellingen(5000).substr(0, 50000);
        stroom.Voeg(b);
    }
}

// Checks started at once in several threads, in a process that has read no schema yet (each test
// runs in a process of its own), all read their schema and give the file check's verdict: the
// first schemas of a process are read one at a time (libxml2 makes its built-in types unguarded).
TEST_F(XmlSchemaStroomTest, ChecksStartedAtOnceInSeveralThreadsAllReadTheirSchema) {
    const QString pad = ScratchPath("bestellingen.xml");
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(Bestellingen(3)));
    }
    constexpr int Draden = 16;
    std::latch start(Draden);
    std::vector<std::optional<QString>> uitslagen(Draden);
    std::vector<std::thread> draden;
    for (int i = 0; i < Draden; ++i)
        draden.emplace_back([&, i] {
            start.arrive_and_wait();
            uitslagen[size_t(i)] = platform::XmlSchema::Controleer(pad, BestelSchema);
        });
    for (auto& d : draden)
        d.join();
    for (const auto& u : uitslagen)
        EXPECT_FALSE(u) << u->toStdString();
}

// The checks count the processors the program may run on, not all the machine has: a program given
// two of them (a CI machine's share, taskset) is told two, and a check in pieces gives the file
// check's verdict there.
TEST_F(XmlSchemaStroomTest, CountsTheProcessorsTheProgramMayRunOn) {
    cpu_set_t voor;
    ASSERT_EQ(sched_getaffinity(0, sizeof voor, &voor), 0);
    std::vector<int> eigen;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &voor)) eigen.push_back(c);
    if (eigen.size() < 3) GTEST_SKIP() << "fewer than three processors to choose two of";
    cpu_set_t twee;
    CPU_ZERO(&twee);
    CPU_SET(eigen[0], &twee);
    CPU_SET(eigen[1], &twee);
    ASSERT_EQ(sched_setaffinity(0, sizeof twee, &twee), 0);
    const unsigned kernen = platform::XmlSchema::Kernen();
    std::optional<QString> uitslag;
    {
        platform::XmlSchema::Stroom stroom(BestelSchema, {{"bestellingen/order"}, 200, 0});
        std::string d = Bestellingen(40);
        stroom.Voeg(d);
        uitslag = stroom.Uitslag();
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof voor, &voor), 0);
    EXPECT_EQ(kernen, 2u);
    EXPECT_FALSE(uitslag) << uitslag->toStdString();
}

} // namespace
