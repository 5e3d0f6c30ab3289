// The article group screen as a user works it: a group added with its accounts, an account
// changed (the group's invoice lines move and both totals follow), deletes guarded, group 0
// kept, the clean-up at closing.
#include "bookkeeping/articles/frmArtikelGroepenNew.h"
#include "bookkeeping/articles/ArtikelTestHelpers.h"

using namespace module1ext;
using G = frmArtikelGroepenNew;

class frmArtikelGroepenNewTest : public ArtikelSchermTest {
  protected:
    void SetUp() override {
        ArtikelSchermTest::SetUp();
        for (qint64 r : {8001, 8101, 8201, 8002, 8102, 8202, 8301})
            Rek({r, QStringLiteral("Omzet %1").arg(r), "O", 80});
    }
    G& Open() { return OpenMenu<G>("mnuFacturenArtikelGroepen"); }
    QStringList Groep(qint64 nr) {
        auto q = db().Query(
            "SELECT art_gr_naa, art_gr_bt0, art_gr_bt1, art_gr_bt2, art_gr_bt5, art_gr_bt6 FROM TABELE "
            "WHERE art_groep=?",
            {nr});
        if (!q || !q->next()) return {"(geen)"};
        QStringList t;
        for (int i = 0; i < 6; ++i)
            t << (q->value(i).isNull() ? "null" : q->value(i).toString());
        return t;
    }
    // To the column with Enter, as the user walks the row.
    template <class S> static void NaarKolom(S& s, int kolom) {
        for (int i = 0; i < 10 && s.MSHFlexGrid1->Col() < kolom; ++i)
            Toets(Qt::Key_Return);
    }
};

TEST_F(frmArtikelGroepenNewTest, OpensFromTheMenuWithTheGroupsAndTheirAccounts) {
    auto& s = Open();
    KijkOfGoedGeopend(s);
    EXPECT_EQ(s.Caption(), "Artikelgroepen");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(Rij(s, 0), QStringList({"Nr", "Omschrijving", "BT0", "BT1", "BT2", "BT5", "BT6", "ID"}));
    // Code 0 to the zero rate, code 1 (high) to the high rate, code 2 (low) to the low rate.
    EXPECT_EQ(Rij(s, 3), QStringList({"2", "artikelgroep2", "8202", "8002", "8102", "", "", "3"}));
}

TEST_F(frmArtikelGroepenNewTest, ANewGroupIsTypedInAndStoredWithItsAccounts) {
    auto& s = Open();
    Druk(s, 1);
    ASSERT_EQ(HuidigeActie, "Invoeren") << Staat(s).toStdString();
    Typ("1"); // a number the list shows: refused in its cell
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), G::Nr) << Staat(s).toStdString();
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "");
    Typ("5");
    Toets(Qt::Key_Return);
    Typ("Gereedschap");
    Toets(Qt::Key_Return);
    NaarKolom(s, G::BT0);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::BT0) << Staat(s).toStdString();
    // Enter on an account left empty keeps the row there and says which accounts a group needs.
    WisMelding();
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), G::BT0) << Staat(s).toStdString();
    EXPECT_EQ(Paneel3(), "U moet in ieder geval een grootboekrekening selecten voor BT0, BT1 en BT2");
    // The same from its list, which opens on its empty first entry.
    WisMelding();
    Toets(Qt::Key_Down);
    ASSERT_TRUE(s.clsmshflexgrid.ComboBox() && s.clsmshflexgrid.ComboBox()->isVisible()) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "U moet in ieder geval een grootboekrekening selecten voor BT0, BT1 en BT2");
    Toets(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox()) << Staat(s).toStdString();
    for (const char* r : {"8001", "8101", "8201"}) {
        Typ(r);
        Toets(Qt::Key_Return);
    }
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::BT5) << Staat(s).toStdString();
    EXPECT_EQ(Groep(5), QStringList({"(geen)"})) << "nothing before the row is complete";
    Toets(Qt::Key_Return); // BT5 stays empty
    Toets(Qt::Key_Return); // BT6: the save
    EXPECT_EQ(Groep(5), QStringList({"Gereedschap", "8001", "8101", "8201", "null", "null"}))
        << Staat(s).toStdString();
}

