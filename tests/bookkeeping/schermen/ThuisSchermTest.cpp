// The bookkeeping home screen as it stands in the main window: the information grid's rows each
// in their own font, every text whole in its cell at a laptop's and a desktop's window size; and
// its one-key menu, which takes no key while another screen is open.

#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace {

class ThuisSchermTest : public SuiteTest, public ::testing::WithParamInterface<QSize> {
  protected:
    frmBoekhouding& Start() {
        EXPECT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(GetParam());
        return FormRegistry::Get<frmBoekhouding>();
    }
};

TEST_P(ThuisSchermTest, EveryRowOfTheInformationGridShowsWholeInAFontOfItsOwn) {
    auto& f = Start();
    auto* g = f.MSHFlexGrid1;
    ASSERT_TRUE(g->isVisible());
    // The panel at the design's proportions of the window.
    const QSize hoofd = MDIForm1::Instance().size();
    EXPECT_NEAR(f.Picture3->width(), hoofd.width() * 0.35, 2);
    EXPECT_NEAR(f.Picture3->height(), hoofd.height() * 0.25, 2);
    EXPECT_EQ(g->textElideMode(), Qt::ElideNone) << "a text is never shortened with dots";
    for (int r = 0; r < frmBoekhouding::AantalRijen; ++r) {
        if (r == frmBoekhouding::Lijn) continue; // a rule of dashes, cut at the edge by design
        const QString tekst = g->TextMatrix(r, 0);
        const QFontMetrics m(f.InfoLetter(r));
        EXPECT_LE(m.horizontalAdvance(tekst), g->columnWidth(0) - 6)
            << r << " '" << tekst.toStdString() << "'";
        EXPECT_LE(m.height(), g->rowHeight(r)) << r;
        EXPECT_GE(f.InfoLetter(r).pointSizeF(), 6.0) << r;
    }
    EXPECT_GT(f.InfoLetter(frmBoekhouding::Kop).pointSizeF(), f.InfoLetter(frmBoekhouding::Naam).pointSizeF())
        << "the title row is larger than the particulars";
    EXPECT_TRUE(g->TextMatrix(frmBoekhouding::BtwModus, 0).startsWith("BTW-percentage afhankelijk van "));
}

TEST_P(ThuisSchermTest, AKeyThatReachesTheHomeScreenWhileAnotherScreenIsOpenGoesToThatScreen) {
    auto& f = Start();
    MDIForm1::Instance().MenuGekozen("mnuBTWRekeningen");
    auto& btw = FormRegistry::Get<frmBTWNew>();
    ASSERT_TRUE(btw.isVisible()) << MDIForm1::Instance().PanelTekst(3).toStdString();
    // The keyboard on the home screen (a click on its background would leave it there).
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_B); // "Boekingen" on the one-key menu
    auto* dagboeken = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_TRUE(!dagboeken || !dagboeken->isVisible()) << "the key opened the journal list";
    EXPECT_TRUE(btw.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(btw).isEmpty()) << SchermZicht::Fouten(btw).join("; ").toStdString();
    // With no other screen open the key is the menu's again.
    btw.Unload();
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_B);
    dagboeken = FormRegistry::Find<frmDagBoekenNew>();
    EXPECT_TRUE(dagboeken && dagboeken->isVisible()) << MDIForm1::Instance().PanelTekst(3).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hoofdvenster, ThuisSchermTest,
                         ::testing::Values(QSize(1280, 800), QSize(1920, 1080)), [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
