// An amount typed from its decimal sign (",75") on the desktop: an article's price over the one
// stored, and the amount of a purchase journal's creditor line, new and over the one stored, which
// the journal makes negative. What is stored and what the cell shows must be the amount typed.

#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "desktop/Bureaublad.h"
#include "shell/module1ext.h"

namespace {

// Adds nothing to BureaubladTest; the class only gives these roads a suite name of their own.
class DecimaalWegTest : public BureaubladTest {};

// The articles (menu, a click on the row, Wijzigen, Enter to the price): ",75" over 4,50.
TEST_F(DecimaalWegTest, AnArticlePriceTypedFromItsDecimalSignIsLessThanOne) {
    using A = frmArtikelenNew;
    Start(Product::Boekhouding);
    // Rij answers "(geen rij)" when a statement yields no row, as an insert does. The article goes
    // in after Start, because Rij works on the open administration, and before the menu item, so
    // that the list finds it when it opens.
    ASSERT_EQ(Rij("INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
                  "art_vrkbtw) VALUES (12, 1, 'KOFFIE', 'Koffie café ☕', 'zak', 4.5, 1)"),
              "(geen rij)");
    Kies("mnuFacturenArtikelen");
    A* s = nullptr;
    ASSERT_TRUE(WachtTot([&] { return (s = Scherm<A>()) != nullptr; })) << "de artikelen gaan niet open";
    auto* g = s->MSHFlexGrid1;
    int rij = -1;
    // Row 0 is passed over, and rij stays -1 when no row matches, which the assertion below turns
    // into a failure.
    for (int r = 1; r < g->Rows() && rij < 0; ++r)
        if (g->TextMatrix(r, A::ArtNr) == "12") rij = r;
    ASSERT_GT(rij, 0);
    ASSERT_EQ(g->TextMatrix(rij, A::Prijs), "4,50");
    KlikCel(g, rij, A::ArtNr);
    ASSERT_TRUE(WachtTot([&] { return g->Row() == rij; }));
    Toetsen("alt+w");
    ASSERT_TRUE(WachtTot([] { return module1ext::HuidigeActie == "Wijzigen"; }))
        << "Wijzigen gaat niet aan; toetsenbord op " << Focus().toStdString();
    // Each Enter moves on through the row. The bound on n ends the loop when the price column is
    // never reached, and the assertion after it then reports the column.
    for (int n = 0; n < g->Cols() && g->Col() != A::Prijs; ++n)
        Toetsen("Return");
    ASSERT_EQ(g->Col(), A::Prijs);
    ASSERT_TRUE(WachtTot([&] { return Cel(g, rij, A::Prijs) == "4,50"; })) << Cel(g, rij, A::Prijs).toStdString();
    // No End, Home or F2 goes first, so the text takes the place of the whole old price: "4,50"
    // becomes "0,75", with the zero before the comma filled in.
    Typ(",75");
    EXPECT_EQ(Cel(g, rij, A::Prijs), "0,75") << "tijdens het typen";
    for (int n = 0; n < 2 * g->Cols() && module1ext::HuidigeActie == "Wijzigen"; ++n)
        Toetsen("Return");
    // The table holds the price as a number with a point, the cell shows it with a comma.
    EXPECT_EQ(Rij("SELECT art_vrkpry FROM TABELF WHERE art_nummer=12"), "0.75");
    EXPECT_EQ(Cel(g, rij, A::Prijs), "0,75") << "na het opslaan";
}

// The purchase journal (from the journal list): a creditor's line on 1600 typed with ",75" is
// -0,75; the line's stored amount typed anew with ",5" is -0,50.
TEST_F(DecimaalWegTest, ACreditorsAmountTypedFromItsDecimalSignStaysNegative) {
    using K = frmBalans1New;
    Start(Product::Boekhouding);
    // The booking period is set in the table and in the running program's own variables alike;
    // 15-03-2024, typed further on, falls inside it.
    ASSERT_EQ(Rij("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"), "(geen rij)");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    ASSERT_EQ(Rij("INSERT INTO TABELI (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, bet_termij) "
                  "VALUES (905, 'Papier Één BV', 'Straat 1', '1234 AB', 'Plaats', 'PAPIER EEN', 'N', 30)"),
              "(geen rij)");
    Toetsen("b");
    auto* lijst = Scherm<frmDagBoekenNew>();
    ASSERT_NE(lijst, nullptr) << "'b' opent de dagboeken niet; toetsenbord op " << Focus().toStdString();
    int rij = -1;
    for (int r = 1; r < lijst->MSHFlexGrid1->Rows() && rij < 0; ++r)
        if (lijst->MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == "INKOOP") rij = r;
    // A negative distance would repeat "Down " zero times, and the Enter would open whichever
    // journal is current. With the list on row 1 and INKOOP on row 3, the keys are "Down Down
    // Return".
    ASSERT_GE(rij, lijst->MSHFlexGrid1->Row());
    Toetsen(QString("Down ").repeated(rij - lijst->MSHFlexGrid1->Row()) + "Return");
    ASSERT_TRUE(WachtTot([] { return Scherm<K>() != nullptr; }))
        << "Enter opent het boekingenscherm niet; toetsenbord op " << Focus().toStdString();
    auto* g = Scherm<K>()->MSHFlexGrid1;
    // The new line is open for typing without Alt+W.
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Reken && module1ext::HuidigeActie == "Wijzigen"; }))
        << "kolom " << g->Col();
    // Kept because the current row can move on once the line is stored.
    const int regel = g->Row();
    Typ("1600");
    Toetsen("Return");
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Relat; })) << "kolom " << g->Col();
    Typ("905");
    Toetsen("Return Return Return");
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Datum; })) << "kolom " << g->Col();
    Typ("15032024");
    Toetsen("Return");
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Bedrag; })) << "kolom " << g->Col();
    Typ(",75");
    EXPECT_EQ(Cel(g, regel, K::Bedrag), "-0,75") << "tijdens het typen";
    Toetsen("Return");
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::BTW; })) << "kolom " << g->Col();
    EXPECT_EQ(Cel(g, regel, K::Bedrag), "-0,75");
    Typ("0");
    for (int n = 0; n < 4 && g->Col() != K::Regel; ++n)
        Toetsen("Return");
    // Built only after the line has been entered, as its number is read from the grid.
    const QString sql = "SELECT Reken, Relat, Bedrag FROM TABELB WHERE S='INKOOP' AND Regel=" +
                        g->TextMatrix(regel, K::Regel);
    // Amounts of bookings are stored in whole cents: -0,75 is -75.
    EXPECT_EQ(Rij(sql), "1600|905|-75");

    // The stored line again, its amount typed anew.
    for (int n = 0; n < 4 && g->Row() > regel; ++n)
        Toetsen("Up");
    ASSERT_EQ(g->Row(), regel);
    for (int n = 0; n < g->Cols() && g->Col() != K::Bedrag; ++n)
        Toetsen("Return");
    ASSERT_EQ(g->Col(), K::Bedrag);
    ASSERT_TRUE(WachtTot([&] { return Cel(g, regel, K::Bedrag) == "-0,75"; }));
    Typ(",5");
    // The second decimal appears only after storing: "-0,5" here, "-0,50" at the end.
    EXPECT_EQ(Cel(g, regel, K::Bedrag), "-0,5") << "tijdens het typen";
    for (int n = 0; n < 4 && g->Col() != K::Regel; ++n)
        Toetsen("Return");
    // The same query as before, so the new amount must stand under the same line number.
    EXPECT_EQ(Rij(sql), "1600|905|-50");
    EXPECT_EQ(Cel(g, regel, K::Bedrag), "-0,50");
}

} // namespace