// A changed account moves this group's invoice article lines of that VAT code, not those of
// group 0 on the same account, and both accounts' totals follow.
TEST_F(frmArtikelGroepenNewTest, AChangedAccountMovesOnlyThisGroupsLinesAndBothTotalsFollow) {
    auto art = [](qint64 regel, qint64 artikel, qint64 reken, qint64 centen) {
        return BoekingTest::Lijn{.regel = regel,
                                 .s = "FAKTUU",
                                 .soort = "F",
                                 .reken = reken,
                                 .sub = "F",
                                 .centen = centen,
                                 .oms = QString(29, ' ') + "1",
                                 .art = artikel};
    };
    ASSERT_TRUE(db().Exec("INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_vrkpry, art_vrkbtw) "
                          "VALUES (9, 0, 'tekst', 0, 1)"));
    ASSERT_TRUE(BoekingTest::Voeg(db(), art(1, 1, 8001, -1000)));
    ASSERT_TRUE(BoekingTest::Voeg(db(), art(2, 9, 8001, -300)));
    auto& s = Open();
    NaarRij(s, 2); // group 1
    Druk(s, 3);
    ASSERT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
    NaarKolom(s, G::BT1);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), G::BT1) << Staat(s).toStdString();
    for (int i = 0; i < 4; ++i)
        Toets(Qt::Key_Backspace);
    Typ("8301");
    NaarKolom(s, G::BT6);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Groep(1).value(2), "8301") << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT Reken FROM TABELB WHERE Regel=1"), 8301);
    EXPECT_EQ(Aantal("SELECT Reken FROM TABELB WHERE Regel=2"), 8001) << "group 0's line stays";
    EXPECT_EQ(Aantal("SELECT bedrag FROM TABELR WHERE reken=8301"), -1000);
    EXPECT_EQ(Aantal("SELECT bedrag FROM TABELR WHERE reken=8001"), -300);
    EXPECT_EQ(Groep(0).value(2), "8001");
}

TEST_F(frmArtikelGroepenNewTest, DeletesAndChangesAreGuarded) {
    ASSERT_TRUE(db().Exec("INSERT INTO TABELE (art_groep, art_gr_naa, art_gr_bt0, art_gr_bt1, art_gr_bt2) "
                          "VALUES (7, 'Vrij', 8001, 8101, 8201)"));
    auto& s = Open();
    // Group 0 is neither changed nor deleted.
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "U kunt deze artikelgroep niet wijzigen, want wordt gebruikt voor commentaar.");
    EXPECT_EQ(HuidigeActie, "");
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "U kunt deze artikelgroep niet verwijderen, want wordt gebruikt voor commentaar.");
    // Group 1 has article 1.
    NaarRij(s, 2);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Dit artikelnummer kan niet verwijderd worden, omdat het in de tabel artikelen voorkomt.");
    EXPECT_EQ(Groep(1).value(0), "artikelgroep1");
    // Group 7: two presses; a return to the grid in between asks again.
    NaarRij(s, 4);
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "De artikelgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(2));
    s.clsmshflexgrid.fg_GotFocus();
    Druk(s, 2);
    EXPECT_EQ(Groep(7).value(0), "Vrij");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Groep(7), QStringList({"(geen)"}));
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 4);
}

// At closing, groups without name or BT0 to BT2 go unless an article has them.
TEST_F(frmArtikelGroepenNewTest, TheCleanUpAtClosingKeepsGroupsInUse) {
    ASSERT_TRUE(db().Exec("UPDATE TABELE SET art_gr_bt1=NULL WHERE art_groep IN (1, 2)"));
    ASSERT_TRUE(db().Exec("UPDATE TABELF SET art_groep=1"));
    auto& s = Open();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Groep(1).value(0), "artikelgroep1");
    EXPECT_EQ(Groep(2), QStringList({"(geen)"}));
}
