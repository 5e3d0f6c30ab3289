// The conversions of the older customer and machine layouts, the machine card's date checks,
// the home screen's repair of visit dates, its program folder and its wide-display fitting.
#include "ServiceTestHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "service/Klanten.h"
#include "service/Machine.h"
#include "service/ServHis.h"
#include "service/frmKlantenNew.h"
#include "service/frmMachineIVW.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "shell/SchermAanpassing.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSqlRecord>

using namespace module1ext;

// Unlike a test that empties the tables first, these tests build on the rows present after the
// start, such as the 2025 visits of 10.001 and the purchase date 01-03-2020.
class OudeIndelingTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
    }
    // Reads the first row as one string, with NULL shown as "-" and an empty text as nothing. The
    // conversions need that difference: a column they fill with "" and one they leave unset would
    // otherwise look alike.
    static QString Rij(const QString& sql) {
        auto q = Db().Query(sql);
        EXPECT_TRUE(q && q->next()) << sql.toStdString();
        QStringList uit;
        for (int i = 0; q && i < q->record().count(); ++i)
            uit << (q->value(i).isNull() ? QStringLiteral("-") : q->value(i).toString());
        return uit.join('|');
    }
};

TEST_F(OudeIndelingTest, AnOlderCustomerTableIsMovedIntoTheCurrentColumnsOnce) {
    Exec("DROP TABLE Klanten");
    QStringList kolommen;
    for (int i = 1; i <= 17; ++i)
        kolommen << QStringLiteral("Field%1 TEXT").arg(i);
    Exec("CREATE TABLE Klanten (ID INTEGER PRIMARY KEY AUTOINCREMENT, " + kolommen.join(", ") + ")");
    // Older layout: 10 bank, 11 giro, 12 branch, 13 contact, 14 payment, 15 plan weeks, 16 last
    // visit, 17 an old column.
    Exec("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field6, Field7, Field8, Field9, Field10, "
         "Field11, Field12, Field13, Field14, Field15, Field16, Field17) VALUES ('10.1', 'Café Über', "
         "'Dorpsstraat 1', '1234 AB', 'Zeist', 'Utrecht', 'NL', '030-1', '030-2', 'NL01BANK', 'P123', "
         "'Bakkerij 🍞', 'J. de Vries', 'Incasso', '12-25 38-25', '01-02-2025', 'x')");
    // The numbers are completed to three digits behind the dot: "10.25" gets one zero, "10.123"
    // none. "10" has no dot and gets all three zeros, which makes it 10000 and not 10.000.
    Exec("INSERT INTO Klanten (Field1, Field2) VALUES ('10.25', 'Twee'), ('10', 'Geen'), ('10.123', 'Drie')");
    Klanten k;
    ASSERT_TRUE(k.GetKlantenToFillOtherColumns()) << Db().LastError().toStdString();
    // The address comes back twice, in Field3 to Field5 and again in Field17 to Field19. Field10
    // and Field22 get the fixed texts FaxNr and KvKNr. The other old values move up: bank from 10
    // to 20, branch from 12 to 25, plan weeks from 15 to 27. Field31 and Field32 stay NULL.
    EXPECT_EQ(Rij("SELECT Field1, Field2, Field3, Field4, Field5, Field10, Field11, Field12, Field13, Field14, "
                  "Field15, Field16, Field17, Field18, Field19, Field20, Field21, Field22, Field23, Field24, "
                  "Field25, Field26, Field27, Field28, Field29, Field30, Field31, Field32 FROM Klanten "
                  "WHERE Field2 = 'Café Über'"),
              "10.100|Café Über|Dorpsstraat 1|1234 AB|Zeist|FaxNr|J. de Vries||||||Dorpsstraat 1|1234 AB|"
              "Zeist|NL01BANK|P123|KvKNr|Incasso||Bakkerij 🍞||12-25 38-25|01-02-2025|x|wacht|-|-");
    // group_concat takes the rows as they arrive, so the inner query sorts them by ID first; the
    // numbers then stand in entry order.
    EXPECT_EQ(Rij("SELECT group_concat(Field1, ' ') FROM (SELECT Field1 FROM Klanten ORDER BY ID)"),
              "10.100 10.250 10000 10.123"); // zeros appended as the number stands
    // The record class reads the converted row.
    Klanten lees;
    ASSERT_TRUE(lees.GetKlanten("10.100", 0));
    EXPECT_EQ(KlantGegevens.PlanWeken, "12-25 38-25");
    EXPECT_EQ(KlantGegevens.Branche, "Bakkerij 🍞");

    // A second conversion is refused and changes nothing.
    const QString voor = Rij("SELECT group_concat(Field1 || Field10 || Field25, ';') FROM Klanten");
    // A refusal has to show in three ways: a false result, a filled LastError, and the same text
    // from columns the conversion writes.
    EXPECT_FALSE(k.GetKlantenToFillOtherColumns());
    EXPECT_FALSE(Db().LastError().isEmpty());
    EXPECT_EQ(Rij("SELECT group_concat(Field1 || Field10 || Field25, ';') FROM Klanten"), voor);
}

