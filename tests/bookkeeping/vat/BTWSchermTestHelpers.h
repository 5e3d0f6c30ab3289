#pragma once
// What the tests of the two VAT screens share: the bookkeeping main window with an administration
// open and a fiscal year, a screen opened through its menu item, and keys typed where the keyboard
// is.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

class BTWSchermTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "BTW"));
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }
    static void Kies(const char* item) { MDIForm1::Instance().MenuGekozen(item); }
    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
    }
    static void Typ(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
};
