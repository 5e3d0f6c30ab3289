// The route-list store: adding the report's customer to its route, reading routes and keys,
// removing and renumbering lines of one route only.
#include "ServiceTestHelpers.h"

#include "common/mail/module1ext_Mail.h"
#include "service/RouteLijst.h"

using namespace module1ext;

class RouteLijstTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        Exec("DELETE FROM RouteLijst");
    }
    static void Rapport(const QString& datum, const QString& kort, const QString& naam,
                        const QString& adres = "Straat 1", const QString& plaats = "Ede") {
        RapportGegevens.Datum = datum;
        MonteurGegevens.Kort = kort;
        KlantGegevens.Naam = naam;
        KlantGegevens.Bezoekadres = adres;
        KlantGegevens.Woonplaats = plaats;
    }
    // "ID:Klant" of every line of a route in the store's order.
    static QStringList Regels(const QString& sleutel) {
        QStringList uit;
        auto q = Db().Query("SELECT ID, Klant FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID",
                            {sleutel});
        while (q && q->next())
            uit << q->value(0).toString() + ":" + q->value(1).toString();
        return uit;
    }
    static qint64 RegelId(const QString& sleutel, const QString& klant) {
        return Aantal("SELECT RegelID FROM RouteLijst WHERE sleutelveld = ? AND Klant = ? ORDER BY RegelID",
                      {sleutel, klant});
    }
};

TEST_F(RouteLijstTest, AddsTheReportsCustomerToTheEndOfItsRouteWithTheLineValues) {
    RouteLijstGegevens = {"1", "2", "3,5", "0", "1", "4", "Zie servicerapport"};
    RouteLijst rl;
    Rapport("13-05-2024", " JB ", "  Bakkerij 't Hoekje van de Dorpsstraat Oost  ", " Dorpsstraat 1 ",
            " Ede ");
    ASSERT_TRUE(rl.InSertRouteLijst());
    EXPECT_EQ(RapportGegevens.Datum, "13-05-2024");
    auto q = Db().Query("SELECT * FROM RouteLijst");
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value("ID").toInt(), 0); // the first line of a route
    EXPECT_EQ(q->value("sleutelveld").toString(), "2024-05-13 JB");
    EXPECT_EQ(q->value("Klant").toString(), "Bakkerij 't Hoekje van d"); // 24 characters of the name itself
    EXPECT_EQ(q->value("Straat").toString(), "Dorpsstraat 1");
    EXPECT_EQ(q->value("Woonplaats").toString(), "Ede");
    EXPECT_EQ(q->value("Monteur").toString(), "JB");
    const QStringList velden{"SB", "DSF", "ZOUT", "ST", "LV", "FI", "Opmerkingen"};
    const QStringList waarden{"1", "2", "3,5", "0", "1", "4", "Zie servicerapport"};
    for (int i = 0; i < velden.size(); ++i)
        EXPECT_EQ(q->value(velden[i]).toString(), waarden[i]) << velden[i].toStdString();

    // The same customer again is a second line; a year-first date names the same route; another
    // mechanic's route on that date is numbered on its own.
    ASSERT_TRUE(rl.InSertRouteLijst());
    Rapport("2024-05-13", "JB", "Tweede");
    ASSERT_TRUE(rl.InSertRouteLijst());
    Rapport("13-05-2024", "PB", "Ander");
    ASSERT_TRUE(rl.InSertRouteLijst());
    EXPECT_EQ(Regels("2024-05-13 JB"),
              (QStringList{"0:Bakkerij 't Hoekje van d", "1:Bakkerij 't Hoekje van d", "2:Tweede"}));
    EXPECT_EQ(Regels("2024-05-13 PB"), QStringList{"0:Ander"});

    // After a line in the middle went, a new line still goes to the end (no second ID 2).
    QString fout;
    ASSERT_TRUE(
        rl.DeleteRouteLijst("2024-05-13 JB", Aantal("SELECT RegelID FROM RouteLijst WHERE ID = 1"), fout))
        << fout.toStdString();
    Rapport("13-05-2024", "JB", "Derde");
    ASSERT_TRUE(rl.InSertRouteLijst());
    EXPECT_EQ(Regels("2024-05-13 JB"), (QStringList{"0:Bakkerij 't Hoekje van d", "2:Tweede", "3:Derde"}));

    // A date before 1993 is taken as the first day of 1993.
    Rapport("15-03-1990", "JB", "Oud");
    ASSERT_TRUE(rl.InSertRouteLijst());
    EXPECT_EQ(Regels("1993-01-01 JB"), QStringList{"0:Oud"});
}