TEST_F(OudeIndelingTest, AnOlderMachineTableIsMovedIntoTheCurrentColumnsOnce) {
    Exec("DROP TABLE Machine");
    QStringList kolommen;
    for (int i = 1; i <= 16; ++i)
        kolommen << QStringLiteral("Field%1 TEXT").arg(i);
    Exec("CREATE TABLE Machine (ID INTEGER PRIMARY KEY AUTOINCREMENT, " + kolommen.join(", ") + ")");
    QStringList waarden;
    // Each value carries the number of its old column, so the expected line further on reads as a
    // map of the move.
    for (int i = 1; i <= 16; ++i)
        waarden << QStringLiteral("'o%1'").arg(i);
    // replaceInStrings changes the list it is called on, so it works on a copy stripped of "
    // TEXT"; the same names then serve both the CREATE and the INSERT.
    Exec("INSERT INTO Machine (" + QStringList(kolommen).replaceInStrings(" TEXT", "").join(", ") +
         ") VALUES (" + waarden.join(", ") + ")");
    Machine m;
    ASSERT_TRUE(m.GetMachineToFillOtherColumns()) << Db().LastError().toStdString();
    QStringList alle;
    for (int i = 1; i <= 19; ++i)
        alle << QStringLiteral("Field%1").arg(i);
    // Old column 4 moves to Field5 and leaves Field4 empty, old 5 goes to Field13 and old 16 to
    // Field12, while 12 to 15 each move up two places. Field18 and Field19 stay NULL.
    EXPECT_EQ(Rij("SELECT " + alle.join(", ") + " FROM Machine"),
              "o1|o2|o3||o4|o6|o7|o8|o9|o10|o11|o16|o5|o12|o13|o14|o15|-|-");
    EXPECT_FALSE(m.GetMachineToFillOtherColumns());
    // Running the move again would put the empty Field4 over Field5 and lose "o4", so these two
    // columns show whether the refusal really left the row alone.
    EXPECT_EQ(Rij("SELECT Field4 || Field5 FROM Machine"), "o4");
}

TEST_F(OudeIndelingTest, TheMachineCardsDateChecksTakeARealDateAndAskForAMissingOne) {
    MDIForm1::Instance().MenuGekozen("mnuRelatiescherm");
    auto& l = FormRegistry::Get<frmKlantenNew>();
    QApplication::processEvents();
    // Return goes to whichever widget has the focus, which is why the events are handled first.
    // The customer screen is closed again before the home screen's button opens the machine card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(l.Knop(frmKlantenNew::Afsluiten), Qt::LeftButton);
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QTest::mouseClick(thuis.Command1[3], Qt::LeftButton);
    auto& m = FormRegistry::Get<frmMachineIVW>();
    ASSERT_TRUE(m.isVisible());
    EXPECT_TRUE(m.ControleerAankoopDatum());
    // The check does more than answer yes or no: it also leaves the date in MachineGegevens.
    EXPECT_EQ(MachineGegevens.DatumAankoop, "01-03-2020");
    // Typed over: a date that does not exist, and an emptied delivery date.
    m.Text1(frmMachineIVW::Aankoop)->setFocus();
    QApplication::processEvents();
    // Select all and Backspace empty the field first, so the digits typed next don't mix with the
    // old date. The field adds the dashes itself: 31022021 becomes 31-02-2021.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "31022021");
    EXPECT_EQ(m.Text1(frmMachineIVW::Aankoop)->text(), "31-02-2021");
    // Clears the previous message, so that the text read from the panel must come from the check
    // that follows.
    WisMelding();
    // 31-02-2021 has the right form but is no real day, and it is treated like an absent date: the
    // same request to fill it in, not shown as a red message.
    EXPECT_FALSE(m.ControleerAankoopDatum());
    EXPECT_EQ(Paneel3(), "De aankoopdatum van de machine moet nog vermeld worden.");
    EXPECT_FALSE(RodeMelding());
    m.Text1(frmMachineIVW::Levering)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    WisMelding();
    EXPECT_FALSE(m.ControleerOpleverDatum());
    EXPECT_EQ(Paneel3(), "De opleverdatum van de machine moet nog vermeld worden.");
    QTest::mouseClick(m.Command1(1), Qt::LeftButton);
}

