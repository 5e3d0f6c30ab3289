#pragma once
// What the booking-screen tests share: the bookkeeping main window with a fresh administration
// (its standard journals and chart, booking period 2024), the booking screen opened as the
// journal list opens it (menu "Boekingen", Enter on a journal), keys typed where the keyboard is,
// and reads of the grid, the status bar and the database.

#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "platform/FlexGrid.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"
#include "support/TestFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class BalansTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(ProgramDir(), "BOEK"));
        ASSERT_TRUE(
            db().Exec("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024', UpdateDel=1"));
        module1ext::PeriodeVanDatum = "01-01-2024";
        module1ext::PeriodeTotDatum = "31-12-2024";
        frmBalans1New::ZoekVertraging = 0;
    }
    static platform::Database& db() { return *module1ext::DatabaseVerbinding; }

    // The booking screen of a journal, opened through the journal list as the user does.
    frmBalans1New& Open(const QString& code) {
        MDIForm1::Instance().MenuGekozen("mnuDagBoeken");
        auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
        EXPECT_TRUE(lijst.isVisible()) << Paneel3().toStdString();
        lijst.clsmshflexgrid.fg_GotFocus();
        bool gevonden = false;
        for (int r = 1; r < lijst.MSHFlexGrid1->Rows() && !gevonden; ++r)
            if (lijst.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == code) {
                lijst.MSHFlexGrid1->SetRow(r);
                lijst.clsmshflexgrid.fg_EnterCell();
                lijst.clsmshflexgrid.fg_GotFocus();
                gevonden = true;
            }
        EXPECT_TRUE(gevonden) << code.toStdString();
        Toets(Qt::Key_Return);
        auto& s = FormRegistry::Get<frmBalans1New>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        s.clsmshflexgrid.fg_GotFocus();
        return s;
    }

    static void Toets(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no focus";
        QTest::keyClick(w, key, mod);
    }
    static void Typ(const QString& tekst) {
        for (QChar c : tekst) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "no focus";
            QTest::keyClicks(w, QString(c));
        }
    }
    // Types a cell's text and confirms it with Enter.
    static void Cel(const QString& tekst) {
        Typ(tekst);
        Toets(Qt::Key_Return);
    }
    static QString Paneel3() { return MDIForm1::Instance().PanelTekst(3); }
    static QStringList Rij(frmBalans1New& s, int r) {
        QStringList t;
        for (int c = 0; c <= frmBalans1New::Omschrijving; ++c)
            t << s.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    static QString Staat(frmBalans1New& s) {
        auto* fw = QApplication::focusWidget();
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' box '%5' paneel '%6'")
            .arg(s.MSHFlexGrid1->Row())
            .arg(s.MSHFlexGrid1->Col())
            .arg(fw ? fw->objectName() : "-")
            .arg(module1ext::HuidigeActie)
            .arg(s.clsmshflexgrid.EditBox() ? s.clsmshflexgrid.EditBox()->text() : "-")
            .arg(Paneel3());
    }
    // "regel:reken:centen:btwcenten:relat:faktuur:kp" of every line of a journal, in line order.
    QStringList Regels(const QString& dagboek) {
        QStringList uit;
        auto q = db().Query("SELECT Regel, Reken, Bedrag, BTW_BEDRAG, Relat, Faktuur, KOSTPLAATS FROM TABELB "
                            "WHERE S=? ORDER BY Regel",
                            {dagboek});
        while (q && q->next()) {
            QStringList d;
            for (int i = 0; i < 7; ++i)
                d << QString::number(q->value(i).toLongLong());
            uit << d.join(':');
        }
        return uit;
    }
    qint64 Totaal(qint64 reken) {
        return db().Scalar("SELECT bedrag FROM TABELR WHERE reken=?", {reken}).toLongLong();
    }
};

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
