#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/PostenGolden.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "platform/Cursor.h"
#include "shell/FormRegistry.h"
#include "shell/module1ext_Schermen.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QPushButton>

using namespace module1ext;
using AP = frmAlleRelatiesPostenNew;

class frmAlleRelatiesPostenNewTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        DecimaalTeken = ",";
        BedrijfsNaam = "Bedrijf BV";
        // Debtor 7: invoice 1 from the opening balance, invoice 2 paid in part. Debtor 40000:
        // 20240003 paid, 20240004 open. Debtor 9: settled.
        ASSERT_TRUE(Relatie("TABELD", 7, "Zeven"));
        ASSERT_TRUE(Relatie("TABELD", 9, "Negen"));
        ASSERT_TRUE(Relatie("TABELD", 40000, "Grootklant"));
        const auto lijn = [&](qint64 regel, const char* soort, qint64 relat, qint64 faktuur, qint64 centen) {
            return BoekingTest::Voeg(db(), {.regel = regel,
                                            .s = soort[0] == 'N' ? "BNK" : "VF",
                                            .soort = soort,
                                            .sub = "D",
                                            .relat = relat,
                                            .faktuur = faktuur,
                                            .datum = "2024-05-01",
                                            .centen = centen,
                                            .oms = QStringLiteral("Factuur %1").arg(faktuur)});
        };
        ASSERT_TRUE(lijn(1, "B", 7, 1, 10000));
        ASSERT_TRUE(lijn(2, "F", 7, 1, 10000));
        ASSERT_TRUE(lijn(3, "F", 7, 2, 5000));
        ASSERT_TRUE(lijn(4, "N", 7, 2, -2000));
        ASSERT_TRUE(lijn(5, "F", 9, 3, 700));
        ASSERT_TRUE(lijn(6, "N", 9, 3, -700));
        ASSERT_TRUE(lijn(7, "F", 40000, 20240003, 12100));
        ASSERT_TRUE(lijn(8, "N", 40000, 20240003, -12100));
        ASSERT_TRUE(lijn(9, "F", 40000, 20240004, 9950));
    }
    AP& Open(const char* item = "mnuDebiteurenAlleRelatiesPosten") {
        Kies(item);
        auto& s = FormRegistry::Get<AP>();
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        return s;
    }
    static QStringList Kolom(AP& s, int k) {
        QStringList uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            uit << s.MSHFlexGrid1->TextMatrix(r, k);
        return uit;
    }
};

TEST_F(frmAlleRelatiesPostenNewTest, EnterEscAndF5WalkRelationsItemsAndLines) {
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Alle Relaties Posten Debiteuren");
    // The relations with an open balance, each the sum of its items.
    EXPECT_EQ(Kolom(s, AP::Nr), QStringList({"7", "40000", "---------", "Totaal"}));
    EXPECT_EQ(Kolom(s, AP::Saldo), QStringList({"130,00", "99,50", "---------", "229,50"}));
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 0).trimmed(), "Zeven");
    Toets(Qt::Key_F5);
    EXPECT_EQ(Kolom(s, AP::Nr), QStringList({"7", "9", "40000", "---------", "Totaal"}));
    Toets(Qt::Key_F5);

    // Enter on debtor 40000: its open item, the paid one apart; Enter: its lines.
    s.MSHFlexGrid1->SetRow(2);
    s.clsmshflexgrid.fg_EnterCell();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Niveau(), 2);
    EXPECT_EQ(db().Scalar("SELECT Last_DebNr FROM TABELA").toLongLong(), 40000);
    EXPECT_EQ(s.Caption(), "Alle Relaties Posten Grootklant (40000)");
    EXPECT_EQ(Kolom(s, AP::Nr), QStringList({"20240004", "---------", "Totaal"}));
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Niveau(), 3);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 1), "9");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 5), "99,50");
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.Niveau(), 2);
    Toets(Qt::Key_Escape);
    ASSERT_EQ(s.Niveau(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), 0), "40000");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(frmAlleRelatiesPostenNewTest, ClosingTheFirstLevelShowsTheRelationsMenuAgain) {
    // However the screen is closed, each after a level down and back up: Esc in the list, Enter
    // on "&Afsluiten", and A (the keyboard to "&Afsluiten") then Esc, which closes from the button.
    const struct {
        const char* wat;
        std::vector<Qt::Key> toetsen;
    } wegen[] = {
        {"Esc", {Qt::Key_Escape}},
        {"A, Enter", {Qt::Key_A, Qt::Key_Return}},
        {"A, Esc", {Qt::Key_A, Qt::Key_Escape}},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.wat);
        auto& s = Open();
        ASSERT_FALSE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
        Toets(Qt::Key_Return);
        ASSERT_EQ(s.Niveau(), 2);
        Toets(Qt::Key_Escape);
        ASSERT_EQ(s.Niveau(), 1);
        for (Qt::Key k : w.toetsen)
            Toets(k);
        EXPECT_FALSE(s.isVisible());
        EXPECT_TRUE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
        module1ext::SluitAlleSchermen();
    }
}

