#pragma once
// The bookkeeping product started as a user starts it, with the keys a user types: the fixture of
// the keyboard-road tests. Keys go where the keyboard is; nothing puts the focus back by hand.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "common/grid/LijstScherm.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Startup.h"
#include "shell/module1ext.h"
#include "support/SchermZicht.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QTest>

class BoekhoudingWegTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(Startup::FillProgramFolder());
        Startup::StartMainWindow(Product::Boekhouding);
        SchermZicht::HoofdvensterOp(QSize(1280, 800));
        ASSERT_TRUE(module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen());
    }
    static platform::Database& db() { return *module1ext::DatabaseVerbinding; }
    static QString Paneel() { return MDIForm1::Instance().PanelTekst(3); }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Toets(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        ASSERT_TRUE(SchermZicht::Toets(k, mod)) << "geen toetsenbord";
    }
    // Types text character by character where the keyboard is, as a user does.
    static void Typ(const QString& t) {
        for (QChar c : t) {
            QWidget* w = Focus();
            ASSERT_NE(w, nullptr) << "geen toetsenbord bij '" << QString(c).toStdString() << "'";
            QTest::keyClicks(w, QString(c));
            QApplication::processEvents();
        }
    }

    // The text of a list screen's edit box ("-" without one), and where the keyboard stands, for
    // a failure message.
    static QString Box(LijstScherm& s) {
        return s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : QStringLiteral("-");
    }
    static QString Staat(LijstScherm& s) {
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' box '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(SchermZicht::Naam(Focus()))
            .arg(module1ext::HuidigeActie)
            .arg(Box(s))
            .arg(Paneel());
    }

    enum class Via { Menu, ThuisToets };
    // The booking screen of a journal: the journal list from menu "Boekingen" or the home
    // screen's key B, Down to the journal's row, Enter. nullptr when any step fails.
    static frmBalans1New* OpenBoekingen(const QString& dagboek, Via via = Via::Menu) {
        if (via == Via::Menu) {
            MDIForm1::Instance().MenuGekozen("mnuDagBoeken");
            QApplication::processEvents();
        } else {
            FormRegistry::Get<frmBoekhouding>().activateWindow();
            if (!SchermZicht::Toets(Qt::Key_B)) return nullptr;
        }
        auto* lijst = FormRegistry::Find<frmDagBoekenNew>();
        if (!lijst || !lijst->isVisible()) return nullptr;
        auto* g = lijst->MSHFlexGrid1;
        int doel = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, frmDagBoekenNew::Dagboek) == dagboek) doel = r;
        if (doel < 0) return nullptr;
        for (int n = 0; n < 20 && g->Row() < doel; ++n)
            SchermZicht::Toets(Qt::Key_Down);
        SchermZicht::Toets(Qt::Key_Return);
        auto* s = FormRegistry::Find<frmBalans1New>();
        return s && s->isVisible() ? s : nullptr;
    }
};
