// Saving a booking line from the booking screen: the insert with its shift, the extra line
// between two lines and the rewrite, checked in TABELB after each save.
#include "bookkeeping/bookings/MutatieTestFixture.h"

using namespace module1ext;

class MutatieOpslaanTest : public MutatieTest {
  protected:
    // The current booking line of a journal as the booking screen fills it.
    void lijn(const QStringList& dagboek, const QString& rekening, const QString& bedrag,
              const QString& btw = "0", const QString& sub = {}, qint64 relatie = 0) {
        HuidigDagboek = dagboek;
        HuidigRekeningNummer = rekening;
        HuidigeBoekingsDatum = "15-03-2024";
        HuidigBedrag = *platform::Bedrag::Lees(bedrag);
        HuidigBTWBedrag = *platform::Bedrag::Lees(btw);
        HuidigeSubAdmin = sub;
        HuidigRelatieNummer = relatie;
        HuidigFactuurNummer = "17";
        HuidigeOmschrijving = "Boeking";
        HuidigeBTWCode = btw == "0" ? 0 : 1;
        HuidigBTWRekening = btw == "0" ? 0 : 1701;
        HuidigeKostenPlaats = 3;
        HuidigePeriode = 3;
    }
    const QStringList kas{"KAS", "N", "1000"};
    mutatieboeken mb;
};

TEST_F(MutatieOpslaanTest, AnInsertShiftsTheLaterLinesAndStoresEveryColumn) {
    regels(9);
    lijn(kas, "4300", "121,00", "21,00");
    HuidigRegelNummer = "5";
    ArtikelGegevens.ArtikelNummer = 41; // left by an invoice screen: not this line's article
    ASSERT_TRUE(mb.InSertMutatieBoeken()) << db().LastError().toStdString();

    EXPECT_EQ(BoekingTest::Regels(db(), "Regel<>5"),
              QStringList({"1:4001:100", "2:4002:200", "3:4003:300", "4:4004:400", "6:4005:500", "7:4006:600",
                           "8:4007:700", "9:4008:800", "10:4009:900"}));
    auto q = db().Query(
        "SELECT periode, S, DB_Soort, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
        "Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT FROM TABELB WHERE Regel=5");
    ASSERT_TRUE(q && q->next());
    QStringList rij;
    for (int i = 0; i < 17; ++i)
        rij << q->value(i).toString();
    // An "N" line without relation kind is stored net of its VAT; no article.
    EXPECT_EQ(rij.join('|').toStdString(),
              "3|KAS|N|4300|1000||0|17|2024-03-15|10000|Boeking|0|1|1701|2100|3|0");
    EXPECT_EQ(HuidigBedrag, platform::Bedrag::Centen(10000));
    EXPECT_EQ(HuidigRegelNummer, "5");

    // No number, or one past the end: the line goes to the end and nothing moves.
    for (const char* gegeven : {"", "99"}) {
        HuidigRegelNummer = gegeven;
        HuidigFactuurNummer = "";
        ASSERT_TRUE(mb.InSertMutatieBoeken());
        EXPECT_EQ(HuidigFactuurNummer, "0");
    }
    EXPECT_EQ(veld(11, "Faktuur").toInt(), 0);
    EXPECT_EQ(veld(12, "Reken").toInt(), 4300);
    EXPECT_EQ(veld(10, "Reken").toInt(), 4009);
}

TEST_F(MutatieOpslaanTest, AFailedInsertLeavesEveryLineWhereItWas) {
    regels(3);
    lijn(kas, "4300", "10,00");
    HuidigRegelNummer = "2";
    HuidigeBoekingsDatum = "31-02-2024";
    EXPECT_FALSE(mb.InSertMutatieBoeken());
    EXPECT_TRUE(db().LastError().contains("31-02-2024")) << db().LastError().toStdString();
    EXPECT_EQ(BoekingTest::Regels(db()), QStringList({"1:4001:100", "2:4002:200", "3:4003:300"}));
    EXPECT_EQ(HuidigRegelNummer, "2");

    // No account number, or no date at all: refused as well, nothing stored.
    lijn(kas, "43x0", "10,00");
    HuidigRegelNummer = "2";
    EXPECT_FALSE(mb.InSertMutatieBoeken());
    lijn(kas, "4300", "10,00");
    HuidigeBoekingsDatum.clear();
    EXPECT_FALSE(mb.InSertMutatieBoeken());
    EXPECT_EQ(db().LastError(), "\"\" is geen datum (kolom Datum).");
    EXPECT_EQ(aantal(), 3);
}

