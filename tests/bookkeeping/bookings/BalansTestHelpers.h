#pragma once
// What the booking-screen tests share: the bookkeeping main window with a fresh administration
// (its standard journals and chart, booking period 2024), the booking screen opened as the
// journal list opens it (menu "Boekingen", Enter on a journal), keys typed where the keyboard is,
// and reads of the grid, the status bar and the database.

#include "bookkeeping/bookings/BoekingTestHelpers.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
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
#include <map>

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
    // From an empty first line of a bank journal: a line on 4300 of 15-03-2024 for 121,00 with VAT
    // code 3 and the description "Papier", saved, as a bookkeeper types it.
    static void TypBankRegelMetBtw() {
        Toets(Qt::Key_Return);
        Cel("4300");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        Cel("15032024");
        Cel("121,00");
        Cel("3");
        Toets(Qt::Key_Return);
        Cel("Papier");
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
    // The full computation of the booking period, run as the journal list runs it.
    void VolledigeBerekening() {
        frmBoekhouding::BepalenCenDSubAdminRekening();
        ASSERT_EQ(PeriodeCijfers::Bereken(db(), QDate(2024, 1, 1), QDate(2024, 12, 31),
                                          module1ext::CenDSubAdminRekening)
                      .uitkomst,
                  PeriodeCijfers::Uitkomst::Berekend)
            << db().LastError().toStdString();
    }
    // Every account's stored total against what a full recomputation of the period gives it: the
    // computation runs in a transaction that is rolled back, so the stored totals stay as they were.
    ::testing::AssertionResult TotalenAlsVolledig() { return BoekingTest::TotalenAlsVolledig(db()); }
    // The line numbers of the whole file run 1..n without gaps or doubles, and the grid shows the
    // open journal's lines with their own numbers, in order.
    ::testing::AssertionResult NummersAaneengesloten(frmBalans1New& s) {
        auto q = db().Query("SELECT Regel FROM TABELB ORDER BY Regel");
        qint64 verwacht = 1;
        while (q && q->next()) {
            if (q->value(0).toLongLong() != verwacht)
                return ::testing::AssertionFailure()
                       << "line " << q->value(0).toLongLong() << " where " << verwacht << " belongs";
            ++verwacht;
        }
        QStringList grid, dagboek;
        for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r)
            if (const QString n = s.MSHFlexGrid1->TextMatrix(r, frmBalans1New::Regel); !n.isEmpty())
                grid << n;
        for (const QString& regel : Regels(module1ext::HuidigDagboek.value(0)))
            dagboek << regel.section(':', 0, 0);
        if (grid != dagboek)
            return ::testing::AssertionFailure() << "grid " << grid.join(',').toStdString() << " journal "
                                                 << dagboek.join(',').toStdString();
        return ::testing::AssertionSuccess();
    }
};

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
