// The lines of an invoice in the booking store: a new invoice, article lines with their VAT
// lines, and the rewrites of header, article line and VAT line, checked in TABELB.
#include "bookkeeping/bookings/MutatieTestFixture.h"

using namespace module1ext;

class MutatieFactuurTest : public MutatieTest {
  protected:
    void SetUp() override {
        MutatieTest::SetUp();
        // Code 5 books on 1705 at 21 %.
        ASSERT_TRUE(db().Exec("UPDATE TABELW SET BTW_REK=1705, BTW_PERC12=21 WHERE BTW_ID=5"));
        HuidigDagboek = {"FAKTUU", "F", "1300", "F", "125"};
        FactuurKiezenDatum = "10-03-2024";
        HuidigePeriode = 3;
    }
    // Invoice 125 of debtor 40, delivery address 41, after line 900.
    void nieuweFactuur() {
        voeg({{.regel = 900, .reken = 4000}});
        VolgendFactuurNummer = "125";
        HuidigFactuurNummer = "125";
        HuidigRekeningNummer = "1300";
        FactuurDebiteurNummer = 40;
        AfleverDebiteurNummer = 41;
        HuidigBedrag = {};
        HuidigeOmschrijving = " Levering maart ";
        ASSERT_TRUE(mb.MaakNieuweFactuur()) << db().LastError().toStdString();
    }
    // An article line typed in the line editor at `regel`.
    bool artikel(int regel, const QString& bedrag, int code, double perc = 21, qint64 art = 1) {
        HuidigRegelNummer = QString::number(regel);
        FactuurRegelBedrag = bedrag;
        FactuurRegelRekening = 8001;
        HuidigeBTWCode = code;
        HuidigBTWRekening = code == 5 ? 1705 : 1700 + code;
        HuidigBTWPercentage = perc;
        HuidigRelatieNummer = 40;
        HuidigeOmschrijving = "2 x artikel 1";
        FactuurBetreft = "Levering maart";
        ArtikelGegevens.ArtikelNummer = art;
        return mb.VoegFactuurRegelToe();
    }
    // "regel:reken:centen:subadmin:code" of the invoice's lines.
    QStringList factuurRegels() {
        QStringList uit;
        auto q = db().Query(
            "SELECT Regel, Reken, Bedrag, SubAdmin, BTW_CODE FROM TABELB WHERE Faktuur=125 ORDER BY Regel");
        while (q && q->next())
            uit << QStringLiteral("%1:%2:%3:%4:%5")
                       .arg(q->value(0).toLongLong())
                       .arg(q->value(1).toLongLong())
                       .arg(q->value(2).toLongLong())
                       .arg(q->value(3).toString())
                       .arg(q->value(4).toInt());
        return uit;
    }
    mutatieboeken mb;
};

TEST_F(MutatieFactuurTest, ANewInvoiceStartsWithItsDebtorLineAndTwoVatLines) {
    nieuweFactuur();
    EXPECT_EQ(factuurRegels(), QStringList({"901:1300:0:D:0", "902:1701:0::1", "903:1702:0::2"}));
    EXPECT_EQ(HuidigRegelNummer, "903");
    EXPECT_EQ(HuidigRekeningNummer, "1702");
    auto q = db().Query(
        "SELECT count(*), min(Relat), max(Relat), min(Art_Nummer), max(Art_Nummer), max(Tegen_REKE), "
        "min(Datum), max(Omschrijv), min(S), min(DB_Soort), min(periode) FROM TABELB WHERE Faktuur=125");
    ASSERT_TRUE(q && q->next());
    QStringList w;
    for (int i = 0; i < 11; ++i)
        w << q->value(i).toString();
    EXPECT_EQ(w.join('|').toStdString(), "3|40|40|41|41|0|2024-03-10|Levering maart|FAKTUU|F|3");
}

TEST_F(MutatieFactuurTest, ANewInvoiceTakesTheNextNumbersInsideItsTransaction) {
    // Another invoice 125 was made since the number was shown, and line 901 is taken.
    voeg(
        {{.regel = 901, .s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 7, .faktuur = 125}});
    VolgendFactuurNummer = "125";
    HuidigRegelNummer = "901";
    HuidigRekeningNummer = "1300";
    FactuurDebiteurNummer = 40;
    ASSERT_TRUE(mb.MaakNieuweFactuur());
    EXPECT_EQ(VolgendFactuurNummer, "126");
    EXPECT_EQ(HuidigFactuurNummer, "126");
    EXPECT_EQ(BoekingTest::Regels(db(), "Faktuur=126"),
              QStringList({"902:1300:0", "903:1701:0", "904:1702:0"}));

    // All numbers given: nothing is made, and the numbers stay as they were.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=999999 WHERE Regel=901"));
    VolgendFactuurNummer.clear();
    EXPECT_FALSE(mb.MaakNieuweFactuur());
    EXPECT_EQ(aantal(), 4);
    EXPECT_EQ(Paneel3(), "Dit is het hoogst mogelijke factuurnummer.");
}

