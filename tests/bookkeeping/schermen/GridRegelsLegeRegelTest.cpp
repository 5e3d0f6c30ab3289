// Esc in the first column ends a row left half-typed or a question left open: the master-data
// lists drop the abandoned new row, on an empty table as on a filled one; the booking screen and
// the invoice lines drop an open delete question together with its message. Each screen is opened
// as its menu opens it and the keys are typed as a user types them.

#include "bookkeeping/articles/ArtikelTestHelpers.h"
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "bookkeeping/schermen/GridRegelsHulp.h"
#include "common/grid/LijstScherm.h"
#include "shell/FormRegistry.h"
#include "support/WachtTot.h"

#include <QLineEdit>
#include <QPushButton>

using namespace module1ext;

namespace {

// --- The master-data lists ----------------------------------------------------------------------

struct LegeRegelStamScherm {
    const char* naam;
    const char* menu;
    const char* scherm;
    const char* tabel;
    // The rows of a filled table (empty: the administration's own seed rows).
    const char* vul;
};

const LegeRegelStamScherm legeRegelStamSchermen[] = {
    {"cost centres", "mnuGrootboekRekeningenKostenPlaats", "frmKostenPlaatsNew", "TABELJ",
     "INSERT INTO TABELJ (KPCode, KPtekst) VALUES (3,'Drie ☕'),(1,'Één')"},
    {"ledger groups", "mnuGrootboekgroepen", "frmGrootboekGroepenNew", "TABELG",
     "INSERT INTO TABELG (reken_soor, groep_num, groep_naam) VALUES ('A',10,'Liquide ☕'),('K',40,'Huisvesting')"},
    {"article groups", "mnuFacturenArtikelGroepen", "frmArtikelGroepenNew", "TABELE", ""},
    {"articles", "mnuFacturenArtikelen", "frmArtikelenNew", "TABELF", ""},
    {"chart of accounts", "mnuGrootBoekRekeningenGrootboekrekeningen", "frmGrootboekenNew", "TABELR",
     "INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) VALUES "
     "(1000,'Kas ☕','A',10,0,0),(4000,'Huur','K',40,0,0)"},
};

class GridRegelsLegeRegelStamTest : public ArtikelSchermTest {
  protected:
    static QStringList Rijen(LijstScherm& s) {
        QStringList rijen;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
            QStringList c;
            for (int k = 0; k < s.MSHFlexGrid1->Cols(); ++k)
                c << s.MSHFlexGrid1->TextMatrix(r, k);
            rijen << c.join('|');
        }
        return rijen;
    }
    int Aantal(const char* tabel) { return db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toInt(); }
};

// Invoeren, a code typed, Esc in the code column: the new row is gone and nothing is stored, the
// list shows what it showed before (one empty row on an empty table), the keyboard is back in the
// list on the row it came from, and the next Esc closes the screen as it does in a list not
// being changed.
TEST_F(GridRegelsLegeRegelStamTest, EscOnAnAbandonedNewRowLeavesTheListAsItWas) {
    for (const auto& c : legeRegelStamSchermen) {
        for (const bool leeg : {false, true}) {
            SCOPED_TRACE(std::string(c.naam) + (leeg ? ", empty table" : ", filled table"));
            if (leeg || *c.vul) ASSERT_TRUE(db().Exec(QStringLiteral("DELETE FROM %1").arg(c.tabel)));
            if (!leeg && *c.vul) ASSERT_TRUE(db().Exec(c.vul));
            const int opgeslagen = Aantal(c.tabel);
            ASSERT_EQ(opgeslagen == 0, leeg);
            Kies(c.menu);
            auto* s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(c.scherm));
            ASSERT_TRUE(s && s->isVisible()) << Paneel3().toStdString();
            s->clsmshflexgrid.fg_GotFocus();
            const QStringList voor = Rijen(*s);
            ASSERT_EQ(voor.size() == 1 && voor[0].count('|') == voor[0].size(), leeg) << voor.join(" / ").toStdString();
            const QString sleutel = s->MSHFlexGrid1->TextMatrix(1, 0);

            Druk(*s, 1);
            ASSERT_EQ(HuidigeActie, "Invoeren") << Staat(*s).toStdString();
            ASSERT_EQ(s->MSHFlexGrid1->Rows(), voor.size() + 2) << Staat(*s).toStdString();
            Typ("12");
            Toets(Qt::Key_Escape);

            EXPECT_EQ(Rijen(*s), voor) << Staat(*s).toStdString();
            EXPECT_EQ(HuidigeActie, "");
            EXPECT_EQ(s->MSHFlexGrid1->Row(), 1);
            EXPECT_EQ(s->MSHFlexGrid1->Col(), 0);
            EXPECT_EQ(QApplication::focusWidget(), s->clsmshflexgrid.EditBox());
            EXPECT_EQ(s->clsmshflexgrid.EditBox()->text(), sleutel);
            EXPECT_EQ(Aantal(c.tabel), opgeslagen);
            Toets(Qt::Key_Escape);
            EXPECT_FALSE(s->isVisible()) << Staat(*s).toStdString();
        }
    }
}

