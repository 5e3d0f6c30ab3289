#pragma once
// What the journal tests share: the bookkeeping main window with an administration open (the
// eight standard journals, the standard chart) and a booking period in 2024, stand-ins for the
// screens the journal list opens (booking entry, invoice choice, journal overview, bank import),
// the list opened through its menu item, and keys typed where the keyboard is.

#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <map>

class DagboekTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "DAG"));
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024', UpdateDel=1"));
        for (const QLatin1String naam : {SchermNaam::frmBalans1New, SchermNaam::frmFactuurKiezen,
                                         SchermNaam::frmBalans2New, SchermNaam::frmTeleBanking})
            MenuRoute::RegistreerScherm(QString(naam), [this, naam] { return Standin(QString(naam)); });
    }
    platform::Database& db() { return *module1ext::DatabaseVerbinding; }
    static void Kies(const char* item) { MDIForm1::Instance().MenuGekozen(item); }
    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mod);
    }
    static void Typ(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }

    // The list opened as its menu item does, the grid with the keyboard.
    frmDagBoekenNew& Open(const char* item = "mnuDagBoeken") {
        Kies(item);
        auto& s = FormRegistry::Get<frmDagBoekenNew>();
        if (s.isVisible()) s.clsmshflexgrid.fg_GotFocus();
        return s;
    }
    // Puts the list's cursor on the journal of that code (as the arrow keys would).
    static void NaarDagboek(frmDagBoekenNew& s, const QString& code) {
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            if (s.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == code) {
                s.MSHFlexGrid1->SetRow(r);
                s.clsmshflexgrid.fg_EnterCell();
                s.clsmshflexgrid.fg_GotFocus();
                return;
            }
        ADD_FAILURE() << "no journal " << code.toStdString();
    }
    static QStringList Kolom(frmDagBoekenNew& s, int kolom) {
        QStringList uit;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            uit << s.MSHFlexGrid1->TextMatrix(r, kolom);
        return uit;
    }
    // Presses a button of a screen by its letter and Enter, as a user does.
    static void Druk(Qt::Key letter) {
        Toets(letter);
        Toets(Qt::Key_Return);
    }

    // Stand-in screens opened by name; a test asks whether one is shown.
    Form* Standin(const QString& naam) {
        auto& f = standins_[naam];
        if (!f) f = new Form(naam);
        return f;
    }
    bool Getoond(QLatin1String naam) {
        auto it = standins_.find(QString(naam));
        return it != standins_.end() && it->second && it->second->IsLoaded();
    }

  private:
    std::map<QString, QPointer<Form>> standins_;
};
