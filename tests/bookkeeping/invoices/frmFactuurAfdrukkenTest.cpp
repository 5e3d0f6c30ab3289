// The invoice summary as the line editor leaves it on the journal road: the amounts of the
// invoice's own rows, the invoice and packing slip printed through the preview, and the question
// for an invoice of amount 0 when it is left with Esc.
#include "bookkeeping/invoices/frmFactuurAfdrukken.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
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
    // Every account's total against a full recomputation from the booking lines: the lines here
    // (invoice rows only) give their amount to their own account and nothing elsewhere.
    void TotalenZijnDieVanDeRegels() {
        auto q = db().Query(
            "SELECT R.Reken, COALESCE(R.Bedrag, 0), "
            "(SELECT COALESCE(SUM(B.Bedrag), 0) FROM TABELB B WHERE B.Reken=R.Reken) FROM TABELR R");
        ASSERT_TRUE(q);
        int n = 0;
        for (; q->next(); ++n)
            EXPECT_EQ(q->value(1).toLongLong(), q->value(2).toLongLong())
                << "rekening " << q->value(0).toLongLong();
        EXPECT_GT(n, 20);
    }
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
    // Yes deletes every line of it, and the totals of the accounts they gave to are those of the
    // lines that remain (the revenue and VAT accounts held +0.21 and -0.21 of it).
    ASSERT_NO_FATAL_FAILURE(TotalenZijnDieVanDeRegels());
    ASSERT_NE(db().Scalar("SELECT Bedrag FROM TABELR WHERE Reken=1701").toLongLong(), 0);
    platform::MessageService::ClearShown();
    auto& t = Open(125);
    platform::MessageService::QueueAnswer(platform::vbYes);
    Toets(t.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Escape);
    EXPECT_TRUE(vraagGesteld());
    EXPECT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELB WHERE Faktuur=125").toInt(), 0);
    TotalenZijnDieVanDeRegels();
}

// A new administration's first invoice carries the firm's details typed in the settings screen:
// its empty header lines are filled from them. Lines the user wrote are never replaced.
TEST_F(frmFactuurAfdrukkenTest, TheFirstInvoiceCarriesTheFirmDetailsOfTheSettings) {
    ASSERT_EQ(db().Scalar("SELECT COUNT(*) FROM TABELH WHERE RegelNummer<=15 AND "
                          "TRIM(COALESCE(RegelTekst,''))<>''")
                  .toInt(),
              0)
        << "a new administration's header lines are empty";
    factuur(125, 40, 1, "2024-03-10", {{10000, 1}});
    ASSERT_TRUE(
        db().Exec("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024'"));
    Kies("mnuKenmerkenAdministratie");
    auto& k = FormRegistry::Get<frmAdministratieKenmerken>();
    ASSERT_TRUE(k.isVisible()) << Paneel3().toStdString();
    using KS = frmAdministratieKenmerken;
    const struct {
        int rij;
        const char* getypt;
        const char* gedrukt; // as the header shows it
    } velden[] = {{KS::Bedrijf, "Bakkerij Über", "BAKKERIJ ÜBER"},
                  {KS::Adres, "Dorpsstraat 1", "Dorpsstraat 1"},
                  {KS::Postcode, "1234 AB", "1234 AB"},
                  {KS::Plaats, "Utrecht", "UTRECHT"},
                  {KS::Bankrekening, "NL91ABNA0417164300", "IBAN: NL91ABNA0417164300"},
                  {KS::KvK, "12345678", "KvK-nummer: 12345678"},
                  {KS::BtwNummer, "NL123456789B01", "BTW-nummer: NL123456789B01"}};
    auto naarRij = [&](int rij) {
        while (k.HuidigVeld < rij)
            BTWSchermTest::Toets(Qt::Key_Down);
        while (k.HuidigVeld > rij)
            BTWSchermTest::Toets(Qt::Key_Up);
    };
    for (const auto& v : velden) {
        naarRij(v.rij);
        Typ(QString::fromUtf8(v.getypt));
        BTWSchermTest::Toets(Qt::Key_Return);
    }
    naarRij(KS::GPercentage);
    BTWSchermTest::Toets(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), k.Command1[KS::Wijzigen]);
    BTWSchermTest::Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), KS::MeldingOpgeslagen);
    k.Unload();

    auto& s = Open(125);
    Toets(s.Command1(frmFactuurAfdrukken::FactuurAfdrukken), Qt::Key_Return);
    auto& preview = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(WachtTot([&] { return preview.isVisible(); }, 3000)) << Paneel3().toStdString();
    // The header, above the debtor's address block: each detail on a line of its own.
    const QString tekst = AfdrukTekst;
    const qsizetype adres = tekst.indexOf("Jansen");
    ASSERT_GT(adres, 0) << tekst.toStdString();
    QStringList kop;
    for (const QString& r : tekst.left(adres).split("\r\n"))
        if (!r.trimmed().isEmpty()) kop << r.trimmed();
    for (const auto& v : velden) {
        if (v.rij == KS::Postcode || v.rij == KS::Plaats) continue;
        EXPECT_TRUE(kop.contains(QString::fromUtf8(v.gedrukt)))
            << v.gedrukt << " in " << kop.join(" | ").toStdString();
    }
    EXPECT_TRUE(kop.contains("1234 AB  UTRECHT")) << kop.join(" | ").toStdString();
    preview.Unload();

    // The user's own first line stays, also when the settings are saved again.
    ASSERT_TRUE(db().Exec("UPDATE TABELH SET RegelTekst='Bakkerij Über, sinds 1921' WHERE RegelNummer=1"));
    Kies("mnuKenmerkenAdministratie");
    ASSERT_TRUE(k.isVisible());
    naarRij(KS::GPercentage);
    BTWSchermTest::Toets(Qt::Key_Return);
    BTWSchermTest::Toets(Qt::Key_Return);
    ASSERT_EQ(Paneel3(), KS::MeldingOpgeslagen);
    EXPECT_EQ(db().Scalar("SELECT RegelTekst FROM TABELH WHERE RegelNummer=1").toString(),
              QString::fromUtf8("Bakkerij Über, sinds 1921"));
}
