// The booking screen's entry grid on the desktop, typed by a quick typist: opened from the journal
// list ("b", Down to the journal, Enter), a line's description typed one character past its width
// in one burst (the last refused with the width named), and the stored line's amount changed at
// the caret in one burst. What the cells show is what the line stores.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "desktop/Bureaublad.h"
#include "desktop/DagboekWeg.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

namespace {

using K = frmBalans1New;

class BoekRegelWegTest : public DagboekWegTest {
  protected:
};

TEST_F(BoekRegelWegTest, ADescriptionPastItsWidthAndAnAmountChangedAtTheCaretInOneBurstAreStoredAsShown) {
    Start(Product::Boekhouding);
    ASSERT_EQ(Rij("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"), "(geen rij)");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    frmBalans1New* s = OpenDagboek("BANK");
    ASSERT_NE(s, nullptr);
    auto* g = s->MSHFlexGrid1;
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Reken && module1ext::HuidigeActie == "Wijzigen"; }))
        << "kolom " << g->Col() << " actie " << module1ext::HuidigeActie.toStdString();

    // A line up to its description, cell by cell.
    Typ("4300");
    Toetsen("Return Return Return");
    Typ("01032024");
    Toetsen("Return");
    Typ("100,00");
    Toetsen("Return");
    Typ("0");
    Toetsen("Return Return");
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Omschrijving; }))
        << "kolom " << g->Col() << "; toetsenbord op " << Focus().toStdString();

    // The description's width from the screen's own column table, and one character more, in
    // one burst: letters, an accent, digits, a blank and an emoji (one character).
    const int breedte = s->Kolommen()[K::Omschrijving].lengte;
    ASSERT_GT(breedte, 0);
    const QList<uint> pool = QStringLiteral("Café 12☕😀x").toUcs4();
    QList<uint> getypt;
    for (int i = 0; i <= breedte; ++i)
        getypt << pool[i % pool.size()];
    const auto tekst = [&](qsizetype n) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(getypt.constData()), n);
    };
    const QString past = tekst(breedte);
    Burst({"\"" + tekst(breedte + 1) + "\""});
    EXPECT_EQ(Cel(g, 1, K::Omschrijving), past) << "tijdens het typen";
    EXPECT_EQ(MDIForm1::Instance().PanelTekst(3),
              QStringLiteral("In deze kolom passen niet meer dan %1 tekens.").arg(breedte));
    Toetsen("Return");
    ASSERT_TRUE(WachtTot([&] { return g->Row() == 2; }))
        << "de regel is niet opgeslagen; " << MDIForm1::Instance().PanelTekst(3).toStdString();
    EXPECT_EQ(Rij("SELECT Bedrag, Omschrijv FROM TABELB WHERE S='BANK' AND Regel=1"), "10000|" + past);
    EXPECT_EQ(Cel(g, 1, K::Omschrijving), past) << "na het opslaan";

    // The stored line's amount: Home, Right, Backspace and a digit, End, Backspace and a digit, in
    // one burst; each Backspace takes the character before its caret, each digit goes there.
    Toetsen("Up");
    ASSERT_TRUE(WachtTot([&] { return g->Row() == 1; })) << "toetsenbord op " << Focus().toStdString();
    for (int n = 0; n < K::AantalKolommen && g->Col() != K::Bedrag && g->Row() == 1; ++n)
        Toetsen("Return");
    ASSERT_EQ(g->Col(), K::Bedrag) << "toetsenbord op " << Focus().toStdString();
    ASSERT_EQ(Cel(g, 1, K::Bedrag), "100,00");
    Burst({"Home", "Right", "BackSpace", "\"2\"", "End", "BackSpace", "\"5\""});
    EXPECT_EQ(Cel(g, 1, K::Bedrag), "200,05") << "tijdens het typen";
    for (int n = 0; n < K::AantalKolommen && g->Row() == 1; ++n)
        Toetsen("Return");
    ASSERT_EQ(g->Row(), 2) << "de regel is niet opgeslagen; " << MDIForm1::Instance().PanelTekst(3).toStdString();
    EXPECT_EQ(Rij("SELECT Bedrag, Omschrijv FROM TABELB WHERE S='BANK' AND Regel=1"), "20005|" + past);
    EXPECT_EQ(Cel(g, 1, K::Bedrag), "200,05") << "na het opslaan";
    EXPECT_EQ(Rij("SELECT COUNT(*) FROM TABELB WHERE S='BANK'"), "1");
}

} // namespace
