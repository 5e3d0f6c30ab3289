#pragma once
// The two entry grids as their menus open them, for the tests that sweep their columns: the
// booking screen of a journal (the journal list's Enter) and the line editor of a stored invoice
// (the invoice choice, its number and Enter through the head); and the keys of a cell sent one at
// a time or in one burst.

#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/invoices/FactuurInvoerTestHelpers.h"
#include "shell/module1ext_Schermen.h"

#include <QKeyEvent>
#include <QMouseEvent>

// One step a user takes in a cell: a key with its text, or a click in front of or behind the
// text (at the box's edges, whichever way it aligns).
struct InvoerStap {
    Qt::Key toets = Qt::Key_unknown;
    QString tekst;
    bool klik = false;
    bool achter = false; // the click behind the text rather than in front of it
};

class InvoerGridTest : public FactuurInvoerTest {
  protected:
    using B = frmBalans1New;

    void SetUp() override {
        FactuurInvoerTest::SetUp();
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"));
        module1ext::BoekingsPeriodeVan = module1ext::PeriodeVanDatum = "01-01-2024";
        module1ext::BoekingsPeriodeTot = module1ext::PeriodeTotDatum = "31-12-2024";
        B::ZoekVertraging = 0;
    }

    // The booking screen of journal `code`, opened from the journal list by its Enter, the cursor
    // on the first line; nullptr when it does not open or the screen open before does not close.
    B* OpenBoeking(const QString& code) {
        module1ext::SluitAlleSchermen();
        if (auto* open = FormRegistry::Find<B>(); open && open->isVisible()) return nullptr;
        Kies("mnuDagBoeken");
        auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
        lijst.clsmshflexgrid.fg_GotFocus();
        for (int r = 1; r < lijst.MSHFlexGrid1->Rows(); ++r)
            if (lijst.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == code) {
                while (lijst.MSHFlexGrid1->Row() < r)
                    Toets(Qt::Key_Down);
                while (lijst.MSHFlexGrid1->Row() > r)
                    Toets(Qt::Key_Up);
            }
        Toets(Qt::Key_Return);
        auto* s = FormRegistry::Find<B>();
        if (!s || !s->isVisible()) return nullptr;
        s->clsmshflexgrid.fg_GotFocus();
        while (s->MSHFlexGrid1->Row() > 1)
            Toets(Qt::Key_Up);
        return s;
    }
    // The line editor of invoice `nummer`, opened from the invoice choice, the cursor on its first
    // line; nullptr when it does not open.
    E* OpenFactuur(qint64 nummer) {
        module1ext::SluitAlleSchermen();
        OpenKiezen();
        Typ(QString::number(nummer));
        auto& e = FormRegistry::Get<E>();
        for (int i = 0; i < 5 && !e.isVisible(); ++i)
            Toets(Qt::Key_Return);
        if (!WachtTot([&] { return e.isVisible(); }, 2000)) return nullptr;
        while (e.MSHFlexGrid1->Row() > 1)
            Toets(Qt::Key_Up);
        return &e;
    }
    // Enter along row `rij` until the cursor stands in `kolom`; false when Enter passes it by.
    static bool EnterNaar(LijstScherm& s, int kolom) {
        auto* g = s.MSHFlexGrid1;
        const int rij = g->Row();
        for (int n = 0; n < 2 * g->Cols() && g->Col() != kolom && g->Row() == rij && s.isVisible(); ++n)
            Toets(Qt::Key_Return);
        return g->Col() == kolom && g->Row() == rij;
    }
    // Enter until the line in row `rij` is saved (the cursor leaves it); false when it is not. A
    // free-text invoice line's Enter shows the revenue accounts: the next Enter, once they have the
    // keyboard, takes the one it stands on.
    static bool Bewaar(LijstScherm& s, int rij) {
        auto* g = s.MSHFlexGrid1;
        auto* e = qobject_cast<E*>(&s);
        for (int n = 0; n < 2 * g->Cols() && g->Row() == rij && s.isVisible(); ++n) {
            Toets(Qt::Key_Return);
            if (e && e->Rekeningen()->isVisible() &&
                !WachtTot([&] { return QApplication::focusWidget() == e->Rekeningen(); }, 2000))
                return false;
        }
        return g->Row() != rij;
    }

    using Stap = InvoerStap;
    static Stap Teken(QChar c) {
        const QChar h = c.toUpper();
        const Qt::Key k = h.unicode() < 128 ? Qt::Key(h.unicode()) : Qt::Key_unknown;
        return {k, QString(c)};
    }
    // The steps sent to the box one at a time, each handled before the next, or all at once
    // (every press and release queued before the first is handled), as a quick typist sends them.
    static void Stuur(QLineEdit& box, const std::vector<Stap>& stappen, bool burst) {
        for (const Stap& s : stappen) {
            const QPoint voor(s.achter ? box.width() - 2 : 2, box.height() / 2);
            if (!burst) {
                if (s.klik)
                    QTest::mouseClick(&box, Qt::LeftButton, {}, voor);
                else
                    QTest::sendKeyEvent(QTest::Click, &box, s.toets, s.tekst, Qt::NoModifier);
                QApplication::processEvents();
                continue;
            }
            if (s.klik) {
                const QPointF g = box.mapToGlobal(QPointF(voor));
                QCoreApplication::postEvent(&box, new QMouseEvent(QEvent::MouseButtonPress, QPointF(voor), g,
                                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(&box, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(voor), g,
                                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            } else {
                QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, s.toets, Qt::NoModifier, s.tekst));
                QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyRelease, s.toets, Qt::NoModifier, s.tekst));
            }
        }
        if (burst) QApplication::processEvents();
    }
};