// With nothing open, F5 from all items to the open ones leaves only the dash row and the totals row, whole:
// no date, no number of the rows shown before stays in them. On the relations and on one
// relation's items. (The list opens on the open items, so F5 first shows all.)
TEST_F(frmAlleRelatiesPostenNewTest, TheClosingRowsKeepNothingOfTheRowsShownBefore) {
    ASSERT_TRUE(Relatie("TABELI", 21, QStringLiteral("Fournisseur Élodie")));
    const auto lijn = [&](qint64 regel, const char* soort, qint64 faktuur, const char* datum, qint64 centen) {
        return BoekingTest::Voeg(db(), {.regel = regel,
                                        .s = soort[0] == 'N' ? "BNK" : "INK",
                                        .soort = soort,
                                        .sub = "C",
                                        .relat = 21,
                                        .faktuur = faktuur,
                                        .datum = datum,
                                        .centen = centen});
    };
    ASSERT_TRUE(lijn(11, "I", 501, "2024-01-15", -1000));
    ASSERT_TRUE(lijn(12, "N", 501, "2024-01-29", 1000));
    ASSERT_TRUE(lijn(13, "I", 502, "2024-02-10", -250));
    ASSERT_TRUE(lijn(14, "N", 502, "2024-02-20", 250));
    const QStringList streep = {"---------", "---------", "", "---------", "", "---------", "1"};
    const QStringList totaal = {"Totaal", "0,00", "", "0,00", "", "0,00", "1"};
    const auto rij = [](AP& s, int r) {
        QStringList k;
        for (int c = 0; c <= AP::ID; ++c)
            k << s.MSHFlexGrid1->TextMatrix(r, c);
        return k;
    };
    for (const int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        auto& s = Open("mnuCrediteurenAlleRelatiesPosten");
        ASSERT_FALSE(ToonAllePosten);
        EXPECT_EQ(rij(s, 1), streep);
        EXPECT_EQ(rij(s, 2), totaal);
        Toets(Qt::Key_F5); // all items: the creditor's row, with its dates
        ASSERT_TRUE(ToonAllePosten);
        ASSERT_EQ(rij(s, 1).value(AP::Nr), "21");
        EXPECT_EQ(rij(s, 1).value(AP::BetDatum), "20-02-2024");
        if (niveau == 2) {
            Toets(Qt::Key_Return); // its items, both paid
            ASSERT_EQ(s.Niveau(), 2);
            ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
            EXPECT_EQ(rij(s, 1).value(AP::FactDatum), "15-01-2024");
        }
        Toets(Qt::Key_F5); // open items: none
        ASSERT_FALSE(ToonAllePosten);
        ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
        EXPECT_EQ(rij(s, 1), streep);
        EXPECT_EQ(rij(s, 2), totaal);
        module1ext::SluitAlleSchermen();
    }
}

