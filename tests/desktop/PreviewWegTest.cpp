// The print preview's keys on the desktop: a report opened by keys ("a r" on the home screen, the
// chart of accounts), the page keys turning the pages the user sees, a letter putting the keyboard
// on a button and Enter pressing it, Esc closing the preview and the keyboard back where it was.

#include "common/output/frmPreview.h"
#include "desktop/Bureaublad.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

namespace {

class PreviewWegTest : public BureaubladTest {
  protected:
    static bool Heeft(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // The page the user sees, and the tab that says so ("Page 2" is 1).
    static int Getoond(frmPreview* p) { return p->picChild->Pagina(); }
};

TEST_F(PreviewWegTest, PageKeysTurnTheShownPageEnterPressesTheFocusedButtonEscClosesToTheHomeScreen) {
    Start(Product::Boekhouding);
    // A chart of accounts of a few pages: every account once more, three times over.
    for (int keer : {1, 2, 4})
        Rij(QStringLiteral(
                "INSERT INTO TABELR (reken, naamrekeni, soort, groep, subadmin) SELECT reken + %1, "
                "naamrekeni || ' kopie', soort, groep, subadmin FROM TABELR")
                .arg(keer * 100000));
    Form* thuis = MenuRoute::Scherm(MDIForm1::Instance().Tag);
    Toetsen("a r");
    frmPreview* p = nullptr;
    ASSERT_TRUE(WachtTot([&] { return (p = Scherm<frmPreview>()) && Heeft(p); }))
        << "'a r' toont het printvoorbeeld niet; toetsenbord op " << Focus().toStdString();
    ASSERT_GE(p->cpAantalPages, 2) << "het rekeningschema past op een pagina";
    EXPECT_EQ(Getoond(p), 0);
    EXPECT_EQ(p->TabPreview->tabText(p->TabPreview->currentIndex()), "Page 1");

    Toetsen("Next");
    EXPECT_TRUE(WachtTot([&] { return Getoond(p) == 1; })) << "Page Down: pagina " << Getoond(p) + 1;
    EXPECT_EQ(p->TabPreview->tabText(p->TabPreview->currentIndex()), "Page 2");
    Toetsen("Prior");
    EXPECT_TRUE(WachtTot([&] { return Getoond(p) == 0; })) << "Page Up: pagina " << Getoond(p) + 1;
    EXPECT_EQ(p->TabPreview->tabText(p->TabPreview->currentIndex()), "Page 1");
    Toetsen("Prior");
    EXPECT_EQ(Getoond(p), 0) << "Page Up op de eerste pagina";

    // "i" puts the keyboard on Zoom In, Enter presses it: the page is shown larger; "o" and Enter
    // back to where it was.
    const QString honderd = p->cboPercent->currentText();
    ASSERT_EQ(honderd, "100%");
    Toetsen("i");
    EXPECT_TRUE(WachtTot([&] { return QApplication::focusWidget() == p->btnPreview[1]; }))
        << "toetsenbord op " << Focus().toStdString();
    Toetsen("Return");
    EXPECT_TRUE(WachtTot([&] { return p->cboPercent->currentText() == "110%"; }))
        << "zoom " << p->cboPercent->currentText().toStdString();
    EXPECT_EQ(p->ZoomPercentage, 110);
    Toetsen("o Return");
    EXPECT_TRUE(WachtTot([&] { return p->cboPercent->currentText() == honderd; }))
        << "zoom " << p->cboPercent->currentText().toStdString();
    EXPECT_EQ(p->ZoomPercentage, 100);

    Toetsen("Escape");
    EXPECT_TRUE(WachtTot([] { return Scherm<frmPreview>() == nullptr; }))
        << "Esc sluit het printvoorbeeld niet";
    EXPECT_TRUE(WachtTot([&] { return Heeft(thuis); })) << "toetsenbord op " << Focus().toStdString();
}

} // namespace
