// The route-list screen as a user works it from "Routelijsten": the newest route with its totals,
// ordering lines by left clicks, removing one by a right click, stepping with the buttons and the
// arrow keys (the order stored on each step), the delete on its second press, the print and the
// scan into mail-map.
#include "ServiceTestHelpers.h"

#include "common/mail/MailMap.h"
#include "common/output/Afdrukker.h"
#include "common/output/Preview.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/frmRoutelijstNew.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"
#include "support/WachtTot.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>

using namespace module1ext;
using Rl = frmRoutelijstNew;
using platform::MessageService;

class frmRoutelijstNewTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Afdrukker::NaarPdfBestand(ScratchPath("route.pdf"));
        StartService();
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        MessageService::SetScripted(true);
        Exec("DELETE FROM RouteLijst");
        Exec("DELETE FROM Monteur");
        Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan de Boer', 'JB'), "
             "(2, 'Piet Bakker', 'PB')");
    }
    static void Regel(const QString& sleutel, int id, const QString& klant, const QString& sb = "",
                      const QString& dsf = "") {
        Exec("INSERT INTO RouteLijst (ID, sleutelveld, Klant, Straat, Woonplaats, Monteur, SB, DSF) "
             "VALUES (?, ?, ?, 'Straat 1', 'Ede', ?, ?, ?)",
             {id, sleutel, klant, sleutel.mid(11), sb.isEmpty() ? QVariant() : QVariant(sb),
              dsf.isEmpty() ? QVariant() : QVariant(dsf)});
    }
    // Three routes, newest first: JB on the 13th (three lines), PB on the 12th (one customer
    // twice under the same ID), JB on the 10th.
    static void DrieRoutes() {
        Regel("2024-05-13 JB", 1, "Akker", "1", "1");
        Regel("2024-05-13 JB", 2, "Bos", "", "veel");
        Regel("2024-05-13 JB", 3, "Claes", "2,5", "2");
        Regel("2024-05-12 PB", 1, "Dubbel");
        Regel("2024-05-12 PB", 1, "Dubbel");
        Regel("2024-05-10 JB", 1, "Eerdmans", "1");
    }
    Rl& Open() {
        MDIForm1::Instance().MenuGekozen("mnuRoutelijsten");
        QApplication::processEvents();
        auto& s = FormRegistry::Get<Rl>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    static QStringList Kolom(Rl& s, int kolom) {
        QStringList uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            uit << s.MSHFlexGrid1->TextMatrix(r, kolom);
        return uit;
    }
    static QStringList Opgeslagen(const QString& sleutel) {
        QStringList uit;
        auto q = Db().Query("SELECT ID, Klant FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID",
                            {sleutel});
        while (q && q->next())
            uit << q->value(0).toString() + ":" + q->value(1).toString();
        return uit;
    }
    // A click where a user clicks: on whatever lies over the cell (the grid controller's edit box
    // on the current cell, otherwise the grid itself).
    static void Klik(Rl& s, int rij, Qt::MouseButton knop = Qt::LeftButton) {
        QWidget* vp = s.MSHFlexGrid1->viewport();
        const QPoint p = s.MSHFlexGrid1->CellRect(rij, 0).center();
        QWidget* w = vp->childAt(p);
        if (!w || !w->isVisible()) w = vp;
        QTest::mouseClick(w, knop, {}, w == vp ? p : w->mapFrom(vp, p));
        QApplication::processEvents();
    }
    static void Druk(Rl& s, int knop) {
        s.Knop(knop)->setFocus();
        SchermZicht::Toets(Qt::Key_Return);
    }
    static std::vector<bool> Knoppen(Rl& s) {
        std::vector<bool> a;
        for (int i = 0; i <= Rl::Volgende; ++i)
            a.push_back(s.Knop(i)->isEnabled());
        return a;
    }
};

