// What is typed in a cell survives whatever happens around the keys: the program's window losing
// the keyboard and getting it back (a window manager that briefly takes it, a message elsewhere),
// the grid taking the keyboard again and handing it to its edit box, also while the button of a
// click in the box is still down (a window manager takes and returns the keyboard around a
// click). The list is opened as its
// menu opens it, the keys go where the keyboard is, and the stored row and the cell are read back.

#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"
#include "support/TypTekst.h"
#include "support/WachtTot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

using namespace module1ext;

namespace {

enum class Tussen { VensterWegEnTerug, GridNeemtToetsenbord };
enum class Caret { End, F2, Klik };

// F2, End or a click in the middle of the text places the caret; then, before the text is typed
// (for the click: between the press and the release), the keyboard leaves the edit box and comes
// back to it.
struct Terug {
    Caret caret;
    Tussen tussen;
};

class ToetsenbordTerugTest : public SuiteTest, public ::testing::WithParamInterface<Terug> {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    }
    static QString Regel1() {
        return DatabaseVerbinding->Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=1").toString();
    }
    static void Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        ASSERT_TRUE(SchermZicht::Toets(k, mod)) << "geen toetsenbord";
    }
};

TEST_P(ToetsenbordTerugTest, TextTypedAfterTheCaretWasChosenStaysWhenTheKeyboardComesBack) {
    const auto [caret, tussen] = GetParam();
    const QString oud = QStringLiteral("Bäckerei Noël");
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELH SET RegelTekst='" + oud +
                                         "', LinksofRechts='L' WHERE RegelNummer=1"));
    // The invoice list from its menu item, its header lines with Alt+K.
    MDIForm1::Instance().MenuGekozen("mnuAfdrukkenBekijkenFacturen");
    QApplication::processEvents();
    Toets(Qt::Key_K, Qt::AltModifier);
    frmKHVRegelsNew* s = nullptr;
    ASSERT_TRUE(WachtTot([&] {
        s = FormRegistry::Find<frmKHVRegelsNew>();
        return s && s->isVisible();
    })) << "Alt+K opent de kopregels niet";
    QLineEdit* box = s->clsmshflexgrid.EditBox();
    ASSERT_TRUE(WachtTot([&] { return box && box->hasFocus() && box->text() == oud; }))
        << "vak '" << (box ? box->text().toStdString() : "") << "'";
    ASSERT_EQ(s->MSHFlexGrid1->Row(), 1);
    ASSERT_EQ(s->MSHFlexGrid1->Col(), frmKHVRegelsNew::Tekst);

    // The point between two characters in the middle of the text, where the line edit keeps two
    // pixels between its frame and the text.
    const QFontMetrics fm(box->font());
    const QPoint punt(box->contentsRect().marginsRemoved(box->textMargins()).left() + 2 +
                          fm.horizontalAdvance(oud.left(oud.size() / 2)),
                      box->height() / 2);
    int plek = oud.size();
    if (caret == Caret::Klik) {
        QTest::mousePress(box, Qt::LeftButton, {}, punt);
        plek = box->cursorPosition();
        ASSERT_GT(plek, 0);
        ASSERT_LT(plek, oud.size());
    } else {
        Toets(caret == Caret::End ? Qt::Key_End : Qt::Key_F2);
    }
    switch (tussen) {
    case Tussen::VensterWegEnTerug:
        // As the window manager does when it takes the keyboard for a moment: the window is
        // inactive, then active again, the keyboard back in the edit box it was in.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        QApplication::setActiveWindow(&MDIForm1::Instance());
        break;
    case Tussen::GridNeemtToetsenbord:
        // The grid takes the keyboard (a screen's own focus step) and its focus rule hands it to
        // the edit box over the same cell.
        s->MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
        break;
    }
    QApplication::processEvents();
    ASSERT_TRUE(WachtTot([&] { return box->hasFocus(); })) << "het toetsenbord komt niet terug in het vak";
    if (caret == Caret::Klik) {
        QTest::mouseRelease(box, Qt::LeftButton, {}, punt);
        EXPECT_EQ(box->cursorPosition(), plek) << "de klik zette het tekstpunt niet waar hij klikte";
    }

    const QString typ = QStringLiteral(" ✓é");
    TypTekst(typ);
    const std::string verwacht = (oud.left(plek) + typ + oud.mid(plek)).toStdString();
    EXPECT_EQ(box->text().toStdString(), verwacht);
    EXPECT_EQ(s->MSHFlexGrid1->TextMatrix(1, frmKHVRegelsNew::Tekst).toStdString(), verwacht);
    // Stored with Wijzigen, as the screen stores its lines.
    Toets(Qt::Key_Return);
    Toets(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(WachtTot([&] { return Regel1().toStdString() == verwacht; }))
        << "opgeslagen '" << Regel1().toStdString() << "'";
}

std::string GevalNaam(const ::testing::TestParamInfo<Terug>& info) {
    static const char* const caret[] = {"End", "F2", "Klik"};
    static const char* const tussen[] = {"VensterWegEnTerug", "GridNeemtToetsenbord"};
    return std::string(caret[int(info.param.caret)]) + "_" + tussen[int(info.param.tussen)];
}

INSTANTIATE_TEST_SUITE_P(Gevallen, ToetsenbordTerugTest,
                         ::testing::Values(Terug{Caret::End, Tussen::VensterWegEnTerug},
                                           Terug{Caret::F2, Tussen::VensterWegEnTerug},
                                           Terug{Caret::End, Tussen::GridNeemtToetsenbord},
                                           Terug{Caret::F2, Tussen::GridNeemtToetsenbord},
                                           Terug{Caret::Klik, Tussen::VensterWegEnTerug},
                                           Terug{Caret::Klik, Tussen::GridNeemtToetsenbord}),
                         GevalNaam);

} // namespace
