// Type-ahead in the list screens, typed on the desktop: a letter jumps to the first row that
// starts with it, Enter stands on that row, Wijzigen and the Enters through the row store it.
// The row must come back as it was, each cell showing its own column's text throughout.

#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "desktop/Bureaublad.h"

namespace {

class TypeAheadWegTest : public BureaubladTest {};

TEST_F(TypeAheadWegTest, ChartOfAccountsTypeAheadEnterAndChangeKeepTheRow) {
    Start(Product::Boekhouding);
    Toetsen("g Return");
    auto* s = Scherm<frmGrootboekenNew>();
    ASSERT_NE(s, nullptr) << "G, Enter opent het rekeningschema niet; toetsenbord op " << Focus().toStdString();
    auto* g = s->MSHFlexGrid1;
    const QString voor = Rij("SELECT reken, naamrekeni, soort, groep FROM TABELR WHERE reken=7001");
    ASSERT_EQ(voor, "7001|Inkopen groep 1|K|70");
    Typ("i");
    ASSERT_TRUE(WachtTot([&] { return g->TextMatrix(g->Row(), frmGrootboekenNew::Reken) == "7001"; }))
        << "rij " << g->Row() << " " << g->TextMatrix(g->Row(), 0).toStdString();
    const int rij = g->Row();
    Toetsen("Return");
    for (int k = frmGrootboekenNew::Reken; k <= frmGrootboekenNew::Groep; ++k)
        EXPECT_EQ(Cel(g, rij, k), voor.split('|')[k]) << "kolom " << k << " na Enter";
    Toetsen("alt+w Return Return Return Return Return Return");
    EXPECT_EQ(Rij("SELECT reken, naamrekeni, soort, groep FROM TABELR WHERE reken=7001"), voor);
    for (int k = frmGrootboekenNew::Reken; k <= frmGrootboekenNew::Groep; ++k)
        EXPECT_EQ(Cel(g, rij, k), voor.split('|')[k]) << "kolom " << k << " na Wijzigen";
}

} // namespace