// --- The booking screen and the invoice lines -----------------------------------------------------

class GridRegelsLegeRegelBoekingTest : public BalansTest {};

// Delete on a booking line of amount 0 asks for a second press; Esc in the first column cancels: the question
// leaves the status bar with it, the cursor goes to the empty line for the next entry and nothing
// is deleted. A later Delete asks again before it deletes.
TEST_F(GridRegelsLegeRegelBoekingTest, EscTakesBackTheDeleteQuestionWithItsMessage) {
    const QString vraag = "Druk nogmaals om deze boeking definitief te verwijderen.";
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 1, .reken = 4300, .tegen = 1000, .centen = 1000, .oms = "Koffie ☕"}));
    ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 2, .reken = 4400, .tegen = 1000, .centen = 0, .oms = "Café Één"}));
    const QStringList regels = {"1:4300:1000:0:0:0:0", "2:4400:0:0:0:0:0"};
    auto& s = Open("KAS");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4) << Staat(s).toStdString();
    Toets(Qt::Key_Up);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 2);
    Toets(Qt::Key_Delete);
    ASSERT_EQ(Paneel3(), vraag) << Staat(s).toStdString();

    Toets(Qt::Key_Escape);
    EXPECT_NE(Paneel3(), vraag) << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(s.MSHFlexGrid1->Col(), 0);
    EXPECT_EQ(QApplication::focusWidget(), s.clsmshflexgrid.EditBox());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, frmBalans1New::Omschrijving), "Café Één");
    EXPECT_EQ(Regels("KAS"), regels);
    EXPECT_TRUE(s.isVisible());

    Toets(Qt::Key_Up);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), vraag) << Staat(s).toStdString();
    EXPECT_EQ(Regels("KAS"), regels);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Regels("KAS"), QStringList({"1:4300:1000:0:0:0:0"})) << Staat(s).toStdString();
}

class GridRegelsLegeRegelFactuurTest : public FactuurInvoerTest {};

// The same on the invoice lines (a line of quantity 0): Esc in the line-number column after the
// first Delete takes the question back with its message; the line stays, and a later Delete asks
// again.
TEST_F(GridRegelsLegeRegelFactuurTest, EscTakesBackTheDeleteQuestionWithItsMessage) {
    const QString vraag = "Druk nogmaals om dit artikel definitief te verwijderen.";
    auto& e = NieuweFactuur("Levering ☕");
    for (const auto& [rij, aantal] : {std::pair{2, "0"}, std::pair{1, "2"}}) {
        ASSERT_NO_FATAL_FAILURE(TypNieuweRegel(e, rij, aantal));
        Toets(Qt::Key_Return);
    }
    ASSERT_EQ(GridKolomTeksten(*e.MSHFlexGrid1, E::Regel).size(), 3) << Staat(e).toStdString();
    const auto lijnen = Factuur(1).size();
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1);
    Toets(Qt::Key_Delete);
    ASSERT_EQ(Paneel3(), vraag) << Staat(e).toStdString();

    Toets(Qt::Key_Escape);
    EXPECT_NE(Paneel3(), vraag) << Staat(e).toStdString();
    EXPECT_EQ(e.MSHFlexGrid1->Row(), 3);
    EXPECT_EQ(e.MSHFlexGrid1->Col(), E::Regel);
    EXPECT_EQ(QApplication::focusWidget(), e.clsmshflexgrid.EditBox());
    EXPECT_EQ(Factuur(1).size(), lijnen);
    EXPECT_TRUE(e.isVisible());

    Toets(Qt::Key_Up);
    Toets(Qt::Key_Up);
    ASSERT_EQ(e.MSHFlexGrid1->Row(), 1);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Paneel3(), vraag) << Staat(e).toStdString();
    EXPECT_EQ(Factuur(1).size(), lijnen);
    Toets(Qt::Key_Delete);
    EXPECT_EQ(Factuur(1).size(), lijnen - 1) << Staat(e).toStdString();
}

} // namespace
