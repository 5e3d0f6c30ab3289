// The service home screen: the card of a handed-over customer, stepping through its machines,
// the warranty label, the visit history and the notes file.
#include "ServiceTestHelpers.h"

#include "common/output/Rtf.h"
#include "platform/DocumentOpener.h"
#include "platform/FlexGrid.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/module1ext_Tekst.h"
#include "shell/module1ext_Schermen.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/TitelBalk.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

using namespace module1ext;

class frmVorerezIrerizedTest : public ServiceTest {
  protected:
    frmVorerezIrerized& Thuis() { return FormRegistry::Get<frmVorerezIrerized>(); }
    static QString Kaart(frmVorerezIrerized& s, int rij) { return s.MSHFlexGrid1->TextMatrix(rij, 1); }
    static QString Machinekaart(frmVorerezIrerized& s, int rij) { return s.MSHFlexGrid2->TextMatrix(rij, 1); }
    static std::vector<bool> Knoppen(frmVorerezIrerized& s) {
        std::vector<bool> a;
        for (auto* b : s.Command1)
            a.push_back(b->isEnabled());
        return a;
    }
};

// The home screen stays open for the whole run: no caption and no control box, so a click where
// an ordinary frame has its close button leaves it open with its cards.
TEST_F(frmVorerezIrerizedTest, TheHomeScreenHasNoControlBoxAndNoCaption) {
    StartService();
    auto& s = Thuis();
    QMdiSubWindow* sub = s.SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle(), "");
    ASSERT_TRUE(KlikOpDeSluitknopPlek(*sub));
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.MSHFlexGrid1->isVisible());
    EXPECT_TRUE(s.MSHFlexGrid2->isVisible());
}

TEST_F(frmVorerezIrerizedTest, AHandedOverCustomerShowsCardMachineWarrantyAndHistoryAndStepsMachines) {
    StartService();
    auto& s = Thuis();
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(Kaart(s, 0).isEmpty());
    for (auto* b : s.Command1)
        EXPECT_FALSE(b->isEnabled());
    Leeg();
    Klant("10.007", "Drie Machines", 3, "12-25 38-25");
    Exec("UPDATE Klanten SET Field20 = 'NL91ABNA0417164300', Field26 = 'Let op' WHERE Field1 = '10.007'");
    MachineRij("10.007", "1", "002.0010", "S1");
    MachineRij("10.007", "2", "002.0020", "S2");
    MachineRij("10.007", "3", "003.0010", "S3");
    // Machine 1: a plan with a delivery 11 years and a few months ago (in the run-out term).
    const QDate geleverd = QDate::currentDate().addYears(-11).addDays(30);
    Exec("UPDATE Machine SET Field9 = ?, Field10 = ?, Field12 = 'j', Field18 = '2025-03-01' WHERE Field3 = "
         "'1'",
         {geleverd.toString("dd-MM-yyyy"), geleverd.toString("dd-MM-yyyy")});
    Bezoek("10.007", "1", "15-04-2014"); // an older row in day-first form
    Bezoek("10.007", "1", "2025-03-01");
    Bezoek("10.007", "2", "2024-01-01");

    GeefKlantDoor(4, "10.007");
    EXPECT_EQ(Kaart(s, 0), "10.007");
    EXPECT_EQ(Kaart(s, 1), "Drie Machines");
    EXPECT_EQ(Kaart(s, 19), "NL91.ABNA.0417.1643.00");
    EXPECT_EQ(Kaart(s, 25), "3");
    EXPECT_EQ(s.MSHFlexGrid1->CelAchterkleur(26, 1), Kleur::Rood);
    EXPECT_TRUE(HerkomstKlantenLijst);
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_EQ(Machinekaart(s, 2), "AF-200");
    EXPECT_EQ(Machinekaart(s, 3), "S1");
    EXPECT_EQ(Machinekaart(s, 11), geleverd.addYears(10).toString("dd-MM-yyyy"));
    EXPECT_EQ(Machinekaart(s, 18), "01-03-2025");
    EXPECT_TRUE(s.Label3[2]->isVisibleTo(&s));
    EXPECT_EQ(s.Label3[2]->text(), Uitloop);
    ASSERT_EQ(s.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(s.ListView1->topLevelItem(0)->text(0), "2025-03-01");
    EXPECT_EQ(s.ListView1->topLevelItem(1)->text(0), "2014-04-15");
    EXPECT_EQ(s.ListView2->topLevelItem(0)->text(2), "12-25 38-25");
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, false, true, true, true}));

    // Next, next by the button and the right arrow; previous by the left arrow.
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    EXPECT_EQ(HuidigMachineNummer, 2);
    EXPECT_EQ(Machinekaart(s, 3), "S2");
    EXPECT_FALSE(s.Label3[2]->isVisibleTo(&s));
    EXPECT_EQ(s.ListView1->topLevelItemCount(), 1);
    s.MSHFlexGrid1->setFocus();
    QTest::keyClick(s.MSHFlexGrid1, Qt::Key_Right);
    EXPECT_EQ(HuidigMachineNummer, 3);
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{false, true, true, true, true}));
    QTest::keyClick(s.MSHFlexGrid1, Qt::Key_Left);
    EXPECT_EQ(HuidigMachineNummer, 2);
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, true, true, true, true}));
    // Esc clears the screen.
    QTest::keyClick(s.MSHFlexGrid1, Qt::Key_Escape);
    EXPECT_TRUE(Kaart(s, 0).isEmpty());
    EXPECT_TRUE(HuidigKlantNummer.isEmpty());
    for (auto* b : s.Command1)
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(frmVorerezIrerizedTest, WarrantyEndsAreCalendarDatesAndBadFormatsAreReported) {
    StartService();
    const struct {
        QString levering, aankoop, plan, tot, label;
    } gevallen[] = {
        {"29-02-2020", "01-01-2020", "J", "28-02-2030", ""},
        {"15/04/2014", "01-01-2014", "J", "", VerkeerdFormaat},
        {"15-04-2014", "", "J", "", ""},
        {"15-04-2014", "01-01-2014", "N", "", ""},
        {"15-04-2000", "01-01-2000", "J", "15-04-2010", Verlopen},
    };
    for (const auto& g : gevallen) {
        MachineGegevens = {};
        MachineGegevens.DatumLevering = g.levering;
        MachineGegevens.DatumAankoop = g.aankoop;
        MachineGegevens.ServiceGarantie = g.plan;
        ControleerGarantie();
        EXPECT_EQ(MachineGegevens.GarantieTot, g.tot) << g.levering.toStdString();
        EXPECT_EQ(Thuis().Label3[2]->isVisibleTo(&Thuis()) ? Thuis().Label3[2]->text() : QString(), g.label)
            << g.levering.toStdString();
    }
}

