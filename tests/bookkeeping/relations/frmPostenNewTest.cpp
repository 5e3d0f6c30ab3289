/*
 * Walks the items screen by keyboard, from the list of items down to the booking lines of one item
 * and back, and out to the relations menu. SetUp() books a small set of creditor invoices and
 * payments, and the expected rows and totals follow from those lines. An item is identified by
 * relation and invoice number together. The global ToonAllePosten, which F5 switches, decides
 * whether paid items are listed too.
 */
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/relations/RelatieTestHelpers.h"
#include "bookkeeping/relations/frmRelatiesMenu.h"
#include "shell/FormRegistry.h"
#include "shell/module1ext_Schermen.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/WachtTot.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace module1ext;
using PN = frmPostenNew;
using BoekingTest::Voeg;

class frmPostenNewTest : public RelatieTest {
  protected:
    void SetUp() override {
        RelatieTest::SetUp();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        // The expected texts, such as "10,00", are written with a comma, so the decimal sign is
        // fixed here.
        DecimaalTeken = ",";
        // Creditors 5 and 6 both have an invoice 1001; creditor 40000 (above the 16-bit numbers)
        // has 20240003 paid and 20240004 open.
        for (qint64 n : {5, 6, 40000})
            ASSERT_TRUE(Relatie("TABELI", n, QStringLiteral("Leverancier %1").arg(n)));
        // Kind N becomes a bank line and any other kind a purchase line. Amounts are in cents with
        // the stored sign, so a creditor's invoice is negative and its payment positive: -1000 and
        // 400 leave 6,00 open on the screen.
        const auto lijn = [&](qint64 regel, const char* soort, qint64 relat, qint64 faktuur, qint64 centen) {
            return Voeg(db(), {.regel = regel,
                               .s = soort[0] == 'N' ? "BNK" : "INK",
                               .soort = soort,
                               .sub = "C",
                               .relat = relat,
                               .faktuur = faktuur,
                               .datum = "2024-04-01",
                               .centen = centen});
        };
        ASSERT_TRUE(lijn(1, "I", 5, 1001, -1000));
        ASSERT_TRUE(lijn(2, "N", 5, 1001, 400));
        ASSERT_TRUE(lijn(3, "I", 6, 1001, -2000));
        ASSERT_TRUE(lijn(4, "I", 40000, 20240003, -500));
        ASSERT_TRUE(lijn(5, "N", 40000, 20240003, 500));
        ASSERT_TRUE(lijn(6, "I", 40000, 20240004, -300));
    }
    PN& Open(const char* item = "mnuCrediteurenPosten") {
        Kies(item);
        auto& s = FormRegistry::Get<PN>();
        // Waits for the screen to become visible and, if it does not, prints the message panel as
        // the likely reason.
        EXPECT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        return s;
    }
    // The end column tot is exclusive: the default takes the ID column along, and passing PN::ID
    // leaves it out, as the check of the totals row does.
    static QStringList Rij(PN& s, int r, int tot = PN::ID + 1) {
        QStringList k;
        for (int c = 0; c < tot; ++c)
            k << s.MSHFlexGrid1->TextMatrix(r, c);
        return k;
    }
};

