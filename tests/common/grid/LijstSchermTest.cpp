// The shared base of the list screens, through its example screen: opened by name as a menu
// does, worked with real keys, closed and opened again.
#include "VoorbeeldScherm.h"

#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace module1ext;

namespace {

class LijstSchermTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        MDIForm1::Instance().Tag = "frmBoekhouding";
        MDIForm1::Instance().show();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        DatabaseVerbinding = std::make_unique<platform::Database>();
        ASSERT_TRUE(
            DatabaseVerbinding->Open(ScratchPath("kp.db"), platform::Database::OpenMode::CreateIfMissing));
        ASSERT_TRUE(DatabaseVerbinding->Exec("CREATE TABLE TABELJ (KPCODE INTEGER, KPTEKST TEXT)"));
        ASSERT_TRUE(
            DatabaseVerbinding->Exec("INSERT INTO TABELJ VALUES (20, 'Werkplaats'), (10, 'Kantoor')"));
        MenuRoute::RegistreerScherm<frmVoorbeeldNew>(QStringLiteral("frmVoorbeeldNew"));
        HuidigeMenuKnop = "menuknop75";
    }
    frmVoorbeeldNew& Open() {
        EXPECT_TRUE(MenuRoute::ToonScherm(QStringLiteral("frmVoorbeeldNew")));
        auto& s = FormRegistry::Get<frmVoorbeeldNew>();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static void Toets(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Typ(const char* tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
};

TEST_F(LijstSchermTest, DeclaredColumnsAreLaidOutAndFilledFromTheCursor) {
    auto& s = Open();
    auto* g = s.MSHFlexGrid1;
    ASSERT_EQ(g->Cols(), frmVoorbeeldNew::AantalKolommen);
    EXPECT_EQ(g->TextMatrix(0, frmVoorbeeldNew::Omschrijving), "Omschrijving");
    EXPECT_EQ(g->ColWidth(frmVoorbeeldNew::Omschrijving), 3000);
    EXPECT_EQ(g->ColAlignment(frmVoorbeeldNew::Code), platform::FlexGrid::flexAlignRightCenter);
    EXPECT_EQ(g->ColData(frmVoorbeeldNew::Omschrijving), 30);
    EXPECT_EQ(g->ColWidth(frmVoorbeeldNew::ID), 1); // the key is there but not seen
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, frmVoorbeeldNew::Omschrijving), "Kantoor");
    EXPECT_EQ(g->TextMatrix(2, frmVoorbeeldNew::ID), "20");
    EXPECT_TRUE(LijstModus); // the screen's own state
    EXPECT_TRUE(KeyPreview(s));
    // The grid comes first in the screen's tab order, the edit box right after it.
    auto volgende = [&](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (w != &s && !(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(volgende(&s), g);
    EXPECT_EQ(volgende(g), s.clsmshflexgrid.EditBox());
}

TEST_F(LijstSchermTest, ButtonLetterThenTypingThenEnterSavesTheRow) {
    auto& s = Open();
    ASSERT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
    Toets(Qt::Key_W); // the letter of "&Wijzigen" moves the focus to that button
    ASSERT_EQ(QApplication::focusWidget(), s.Knop(3));
    Toets(Qt::Key_Return); // Enter presses it: the row opens in its text column
    ASSERT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
    Typ("Balie");
    Toets(Qt::Key_Return);
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT KPTEKST FROM TABELJ WHERE KPCODE = 10").toString(), "Balie");
    EXPECT_EQ(HuidigeActie, ""); // the row is done
}

TEST_F(LijstSchermTest, EscClosesAndEveryOpeningAttachesAfresh) {
    for (int keer = 0; keer < 3; ++keer) {
        SCOPED_TRACE(keer);
        auto& s = Open();
        EXPECT_EQ(s.findChildren<QLineEdit*>("tbFgEdit1").size(), 1);
        EXPECT_EQ(s.findChildren<QWidget*>("fgFgEdit1").size(), 1);
        EXPECT_EQ(s.findChildren<QLineEdit*>().size(), 1); // no stale box beside it
        Toets(Qt::Key_Escape);
        EXPECT_FALSE(s.IsLoaded());
        EXPECT_EQ(s.clsmshflexgrid.FlexGridControl(), nullptr);
    }
}

// A screen that sees every key first (key preview) and keeps F2 for itself.
class frmVoorbeeldMetVoorvertoning : public frmVoorbeeldNew {
  public:
    void Form_KeyDown(int& KeyCode, int) override {
        gezien.push_back(KeyCode);
        if (KeyCode == 113) KeyCode = 0;
    }
    std::vector<int> gezien;
};

TEST_F(LijstSchermTest, TheScreenSeesEveryKeyFirstAndMayKeepOne) {
    MenuRoute::RegistreerScherm<frmVoorbeeldMetVoorvertoning>(QStringLiteral("frmVoorbeeldMetVoorvertoning"));
    ASSERT_TRUE(MenuRoute::ToonScherm(QStringLiteral("frmVoorbeeldMetVoorvertoning")));
    auto& s = FormRegistry::Get<frmVoorbeeldMetVoorvertoning>();
    s.clsmshflexgrid.fg_GotFocus();
    RegelOpen = true;
    Toets(Qt::Key_F2); // the grid would close the row for typing; the screen keeps the key
    EXPECT_TRUE(RegelOpen);
    Toets(Qt::Key_Down); // any other key goes on to the grid
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 2);
    EXPECT_EQ(s.gezien, (std::vector<int>{113, 40}));
}

TEST_F(LijstSchermTest, F1ShowsTheScreensHelpTopic) {
    QString bestand, onderwerp;
    MenuRoute::ToonHelp = [&](const QString& b, const QString& o) { bestand = b, onderwerp = o; };
    Open();
    Toets(Qt::Key_F1);
    EXPECT_EQ(bestand, "KELHELP.chm");
    EXPECT_EQ(onderwerp, "KELKostenplaatsen.htm");
}

} // namespace
