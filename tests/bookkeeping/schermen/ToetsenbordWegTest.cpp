// The keyboard road of a new user on the bookkeeping product: every screen opened as its menu
// opens it, the keys typed where the keyboard is (never put back by hand), then the keyboard,
// the stored rows and the texts in view checked.

#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "common/output/frmPreview.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"
#include "bookkeeping/schermen/BoekhoudingWegTest.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QMenu>
#include <QTest>

using namespace module1ext;

namespace {

class ToetsenbordWegTest : public BoekhoudingWegTest {};

TEST_F(ToetsenbordWegTest, TheBookingScreenOpensWithTheKeyboardInTheNewLinesAccountCell) {
    const QString naam1800 = db().Scalar("SELECT naam FROM TABELR WHERE reken=1800").toString();
    auto* s = OpenBoekingen("KAS");
    ASSERT_NE(s, nullptr) << Paneel().toStdString();
    auto* g = s->MSHFlexGrid1;
    const int nieuw = g->Rows() - 1;
    EXPECT_EQ(g->Row(), nieuw);
    EXPECT_EQ(g->Col(), frmBalans1New::Reken);
    ASSERT_NE(s->clsmshflexgrid.EditBox(), nullptr);
    EXPECT_EQ(Focus(), s->clsmshflexgrid.EditBox()) << SchermZicht::Naam(Focus()).toStdString();
    Typ("7001");
    Toets(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(nieuw, frmBalans1New::Reken), "7001") << Paneel().toStdString();
    EXPECT_EQ(g->TextMatrix(nieuw, frmBalans1New::NaamRekening), "Inkopen groep 1");
    EXPECT_TRUE(s->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    EXPECT_EQ(db().Scalar("SELECT naam FROM TABELR WHERE reken=1800").toString(), naam1800)
        << "a chart row was edited";
    s->UnloadWithoutAsking();
}

} // namespace

namespace {

// A screen opened from the home screen's one-key menu and closed with Esc gives the keyboard back
// to the home screen: the next key is the menu's again.
TEST_F(ToetsenbordWegTest, AfterAScreenClosesWithEscTheHomeScreensOneKeyMenuTakesTheNextKey) {
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    for (Qt::Key k : {Qt::Key_C, Qt::Key_X, Qt::Key_K}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        Form* voor = nullptr;
        Toets(k);
        for (QObject* o : FormRegistry::All())
            if (auto* f = qobject_cast<Form*>(o); f && f != &thuis && IsZichtbaar(*f)) voor = f;
        ASSERT_NE(voor, nullptr) << "the key opened nothing; " << Paneel().toStdString();
        ASSERT_TRUE(voor->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
        Toets(Qt::Key_Escape);
        if (IsZichtbaar(*voor)) Toets(Qt::Key_Escape); // a screen may ask once
        ASSERT_TRUE(WachtTot([&] { return !IsZichtbaar(*voor); }, 1000))
            << SchermZicht::Naam(voor).toStdString() << " stays; keyboard on "
            << SchermZicht::Naam(Focus()).toStdString();
        EXPECT_TRUE(Focus() == &thuis || thuis.isAncestorOf(Focus()))
            << "keyboard on " << SchermZicht::Naam(Focus()).toStdString();
        Toets(Qt::Key_B); // "Boekingen"
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        ASSERT_TRUE(lijst && lijst->isVisible()) << "the menu key did nothing; " << Paneel().toStdString();
        EXPECT_TRUE(lijst->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_TRUE(WachtTot([&] { return !lijst->isVisible(); }, 1000));
    }
}

} // namespace



namespace {

// The journal list opens at least at its design size (600 by 333 pixels with its frame) from
// every menu that opens it.
TEST_F(ToetsenbordWegTest, TheJournalListOpensAtItsDesignSizeFromEveryMenu) {
    for (const char* item :
         {"mnuDagBoeken", "mnuFacturenControleFacturen", "mnuTeleBanking", "mnuAfdrukkenDagBoeken"}) {
        SCOPED_TRACE(item);
        MDIForm1::Instance().MenuGekozen(item);
        QApplication::processEvents();
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        ASSERT_TRUE(lijst && lijst->isVisible()) << Paneel().toStdString();
        ASSERT_NE(lijst->SubWindow(), nullptr);
        EXPECT_GE(lijst->SubWindow()->width(), 600);
        EXPECT_GE(lijst->SubWindow()->height(), 333);
        EXPECT_TRUE(SchermZicht::Fouten(*lijst).isEmpty()) << SchermZicht::Fouten(*lijst).join("; ").toStdString();
        Toets(Qt::Key_Escape);
        ASSERT_TRUE(WachtTot([&] { return !lijst->isVisible(); }, 1000));
    }
}

} // namespace



namespace {

// The print preview takes the keyboard as it opens: PgDn and PgUp turn its pages and Esc closes
// it without a click first.
TEST_F(ToetsenbordWegTest, ThePrintPreviewTakesTheKeyboardWhenItOpens) {
    MDIForm1::Instance().MenuGekozen("mnuAfdrukkenRekeningenSchema");
    QApplication::processEvents();
    auto* p = FormRegistry::Find<frmPreview>();
    ASSERT_TRUE(p && p->isVisible()) << Paneel().toStdString();
    EXPECT_TRUE(Focus() == p || p->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    if (p->TabPreview->count() > 1) { // the pages turn with the keyboard
        Toets(Qt::Key_PageDown);
        EXPECT_EQ(p->TabPreview->currentIndex(), 1);
        Toets(Qt::Key_PageUp);
        EXPECT_EQ(p->TabPreview->currentIndex(), 0);
    }
    Toets(Qt::Key_Escape);
    EXPECT_TRUE(WachtTot([&] { return !p->isVisible(); }, 1000)) << SchermZicht::Naam(Focus()).toStdString();
}

// With no cost centres at all the picker says so, puts 0 into the line and the keyboard goes
// back to the booking line: Tab stays on the booking screen.
TEST_F(ToetsenbordWegTest, AfterTheEmptyCostCentrePickerTheKeyboardIsBackInTheBookingLine) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    auto* s = OpenBoekingen("KAS");
    ASSERT_NE(s, nullptr) << Paneel().toStdString();
    auto* g = s->MSHFlexGrid1;
    if (g->Col() == frmBalans1New::Regel) Toets(Qt::Key_Return);
    Typ("4300");
    Toets(Qt::Key_Return);
    for (int n = 0; n < 6 && g->Col() < frmBalans1New::KP && g->Col() > frmBalans1New::Regel; ++n)
        Toets(Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmBalans1New::KP) << Paneel().toStdString();
    Typ("7");
    Toets(Qt::Key_Return);
    Form* kiezer = qobject_cast<Form*>(FormRegistry::FindByName("frmKostenPlaatsNew"));
    ASSERT_TRUE(kiezer && kiezer->isVisible()) << Paneel().toStdString();
    Toets(Qt::Key_Down);
    EXPECT_FALSE(kiezer->isVisible());
    EXPECT_EQ(Paneel(), "U heeft nog geen kostenplaatsen ingevoerd.");
    EXPECT_EQ(g->TextMatrix(g->Row(), frmBalans1New::KP), "0");
    EXPECT_EQ(Focus(), s->clsmshflexgrid.EditBox()) << SchermZicht::Naam(Focus()).toStdString();
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    s->UnloadWithoutAsking();
}

} // namespace

namespace {

// The cost-centre picker chooses with Enter: a digit typed in it edits none of its rows, Down
// moves to the next cost centre, Enter writes that one's code into the booking line and the
// keyboard is back in the line without a click.
TEST_F(ToetsenbordWegTest, TheCostCentrePickerChoosesWithEnterAndGivesTheKeyboardBackToTheLine) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (11, 'Afdeling A'), (12, 'Café 🍞')"));
    const auto kostenPlaatsen = [&] {
        QStringList uit;
        auto q = db().Query("SELECT KPCODE, KPTEKST FROM TABELJ ORDER BY KPCODE");
        while (q && q->next()) uit << q->value(0).toString() + ":" + q->value(1).toString();
        return uit;
    };
    const QStringList voor = kostenPlaatsen();
    auto* s = OpenBoekingen("KAS");
    ASSERT_NE(s, nullptr) << Paneel().toStdString();
    auto* g = s->MSHFlexGrid1;
    Typ("4300");
    Toets(Qt::Key_Return);
    for (int n = 0; n < 6 && g->Col() < frmBalans1New::KP && g->Col() > frmBalans1New::Regel; ++n)
        Toets(Qt::Key_Return);
    ASSERT_EQ(g->Col(), frmBalans1New::KP) << Paneel().toStdString();
    Typ("7"); // no such cost centre: the picker opens
    Toets(Qt::Key_Return);
    Form* kiezer = qobject_cast<Form*>(FormRegistry::FindByName("frmKostenPlaatsNew"));
    ASSERT_TRUE(kiezer && kiezer->isVisible()) << Paneel().toStdString();
    ASSERT_TRUE(kiezer->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    auto* kg = kiezer->findChild<platform::FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(kg, nullptr);
    ASSERT_EQ(kg->TextMatrix(kg->Row(), 0).trimmed(), "11");
    const auto rijen = [&] {
        QStringList t;
        for (int r = 1; r < kg->Rows(); ++r)
            t << kg->TextMatrix(r, 0).trimmed() + ":" + kg->TextMatrix(r, 1).trimmed();
        return t;
    };
    const QStringList aangeboden = rijen();
    Toets(Qt::Key_Right);
    Typ("1"); // once this edited the row under the cursor
    EXPECT_EQ(rijen(), aangeboden);
    Toets(Qt::Key_Down);
    ASSERT_TRUE(kiezer->isVisible()) << Paneel().toStdString();
    EXPECT_EQ(kg->TextMatrix(kg->Row(), 0).trimmed(), "12");
    Toets(Qt::Key_Return);
    EXPECT_FALSE(kiezer->isVisible()) << "Enter did not choose; " << Paneel().toStdString();
    EXPECT_EQ(g->TextMatrix(g->Row(), frmBalans1New::KP), "12") << Paneel().toStdString();
    EXPECT_EQ(kostenPlaatsen(), voor) << "the picker edited a cost centre";
    EXPECT_TRUE(s->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    EXPECT_EQ(Focus(), s->clsmshflexgrid.EditBox()) << SchermZicht::Naam(Focus()).toStdString();
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(s->isVisible() && s->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    s->UnloadWithoutAsking();
}

} // namespace

namespace {

// The home screen's count of booking lines counts the lines a new invoice stored once the user
// is back there, the invoice screens closed with Esc.
TEST_F(ToetsenbordWegTest, TheHomeScreensLineCountFollowsTheInvoicesStored) {
    ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 40, "Jansen"));
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    const auto telling = [&] {
        return db().Scalar("SELECT count(*) FROM TABELB").toString() + " boekingsregels";
    };
    const auto getoond = [&] { return thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Boekingsregels, 0); };
    ASSERT_EQ(getoond(), telling());
    const QString voor = telling();
    MDIForm1::Instance().MenuGekozen("mnuDagBoeken");
    QApplication::processEvents();
    auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
    ASSERT_TRUE(lijst && lijst->isVisible()) << Paneel().toStdString();
    for (int r = 1; r < lijst->MSHFlexGrid1->Rows(); ++r)
        if (lijst->MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == "FAKTUU")
            while (lijst->MSHFlexGrid1->Row() < r)
                Toets(Qt::Key_Down);
    ASSERT_EQ(lijst->MSHFlexGrid1->TextMatrix(lijst->MSHFlexGrid1->Row(), frmDagBoekenNew::Dagboek), "FAKTUU");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return); // the proposed invoice number
    Typ("40");
    Toets(Qt::Key_Return);
    Toets(Qt::Key_Return); // delivered to the same debtor
    Typ(QString(BoekingsPeriodeVan).remove('-'));
    Toets(Qt::Key_Return);
    Typ("Levering");
    Toets(Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return telling() != voor; }, 2000)) << Paneel().toStdString();
    for (int i = 0; i < 8 && !(Focus() == &thuis || thuis.isAncestorOf(Focus())); ++i)
        Toets(Qt::Key_Escape);
    ASSERT_TRUE(Focus() == &thuis || thuis.isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    EXPECT_EQ(getoond(), telling());
}

} // namespace

