// The booking store's reads: the next numbers, the invoice look-ups, the booking screen's
// search and the period reads of the ledger and trial-balance screens.
#include "bookkeeping/bookings/MutatieTestFixture.h"

using namespace module1ext;

// Puts booking lines into the test database with voeg, calls one read of mutatieboeken and
// compares the line numbers that nummers takes from the returned cursor, in order. Much of the
// input and output goes through module1ext globals such as HuidigeMenuKnop, HuidigDagboek and
// HuidigRegelNummer, so a test sets these before the call and checks some of them after it. A read
// can answer with a null pointer, a cursor that is not open, or one whose Ok() is false, and the
// tests keep these apart.
class MutatieLeesTest : public MutatieTest {
  protected:
    mutatieboeken mb;
};

TEST_F(MutatieLeesTest, TheNextLineAndInvoiceNumbers) {
    mb.BepaalHoogsteRegelNr();
    EXPECT_EQ(HuidigRegelNummer, "1");
    ASSERT_TRUE(mb.BepaalHoogsteFactuurNr());
    EXPECT_EQ(VolgendFactuurNummer, "1");
    EXPECT_EQ(HuidigFactuurNummer, "1");

    // A highest line number of 0 gives 0 + 1 = 1, the same answer as the empty table above.
    voeg({{.regel = 0}});
    mb.BepaalHoogsteRegelNr();
    EXPECT_EQ(HuidigRegelNummer, "1");

    // Only the debtor lines of invoices count: not a document number of another journal.
    voeg({{.regel = 900, .s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 4, .faktuur = 41},
          {.regel = 901, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .relat = 4, .faktuur = 77},
          {.regel = 902, .s = "KAS", .reken = 1000, .faktuur = 5000}});
    // Lines of every journal count here, so 902 gives 903. The invoice number below comes from 41
    // alone: 77 stands on a revenue line and 5000 in the cash journal.
    mb.BepaalHoogsteRegelNr();
    EXPECT_EQ(HuidigRegelNummer, "903");
    ASSERT_TRUE(mb.BepaalHoogsteFactuurNr());
    EXPECT_EQ(VolgendFactuurNummer, "42");
    EXPECT_EQ(HuidigFactuurNummer, "42");

    // Past the last number there is none to hand out, never the last invoice's own number again.
    WisMelding();
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=999999 WHERE Regel=900"));
    EXPECT_FALSE(mb.BepaalHoogsteFactuurNr());
    EXPECT_EQ(VolgendFactuurNummer, "");
    EXPECT_EQ(HuidigFactuurNummer, "");
    EXPECT_EQ(Paneel3(), "Dit is het hoogst mogelijke factuurnummer.");
    // A number above the last (which the system does not make) goes on without a message.
    WisMelding();
    // 1000005 gives 1000006, so only the exact number 999999 stops the count, not everything from
    // there up.
    ASSERT_TRUE(db().Exec("UPDATE TABELB SET Faktuur=1000005 WHERE Regel=900"));
    ASSERT_TRUE(mb.BepaalHoogsteFactuurNr());
    EXPECT_EQ(VolgendFactuurNummer, "1000006");
    EXPECT_EQ(Paneel3(), GeenMelding);
}

TEST_F(MutatieLeesTest, AnInvoiceExistsByItsDebtorLine) {
    voeg({{.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 4, .faktuur = 125},
          {.regel = 2, .s = "KAS", .reken = 1000, .faktuur = 300}});
    // Blanks and leading zeros do not matter, so " 0125 " finds 125. 300 is only a document number
    // of the cash journal, and text that is no whole number finds nothing.
    const struct {
        const char* nummer;
        bool bestaat;
    } gevallen[] = {{"125", true},   {" 0125 ", true},          {"300", false}, {"", false}, {"abc", false},
                    {"12,5", false}, {"125' OR '1'='1", false}, {"126", false}};
    for (const auto& g : gevallen) {
        // The flag starts at the opposite of the expected answer, so a call that leaves it
        // untouched fails the case.
        FactuurBestaat = !g.bestaat;
        mb.KijkOfDeFactuurAlBestaat(g.nummer);
        EXPECT_EQ(FactuurBestaat, g.bestaat) << g.nummer;
    }
}

