#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using Ggn = frmGrootboekGroepenNew;

class frmGrootboekGroepenNewTest : public LedgerSchermTest {
  protected:
    void SetUp() override {
        LedgerSchermTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELG"));
        Groep("A", 10, "Liquide middelen");
        Groep("K", 40, "Huisvesting");
        Groep("K", 41, "Kantoor");
        Groep("P", 91, "Saldo BTW-Rekeningen");
        Rek({4000, "Huur", "K", 40});
    }
    Ggn& Open() {
        Kies("mnuGrootboekgroepen");
        auto& s = FormRegistry::Get<Ggn>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static void Druk(Ggn& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    static void Naar(Ggn& s, int rij) {
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
    }
    // The kind chosen from the drop-down that Down opens (0 "A Activa", 1 "K Kosten", ...), then
    // Enter on to the number.
    static void Soort(int index) {
        Toets(Qt::Key_Down);
        for (int i = 0; i < index; ++i)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
    }
    static void Vervang(const QString& tekst) {
        for (int i = 0; i < 32; ++i)
            Toets(Qt::Key_Backspace);
        Typ(tekst);
        Toets(Qt::Key_Return);
    }
    QString Naam(const char* soort, int nr) {
        return db()
            .Scalar("SELECT groep_naam FROM TABELG WHERE reken_soor=? AND groep_num=?", {soort, nr})
            .toString();
    }
    QString Staat(Ggn& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' tekst '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3());
    }
};

TEST_F(frmGrootboekGroepenNewTest, ListsAllGroupsFromTheMenu) {
    auto& s = Open();
    EXPECT_EQ(s.Caption(), "GrootboekGroepen");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 5);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Ggn::Rekensoort), "K");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Ggn::GroepsNr), "40");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Ggn::Groepsnaam), "Huisvesting");
}

TEST_F(frmGrootboekGroepenNewTest, Group91AndGroupsInUseAreNotDeleted) {
    auto& s = Open();
    Naar(s, 4); // P 91
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.");
    Druk(s, 3);
    EXPECT_EQ(Paneel3(),
              "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.");
    EXPECT_EQ(HuidigeActie, "");
    Naar(s, 2); // K 40, used by account 4000
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen.");
    Druk(s, 2);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG"), 4);
    // A free group needs two presses in a row.
    Naar(s, 3); // K 41
    Druk(s, 2);
    EXPECT_EQ(Paneel3(),
              "De grootboekgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG"), 4);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG WHERE groep_num=41"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 4);
}

TEST_F(frmGrootboekGroepenNewTest, AGroupInUseOnlyGetsANewName) {
    auto& s = Open();
    Naar(s, 2);
    Druk(s, 3);
    EXPECT_EQ(Paneel3(),
              "De RekeningSoort-en groep kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.");
    EXPECT_EQ(HuidigeActie, "Wijzigen");
    Toets(Qt::Key_Return); // kind
    Toets(Qt::Key_Return); // number
    Vervang("Huur & O'Brien");
    EXPECT_EQ(Naam("K", 40), "Huur & O'Brien") << Staat(s).toStdString();
}

TEST_F(frmGrootboekGroepenNewTest, AFreeGroupMovesToANewKindAndNumber) {
    auto& s = Open();
    Naar(s, 3); // K 41 Kantoor
    Druk(s, 3);
    Soort(0);
    Vervang("12");
    Vervang("Bank");
    EXPECT_EQ(Naam("A", 12), "Bank") << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG WHERE reken_soor='K' AND groep_num=41"), 0);
}

// Only the row's own kind and number may be typed again: a change of the kind alone onto a pair
// that exists is refused like a change of the number.
TEST_F(frmGrootboekGroepenNewTest, AChangeOntoAnExistingGroupIsRefusedAlsoWhenOnlyTheKindChanges) {
    Groep("A", 41, "Kas");
    auto& s = Open();
    // A 10, A 41, K 40, K 41, P 91: change K 41 into A 41.
    Naar(s, 4);
    Druk(s, 3);
    Soort(0);
    Vervang("41");
    EXPECT_EQ(Paneel3(), "Het rekeningnummer 41 kan niet gewijzigd worden want komt al voor in de boekingen.")
        << Staat(s).toStdString();
    EXPECT_EQ(Naam("K", 41), "Kantoor");
    EXPECT_EQ(Naam("A", 41), "Kas");
}

