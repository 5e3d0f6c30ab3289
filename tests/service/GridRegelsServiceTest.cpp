// The service lists' own grid rules, each worked on its screen as the menu opens it: a click on
// the row the keyboard is on, a customer number typed without its point, Enter on a list that is
// chosen from, lines marked with Shift and the arrows, and the column the plan-week overview
// remembers from the arrow keys.
#include "ServiceTestHelpers.h"

#include "common/mail/frmBulkMail.h"
#include "platform/FlexGrid.h"
#include "service/frmAgendaNew.h"
#include "service/frmOverZichtenNew.h"
#include "service/frmPlanWeekOverzichtNew.h"
#include "service/frmRoutelijstNew.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/Registry.h"
#include "support/SchermZicht.h"

#include <QPushButton>

using namespace module1ext;
using platform::FlexGrid;

namespace {

class GridRegelsService : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        Leeg();
        Exec("DELETE FROM Agenda");
        Klant("09.999", "Aalders");
        Klant("10.001", "Bakker");
        Klant("10.002", QString::fromUtf8("Café Émile ☕"));
        Klant("10.003", "De Vries");
        Klant("10.004", "Eerdmans");
    }
    static frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    // The customer the home screen's card shows.
    static QString Kaart() { return Thuis().MSHFlexGrid1->TextMatrix(0, 1); }
    // The list a menu item opens: the grid the keyboard is in once the screen stands.
    static FlexGrid* Open(const char* item) {
        MDIForm1::Instance().MenuGekozen(item);
        QApplication::processEvents();
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* g = qobject_cast<FlexGrid*>(w); g && g->objectName() == "MSHFlexGrid1") return g;
        return nullptr;
    }
    static void Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { SchermZicht::Toets(k, mod); }
    static void Typ(const QString& t) {
        for (QChar c : t)
            Toets(Qt::Key(c.toUpper().unicode()));
    }
    // A click where a user clicks: on whatever lies over the cell (the grid controller's edit box
    // on the current cell, otherwise the grid itself).
    static void Klik(FlexGrid* g, int rij, int kolom) {
        QWidget* vp = g->viewport();
        const QPoint p = g->CellRect(rij, kolom).center();
        QWidget* w = vp->childAt(p);
        if (!w || !w->isVisible()) w = vp;
        QTest::mouseClick(w, Qt::LeftButton, {}, w == vp ? p : w->mapFrom(vp, p));
        QApplication::processEvents();
    }

  public:
    // Every customer due in week 12-25, inside the planning period; the overview opens in the
    // number column.
    static void AllenTePlannen() {
        Exec("UPDATE toonweek SET Field1 = '10-25', Field2 = '30-25' WHERE ID = 1");
        Exec("UPDATE Klanten SET Field27 = '12-25 ', Field30 = 'wacht', Field32 = '1'");
        Registry::Instance().RegSave("KolomIndex", "0");
        Registry::Instance().RegSave("RegelNummer", "1");
    }
    // An agenda line for each of three customers.
    static void AgendaRegels() {
        for (const char* klant : {"10.001", "10.002", "10.003"})
            Exec(
                "INSERT INTO Agenda (DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
                "Bericht) VALUES ('01-12-2026', '14-12-2026', 'PB', ?, 'Naam', 'Plaats', ?)",
                {klant, QString::fromUtf8("Bel terug ☎ ") + klant});
    }
};

// A list of customers as its menu item opens it: the extra rows it needs, the column that holds
// the customer's number.
struct KlantLijst {
    const char* item;
    void (*gegevens)();
    int nummerKolom;
};
void GeenGegevens() {}

class GridRegelsKlik : public GridRegelsService, public ::testing::WithParamInterface<KlantLijst> {};
class GridRegelsNummer : public GridRegelsService, public ::testing::WithParamInterface<KlantLijst> {};

// A click on the row the keyboard is on (where the grid's edit box lies) picks that row's
// customer, as a click on any other row does.
TEST_P(GridRegelsKlik, AClickOnTheRowTheKeyboardIsOnPicksThatRow) {
    GetParam().gegevens();
    FlexGrid* g = Open(GetParam().item);
    ASSERT_TRUE(g);
    Toets(Qt::Key_Down);
    const int rij = g->Row();
    ASSERT_GE(rij, 1);
    const QString klant = g->TextMatrix(rij, GetParam().nummerKolom);
    ASSERT_FALSE(klant.isEmpty());
    ASSERT_NE(Kaart(), klant);
    Klik(g, rij, g->Col());
    EXPECT_EQ(Kaart(), klant);
}

INSTANTIATE_TEST_SUITE_P(Lijsten, GridRegelsKlik,
                         ::testing::Values(KlantLijst{"mnuRelatiescherm", &GeenGegevens, 0},
                                           KlantLijst{"mnuRappRelatienummer", &GeenGegevens, 0},
                                           KlantLijst{"mnuPlanning", &GridRegelsService::AllenTePlannen, 0},
                                           KlantLijst{"mnuAgenda", &GridRegelsService::AgendaRegels,
                                                      frmAgendaNew::Klantnr}),
                         [](const auto& info) { return std::string(info.param.item); });

