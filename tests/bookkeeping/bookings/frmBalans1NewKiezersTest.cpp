// The booking screen's account picker as a user meets it: in front of the booking screen and
// inside the work area, narrowing with every letter typed, Enter writing the highlighted row;
// and the booking screen's own window.

#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "support/SchermZicht.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

using namespace module1ext;
using K = frmBalans1New;

class KiezerTest : public BalansTest {
  protected:
    void SetUp() override {
        BalansTest::SetUp();
        SchermZicht::HoofdvensterOp({1280, 800});
    }
    static Form* Kiezer(const char* naam) { return qobject_cast<Form*>(FormRegistry::FindByName(naam)); }
};

TEST_F(KiezerTest, TheAccountPickerNarrowsWithEveryLetterAndEnterWritesTheHighlightedAccount) {
    // Accounts that "k" alone would reach first, and two that only "kan" tells apart, whole (the
    // picker's load removes an account without its amounts).
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) SELECT "
                          "4391, 'Kantoorartikelen', soort, groep, 0, 0 "
                          "FROM TABELR WHERE reken=4300"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) SELECT "
                          "4390, 'Kantinekosten', soort, groep, 0, 0 "
                          "FROM TABELR WHERE reken=4300"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) SELECT "
                          "1091, 'Kas klein', soort, groep, 0, 0 "
                          "FROM TABELR WHERE reken=1000"));
    auto& s = Open("KAS");
    Toets(Qt::Key_Return);
    Typ("k");
    auto* kiezer = dynamic_cast<frmGrootboekenNew*>(Kiezer("frmGrootboekenNew"));
    ASSERT_TRUE(kiezer && kiezer->isVisible()) << Staat(s).toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(*kiezer).isEmpty())
        << SchermZicht::Fouten(*kiezer).join("; ").toStdString();
    EXPECT_EQ(kiezer->SubWindow()->mdiArea()->activeSubWindow(), kiezer->SubWindow())
        << "the picker is in front";
    auto omschrijving = [&] { return kiezer->MSHFlexGrid1->TextMatrix(kiezer->MSHFlexGrid1->Row(), 1); };
    EXPECT_TRUE(omschrijving().startsWith("K", Qt::CaseInsensitive)) << omschrijving().toStdString();
    Typ("a");
    EXPECT_TRUE(omschrijving().startsWith("Ka", Qt::CaseInsensitive)) << omschrijving().toStdString();
    EXPECT_TRUE(kiezer->isVisible()) << "a letter is no button's key in the picker";
    Typ("n");
    EXPECT_TRUE(omschrijving().startsWith("Kan", Qt::CaseInsensitive)) << omschrijving().toStdString();
    Typ("t");
    EXPECT_TRUE(omschrijving().startsWith("Kant", Qt::CaseInsensitive)) << omschrijving().toStdString();
    // A fifth letter tells the two "Kant..." accounts apart.
    Typ("i");
    EXPECT_EQ(omschrijving(), "Kantinekosten") << [&] {
        QStringList k;
        for (int r = 1; r < kiezer->MSHFlexGrid1->Rows(); ++r)
            if (kiezer->MSHFlexGrid1->TextMatrix(r, 1).startsWith("Ka"))
                k << kiezer->MSHFlexGrid1->TextMatrix(r, 0) + " " + kiezer->MSHFlexGrid1->TextMatrix(r, 1);
        return (k.join(", ") + " zoek " + ZoekTekst).toStdString();
    }();
    // Enter writes the row the letters reached.
    const QString gekozen = kiezer->MSHFlexGrid1->TextMatrix(kiezer->MSHFlexGrid1->Row(), 0);
    const QString naam = omschrijving();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(kiezer->isVisible()) << Paneel3().toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::Reken), gekozen) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, K::NaamRekening), naam);
}