TEST_F(MutatieFactuurTest, ArticleLinesAreCreditsAndANewCodeGetsItsVatLineBelow) {
    nieuweFactuur();
    voeg({{.regel = 904, .s = "KAS", .reken = 1000, .centen = 500}});
    // Code 1: the invoice has line 902 on 1701 already.
    ASSERT_TRUE(artikel(904, "100", 1)) << db().LastError().toStdString();
    EXPECT_EQ(HuidigRegelNummer, "904");
    // Code 5: its VAT line follows at 906, the later line moves on.
    ASSERT_TRUE(artikel(905, "50,00", 5)) << db().LastError().toStdString();
    EXPECT_EQ(HuidigBTWBedrag, platform::Bedrag::Centen(1050));
    EXPECT_EQ(HuidigBTWRekening, 1705);
    EXPECT_EQ(HuidigRegelNummer, "905") << "the article line's number";
    // Code 0: no VAT line.
    ASSERT_TRUE(artikel(907, "12,345", 0));
    EXPECT_EQ(factuurRegels(),
              QStringList({"901:1300:0:D:0", "902:1701:0::1", "903:1702:0::2", "904:8001:-10000:F:1",
                           "905:8001:-5000:F:5", "906:1705:-1050::5", "907:8001:-1235:F:0"}));
    EXPECT_EQ(veld(908, "S").toString(), "KAS");
    EXPECT_EQ(veld(906, "Art_Nummer").toInt(), 0);
    EXPECT_EQ(veld(906, "Omschrijv").toString(), "Levering maart");
    EXPECT_EQ(veld(905, "Art_Nummer").toInt(), 1);

    // The line editor shows a short line number with three digits.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Regel=Regel+1000 WHERE Regel>=7"));
    ASSERT_TRUE(artikel(7, "1", 0));
    EXPECT_EQ(HuidigRegelNummer, "007");
}

TEST_F(MutatieFactuurTest, AVatLineTakesItsArticleLinesDateAndIgnoresOtherJournals) {
    nieuweFactuur();
    // A purchase document with the same number, relation and account is no VAT line of the invoice.
    voeg({{.regel = 950, .s = "INKOOP", .soort = "I", .reken = 1705, .relat = 40, .faktuur = 125}});
    // Opened from the mutation overview: neither the invoice choice's stale date nor the
    // overview's line date, but the invoice's own date.
    HuidigeMenuKnop = "menuknop31";
    FactuurKiezenDatum = "01-01-2020";
    MutatieOverzichtDatum = "20-03-2024";
    ASSERT_TRUE(artikel(904, "50", 5));
    EXPECT_EQ(veld(904, "Datum").toString(), "2024-03-10");
    EXPECT_EQ(veld(905, "Reken").toInt(), 1705);
    EXPECT_EQ(veld(905, "Datum").toString(), "2024-03-10");
    EXPECT_EQ(HuidigeBoekingsDatum, "10-03-2024");

    // A code without a row in the VAT table: refused whole, the article line too.
    const qint64 voor = aantal();
    EXPECT_FALSE(artikel(906, "50", 21));
    EXPECT_EQ(aantal(), voor);
    EXPECT_EQ(db().LastError(), "BTW-code 21 staat niet in de BTW-tabel.");
}

