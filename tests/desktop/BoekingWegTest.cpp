// The booking screen typed line by line on the desktop: opened from the journal list ("b" on the
// home screen, Down to the journal, Enter), each line typed cell by cell with Enter, then Esc
// closes it to the home screen. What is stored (TABELB) and what the cells show must be what was typed.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "desktop/Bureaublad.h"
#include "desktop/DagboekWeg.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/module1ext.h"

namespace {

using K = frmBalans1New;

class BoekingWegTest : public DagboekWegTest {
  protected:
    // Types a cell's text and Enter.
    static void CelTyp(const QString& tekst) {
        Typ(tekst);
        Toetsen("Return");
    }
    // The period's first day as typed (ddmmyyyy).
    static QString EersteDag() { return QString(module1ext::BoekingsPeriodeVan).remove('-'); }
};

TEST_F(BoekingWegTest, BankLinesTypedCellByCellAreStoredAndShownAsTypedAndEscClosesToTheHomeScreen) {
    Start(Product::Boekhouding);
    // A booking year to book in (the demonstration administration comes without one).
    ASSERT_EQ(Rij("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"), "(geen rij)");
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    frmBalans1New* s = OpenDagboek("BANK");
    ASSERT_NE(s, nullptr);
    auto* g = s->MSHFlexGrid1;
    const QString datum = module1ext::BoekingsPeriodeVan;

    // Line 1: a cost with VAT code 3 (21% in the amount), a description with accents and emoji.
    // The screen opens with the keyboard in the new line's account cell.
    ASSERT_TRUE(WachtTot([&] { return g->Col() == K::Reken && module1ext::HuidigeActie == "Wijzigen"; }))
        << "kolom " << g->Col() << " actie " << module1ext::HuidigeActie.toStdString();
    CelTyp("4300");
    Toetsen("Return Return");
    CelTyp(EersteDag());
    CelTyp("121,00");
    CelTyp("3");
    EXPECT_EQ(Cel(g, 1, K::BTWBed), "21,00");
    Toetsen("Return");
    CelTyp("Café ☕ 😀 papier");
    // Line 2: without VAT.
    ASSERT_EQ(g->Row(), 2) << "de eerste regel is niet afgesloten; toetsenbord op " << Focus().toStdString();
    Toetsen("Return");
    CelTyp("4300");
    Toetsen("Return Return");
    CelTyp(EersteDag());
    CelTyp("15,50");
    CelTyp("0");
    Toetsen("Return");
    CelTyp("Ñandú €");

    EXPECT_EQ(Rij("SELECT Reken, Bedrag, BTW_BEDRAG, Omschrijv FROM TABELB WHERE S='BANK' AND Regel=1"),
              "4300|10000|2100|Café ☕ 😀 papier");
    EXPECT_EQ(Rij("SELECT Reken, Bedrag, BTW_BEDRAG, Omschrijv FROM TABELB WHERE S='BANK' AND Regel=2"),
              "4300|1550|0|Ñandú €");
    EXPECT_EQ(Rij("SELECT COUNT(*) FROM TABELB WHERE S='BANK'"), "2");
    const QStringList regel1 = {
        "1",     "4300",           g->TextMatrix(1, K::NaamRekening), "", "", "", datum, "121,00", "3",
        "21,00", "Café ☕ 😀 papier"};
    const QStringList regel2 = {
        "2", "4300", g->TextMatrix(1, K::NaamRekening), "", "", "", datum, "15,50", "0", "0,00", "Ñandú €"};
    for (int k = 0; k <= K::Omschrijving; ++k) {
        if (k == K::Relat || k == K::Doknr || k == K::KP) continue;
        EXPECT_EQ(Cel(g, 1, k), regel1[k]) << "regel 1 kolom " << k;
        EXPECT_EQ(Cel(g, 2, k), regel2[k]) << "regel 2 kolom " << k;
    }

    // Esc on the new line closes the screen (the list went when the screen opened); the home
    // screen has the keyboard again.
    Toetsen("Escape");
    ASSERT_TRUE(WachtTot([] { return Scherm<frmBalans1New>() == nullptr; }))
        << "Esc sluit het boekingenscherm niet; toetsenbord op " << Focus().toStdString();
    Form* thuis = MenuRoute::Scherm(MDIForm1::Instance().Tag);
    EXPECT_TRUE(WachtTot([&] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == thuis || thuis->isAncestorOf(f));
    })) << "toetsenbord op "
        << Focus().toStdString();
    EXPECT_EQ(Rij("SELECT COUNT(*) FROM TABELB WHERE S='BANK'"), "2");
}

} // namespace
