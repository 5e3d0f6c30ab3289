// The invoice list as the menu item opens it: the invoices listed, the debtor panel following
// the current row, the invoice and packing slip printed through the preview, the print-line
// editor and the line editor opened from it.
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoices/FactuurSchermTestHelpers.h"
#include "bookkeeping/invoices/frmKHVRegelsNew.h"
#include "common/mail/frmSendMail.h"
#include "common/output/frmPreview.h"
#include "shell/FormRegistry.h"
#include "support/SchermZicht.h"

#include <QPushButton>

using namespace module1ext;
using L = frmFactuurBekijkenNew;

class frmFactuurBekijkenNewTest : public FactuurSchermTest {
  protected:
    frmFactuurBekijkenNew& Open() {
        Kies("mnuAfdrukkenBekijkenFacturen");
        auto& s = FormRegistry::Get<frmFactuurBekijkenNew>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    static void Druk(QPushButton* knop) {
        knop->setFocus();
        QTest::keyClick(knop, Qt::Key_Return);
    }
};

TEST_F(frmFactuurBekijkenNewTest, ListsTheOpenInvoicesUpToTheEndOfTheBookingPeriod) {
    factuur(125, 40, 1, "2024-03-10", {{10000, 1}});
    factuur(126, 41, 10, "2023-11-02", {{5000, 2}});
    factuur(127, 40, 20, "2024-01-05", {{100, 0}}, true); // closed
    factuur(128, 40, 30, "2025-01-05", {{100, 0}});       // after the booking period
    auto& s = Open();
    EXPECT_TRUE(SchermZicht::Fouten(s).isEmpty()) << SchermZicht::Fouten(s).join("; ").toStdString();
    EXPECT_EQ(s.Caption(), "Facturen Bekijken");
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, L::Factuur), "125");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, L::Datum), "10-03-2024");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, L::Bedrag), "121,00");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, L::Bedrijfsnaam), "Jansen");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, L::Factuur), "126");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, L::Bedrag), "54,50");
    EXPECT_EQ(s.MSHFlexGrid2->TextMatrix(0, 1), "Jansen");

    // Down moves to the next invoice and the panel follows.
    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Down);
    ASSERT_TRUE(WachtTot([&] { return s.MSHFlexGrid2->TextMatrix(0, 1) == "Pietersen"; }, 2000))
        << s.MSHFlexGrid1->Row();

    // "Toon &Factuur" prints the current invoice in the preview; the list steps aside until the
    // preview closes.
    Druk(s.Knop(L::ToonFactuur));
    auto& preview = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(AfdrukTekst.contains("Factuur: 126")) << AfdrukTekst.toStdString();
    EXPECT_TRUE(AfdrukTekst.contains("Factuurbedrag"));
    EXPECT_EQ(HuidigeMenuKnop, "menuknop61");
    preview.Unload();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));

    Druk(s.Knop(L::ToonPakbon));
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000));
    EXPECT_TRUE(AfdrukTekst.contains("Factuur: 126"));
    EXPECT_FALSE(AfdrukTekst.contains("Factuurbedrag"));
    preview.Unload();
    ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));

    // "&Kopregels" opens the print-line editor on the invoice header; a click acts as Enter.
    s.Knop(L::Kopregels)->click();
    auto& khv = FormRegistry::Get<frmKHVRegelsNew>();
    ASSERT_TRUE(khv.isVisible());
    EXPECT_EQ(khv.Caption(), "Kopregels Factuur");
    Druk(s.Knop(L::Afsluiten));
    EXPECT_FALSE(khv.isVisible());
    EXPECT_FALSE(s.isVisible());
}

// An invoice mailed from its preview is addressed to the name on its address block: the
// composer shows the printed invoice's debtor, not one printed before.
TEST_F(frmFactuurBekijkenNewTest, AnInvoicesMailIsAddressedToTheNameOnItsAddressBlock) {
    ASSERT_TRUE(
        db().Exec("UPDATE TABELD SET naam='Bäckerei Über 🍞', e_mail='baecker@klant.nl' WHERE num=41"));
    factuur(125, 40, 1, "2024-03-10", {{10000, 1}});
    factuur(126, 41, 10, "2024-03-12", {{5000, 2}});
    auto& s = Open();
    auto& preview = FormRegistry::Get<frmPreview>();
    for (const char* naam : {"Jansen", "Bäckerei Über 🍞"}) {
        SCOPED_TRACE(naam);
        s.clsmshflexgrid.fg_GotFocus();
        if (QString::fromUtf8(naam) != "Jansen") Toets(Qt::Key_Down);
        ASSERT_TRUE(
            WachtTot([&] { return s.MSHFlexGrid2->TextMatrix(0, 1) == QString::fromUtf8(naam); }, 2000));
        Druk(s.Knop(L::ToonFactuur));
        ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
        preview.CmdClose->setFocus();
        QTest::keyClick(preview.CmdClose, Qt::Key_M);
        ASSERT_EQ(QApplication::focusWidget(), preview.cmdMailen);
        QTest::keyClick(preview.cmdMailen, Qt::Key_Space);
        auto* mail = FormRegistry::Find<frmSendMail>();
        ASSERT_TRUE(mail && mail->isVisible());
        EXPECT_EQ(mail->txtToName->text(), QString::fromUtf8(naam));
        EXPECT_EQ(mail->txtSubject->text(), "Toezending factuur");
        preview.Unload();
        ASSERT_TRUE(WachtTot([&] { return s.isVisible(); }, 2000));
    }
}

TEST_F(frmFactuurBekijkenNewTest, WithoutInvoiceJournalTheListSaysSoAndPrintsNothing) {
    ASSERT_TRUE(db().Exec("DELETE FROM TABELC WHERE DB_SOORT='F'"));
    auto& s = Open();
    EXPECT_EQ(Paneel3(), "Er zijn geen factuurgegevens in de administratie opgeslagen.");
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    Druk(s.Knop(L::ToonFactuur));
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(FormRegistry::Get<frmPreview>().isVisible());
}
