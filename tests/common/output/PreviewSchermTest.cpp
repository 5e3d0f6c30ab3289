// The preview as report screens open it: the pages and tabs of the layout, zoom, font sizes per
// report kind, the keys and the wheel, printing, the PDF button, the dunning letters, the logo
// and what closing brings back.
#include "OutputTest.h"
#include "PreviewTestSchermen.h"

#include "common/output/Rtf.h"
#include "common/output/frmPreview.h"
#include "platform/AfdrukModule.h"
#include "platform/DocumentOpener.h"
#include "platform/MessageService.h"
#include "platform/Modules.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "shell/MousewheelExt.h"
#include "shell/Registry.h"
#include "support/WachtTot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace module1ext;

class PreviewSchermTest : public OutputTest {
  protected:
    frmPreview& Toon(const QString& code, const QString& tekst, const QString& sub = {}) {
        HuidigeMenuKnop = code;
        HuidigeSubKnop = sub;
        AfdrukTekst = tekst;
        Preview::ToonAfdruk();
        QApplication::processEvents();
        return P();
    }
    static frmPreview& P() { return FormRegistry::Get<frmPreview>(); }

    // n report lines, each ending in CR LF.
    static QString Regels(int n, const QString& voor = "Regel") {
        QString t;
        for (int i = 1; i <= n; ++i)
            t += QStringLiteral("%1 %2 ........ 1.234,56\r\n").arg(voor).arg(i, 5, 10, QChar('0'));
        return t;
    }
    static QStringList Tabs() {
        QStringList uit;
        for (int i = 0; i < P().TabPreview->count(); ++i)
            uit << P().TabPreview->tabText(i);
        return uit;
    }
    // Types a key at the widget that has the focus, as a user does.
    static void Toets(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key(key), mods);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static QString RtfTekst() {
        const auto in = Rtf::LeesBestand(Preview::WerkBestand("Afdruk.rtf"));
        return in ? in->tekst : QString("(geen Afdruk.rtf)");
    }
};

TEST_F(PreviewSchermTest, IsReachedByNameAndShowsTheReportAsPagesWithTabs) {
    EXPECT_EQ(MenuRoute::Scherm("frmPreview"), &P());
    Toon("menuknop44", Regels(200));
    EXPECT_TRUE(P().isVisible());
    EXPECT_EQ(P().windowTitle(), "Printvoorbeeld");
    const int n = P().cpAantalPages;
    EXPECT_GE(n, 3);
    EXPECT_EQ(P().RichTextBox1.AantalPaginas(), n);
    QStringList verwacht;
    for (int i = 1; i <= n; ++i)
        verwacht << QStringLiteral("Page %1").arg(i);
    EXPECT_EQ(Tabs(), verwacht);
    // Courier New bold at the default 9 points, in the word-processor file as well.
    EXPECT_EQ(P().Label1->text(), "9");
    const auto rtf = Rtf::LeesBestand(Werk("Afdruk.rtf"));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->lettertype, "Courier New");
    EXPECT_DOUBLE_EQ(rtf->punten, 9);
    EXPECT_TRUE(rtf->vet);
    EXPECT_TRUE(rtf->tekst.startsWith("Regel 00001"));

    // A font change to a size that fits everything on fewer pages removes the surplus tabs.
    Toon("menuknop44", Regels(3));
    EXPECT_EQ(P().cpAantalPages, 1);
    EXPECT_EQ(Tabs(), QStringList{"Page 1"});
}

// The preview opens over the main window's work area (1000 twips less high), the first time as
// well, not at the size the frame had before its contents were laid out.
TEST_F(PreviewSchermTest, OpensOverTheWorkAreaEveryTime) {
    auto& hoofd = MDIForm1::Instance();
    ASSERT_NE(hoofd.MdiArea(), nullptr);
    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        Toon("menuknop44", Regels(200));
        QWidget* v = P().Venster();
        ASSERT_NE(v, &P());
        const QSize ruimte = hoofd.MdiArea()->size();
        EXPECT_EQ(v->pos(), QPoint(0, 0));
        EXPECT_EQ(v->width(), ruimte.width());
        EXPECT_EQ(v->height(), std::max(1, ruimte.height() - platform::Twips::ToPixels(1000)));
        P().Unload();
    }
}

TEST_F(PreviewSchermTest, EmptyTextIsOnePageAndAnExactPageEndAddsNoPage) {
    Toon("menuknop44", "");
    EXPECT_EQ(P().cpAantalPages, 1);
    EXPECT_EQ(Tabs(), QStringList{"Page 1"});

    // The most lines that fit one page, the last without a line end ...
    auto paginas = [&](const QString& t) { return Toon("menuknop44", t).cpAantalPages; };
    int passend = 1;
    while (paginas(Regels(passend) + "Slot") == 1)
        ++passend;
    ASSERT_GT(passend, 40);
    // ... fill the page exactly also with the line end a report writes after its last line.
    EXPECT_EQ(paginas(Regels(passend)), 1);
    EXPECT_EQ(paginas(Regels(passend + 1)), 2);
    EXPECT_EQ(paginas(Regels(2 * passend)), 2);
    EXPECT_EQ(paginas(Regels(2 * passend + 1)), 3);
}

