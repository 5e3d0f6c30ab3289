#pragma once
// What the chooser tests share: the bookkeeping main window with the administration DEMO open in
// the program folder's Database folder (settings pointing there), more administrations made
// beside it from the template, and keys typed where the keyboard is.

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class KiesSchermTest : public SuiteTest {
  protected:
    using K = frmAdministratieKiezenNew;

    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "DEMO"));
        Registry::Instance().RegSave("DatabaseDir", Dir());
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
    }
    QString Dir() const { return QDir(ProgramDir()).filePath("Database"); }
    QString Pad(const QString& naam) const { return Dir() + "/" + naam + "/" + naam + ".db"; }

    // A further administration from the template, with its company and its own statements.
    void Maak(const QString& naam, const QString& bedrijf = {}, const QStringList& sql = {}) {
        ASSERT_TRUE(QDir().mkpath(Dir() + "/" + naam));
        ASSERT_TRUE(QFile::copy(BoekingTest::Sjabloon(), Pad(naam)));
        QFile(Pad(naam)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        platform::Database db;
        ASSERT_TRUE(db.Open(Pad(naam)));
        if (!bedrijf.isEmpty()) {
            ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf=?", {bedrijf}));
        }
        for (const QString& s : sql)
            ASSERT_TRUE(db.Exec(s)) << s.toStdString() << ": " << db.LastError().toStdString();
    }
    // One value of an administration's file, read over a connection of the test's own.
    QVariant Waarde(const QString& naam, const QString& sql) {
        platform::Database db;
        if (!db.Open(Pad(naam))) return {};
        return db.Scalar(sql);
    }

    K& Open() {
        MDIForm1::Instance().MenuGekozen("mnuInstellingenKiesAdministratie");
        auto& s = FormRegistry::Get<K>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
    }
    static void Typ(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
    // Presses a button as Enter on it does.
    static void Druk(K& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    static QString Getypt(K& s) { return s.Label1[1]->text(); }
    static QString Cel(K& s, int rij, int kolom) { return s.MSHFlexGrid1->TextMatrix(rij, kolom); }
    static QStringList Namen(K& s) {
        QStringList uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            uit << Cel(s, r, K::Naam);
        return uit;
    }
    static QString OpenPad() {
        return module1ext::DatabaseVerbinding && module1ext::DatabaseVerbinding->IsOpen()
                   ? module1ext::DatabaseVerbinding->Path()
                   : QString();
    }
    static QString Instelling(const QString& sleutel) {
        Registry::Instance().RegGet(sleutel);
        return Registry::Instance().setting;
    }
};