TEST_F(MutatieLeesTest, TheDebtorLineOfAnInvoiceOnlyUnderItsMenuCodes) {
    voeg({{.regel = 1, .s = "FAKTUU", .soort = "F", .reken = 1300, .sub = "D", .relat = 4, .faktuur = 125},
          {.regel = 2, .s = "FAKTUU", .soort = "F", .reken = 8001, .sub = "F", .relat = 4, .faktuur = 125}});
    for (const char* code : {"menuknop1", "menuknop514"}) {
        HuidigeMenuKnop = code;
        auto rs = mb.GetMutatieGegevensbijFactuurNr(" 125 ");
        ASSERT_TRUE(rs);
        EXPECT_EQ(nummers(*rs), QList<qint64>({1})) << code;
        // The store keeps the cursor it hands out as its current record: both are the same object,
        // not two reads.
        EXPECT_EQ(mb.CurrentRecord(), rs);
    }
    HuidigeMenuKnop = "menuknop61";
    auto rs = mb.GetMutatieGegevensbijFactuurNr("125");
    ASSERT_TRUE(rs);
    // Under another menu code the pointer is still set but the cursor was never opened, so a
    // caller has to test IsOpen() and not just the pointer.
    EXPECT_FALSE(rs->IsOpen());
}

TEST_F(MutatieLeesTest, TheArticleLinesOfAnInvoiceWhateverItsDateWithFreeTextLines) {
    // Invoice 125 is dated after the booking period; article 77 no longer exists.
    auto factuur = [](qint64 regel, const QString& sub, qint64 art, qint64 nummer = 125) {
        return BoekingTest::Lijn{.regel = regel,
                                 .s = "FAKTUU",
                                 .soort = "F",
                                 .reken = 8001,
                                 .sub = sub,
                                 .relat = 4,
                                 .faktuur = nummer,
                                 .datum = "2025-02-01",
                                 .art = art};
    };
    voeg({factuur(10, "D", 0), factuur(13, "F", 2), factuur(11, "F", -1), factuur(12, "F", 1),
          factuur(14, "F", 77), factuur(15, "F", 1, 126)});
    HuidigFactuurNummer = "125";
    auto rs = mb.GetMutatiesbijFactuurNr("125");
    ASSERT_TRUE(rs) << db().LastError().toStdString();
    EXPECT_EQ(nummers(*rs), QList<qint64>({11, 12, 13}));
    rs->MoveFirst();
    EXPECT_EQ(rs->Text("art_naamko"), "temp");
    EXPECT_EQ(rs->Int("TABELF.ART_NUMMER"), -1);
    EXPECT_TRUE(rs->IsNull("art_naamla"));
    rs->MoveNext();
    EXPECT_EQ(rs->Text("art_naamko"), "artikel 1");
    EXPECT_EQ(rs->Int("TABELB.ART_NUMMER"), 1);
    // The article -1 shown above must not remain in the article table after the read.
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELF WHERE art_nummer=-1").toInt(), 0);
}

TEST_F(MutatieLeesTest, TheSearchMatchesWhatTheScreenShows) {
    HuidigDagboek = {"KAS", "N", "1000"};
    voeg({{.regel = 1, .reken = 4300, .datum = "2024-12-31", .centen = 1250, .oms = "Papier"},
          {.regel = 2, .reken = 4400, .faktuur = 8123, .centen = -50050, .oms = "Advertentie 50% korting"},
          {.regel = 3, .reken = 4400, .centen = 500, .oms = "Folder_A"},
          {.regel = 4, .reken = 4300, .centen = 7, .oms = "Jan's pen"},
          {.regel = 5, .s = "BANK", .reken = 4300, .centen = 1250}});
    const struct {
        const char* woord;
        QList<qint64> regels;
    } gevallen[] = {
        {"31-12-2024", {1}}, {"12,50", {1}}, {"-500,50", {2}}, {"0,07", {4}}, {"Kantoorkosten", {1, 4}},
        {"50%", {2}},        {"r_A", {3}},   {"_", {3}},       {"812", {2}},  {"Jan's", {4}},
        {"2024-12", {}},     {"1250", {}},   {"%", {2}},
    };
    for (const auto& g : gevallen) {
        // Set again for each word because the search itself puts the code back to menuknop1; even
        // the refused search below does that.
        HuidigeMenuKnop = "ZoekenNaar";
        auto rs = mb.ZoekMutatieRegels(g.woord);
        ASSERT_TRUE(rs) << g.woord << db().LastError().toStdString();
        EXPECT_EQ(nummers(*rs), g.regels) << g.woord;
        EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
    }
    HuidigeMenuKnop = "menuknop33";
    auto rs = mb.ZoekMutatieRegels("Papier");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_EQ(HuidigeMenuKnop, "menuknop1");
}