TEST_F(PreviewSchermTest, MenuCodesDecideTheTextThatIsLaidOut) {
    Toon("menuknop62", "Overzicht debiteur\r\n", "Overzicht");
    EXPECT_EQ(RtfTekst(), "\n\nOverzicht debiteur\n"); // two empty lines on top
    Toon("menuknop104", "Rekeningschema\r\n");
    EXPECT_EQ(RtfTekst(), "Rekeningschema\n");
    // A code outside the table keeps the text the preview holds.
    Toon("menuknop65", "Andere tekst\r\n");
    EXPECT_EQ(RtfTekst(), "Rekeningschema\n");
    for (const char* code :
         {"menuknop1", "menuknop61", "menuknop513", "menuknop534", "menuknop113", "menuknop47"}) {
        Toon(code, QStringLiteral("Tekst van %1\r\n").arg(code));
        EXPECT_EQ(RtfTekst(), QStringLiteral("Tekst van %1\n").arg(code)) << code;
    }
}

TEST_F(PreviewSchermTest, AnUnwritableWorkFileStopsThePreviewWithTheMessage) {
    QDir(ProgramDir()).mkdir("Afdruk.rtf");
    Toon("menuknop44", Regels(5));
    EXPECT_FALSE(P().isVisible());
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingRtfOpen));
}

TEST_F(PreviewSchermTest, ZoomStepsStopAtTheEndsAndStretchThePage) {
    Toon("menuknop44", Regels(10));
    QComboBox* lijst = P().cboPercent;
    ASSERT_EQ(lijst->count(), 18);
    EXPECT_EQ(lijst->itemText(0), "200%");
    EXPECT_EQ(lijst->itemText(17), "30%");
    EXPECT_EQ(lijst->currentText(), "100%");
    const QSize honderd = P().picChild->size();
    EXPECT_EQ(honderd, QSize(794, 1123)); // A4 at 15 twips a pixel

    P().btnPreview[1]->click(); // Zoom In
    EXPECT_EQ(P().ZoomPercentage, 110);
    EXPECT_EQ(P().picChild->width(), 873);
    for (int i = 0; i < 12; ++i)
        P().btnPreview[1]->click();
    EXPECT_EQ(P().ZoomPercentage, 200);
    EXPECT_EQ(lijst->currentIndex(), 0);
    for (int i = 0; i < 20; ++i)
        P().btnPreview[2]->click(); // Zoom Out
    EXPECT_EQ(P().ZoomPercentage, 30);
    EXPECT_EQ(lijst->currentText(), "30%");
    // A page smaller than the viewport needs no bar and no corner box.
    EXPECT_TRUE(P().vscPreview->isHidden());
    EXPECT_TRUE(P().hscPreview->isHidden());
    EXPECT_TRUE(P().imgCorner->isHidden());
    lijst->setCurrentIndex(0);
    EXPECT_FALSE(P().vscPreview->isHidden());
    EXPECT_EQ(P().vscPreview->maximum(), 2 * 16838 - P().picParent->height() * 15);
}

TEST_F(PreviewSchermTest, FontButtonsStoreTheSizePerReportKindWithinTheLimits) {
    Toon("menuknop44", Regels(10));
    EXPECT_EQ(P().Label1->text(), "9");
    P().cmdBron[0]->setFocus();
    Toets(Qt::Key_Space); // Font Klein
    EXPECT_EQ(P().Label1->text(), "8,5");
    EXPECT_DOUBLE_EQ(P().RichTextBox1.Punten(), 8.5);
    Registry::Instance().RegGet("FontPeriodieken");
    EXPECT_EQ(Registry::Instance().setting, "8,5");
    EXPECT_EQ(P().cboPercent->currentText(), "100%");
    EXPECT_EQ(P().cboPercent->count(), 18);

    // The next profit-and-loss preview starts at the stored size; another kind at its own.
    Toon("menuknop42", Regels(10));
    EXPECT_EQ(P().Label1->text(), "8,5");
    Registry::Instance().RegSave("FontReken", "10");
    Toon("menuknop104", Regels(10));
    EXPECT_EQ(P().Label1->text(), "10");
    Toon("menuknop103", Regels(10));
    EXPECT_EQ(P().Label1->text(), "9");

    struct Geval {
        QString opgeslagen;
        int knop;
        QString daarna;
        bool opnieuw; // laid out again
    };
    const std::vector<Geval> gevallen{
        {"5,5", 0, "5,5", false}, {"6", 0, "5,5", true},   {"10,5", 1, "10,5", false},
        {"10", 1, "10,5", true},  {"5,7", 0, "5,2", true}, {"5,2", 0, "5,2", true},
        {"12", 0, "11,5", true},  {"12", 1, "12", true},
    };
    for (const auto& g : gevallen) {
        Registry::Instance().RegSave("FontFactuur", g.opgeslagen);
        Toon("menuknop61", Regels(10));
        P().RichTextBox1.ZetTekst("veranderd\r\n"); // a new layout reloads the invoice text
        P().cmdBron_Click(g.knop);
        Registry::Instance().RegGet("FontFactuur");
        EXPECT_EQ(Registry::Instance().setting, g.daarna) << g.opgeslagen.toStdString();
        EXPECT_EQ(P().RichTextBox1.Tekst() != "veranderd\r\n", g.opnieuw) << g.opgeslagen.toStdString();
    }
}