TEST_F(frmVorerezIrerizedTest, ANumberWithoutCustomerClearsTheCardAndAMissingMachineEmptiesItsCard) {
    StartService();
    auto& s = Thuis();
    GeefKlantDoor(4, "10.001");
    ASSERT_EQ(Kaart(s, 0), "10.001");
    ASSERT_FALSE(Machinekaart(s, 3).isEmpty());
    // The stored count says two machines, but machine 2's row is gone.
    Exec("DELETE FROM Machine WHERE Field2 = '10.001' AND Field3 = '2'");
    QTest::mouseClick(s.Command1[0], Qt::LeftButton);
    EXPECT_EQ(HuidigMachineNummer, 2);
    for (int r = 0; r < 20; ++r)
        EXPECT_TRUE(Machinekaart(s, r).isEmpty()) << r;

    // An agenda line of a deleted customer hands over a number without a row.
    GeefKlantDoor(2, "10.123");
    EXPECT_TRUE(Kaart(s, 0).isEmpty());
    EXPECT_TRUE(Kaart(s, 1).isEmpty());
    EXPECT_EQ(Paneel3(), "Klant 10.123 staat niet (meer) in de database.");
}

TEST_F(frmVorerezIrerizedTest, TheNotesMarkerWritesTheFileOnceAndNeverWithoutCustomer) {
    StartService();
    auto& s = Thuis();
    // No customer: no file named after nobody.
    QTest::mouseClick(s.Text1_1, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(frmVorerezIrerized::NotitieBestand("")));
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty());

    GeefKlantDoor(4, "10.002");
    QTest::mouseClick(s.Text1_1, Qt::LeftButton);
    const QString pad = frmVorerezIrerized::NotitieBestand("10.002");
    ASSERT_TRUE(QFile::exists(pad));
    const auto inhoud = Rtf::LeesBestand(pad);
    ASSERT_TRUE(inhoud);
    const QStringList regels = inhoud->tekst.split('\n');
    ASSERT_GE(regels.size(), 6);
    EXPECT_EQ(regels[1], VulRechtsAan(40, QString("Bedrijfsnummer:")) + "10.002");
    EXPECT_EQ(regels[2], VulRechtsAan(40, QString("Bedrijfsnaam:")) + "Hotel Zonneweide");
    EXPECT_EQ(regels[4], VulRechtsAan(40, QString("Postcode en Plaats:")) + "3811 CD Amersfoort");
    EXPECT_EQ(regels[5], QString(70, '-'));
    EXPECT_TRUE(Waarde("SELECT Field34 FROM Klanten WHERE Field1 = '10.002'").toBool());
    ASSERT_EQ(platform::DocumentOpener::Recorded().size(), 1u);
    // A second click opens it again and never rewrites it.
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 eigen notities}");
    f.close();
    QTest::mouseClick(s.Text1_1, Qt::LeftButton);
    EXPECT_EQ(platform::DocumentOpener::Recorded().size(), 2u);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\\rtf1 eigen notities}"));
    // A special character in the name goes through the writer intact.
    Exec("UPDATE Klanten SET Field2 = 'A{B}\\C' WHERE Field1 = '10.003'");
    GeefKlantDoor(4, "10.003");
    QTest::mouseClick(s.Text1_1, Qt::LeftButton);
    const auto derde = Rtf::LeesBestand(frmVorerezIrerized::NotitieBestand("10.003"));
    ASSERT_TRUE(derde);
    EXPECT_TRUE(derde->tekst.contains("A{B}\\C"));
}

