// Customer numbers typed on the desktop in the service lists that search on them, at once after the
// list opened by its key: the digits go to the search (two digits, a point, the rest: "10001" is
// "10.001") and the list stands on that customer, without an arrow key first. The number typed as
// the list shows it, its point included, finds the same customer.

#include "desktop/Bureaublad.h"
#include "service/frmKlantenNew.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "shell/module1ext.h"

namespace {

struct KlantenLijst {
    const char* naam;
    const char* open; // the keys on the home screen, or a menu item ("mnu...")
    const char* scherm;
};

const KlantenLijst klantenLijsten[] = {
    {"relatiescherm", "r Return", "frmKlantenNew"},
    {"planningen", "p", "frmPlanWeekOverzichtNew"},
    {"overzichtRelatienummer", "mnuRappRelatienummer", "frmOverZichtenNew"},
};

void PrintTo(const KlantenLijst& l, std::ostream* os) {
    *os << l.naam;
}

class KlantNummerWegTest : public BureaubladTest,
                           public ::testing::WithParamInterface<std::tuple<KlantenLijst, bool>> {};

TEST_P(KlantNummerWegTest, DigitsTypedRightAfterTheListOpensSearchTheCustomerNumber) {
    const KlantenLijst& l = std::get<0>(GetParam());
    const bool metPunt = std::get<1>(GetParam());
    Start(Product::Service);
    if (QString(l.open).startsWith("mnu"))
        Kies(l.open);
    else
        Toetsen(l.open);
    LijstScherm* s = nullptr;
    ASSERT_TRUE(WachtTot([&] {
        s = qobject_cast<LijstScherm*>(FormRegistry::FindByName(l.scherm));
        return s && module1ext::IsZichtbaar(*s);
    })) << "'"
        << l.open << "' opent " << l.scherm << " niet";
    auto* g = s->MSHFlexGrid1;
    ASSERT_GT(g->Rows(), 2);
    // A customer before the last of the list where it has one, "10.001": a search that runs past
    // it ends on the last. (A customer has a row for each machine in the planning.)
    const QString laatste = g->TextMatrix(g->Rows() - 1, 0);
    QString nummer = laatste;
    for (int r = 1; r < g->Rows() && nummer == laatste; ++r)
        nummer = g->TextMatrix(r, 0);
    ASSERT_EQ(nummer.size(), 6) << "'" << nummer.toStdString() << "', de laatste '" << laatste.toStdString() << "'";

    Typ(metPunt ? nummer : QString(nummer).remove('.'));
    EXPECT_EQ(module1ext::ZoekTekst, nummer) << "toetsenbord op " << Focus().toStdString();
    EXPECT_EQ(g->TextMatrix(g->Row(), 0), nummer);
    EXPECT_EQ(Cel(g, g->Row(), 0), nummer);
}

INSTANTIATE_TEST_SUITE_P(Lijsten, KlantNummerWegTest,
                         ::testing::Combine(::testing::ValuesIn(klantenLijsten), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).naam) +
                                    (std::get<1>(info.param) ? "_met_punt" : "");
                         });

} // namespace
