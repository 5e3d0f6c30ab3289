// Every registered screen's frame as its design gives it, one row a screen: with or without
// caption, control box (system menu and close button), minimise and maximise button, fixed or
// sizeable. A screen registered without a row fails, and so does a row without its screen. Each
// frame is put in the main window's work area as the screen opens there, and handled as a user
// handles a frame: a click where an ordinary frame has its close button, a double click on the
// title bar (which maximises an ordinary frame over the home screen).

#include "shell/Form.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/TitelBalk.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <map>

namespace {

using Rand = Form::Rand;

// What the design of each screen says of its frame.
const std::map<QString, Rand>& RandPerScherm() {
    static const std::map<QString, Rand> randen = {
        // The home screens: no caption, no control box; the program sizes them. The bookkeeping
        // one has no title bar either and cannot be moved.
        {"frmBoekhouding", Rand::ZonderTitel},
        {"frmVorerezIrerized", Rand::ZonderKnoppen},
        // No control box, minimise or maximise button, a sizeable border.
        {"frmKostenPlaatsNew", Rand::ZonderKnoppen},
        {"frmMutatieBestandBeheer", Rand::ZonderKnoppen},
        // No control box, minimise or maximise button; sized to the work area by the report.
        {"frmPreview", Rand::ZonderKnoppen},
        // No control box, minimise or maximise button; the file list widens the screen to the
        // longest statement name while it is open.
        {"frmTeleBanking", Rand::ZonderKnoppen},
        // A fixed border, no minimise or maximise button; the close button stays.
        {"frmSendMail", Rand::VastMetSluitknop},
        {"frmBulkMail", Rand::VastMetSluitknop},
        {"frmPlanWeek", Rand::VastMetSluitknop},
        // No caption, no control box.
        {"frmSplashKEL", Rand::VastZonderTitel},
        {"frmSplashDUVA", Rand::VastZonderTitel},
        {"frmRelatiesMenu", Rand::VastZonderTitel},
        // Nothing said of the frame: the ordinary one. The statements and the chart print hand
        // their report to the preview and go at once; the groups screen and the journal check's
        // differences are ordinary windows.
        {"frmGrootboekGroepenNew", Rand::Normaal},
        {"frmRekeningenSchemaNew", Rand::Normaal},
        {"frmPeriodeBalansNew", Rand::Normaal},
        {"frmPeriodeExplrekeningNew", Rand::Normaal},
        {"frmPeriodeVermogenNew", Rand::Normaal},
        {"frmSaldivandeRekeningenNew", Rand::Normaal},
        {"frmControleRekeningenNew", Rand::Normaal},
        // A fixed border (single or dialog), a caption, no control box, minimise or maximise button.
        {"frmAanmanenRelatiesNew", Rand::VastZonderKnoppen},
        {"frmAdministratieKenmerken", Rand::VastZonderKnoppen},
        {"frmAdministratieKiezenNew", Rand::VastZonderKnoppen},
        {"frmAgendaGegevens", Rand::VastZonderKnoppen},
        {"frmAgendaInvoer", Rand::VastZonderKnoppen},
        {"frmAgendaNew", Rand::VastZonderKnoppen},
        {"frmAlleRelatiesPostenNew", Rand::VastZonderKnoppen},
        {"frmArtikelGroepenNew", Rand::VastZonderKnoppen},
        {"frmArtikelenNew", Rand::VastZonderKnoppen},
        {"frmAuditFile", Rand::VastZonderKnoppen},
        {"frmBTWIndelingNew", Rand::VastZonderKnoppen},
        {"frmBTWNew", Rand::VastZonderKnoppen},
        {"frmBTWOmzet1New", Rand::VastZonderKnoppen},
        {"frmBTWOmzet2New", Rand::VastZonderKnoppen},
        {"frmBackupenRestoreNew", Rand::VastZonderKnoppen},
        {"frmBalans1New", Rand::VastZonderKnoppen},
        {"frmBalans2New", Rand::VastZonderKnoppen},
        {"frmBedrijfslogo", Rand::VastZonderKnoppen},
        {"frmComputerNaam", Rand::VastZonderKnoppen},
        {"frmControleMachineNaamNew", Rand::VastZonderKnoppen},
        {"frmControleMachineNrs1New", Rand::VastZonderKnoppen},
        {"frmControleMachineNrs2New", Rand::VastZonderKnoppen},
        {"frmControlePlanweekNew", Rand::VastZonderKnoppen},
        {"frmCrediteur", Rand::VastZonderKnoppen},
        {"frmCrediteurenNew", Rand::VastZonderKnoppen},
        {"frmDagBoek", Rand::VastZonderKnoppen},
        {"frmDagBoekenNew", Rand::VastZonderKnoppen},
        {"frmDebCreSubAdmNew", Rand::VastZonderKnoppen},
        {"frmDebiteur", Rand::VastZonderKnoppen},
        {"frmDebiteurenNew", Rand::VastZonderKnoppen},
        {"frmDownLoad", Rand::VastZonderKnoppen},
        {"frmFactuurAfdrukken", Rand::VastZonderKnoppen},
        {"frmFactuurBekijkenNew", Rand::VastZonderKnoppen},
        {"frmFactuurKiezen", Rand::VastZonderKnoppen},
        {"frmFactuurenArtikelenNew", Rand::VastZonderKnoppen},
        {"frmGrootboekenNew", Rand::VastZonderKnoppen},
        {"frmGrootboekenOmschrijvingNew", Rand::VastZonderKnoppen},
        {"frmGrootboekenmetSubadminNew", Rand::VastZonderKnoppen},
        {"frmICLeveringenNew", Rand::VastZonderKnoppen},
        {"frmInfoTekstScherm", Rand::VastZonderKnoppen},
        {"frmKHVRegelsNew", Rand::VastZonderKnoppen},
        {"frmKlantIVW", Rand::VastZonderKnoppen},
        {"frmKlantenNew", Rand::VastZonderKnoppen},
        {"frmLogIn", Rand::VastZonderKnoppen},
        {"frmMachineIVW", Rand::VastZonderKnoppen},
        {"frmMailBoekNew", Rand::VastZonderKnoppen},
        {"frmMutatieOverZichtNew", Rand::VastZonderKnoppen},
        {"frmNamefromIP", Rand::VastZonderKnoppen},
        {"frmOmzetCijfersNew", Rand::VastZonderKnoppen},
        {"frmOverZichtenNew", Rand::VastZonderKnoppen},
        {"frmPeriodeCijfers", Rand::VastZonderKnoppen},
        {"frmPlanWeekOverzichtNew", Rand::VastZonderKnoppen},
        {"frmPositieAdres", Rand::VastZonderKnoppen},
        {"frmPostenNew", Rand::VastZonderKnoppen},
        {"frmPreServiceRapport", Rand::VastZonderKnoppen},
        {"frmRelatieGrootboekKaartNew", Rand::VastZonderKnoppen},
        {"frmRelatiePostenNew", Rand::VastZonderKnoppen},
        {"frmRoutelijstNew", Rand::VastZonderKnoppen},
        {"frmServiceIVW", Rand::VastZonderKnoppen},
        {"frmServiceRapport", Rand::VastZonderKnoppen},
        {"frmStamGegevensNew", Rand::VastZonderKnoppen},
        {"frmSubAdministratie", Rand::VastZonderKnoppen},
        {"frmSubAdministratiesNew", Rand::VastZonderKnoppen},
        {"frmTelefoonboekNew", Rand::VastZonderKnoppen},
        {"frmTestDirectories", Rand::VastZonderKnoppen},
        {"frmToonWeek", Rand::VastZonderKnoppen},
        {"frmVanDBFnaarMDB", Rand::VastZonderKnoppen},
        {"frmWachtwoord", Rand::VastZonderKnoppen},
        {"frmWoordenBoek", Rand::VastZonderKnoppen},
    };
    return randen;
}

const char* Naam(Rand r) {
    switch (r) {
    case Rand::Normaal: return "Normaal";
    case Rand::ZonderKnoppen: return "ZonderKnoppen";
    case Rand::VastZonderKnoppen: return "VastZonderKnoppen";
    case Rand::VastMetSluitknop: return "VastMetSluitknop";
    case Rand::VastZonderTitel: return "VastZonderTitel";
    case Rand::ZonderTitel: return "ZonderTitel";
    }
    return "?";
}

// Double-clicks the middle of the frame's title bar, as the desktop hands it to the main window.
void DubbelklikOpTitel(QMdiSubWindow& sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(&sub);
    const int hoogte = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, &sub);
    const QPoint plek = sub.mapTo(&MDIForm1::Instance(), QPoint(sub.width() / 2, hoogte / 2));
    QWindow* venster = MDIForm1::Instance().windowHandle();
    QTest::mouseMove(venster, plek);
    QTest::mouseDClick(venster, Qt::LeftButton, {}, plek);
    QApplication::processEvents();
}

