// The keyboard road of a new user on the bookkeeping product: every screen opened as its menu
// opens it, the keys typed where the keyboard is (never put back by hand), then the keyboard,
// the stored rows and the texts in view checked.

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
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace module1ext;

namespace {

class ToetsenbordWegTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    }
    static platform::Database& db() { return *DatabaseVerbinding; }
    static QString Paneel() { return MDIForm1::Instance().PanelTekst(3); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        ASSERT_TRUE(SchermZicht::Toets(k, mod)) << "geen toetsenbord";
    }
    // Types text character by character where the keyboard is, as a user does.
    static void Typ(const QString& t) {
        for (QChar c : t) {
            QWidget* w = Focus();
            ASSERT_NE(w, nullptr) << "geen toetsenbord bij '" << QString(c).toStdString() << "'";
            QTest::keyClicks(w, QString(c));
            QApplication::processEvents();
        }
    }
    // The booking screen of a journal: menu "Boekingen", Down to its row, Enter.
    static frmBalans1New* OpenBoekingen(const QString& dagboek) {
        MDIForm1::Instance().MenuGekozen("mnuDagBoeken");
        QApplication::processEvents();
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        if (!lijst || !lijst->isVisible()) return nullptr;
        auto* g = lijst->MSHFlexGrid1;
        int doel = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == dagboek) doel = r;
        if (doel < 0) return nullptr;
        for (int n = 1; n < doel; ++n)
            SchermZicht::Toets(Qt::Key_Down);
        SchermZicht::Toets(Qt::Key_Return);
        auto* s = FormRegistry::Find<frmBalans1New>();
        return s && s->isVisible() ? s : nullptr;
    }
};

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
    EXPECT_EQ(s->clsmshflexgrid.EditBox()->text(), "7001");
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

// The cost-centre picker of the booking screen chooses with Enter: the line gets the code of the
// picker's row, the picker's rows stay as they were and the keyboard is back in the booking line.
TEST_F(ToetsenbordWegTest, TheCostCentrePickerChoosesWithEnterAndGivesTheKeyboardBack) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (1, 'Afdeling A'), (2, 'Afdeling B')"));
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
    ASSERT_TRUE(kiezer->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    auto* kg = kiezer->findChild<platform::FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(kg, nullptr);
    Toets(Qt::Key_Down);
    const QString gekozen = kg->TextMatrix(kg->Row(), 0).trimmed();
    ASSERT_FALSE(gekozen.isEmpty());
    Typ("x"); // no row's text
    Toets(Qt::Key_Return);
    EXPECT_FALSE(kiezer->isVisible());
    EXPECT_EQ(db().Scalar("SELECT group_concat(KPCODE || ':' || KPTEKST, ',') FROM (SELECT * FROM TABELJ ORDER BY KPCODE)")
                  .toString(),
              "1:Afdeling A,2:Afdeling B");
    EXPECT_EQ(g->TextMatrix(g->Row(), frmBalans1New::KP), gekozen);
    EXPECT_TRUE(s->isAncestorOf(Focus())) << SchermZicht::Naam(Focus()).toStdString();
    EXPECT_EQ(Focus(), s->clsmshflexgrid.EditBox());
    s->UnloadWithoutAsking();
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

// After a report over a wide report period, the booking screen still speaks of the booking
// period: its lines are those of the booking year.
TEST_F(ToetsenbordWegTest, TheBookingScreenNamesTheBookingPeriodNotTheReportPeriod) {
    ASSERT_TRUE(db().Exec("UPDATE TABELA SET VanDatum='01-01-1900', TotDatum='31-12-9999'"));
    Toets(Qt::Key_4); // the profit and loss statement of the report period, into the preview
    if (auto* p = FormRegistry::Find<frmPreview>(); p && p->isVisible()) Toets(Qt::Key_Escape);
    ASSERT_EQ(PeriodeTotDatum, "31-12-9999") << Paneel().toStdString();
    auto* s = OpenBoekingen("KAS");
    ASSERT_NE(s, nullptr) << Paneel().toStdString();
    const QString verwacht = QStringLiteral("%1 tot en met %2").arg(BoekingsPeriodeVan, BoekingsPeriodeTot);
    EXPECT_TRUE(Paneel().contains(verwacht) || Paneel() == "Dit betreft boekingen over het hele jaar.")
        << Paneel().toStdString();
    EXPECT_FALSE(Paneel().contains("9999")) << Paneel().toStdString();
    EXPECT_TRUE(s->Caption().contains("Boekingsperiode:  " + BoekingsPeriodeVan)) << s->Caption().toStdString();
    s->UnloadWithoutAsking();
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

// The journal check's difference list opens in view at a size that shows its columns; a key
// closes it and the next key is the home screen's menu again.
TEST_F(ToetsenbordWegTest, TheJournalCheckOpensInViewAtItsSizeAndGivesTheKeyboardBack) {
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET bedrag = bedrag + 12345 WHERE reken = "
                          "(SELECT TegenReken FROM TABELC WHERE trim(BOEK)='KAS')"));
    Toets(Qt::Key_F5);
    auto* c = qobject_cast<Form*>(FormRegistry::FindByName(QString(SchermNaam::frmControleRekeningenNew)));
    ASSERT_TRUE(c && c->isVisible()) << Paneel().toStdString();
    EXPECT_TRUE(SchermZicht::Fouten(*c).isEmpty()) << SchermZicht::Fouten(*c).join("; ").toStdString();
    auto* g = c->findChild<platform::FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(g, nullptr);
    EXPECT_GE(g->width(), g->columnWidth(0) + g->columnWidth(1));
    EXPECT_GE(g->height(), 3 * g->rowHeight(0));
    EXPECT_GT(c->SubWindow()->x() + c->SubWindow()->y(), 0) << "not at the top left corner";
    EXPECT_EQ(g->TextMatrix(1, 0).trimmed(), "KAS");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
    Toets(Qt::Key_B);
    auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_TRUE(lijst && lijst->isVisible()) << SchermZicht::Naam(Focus()).toStdString();
}

} // namespace

