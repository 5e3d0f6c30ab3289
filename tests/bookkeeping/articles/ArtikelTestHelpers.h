#pragma once
// What the article tests share: the bookkeeping main window with an administration open (its
// seed groups 0, 1, 2 and articles 1 and 2), and keys typed where the keyboard is.

#include "support/SchermZicht.h"
#include "bookkeeping/ledger/LedgerTestHelpers.h"
#include "platform/FlexGrid.h"
#include "shell/Form.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

class ArtikelSchermTest : public LedgerSchermTest {
  protected:
    void SetUp() override {
        LedgerSchermTest::SetUp();
        // The screens open in fixed frames at their design size: a main window as large as a
        // laptop's holds them.
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
    }
    template <class S> S& OpenMenu(const char* item) {
        Kies(item);
        auto& s = FormRegistry::Get<S>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    template <class S> static void Druk(S& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    template <class S> static void NaarRij(S& s, int rij) {
        if (QApplication::focusWidget() != s.clsmshflexgrid.EditBox()) s.clsmshflexgrid.fg_GotFocus();
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
    }
    template <class S> static QStringList Rij(S& s, int r) {
        QStringList t;
        for (int c = 0; c < s.MSHFlexGrid1->Cols(); ++c)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    template <class S> QString Staat(S& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' tekst '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(module1ext::HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3());
    }
    // Opened as its menu item does: visible, inside the main window's work area, the keyboard
    // in an input of the screen.
    template <class S> void KijkOfGoedGeopend(S& s) {
        ASSERT_TRUE(s.isVisible());
        QWidget* w = s.parentWidget() ? s.parentWidget() : &s;
        if (auto* mdi = MDIForm1::Instance().findChild<QMdiArea*>()) {
            const QRect werk = mdi->viewport()->rect();
            EXPECT_TRUE(werk.contains(w->geometry())) << "outside the work area";
        }
        QWidget* fw = QApplication::focusWidget();
        ASSERT_TRUE(fw);
        EXPECT_TRUE(s.isAncestorOf(fw)) << fw->objectName().toStdString();
        EXPECT_FALSE(qobject_cast<QPushButton*>(fw)) << "the focus is on a button";
    }
};