// "A" in the relations menu opens the screen; the desktop hands the key's release to the control
// that has the keyboard by then, the new screen's list. That release is no letter for a button of
// the new screen: the keyboard stays in the list, so the next Enter goes down a level instead of
// pressing "&Afsluiten".
TEST_F(frmAlleRelatiesPostenNewTest, TheLetterThatOpensTheScreenLeavesTheKeyboardInTheList) {
    Kies("mnuRelaties2");
    auto& menu = FormRegistry::Get<frmRelatiesMenu>();
    ASSERT_TRUE(WachtTot([&] { return menu.isVisible(); }));
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_A);
    QApplication::processEvents();
    auto& s = FormRegistry::Get<AP>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_A);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), s.Knop(AP::Afsluiten));
    Toets(Qt::Key_Return);
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.Niveau(), 2);
}

TEST_F(frmAlleRelatiesPostenNewTest, ThePrintListsTheOpenItemsPerRelationWithTheirCount) {
    auto& s = Open();
    s.Knop(AP::Afdrukken)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_EQ(AfdrukTekst, PostenGolden("AlleRelatiesPosten.txt", AfdrukTekst));
    const QStringList regels = AfdrukTekst.split("\r\n");
    EXPECT_EQ(regels.value(1), "Bedrijf BV\t\t\t");
    EXPECT_TRUE(regels.value(2).startsWith("Openstaande Posten rek 1300: Debiteuren"));
    EXPECT_TRUE(AfdrukTekst.contains("\r\n\r\n7       Zeven\t"));
    EXPECT_TRUE(AfdrukTekst.contains("\r\n20240004Factuur 20240004"));
    EXPECT_FALSE(AfdrukTekst.contains("20240003")) << "a settled item is not printed";
    EXPECT_TRUE(regels.last().isEmpty());
    const QString aantal = regels.value(regels.size() - 2);
    EXPECT_TRUE(aantal.startsWith("Aantal posten: 3")) << aantal.toStdString();
    EXPECT_TRUE(aantal.endsWith("229,50"));
}

TEST_F(frmAlleRelatiesPostenNewTest, TheHomeScreensKeyPrintsAndClosesTheScreen) {
    AfdrukTekst.clear();
    Kies("mnuDebiteurenAlleRelatiesPostenVanuitPreview");
    EXPECT_TRUE(AfdrukTekst.contains("Aantal posten: 3"));
    auto* s = FormRegistry::Find<AP>();
    EXPECT_TRUE(!s || !s->isVisible());
}

TEST_F(frmAlleRelatiesPostenNewTest, EnterOnARelationThatIsNoLongerInTheRelationTableSaysSoAndStays) {
    // Debtor 55 has an open invoice but no row in the relation table any more.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 10,
                                         .s = "VF",
                                         .soort = "F",
                                         .sub = "D",
                                         .relat = 55,
                                         .faktuur = 88,
                                         .datum = "2024-06-01",
                                         .centen = 4400,
                                         .oms = QStringLiteral("Café 🍞")}));
    auto& s = Open();
    ASSERT_EQ(Kolom(s, AP::Nr), QStringList({"7", "55", "40000", "---------", "Totaal"}));
    const qint64 laatste = db().Scalar("SELECT Last_DebNr FROM TABELA").toLongLong();
    Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), 0), "55");
    WisMelding();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), QString::fromUtf8(AP::GeenRelatieGegevens));
    EXPECT_EQ(s.Niveau(), 1);
    EXPECT_EQ(s.Caption(), "Alle Relaties Posten Debiteuren");
    EXPECT_EQ(Kolom(s, AP::Nr), QStringList({"7", "55", "40000", "---------", "Totaal"}));
    EXPECT_EQ(db().Scalar("SELECT Last_DebNr FROM TABELA").toLongLong(), laatste);
    // A relation that is there still opens its items.
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Niveau(), 2);
    EXPECT_EQ(s.Caption(), "Alle Relaties Posten Grootklant (40000)");
}