TEST_F(OudeIndelingTest, VisitMonthsAboveTwelveAreMendedAndTheProgramFolderIsTheWindowsFolder) {
    // Month 14 becomes 14 - 12 = 2 while year and day stay, giving 2024-02-03. The next visit, in
    // month 12, is the boundary and must stay as it is, so the count is 1.
    Bezoek("10.001", "1", "2024-14-03");
    Bezoek("10.001", "1", "2024-12-31");
    // A text that is no date at all must neither stop the repair nor be changed by it, and no red
    // message may follow.
    Exec("UPDATE Klanten SET Field28 = 'gisteren' WHERE Field1 = '10.002'");
    const auto n = frmVorerezIrerized::HerstelServHisDatums();
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 1);
    // Dates written year first sort correctly as text. The two of 2025 were there before the test
    // added its own.
    EXPECT_EQ(Rij("SELECT group_concat(Field4, ' ') FROM (SELECT Field4 FROM ServHis WHERE Field2 = '10.001' "
                  "ORDER BY Field4)"),
              "2024-02-03 2024-12-31 2025-03-20 2025-09-12");
    EXPECT_EQ(Rij("SELECT Field28 FROM Klanten WHERE Field1 = '10.002'"), "gisteren");
    EXPECT_FALSE(RodeMelding());
    EXPECT_EQ(frmVorerezIrerized::WindowsMap(), platform::ProgramFolder::Path());
    EXPECT_EQ(frmVorerezIrerized::WindowsMap(), ProgramDir());
}

// The start fits the home screen to the display: on a wide one (1.5 and more) its warning
// labels, date picker, right-hand grid and remarks boxes take their wide design and the caption
// says so; on a narrower one they keep their design and the caption stays.
struct BreedBeeldGeval {
    QSize beeld;
    bool breed;
};
// Built on ServiceTest and not on the fixture above, because that one starts the service in SetUp,
// before a test can choose the display size.
class BreedBeeldStartTest : public ServiceTest, public ::testing::WithParamInterface<BreedBeeldGeval> {};

TEST_P(BreedBeeldStartTest, TheStartFitsTheHomeScreenToAWideDisplayOnly) {
    const BreedBeeldGeval g = GetParam();
    // Must be set before StartService, which does the fitting. The lambda holds its own copy of
    // the case, so it does not depend on the local variable.
    SchermAanpassing::Beeld = [g] { return g.beeld; };
    auto& hoofd = StartService();
    auto& s = FormRegistry::Get<frmVorerezIrerized>();
    ASSERT_TRUE(s.isVisible());
    // Comparing with g.breed tests both ways at once: the caption must be there on a wide display
    // and must not be there on a narrow one. The label checks below work alike.
    EXPECT_EQ(hoofd.windowTitle() == "De schermaanpasing is gelukt", g.breed)
        << hoofd.windowTitle().toStdString();
    const QSize breedLabel(platform::Twips::ToPixels(3400), platform::Twips::ToPixels(225));
    for (int i : {1, 2}) {
        EXPECT_EQ(s.Label3[i]->size() == breedLabel, g.breed) << i;
        EXPECT_EQ(s.Label3[i]->font().family() == "Arial Unicode MS", g.breed) << i;
    }
    // The first label keeps its design on any display.
    EXPECT_NE(s.Label3[0]->font().family(), "Arial Unicode MS");
    // What follows describes the wide design, so the narrow case ends here.
    if (!g.breed) return;
    for (int i : {1, 2})
        EXPECT_EQ(s.Label3[i]->font().pointSize(), 8) << i;
    EXPECT_EQ(s.MSHFlexGrid2->x(), s.Frame2->x());
    EXPECT_EQ(s.DTPicker1->y(), platform::Twips::ToPixels(1065) + s.DTPicker1->height());
    EXPECT_EQ(s.DTPicker1->font().pointSize(), 10);
    // columnViewportPosition counts from the viewport's left edge, so the offsets of the grid and
    // of its viewport are added to get a position comparable with the x of the remarks boxes. The
    // first box starts exactly at column 1, the second to the right of it.
    const int kolom =
        s.MSHFlexGrid1->x() + s.MSHFlexGrid1->viewport()->x() + s.MSHFlexGrid1->columnViewportPosition(1);
    EXPECT_EQ(s.Text1_0->x(), kolom);
    EXPECT_GT(s.Text1_1->x(), kolom);
}

