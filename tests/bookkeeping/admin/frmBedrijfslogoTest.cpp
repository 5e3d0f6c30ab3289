// The company-logo switches as a user turns them: Enter and clicks on the marks, every switch
// stored in TABELA (the VAT overviews' too), and getlogo reading them back.

#include "bookkeeping/admin/KiesTestHelpers.h"

#include "bookkeeping/admin/AdminKolommen.h"
#include "bookkeeping/admin/frmBedrijfslogo.h"
#include "common/output/BedrijfsLogo.h"
#include "platform/FlexGrid.h"

using namespace module1ext;
using L = frmBedrijfslogo;

class LogoTest : public KiesSchermTest {
  protected:
    L& OpenLogo() {
        MDIForm1::Instance().MenuGekozen("mnuInstellingenVoorkeurenLogo");
        auto& s = FormRegistry::Get<L>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static QString Kolommen() {
        return "logoperiode || logofactuur || logoaanmaning || logodagboek || logogrootboek || "
               "logosaldivdrekeningen || logoopenposten || logobtwoverzichten";
    }
    QString Opgeslagen() {
        return DatabaseVerbinding->Scalar("SELECT " + Kolommen() + " FROM TABELA").toString();
    }
    static QString Marks(L& s) {
        QString m;
        for (int r = 1; r <= 8; ++r)
            m += s.MSHFlexGrid1->TextMatrix(r, L::AanUit) == QString::fromUtf8(L::Aan) ? '1' : '0';
        return m;
    }
    static void KlikOp(L& s, int rij, int kolom) {
        const QRect cel = s.MSHFlexGrid1->visualRect(s.MSHFlexGrid1->model()->index(rij, kolom));
        QTest::mouseClick(s.MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cel.center());
    }
};

TEST_F(LogoTest, EnterAndClicksStoreAllEightSwitchesAndGetlogoReadsThemBack) {
    ASSERT_TRUE(
        DatabaseVerbinding->Exec("UPDATE TABELA SET " + QString(Kolommen()).replace(" || ", "=0, ") + "=0"));
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET logodagboek=1"));
    auto& s = OpenLogo();
    EXPECT_EQ(s.Caption(), "Wel of niet een Logo in output");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(8, L::OutputSoort), "BTW-Overzichten");
    EXPECT_EQ(Marks(s), "00010000");
    EXPECT_TRUE(QApplication::focusWidget() == s.MSHFlexGrid1 ||
                QApplication::focusWidget() == s.clsmshflexgrid.EditBox());

    Toets(Qt::Key_Return); // right after the opening: "Periodes"
    EXPECT_EQ(Marks(s), "10010000");
    EXPECT_EQ(Opgeslagen(), "10010000");
    for (int i = 0; i < 7; ++i)
        Toets(Qt::Key_Down);
    ASSERT_EQ(s.MSHFlexGrid1->Row(), 8);
    Toets(Qt::Key_Return); // "BTW-Overzichten"
    EXPECT_EQ(Opgeslagen(), "10010001");
    KlikOp(s, 2, L::AanUit); // a click on a mark turns it
    EXPECT_EQ(Opgeslagen(), "11010001");
    KlikOp(s, 3, L::OutputSoort); // a click on the caption turns nothing
    EXPECT_EQ(Opgeslagen(), "11010001");
    s.Knop(0)->setFocus();
    Toets(Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());

    // What the preview reads: getlogo fills the eight switches from the row.
    for (bool& b : LogoSchakelaars)
        b = false;
    BedrijfsLogo::getlogo();
    QString gelezen;
    for (bool b : LogoSchakelaars)
        gelezen += b ? '1' : '0';
    EXPECT_EQ(gelezen, "11010001");
    // The VAT overviews' switch outlives a restart: the next opening shows it from the file.
    EXPECT_EQ(Marks(OpenLogo()), "11010001");
}

// An administration of before the eighth column gets it from the column repair.
TEST_F(LogoTest, AnOlderAdministrationGetsTheEighthColumn) {
    ASSERT_TRUE(DatabaseVerbinding->Exec("ALTER TABLE TABELA DROP COLUMN logobtwoverzichten"));
    ASSERT_TRUE(AdminKolommen::ControleerKolommen(*DatabaseVerbinding).gelukt);
    EXPECT_TRUE(DatabaseVerbinding->HasColumn("TABELA", "logobtwoverzichten"));
}

// The current row is what the user looks at: its mark turns in view at Enter, not only after the
// cursor moves on.
TEST_F(LogoTest, TheCurrentRowsMarkTurnsInViewAtEnter) {
    MDIForm1::Instance().MenuGekozen("mnuInstellingenVoorkeurenLogo");
    auto& s = FormRegistry::Get<L>();
    ASSERT_TRUE(s.isVisible()) << Paneel3().toStdString();
    ASSERT_TRUE(s.isAncestorOf(QApplication::focusWidget()));
    auto* regel = s.clsmshflexgrid.RijOverlay();
    ASSERT_TRUE(regel && regel->isVisible());
    const QString voor = s.MSHFlexGrid1->TextMatrix(1, L::AanUit);
    Toets(Qt::Key_Return);
    const QString na = s.MSHFlexGrid1->TextMatrix(1, L::AanUit);
    EXPECT_NE(na, voor);
    EXPECT_EQ(regel->TextMatrix(0, L::AanUit), na);
}
