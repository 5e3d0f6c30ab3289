#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/module1ext_Grootboeken.h"
#include "shell/FormRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;
using S = frmGrootboekGroepenNew;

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
    S& Open() {
        Kies("mnuGrootboekgroepen");
        auto& s = FormRegistry::Get<S>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static void Druk(S& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    static void Naar(S& s, int rij) {
        s.MSHFlexGrid1->SetRow(rij);
        s.clsmshflexgrid.fg_EnterCell();
        s.clsmshflexgrid.fg_GotFocus();
    }
    // The kind as the drop-down leaves it in the cell, then Enter.
    static void Soort(S& s, const QString& tekst) {
        s.MSHFlexGrid1->SetTextMatrix(s.MSHFlexGrid1->Row(), S::Rekensoort, tekst);
        s.clsmshflexgrid.fg_EnterCell();
        Toets(Qt::Key_Return);
    }
    static void Vervang(const QString& tekst) {
        for (int i = 0; i < 32; ++i)
            Toets(Qt::Key_Backspace);
        Typ(tekst);
        Toets(Qt::Key_Return);
    }
    QString Naam(const char* soort, int nr) {
        return db().Scalar("SELECT groep_naam FROM TABELG WHERE reken_soor=? AND groep_num=?", {soort, nr}).toString();
    }
    QString Staat(S& s) {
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
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, S::Rekensoort), "K");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, S::GroepsNr), "40");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, S::Groepsnaam), "Huisvesting");
}

TEST_F(frmGrootboekGroepenNewTest, Group91AndGroupsInUseAreNotDeleted) {
    auto& s = Open();
    Naar(s, 4); // P 91
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.");
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.");
    EXPECT_EQ(HuidigeActie, "");
    Naar(s, 2); // K 40, used by account 4000
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen.");
    Druk(s, 2);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG"), 4);
    // A free group needs two presses in a row.
    Naar(s, 3); // K 41
    Druk(s, 2);
    EXPECT_EQ(Paneel3(), "De grootboekgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.");
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG"), 4);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Aantal("SELECT count(*) FROM TABELG WHERE groep_num=41"), 0);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 4);
}

TEST_F(frmGrootboekGroepenNewTest, AGroupInUseOnlyGetsANewName) {
    auto& s = Open();
    Naar(s, 2);
    Druk(s, 3);
    EXPECT_EQ(Paneel3(), "De RekeningSoort-en groep kan niet gewijzigd, omdat die voorkomt in de grootboekrekeningen.");
    EXPECT_EQ(HuidigeActie, "Wijzigen");
    Toets(Qt::Key_Return); // kind
    Toets(Qt::Key_Return); // number
    Vervang("Huur & O'Brien");
    EXPECT_EQ(Naam("K", 40), "Huur & O'Brien") << Staat(s).toStdString();
}