TEST_F(frmRoutelijstNewTest, OrdersStepsAndRemovesLinesOfTheShownRouteOnly) {
    DrieRoutes();
    // L on the home screen opens it; the key's release in the list sorts nothing.
    auto& thuis = FormRegistry::Get<frmVorerezIrerized>();
    QApplication::setActiveWindow(&MDIForm1::Instance());
    thuis.SubWindow()->mdiArea()->setActiveSubWindow(thuis.SubWindow());
    thuis.MSHFlexGrid1->setFocus();
    ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == thuis.MSHFlexGrid1; }, 1000));
    // The key goes down on the home screen and comes up where the keyboard then is.
    QTest::keyPress(thuis.MSHFlexGrid1, Qt::Key_L);
    QApplication::processEvents();
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_L);
    QApplication::processEvents();
    auto& s = FormRegistry::Get<Rl>();
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "RouteLijst Demo Waterservice     Route:   Jan de Boer   2024-05-13");
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Akker", "Bos", "Claes", "------------", "Totaal"}));
    // Numbers add up (a decimal comma too); a word is shown but not added.
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(5, Rl::SB), "3,5");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, Rl::DSF), "veel");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(5, Rl::DSF), "3");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(5, Rl::ST), "0");
    EXPECT_EQ(s.RoutePositie(), 1);
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(s.RitGrid()->TextMatrix(0, 0), "StartTijd Rit");
    EXPECT_EQ(HuidigeRouteSleutel, "2024-05-13 JB");

    // Akker to the end, then Bos: the order on screen is Claes, Akker, Bos.
    Klik(s, 1);
    Klik(s, 1);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Claes", "Akker", "Bos", "------------", "Totaal"}));
    // The separator and totals rows are no lines: clicks there do nothing.
    Klik(s, 4);
    Klik(s, 5, Qt::RightButton);
    EXPECT_TRUE(MessageService::Shown().empty());
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Claes", "Akker", "Bos", "------------", "Totaal"}));
    EXPECT_EQ(Opgeslagen("2024-05-13 JB"), (QStringList{"1:Akker", "2:Bos", "3:Claes"})); // not yet stored

    // Left arrow: the order is stored, the older route shown.
    s.MSHFlexGrid1->setFocus();
    SchermZicht::Toets(Qt::Key_Left);
    EXPECT_EQ(Opgeslagen("2024-05-13 JB"), (QStringList{"1:Claes", "2:Akker", "3:Bos"}));
    EXPECT_EQ(s.RoutePositie(), 2);
    EXPECT_EQ(s.Caption(), "RouteLijst Demo Waterservice     Route:   Piet Bakker   2024-05-12");
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Dubbel", "Dubbel", "------------", "Totaal"}));
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, true, true, true, true, true}));
    // The keyboard stays in the grid's edit box, which stands on the new route's first line.
    auto* vak = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(vak && vak->objectName().startsWith("tbFgEdit") && s.MSHFlexGrid1->isAncestorOf(vak));
    EXPECT_EQ(s.MSHFlexGrid1->Row(), 1);
    EXPECT_EQ(vak->text(), s.MSHFlexGrid1->TextMatrix(1, s.MSHFlexGrid1->Col()));
    EXPECT_EQ(vak->geometry(), s.MSHFlexGrid1->CellRect(1, s.MSHFlexGrid1->Col()));

    // One of the two lines of the same customer under one ID goes; the other stays.
    MessageService::QueueAnswer(platform::vbNo);
    Klik(s, 2, Qt::RightButton);
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown().back().prompt,
              "Weet u zeker dat u Dubbel uit de lijst wilt verwijderen ?");
    EXPECT_EQ(Aantal("SELECT COUNT(*) FROM RouteLijst WHERE sleutelveld = '2024-05-12 PB'"), 2);
    MessageService::QueueAnswer(platform::vbYes);
    Klik(s, 2, Qt::RightButton);
    EXPECT_EQ(Opgeslagen("2024-05-12 PB"), QStringList{"1:Dubbel"});
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Dubbel", "------------", "Totaal"}));

    // Right twice: the newest route again (in its stored order), then nothing more.
    SchermZicht::Toets(Qt::Key_Right);
    EXPECT_EQ(s.RoutePositie(), 1);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Claes", "Akker", "Bos", "------------", "Totaal"}));
    EXPECT_FALSE(s.Knop(Rl::Volgende)->isEnabled());
    SchermZicht::Toets(Qt::Key_Right);
    EXPECT_EQ(s.RoutePositie(), 1);
    EXPECT_EQ(s.Caption(), "RouteLijst Demo Waterservice     Route:   Jan de Boer   2024-05-13");

    // Vorige twice by its button to the oldest route; the left arrow then does nothing.
    Druk(s, Rl::Vorige);
    Druk(s, Rl::Vorige);
    EXPECT_EQ(s.RoutePositie(), 3);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Eerdmans", "------------", "Totaal"}));
    EXPECT_FALSE(s.Knop(Rl::Vorige)->isEnabled());
    s.MSHFlexGrid1->setFocus();
    SchermZicht::Toets(Qt::Key_Left);
    EXPECT_EQ(s.RoutePositie(), 3);

    // Removing the only line of a route empties the grid; the arrows still reach both sides.
    MessageService::QueueAnswer(platform::vbYes);
    Klik(s, 1, Qt::RightButton);
    EXPECT_TRUE(Opgeslagen("2024-05-10 JB").isEmpty());
    EXPECT_EQ(s.AantalRegels(), 0);
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{false, false, false, true, false, true}));
    Klik(s, 1, Qt::RightButton); // a cleared grid: nothing asked
    EXPECT_EQ(MessageService::Shown().size(), 3u);
    SchermZicht::Toets(Qt::Key_Right);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Dubbel", "------------", "Totaal"}));
    EXPECT_EQ(s.RoutePositie(), 2);
    EXPECT_FALSE(s.Knop(Rl::Vorige)->isEnabled());

    // Letters and digits neither search nor sort the route; Esc closes without storing the order.
    SchermZicht::Toets(Qt::Key_Right);
    Klik(s, 1);
    s.MSHFlexGrid1->setFocus();
    for (Qt::Key k : {Qt::Key_X, Qt::Key_B, Qt::Key_1})
        SchermZicht::Toets(k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Akker", "Bos", "Claes", "------------", "Totaal"}));
    SchermZicht::Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(Opgeslagen("2024-05-13 JB"), (QStringList{"1:Claes", "2:Akker", "3:Bos"}));
    EXPECT_TRUE(RapportGegevens.Datum.isEmpty());
    EXPECT_TRUE(MonteurGegevens.Kort.isEmpty());
    EXPECT_FALSE(RouteLijstModus);
}