TEST_F(frmAlleRelatiesPostenNewTest, TheStoreReadGivesTheWalkEveryLineAsItsFieldsRead) {
    // Debtor 60's lines as stored: journals that change among three and come back, descriptions
    // with blanks around, accents and emoji, a letter stored blank or as a space, a kind in lower
    // case, a normal combined line with VAT. The read must give the walk what the lines hold.
    struct Stel {
        const char* s;
        const char* soort;
        const char* sub;
        qint64 faktuur;
        qint64 centen;
        qint64 btw;
        QString oms;
    };
    const QString cafe = QStringLiteral("  Café 🍞 "), huur = QStringLiteral("Huur ë");
    const std::vector<Stel> stel = {
        {"VF", "F", "D", 101, 12100, 0, cafe},   {"BNK", "N", "D", 101, -5000, 0, huur},
        {"MEM ", "f", "D", 102, 700, 0, cafe},   {"VF", "N", " ", 102, -300, -63, huur},
        {"BNK", "N", "", 103, -200, 0, "Rente"}, {"MEM ", "F", "D", 103, 900, 0, cafe},
        {" BNK", "N", "D", 103, -100, 0, huur},
    };
    std::vector<OpenPosten::Regel> regels;
    qint64 regel = 100;
    for (const Stel& l : stel) {
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = ++regel,
                                             .s = l.s,
                                             .soort = l.soort,
                                             .sub = l.sub,
                                             .relat = 60,
                                             .faktuur = l.faktuur,
                                             .datum = QStringLiteral("2024-06-%1").arg(regel - 90),
                                             .centen = l.centen,
                                             .oms = l.oms,
                                             .btwCenten = l.btw}));
        // By hand: trimmed texts, the letter's turn of a combined line (with its VAT).
        OpenPosten::Regel r;
        r.faktuur = l.faktuur;
        r.relatie = 60;
        r.soort = QLatin1Char(l.soort[0]);
        const bool combi = QString::fromLatin1(l.sub).trimmed().isEmpty();
        r.bedrag = OpenPosten::Bedrag::Centen(combi ? -(l.centen + (r.soort == 'N' ? l.btw : 0)) : l.centen);
        r.datum = QDate(2024, 6, int(regel - 90));
        r.dagboek = QString::fromLatin1(l.s).trimmed();
        r.omschrijving = l.oms.trimmed();
        r.regel = regel;
        regels.push_back(r);
    }
    const OpenPosten::Opties opties{RelatieSoort::Debiteur, OpenPosten::Groep::Factuur, true};
    std::vector<OpenPosten::Post> gelezen;
    OpenPosten::Loop loop(opties, [&](const OpenPosten::Post& p) { gelezen.push_back(p); });
    platform::Cursor c(
        db(),
        "SELECT FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, REGEL, SUBADMIN, BTW_BEDRAG "
        "FROM TABELB WHERE RELAT=60 ORDER BY FAKTUUR, REGEL",
        {}, AdminSchema::Tabel("TABELB"));
    ASSERT_TRUE(OpenPosten::Voer(c, loop));
    const auto verwacht = OpenPosten::Posten(regels, opties);
    ASSERT_EQ(gelezen.size(), verwacht.size());
    ASSERT_EQ(verwacht.size(), 3u);
    for (size_t i = 0; i < verwacht.size(); ++i) {
        const auto &g = gelezen[i], &v = verwacht[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.faktuur, v.faktuur);
        EXPECT_EQ(g.bedrag.InCenten(), v.bedrag.InCenten());
        EXPECT_EQ(g.betaald.InCenten(), v.betaald.InCenten());
        EXPECT_EQ(g.factuurDatum, v.factuurDatum);
        EXPECT_EQ(g.betaalDatum, v.betaalDatum);
        EXPECT_EQ(g.factuurDagboek, v.factuurDagboek);
        EXPECT_EQ(g.betaalDagboek, v.betaalDagboek);
        EXPECT_EQ(g.omschrijving, v.omschrijving);
    }
    // Invoice 102: 7.00 invoiced on the letter; the blank-letter normal line turns with its VAT.
    EXPECT_EQ(gelezen[1].Saldo().InCenten(), 700 + 363);
}
