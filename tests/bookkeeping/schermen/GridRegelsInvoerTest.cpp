// The grid rules of the bookkeeping entry screens (articles, groups, accounts, cost centres,
// print lines, bookings) that no other road of their own shows: each screen opened as its menu
// opens it, the keys typed and the clicks made as a user makes them, and what the screen then
// shows or stores.

#include "bookkeeping/articles/ArtikelTestHelpers.h"
#include "bookkeeping/articles/frmArtikelGroepenNew.h"
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/bookings/BalansTestHelpers.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "bookkeeping/ledger/frmGrootboekGroepenNew.h"
#include "bookkeeping/ledger/frmKostenPlaatsNew.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "support/WachtTot.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace module1ext;

namespace {

// A click on the header cell of a column, as the mouse gives it.
void GriKlikKop(platform::FlexGrid* fg, int kolom) {
    QTest::mouseClick(fg->viewport(), Qt::LeftButton, {}, fg->CellRect(0, kolom).center());
    QApplication::processEvents();
}

QStringList GriKolom(platform::FlexGrid* fg, int kolom) {
    QStringList k;
    for (int r = 1; r < fg->Rows(); ++r)
        k << fg->TextMatrix(r, kolom);
    return k;
}

class GridRegelsInvoerLijstTest : public ArtikelSchermTest {};

// On the lists of groups and of print lines Ctrl is no key of its own: the last button stays
// "&Wijzigen" (elsewhere Ctrl switches it to "Af&drukken").
TEST_F(GridRegelsInvoerLijstTest, CtrlLeavesTheChangeButtonOfTheGroupAndLineLists) {
    const struct {
        const char* naam;
        int laatsteKnop;
        std::function<LijstScherm&()> open;
    } gevallen[] = {
        {"artikelgroepen", 3,
         [this]() -> LijstScherm& { return OpenMenu<frmArtikelGroepenNew>("mnuFacturenArtikelGroepen"); }},
        {"kopregels factuur", 1,
         []() -> LijstScherm& {
             HuidigeMenuKnop = "menuknop61";
             EXPECT_TRUE(frmKHVRegelsNew::Open("Kopregels Factuur")) << Paneel3().toStdString();
             return FormRegistry::Get<frmKHVRegelsNew>();
         }},
    };
    for (const auto& g : gevallen) {
        LijstScherm& s = g.open();
        ASSERT_TRUE(s.isVisible()) << g.naam;
        QAbstractButton* laatste = s.Knop(g.laatsteKnop);
        ASSERT_NE(laatste, nullptr) << g.naam;
        ASSERT_EQ(laatste->text(), "&Wijzigen") << g.naam;
        Toets(Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(laatste->text(), "&Wijzigen") << g.naam;
        s.Unload();
    }
}

// A click on a header of the cost centres gives the screen the keyboard and sorts nothing: the
// list stays in the order of its codes.
TEST_F(GridRegelsInvoerLijstTest, AHeaderClickLeavesTheCostCentresInTheOrderOfTheirCodes) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELJ"));
    ASSERT_TRUE(db().Exec("INSERT INTO TABELJ (KPCode, KPtekst) VALUES (3,'Drie Één'),(1,'Zeven 🧀'),(2,'Appel')"));
    auto& s = OpenMenu<frmKostenPlaatsNew>("mnuGrootboekRekeningenKostenPlaats");
    ASSERT_EQ(GriKolom(s.MSHFlexGrid1, frmKostenPlaatsNew::Code), QStringList({"1", "2", "3"}));
    GriKlikKop(s.MSHFlexGrid1, frmKostenPlaatsNew::Omschrijving);
    EXPECT_EQ(GriKolom(s.MSHFlexGrid1, frmKostenPlaatsNew::Code), QStringList({"1", "2", "3"}));
    GriKlikKop(s.MSHFlexGrid1, frmKostenPlaatsNew::Omschrijving);
    EXPECT_EQ(GriKolom(s.MSHFlexGrid1, frmKostenPlaatsNew::Code), QStringList({"1", "2", "3"}));
}

// The ledger groups: letters typed in the list search nothing, the row stays.
class GridRegelsInvoerGroepTest : public ArtikelSchermTest {
  protected:
    void SetUp() override {
        ArtikelSchermTest::SetUp();
        ASSERT_TRUE(db().Exec("DELETE FROM TABELG"));
        Groep("A", 10, "Liquide middelen");
        Groep("K", 40, "Huisvesting");
        Groep("P", 91, "Saldo BTW-Rekeningen");
    }
};

TEST_F(GridRegelsInvoerGroepTest, LettersTypedInTheGroupListMoveNoRow) {
    using G = frmGrootboekGroepenNew;
    auto& s = OpenMenu<G>("mnuGrootboekgroepen");
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 1);
    Typ("P");
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1) << Staat(s).toStdString();
    Typ("K");
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1) << Staat(s).toStdString();
    EXPECT_EQ(GriKolom(s.MSHFlexGrid1, G::Rekensoort), QStringList({"A", "K", "P"}));
}


