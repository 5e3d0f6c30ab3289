#pragma once
// The invoice entry road as a user takes it: the journal list's Enter on the invoice journal opens
// the invoice choice, typed keys make the invoice head and the line editor opens; the article
// picker over it; and the stored rows of an invoice.

#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/invoices/FactuurSchermTestHelpers.h"
#include "bookkeeping/invoices/frmFactuurAfdrukken.h"
#include "bookkeeping/invoices/frmFactuurKiezen.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "shell/FormRegistry.h"
#include "support/TypTekst.h"

#include <ostream>
#include <vector>

namespace factuurinvoer {

// One stored row of the invoice: line, account, relation, amount in cents, kind, date, period.
struct Rij {
    qint64 regel, reken, relat, centen;
    QString sub, datum;
    int periode;
    bool operator==(const Rij&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rij& r) {
    return o << r.regel << ":" << r.reken << ":" << r.relat << ":" << r.centen << ":" << r.sub.toStdString()
             << ":" << r.datum.toStdString() << ":" << r.periode;
}

} // namespace factuurinvoer

class FactuurInvoerTest : public FactuurSchermTest {
  protected:
    using E = frmFactuurenArtikelenNew;
    using K = frmFactuurKiezen;
    using Rij = factuurinvoer::Rij;

    void SetUp() override {
        FactuurSchermTest::SetUp();
        // Another journal's line stands in the table: an invoice's numbers are the table's.
        voeg({.regel = 1, .s = "KAS", .soort = "N", .reken = 1000, .datum = "2024-02-01", .centen = 500});
    }

    static void Typ(const QString& tekst) { TypTekst(tekst); }

    std::vector<Rij> Factuur(qint64 n) {
        std::vector<Rij> uit;
        auto q = db().Query(
            "SELECT Regel, Reken, Relat, Bedrag, COALESCE(SubAdmin,''), Datum, periode FROM TABELB "
            "WHERE DB_SOORT='F' AND Faktuur=? ORDER BY Regel",
            {n});
        while (q && q->next())
            uit.push_back({q->value(0).toLongLong(), q->value(1).toLongLong(), q->value(2).toLongLong(),
                           q->value(3).toLongLong(), q->value(4).toString(), q->value(5).toString().left(10),
                           q->value(6).toInt()});
        return uit;
    }
    qint64 Som(qint64 n) {
        return db()
            .Scalar("SELECT SUM(Bedrag) FROM TABELB WHERE DB_SOORT='F' AND Faktuur=?", {n})
            .toLongLong();
    }
    qint64 Totaal(qint64 reken) {
        return db().Scalar("SELECT Bedrag FROM TABELR WHERE Reken=?", {reken}).toLongLong();
    }
    qint64 Boekingen(qint64 reken) {
        return db().Scalar("SELECT COALESCE(SUM(Bedrag),0) FROM TABELB WHERE Reken=?", {reken}).toLongLong();
    }

