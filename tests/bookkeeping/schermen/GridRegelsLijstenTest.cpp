// The grid rules of the bookkeeping list screens that no other road of their own shows: each
// screen opened as its menu opens it, the keys typed and the clicks made as a user makes them,
// and what the screen then shows.

#include "bookkeeping/invoices/FactuurSchermTestHelpers.h"
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/journals/DagboekTestHelpers.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/relations/frmAanmanenRelatiesNew.h"
#include "bookkeeping/relations/frmAlleRelatiesPostenNew.h"
#include "bookkeeping/relations/frmDebCreSubAdmNew.h"
#include "bookkeeping/relations/frmPostenNew.h"
#include "bookkeeping/relations/frmRelatieGrootboekKaartNew.h"
#include "bookkeeping/relations/frmRelatieLijst.h"
#include "bookkeeping/relations/frmRelatiePostenNew.h"
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "bookkeeping/schermen/GridRegelsHulp.h"
#include "bookkeeping/schermen/GridRegelsPostenTest.h"
#include "bookkeeping/schermen/VoorkeurenDcsTest.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "support/AlleRegelVormen.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QPushButton>
#include <functional>

using namespace module1ext;

namespace {

// --- The open-items and relation lists ------------------------------------------------------------

class GridRegelsLijstenPostenTest : public GridRegelsBoekPostenTest {
  protected:
    // Opens a relation's own list as the debtors list does: Enter on its first relation.
    static void VanuitDebiteuren(const char* item) {
        Kies(item);
        frmRelatieLijst& l = FormRegistry::Get<frmDebiteurenNew>();
        l.MSHFlexGrid1->setFocus();
        l.clsmshflexgrid.fg_GotFocus();
        Toets(Qt::Key_Return);
    }
};

const struct {
    const char* item;
    std::function<LijstScherm&()> scherm;
    bool sorteertNiet; // no column move sorts it either
} RelatieLijsten[] = {
    {"mnuCrediteurenPosten", []() -> LijstScherm& { return FormRegistry::Get<frmPostenNew>(); }, true},
    {"mnuDebiteurenAlleRelatiesPosten",
     []() -> LijstScherm& { return FormRegistry::Get<frmAlleRelatiesPostenNew>(); }, true},
    {"mnuAanmanenDebiteuren", []() -> LijstScherm& { return FormRegistry::Get<frmAanmanenRelatiesNew>(); },
     false},
    {"mnuDebiteurenRelatiePosten", []() -> LijstScherm& { return FormRegistry::Get<frmRelatiePostenNew>(); },
     true},
    {"mnuDebiteurenRelatieGrootBoekKaart",
     []() -> LijstScherm& { return FormRegistry::Get<frmRelatieGrootboekKaartNew>(); }, true},
};

// Neither a header click nor a move to another column sorts these lists: their order is the one
// the screen gives (per relation, per invoice).
TEST_F(GridRegelsLijstenPostenTest, NeitherAHeaderClickNorAColumnMoveSortsTheList) {
    // Debtor 7 gets a second invoice whose description comes first in the alphabet.
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 5,
                                         .s = "VF",
                                         .soort = "F",
                                         .sub = "D",
                                         .relat = 7,
                                         .faktuur = 702,
                                         .datum = "2024-06-01",
                                         .centen = 1500,
                                         .oms = "Appeltaart 🍎"}));
    for (const auto& g : RelatieLijsten) {
        SCOPED_TRACE(g.item);
        if (QString(g.item).startsWith("mnuDebiteurenRelatie"))
            VanuitDebiteuren(g.item);
        else
            Kies(g.item);
        LijstScherm& s = g.scherm();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        platform::FlexGrid& grid = *s.MSHFlexGrid1;
        ASSERT_GE(grid.Rows(), 3) << GridKolomTeksten(grid, 0).join(",").toStdString();
        KopKlikSorteertNiet(grid, 1, g.item);
        if (g.sorteertNiet) {
            s.clsmshflexgrid.fg_GotFocus();
            const QStringList volgorde = GridKolomTeksten(grid, 0);
            Toets(Qt::Key_Right);
            EXPECT_EQ(GridKolomTeksten(grid, 0), volgorde) << "a move to another column sorts nothing";
        }
        s.Unload();
    }
}