// Drags the frame by its top edge, where a title bar would be, as the desktop hands the mouse to
// the main window.
void SleepAanDeBovenrand(QMdiSubWindow& sub) {
    QWindow* venster = MDIForm1::Instance().windowHandle();
    const QPoint van = sub.mapTo(&MDIForm1::Instance(), QPoint(sub.width() / 2, 3));
    QTest::mouseMove(venster, van);
    QTest::mousePress(venster, Qt::LeftButton, {}, van);
    for (int stap = 1; stap <= 4; ++stap)
        QTest::mouseMove(venster, van + QPoint(15 * stap, 10 * stap));
    QTest::mouseRelease(venster, Qt::LeftButton, {}, van + QPoint(60, 40));
    QApplication::processEvents();
}

// The share of the title bar's icon place painted in the product's icon's blues (the toolkit's
// logo is green and white).
double ProductBlauw(QMdiSubWindow& sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(&sub);
    opt.titleBarFlags = sub.windowFlags();
    opt.subControls = QStyle::SC_All;
    const int rand = sub.contentsMargins().left();
    opt.rect = QRect(rand, rand, sub.width() - 2 * rand,
                     sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, &sub));
    const QRect plek = sub.style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarSysMenu, &sub);
    if (!plek.isValid()) return 0;
    const QImage beeld = sub.grab(plek).toImage();
    int blauw = 0;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x) {
            const QColor c = beeld.pixelColor(x, y);
            if (c.blue() > c.red() + 40 && c.blue() > c.green() + 20) ++blauw;
        }
    return double(blauw) / (beeld.width() * beeld.height());
}

class SchermRandenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
    }
};

TEST_F(SchermRandenTest, EveryRegisteredScreenHasTheFrameOfItsDesign) {
    const QStringList schermen = MenuRoute::Schermen();
    ASSERT_FALSE(schermen.isEmpty());
    for (const auto& [naam, rand] : RandPerScherm())
        EXPECT_TRUE(schermen.contains(naam)) << naam.toStdString() << ": a row without a registered screen";

    for (const QString& naam : schermen) {
        SCOPED_TRACE(naam.toStdString());
        const auto rij = RandPerScherm().find(naam);
        if (rij == RandPerScherm().end()) {
            ADD_FAILURE() << naam.toStdString() << ": registered without a row saying its frame";
            continue;
        }
        const Rand verwacht = rij->second;
        Form* f = MenuRoute::Scherm(naam);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Naam(f->Randsoort()), std::string(Naam(verwacht)));
        // The home screen the main window holds already; every other frame as a screen opens.
        f->MaakSubVenster();
        QMdiSubWindow* sub = f->SubWindow();
        ASSERT_NE(sub, nullptr);
        const bool wasZichtbaar = sub->isVisible();
        sub->move(20, 20);
        // A sizeable frame as large as a screen opens; a fixed one keeps its own size.
        if (sub->minimumSize() != sub->maximumSize()) sub->resize(480, 320);
        sub->show();
        sub->raise();
        QApplication::processEvents();

        const Qt::WindowFlags vlaggen = sub->windowFlags();
        const bool vast = sub->minimumSize() == sub->maximumSize();
        EXPECT_EQ(vast, verwacht == Rand::VastZonderKnoppen || verwacht == Rand::VastMetSluitknop ||
                            verwacht == Rand::VastZonderTitel)
            << sub->minimumSize().width() << "x" << sub->minimumSize().height();
        const bool zonderTitel = verwacht == Rand::VastZonderTitel || verwacht == Rand::ZonderTitel;
        EXPECT_EQ(bool(vlaggen & Qt::FramelessWindowHint), zonderTitel);
        // A frame with a control box carries the product's icon in its title bar.
        if (verwacht == Rand::Normaal || verwacht == Rand::VastMetSluitknop)
            EXPECT_GT(ProductBlauw(*sub), 0.2);
        if (verwacht == Rand::ZonderTitel) {
            // Nothing to take hold of: a drag at its top leaves it where it is. (A frame of the
            // other kind without title closes at a click, the splash, or works one, the menu.)
            const QPoint plek = sub->pos();
            SleepAanDeBovenrand(*sub);
            EXPECT_EQ(sub->pos(), plek);
        }
        if (!zonderTitel) {
            // The close button: where the design gives the screen a control box, a click there
            // closes the frame; without one the frame stays.
            ASSERT_TRUE(KlikOpDeSluitknopPlek(*sub));
            const bool sluitknop = verwacht == Rand::Normaal || verwacht == Rand::VastMetSluitknop;
            EXPECT_EQ(sub->isVisible(), !sluitknop);
            sub->show();
            sub->raise();
            // Only an ordinary frame maximises over the home screen.
            DubbelklikOpTitel(*sub);
            EXPECT_EQ(sub->isMaximized(), verwacht == Rand::Normaal);
            EXPECT_FALSE(sub->isMinimized());
            if (sub->isMaximized()) sub->showNormal();
        }
        if (!wasZichtbaar) sub->hide();
    }
}

} // namespace