TEST_F(frmPostenNewTest, EachRelationsInvoiceIsAnItemAndTheKeysWalkItsLines) {
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    // Two creditors' invoice 1001 are two items; amounts from the creditor's side.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 6);
    EXPECT_EQ(Rij(s, 1), QStringList({"1001", "10,00", "01-04-2024", "4,00", "01-04-2024", "6,00", "5"}));
    EXPECT_EQ(Rij(s, 2), QStringList({"1001", "20,00", "01-04-2024", "0,00", "", "20,00", "6"}));
    EXPECT_EQ(Rij(s, 3), QStringList({"20240004", "3,00", "01-04-2024", "0,00", "", "3,00", "40000"}));
    EXPECT_EQ(Rij(s, 4).value(0), "---------");
    // The sum of the three items: 10 + 20 + 3 = 33 invoiced, 4 paid, 29 open.
    EXPECT_EQ(Rij(s, 5, PN::ID), QStringList({"Totaal", "33,00", "", "4,00", "", "29,00"}));
    // The panel follows the item's own relation.
    EXPECT_EQ(s.Caption(), "Posten crediteuren 5");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 0).trimmed(), "Leverancier 5");
    EXPECT_TRUE(s.MSHFlexGrid2->TextMatrix(2, 2).trimmed().isEmpty());
    Toets(Qt::Key_Down);
    EXPECT_EQ(s.Caption(), "Posten crediteuren 6");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 0).trimmed(), "Leverancier 6");
    EXPECT_EQ(HuidigRelatieNummer, 6);

    // Enter: the lines of creditor 6's invoice 1001 only, on a screen wide enough for their
    // columns (the last one's header read whole).
    const int breedte = s.SubWindow()->width();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.Weergave(), 2);
    EXPECT_TRUE(TekstZicht::Ingekort(s).isEmpty()) << TekstZicht::Ingekort(s).join("; ").toStdString();
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, 1), "3");
    // In this view the header row carries the sum of the lines with its stored sign, so the item
    // shown as 20,00 reads -20,00 here.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(0, 5), "-20,00");
    EXPECT_FALSE(s.Knop(PN::Posten)->isVisible());
    // F5 must leave the global alone here, otherwise the list of items would come back with a
    // different selection after Esc.
    Toets(Qt::Key_F5); // nothing in this view
    EXPECT_FALSE(ToonAllePosten);
    Toets(Qt::Key_Escape);
    ASSERT_EQ(s.Weergave(), 1);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2) << "back on creditor 6's invoice 1001";
    EXPECT_EQ(s.SubWindow()->width(), breedte) << "the items take their own width again";

    // F5: all items, the paid one included.
    Toets(Qt::Key_F5);
    ASSERT_TRUE(ToonAllePosten);
    // One row more than before: the paid invoice 20240003, which sorts before 20240004 and so
    // takes row 3.
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 7);
    EXPECT_EQ(Rij(s, 3).value(0), "20240003");
    EXPECT_EQ(Rij(s, 3).value(PN::Saldo), "0,00");
    // The button names the list it switches to, not the one on show.
    EXPECT_EQ(s.Knop(PN::Posten)->text(), "Openst. &Posten");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
}

TEST_F(frmPostenNewTest, WithoutCollectiveAccountTheListExplains) {
    // Takes the mark S from each account that has it, so the screen finds no collective account to
    // list items for.
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET SUBADMIN=NULL WHERE SUBADMIN='S'"));
    auto& s = Open("mnuSubAdministratiesPosten");
    EXPECT_EQ(Paneel3(),
              "Er is geen grootboekrekening gedefinieerd als Subadministratie in het rekeningschema.");
    EXPECT_TRUE(s.Text3->isVisible());
    EXPECT_TRUE(s.Text3->toPlainText().startsWith("Er zijn geen boekingsregels gevonden voor deze keuze."));
    // The header and one row without an item remain, so Enter has a row to act on but nothing to
    // open.
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    Toets(Qt::Key_Return); // nothing to open
    EXPECT_EQ(s.Weergave(), 1);
}

// However the screen is closed, the relations menu comes back: Esc or Enter on "&Afsluiten",
// A (the keyboard to "&Afsluiten") and Esc on it, and from the booking lines back up first.
TEST_F(frmPostenNewTest, EveryWayOfClosingShowsTheRelationsMenuAgain) {
    const struct {
        const char* wat;
        std::vector<Qt::Key> toetsen;
    } wegen[] = {
        {"Esc", {Qt::Key_Escape}},
        {"A, Enter", {Qt::Key_A, Qt::Key_Return}},
        {"A, Esc", {Qt::Key_A, Qt::Key_Escape}},
        {"Enter, Esc, A, Esc", {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A, Qt::Key_Escape}},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.wat);
        auto& s = Open();
        // The menu has to be hidden first, or its being visible at the end would say nothing about
        // the closing.
        ASSERT_FALSE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
        for (Qt::Key k : w.toetsen)
            Toets(k);
        EXPECT_FALSE(s.isVisible());
        EXPECT_TRUE(FormRegistry::Get<frmRelatiesMenu>().isVisible());
        // Closes the menu that has just come back, so that each way starts from the same state.
        module1ext::SluitAlleSchermen();
    }
}