// Ctrl leaves the print button of all relations' items as it is (no "&Wijzigen" there).
TEST_F(GridRegelsLijstenPostenTest, CtrlKeepsThePrintButtonOfAllRelationsItems) {
    Kies("mnuDebiteurenAlleRelatiesPosten");
    auto& s = FormRegistry::Get<frmAlleRelatiesPostenNew>();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); })) << Paneel3().toStdString();
    s.clsmshflexgrid.fg_GotFocus();
    ASSERT_EQ(s.Knop(2)->text(), "Af&drukken");
    Toets(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(s.Knop(2)->text(), "Af&drukken");
}

// --- The invoice list -----------------------------------------------------------------------------

class GridRegelsLijstenFactuurTest : public FactuurSchermTest {};

// A header click sorts nothing; End shows the last invoice's debtor.
TEST_F(GridRegelsLijstenFactuurTest, AHeaderClickSortsNothingAndEndShowsTheLastInvoicesDebtor) {
    factuur(126, 40, 1, "2024-03-10", {{10000, 1}});
    factuur(125, 41, 10, "2024-03-11", {{5000, 2}});
    Kies("mnuAfdrukkenBekijkenFacturen");
    auto& s = FormRegistry::Get<frmFactuurBekijkenNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    s.clsmshflexgrid.fg_GotFocus();
    KopKlikSorteertNiet(*s.MSHFlexGrid1, frmFactuurBekijkenNew::Bedrag, "mnuAfdrukkenBekijkenFacturen");
    s.clsmshflexgrid.fg_GotFocus();
    const QString eerste = s.MSHFlexGrid2->TextMatrix(0, 1);
    Toets(Qt::Key_End);
    const QString laatste =
        s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Rows() - 1, frmFactuurBekijkenNew::Factuur) == "125"
            ? "Pietersen"
            : "Jansen";
    EXPECT_NE(laatste, eerste);
    EXPECT_TRUE(WachtTot([&] { return s.MSHFlexGrid2->TextMatrix(0, 1) == laatste; }, 1000))
        << s.MSHFlexGrid2->TextMatrix(0, 1).toStdString();
}

// --- The journals -------------------------------------------------------------------------------

class GridRegelsLijstenDagboekTest : public DagboekTest {};

// A double click on a journal opens it as Enter does: its booking screen.
TEST_F(GridRegelsLijstenDagboekTest, ADoubleClickOnAJournalOpensItsBookings) {
    auto& s = Open("mnuDagBoeken");
    ASSERT_TRUE(s.isVisible());
    int rij = -1;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
        if (s.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == "KAS") rij = r;
    ASSERT_GT(rij, 0);
    NaarDagboek(s, "KAS");
    HuidigDagboek.clear();
    QTest::mouseDClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                       s.MSHFlexGrid1->CellRect(rij, frmDagBoekenNew::Dagboek).center());
    QApplication::processEvents();
    EXPECT_TRUE(Getoond(SchermNaam::frmBalans1New));
    EXPECT_EQ(HuidigDagboek.value(0), "KAS");
    if (Getoond(SchermNaam::frmBalans1New)) Standin(QString(SchermNaam::frmBalans1New))->Unload();
}

// --- The trial balance ------------------------------------------------------------------------------

class GridRegelsLijstenSaldiTest : public RapportTest {};

// The accounts stay in the order of their numbers: a header click sorts nothing.
TEST_F(GridRegelsLijstenSaldiTest, TheAccountsKeepTheirOrderOnAHeaderClick) {
    ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto& s = FormRegistry::Get<frmSaldivandeRekeningenNew>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    s.clsmshflexgrid.fg_GotFocus();
    platform::FlexGrid& grid = *s.MSHFlexGrid1;
    ASSERT_GE(grid.Rows(), 4);
    KopKlikSorteertNiet(grid, 1, "mnuAfdrukkenSaldivandeRekeningen");
}

// --- The relation preferences -------------------------------------------------------------------

class GridRegelsLijstenDcsTest : public VoorkeurenDcsTest {};

// The preferences' first column is where a row starts: Left there is refused with a message.
TEST_F(GridRegelsLijstenDcsTest, LeftFromTheFirstColumnIsRefused) {
    auto& s = OpenVoorkeuren();
    Toets(Qt::Key_Down);
    const int rij = s.MSHFlexGrid1->Row();
    ASSERT_EQ(s.MSHFlexGrid1->Col(), Dcs::Nr);
    Toets(Qt::Key_Left);
    EXPECT_EQ(Paneel3(), "U kunt hier niet naar de vorige kolom.");
    EXPECT_EQ(s.MSHFlexGrid1->Col(), Dcs::Nr);
    EXPECT_EQ(s.MSHFlexGrid1->Row(), rij);
}

} // namespace