// The ratios are 1920 / 1080 = 1.78, 1440 / 960 = 1.5 and 1280 / 1024 = 1.25. The middle one lies
// exactly on the limit and counts as wide.
INSTANTIATE_TEST_SUITE_P(Beelden, BreedBeeldStartTest,
                         ::testing::Values(BreedBeeldGeval{{1920, 1080}, true},
                                           BreedBeeldGeval{{1440, 960}, true},
                                           BreedBeeldGeval{{1280, 1024}, false}),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in a test name,
                             // so the size is written as 1920x1080.
                             return std::to_string(info.param.beeld.width()) + "x" +
                                    std::to_string(info.param.beeld.height());
                         });

TEST_F(OudeIndelingTest, AnOlderVisitTableGetsItsMarksSaltAndRemarksReadFromTheFreeTextOnce) {
    Exec("DROP TABLE ServHis");
    Exec("CREATE TABLE ServHis (ID INTEGER PRIMARY KEY AUTOINCREMENT, Field1 TEXT, Field2 TEXT, Field3 TEXT, "
         "Field4 TEXT, Field5 TEXT, Field6 TEXT, Field7 TEXT)");
    struct Geval {
        const char* tekst;
        const char* zesde;
        const char* verwacht; // Field6..Field13 as the visit list reads them
    };
    // Capital words in the text set the marks, each in its own column, and an amount before "KG
    // ZOUT" goes to Field13: 25 replaces the old "x". Without an amount, as in " KG ZOUT alleen",
    // the old sixth column is kept there, here 7. The text in small letters sets no mark.
    const Geval gevallen[] = {
        {"SB 2 FILTERS, 25 KG ZOUT café 🍞", "x", "S.B.|||||||25"},
        {"SERVICE-ABONNEMENT STORING GARANTIE", "9", "S.B.|S.T.|||GAR.|||9"},
        {"LEVERING AFTERSALE DESINF 125 KG ZOUT", "", "||L.V.|A.S.|||DSF.|125"},
        {"S.T. bij DSF, Über", "3", "|S.T.|||||DSF.|3"},
        {" KG ZOUT alleen", "7", "|||||||7"},
        {"sb storing (kleine letters)", "", "|||||||"},
    };
    for (const auto& g : gevallen)
        Exec("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field6, Field7) "
             "VALUES ('002.0010', '10.001', '1', '2001-05-02', 'PB', ?, ?)",
             {QString::fromUtf8(g.zesde), QString::fromUtf8(g.tekst)});
    ServHis s;
    ASSERT_TRUE(s.GetServHisToFillOtherColumns()) << Db().LastError().toStdString();
    {
        auto q = Db().Query("SELECT Field6, Field7, Field8, Field9, Field10, Field11, Field12, Field13, "
                            "Field14, Field15, Field1, Field4 FROM ServHis ORDER BY ID");
        ASSERT_TRUE(q);
        // The rows come back by ID, the order in which the cases were inserted, so each row is
        // checked against its own case.
        for (const auto& g : gevallen) {
            ASSERT_TRUE(q->next());
            QStringList merken;
            for (int i = 0; i < 8; ++i)
                merken << q->value(i).toString();
            EXPECT_EQ(merken.join('|'), QString::fromUtf8(g.verwacht)) << g.tekst;
            EXPECT_EQ(q->value(8).toString(), QString::fromUtf8(g.tekst)); // the remarks keep the whole text
            EXPECT_EQ(q->value(9).toString(), "");
            // Machine number and visit date joined together, 002.0010 and 2001-05-02: the
            // conversion must leave both as they were.
            EXPECT_EQ(q->value(10).toString() + q->value(11).toString(), "002.00102001-05-02");
        }
    }
    // The visit list of the converted table reads the remarks where the screens look for them.
    auto rs = ServHis().GetServHis("10.001", 1);
    ASSERT_TRUE(rs);
    // All six cases were stored under customer 10.001 and machine 1, so the list must return every
    // one, also those without a mark.
    EXPECT_EQ(rs->RecordCount(), 6);

    // Once converted, a second run is refused and changes nothing.
    const QString voor = Rij("SELECT group_concat(Field6 || Field13 || Field14, ';') FROM ServHis");
    EXPECT_FALSE(s.GetServHisToFillOtherColumns());
    EXPECT_FALSE(Db().LastError().isEmpty());
    EXPECT_EQ(Rij("SELECT group_concat(Field6 || Field13 || Field14, ';') FROM ServHis"), voor);
    // With no table at all the conversion must also answer false.
    Exec("DROP TABLE ServHis");
    EXPECT_FALSE(s.GetServHisToFillOtherColumns());
}