TEST_F(PreviewSchermTest, FontKleinOnTheLastPageOfAReportThatLosesAPageShowsTheNewLastPage) {
    // The shortest report of three pages at 9 points: at 8,5 points it has two.
    int regels = 60;
    while (Toon("menuknop44", Regels(regels)).cpAantalPages < 3)
        ++regels;
    ASSERT_EQ(P().Label1->text(), "9");
    P().TabPreview->setCurrentIndex(2);
    ASSERT_EQ(P().picChild->Pagina(), 2);
    P().cmdBron[0]->setFocus();
    Toets(Qt::Key_Space); // Font Klein
    QApplication::processEvents();
    ASSERT_EQ(P().Label1->text(), "8,5");
    ASSERT_EQ(P().cpAantalPages, 2);
    EXPECT_EQ(P().picChild->Pagina(), 1);
    EXPECT_EQ(P().TabPreview->currentIndex(), 1);
    // What the user sees is the last page's text, not a blank sheet.
    const QImage beeld = P().picChild->grab().toImage();
    bool tekst = false;
    for (int y = 0; y < beeld.height() && !tekst; ++y)
        for (int x = 0; x < beeld.width() && !tekst; ++x)
            tekst = beeld.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(tekst) << "an empty page";
}

TEST_F(PreviewSchermTest, AStoredSizeOfZeroLaysOutInNinePoints) {
    Registry::Instance().RegSave("FontSaldi", "0");
    Toon("menuknop103", Regels(5));
    EXPECT_DOUBLE_EQ(P().RichTextBox1.Punten(), 9);
    EXPECT_EQ(HuidigeFontGrootte, 9);
}

TEST_F(PreviewSchermTest, LettersMoveTheFocusAndPageKeysScrollAndTurnPages) {
    Toon("menuknop44", Regels(300));
    ASSERT_GE(P().cpAantalPages, 3);
    P().CmdClose->setFocus();
    struct Geval {
        int toets;
        QWidget* doel;
    };
    const std::vector<Geval> letters{{Qt::Key_M, P().cmdMailen},     {Qt::Key_K, P().cmdBron[0]},
                                     {Qt::Key_G, P().cmdBron[1]},    {Qt::Key_I, P().btnPreview[1]},
                                     {Qt::Key_E, P().btnExcel},      {Qt::Key_O, P().btnPreview[2]},
                                     {Qt::Key_P, P().btnPreview[0]}, {Qt::Key_F, P().btnPDF},
                                     {Qt::Key_W, P().btnWord},       {Qt::Key_A, P().CmdClose}};
    for (const auto& g : letters) {
        Toets(g.toets);
        EXPECT_EQ(Focus(), g.doel) << QKeySequence(g.toets).toString().toStdString();
    }

    // End twice from the top with Max 3000: 2000, then 3000; Home back in two steps.
    QScrollBar* bar = P().vscPreview;
    bar->setMaximum(3000);
    bar->setValue(0);
    Toets(Qt::Key_End);
    EXPECT_EQ(bar->value(), 2000);
    Toets(Qt::Key_End);
    EXPECT_EQ(bar->value(), 3000);
    Toets(Qt::Key_Home);
    Toets(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);

    // PgDn on "Font Groot" turns exactly one page and leaves the focus on "Font Klein".
    P().cmdBron[1]->setFocus();
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(P().TabPreview->currentIndex(), 1);
    EXPECT_EQ(P().picChild->Pagina(), 1);
    EXPECT_EQ(Focus(), P().cmdBron[0]);
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(P().TabPreview->currentIndex(), 0);
    // PgUp on page 1 from "Mailen" only moves the focus there and back.
    P().cmdMailen->setFocus();
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(P().TabPreview->currentIndex(), 0);
    EXPECT_EQ(Focus(), P().cmdMailen);
    // PgDn on the last page from "Afsluiten".
    P().TabPreview->setCurrentIndex(P().TabPreview->count() - 1);
    P().CmdClose->setFocus();
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(P().TabPreview->currentIndex(), P().TabPreview->count() - 1);
    EXPECT_EQ(Focus(), P().CmdClose);

    // The zoom list: P keeps the focus, Left and Right leave it, PgDn turns the page.
    P().TabPreview->setCurrentIndex(0);
    P().cboPercent->setFocus();
    Toets(Qt::Key_P);
    EXPECT_EQ(Focus(), P().cboPercent);
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(P().TabPreview->currentIndex(), 1);
    EXPECT_EQ(Focus(), P().cboPercent);
    Toets(Qt::Key_Left);
    EXPECT_EQ(Focus(), P().btnPreview[2]);
    P().cboPercent->setFocus();
    Toets(Qt::Key_Right);
    EXPECT_EQ(Focus(), P().cmdMailen);
    EXPECT_EQ(P().cboPercent->currentText(), "100%");
}