namespace {

// The first character typed in a cell replaces its text, as in a spreadsheet (also a character
// outside ASCII); the text stands selected until then. F2 keeps it for editing.
TEST_F(ToetsenbordWegTest, TheFirstKeyInACellReplacesItsTextAndF2KeepsIt) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCODE, KPTEKST) VALUES (1, 'Telefoon en internet'), "
                          "(2, 'Kantoor')"));
    MDIForm1::Instance().MenuGekozen("mnuGrootboekRekeningenKostenPlaats");
    QApplication::processEvents();
    Form* s = qobject_cast<Form*>(FormRegistry::FindByName("frmKostenPlaatsNew"));
    ASSERT_TRUE(s && s->isVisible()) << Paneel().toStdString();
    auto* wijzigen = s->findChild<QAbstractButton*>("Command1(3)");
    ASSERT_NE(wijzigen, nullptr);
    auto naam = [&](int code) {
        return db().Scalar("SELECT KPTEKST FROM TABELJ WHERE KPCODE=?", {code}).toString();
    };
    auto* box = qobject_cast<QLineEdit*>(Focus());

    // Row 1: "Telefoon" over "Telefoon en internet".
    QTest::mouseClick(wijzigen, Qt::LeftButton);
    box = qobject_cast<QLineEdit*>(Focus());
    ASSERT_NE(box, nullptr) << SchermZicht::Naam(Focus()).toStdString();
    EXPECT_EQ(box->text(), "Telefoon en internet");
    EXPECT_EQ(box->selectedText(), "Telefoon en internet") << "the text the first key replaces stands selected";
    Typ("Telefoon");
    Toets(Qt::Key_Return);
    EXPECT_EQ(naam(1), "Telefoon") << Paneel().toStdString();

    // Row 2: a first character outside ASCII replaces as well.
    Toets(Qt::Key_Down);
    QTest::mouseClick(wijzigen, Qt::LeftButton);
    Typ("Über");
    Toets(Qt::Key_Return);
    EXPECT_EQ(naam(2), "Über") << Paneel().toStdString();

    // F2 keeps the text: what is typed follows it.
    QTest::mouseClick(wijzigen, Qt::LeftButton);
    Toets(Qt::Key_F2);
    Typ(" café");
    Toets(Qt::Key_Return);
    EXPECT_EQ(naam(2), "Über café") << Paneel().toStdString();
    EXPECT_EQ(db().Scalar("SELECT count(*) FROM TABELJ").toInt(), 2);
}

} // namespace
