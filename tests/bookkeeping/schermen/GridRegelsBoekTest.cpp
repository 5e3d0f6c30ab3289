// The grid rules of the bookkeeping screens that no other road of their own shows: each screen
// opened as its menu opens it, the keys typed as a user types them, and what the screen then
// shows or stores.

#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/invoices/FactuurSchermTestHelpers.h"
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/schermen/GridRegelsPostenTest.h"
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "shell/FormRegistry.h"
#include "support/WachtTot.h"

#include <QPushButton>

using namespace module1ext;

namespace {

// --- The open-items screens: a search typed in the list moves the relation shown with it ---------

TEST_F(GridRegelsBoekPostenTest, ATypedSearchShowsTheFoundRowsRelation) {
    // What each screen shows of the relation of its current row.
    const auto posten = [] {
        auto& s = FormRegistry::Get<frmPostenNew>();
        return s.Caption() + " | " + s.MSHFlexGrid2->TextMatrix(0, 0).trimmed();
    };
    const auto alleRelaties = [] {
        return FormRegistry::Get<frmAlleRelatiesPostenNew>().MSHFlexGrid2->TextMatrix(0, 0).trimmed();
    };
    const auto aanmanen = [] {
        auto* p = FormRegistry::Get<frmAanmanenRelatiesNew>().Posten();
        return p->TextMatrix(1, frmAanmanenRelatiesNew::FactNr) + " " +
               p->TextMatrix(1, frmAanmanenRelatiesNew::Omschrijving);
    };
    const struct {
        const char* item;
        std::function<LijstScherm&()> scherm;
        std::function<QString()> getoond;
        QString eerst, getypt, daarna;
    } gevallen[] = {
        {"mnuCrediteurenPosten", []() -> LijstScherm& { return FormRegistry::Get<frmPostenNew>(); }, posten,
         "Posten crediteuren 5 | Molen Ürk", "1002", "Posten crediteuren 6 | Zuivel Ærø 🧀"},
        {"mnuDebiteurenAlleRelatiesPosten",
         []() -> LijstScherm& { return FormRegistry::Get<frmAlleRelatiesPostenNew>(); }, alleRelaties,
         "Café Zeven", "40000", "Grootklant Noël ☕"},
        {"mnuAanmanenDebiteuren",
         []() -> LijstScherm& { return FormRegistry::Get<frmAanmanenRelatiesNew>(); }, aanmanen,
         "701 Factuur 701", "40000", "40001 Factuur 40001"},
    };
    for (const auto& g : gevallen) {
        Kies(g.item);
        LijstScherm& s = g.scherm();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << g.item << ": " << Paneel3().toStdString();
        EXPECT_EQ(g.getoond().toStdString(), g.eerst.toStdString()) << g.item;
        const auto kolom0 = [&] {
            QStringList k;
            for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
                k << s.MSHFlexGrid1->TextMatrix(r, 0);
            return k;
        };
        const QStringList volgorde = kolom0();
        Typ(g.getypt);
        QApplication::processEvents();
        EXPECT_EQ(kolom0(), volgorde) << g.item << ": the search does not sort the list";
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), 0).toStdString(), g.getypt.toStdString())
            << g.item;
        EXPECT_EQ(g.getoond().toStdString(), g.daarna.toStdString()) << g.item;
        s.Unload();
    }
}

// --- The booking screen ------------------------------------------------------------------------

class GridRegelsBoekBalansTest : public BalansTest {};

// A cash line on a VAT account skips the VAT code and amount forward; Up from its description
// goes back to the VAT code. F3 searches only from the line-number column: in a line's other
// columns it opens nothing and the line stays as typed.
TEST_F(GridRegelsBoekBalansTest, UpFromAVatAccountsDescriptionGoesToItsCodeAndF3SearchesOnlyFromTheNumber) {
    using K = frmBalans1New;
    auto& s = Open("KAS");
    Toets(Qt::Key_Return);
    Cel("1701");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("15032024");
    Cel("25,00");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), K::Omschrijving) << Staat(s).toStdString();
    Toets(Qt::Key_Up);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();

    Toets(Qt::Key_F3);
    EXPECT_FALSE(s.Text3_->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::BTW) << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return);
    Cel("Rente");
    EXPECT_EQ(Regels("KAS"), QStringList({"1:1701:2500:0:0:0:0"})) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Col(), K::Regel) << Staat(s).toStdString();
    Toets(Qt::Key_F3);
    ASSERT_TRUE(s.Text3_->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(s.Label3_->text(), "Zoek naar: ");
}

// --- The VAT codes --------------------------------------------------------------------------------

class GridRegelsBoekBTWTest : public BTWSchermTest {};

// The description of a VAT code is the program's own: a key typed in it is refused with a
// message, and Enter goes on to the account.
TEST_F(GridRegelsBoekBTWTest, TheDescriptionOfAVatCodeTakesNoTyping) {
    Kies("mnuBTWRekeningen");
    auto& s = FormRegistry::Get<frmBTWNew>();
    ASSERT_TRUE(s.isVisible());
    s.clsmshflexgrid.fg_GotFocus();
    for (int r = 1; r < 6; ++r)
        Toets(Qt::Key_Down);
    Toets(Qt::Key_W);
    Toets(Qt::Key_Return);
    ASSERT_EQ(HuidigeActie, "Wijzigen");
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Omschrijving);
    Typ("Hoog");
    EXPECT_EQ(Paneel3(), "U kunt de omschrijving niet wijzigen.");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(6, frmBTWNew::Omschrijving), " Af te dragen");
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text().trimmed(), "Af te dragen");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), frmBTWNew::Reken);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(6, frmBTWNew::Omschrijving), " Af te dragen");
}

// Types text where the keyboard is with each key pressed and released apart, as a desktop
// delivers them: what a screen puts off until after a key press runs before the release.
void TypLos(const QString& tekst) {
    for (QChar c : tekst) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "geen toetsenbord";
        QTest::keyPress(w, c.toLatin1());
        QApplication::processEvents();
        QTest::keyRelease(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    }
}

// --- The invoice list: the debtor panel follows a typed search -----------------------------------

class GridRegelsBoekFactuurTest : public FactuurSchermTest {};

TEST_F(GridRegelsBoekFactuurTest, ATypedInvoiceNumberShowsItsDebtor) {
    factuur(125, 40, 1, "2024-03-10", {{10000, 1}});
    factuur(126, 41, 10, "2024-03-11", {{5000, 2}});
    Kies("mnuAfdrukkenBekijkenFacturen");
    auto& s = FormRegistry::Get<frmFactuurBekijkenNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    s.clsmshflexgrid.fg_GotFocus();
    ASSERT_EQ(s.MSHFlexGrid2->TextMatrix(0, 1), "Jansen");
    TypLos("126");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), frmFactuurBekijkenNew::Factuur), "126");
    EXPECT_TRUE(WachtTot([&] { return s.MSHFlexGrid2->TextMatrix(0, 1) == "Pietersen"; }, 1000))
        << s.MSHFlexGrid2->TextMatrix(0, 1).toStdString();
}

} // namespace