    K& OpenKiezen() {
        Kies("mnuDagBoeken");
        auto& lijst = FormRegistry::Get<frmDagBoekenNew>();
        EXPECT_TRUE(lijst.isVisible());
        lijst.clsmshflexgrid.fg_GotFocus();
        for (int r = 1; r < lijst.MSHFlexGrid1->Rows(); ++r)
            if (lijst.MSHFlexGrid1->TextMatrix(r, frmDagBoekenNew::Dagboek) == "FAKTUU") {
                while (lijst.MSHFlexGrid1->Row() < r)
                    Toets(Qt::Key_Down);
                while (lijst.MSHFlexGrid1->Row() > r)
                    Toets(Qt::Key_Up);
            }
        Toets(Qt::Key_Return);
        auto& k = FormRegistry::Get<K>();
        EXPECT_TRUE(k.isVisible()) << Paneel3().toStdString();
        return k;
    }
    // Invoice 125's line editor, opened as a user opens it: the number typed in the invoice choice
    // and Enter through the header's fields.
    ::testing::AssertionResult OpenRegels125() {
        OpenKiezen();
        Typ("125");
        for (int i = 0; i < 5; ++i)
            Toets(Qt::Key_Return);
        if (WachtTot([] { return FormRegistry::Get<E>().isVisible(); }, 2000)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Paneel3().toStdString();
    }
    // A new invoice for debtor 40 (delivered to the same), dated 15-03-2024, with the subject
    // typed; the editor opens.
    E& NieuweFactuur(const QString& betreft) {
        OpenKiezen();
        Toets(Qt::Key_Return);
        Typ("40");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return);
        Typ("15032024");
        Toets(Qt::Key_Return);
        Typ(betreft);
        Toets(Qt::Key_Return);
        auto& e = FormRegistry::Get<E>();
        EXPECT_TRUE(WachtTot([&] { return e.isVisible(); }, 2000)) << Paneel3().toStdString();
        return e;
    }
    static std::string Focus() {
        QWidget* w = QApplication::focusWidget();
        return (w ? w->objectName() : QString("-")).toStdString();
    }
    QString Staat(E& e) {
        return QStringLiteral("rij %1 kol %2 focus %3 actie '%4' paneel '%5'")
            .arg(e.MSHFlexGrid1->Row())
            .arg(e.MSHFlexGrid1->Col())
            .arg(QString::fromStdString(Focus()))
            .arg(module1ext::HuidigeActie)
            .arg(Paneel3());
    }
    static QStringList RijTekst(E& e, int r) {
        QStringList t;
        for (int c = 0; c < E::AantalKolommen; ++c)
            t << e.MSHFlexGrid1->TextMatrix(r, c);
        return t;
    }
    // The article picker over the editor: the article in row `rij` picked with Enter.
    void KiesArtikel(int rij) {
        auto& a = FormRegistry::Get<frmArtikelenNew>();
        ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Paneel3().toStdString();
        a.clsmshflexgrid.fg_GotFocus();
        while (a.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        Toets(Qt::Key_Return);
        ASSERT_TRUE(WachtTot([&] { return !a.isVisible(); }, 2000));
    }
    // The same pick as a keyboard makes it: Enter goes down in the picker and comes up where the
    // keyboard went meanwhile, in the editor's quantity cell.
    void KiesArtikelMetToetsenbord(int rij) {
        auto& a = FormRegistry::Get<frmArtikelenNew>();
        ASSERT_TRUE(WachtTot([&] { return a.isVisible(); }, 2000)) << Paneel3().toStdString();
        a.clsmshflexgrid.fg_GotFocus();
        while (a.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(WachtTot([&] { return !a.isVisible(); }, 2000));
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Esc on the editor's empty last row closes it as "&Afsluiten" does: the summary follows.
    frmFactuurAfdrukken& SluitEditorMetEsc(E& e) {
        EXPECT_EQ(e.MSHFlexGrid1->Row(), e.MSHFlexGrid1->Rows() - 1) << Staat(e).toStdString();
        EXPECT_EQ(e.MSHFlexGrid1->Col(), E::Regel);
        Toets(Qt::Key_Escape);
        auto& sam = FormRegistry::Get<frmFactuurAfdrukken>();
        EXPECT_TRUE(WachtTot([&] { return sam.isVisible(); }, 2000)) << Paneel3().toStdString();
        EXPECT_FALSE(e.isVisible());
        return sam;
    }
    // A new line as a user types it: Enter opens the article picker, the article in row
    // `artikel` is picked, the quantity typed, and Enter goes on to `totKolom`. Call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void TypNieuweRegel(E& e, int artikel, const QString& aantal, int totKolom = E::BTW) {
        Toets(Qt::Key_Return);
        KiesArtikel(artikel);
        ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Aantal; }, 2000)) << Staat(e).toStdString();
        Typ(aantal);
        EnterTot(e, totKolom);
    }
    // The text, revenue account 8001, amount and VAT code of a free-text line typed from its
    // text cell on, as a user types them; the Enter that saves it is left to the caller. Call it
    // inside ASSERT_NO_FATAL_FAILURE.
    void TypVrijeTekst(E& e, const QString& tekst, const QString& bedrag, const QString& code) {
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Artikelen) << Staat(e).toStdString();
        Typ(tekst);
        Toets(Qt::Key_Return);
        ASSERT_TRUE(WachtTot([&] { return QApplication::focusWidget() == e.Rekeningen(); }, 2000))
            << Staat(e).toStdString();
        while (e.Rekeningen()->TextMatrix(e.Rekeningen()->Row(), 0) != "8001")
            Toets(e.Rekeningen()->TextMatrix(e.Rekeningen()->Row(), 0).toLongLong() < 8001 ? Qt::Key_Down
                                                                                           : Qt::Key_Up);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::Bedrag) << Staat(e).toStdString();
        Typ(bedrag);
        Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), E::BTW) << Staat(e).toStdString();
        Typ(code);
    }
    // The same for a new free-text line, F5 first in the row the cursor stands in.
    void TypNieuweVrijeTekst(E& e, const QString& tekst, const QString& bedrag, const QString& code) {
        Toets(Qt::Key_F5);
        ASSERT_TRUE(WachtTot([&] { return e.MSHFlexGrid1->Col() == E::Artikelen; }, 2000)) << Staat(e).toStdString();
        ASSERT_NO_FATAL_FAILURE(TypVrijeTekst(e, tekst, bedrag, code));
    }
    // Enter until the editor's cursor stands in `kolom` (at most `max` presses).
    void EnterTot(E& e, int kolom, int max = 6) {
        for (int i = 0; i < max && e.MSHFlexGrid1->Col() != kolom; ++i)
            Toets(Qt::Key_Return);
        ASSERT_EQ(e.MSHFlexGrid1->Col(), kolom) << Staat(e).toStdString();
    }
};