TEST_F(RouteLijstTest, ALineWithoutReportDateOrMechanicIsRefusedAndNothingStored) {
    struct Geval {
        const char* datum;
        const char* kort;
    };
    for (const Geval g : {Geval{"", "JB"}, Geval{"  ", "JB"}, Geval{"geen datum", "JB"},
                          Geval{"13-05-2024", ""}, Geval{"13-05-2024", "  "}}) {
        RouteLijst rl;
        Rapport(g.datum, g.kort, "Klant");
        QString fout;
        EXPECT_FALSE(rl.InSertRouteLijst(fout)) << g.datum << "/" << g.kort;
        EXPECT_FALSE(fout.isEmpty());
        EXPECT_EQ(RapportGegevens.Datum, QString(g.datum)); // not replaced by a made-up date
        // Through the overload that reports it, the reason stands in red.
        EXPECT_FALSE(rl.InSertRouteLijst());
        EXPECT_TRUE(RodeMelding());
    }
    EXPECT_EQ(Aantal("SELECT COUNT(*) FROM RouteLijst"), 0);
}

TEST_F(RouteLijstTest, ReadsAllLinesOneRouteOrTheRouteKeys) {
    RouteLijst rl;
    QString leeg;
    auto rs = rl.GetRouteLijst(leeg, "");
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Eof()); // an empty table
    EXPECT_EQ(rl.CurrentRecord(), rs);

    Exec("INSERT INTO RouteLijst (ID, sleutelveld, Klant) VALUES (2, '2024-05-01 AB', 'B'), (1, '2024-05-01 "
         "AB', 'A'),"
         " (1, '2024-05-02 CD', 'C'), (1, ' AB', 'Zonder datum'), (1, '2024-05-01 ABC', 'X')");
    QStringList alle;
    for (rs = rl.GetRouteLijst(leeg, ""); !rs->Eof(); rs->MoveNext())
        alle << rs->Text("sleutelveld") + "/" + rs->Text("Klant");
    EXPECT_EQ(alle, (QStringList{"2024-05-02 CD/C", "2024-05-01 ABC/X", "2024-05-01 AB/A", "2024-05-01 AB/B",
                                 "AB/Zonder datum"}));

    QString ab = "AB";
    QStringList een;
    for (rs = rl.GetRouteLijst(ab, " 2024-05-01 "); !rs->Eof(); rs->MoveNext())
        een << rs->Text("Klant");
    EXPECT_EQ(een, (QStringList{"A", "B"}));
    rs = rl.GetRouteLijst(ab, "");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Text("Klant"), "Zonder datum");
    EXPECT_EQ(ab, "AB");

    RouteLijstModus = true;
    EXPECT_EQ(rl.GetRouteLijst(leeg, "")->RecordCount(), 4);
    RouteLijstModus = false;
    NogmaalsDrukken = true; // the keys, whatever was asked
    EXPECT_EQ(rl.GetRouteLijst(ab, "2024-05-01")->RecordCount(), 4);
    NogmaalsDrukken = false;
}

TEST_F(RouteLijstTest, RemovesAndRenumbersOnlyTheLinesOfTheRouteNamed) {
    // One customer twice on the route under one ID, and on another route too.
    Exec("INSERT INTO RouteLijst (ID, sleutelveld, Klant) VALUES (1, '2024-05-01 AB', 'Jansen'),"
         " (1, '2024-05-01 AB', 'Jansen'), (2, '2024-05-01 AB', 'Smit'), (7, '2024-04-01 AB', 'Jansen')");
    const qint64 eerste = RegelId("2024-05-01 AB", "Jansen");
    const qint64 smit = RegelId("2024-05-01 AB", "Smit");
    RouteLijst rl;
    QString fout;
    ASSERT_TRUE(rl.DeleteRouteLijst("2024-05-01 AB", eerste, fout)) << fout.toStdString();
    EXPECT_EQ(Regels("2024-05-01 AB"), (QStringList{"1:Jansen", "2:Smit"}));
    // A line key of another route removes nothing.
    EXPECT_FALSE(rl.DeleteRouteLijst("2024-04-01 AB", smit, fout));
    EXPECT_FALSE(fout.isEmpty());

    ASSERT_TRUE(RouteLijst::Hernummer("2024-05-01 AB", {smit, RegelId("2024-05-01 AB", "Jansen")}, fout));
    EXPECT_EQ(Regels("2024-05-01 AB"), (QStringList{"1:Smit", "2:Jansen"}));
    EXPECT_EQ(Regels("2024-04-01 AB"), QStringList{"7:Jansen"});

    ASSERT_TRUE(RouteLijst::VerwijderRoute("2024-05-01 AB", fout));
    EXPECT_TRUE(Regels("2024-05-01 AB").isEmpty());
    EXPECT_EQ(Regels("2024-04-01 AB"), QStringList{"7:Jansen"});
}