TEST_F(PreviewSchermTest, UpAndDownScrollWhileThePreviewHasTheFocusOnly) {
    Toon("menuknop44", Regels(100));
    P().cboPercent->setCurrentIndex(0); // 200%: the page is higher than the viewport
    QScrollBar* bar = P().vscPreview;
    ASSERT_GT(bar->maximum(), 3000);
    bar->setValue(0);
    P().cboPercent->setFocus();
    Toets(Qt::Key_Down); // press and release
    EXPECT_EQ(bar->value(), 1000);
    EXPECT_EQ(P().picChild->y(), -67); // 1000 twips to the nearest pixel
    Toets(Qt::Key_Up);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(P().cboPercent->currentText(), "200%"); // the zoom entry never changes
    // A held key: the desktop's repeats come as release and press pairs; each press scrolls.
    QKeyEvent druk(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(P().cboPercent, &druk);
    QApplication::sendEvent(P().cboPercent, &los);
    QApplication::sendEvent(P().cboPercent, &druk);
    EXPECT_EQ(bar->value(), 1000);
    bar->setValue(bar->maximum() - 100);
    Toets(Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Another screen's arrows are its own.
    RapportScherm ander("frmSendMail");
    ander.Show();
    ander.MSHFlexGrid1->setFocus();
    bar->setValue(0);
    QTest::keyClick(ander.MSHFlexGrid1, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PreviewSchermTest, AWheelNotchMovesThePageBy480AndStopsAtTheEnds) {
    Toon("menuknop44", Regels(100));
    P().cboPercent->setCurrentIndex(0);
    QScrollBar* bar = P().vscPreview;
    bar->setValue(1000);
    auto wiel = [](QWidget* w, int delta) {
        QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    wiel(P().picChild, 120); // away from the user: up
    EXPECT_EQ(bar->value(), 520);
    wiel(P().btnWord, -120); // over any part of the preview
    EXPECT_EQ(bar->value(), 1000);
    wiel(P().TabPreview, 120 * 3);
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(bar->maximum() - 10);
    wiel(P().picChild, -120);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(PreviewSchermTest, DigitsEscAndF1) {
    auto& thuis = FormRegistry::Get<ThuisScherm>();
    thuis.Load();
    QString help;
    MenuRoute::ToonHelp = [&](const QString& bestand, const QString& onderwerp) {
        help = bestand + "#" + onderwerp;
    };
    Toon("menuknop512", Regels(5));
    P().cmdMailen->setFocus();
    Toets(Qt::Key_F1);
    EXPECT_EQ(help, "KELHELP.chm#Printvoorbeeld.htm");
    Toets(Qt::Key_3);
    Toets(Qt::Key_6, Qt::KeypadModifier);
    EXPECT_TRUE(P().IsLoaded());
    EXPECT_TRUE(thuis.toetsen.empty());
    Toets(Qt::Key_6);
    EXPECT_FALSE(P().IsLoaded());
    ASSERT_EQ(thuis.toetsen.size(), 1u);
    EXPECT_EQ(thuis.toetsen[0], std::make_pair(54, 0));

    Toon("menuknop44", Regels(5));
    P().btnWord->setFocus();
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(P().IsLoaded());
}

TEST_F(PreviewSchermTest, PrintSendsEveryPageOnceForEachCopy) {
    Toon("menuknop44", Regels(150));
    const int n = P().cpAantalPages;
    ASSERT_GE(n, 2);
    P().btnPreview[0]->click();
    EXPECT_EQ(PdfPaginas(PrinterPdf()), n);
    EXPECT_EQ(PdfInfo(PrinterPdf(), "Page size"), "595 x 842 pts (A4)");
    EXPECT_TRUE(PdfTekst(PrinterPdf()).contains("Regel 00001"));
    // Two copies are two jobs: into one file, the last job's pages stand, not twice as many.
    QFile::remove(PrinterPdf());
    Afdrukker::Printer()->ZetKopieen(2);
    P().btnPreview[0]->click();
    EXPECT_EQ(PdfPaginas(PrinterPdf()), n);
    EXPECT_EQ(Afdrukker::Printer()->Kopieen(), 2);
    // A font change that brings the report back to one page prints one page.
    Toon("menuknop44", Regels(5));
    P().btnPreview[0]->click();
    EXPECT_EQ(PdfPaginas(PrinterPdf()), 1);
}

// The print goes through the print module beside the programs (the start loads no print library):
// it is mapped in from that folder once the preview has printed.
TEST_F(PreviewSchermTest, PrintGoesThroughThePrintModuleBesideThePrograms) {
    Toon("menuknop44", Regels(3, QStringLiteral("Caf\u00e9 \U0001F600")));
    P().btnPreview[0]->click();
    EXPECT_EQ(PdfPaginas(PrinterPdf()), 1);
    EXPECT_TRUE(PdfTekst(PrinterPdf()).contains(QStringLiteral("Caf\u00e9"))) << PdfTekst(PrinterPdf()).toStdString();
    QFile kaart(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(kaart.open(QIODevice::ReadOnly));
    const QString module = QDir(QStringLiteral(SUITE_MODULE_MAP)).filePath(QStringLiteral("libsuite_afdrukken.so"));
    EXPECT_TRUE(QString::fromUtf8(kaart.readAll()).contains(module)) << module.toStdString();
}

// Without the print module the preview still shows the report on A4 (as without a printer), and
// its print button says the module is missing and prints nothing.
TEST_F(PreviewSchermTest, WithoutThePrintModuleThePrintSaysSoAndPrintsNothing) {
    struct Terug {
        ~Terug() {
            platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
            platform::Modules::Vergeet();
            Afdrukker::Reset();
        }
    } terug;
    const int metModule = Toon("menuknop44", Regels(150)).cpAantalPages;
    QTemporaryDir leeg;
    platform::Modules::ZetMap(leeg.path());
    platform::Modules::Vergeet();
    Afdrukker::Reset();
    QFile::remove(PrinterPdf());

    EXPECT_EQ(Toon("menuknop44", Regels(150)).cpAantalPages, metModule);
    platform::MessageService::ClearShown();
    P().btnPreview[0]->click();
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_TRUE(platform::MessageService::Shown()[0].prompt.startsWith(
        QStringLiteral("De module libsuite_afdrukken.so is niet gevonden in de map van het programma")))
        << platform::MessageService::Shown()[0].prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PrinterPdf()));
    EXPECT_TRUE(P().IsLoaded());
}

// Enter presses the button that has the keyboard, as on every list screen: "f", Enter writes the
// PDF; "a", Enter closes the preview.
TEST_F(PreviewSchermTest, EnterPressesTheButtonThatHasTheKeyboard) {
    Toon("menuknop44", Regels(20));
    QFile::remove(Werk("Afdruk.pdf"));
    Toets(Qt::Key_F);
    ASSERT_EQ(Focus(), P().btnPDF);
    Toets(Qt::Key_Return);
    EXPECT_EQ(PdfPaginas(Werk("Afdruk.pdf")), P().cpAantalPages);
    Toets(Qt::Key_A);
    ASSERT_EQ(Focus(), P().CmdClose);
    Toets(Qt::Key_Return);
    EXPECT_FALSE(P().isVisible());
    EXPECT_FALSE(P().IsLoaded());
}

TEST_F(PreviewSchermTest, PdfButtonJoinsThePageImagesAndLeavesNoBitmap) {
    Toon("menuknop44", Regels(150));
    const int n = P().cpAantalPages;
    P().btnPDF->click();
    EXPECT_EQ(PdfPaginas(Werk("Afdruk.pdf")), n);
    EXPECT_EQ(PdfInfo(Werk("Afdruk.pdf"), "Page size"), "595 x 842 pts (A4)");
    EXPECT_TRUE(QDir(ProgramDir()).entryList({"*.bmp"}).isEmpty());
    ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
    EXPECT_EQ(platform::DocumentOpener::Recorded().back().path, Werk("Afdruk.pdf"));

    // A PDF that cannot be replaced (a folder of that name): the red message, no file, no bitmap.
    QFile::remove(Werk("Afdruk.pdf"));
    QDir(ProgramDir()).mkdir("Afdruk.pdf");
    P().btnPDF->click();
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingInGebruik));
    EXPECT_TRUE(QFileInfo(Werk("Afdruk.pdf")).isDir());
    EXPECT_TRUE(QDir(ProgramDir()).entryList({"*.bmp"}).isEmpty());
}

TEST_F(PreviewSchermTest, DunningLettersReachTheRunInOrderAndLaterReportsKeepTheirOwnFile) {
    Preview::BeginBrievenRun();
    const QString kort1 = "Geachte heer Jansen,\r\nU bent ons nog 12,50 schuldig.\r\n";
    const QString lang = QString(2651 - 2, 'x') + "\r\n"; // 2651 characters
    const QString kort2 = "Geachte mevrouw Smit,\r\nU bent ons nog 80,00 schuldig.\r\n";
    for (const QString& brief : {kort1, lang, kort2}) {
        Toon("menuknop62", brief, "Brief");
        // Each letter's preview has its own letter to open and to mail.
        EXPECT_EQ(RtfTekst(), QString(brief).replace("\r\n", "\n"));
    }
    const QByteArray totaal = Lees(Werk("AfdrukTotaal.rtf"));
    // Every letter ends its page, the long one too.
    EXPECT_EQ(totaal, (kort1 + "\f\r\n" + lang + "\f\r\n" + kort2 + "\f\r\n").toUtf8());

    // The run's end: every letter in one word-processor file, a page break between them and
    // none behind the last, so no empty page follows.
    Preview::BeginBrievenRun();
    for (const QString& brief : {kort1, lang, kort2})
        Toon("menuknop62", brief, "Brief");
    P().CmdClose->click();
    ASSERT_TRUE(Preview::BrievenNaarAfdruk());
    EXPECT_EQ(RtfTekst(), QString(kort1 + "\f\n" + lang + "\f\n" + kort2 + "\n").replace("\r\n", "\n"));
    EXPECT_FALSE(QFile::exists(Werk("AfdrukTotaal.rtf")));

    // A statement is never collected; an invoice afterwards shows and opens its own text.
    Preview::BeginBrievenRun();
    Toon("menuknop62", kort1, "Brief");
    Toon("menuknop62", "Overzicht\r\n", "Overzicht");
    EXPECT_EQ(Lees(Werk("AfdrukTotaal.rtf")), (kort1 + "\f\r\n").toUtf8());
    Toon("menuknop61", "Factuur 2026001\r\n");
    EXPECT_EQ(RtfTekst(), "Factuur 2026001\n");
    P().btnWord->click();
    ASSERT_FALSE(platform::DocumentOpener::Recorded().empty());
    EXPECT_EQ(platform::DocumentOpener::Recorded().back().path, Werk("Afdruk.rtf"));
    EXPECT_EQ(RtfTekst(), "Factuur 2026001\n");
}

TEST_F(PreviewSchermTest, ADunningLetterThatCannotJoinTheRunSaysSo) {
    Preview::BeginBrievenRun();
    ASSERT_TRUE(QDir(ProgramDir()).mkdir("AfdrukTotaal.rtf")); // cannot be written to
    Toon("menuknop62", "Geachte heer Jansen,\r\n", "Brief");
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    // A letter that did join says nothing of the kind.
    ASSERT_TRUE(QDir(ProgramDir()).rmdir("AfdrukTotaal.rtf"));
    WisMelding();
    Toon("menuknop62", "Geachte heer Jansen,\r\n", "Brief");
    EXPECT_NE(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    EXPECT_TRUE(QFileInfo(Werk("AfdrukTotaal.rtf")).isFile());
}

TEST_F(PreviewSchermTest, TheLogoGoesIntoTheReportByItsSwitch) {
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QDir(ProgramDir()).filePath("bedrijfslogo.jpg"), "JPG"));
    auto heeftLogo = [&](const QString& code) {
        Toon(code, "Rapport\r\n");
        const auto in = Rtf::LeesBestand(Werk("Afdruk.rtf"));
        return in && !in->logo.isEmpty();
    };
    LogoSchakelaars[5] = true; // account balances' own switch is not the one consulted
    EXPECT_FALSE(heeftLogo("menuknop103"));
    LogoSchakelaars[0] = true;
    EXPECT_TRUE(heeftLogo("menuknop103"));
    EXPECT_TRUE(heeftLogo("menuknop45"));
    EXPECT_EQ(P().RichTextBox1.Tekst(), "Rapport\r\n"); // the picture is no part of the text
    std::fill(std::begin(LogoSchakelaars), std::end(LogoSchakelaars), true);
    EXPECT_FALSE(heeftLogo("menuknop524"));
    EXPECT_FALSE(heeftLogo("menuknop104"));
    EXPECT_TRUE(heeftLogo("menuknop113"));
    QFile::remove(QDir(ProgramDir()).filePath("bedrijfslogo.jpg"));
    EXPECT_FALSE(heeftLogo("menuknop61"));
}

TEST_F(PreviewSchermTest, ToolbarFollowsTheMenuCode) {
    using platform::DocumentOpener;
    for (const char* code : {"menuknop61", "menuknop62", "menuknop1", "menuknop113", "menuknop114"}) {
        FormRegistry::Get<frmPreview>().Unload();
        Toon(code, "x\r\n", "Overzicht");
        EXPECT_FALSE(P().btnExcel->isEnabled()) << code;
    }
    // A later report with a spreadsheet has the button again, whether the preview was closed in
    // between or lays the next report out while it is open.
    for (const char* zonder : {"menuknop61", "menuknop62", "menuknop1", "menuknop113", "menuknop114"}) {
        Toon(zonder, "x\r\n", "Overzicht");
        ASSERT_FALSE(P().btnExcel->isEnabled()) << zonder;
        Toon("menuknop44", "x\r\n");
        EXPECT_TRUE(P().btnExcel->isEnabled()) << "open, after " << zonder;
        Toon(zonder, "x\r\n", "Overzicht");
        P().Unload();
        Toon("menuknop44", "x\r\n");
        EXPECT_TRUE(P().btnExcel->isEnabled()) << "reopened, after " << zonder;
    }
    ASSERT_TRUE(Preview::SchrijfAfdrukCsv("x;y")); // the report's spreadsheet pass
    P().btnExcel->click();
    ASSERT_FALSE(DocumentOpener::Recorded().empty());
    EXPECT_EQ(DocumentOpener::Recorded().back().path, Werk("Afdruk.csv"));

    const size_t voor = DocumentOpener::Recorded().size();
    HuidigeMenuKnop = "menuknop31";
    P().btnWord->click();
    EXPECT_EQ(DocumentOpener::Recorded().size(), voor);
    HuidigeMenuKnop = "menuknop104";
    P().btnWord->click();
    EXPECT_EQ(DocumentOpener::Recorded().size(), voor + 1);
}

TEST_F(PreviewSchermTest, ActivationShowsPageOneAgainAndKeepsTheSelectedTab) {
    Toon("menuknop44", Regels(300));
    P().TabPreview->setCurrentIndex(2);
    EXPECT_EQ(P().picChild->Pagina(), 2);
    RapportScherm ander("frmAnder");
    ander.Show();
    P().Show();
    QApplication::processEvents();
    EXPECT_EQ(P().picChild->Pagina(), 0);
    EXPECT_EQ(P().TabPreview->currentIndex(), 2);
}

TEST_F(PreviewSchermTest, ClosingBringsTheReportScreenBackOrClosesIt) {
    MenuRoute::RegistreerScherm("frmFactuurBekijkenNew",
                                [] { return &FormRegistry::Get<RapportSchermFactuur>(); });
    MenuRoute::RegistreerScherm("frmPeriodeBalansNew",
                                [] { return &FormRegistry::Get<RapportSchermBalans>(); });
    auto& factuur = FormRegistry::Get<RapportSchermFactuur>();
    auto& balans = FormRegistry::Get<RapportSchermBalans>();

    factuur.Show();
    factuur.Hide(); // the invoice view hides itself when an invoice is chosen
    Toon("menuknop61", "Factuur\r\n");
    P().CmdClose->setFocus();
    Toets(Qt::Key_Space);
    EXPECT_FALSE(P().IsLoaded());
    EXPECT_TRUE(factuur.isVisible());
    EXPECT_EQ(Focus(), factuur.MSHFlexGrid1);

    balans.Show();
    Toon("menuknop44", "Balans\r\n");
    P().CmdClose->click();
    EXPECT_FALSE(balans.IsLoaded());
}

TEST_F(PreviewSchermTest, MailOpensTheComposerByNameOrSaysItIsNotThere) {
    // A product without a composer: the name leads to no screen.
    MenuRoute::RegistreerScherm("frmSendMail", []() -> Form* { return nullptr; });
    Toon("menuknop61", "Factuur\r\n");
    P().cmdMailen->click();
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Melding::NietBeschikbaar));

    MenuRoute::RegistreerScherm("frmSendMail", [] { return &FormRegistry::Get<RapportSchermMail>(); });
    auto& mail = FormRegistry::Get<RapportSchermMail>();
    P().cmdMailen->click();
    EXPECT_TRUE(mail.isVisible());
    P().CmdClose->click();
    EXPECT_FALSE(mail.IsLoaded());
}