TEST_F(MutatieFactuurTest, TheHeaderRewriteSetsTheDebtorOnTheInvoicesOwnLinesOnly) {
    nieuweFactuur();
    ASSERT_TRUE(artikel(904, "100", 1));
    // A payment of the invoice in the bank journal carries its number and the old debtor.
    voeg({{.regel = 910, .s = "BANK", .reken = 1300, .relat = 40, .faktuur = 125, .centen = -12100}});
    HuidigRegelNummer = "901";
    HuidigFactuurNummer = "125";
    FactuurRegelRekening = 1300;
    HuidigeSubAdmin = "D";
    HuidigRelatieNummer = 55;
    HuidigeOmschrijving = "Jan's levering";
    HuidigBedrag = *platform::Bedrag::Lees("121,00");
    ArtikelGegevens.ArtikelNummer = 56;
    FactuurKiezenDatum = "11-03-2024";
    HuidigePeriode = 3;
    ASSERT_TRUE(mb.ReplaceMutatieBoekenVanuitBoekingenFactuur()) << db().LastError().toStdString();

    EXPECT_EQ(aantal("Faktuur=125 AND DB_Soort='F' AND Relat=55"), 4);
    EXPECT_EQ(veld(910, "Relat").toInt(), 40);
    EXPECT_EQ(veld(901, "Bedrag").toInt(), 12100);
    EXPECT_EQ(veld(901, "Omschrijv").toString(), "Jan's levering");
    EXPECT_EQ(veld(901, "Art_Nummer").toInt(), 56);
    EXPECT_EQ(veld(901, "Datum").toString(), "2024-03-11");
    // A changed date moves every row of the invoice, its VAT lines take the subject; the
    // payment in the bank journal keeps its own date.
    for (const qint64 regel : {902, 903, 904}) {
        EXPECT_EQ(veld(regel, "Datum").toString(), "2024-03-11") << regel;
        EXPECT_EQ(veld(regel, "periode").toInt(), 3) << regel;
    }
    EXPECT_EQ(veld(902, "Omschrijv").toString(), "Jan's levering");
    EXPECT_NE(veld(910, "Datum").toString(), "2024-03-11");

    // Without a line number nothing happens; an empty invoice number reads "0".
    HuidigRegelNummer.clear();
    HuidigFactuurNummer.clear();
    EXPECT_TRUE(mb.ReplaceMutatieBoekenVanuitBoekingenFactuur());
    EXPECT_EQ(HuidigFactuurNummer, "0");
}

TEST_F(MutatieFactuurTest, RewritingAnArticleLineAndItsVatLine) {
    nieuweFactuur();
    ASSERT_TRUE(artikel(904, "50", 5));
    HuidigRegelNummer = "904";
    HuidigFactuurNummer = "125";
    FactuurRelatieNummers = {40, 0};
    FactuurRegelRekening = 8002;
    HuidigBedrag = *platform::Bedrag::Lees("80,00");
    HuidigBTWBedrag = *platform::Bedrag::Lees("16,80");
    HuidigeOmschrijving = "123456789012345678901234567890XYZ";
    ArtikelGegevens.ArtikelNummer = 2;
    HuidigeMenuKnop = "menuknop1";
    FactuurKiezenDatum = "12-03-2024";
    ASSERT_TRUE(mb.ReplaceFacturenVanuitBoeken()) << db().LastError().toStdString();
    ASSERT_TRUE(mb.ReplaceBTWFacturenVanuitBoeken()) << db().LastError().toStdString();
    EXPECT_EQ(factuurRegels().mid(3), QStringList({"904:8002:-8000:F:5", "905:1705:-1680::5"}));
    EXPECT_EQ(veld(904, "Omschrijv").toString(), "123456789012345678901234567890");
    EXPECT_EQ(veld(904, "Art_Nummer").toInt(), 2);
    EXPECT_EQ(veld(905, "Datum").toString(), "2024-03-10") << "the invoice's own date";

    // Under "menuknop61" too the lines keep the invoice's date, whatever date the caller left.
    HuidigeMenuKnop = "menuknop61";
    HuidigeBoekingsDatum = "13-03-2024";
    ASSERT_TRUE(mb.ReplaceFacturenVanuitBoeken());
    EXPECT_EQ(veld(904, "Datum").toString(), "2024-03-10");
    EXPECT_EQ(HuidigeBoekingsDatum, "10-03-2024");
}

TEST_F(MutatieFactuurTest, DeletingAnInvoiceLeavesAGapThatNewLinesDoNotFill) {
    nieuweFactuur();
    voeg({{.regel = 904, .reken = 4000}, {.regel = 905, .s = "BANK", .reken = 1300, .faktuur = 125}});
    ASSERT_TRUE(mb.DeleteMutatieBoekenobvFactuurNr("125"));
    EXPECT_EQ(BoekingTest::Regels(db()), QStringList({"900:4000:0", "904:4000:0", "905:1300:0"}));
    mb.BepaalHoogsteRegelNr();
    EXPECT_EQ(HuidigRegelNummer, "906");
    EXPECT_TRUE(mb.DeleteMutatieBoekenobvFactuurNr(""));
    EXPECT_FALSE(mb.DeleteMutatieBoekenobvFactuurNr("125 OR 1=1"));
    EXPECT_EQ(aantal(), 3);
}