TEST_F(frmRoutelijstNewTest, DeletesTheShownRouteOnTheSecondPressAndShowsTheOneThatTookItsPlace) {
    DrieRoutes();
    auto& s = Open();
    const QString vraag = QString::fromLatin1(Rl::VraagNogmaals);
    Druk(s, Rl::Vorige); // the middle route

    // First press: the question, the keyboard on Afsluiten. A step in between disarms it.
    Druk(s, Rl::Verwijderen);
    EXPECT_EQ(Paneel3(), vraag);
    EXPECT_TRUE(NogmaalsDrukken);
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(Rl::Afsluiten));
    Druk(s, Rl::Volgende);
    EXPECT_FALSE(NogmaalsDrukken);
    EXPECT_NE(Paneel3(), vraag);
    Druk(s, Rl::Vorige);

    Druk(s, Rl::Verwijderen);
    Druk(s, Rl::Verwijderen);
    EXPECT_FALSE(NogmaalsDrukken);
    EXPECT_EQ(Aantal("SELECT COUNT(*) FROM RouteLijst WHERE sleutelveld = '2024-05-12 PB'"), 0);
    EXPECT_EQ(Aantal("SELECT COUNT(*) FROM RouteLijst"), 4);
    // The older route took its place.
    EXPECT_EQ(s.RoutePositie(), 2);
    EXPECT_EQ(Kolom(s, Rl::Naam), (QStringList{"Eerdmans", "------------", "Totaal"}));
    EXPECT_FALSE(s.Knop(Rl::Vorige)->isEnabled());

    // The oldest of two: the other remains, both steps off.
    Druk(s, Rl::Verwijderen);
    Druk(s, Rl::Verwijderen);
    EXPECT_EQ(s.RoutePositie(), 1);
    EXPECT_EQ(HuidigeRouteSleutel, "2024-05-13 JB");
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{true, true, true, true, false, false}));

    // A route whose mechanic left the staff: its own key is deleted, not another route's.
    Exec("UPDATE RouteLijst SET sleutelveld = '2024-05-13 XX', Monteur = 'XX'");
    Regel("2024-05-13 JB", 1, "Blijft");
    Exec("UPDATE RouteLijst SET sleutelveld = '2024-05-14 XX' WHERE Klant <> 'Blijft'");
    Druk(s, Rl::Afsluiten);
    MessageService::ClearShown();
    Open();
    ASSERT_EQ(MessageService::Shown().size(), 1u);
    EXPECT_EQ(MessageService::Shown().front().prompt, "Monteur: het Monteurnummer (XX) komt niet voor");
    EXPECT_EQ(s.Caption(), "RouteLijst Demo Waterservice     Route:      2024-05-14");
    Druk(s, Rl::Verwijderen);
    Druk(s, Rl::Verwijderen);
    EXPECT_EQ(Opgeslagen("2024-05-13 JB"), QStringList{"1:Blijft"});

    // The only route: its delete clears the grid, the caption and every button but Afsluiten.
    Druk(s, Rl::Verwijderen);
    Druk(s, Rl::Verwijderen);
    EXPECT_EQ(Aantal("SELECT COUNT(*) FROM RouteLijst"), 0);
    EXPECT_EQ(s.RoutePositie(), 0);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_TRUE(s.MSHFlexGrid1->TextMatrix(1, Rl::Naam).isEmpty());
    EXPECT_EQ(s.Caption(), "RouteLijst Demo Waterservice     Route:      ");
    EXPECT_EQ(Knoppen(s), (std::vector<bool>{false, false, false, true, false, false}));
    Druk(s, Rl::Afsluiten);
    EXPECT_FALSE(s.isVisible());

    // Opened on an empty table: only Afsluiten.
    auto& leeg = Open();
    EXPECT_EQ(Knoppen(leeg), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_TRUE(SchermZicht::Fouten(leeg).isEmpty()) << SchermZicht::Fouten(leeg).join("; ").toStdString();
}

