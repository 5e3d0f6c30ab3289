#pragma once
// What the relation tests share: the bookkeeping main window with an administration open (its
// folder where the info files go), a fiscal year, and keys typed where the keyboard is.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"
#include "support/TypTekst.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

class RelatieTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "REL"));
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }
    QVariant Kolom(const char* tabel, qint64 num, const char* kolom) {
        return db().Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE NUM=?").arg(kolom, tabel), {num});
    }
    bool Relatie(const char* tabel, qint64 num, const QString& naam, const QString& plaats = "Plaats") {
        return db().Exec(
            QStringLiteral("INSERT INTO %1 (num, naam, adres, pc, plaats, sleutel_1) VALUES (?,?,?,?,?,?)")
                .arg(tabel),
            {num, naam, "Straat 1", "1234 AB", plaats, naam.left(12).toUpper()});
    }
    static void Kies(const char* item) { MDIForm1::Instance().MenuGekozen(item); }
    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
        QApplication::processEvents(); // focus moves a screen makes once it shows
    }
    static void Typ(const QString& tekst) { TypTekst(tekst); }
};