TEST_F(KiezerTest, TheBookingScreenShowsAllItsColumnsAndWholeSideListsAfterASave) {
    auto& s = Open("BANK");
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    TypBankRegelMetBtw();
    ASSERT_EQ(Regels("BANK"), QStringList({"1:4300:10000:2100:0:0:0"})) << Staat(s).toStdString();
    // Every column of the journal layout lies inside the grid's view, the account number too.
    auto* g = s.MSHFlexGrid1;
    const int zicht = g->viewport()->width();
    for (int c = K::Reken; c <= K::Omschrijving; ++c) {
        const int x = g->columnViewportPosition(c);
        EXPECT_GE(x, 0) << "column " << c << " scrolled away";
        EXPECT_LE(x + g->columnWidth(c), zicht) << "column " << c << " cut at the right";
    }
    // The balance list shows its lines whole.
    s.ToonRekeningSaldo(4300);
    auto* saldo = s.findChild<QTreeWidget*>("ListView6");
    ASSERT_TRUE(saldo && saldo->isVisible());
    const QFontMetrics m(saldo->font());
    for (int i = 0; i < saldo->topLevelItemCount(); ++i) {
        const QRect r = saldo->visualItemRect(saldo->topLevelItem(i));
        EXPECT_LE(r.bottom(), saldo->viewport()->height()) << "row " << i << " cut off";
        EXPECT_LE(m.horizontalAdvance(saldo->topLevelItem(i)->text(0)), saldo->viewport()->width())
            << saldo->topLevelItem(i)->text(0).toStdString();
    }
    // The digit 0 typed after the save opens the go-to box, apart from the labels under the grid.
    Typ("0");
    auto* box = s.findChild<QLineEdit*>("Text3");
    ASSERT_TRUE(box && box->isVisible()) << Staat(s).toStdString();
    for (QLabel* l : s.Label1) {
        if (l && l->isVisible() && !l->text().isEmpty()) {
            EXPECT_FALSE(box->geometry().intersects(l->geometry())) << l->text().toStdString();
        }
    }
}

TEST_F(KiezerTest, TheCostCentrePickerWithoutCostCentresPutsZeroIntoTheLineAtAnyKey) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    auto& s = Open("KAS");
    for (Qt::Key toets : {Qt::Key_Down, Qt::Key_X}) {
        SCOPED_TRACE(toets);
        if (s.MSHFlexGrid1->Rows() > 2 || s.MSHFlexGrid1->Row() > 1) {
            // The second round starts on a new line after the first one's save.
            ASSERT_EQ(Regels("KAS").size(), 1) << Staat(s).toStdString();
        }
        Toets(Qt::Key_Return);
        Cel("4300");
        Toets(Qt::Key_Return);
        Typ("7");
        Toets(Qt::Key_Return);
        auto* kiezer = Kiezer("frmKostenPlaatsNew");
        ASSERT_TRUE(kiezer && kiezer->isVisible()) << Staat(s).toStdString();
        EXPECT_TRUE(SchermZicht::Fouten(*kiezer).isEmpty())
            << SchermZicht::Fouten(*kiezer).join("; ").toStdString();
        auto* kg = kiezer->findChild<platform::FlexGrid*>("MSHFlexGrid1");
        const QString voor = QStringLiteral("rijen %1 rij %2 code '%3' actie '%4' focus %5")
                                 .arg(kg->Rows())
                                 .arg(kg->Row())
                                 .arg(kg->TextMatrix(kg->Row(), 0))
                                 .arg(HuidigeActie)
                                 .arg(SchermZicht::Naam(QApplication::focusWidget()));
        // Pressed in the picker; released, as on a real keyboard, where the keyboard is then.
        QTest::keyPress(QApplication::focusWidget(), toets);
        QTest::keyRelease(QApplication::focusWidget(), toets);
        EXPECT_FALSE(kiezer->isVisible()) << "any key closes the empty picker; " << voor.toStdString();
        EXPECT_EQ(Paneel3(), "U heeft nog geen kostenplaatsen ingevoerd.");
        const int r = s.MSHFlexGrid1->Row();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(r, K::KP), "0") << Staat(s).toStdString();
        // The line as the user sees it: the row overlay shows the same.
        ASSERT_TRUE(s.clsmshflexgrid.RijOverlay());
        EXPECT_EQ(s.clsmshflexgrid.RijOverlay()->TextMatrix(0, K::KP), "0");
        // The booking grid's box, which the cell gets back when the grid takes the keyboard
        // again, holds the same.
        if (s.MSHFlexGrid1->Col() == K::KP) {
            EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "0") << Staat(s).toStdString();
        }
        s.MSHFlexGrid1->setFocus();
        s.clsmshflexgrid.fg_leavecell();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(r, K::KP), "0") << Staat(s).toStdString();
        // Entry goes on with the date and the line is stored without a cost centre.
        s.MSHFlexGrid1->SetCol(K::Datum);
        GridKolomIndex = K::Datum;
        s.clsmshflexgrid.fg_EnterCell();
        s.clsmshflexgrid.EditBox()->setFocus();
        Cel("01032024");
        Cel("5,00");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        Cel("Koffie");
        if (toets == Qt::Key_Down) {
            EXPECT_EQ(Regels("KAS"), QStringList({"1:4300:500:0:0:0:0"})) << Staat(s).toStdString();
        }
    }
    EXPECT_EQ(Regels("KAS").size(), 2) << Staat(s).toStdString();
}