TEST_F(frmGrootboekGroepenNewTest, ANewGroupIsStoredAndEscOnAnUnsavedRowTouchesNoStoredGroup) {
    Groep("K", 0, "Nul bewaard");
    auto& s = Open();
    Druk(s, 1);
    EXPECT_EQ(Paneel3(), "Druk nu op Pijl-neer om een letter uit de lijst te selecteren.")
        << Staat(s).toStdString();
    const int rijen = s.MSHFlexGrid1->Rows();
    Soort(1);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), Ggn::Rekensoort), "K")
        << Staat(s).toStdString();
    Typ("42");
    Toets(Qt::Key_Return);
    Typ("Auto");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), "Er is een nieuwe grootboekgroep aangemaakt.") << Staat(s).toStdString();
    EXPECT_EQ(Naam("K", 42), "Auto");
    // The kind's drop-down closed with its choice: it covers no row of the list after the save.
    QComboBox* soort = s.clsmshflexgrid.ComboBox();
    EXPECT_FALSE(soort && soort->isVisible()) << Staat(s).toStdString();
    // A second new row left with Esc goes from the grid only.
    Druk(s, 1);
    Toets(Qt::Key_Escape);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), rijen) << Staat(s).toStdString();
    EXPECT_EQ(Naam("K", 0), "Nul bewaard");
}

TEST_F(frmGrootboekGroepenNewTest, CtrlLeavesTheChangeButtonOfTheGroupList) {
    auto& s = Open();
    Toets(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(s.Knop(3)->text(), "&Wijzigen") << Staat(s).toStdString();
}

// A group that accounts use, changed: every key typed into its kind or its number (the first one
// that would replace the cell, a digit, a letter, Backspace) is refused with the reason, the cells
// keep what is stored, and only the name is stored.
TEST_F(frmGrootboekGroepenNewTest, AGroupInUseRefusesEveryKeyTypedIntoItsKindOrNumber) {
    const QString inGebruik = "Deze rekening kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.";
    auto& s = Open();
    Naar(s, 2); // K 40, used by account 4000
    Druk(s, 3);
    ASSERT_EQ(HuidigeActie, "Wijzigen");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Ggn::Rekensoort) << Staat(s).toStdString();
    for (const char* toets : {"p", "4"}) {
        Typ(toets);
        EXPECT_EQ(Paneel3(), inGebruik) << toets << " " << Staat(s).toStdString();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Ggn::Rekensoort), "K") << Staat(s).toStdString();
    }
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Ggn::GroepsNr) << Staat(s).toStdString();
    MDIForm1::Instance().VerwijderMededeling();
    Typ("47");
    EXPECT_EQ(Paneel3(), inGebruik) << Staat(s).toStdString();
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "40") << Staat(s).toStdString();
    Toets(Qt::Key_Backspace);
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "40") << Staat(s).toStdString();
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Ggn::Groepsnaam) << Staat(s).toStdString();
    Vervang("Huur en kantoor");
    EXPECT_EQ(Naam("K", 40), "Huur en kantoor") << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG WHERE groep_num=47"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Ggn::GroepsNr), "40");
}

// A free group changed while an account takes it into use (another program on the same
// administration): the save stores the new name only, and the number typed goes back, said.
TEST_F(frmGrootboekGroepenNewTest, AGroupTakenIntoUseWhileItIsChangedKeepsItsNumber) {
    auto& s = Open();
    Naar(s, 3); // K 41, free
    Druk(s, 3);
    Toets(Qt::Key_Return); // the kind
    Vervang("47");
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Ggn::Groepsnaam) << Staat(s).toStdString();
    Rek({4100, "Telefoon", "K", 41});
    Vervang("Kantoorkosten");
    EXPECT_EQ(Naam("K", 41), "Kantoorkosten") << Staat(s).toStdString();
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG WHERE groep_num=47"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, Ggn::GroepsNr), "41");
    EXPECT_EQ(Paneel3(), "Deze rekening kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.");
}

// The kind's drop-down keeps its design width; its list opens wide enough to show every kind whole.
TEST_F(frmGrootboekGroepenNewTest, TheKindListOpensWideEnoughToReadEveryKind) {
    auto& s = Open();
    Druk(s, 1);
    Toets(Qt::Key_Down);
    QComboBox* cb = s.clsmshflexgrid.ComboBox();
    ASSERT_TRUE(cb && cb->view()->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(cb->width(), platform::Twips::ToPixels(2500));
    QAbstractItemView* lijst = cb->view();
    ASSERT_EQ(cb->count(), 6);
    for (int i = 0; i < cb->count(); ++i)
        EXPECT_GE(lijst->viewport()->width(), lijst->sizeHintForIndex(lijst->model()->index(i, 0)).width())
            << cb->itemText(i).toStdString();
    cb->hidePopup();
}