// A customer number typed in a text column of numbers without its point finds the customer: the
// list reads the third digit typed as the point and that digit. (The customer list's number
// column reads numbers, where the point groups digits and the number is found either way.)
TEST_P(GridRegelsNummer, ACustomerNumberTypedWithoutItsPointFindsTheCustomer) {
    GetParam().gegevens();
    FlexGrid* g = Open(GetParam().item);
    ASSERT_TRUE(g);
    // Into the list by the arrows (the plan-week overview leaves the keyboard on the grid
    // itself, where a digit does not search).
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Up);
    ASSERT_EQ(g->Col(), GetParam().nummerKolom);
    Typ("10003");
    EXPECT_EQ(g->TextMatrix(g->Row(), GetParam().nummerKolom), "10.003") << ZoekTekst.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lijsten, GridRegelsNummer,
                         ::testing::Values(KlantLijst{"mnuRappRelatienummer", &GeenGegevens, 0},
                                           KlantLijst{"mnuPlanning", &GridRegelsService::AllenTePlannen, 0}),
                         [](const auto& info) { return std::string(info.param.item); });

// Enter on a row of the customer overview asks for no Wijzigen first: the list is chosen from,
// not changed.
TEST_F(GridRegelsService, EnterOnTheCustomerOverviewAsksForNoWijzigen) {
    FlexGrid* g = Open("mnuRappRelatienummer");
    ASSERT_TRUE(g);
    Toets(Qt::Key_Down);
    WisMelding();
    Toets(Qt::Key_Return);
    EXPECT_NE(Paneel3(),
              "Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.");
    EXPECT_TRUE(FormRegistry::Get<frmOverZichtenNew>().isVisible());
}

// Shift with the arrows marks lines in the e-mail overview; "Email" takes the addresses of the
// marked lines only.
TEST_F(GridRegelsService, ShiftAndTheArrowsMarkTheLinesWhoseAddressesEmailTakes) {
    Exec("UPDATE Klanten SET Field15 = lower(substr(Field2, 1, 1)) || '@x.nl'");
    FlexGrid* g = Open("mnuRappEmail");
    ASSERT_TRUE(g);
    auto& o = FormRegistry::Get<frmOverZichtenNew>();
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Down, Qt::ShiftModifier);
    Toets(Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(o.Knop(frmOverZichtenNew::Email), Qt::LeftButton);
    auto* mail = FormRegistry::Find<frmBulkMail>();
    ASSERT_TRUE(mail);
    QStringList verwacht;
    for (int r : {2, 3})
        verwacht << Waarde("SELECT Field15 FROM Klanten WHERE Field1 = ?", {g->TextMatrix(r, 0)}).toString();
    EXPECT_EQ(mail->txtTo->text(), verwacht.join(';'));
}

// The plan-week overview opens again in the column the arrow keys last went to.
TEST_F(GridRegelsService, ThePlanWeekOverviewOpensAgainInTheColumnTheArrowsWentTo) {
    AllenTePlannen();
    FlexGrid* g = Open("mnuPlanning");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Col(), frmPlanWeekOverzichtNew::Nummer);
    Toets(Qt::Key_Right);
    Toets(Qt::Key_Right);
    ASSERT_EQ(g->Col(), frmPlanWeekOverzichtNew::Naam);
    auto& o = FormRegistry::Get<frmPlanWeekOverzichtNew>();
    QTest::mouseClick(o.Knop(frmPlanWeekOverzichtNew::Afsluiten), Qt::LeftButton);
    ASSERT_FALSE(o.isVisible());
    g = Open("mnuPlanning");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Col(), frmPlanWeekOverzichtNew::Naam);
}

// A route's lines are in the order they are driven: a click on a header sorts nothing (neither the
// lines nor the separator and totals under them), and closing stores the order as it was.
TEST_F(GridRegelsService, AHeaderClickLeavesTheRouteInTheOrderItIsDriven) {
    using Rl = frmRoutelijstNew;
    Exec("DELETE FROM RouteLijst");
    Exec("DELETE FROM Monteur");
    Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan de Boer', 'JB')");
    const char* klanten[] = {"Zwart", "Akker", "Café Émile ☕"};
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO RouteLijst (ID, sleutelveld, Klant, Straat, Woonplaats, Monteur, SB) "
             "VALUES (?, '2026-12-14 JB', ?, ?, 'Ede', 'JB', ?)",
             {i + 1, QString::fromUtf8(klanten[i]), QStringLiteral("Straat %1").arg(3 - i), 3 - i});
    const auto opgeslagen = [] {
        QStringList uit;
        auto q = Db().Query("SELECT ID, Klant FROM RouteLijst WHERE sleutelveld = '2026-12-14 JB' ORDER BY ID");
        while (q && q->next())
            uit << q->value(0).toString() + ":" + q->value(1).toString();
        return uit;
    };
    const QStringList rit{"Zwart", "Akker", QString::fromUtf8("Café Émile ☕"), Rl::Separator, Rl::Totaal};
    FlexGrid* g = Open("mnuRoutelijsten");
    ASSERT_TRUE(g);
    const auto namen = [&] {
        QStringList uit;
        for (int r = 1; r < g->Rows(); ++r)
            uit << g->TextMatrix(r, Rl::Naam);
        return uit;
    };
    ASSERT_EQ(namen(), rit);
    for (int kolom : {Rl::Naam, Rl::Naam, Rl::SB, Rl::Straat}) {
        Klik(g, 0, kolom);
        EXPECT_EQ(namen(), rit) << kolom;
    }
    auto& s = FormRegistry::Get<Rl>();
    QTest::mouseClick(s.Knop(Rl::Afsluiten), Qt::LeftButton);
    ASSERT_FALSE(s.isVisible());
    EXPECT_EQ(opgeslagen(), (QStringList{"1:Zwart", "2:Akker", QString::fromUtf8("3:Café Émile ☕")}));
}

} // namespace
