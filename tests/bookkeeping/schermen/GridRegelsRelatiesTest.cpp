// The grid rules of the relation screens and the VAT per account that no other road of their own
// shows: each screen opened as its menu opens it, the keys typed as a user types them, and what
// the screen then shows or stores.

#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/schermen/GridRegelsHulp.h"
#include "bookkeeping/schermen/GridRegelsPostenTest.h"
#include "bookkeeping/schermen/VoorkeurenDcsTest.h"
#include "bookkeeping/vat/BTWSchermTestHelpers.h"
#include "bookkeeping/vat/frmBTWIndelingNew.h"
#include "shell/FormRegistry.h"
#include "support/WachtTot.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace module1ext;

namespace {

// --- The open-items lists: every moving key brings the relation of the row it lands on ----------

TEST_F(GridRegelsBoekPostenTest, EveryMovingKeyShowsTheRelationOfTheRowItLandsOn) {
    const struct {
        const char* item;
        std::function<LijstScherm&()> scherm;
        std::function<QString()> getoond; // what the screen shows of its row's relation
        QString eerste, tweede;           // for the first and the second row
    } gevallen[] = {
        {"mnuCrediteurenPosten", []() -> LijstScherm& { return FormRegistry::Get<frmPostenNew>(); },
         [] { return FormRegistry::Get<frmPostenNew>().Caption(); }, "Posten crediteuren 5",
         "Posten crediteuren 6"},
        {"mnuDebiteurenAlleRelatiesPosten",
         []() -> LijstScherm& { return FormRegistry::Get<frmAlleRelatiesPostenNew>(); },
         [] { return FormRegistry::Get<frmAlleRelatiesPostenNew>().MSHFlexGrid2->TextMatrix(0, 0).trimmed(); },
         "Café Zeven", "Grootklant Noël ☕"},
    };
    // Each key with the row it lands on: the arrows, then Home and PageUp back to the first row.
    const std::pair<Qt::Key, int> toetsen[] = {{Qt::Key_Down, 2}, {Qt::Key_Up, 1},     {Qt::Key_Down, 2},
                                               {Qt::Key_Home, 1}, {Qt::Key_Down, 2}, {Qt::Key_PageUp, 1}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.item);
        Kies(g.item);
        LijstScherm& s = g.scherm();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        ASSERT_EQ(g.getoond(), g.eerste);
        for (const auto& [toets, rij] : toetsen) {
            Toets(toets);
            ASSERT_EQ(s.MSHFlexGrid1->Row(), rij) << QKeySequence(toets).toString().toStdString();
            EXPECT_EQ(g.getoond().toStdString(), (rij == 1 ? g.eerste : g.tweede).toStdString())
                << QKeySequence(toets).toString().toStdString();
        }
        s.Unload();
    }
}

// --- The relation preferences: the captions of the rows take no typing ----------------------------

class GridRegelsRelatiesDcsTest : public VoorkeurenDcsTest {};

TEST_F(GridRegelsRelatiesDcsTest, ACaptionTakesNoTypingAndSaysSo) {
    auto& s = OpenVoorkeuren();
    Toets(Qt::Key_Down); // the payment term in days, a row of digits
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Dcs::Voorkeuren);
    // A digit, which the row's values take.
    WisMelding();
    Typ("5");
    EXPECT_EQ(Paneel3().toStdString(), "U kunt de omschrijving niet wijzigen.");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(Dcs::Dagen, Dcs::Voorkeuren), "Betaaltermijn in dagen");
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "Betaaltermijn in dagen");
    // Enter goes on to the debtors' days, which still take their digits.
    Toets(Qt::Key_Return);
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Dcs::Debiteuren);
    Typ("45");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(Dcs::Dagen, Dcs::Debiteuren), "45");
}

// --- VAT per account: a code outside the list ----------------------------------------------------

class GridRegelsRelatiesBTWTest : public BTWSchermTest {};

// A code the list does not hold is refused with the codes that are possible, and the cell gets its
// old code back; an account without a code is then left only with a code, nothing is stored, and
// the next key starts the code anew.
TEST_F(GridRegelsRelatiesBTWTest, ACodeOutsideTheListIsRefusedWithTheRangeAndTheOldCodeComesBack) {
    ASSERT_TRUE(db().Exec("UPDATE TABELR SET btw_code='1' WHERE reken=8002"));
    const auto code = [&](int reken) { return db().Scalar("SELECT btw_code FROM TABELR WHERE reken=?", {reken}); };
    Kies("mnuInstellingBTWomzetperGrootboekrekening");
    auto& s = FormRegistry::Get<frmBTWIndelingNew>();
    ASSERT_TRUE(s.isVisible());
    s.clsmshflexgrid.fg_GotFocus();
    const QString bereik = "Deze waarde is niet mogelijk. De laagste waarde is 1 en de hoogste is 4.";
    platform::FlexGrid& g = *s.MSHFlexGrid1;

    // 8001 has no code: "7" is refused, and Enter on the cell left empty stores nothing.
    Typ("7");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), bereik.toStdString());
    EXPECT_EQ(g.TextMatrix(1, frmBTWIndelingNew::BTWCode), "");
    Toets(Qt::Key_Return);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(code(8001).isNull()) << "stored: '" << code(8001).toString().toStdString() << "'";
    // A code of the list is then taken as any first key: no word of a full cell.
    WisMelding();
    Typ("2");
    EXPECT_EQ(Paneel3().toStdString(), GeenMelding.toStdString());
    EXPECT_EQ(g.TextMatrix(1, frmBTWIndelingNew::BTWCode), "2");
    Toets(Qt::Key_Return);
    EXPECT_EQ(code(8001).toString(), "2");

    // 8002 has code 1: "9" is refused and 1 comes back, in the cell and as the value Enter stores.
    ASSERT_EQ(g.Row(), 2);
    Typ("9");
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3().toStdString(), bereik.toStdString());
    EXPECT_EQ(g.TextMatrix(2, frmBTWIndelingNew::BTWCode), "1");
    EXPECT_EQ(s.clsmshflexgrid.EditBox()->text(), "1");
    Toets(Qt::Key_Return);
    EXPECT_EQ(code(8002).toString(), "1");
    EXPECT_EQ(g.Row(), 3);
    // The accounts keep their order on a header click (the VAT menus sort nothing that way).
    KopKlikSorteertNiet(g, frmBTWIndelingNew::NaamReken, "mnuInstellingBTWomzetperGrootboekrekening");
}

// While VAT per account is open another menu item is refused with a message that names this
// screen and the way on, and once the screen is closed the item opens.
TEST_F(GridRegelsRelatiesBTWTest, AnotherMenuItemWaitsUntilTheScreenIsClosed) {
    Kies("mnuInstellingBTWomzetperGrootboekrekening");
    auto& s = FormRegistry::Get<frmBTWIndelingNew>();
    ASSERT_TRUE(s.isVisible());
    Kies("mnuDagBoeken");
    EXPECT_EQ(Paneel3().toStdString(), "Sluit eerst het scherm Instelling BTW per grootboekrekening af.");
    EXPECT_TRUE(s.isVisible());
    auto* dagboeken = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_FALSE(dagboeken && dagboeken->isVisible());
    QTest::mouseClick(s.Knop(0), Qt::LeftButton); // "&Afsluiten"
    ASSERT_FALSE(s.isVisible());
    Kies("mnuDagBoeken");
    EXPECT_TRUE(FormRegistry::Get<frmDagBoekenNew>().isVisible()) << Paneel3().toStdString();
}

} // namespace