namespace {

// A menu the home screen's key pops up has its first item ready: one Enter chooses it, as in a
// menu opened from the bar by its letter.
TEST_F(ToetsenbordWegTest, OneEnterChoosesTheFirstItemOfAMenuOpenedByAHomeScreenKey) {
    for (auto [toets, menu] : {std::pair{Qt::Key_M, "mnuMutaties"}, std::pair{Qt::Key_P, "mnuPeriodeCijfers"}}) {
        SCOPED_TRACE(menu);
        QMenu* m = MDIForm1::Instance().Menu(QString::fromLatin1(menu));
        ASSERT_NE(m, nullptr);
        QAction* eerste = nullptr;
        for (QAction* a : m->actions())
            if (!eerste && a->isVisible() && a->isEnabled() && !a->isSeparator()) eerste = a;
        ASSERT_NE(eerste, nullptr);
        bool gekozen = false;
        auto verbinding = QObject::connect(eerste, &QAction::triggered, [&] { gekozen = true; });
        Toets(toets);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_EQ(popup, m) << "the key opened no menu; " << Paneel().toStdString();
        QTest::keyClick(popup, Qt::Key_Return); // the open menu holds the keyboard
        QApplication::processEvents();
        EXPECT_TRUE(gekozen) << "Enter chose nothing";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
        QObject::disconnect(verbinding);
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        auto& thuis = FormRegistry::Get<frmBoekhouding>();
        for (QObject* o : FormRegistry::All())
            if (auto* f = qobject_cast<Form*>(o); f && f != &thuis && IsZichtbaar(*f)) f->UnloadWithoutAsking();
        QApplication::processEvents();
    }
}

} // namespace