TEST_F(MutatieLeesTest, TheSearchIgnoresLetterCaseForEveryLetter) {
    HuidigDagboek = {"KAS", "N", "1000"};
    voeg({{.regel = 1, .reken = 4300, .centen = 100, .oms = QString::fromUtf8("Élan Café")},
          {.regel = 2, .reken = 4300, .centen = 200, .oms = QString::fromUtf8("ÖLIE 5%")},
          {.regel = 3, .reken = 4300, .centen = 300, .oms = "Olie"}});
    const struct {
        const char* woord;
        QList<qint64> regels;
    } gevallen[] = {{"élan", {1}}, {"CAFÉ", {1}}, {"öl", {2}}, {"olie", {3}}, {"Ölie 5%", {2}}, {"%", {2}}};
    for (const auto& g : gevallen) {
        HuidigeMenuKnop = "ZoekenNaar";
        auto rs = mb.ZoekMutatieRegels(QString::fromUtf8(g.woord));
        ASSERT_TRUE(rs) << g.woord << db().LastError().toStdString();
        EXPECT_EQ(nummers(*rs), g.regels) << g.woord;
    }
}

// The mutation search read a block at a time: blocks of any size, joined, give the lines of the
// whole read in its order (lines of one date across a block's end included, lines outside the
// period left out), and the date index serves every block without a sort.
TEST_F(MutatieLeesTest, TheMutationSearchInBlocksGivesTheWholeReadInItsOrder) {
    voeg({{.regel = 1, .datum = "2024-03-02"},
          {.regel = 2, .datum = "2024-03-01"},
          {.regel = 3, .datum = "2024-03-02"},
          {.regel = 4, .datum = "2023-12-31"},
          {.regel = 5, .datum = "2024-03-02"},
          {.regel = 6, .datum = "2024-01-01"},
          {.regel = 7, .datum = "2025-01-01"},
          {.regel = 8, .datum = "2024-03-02"},
          {.regel = 9, .datum = "2024-12-31"}});
    HuidigeMenuKnop = "menuknop33";
    auto heel = mb.LeesMutatieBoeken({"KAS", "N", "1000", "", ""});
    ASSERT_TRUE(heel && heel->Ok());
    const QList<qint64> verwacht = nummers(*heel);
    ASSERT_EQ(verwacht, QList<qint64>({6, 2, 1, 3, 5, 8, 9}));
    // Sizes 2 and 3 end a block among the four lines of 2 March. Size 7 is exactly the whole read,
    // so an empty second block has to end it.
    for (int aantal : {1, 2, 3, 7, 100}) {
        QList<qint64> samen;
        // Empty for the first block, then the date and blokrij of the last line read. The date
        // alone could not say which lines of that day were already given.
        std::optional<mutatieboeken::ZoekPlek> na;
        // Size 1 needs eight blocks, the last one empty; the bound of 20 stops a read that never
        // moves on.
        for (int blok = 0; blok < 20; ++blok) {
            auto c = mb.LeesMutatieZoekenBlok(na, aantal);
            ASSERT_TRUE(c && c->Ok()) << db().LastError().toStdString();
            const int regel = c->Index("Regel"), datum = c->Index("Datum"), rij = c->Index("blokrij");
            int gelezen = 0;
            while (c->Next()) {
                ++gelezen;
                samen << c->Int(regel);
                na = mutatieboeken::ZoekPlek{c->Date(datum).toString(Qt::ISODate), c->Int(rij)};
            }
            EXPECT_LE(gelezen, aantal);
            if (gelezen < aantal) break;
        }
        EXPECT_EQ(samen, verwacht) << aantal;
    }
    const std::pair<const char*, QVariantList> blokken[] = {
        {"SELECT rowid FROM TABELB WHERE TABELB.Datum BETWEEN ? AND ? ORDER BY TABELB.Datum, TABELB.rowid LIMIT 40",
         {"2024-01-01", "2024-12-31"}},
        {"SELECT rowid FROM TABELB WHERE TABELB.Datum BETWEEN ? AND ? AND TABELB.Datum >= ? AND "
         "NOT (TABELB.Datum = ? AND TABELB.rowid <= 5) ORDER BY TABELB.Datum, TABELB.rowid LIMIT 40",
         {"2024-03-02", "2024-12-31", "2024-01-01", "2024-03-02"}}};
    for (const auto& [sql, params] : blokken) {
        auto q = db().Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
        ASSERT_TRUE(q) << db().LastError().toStdString();
        QStringList plan;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable step.
        while (q->next())
            plan << q->value(3).toString();
        EXPECT_TRUE(plan.join(" / ").contains("indxTABELB_Datum")) << plan.join(" / ").toStdString();
        // SQLite names a separate sort step "TEMP B-TREE". An index on the date ends in the rowid,
        // so it can deliver this order by itself.
        EXPECT_FALSE(plan.join(" / ").contains("TEMP B-TREE")) << plan.join(" / ").toStdString();
    }
}