// A long report: page 1 at once with a tab for every page, in order; every page reached by its tab
// (the strip scrolled with its arrow) and by the page keys, the chosen tab in view; a layout in
// another font keeps the chosen page and gives the new number of tabs.
TEST_F(PreviewSchermTest, ALongReportShowsPageOneAtOnceWithATabForEveryPageThatTheUserReaches) {
    Toon("menuknop44", Regels(25000));
    const int n = P().cpAantalPages;
    ASSERT_GT(n, 300);
    EXPECT_EQ(P().picChild->Pagina(), 0);
    EXPECT_EQ(P().TabPreview->currentIndex(), 0);
    const auto inVolgorde = [](int aantal) {
        QStringList verwacht;
        for (int i = 1; i <= aantal; ++i)
            verwacht << QString("Page %1").arg(i);
        return verwacht;
    };
    ASSERT_EQ(Tabs(), inVolgorde(n));

    // Clicking a tab as the user does: the strip scrolled with its right arrow until the tab shows.
    auto* strook = P().TabPreview;
    auto* pijl = strook->findChild<QToolButton*>("ScrollRightButton");
    ASSERT_NE(pijl, nullptr);
    ASSERT_TRUE(pijl->isVisible()) << "350 tabs fit on the strip";
    const auto zichtbaar = [&](int tab) {
        const QRect r = strook->tabRect(tab);
        return r.left() >= 0 && r.right() < pijl->x() - pijl->width();
    };
    for (int tab : {1, 9, 10, 99, 100, n - 1}) {
        for (int klik = 0; klik < n && !zichtbaar(tab); ++klik)
            QTest::mouseClick(pijl, Qt::LeftButton);
        ASSERT_TRUE(zichtbaar(tab)) << "tab " << tab;
        QTest::mouseClick(strook, Qt::LeftButton, {}, strook->tabRect(tab).center());
        EXPECT_EQ(strook->currentIndex(), tab);
        EXPECT_EQ(P().picChild->Pagina(), tab);
    }

    // The page keys walk one page each way from any page and stop at the ends; the chosen tab shows.
    P().TabPreview->setCurrentIndex(0);
    P().cmdBron[1]->setFocus();
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(P().picChild->Pagina(), 0);
    for (int pagina = 1; pagina < n; ++pagina) {
        Toets(Qt::Key_PageDown);
        ASSERT_EQ(P().picChild->Pagina(), pagina);
        ASSERT_EQ(strook->currentIndex(), pagina);
        ASSERT_TRUE(zichtbaar(pagina)) << "tab " << pagina;
    }
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(P().picChild->Pagina(), n - 1);
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(P().picChild->Pagina(), n - 2);
    EXPECT_TRUE(zichtbaar(n - 2));
    // The last page holds the report's last line.
    strook->setCurrentIndex(n - 1);
    const QImage beeld = P().picChild->grab().toImage();
    bool tekst = false;
    for (int y = 0; y < beeld.height() && !tekst; ++y)
        for (int x = 0; x < beeld.width() && !tekst; ++x)
            tekst = beeld.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(tekst) << "an empty last page";

    // Font Groot lays it out in more pages: the chosen page stays, every new page has its tab.
    strook->setCurrentIndex(200);
    P().cmdBron[1]->setFocus();
    Toets(Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_GT(P().cpAantalPages, n);
    EXPECT_EQ(strook->currentIndex(), 200);
    EXPECT_EQ(P().picChild->Pagina(), 200);
    EXPECT_EQ(Tabs(), inVolgorde(P().cpAantalPages));
}

// A report of thousands of lines has its word-processor file written beside the preview: the
// first page does not wait for it, and whoever takes the file (the word processor, the mail
// screen, a later report) gets it whole.
TEST_F(PreviewSchermTest, ALongReportsFileIsWholeForWhoeverTakesIt) {
    QString lang = Regels(40000, QStringLiteral("Café {€}"));
    lang.insert(lang.size() / 2, QStringLiteral("Über\ttab 🍞\r\n"));
    ASSERT_GT(lang.size(), 1 << 20); // long enough to be written beside the preview
    Toon("menuknop44", lang);
    EXPECT_GT(P().cpAantalPages, 500);
    QString zonderCr = lang;
    zonderCr.remove(QLatin1Char('\r'));
    EXPECT_EQ(RtfTekst(), zonderCr);
    // A short report right after it: its file is the short one, not the long one finishing late.
    Toon("menuknop44", lang);
    Toon("menuknop44", Regels(3));
    QApplication::processEvents();
    EXPECT_EQ(RtfTekst(), QString(Regels(3)).remove(QLatin1Char('\r')));
}

// A long report is read from a temporary file while it is shown: the file holds the text, the
// pages and a new layout at another size come from it, and it goes when the preview closes (an
// unnamed file where the system allows, so nothing is left behind even when the program stops); a
// temporary folder that cannot take it stops the preview with its message. A short report keeps
// its text as it is.
TEST_F(PreviewSchermTest, ALongReportIsReadFromATemporaryFileWhileShownAndTheFileGoesWithThePreview) {
    QTemporaryDir tijdelijk;
    ASSERT_TRUE(tijdelijk.isValid());
    const QByteArray tmpVoor = qgetenv("TMPDIR");
    qputenv("TMPDIR", tijdelijk.path().toUtf8());
    // The temporary files the process has mapped (an unnamed one shows as "#inode (deleted)").
    const auto bestanden = [&] {
        QFile f("/proc/self/maps");
        QStringList uit;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& regel : f.readAll().split('\n'))
                if (regel.contains(tijdelijk.path().toUtf8())) uit << QString::fromUtf8(regel);
        return uit;
    };

    Toon("menuknop44", Regels(5, QString::fromUtf8("Kort é 😀")));
    EXPECT_TRUE(bestanden().isEmpty());
    EXPECT_EQ(AfdrukTekst, Regels(5, QString::fromUtf8("Kort é 😀")));

    const QString lang = Regels(40000, QString::fromUtf8("Café {€} 😀"));
    ASSERT_GE(lang.size(), Preview::LangeTekst);
    Toon("menuknop44", lang);
    ASSERT_TRUE(P().isVisible());
    const int paginas = P().cpAantalPages;
    EXPECT_GT(paginas, 500);
    ASSERT_EQ(bestanden().size(), 1) << bestanden().join('\n').toStdString();
    // The report screen's text and the preview's are the file's, whole.
    const auto kaart = bestanden().front().section(' ', 0, 0).split('-');
    const quintptr begin = kaart.value(0).toULongLong(nullptr, 16), eind = kaart.value(1).toULongLong(nullptr, 16);
    const auto inKaart = [&](const QString& t) {
        const auto p = quintptr(t.constData());
        return p >= begin && p + quintptr(t.size()) * sizeof(QChar) <= eind;
    };
    EXPECT_TRUE(inKaart(AfdrukTekst));
    EXPECT_TRUE(inKaart(P().RichTextBox1.Tekst()));
    EXPECT_EQ(AfdrukTekst, lang);
    const auto laatsteHeeftTekst = [] {
        P().TabPreview->setCurrentIndex(P().cpAantalPages - 1);
        const QImage beeld = P().picChild->grab().toImage();
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                if (beeld.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    };
    EXPECT_TRUE(laatsteHeeftTekst());
    // Font Groot lays the same text out again, fewer lines a page.
    P().cmdBron[1]->setFocus();
    Toets(Qt::Key_Space);
    QApplication::processEvents();
    ASSERT_EQ(P().Label1->text(), "9,5");
    EXPECT_GT(P().cpAantalPages, paginas);
    EXPECT_EQ(bestanden().size(), 1);
    EXPECT_TRUE(inKaart(P().RichTextBox1.Tekst()));
    EXPECT_EQ(P().RichTextBox1.Tekst(), lang);
    EXPECT_TRUE(laatsteHeeftTekst());
    EXPECT_EQ(RtfTekst(), QString(lang).remove(QLatin1Char('\r')));

    P().CmdClose->click();
    EXPECT_FALSE(P().IsLoaded());
    EXPECT_TRUE(bestanden().isEmpty());
    EXPECT_TRUE(AfdrukTekst.isEmpty());

    // A temporary folder that takes no file (even from the system's administrator): the message,
    // and no preview.
    qputenv("TMPDIR", "/proc");
    WisMelding();
    Toon("menuknop44", lang);
    EXPECT_FALSE(P().isVisible());
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingTijdelijkBestand));
    if (tmpVoor.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpVoor);
}
