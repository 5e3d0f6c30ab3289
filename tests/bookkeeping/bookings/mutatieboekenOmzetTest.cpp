// The revenue lists over the booking period: invoice article lines per customer, article and
// invoice, and the debtors' lines of the sales journals.
#include "bookkeeping/bookings/MutatieTestFixture.h"

using namespace module1ext;

class MutatieOmzetTest : public MutatieTest {
  protected:
    void SetUp() override {
        MutatieTest::SetUp();
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 41, "Pietersen"));
        // Article 3 belongs to group 0 (comment lines).
        ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer, art_naamko, art_naamla, art_groep) VALUES (3, "
                              "'c', 'commentaar', 0)"));
        using L = BoekingTest::Lijn;
        auto art = [](qint64 regel, qint64 relat, qint64 factuur, qint64 artikel, const char* datum,
                      qint64 centen) {
            return L{.regel = regel,
                     .s = "FAKTUU",
                     .soort = "F",
                     .reken = 8001,
                     .sub = "F",
                     .relat = relat,
                     .faktuur = factuur,
                     .datum = datum,
                     .centen = centen,
                     .art = artikel,
                     .btwrek = 1701};
        };
        voeg({art(1, 40, 125, 1, "2024-01-01", -1000), art(2, 40, 125, -1, "2024-01-01", -200),
              art(3, 41, 126, 2, "2024-12-31", -3000), art(4, 41, 126, 3, "2024-12-31", 0),
              art(5, 40, 127, 1, "2023-12-31", -5000), art(6, 41, 128, 2, "2025-01-01", -7000),
              art(7, 40, 129, 2, "2024-06-01", -400),
              L{.regel = 8,
                .s = "FAKTUU",
                .soort = "F",
                .reken = 1300,
                .sub = "D",
                .relat = 40,
                .faktuur = 125,
                .datum = "2024-01-01",
                .centen = 1200},
              L{.regel = 9,
                .s = "VERKOO",
                .soort = "V",
                .reken = 1300,
                .sub = "D",
                .relat = 41,
                .datum = "2024-05-01",
                .centen = 2420},
              L{.regel = 10,
                .s = "VERKOO",
                .soort = "V",
                .reken = 8001,
                .tegen = 1300,
                .relat = 41,
                .datum = "2024-05-01",
                .centen = -2000},
              L{.regel = 11,
                .s = "VERKOO",
                .soort = "V",
                .reken = 1701,
                .relat = 41,
                .datum = "2024-05-01",
                .centen = -420,
                .btwrek = 1701}});
    }
    // "relat:artikel:centen" per row, in the list's order.
    QStringList lijst(const char* code) {
        HuidigeMenuKnop = code;
        auto rs = mb.OmzetPerKlant();
        if (!rs) return {"(niets)"};
        QStringList uit;
        const int r = rs->Index("RELAT"), a = rs->Index("ART_NUMMER"), b = rs->Index("BEDRAG");
        for (; !rs->Eof(); rs->MoveNext())
            uit << QStringLiteral("%1:%2:%3")
                       .arg(rs->Int(r))
                       .arg(a < 0 ? 0 : rs->Int(a))
                       .arg(rs->Amount(b).InCenten());
        return uit;
    }
    mutatieboeken mb;
};

TEST_F(MutatieOmzetTest, EachListCountsItsLinesOfTheBookingPeriod) {
    // Lines of equal order keys come in either order: those lists are compared sorted.
    auto gesorteerd = [](QStringList l) {
        l.sort();
        return l;
    };
    // Article lines on the first and last day are in, a day outside is not; the free-text line
    // counts per customer and invoice but in no article list, a comment article in none either.
    EXPECT_EQ(gesorteerd(lijst("menuknop80")), QStringList({"41:0:-2000", "41:0:2420"}));
    const QStringList perKlant = {"40:0:-1000", "40:0:-200", "40:0:-400", "41:0:-3000", "41:0:0"};
    EXPECT_EQ(gesorteerd(lijst("menuknop81")), perKlant);
    EXPECT_EQ(gesorteerd(lijst("menuknop82")), perKlant);
    const QStringList perArtikel = {"40:1:-1000", "40:2:-400", "41:2:-3000"};
    EXPECT_EQ(lijst("menuknop83"), perArtikel);
    EXPECT_EQ(gesorteerd(lijst("menuknop84")), perArtikel);
    EXPECT_EQ(lijst("menuknop84").value(0), "40:1:-1000");
    EXPECT_EQ(lijst("menuknop85"), perArtikel);
    // 86 by article and invoice, 87 by article, relation and invoice.
    EXPECT_EQ(lijst("menuknop86"), QStringList({"40:1:-1000", "41:2:-3000", "40:2:-400"}));
    EXPECT_EQ(lijst("menuknop87"), perArtikel);
    EXPECT_EQ(gesorteerd(lijst("menuknop88")),
              QStringList({"40:-1:-200", "40:1:-1000", "40:2:-400", "41:2:-3000", "41:3:0"}));
    EXPECT_EQ(lijst("menuknop89"), QStringList({"(niets)"}));
}

TEST_F(MutatieOmzetTest, WithoutAnInvoiceJournalEveryListSaysSo) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELC WHERE DB_SOORT='F'"));
    for (int code = 80; code <= 88; ++code) {
        WisMelding();
        const QString menu = QStringLiteral("menuknop%1").arg(code);
        EXPECT_EQ(lijst(menu.toLatin1().constData()), QStringList({"(niets)"})) << code;
        EXPECT_EQ(Paneel3(), "Er zijn geen gegevens van het soort 'F' aanwezig.") << code;
    }
}