// The amount of a normal journal's line: net of VAT only without relation kind, on every path,
// so a rewrite of the unchanged line keeps the amount the insert stored.
TEST_F(MutatieOpslaanTest, EveryPathNetsTheVatOfANormalLineWithoutRelationKindOnly) {
    const struct {
        const char* sub;
        const char* bedrag;
        const char* btw;
        qint64 opgeslagen;
    } gevallen[] = {{"", "121,00", "21,00", 10000}, {"D", "50,00", "10,00", 5000}, {"D", "50,00", "0", 5000}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("relation kind '") + g.sub + "' amount " + g.bedrag);
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        regels(7);
        lijn(kas, "1300", g.bedrag, g.btw, g.sub, 12);
        HuidigRegelNummer = "3";
        ASSERT_TRUE(mb.InSertMutatieBoeken());
        EXPECT_EQ(veld(3, "Bedrag").toLongLong(), g.opgeslagen);

        lijn(kas, "1300", g.bedrag, g.btw, g.sub, 12);
        HuidigRegelNummer = "3";
        ASSERT_TRUE(mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
        EXPECT_EQ(veld(3, "Bedrag").toLongLong(), g.opgeslagen);
        EXPECT_EQ(HuidigBedrag, *platform::Bedrag::Lees(g.bedrag)) << "the rewrite leaves the amount given";

        lijn(kas, "1300", g.bedrag, g.btw, g.sub, 12);
        HuidigRegelNummer = "6";
        ASSERT_TRUE(mb.InsertExtraBoekingsRegel());
        EXPECT_EQ(veld(6, "Bedrag").toLongLong(), g.opgeslagen);
    }
}