// --- The articles ---------------------------------------------------------------------------------

class GridRegelsInvoerArtikelTest : public ArtikelSchermTest {
  protected:
    frmArtikelenNew& OpenWijzigen(int kolom) {
        using A = frmArtikelenNew;
        auto& s = OpenMenu<A>("mnuFacturenArtikelen");
        NaarRij(s, 1); // article 1
        Druk(s, 3);
        EXPECT_EQ(HuidigeActie, "Wijzigen") << Staat(s).toStdString();
        for (int i = 0; i < 10 && s.MSHFlexGrid1->Col() < kolom; ++i)
            Toets(Qt::Key_Return);
        EXPECT_EQ(s.MSHFlexGrid1->Col(), kolom) << Staat(s).toStdString();
        return s;
    }
    QString Prijs(qint64 nr) {
        return db().Scalar("SELECT art_vrkpry FROM TABELF WHERE art_nummer=?", {nr}).toString();
    }
};

// A price takes two decimals: a third one typed is refused, the price stored is the one shown.
TEST_F(GridRegelsInvoerArtikelTest, APriceTakesTwoDecimals) {
    using A = frmArtikelenNew;
    auto& s = OpenWijzigen(A::Prijs);
    for (int i = 0; i < 12; ++i)
        Toets(Qt::Key_Backspace);
    Typ("12,345");
    Toets(Qt::Key_Return);
    for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != 0; ++i)
        Toets(Qt::Key_Return);
    EXPECT_EQ(Prijs(1), "12.34") << Staat(s).toStdString();
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs), "12,34") << Staat(s).toStdString();
}

// A price typed from its decimal sign (",75") over a stored one is less than one: the sign
// starts the new value, in the cell shown and in the price stored.
TEST_F(GridRegelsInvoerArtikelTest, APriceTypedFromItsDecimalSignKeepsItsPlace) {
    using A = frmArtikelenNew;
    const struct {
        const char* getypt;
        const char* opgeslagen;
        const char* getoond;
    } gevallen[] = {{",75", "0.75", "0,75"}, {"12,5", "12.5", "12,50"}, {"3", "3", "3,00"},
                    {"-,75", "-0.75", "-0,75"}, {"-3", "-3", "-3,00"}};
    for (const auto& g : gevallen) {
        auto& s = OpenWijzigen(A::Prijs);
        Typ(g.getypt);
        Toets(Qt::Key_Return);
        for (int i = 0; i < 4 && s.MSHFlexGrid1->Col() != 0; ++i)
            Toets(Qt::Key_Return);
        EXPECT_EQ(Prijs(1).toStdString(), g.opgeslagen) << g.getypt << Staat(s).toStdString();
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, A::Prijs).toStdString(), g.getoond) << g.getypt << Staat(s).toStdString();
        s.Unload();
    }
}

// The group drop-down is wide enough to read the groups' names (3500 twips), far wider than its
// narrow number column.
TEST_F(GridRegelsInvoerArtikelTest, TheGroupDropDownIsWideEnoughForTheGroupsNames) {
    using A = frmArtikelenNew;
    auto& s = OpenWijzigen(A::GrNr);
    Toets(Qt::Key_Down);
    QComboBox* cb = s.clsmshflexgrid.ComboBox();
    ASSERT_TRUE(cb && cb->isVisible()) << Staat(s).toStdString();
    EXPECT_EQ(cb->width(), platform::Twips::ToPixels(3500));
    EXPECT_GT(cb->width(), s.MSHFlexGrid1->CellRect(1, A::GrNr).width() * 3);
}

// --- The booking screen: a header click sorts no lines -----------------------------------------

class GridRegelsInvoerBalansTest : public BalansTest {};

TEST_F(GridRegelsInvoerBalansTest, AHeaderClickLeavesTheLinesInTheirOrder) {
    using K = frmBalans1New;
    auto& s = Open("KAS");
    const auto regel = [](const char* bedrag, const QString& omschrijving) {
        Toets(Qt::Key_Return);
        Cel("1701");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        Cel("15032024");
        Cel(bedrag);
        Cel(omschrijving);
    };
    regel("25,00", "Rente een");
    regel("10,00", "Rente twee");
    ASSERT_EQ(Regels("KAS"), QStringList({"1:1701:2500:0:0:0:0", "2:1701:1000:0:0:0:0"})) << Staat(s).toStdString();
    const QStringList getoond = GriKolom(s.MSHFlexGrid1, K::Omschrijving);
    GriKlikKop(s.MSHFlexGrid1, K::Bedrag);
    EXPECT_EQ(GriKolom(s.MSHFlexGrid1, K::Omschrijving), getoond) << Staat(s).toStdString();
    GriKlikKop(s.MSHFlexGrid1, K::Omschrijving);
    EXPECT_EQ(GriKolom(s.MSHFlexGrid1, K::Omschrijving), getoond) << Staat(s).toStdString();
}

} // namespace
