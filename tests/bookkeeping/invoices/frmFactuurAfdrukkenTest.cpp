// The invoice summary as the line editor leaves it on the journal road: the amounts of the
// invoice's own rows, the invoice and packing slip printed through the preview, and the question
// for an invoice of amount 0 when it is left with Esc.
#include "bookkeeping/invoices/frmFactuurAfdrukken.h"
#include "bookkeeping/invoices/FactuurSchermTestHelpers.h"
#include "common/output/Preview.h"
#include "common/output/frmPreview.h"
#include "platform/MessageService.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "support/SchermZicht.h"

#include <QMdiSubWindow>

#include <QPushButton>

using namespace module1ext;

class frmFactuurAfdrukkenTest : public FactuurSchermTest {
  protected:
    frmFactuurAfdrukken& Open(qint64 factuur) {
        MDIForm1::Instance().resize(1200, 900);
        HuidigeMenuKnop = "menuknop1";
        HuidigFactuurNummer = QString::number(factuur);
        EXPECT_TRUE(MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurAfdrukken)));
        return FormRegistry::Get<frmFactuurAfdrukken>();
    }
    static void Toets(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    bool vraagGesteld() {
        for (const auto& m : platform::MessageService::Shown())
            if (m.prompt.startsWith("Het factuurbedrag is 0")) return true;
        return false;
    }
};

TEST_F(frmFactuurAfdrukkenTest, ShowsTheInvoicesAmountsAndPrintsInvoiceAndPackingSlip) {
    // 0.05 at 21 % and 0.05 at 9 %: VAT 0.01 and 0.00, rounded once per class.
    factuur(125, 40, 1, "2024-03-10", {{5, 1}, {5, 2}, {1000, 0}});
    auto& s = Open(125);
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    auto* g = s.MSHFlexGrid1;
    // Every cell of the summary shows whole: the invoice amount in the last row too.
    for (int r = 0; r < frmFactuurAfdrukken::Rijen; ++r)
        for (int k = 0; k < frmFactuurAfdrukken::Kolommen; ++k)
            EXPECT_TRUE(g->viewport()->rect().contains(g->CellRect(r, k))) << r << "," << k;
    // A fixed frame without control box.
    ASSERT_TRUE(s.SubWindow());
    EXPECT_FALSE(s.SubWindow()->windowFlags() &
                 (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(g->TextMatrix(2, 1), "Jansen");
    EXPECT_EQ(g->TextMatrix(8, 1), "10-03-2024");
    EXPECT_EQ(g->TextMatrix(9, 1), "125");
    EXPECT_EQ(g->TextMatrix(0, 4), "10,00");
    EXPECT_EQ(g->TextMatrix(2, 4), "0,05");
    EXPECT_EQ(g->TextMatrix(6, 4), "10,10");
    EXPECT_EQ(g->TextMatrix(9, 3), "BTW 21,000 %");
    EXPECT_EQ(g->TextMatrix(9, 4), "0,01");
    EXPECT_EQ(g->TextMatrix(8, 4), "0,00");
    // The summary's invoice amount is the debtor line's.
    EXPECT_EQ(g->TextMatrix(13, 4), "10,11");
    EXPECT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=1").toLongLong(), 1011);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1(frmFactuurAfdrukken::FactuurAfdrukken));

    Toets(s.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Return);
    auto& preview = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
    EXPECT_TRUE(AfdrukTekst.contains("Factuurbedrag")) << AfdrukTekst.toStdString();
    EXPECT_TRUE(AfdrukTekst.contains("10,11"));
    // From the preview the invoice becomes a PDF.
    QFile::remove(Preview::WerkBestand(Preview::AfdrukPdf));
    preview.btnPDF->click();
    EXPECT_GT(QFileInfo(Preview::WerkBestand(Preview::AfdrukPdf)).size(), 0) << Paneel3().toStdString();
    preview.Unload();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));
    s.Command1(0)->setFocus();
    Toets(s.Command1(0), Qt::Key_P);
    EXPECT_EQ(QApplication::focusWidget(), s.Command1(frmFactuurAfdrukken::PakbonAfdrukken));
    Toets(s.Command1(frmFactuurAfdrukken::PakbonAfdrukken), Qt::Key_Return);
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000));
    EXPECT_FALSE(AfdrukTekst.contains("Factuurbedrag"));
    preview.Unload();

    // "&Afsluiten" closes without a question.
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));
    Toets(s.Command1(0), Qt::Key_A);
    Toets(s.Command1(frmFactuurAfdrukken::Afsluiten), Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(vraagGesteld());
}

TEST_F(frmFactuurAfdrukkenTest, EscAsksForAnInvoiceWhoseStoredTotalIsZeroAlsoAfterItWasPrinted) {
    // A return of 1.21 against 1.00 at 21 %: nothing to pay, while the amount excluding VAT is
    // -0.21; the question follows the stored total, not what the last print computed.
    factuur(125, 40, 1, "2024-03-10", {{100, 1}, {-121, 0}});
    ASSERT_EQ(db().Scalar("SELECT Bedrag FROM TABELB WHERE Regel=1").toLongLong(), 0);
    auto& s = Open(125);
    Toets(s.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Return);
    auto& preview = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000));
    preview.Unload();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));
    // No keeps the invoice.
    platform::MessageService::QueueAnswer(platform::vbNo);
    Toets(s.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Escape);
    EXPECT_TRUE(vraagGesteld());
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 5);
    // Yes deletes every line of it.
    platform::MessageService::ClearShown();
    auto& t = Open(125);
    platform::MessageService::QueueAnswer(platform::vbYes);
    Toets(t.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Escape);
    EXPECT_TRUE(vraagGesteld());
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 0);
}
