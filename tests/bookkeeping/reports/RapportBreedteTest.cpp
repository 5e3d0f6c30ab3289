// A report wider than a portrait page keeps every line whole: in the preview's layout, on the
// printer (here a PDF file, read back with pdftotext) and in the preview's PDF, also after
// "Font Klein".
#include "bookkeeping/reports/RapportTestHelpers.h"
#include "common/output/Afdrukker.h"
#include "common/output/Preview.h"
#include "common/output/frmPreview.h"
#include "support/AlleRegelVormen.h"

#include <QProcess>

using namespace module1ext;

class RapportBreedteTest : public RapportTest {
  protected:
    void SetUp() override {
        RapportTest::SetUp();
        ASSERT_TRUE(AlleRegelVormen::Vul(ScratchPath("bank")));
        Afdrukker::NaarPdfBestand(ScratchPath("printer.pdf"));
    }
    static QString Enkel(const QString& regel) { return regel.simplified(); }
    // The text of a PDF, one entry per line as laid out, blanks simplified.
    static QStringList PdfRegels(const QString& pad) {
        QProcess p;
        p.start("pdftotext", {"-layout", pad, "-"});
        p.waitForFinished(60000);
        QStringList uit;
        for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (!r.simplified().isEmpty()) uit << r.simplified();
        return uit;
    }
    static QString PdfMaat(const QString& pad) {
        QProcess p;
        p.start("pdfinfo", {pad});
        p.waitForFinished(30000);
        for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            if (r.startsWith("Page size:")) return r.mid(10).simplified();
        return {};
    }
    // Every line of the report text is a whole line of the printed pages.
    void ElkeRegelHeel(const QString& wat) {
        const QString pdf = ScratchPath("printer.pdf");
        QFile::remove(pdf);
        auto& p = FormRegistry::Get<frmPreview>();
        QTest::mouseClick(p.btnPreview[0], Qt::LeftButton);
        const QStringList gedrukt = PdfRegels(pdf);
        ASSERT_FALSE(gedrukt.isEmpty()) << wat.toStdString();
        int regels = 0;
        for (const QString& r : AfdrukTekst.split("\r\n")) {
            if (Enkel(r).isEmpty()) continue;
            ++regels;
            EXPECT_TRUE(gedrukt.contains(Enkel(r))) << wat.toStdString() << ": " << r.toStdString();
        }
        EXPECT_GT(regels, 10);
        // The preview's own layout: the widest line fits the line width of its paper.
        const RapportOpmaak& box = p.RichTextBox1;
        EXPECT_LE(box.BreedsteRegel(box.Punten()), box.Papier().width() - 1000) << wat.toStdString();
    }
};

TEST_F(RapportBreedteTest, TheBalanceSheetAndTrialBalanceKeepEachLineWholeOnPaperAndInPdf) {
    for (const char* item : {"mnuPeriodiekenBalans", "mnuAfdrukkenSaldivandeRekeningen"}) {
        Kies(item);
        auto& p = FormRegistry::Get<frmPreview>();
        ASSERT_TRUE(p.isVisible()) << item;
        // Too wide for portrait paper: laid out on landscape paper.
        EXPECT_GT(p.RichTextBox1.Papier().width(), p.RichTextBox1.Papier().height()) << item;
        ElkeRegelHeel(item);
        // The preview's PDF has landscape pages.
        QTest::mouseClick(p.btnPDF, Qt::LeftButton);
        const QString pdf = QDir(ProgramDir()).filePath("Afdruk.pdf");
        ASSERT_TRUE(QFile::exists(pdf)) << item;
        const QString maat = PdfMaat(pdf);
        EXPECT_TRUE(maat.startsWith("841.89 x 595.276") || maat.startsWith("842 x 595")) << maat.toStdString();
    }
    // On the balance sheet the cash account and its amount are on one printed line.
    Kies("mnuPeriodiekenBalans");
    QTest::mouseClick(FormRegistry::Get<frmPreview>().btnPreview[0], Qt::LeftButton);
    bool kas = false;
    for (const QString& r : PdfRegels(ScratchPath("printer.pdf")))
        kas = kas || (r.contains("Kas") && (r.contains("48.50") || r.contains("48,50")));
    EXPECT_TRUE(kas);
}

TEST_F(RapportBreedteTest, FontKleinMakesTheTextSmallerAndTheLinesStayWhole) {
    // The trial balance: landscape paper takes it at the size chosen, so a smaller size shows.
    Kies("mnuAfdrukkenSaldivandeRekeningen");
    auto& p = FormRegistry::Get<frmPreview>();
    ASSERT_TRUE(p.isVisible());
    const double voor = p.RichTextBox1.Punten();
    const QString label = p.Label1->text();
    QTest::mouseClick(p.cmdBron[0], Qt::LeftButton);
    EXPECT_NE(p.Label1->text(), label);
    EXPECT_LT(p.RichTextBox1.Punten(), voor);
    ElkeRegelHeel("Font Klein");
    // A text that fits portrait paper stays portrait, at its own size.
    RapportOpmaak kort;
    kort.ZetTekst("Kort\r\n");
    kort.ZetPunten(9);
    EXPECT_EQ(Preview::KiesOrientatie(kort, 1000), 1);
    EXPECT_EQ(kort.Punten(), 9);
    // One too wide even for landscape paper gets a size at which it fits.
    RapportOpmaak breed;
    breed.ZetTekst(QString(300, 'x') + "\r\n");
    breed.ZetPunten(9);
    EXPECT_EQ(Preview::KiesOrientatie(breed, 1000), 2);
    EXPECT_LT(breed.Punten(), 9);
    EXPECT_LE(breed.BreedsteRegel(breed.Punten()), Afdrukker::PaginaTwips().width() - 1000);
}
