// The bookkeeping home screen as it stands in the main window: the information grid's rows each
// in their own font, every text whole in its cell at a laptop's and a desktop's window size; and
// its one-key menu, which takes no key while another screen is open.

#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/vat/frmBTWNew.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/SchermAanpassing.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStatusBar>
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

// Each row's font, as the grid draws it, is the largest of its design size and the half points
// below it that fits the row's cell, for the layout the window has now: the fonts are fitted when
// they are first drawn or asked for, so a layout or a text that came later must not find the
// fonts of one before it.
TEST_P(ThuisSchermTest, EachRowsFontIsTheLargestThatFitsTheLastLayout) {
    using platform::Twips::FromPixels;
    auto& f = Start();
    auto& hoofd = MDIForm1::Instance();
    auto* g = f.MSHFlexGrid1;
    const auto grootste = [&](const std::string& wanneer) {
        const auto b = SchermAanpassing::BerekenBoekhouding(
            FromPixels(hoofd.width()), FromPixels(hoofd.height()), FromPixels(hoofd.statusBar()->height()), false);
        for (int r = 0; r < frmBoekhouding::AantalRijen; ++r) {
            const QFont letter = f.InfoLetter(r);
            if (r == frmBoekhouding::Lijn) {
                EXPECT_EQ(letter.pointSizeF(), 11.0) << wanneer;
                EXPECT_FALSE(letter.bold()) << wanneer;
                continue;
            }
            const QString tekst = g->TextMatrix(r, 0);
            const auto past = [&](const QFont& l) {
                const QFontMetrics m(l);
                return m.horizontalAdvance(tekst) <= g->width() - 8 && m.height() <= g->rowHeight(r);
            };
            const double ontwerp = b.letterGrootte[static_cast<size_t>(r)];
            const std::string waar = wanneer + ", row " + std::to_string(r) + " '" + tekst.toStdString() + "'";
            EXPECT_TRUE(letter.bold()) << waar;
            EXPECT_LE(letter.pointSizeF(), ontwerp + 1e-9) << waar;
            EXPECT_TRUE(past(letter) || letter.pointSizeF() <= 6) << waar;
            if (letter.pointSizeF() + 0.5 <= ontwerp + 1e-9) {
                QFont groter = letter;
                groter.setPointSizeF(letter.pointSizeF() + 0.5);
                EXPECT_FALSE(past(groter)) << waar << ": half a point larger fits too";
            }
        }
    };
    grootste("as started");
    // Two layouts with other texts and no paint between them: the fonts fit the second's texts.
    module1ext::BedrijfsNaam = QStringLiteral("Brasserie Ökonomie & Café Ñandú");
    f.VulInformatie();
    f.AdministratieGegevens();
    module1ext::BedrijfsNaam =
        QStringLiteral("Brasserie Ökonomie & Café Ñandú – groothandel in zuidvruchten en wijnen 🍋🍷");
    module1ext::BedrijfsAdres = QStringLiteral("Rue de l'Été 12 🏠");
    f.VulInformatie();
    f.AdministratieGegevens();
    grootste("after two layouts with a longer name");
    const auto b = SchermAanpassing::BerekenBoekhouding(
        FromPixels(hoofd.width()), FromPixels(hoofd.height()), FromPixels(hoofd.statusBar()->height()), false);
    EXPECT_LT(f.InfoLetter(frmBoekhouding::Naam).pointSizeF(), b.letterGrootte[frmBoekhouding::Naam])
        << "the long name is made smaller";
    (void)g->grab(); // drawn
    grootste("drawn");
    // Another window size and back, each drawn: the fonts follow the window.
    SchermZicht::HoofdvensterOp(GetParam().width() > 1500 ? QSize(1280, 800) : QSize(1920, 1080));
    grootste("at the other size");
    SchermZicht::HoofdvensterOp(GetParam());
    grootste("back at the first size");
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