TEST_F(frmRoutelijstNewTest, PrintsTheRouteAndScansItIntoTheMailFolder) {
    Regel("2024-05-13 JB", 1, "Akker", "1");
    Regel("2024-05-13 JB", 2, "Bos", "1");
    auto& s = Open();
    Druk(s, Rl::PrintFormulier);
    QProcess p;
    p.start("pdftotext", {"-layout", ScratchPath("route.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains("RouteLijst Demo Waterservice")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QRegularExpression("Route voor:\\s+Jan de Boer"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("2024-05-13"));
    for (const char* woord : {"Akker", "Bos", "Totaal", "StartTijd Rit"})
        EXPECT_TRUE(tekst.contains(woord)) << woord;

    const QString map = QDir(ProgramDir()).filePath("mail-map");
    QDir(map).removeRecursively();
    Druk(s, Rl::ScanFormulier);
    const QString pdf = QDir(map).filePath("2024-05-13_JB_.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << Paneel3().toStdString();
    EXPECT_TRUE(QDir(map).entryList({"*.bmp"}).isEmpty());
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1")));
    // The scan names the route as the screen's caption does: firm, mechanic and date.
    QProcess scan;
    scan.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(scan.waitForFinished(30000));
    const QString kop = QString::fromUtf8(scan.readAllStandardOutput());
    EXPECT_TRUE(kop.contains(QRegularExpression("RouteLijst Demo Waterservice\\s+Route:\\s+Jan de Boer\\s+2024-05-13")))
        << kop.toStdString();
    // The mail book lists it as a route list.
    const auto verdeeld = MailMap::Verdeel(QDir(map).entryList(QDir::Files), [](const QString& afkorting) {
        return afkorting == "JB" ? std::optional<MailMap::Monteur>({"JB", "Jan de Boer", ""}) : std::nullopt;
    });
    ASSERT_EQ(verdeeld.routeLijsten.size(), 1u);
    EXPECT_EQ(verdeeld.routeLijsten[0].value(2), "Jan de Boer");

    // A PDF that cannot be written is refused with the status-bar message.
    QFile::remove(pdf);
    QDir(map).mkdir("2024-05-13_JB_.pdf");
    Druk(s, Rl::ScanFormulier);
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingInGebruik));
    EXPECT_TRUE(QDir(map).entryList({"*.bmp"}).isEmpty());
}

TEST_F(frmRoutelijstNewTest, AStoreOrAScanThatFailsIsReportedAndTheScreenStaysUsable) {
    DrieRoutes();
    auto& s = Open();
    Exec("CREATE TRIGGER weiger BEFORE UPDATE ON RouteLijst BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    Druk(s, Rl::Vorige);
    EXPECT_TRUE(RodeMelding());
    EXPECT_TRUE(Paneel3().startsWith("De volgorde van de routelijst kan niet worden bewaard"))
        << Paneel3().toStdString();
    EXPECT_EQ(s.RoutePositie(), 2); // the step itself is made

    // The bitmap cannot be written where a file stands in the mail folder's place.
    const QString map = QDir(ProgramDir()).filePath("mail-map");
    QDir(map).removeRecursively();
    QFile bestand(map);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.close();
    Druk(s, Rl::ScanFormulier);
    EXPECT_TRUE(RodeMelding());
    EXPECT_TRUE(Paneel3().contains("kan niet worden geschreven")) << Paneel3().toStdString();
    Druk(s, Rl::Volgende);
    EXPECT_EQ(s.RoutePositie(), 1);
}

TEST_F(frmRoutelijstNewTest, TheRoutesBitmapInTheMailFolderBecomesAJpegOfTheSameName) {
    DrieRoutes();
    auto& s = Open();
    const QString map = QDir(platform::ProgramFolder::Path()).filePath("mail-map");
    QDir().mkpath(map);
    const QString bmp = QDir(map).filePath("2024-05-13_JB_.bmp");
    const QString jpg = QDir(map).filePath("2024-05-13_JB_.jpg");
    WisMelding();
    EXPECT_FALSE(s.RouteBmpNaarJpg()); // nothing captured yet
    EXPECT_TRUE(Paneel3().contains("2024-05-13_JB_.bmp")) << Paneel3().toStdString();
    EXPECT_FALSE(QFile::exists(jpg));

    QImage beeld(80, 40, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            beeld.setPixel(x, y, qRgb(200, 0, 0));
    ASSERT_TRUE(beeld.save(bmp, "BMP"));
    QFile oud(jpg);
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly));
    oud.write("oud");
    oud.close();
    ASSERT_TRUE(s.RouteBmpNaarJpg());
    EXPECT_FALSE(QFile::exists(bmp));
    const QImage terug(jpg, "JPG");
    ASSERT_FALSE(terug.isNull());
    EXPECT_EQ(terug.size(), QSize(80, 40));
    EXPECT_GT(qRed(terug.pixel(10, 20)), 150);
    EXPECT_LT(qGreen(terug.pixel(10, 20)), 60);
    EXPECT_GT(qGreen(terug.pixel(70, 20)), 200);
}
