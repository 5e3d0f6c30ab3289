// A new account typed on the desktop into the chart of accounts, opened from the home screen's
// Grootboeken menu: its number and description, then Enter on the kind left empty. The row stays
// there and the status bar says why, with nothing of the account stored; the kind and group typed
// after it, Enter on to the end stores the account as typed. Slowly and in one burst.

#include "bookkeeping/ledger/frmGrootboekenNew.h"
#include "common/grid/clsFlexgridTest.h"
#include "desktop/Bureaublad.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

namespace {

using Gbn = frmGrootboekenNew;

class VerplichtWegTest : public BureaubladTest {};

TEST_F(VerplichtWegTest, ANewAccountStopsAtItsEmptyKindSaysWhyAndIsStoredOnceTheKindIsTyped) {
    Start(Product::Boekhouding);
    const QString groep =
        Rij("SELECT CAST(groep_num AS INTEGER) FROM TABELG WHERE reken_soor='K' ORDER BY groep_num LIMIT 1");
    ASSERT_NE(groep, "(geen rij)");
    for (const bool stoot : {false, true}) {
        SCOPED_TRACE(stoot ? "stoot" : "langzaam");
        const QString nummer = stoot ? "4713" : "4712"; // numbers the first start's chart lacks
        const QString naam = stoot ? QStringLiteral("Koffie ☕ Zoë 😀") : QStringLiteral("Thé & crème 🍰");
        ASSERT_EQ(Rij("SELECT count(*) FROM TABELR WHERE reken=" + nummer), "0");

        Toetsen("alt+g Return");
        Gbn* s = LijstMetToetsenbord<Gbn>();
        ASSERT_NE(s, nullptr) << "toetsenbord op " << Focus().toStdString();
        const QStringList totSoort = {"alt+i", '"' + nummer + '"', "Return", '"' + naam + '"', "Return Return"};
        if (stoot) {
            Burst(totSoort);
        } else {
            for (const QString& stap : totSoort)
                stap.startsWith('"') ? Typ(stap.mid(1, stap.size() - 2)) : Toetsen(stap);
        }
        EXPECT_TRUE(WachtTot([&] { return Paneel3() == clsFlexgridTest::NietAllesIngevuld; }))
            << "melding: " << Paneel3().toStdString() << "; toetsenbord op " << Focus().toStdString();
        EXPECT_EQ(s->MSHFlexGrid1->Col(), Gbn::Soort);
        EXPECT_EQ(module1ext::HuidigeActie, "Invoeren");
        EXPECT_EQ(Cel(s->MSHFlexGrid1, s->MSHFlexGrid1->Row(), Gbn::Omschrijving), naam);
        EXPECT_EQ(Rij("SELECT count(*) FROM TABELR WHERE reken=" + nummer + " AND naamrekeni IS NOT NULL"), "0")
            << "half bewaard";

        // The kind and its group, then Enter through the amounts and the collective mark.
        const QStringList rest = {"\"K\"", "Return", '"' + groep + '"', "Return Return Return Return"};
        if (stoot) {
            Burst(rest);
        } else {
            for (const QString& stap : rest)
                stap.startsWith('"') ? Typ(stap.mid(1, stap.size() - 2)) : Toetsen(stap);
        }
        const QString sql = "SELECT naamrekeni || '|' || soort || '|' || CAST(groep AS INTEGER) FROM TABELR "
                            "WHERE reken=" + nummer;
        EXPECT_TRUE(WachtTot([&] { return Rij(sql) == naam + "|K|" + groep; }))
            << Rij(sql).toStdString() << " | " << module1ext::HuidigeActie.toStdString() << " | "
            << Paneel3().toStdString() << " | " << Focus().toStdString();
        Toetsen("Escape");
        s->Unload();
        ASSERT_TRUE(WachtTot([&] { return !Scherm<Gbn>(); }));
    }
}

} // namespace