// The notes marker covers the remarks cell's right half to its last pixel: a strip of the red
// remarks cell left beside it looks like a text cursor in a field without the keyboard.
TEST_F(frmVorerezIrerizedTest, TheNotesMarkerEndsWhereTheRemarksCellEnds) {
    StartService();
    auto& s = Thuis();
    Leeg();
    Klant("10.007", "Opmerking", 1, "12-25");
    Exec("UPDATE Klanten SET Field26 = 'Hond aanwezig' WHERE Field1 = '10.007'");
    GeefKlantDoor(4, "10.007");
    ASSERT_EQ(s.MSHFlexGrid1->CelAchterkleur(26, 1), Kleur::Rood);
    const QRect cel = s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(26, 1));
    const QPoint rechts = s.MSHFlexGrid1->viewport()->mapTo(s.Frame1, cel.topRight());
    EXPECT_EQ(s.Text1_1->geometry().right(), rechts.x()) << "cel " << cel.width();
}

TEST_F(frmVorerezIrerizedTest, TheLastStoredCustomerComesBackWithMachineOne) {
    StartService();
    auto& s = Thuis();
    Registry::Instance().RegSave("BedrijfsNrDUVA", "10.001");
    s.ToonLaatsteKlant();
    EXPECT_EQ(Kaart(s, 0), "10.001");
    EXPECT_EQ(HuidigMachineNummer, 1);
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, false, true, true, true}));
}

// The screens the home screen's buttons open, over a customer as long and wide as a real one:
// every text whole, as on the screens of the menu.
TEST_F(frmVorerezIrerizedTest, TheScreensOfTheHomeScreensButtonsShowTheirTextsWhole) {
    StartService();
    SchermZicht::HoofdvensterOp(QSize(1920, 1080));
    auto& s = Thuis();
    Exec("UPDATE Klanten SET Field2 = ?, Field3 = 'Burg. Wijnbergstraat 128', "
         "Field5 = 'Sint-Oedenrode', Field11 = 'Zoë van der Wiel-Öztürk' WHERE Field1 = '10.001'",
         {QStringLiteral("Woningbouw Müller & Zoë BV 🍞")});
    ASSERT_TRUE(GeefKlantDoor(4, "10.001"));
    const QStringList thuis = TekstZicht::Ingekort(s);
    EXPECT_TRUE(thuis.isEmpty()) << "frmVorerezIrerized:\n  " << thuis.join("\n  ").toStdString();
    struct Knop {
        QPushButton* knop;
        const char* scherm;
    };
    const Knop knoppen[] = {{s.Command2[2], "frmServiceRapport"}, {s.Command2[2], "frmPreServiceRapport"},
                            {s.Command2[3], "frmServiceIVW"},     {s.Command2[4], "frmAgendaInvoer"},
                            {s.Command1[2], "frmMachineIVW"},     {s.Command1[3], "frmMachineIVW"}};
    for (const Knop& k : knoppen) {
        SCOPED_TRACE(k.scherm);
        ASSERT_TRUE(k.knop->isEnabled());
        QTest::mouseClick(k.knop, Qt::LeftButton);
        QApplication::processEvents();
        auto* f = qobject_cast<Form*>(FormRegistry::FindByName(QString::fromLatin1(k.scherm)));
        ASSERT_TRUE(f && f->isVisible()) << MDIForm1::Instance().PanelTekst(3).toStdString();
        QStringList fout = TekstZicht::Ingekort(*f);
        // The report page is an A4 sheet at its printed size, taller than a desktop's work area:
        // its lower edge lies below the window, a known limit of that screen, not a cut text.
        if (QString::fromLatin1(k.scherm) == QLatin1String("frmServiceRapport"))
            fout.removeIf([](const QString& r) { return r.startsWith(QLatin1String("QFrame Frame1 ")); });
        EXPECT_TRUE(fout.isEmpty()) << k.scherm << ":\n  " << fout.join("\n  ").toStdString();
        SluitAlleSchermen();
        QApplication::processEvents();
    }
}