TEST_F(MutatieOpslaanTest, TheJournalKindDecidesContraAccountAndRelationKind) {
    const struct {
        const char* naam;
        QStringList dagboek;
        const char* standaard;
        const char* rekening;
        const char* sub;
        qint64 relatie;
        qint64 tegen;        // stored Tegen_REKE
        const char* subNa;   // stored SubAdmin and HuidigeSubAdmin afterwards
        qint64 huidigeTegen; // HuidigeTegenRekening afterwards
    } gevallen[] = {
        {"sales line on a revenue account", {"VERKOO", "V", "1300"}, "J", "8001", "D", 12, 1300, "", 1300},
        {"sales line on the collective account",
         {"VERKOO", "V", "1300"},
         "J",
         "1300",
         "D",
         12,
         1300,
         "D",
         1300},
        {"purchase line, no standard account", {"INKOOP", "I", "1600"}, "N", "7001", "C", 5, 0, "C", 0},
        {"cash line with a relation", {"KAS", "N", "1000"}, "J", "1300", "D", 12, 1000, "D", 1000},
        {"cash line without a relation", {"KAS", "N", "1000"}, "N", "4300", "", 0, 1000, "", 0},
        {"relation 0", {"VERKOO", "V", "1300"}, "J", "8001", "", 0, 0, "", 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_TRUE(db().Exec("DELETE FROM TABELB"));
        regels(2, g.dagboek[0], g.dagboek[1]);
        StandaardRekeningJN = g.standaard;
        for (int pad = 0; pad < 2; ++pad) {
            lijn(g.dagboek, g.rekening, "10,00", "0", g.sub, g.relatie);
            HuidigRegelNummer = "2";
            ASSERT_TRUE(pad == 0 ? mb.InSertMutatieBoeken()
                                 : mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
            EXPECT_EQ(veld(2, "Tegen_REKE").toLongLong(), g.tegen);
            EXPECT_EQ(veld(2, "SubAdmin").toString(), g.subNa);
            EXPECT_EQ(veld(2, "Relat").toLongLong(), g.relatie);
            EXPECT_EQ(HuidigeSubAdmin, g.subNa);
            EXPECT_EQ(HuidigeTegenRekening, g.huidigeTegen);
        }
    }
}

TEST_F(MutatieOpslaanTest, DescriptionsAreStoredAsTypedAndCutTo30OnEveryPath) {
    regels(3);
    const QString quotes = "Jan's \"auto\" '' 50%_";
    lijn(kas, "4300", "10,00");
    HuidigeOmschrijving = quotes;
    HuidigRegelNummer = "2";
    ASSERT_TRUE(mb.InSertMutatieBoeken());
    // A second save of the same line without refilling the description changes nothing.
    ASSERT_TRUE(mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
    EXPECT_EQ(veld(2, "Omschrijv").toString(), quotes);
    EXPECT_EQ(HuidigeOmschrijving, quotes);

    const QString lang = "123456789012345678901234567890ABCDE";
    for (int pad = 0; pad < 3; ++pad) {
        lijn(kas, "4300", "10,00");
        HuidigeOmschrijving = lang;
        HuidigRegelNummer = "2";
        ASSERT_TRUE(pad == 0   ? mb.InSertMutatieBoeken()
                    : pad == 1 ? mb.InsertExtraBoekingsRegel()
                               : mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
        EXPECT_EQ(veld(2, "Omschrijv").toString(), lang.left(30)) << pad;
    }
}

TEST_F(MutatieOpslaanTest, AnExtraLineCopiesTheLineAboveAndTakesTheTypedValues) {
    regels(9);
    voeg({{.regel = 20, .s = "MEMORI", .soort = "N", .reken = 4000, .art = 7}});
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Art_Nummer=-2 WHERE Regel=7"));
    lijn({"VERKOO", "V", "1300"}, "8001", "25,00", "0", "D", 12);
    HuidigRegelNummer = "8";
    ASSERT_TRUE(mb.InsertExtraBoekingsRegel()) << db().LastError().toStdString();

    EXPECT_EQ(HuidigRegelNummer, "9");
    EXPECT_EQ(BoekingTest::Regels(db(), "Regel<>8"),
              QStringList({"1:4001:100", "2:4002:200", "3:4003:300", "4:4004:400", "5:4005:500", "6:4006:600",
                           "7:4007:700", "9:4008:800", "10:4009:900", "21:4000:0"}));
    // Journal and article of line 7, everything else as typed: a sales line on a revenue account
    // loses its relation kind and gets the journal's contra account.
    EXPECT_EQ(veld(8, "S").toString(), "KAS");
    EXPECT_EQ(veld(8, "DB_Soort").toString(), "N");
    EXPECT_EQ(veld(8, "Art_Nummer").toInt(), -2);
    EXPECT_EQ(veld(8, "Reken").toInt(), 8001);
    EXPECT_EQ(veld(8, "Bedrag").toInt(), 2500);
    EXPECT_EQ(veld(8, "SubAdmin").toString(), "");
    EXPECT_EQ(veld(8, "Tegen_REKE").toInt(), 1300);
    EXPECT_EQ(veld(8, "Datum").toString(), "2024-03-15");
    EXPECT_EQ(veld(8, "DICHT").toInt(), 0);

    // Without a line above there is nothing to copy: refused, and nothing moved.
    HuidigRegelNummer = "1";
    EXPECT_FALSE(mb.InsertExtraBoekingsRegel());
    EXPECT_EQ(aantal(), 11);
    EXPECT_EQ(veld(1, "Reken").toInt(), 4001);
}

TEST_F(MutatieOpslaanTest, ARewriteChangesOnlyItsLineAndRefusesALineThatIsGone) {
    regels(3);
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Art_Nummer=-2 WHERE Regel=2"));
    lijn(kas, "4300", "33,00");
    HuidigRegelNummer = "2";
    ASSERT_TRUE(mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
    EXPECT_EQ(BoekingTest::Regels(db()), QStringList({"1:4001:100", "2:4300:3300", "3:4003:300"}));
    EXPECT_EQ(veld(2, "Art_Nummer").toInt(), -2) << "the rewrite keeps journal and article";

    HuidigRegelNummer = "8";
    EXPECT_FALSE(mb.ReplaceMutatieBoekenVanuitBoekingengeenFactuur());
    EXPECT_EQ(db().LastError(), "Regel 8 bestaat niet meer.");
}