TEST_F(MutatieLeesTest, TheBookingPeriodByDateAndTheTrialBalancePasses) {
    voeg({{.regel = 1, .s = "BAL", .soort = "B", .reken = 1000, .datum = "2024-01-01", .centen = 100},
          {.regel = 2, .s = "KAS", .reken = 4300, .tegen = 1020, .datum = "2024-12-31", .btwrek = 1703},
          {.regel = 3, .s = "KAS", .reken = 4200, .tegen = 1000, .datum = "2024-06-01"},
          {.regel = 4, .s = "FAKTUU", .soort = "F", .reken = 1300, .tegen = 1000, .datum = "2024-06-01"},
          {.regel = 5, .s = "MEMORI", .reken = 1000, .tegen = 1000, .datum = "2024-06-01"},
          {.regel = 6, .s = "KAS", .reken = 4100, .tegen = 1000, .datum = "2025-01-01", .btwrek = 1703},
          {.regel = 7, .s = "KAS", .reken = 4000, .tegen = 1000, .datum = "2023-12-31"}});
    auto alle = mb.GetAlleMutatieBoeken("0", "0");
    ASSERT_TRUE(alle && alle->Ok());
    EXPECT_EQ(nummers(*alle), QList<qint64>({1, 3, 4, 5, 2}));
    // Another first argument gives a null pointer, not a closed cursor.
    EXPECT_FALSE(mb.GetAlleMutatieBoeken("1", "0"));

    PeriodeVanDatum = "01-04-2024";
    const QList<qint64> verwacht[] = {{1}, {5, 4, 3, 2}, {2}, {3, 2}};
    const char* kolom[] = {"REKEN", "REKEN", "BTW_REK", "TEGEN_REKE"};
    for (int pas = 0; pas < 4; ++pas) {
        auto c = mb.GetAlleMutatieBoekenSaldivdRekeningen(pas);
        ASSERT_TRUE(c && c->Ok()) << pas;
        QList<qint64> regels;
        qint64 vorige = 0;
        const int r = c->Index("REGEL"), k = c->Index(kolom[pas]);
        while (c->Next()) {
            regels << c->Int(r);
            EXPECT_GE(c->Int(k), vorige) << "ordered by " << kolom[pas];
            vorige = c->Int(k);
        }
        EXPECT_EQ(regels, verwacht[pas]) << pas;
    }
    EXPECT_EQ(PeriodeVanDatum, "01-04-2024"); // the report period is not overwritten

    // A booking period that is no date is reported, not read as no lines.
    BoekingsPeriodeTot = "31-13-2024";
    auto fout = mb.GetAlleMutatieBoeken("0", "0");
    ASSERT_TRUE(fout);
    EXPECT_FALSE(fout->Ok());
    EXPECT_EQ(fout->Error(), "\"31-13-2024\" is geen datum (einde van de boekingsperiode).");
}
