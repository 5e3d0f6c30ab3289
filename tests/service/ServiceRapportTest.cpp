// The service report: the page filled for the customer and paged over its machines, the data
// window worked by keys (header lists, product lines, remarks) and its output: the print of one
// page per seven machines, the scan into a PDF in mail-map and the questions after a print.
#include "ServiceTestHelpers.h"

#include "common/mail/module1ext_Mail.h"
#include "common/output/Afdrukker.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "service/Agenda.h"
#include "service/frmPreServiceRapport.h"
#include "service/frmServiceRapport.h"
#include "service/frmVorerezIrerized.h"
#include "service/module1ext_Bezoek.h"
#include "service/module1ext_KlantKaart.h"
#include "shell/FormRegistry.h"
#include "shell/MenuRoute.h"
#include "support/SchermZicht.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextEdit>
#include <QWheelEvent>

using namespace module1ext;

// Shared ground for the tests below. A test first makes a customer with KlantMetMachines, then
// opens both windows with OpenRapport and mostly fills the data window with VulIn. That order
// matters, since VulIn starts by asserting that the date box already holds the focus.
class ServiceRapportTest : public ServiceTest {
  protected:
    // The IDs and short names entered here return in later checks: KDW stands in the route list
    // for Kees de Wit, and RedenID 1 is Servicebeurt.
    void SetUp() override {
        ServiceTest::SetUp();
        StartService();
        Exec("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
             "(1, 'Piet Bakker', 'PB', '06-1'), (2, 'Kees de Wit', 'KDW', '06-2')");
        Exec("INSERT INTO Status (ID, Statusomschrijving) VALUES (1, 'Gereed'), (2, 'Open')");
        Exec("INSERT INTO Reden (ID, Redenomschrijving) VALUES (1, 'Servicebeurt'), (2, 'Storing')");
        // Printing is turned into a PDF, so that tests can count its pages and look at its pixels.
        // A test may point it to another file or take it away with Afdrukker::Reset.
        Afdrukker::NaarPdfBestand(ScratchPath("printer.pdf"));
    }
    // A customer with `machines` machines on the home screen's card.
    void KlantMetMachines(int machines, const QString& email = "") {
        // Several of these values return in file names: Field27, the number, the name without its
        // comma and the city give "12-24 38-24_10.123_Bakker Jansen_Zwolle_". Field10 is the
        // billing form that the data window proposes. Without an e-mail address the question about
        // mailing does not come.
        Exec("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field10, Field15, Field27, "
             "Field32) "
             "VALUES ('10.123', 'Bakker, Jansen', 'Markt 1', '8011 AA', 'Zwolle', 'Jaarlijks', ?, "
             "'12-24 38-24', ?)",
             {email, QString::number(machines)});
        // Machines are numbered from 1, and with `machines` = 0 the customer has none.
        for (int i = 1; i <= machines; ++i)
            MachineRij("10.123", QString::number(i), "002.0010", QString("S%1").arg(i));
        // Only the one-digit numbers 1 to 9 get a place and a date, because the date is built by
        // putting a 0 in front: machine 7 gets 07-01-2025, while 10 would give 010-01-2025.
        Exec("UPDATE Machine SET Field5 = 'Plek ' || Field3, Field18 = '0' || Field3 || '-01-2025' "
             "WHERE Field2 = '10.123' AND length(Field3) = 1");
        // Comes last because the rows must exist by then. A test that changes the customer's row
        // afterwards calls it again before opening the report.
        GeefKlantDoor(4, "10.123");
    }
    // The report as the user opens it: "Rapport Opmaken" on the home screen shows the page,
    // then the data window beside it.
    frmPreServiceRapport& OpenRapport() {
        // A real click on the button, so that the route from the home screen is tested too.
        // Handling the waiting events lets the windows show and the focus settle before the caller
        // looks at either.
        QTest::mouseClick(FormRegistry::Get<frmVorerezIrerized>().Command2[2], Qt::LeftButton);
        QApplication::processEvents();
        return FormRegistry::Get<frmPreServiceRapport>();
    }
    frmServiceRapport& Pagina() { return FormRegistry::Get<frmServiceRapport>(); }
    // The key goes to whatever widget has the focus and not to a named one, so a test also proves
    // that the window moves the focus on by itself. Some widget must have the focus when this is
    // called.
    static void Toets(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    static void Typ(const QString& t) {
        QTest::keyClicks(QApplication::focusWidget(), t);
        QApplication::processEvents();
    }
    // An editable combo box may hold the focus itself or through its inner line edit, and both
    // count as the box having it.
    static bool HeeftFocus(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        auto* c = qobject_cast<QComboBox*>(w);
        return f == w || (c && f == c->lineEdit());
    }
    // Asks the pdfinfo tool for the page count. "Pages:" stands on a line of its own in the
    // output, hence the multiline match. The result is -1 when that line is not found, for
    // instance because the file does not exist, so it can never pass for a real count.
    static int Paginas(const QString& pad) {
        QProcess p;
        p.start("pdfinfo", {pad});
        p.waitForFinished(30000);
        const auto m = QRegularExpression("^Pages:\\s*(\\d+)", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString MailMap() const { return QDir(platform::ProgramFolder::Path()).filePath("mail-map"); }
    // Fills the data window by keys up to the unit box: date, the four lists and the products.
    void VulIn(frmPreServiceRapport& r, const QString& status = "Gereed") {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on with
        // its own checks. The first failure reported is therefore the one to look at.
        ASSERT_EQ(QApplication::focusWidget(), r.MaskEdBox1)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        // Only the digits are typed. The page and the Rapport table later show them as 14-12-2010.
        Typ("14122010");
        Toets(Qt::Key_Return);
        ASSERT_TRUE(HeeftFocus(r.Combo1[0])) << Paneel3().toStdString();
        // The text is put in the box directly and Return then confirms it, as it would after a
        // choice from the list. Without Return the value would not be taken over and the focus
        // would not move on.
        r.Combo1[0]->setEditText("Kees de Wit");
        Toets(Qt::Key_Return);
        ASSERT_TRUE(HeeftFocus(r.Combo1[1]));
        r.Combo1[1]->setEditText(status);
        Toets(Qt::Key_Return);
        r.Combo1[2]->setEditText("Servicebeurt");
        Toets(Qt::Key_Return);
        ASSERT_TRUE(HeeftFocus(r.Combo1[3]));
        EXPECT_EQ(r.Combo1[3]->currentText(), "Jaarlijks"); // the customer's own billing form
        // The number in front is not kept: the page and the table are later expected to hold just
        // "Jaarlijks".
        r.Combo1[3]->setEditText("02 Jaarlijks");
        Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), r.Text1[5]);
        // From here the values follow the window's own focus order, so one Return too many or too
        // few shifts all that come after. In the route line they come out as SB 2, FI 3 and ZOUT
        // 25.
        Typ("2");
        Toets(Qt::Key_Return);
        Typ("2");
        Toets(Qt::Key_Return);
        Typ("1");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return); // disinfectant: 0
        Typ("25");
        Toets(Qt::Key_Return);
        Typ("Antikalk");
        Toets(Qt::Key_Return);
        Toets(Qt::Key_Return); // no quantity
        Typ("fles");
        Toets(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), r.Opmerkingen);
        // No Return after the remark, so the focus stays in the remarks box. The test that prints
        // with the Down key relies on this.
        Typ("Kraan lekt");
    }
};

// Eight machines are the smallest number that needs a second page: seven rows on the first and one
// on the second.
TEST_F(ServiceRapportTest, ThePageShowsTheCustomerAndPagesOverSevenMachinesAPage) {
    KlantMetMachines(8);
    auto& r = OpenRapport();
    auto& p = Pagina();
    ASSERT_TRUE(p.isVisible());
    ASSERT_TRUE(r.isVisible());
    EXPECT_EQ(SchermZicht::Fouten(r), QStringList());
    EXPECT_EQ(p.MSHFlexGrid5->TextMatrix(1, 1), "Bakker, Jansen");
    EXPECT_EQ(p.MSHFlexGrid5->TextMatrix(9, 1), "Bakker, Jansen"); // no contact person: the name
    EXPECT_EQ(p.MSHFlexGrid6->TextMatrix(8, 1), "8011 AA  Zwolle");
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(1, 3), "Plek 1");
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(1, 0), "AF-200");
    // Row 7 is the last machine row of a page, filled here with the seventh machine.
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(7, 5), "07-01-2025");
    EXPECT_TRUE(p.NextPage->isEnabled());
    EXPECT_FALSE(p.PreviousPage->isEnabled());
    // After turning the page, machine 8 stands in row 1 and row 2 must be empty. A row 2 that
    // still read "Plek 2" would mean that the first page was not cleared.
    QTest::mouseClick(p.NextPage, Qt::LeftButton);
    EXPECT_EQ(HuidigeRapportPagina, 2);
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(1, 3), "Plek 8");
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(2, 3), "");
    EXPECT_FALSE(p.NextPage->isEnabled());
    // Called directly, because a click on a disabled button does nothing. The method must keep to
    // the last page by itself, without leaning on the button's state.
    p.NextPage_Click(); // stays on page 2
    EXPECT_EQ(HuidigeRapportPagina, 2);
    QTest::mouseClick(p.PreviousPage, Qt::LeftButton);
    EXPECT_EQ(HuidigeRapportPagina, 1);
    EXPECT_EQ(p.MSHFlexGrid1->TextMatrix(1, 3), "Plek 1");
}

namespace {

// Page 1 of a PDF as an image at 96 dpi (pdftoppm).
QImage PdfPagina(const QString& pdf, const QString& uit) {
    // With -singlefile the tool writes exactly `uit`.png, without a page number in the name. If it
    // fails there is no such file and the image is null, which the callers check before they
    // measure anything.
    QProcess p;
    p.start("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, uit});
    p.waitForFinished(60000);
    return QImage(uit + ".png");
}

// Dark pixels (text) inside `r`, its edges (grid lines) left out.
int Inkt(const QImage& beeld, QRectF r) {
    // Cutting the area down to the picture keeps pixel() within its range. An area wholly outside
    // the picture becomes empty and gives 0.
    const QRect binnen = r.adjusted(2, 2, -2, -2).toAlignedRect().intersected(beeld.rect());
    // A pixel counts as dark when its grey value is below 110 on the scale of 0 to 255, so white
    // paper and light fills do not count as text.
    int n = 0;
    for (int y = binnen.top(); y <= binnen.bottom(); ++y)
        for (int x = binnen.left(); x <= binnen.right(); ++x)
            if (qGray(beeld.pixel(x, y)) < 110) ++n;
    return n;
}

} // namespace

// A value can be right in a grid and still be cut off or missing in the picture. This test
// therefore gathers the cells once, works out where each shows on the page and looks for dark
// pixels at that spot on the screen, in the print and in the scan.
TEST_F(ServiceRapportTest, EveryBlockOfThePageShowsItsDataWholeOnScreenOnPaperAndInThePdf) {
    KlantMetMachines(1, "info@bakker.example");
    // Fills the customer fields the fixture leaves empty, so that each row of the customer block
    // has something to show. The customer is then handed on again, as the fixture did that before
    // this change.
    Exec("UPDATE Klanten SET Field6 = 'Overijssel', Field8 = '038-1234567', Field9 = '038-7654321', "
         "Field11 = 'Jan Bakker', Field12 = 'Inkoop', Field13 = '06-11111111', Field14 = '06-22222222', "
         "Field23 = 'Automatische incasso', Field25 = 'Horeca' WHERE Field1 = '10.123'");
    GeefKlantDoor(4, "10.123");
    auto& r = OpenRapport();
    VulIn(r);
    auto& p = Pagina();
    // The cells that must be read: the whole customer block, the header (captions and values)
    // and the firm's lines.
    struct Cel {
        // Points to a grid that belongs to the page, so a Cel is only of use as long as the page
        // exists.
        platform::FlexGrid* g;
        int rij, kolom;
    };
    std::vector<Cel> cellen;
    for (int rij = 0; rij < 15; ++rij)
        for (int k = 0; k < 2; ++k)
            cellen.push_back({p.MSHFlexGrid5, rij, k});
    for (int rij = 0; rij < 2; ++rij)
        for (int k = 0; k < 4; ++k)
            cellen.push_back({p.MSHFlexGrid7, rij, k});
    // Empty lines of the firm's block are left out, since a blank cell would fail the search for
    // dark pixels.
    for (int rij = 0; rij < 6; ++rij)
        if (!p.MSHFlexGrid8->TextMatrix(rij, 0).trimmed().isEmpty()) cellen.push_back({p.MSHFlexGrid8, rij, 0});
    EXPECT_EQ(p.MSHFlexGrid5->TextMatrix(14, 1), "Horeca");
    EXPECT_EQ(p.MSHFlexGrid5->TextMatrix(13, 1), "Automatische incasso");
    EXPECT_EQ(p.MSHFlexGrid7->TextMatrix(1, 0).trimmed(), "Kees de Wit");
    EXPECT_EQ(p.MSHFlexGrid8->TextMatrix(0, 0), BedrijfsNaam); // the firm's block is filled
    // Without this the comparison just above would also pass with two empty texts.
    ASSERT_FALSE(BedrijfsNaam.isEmpty());
    // Where each cell shows on the page: the part of it inside its grid's visible area.
    const auto plek = [&](const Cel& c) {
        // visualRect counts from the grid's viewport, so the visible part is moved to coordinates
        // of the page, which are also those of the grabbed picture. A cell scrolled out of view
        // leaves an empty area, finds no dark pixels and fails.
        const QRect cel = c.g->visualRect(c.g->model()->index(c.rij, c.kolom));
        const QRect zicht(QPoint(0, 0), c.g->viewport()->size());
        const QRect deel = cel.intersected(zicht);
        return QRect(c.g->viewport()->mapTo(&p, deel.topLeft()), deel.size());
    };
    // On screen: every text stands in its cell whole (no grid scrolled sideways, no label wider
    // than its column) and shows.
    const QImage scherm = p.grab().toImage();
    for (const auto& c : cellen) {
        SCOPED_TRACE(QString("%1 (%2, %3) %4")
                         .arg(c.g->objectName())
                         .arg(c.rij)
                         .arg(c.kolom)
                         .arg(c.g->TextMatrix(c.rij, c.kolom))
                         .toStdString());
        // A grid scrolled sideways could still show some part of a text and pass the pixel count,
        // so the position of its bar is checked apart.
        EXPECT_EQ(c.g->horizontalScrollBar()->value(), 0);
        // A wrapped text may be longer than its column is wide, as it goes on over more lines.
        // Only grids without wrapping can be measured this way.
        if (!c.g->wordWrap()) {
            EXPECT_LE(QFontMetrics(c.g->font()).horizontalAdvance(c.g->TextMatrix(c.rij, c.kolom).trimmed()),
                      c.g->columnWidth(c.kolom));
        }
        // More than three dark pixels are asked for, so that a stray dot does not pass for text.
        EXPECT_GT(Inkt(scherm, plek(c)), 3);
    }
    // On paper (the printer writes a PDF here) and in the scan: the same cells carry their text.
    platform::MessageService::QueueAnswer(platform::vbNo);
    // The answers must be waiting before the click, because the questions about the route list and
    // the mail come while the click is being handled. The mail question comes because this
    // customer has an e-mail address.
    platform::MessageService::QueueAnswer(platform::vbNo);
    QTest::mouseClick(r.Command1[1], Qt::LeftButton);
    const QImage papier = PdfPagina(ScratchPath("printer.pdf"), ScratchPath("papier"));
    ASSERT_FALSE(papier.isNull());
    // No answer is queued for the scan, as it asks nothing.
    QTest::mouseClick(r.Command1[3], Qt::LeftButton);
    const QImage scan =
        PdfPagina(QDir(MailMap()).filePath("12-24 38-24_10.123_Bakker Jansen_Zwolle_.pdf"), ScratchPath("scan"));
    ASSERT_FALSE(scan.isNull());
    // The scan: the page's picture 1 cm from the left and the top, 19 cm wide.
    const double perCm = 96 / 2.54, schaal = 19 * perCm / frmServiceRapport::CanvasBreedte;
    // At 96 dpi a centimetre is about 37.8 pixels and the 19 cm wide picture about 718. A point x
    // on the page is thus found in the scan at 37.8 + x * 718 / CanvasBreedte.
    for (const auto& c : cellen) {
        SCOPED_TRACE(QString("%1 (%2, %3)").arg(c.g->objectName()).arg(c.rij).arg(c.kolom).toStdString());
        const QRect op = plek(c);
        // The print read at 96 dpi has the same scale as the screen, so the cell's area is used as
        // it is.
        EXPECT_GT(Inkt(papier, op), 3);
        EXPECT_GT(Inkt(scan, QRectF(perCm + op.x() * schaal, perCm + op.y() * schaal, op.width() * schaal,
                                    op.height() * schaal)),
                  3);
    }
}

// One call of CreateServiceRapport takes half of the page, so a complete bitmap needs two calls in
// a row. OpnameOffset keeps between them which half is next.
TEST_F(ServiceRapportTest, TheCaptureWritesBothHalvesUnderTheCleanedNameAndKeepsTheCustomer) {
    KlantMetMachines(2);
    auto& r = OpenRapport();
    // The number of pages is worked out by a direct call, since this test runs the capture itself
    // and does not click the scan button.
    r.BepaalAantalRapportPaginas();
    auto& p = Pagina();
    // The first page gets no number after the last underscore, while page 2 ends in "_2". The
    // comma of "Bakker, Jansen" is dropped from the file name only.
    const QString pad = frmServiceRapport::BitmapNaam(1, 1);
    EXPECT_EQ(QFileInfo(pad).fileName(), "12-24 38-24_10.123_Bakker Jansen_Zwolle_.bmp");
    EXPECT_EQ(QFileInfo(frmServiceRapport::BitmapNaam(2, 3)).fileName(),
              "12-24 38-24_10.123_Bakker Jansen_Zwolle_2.bmp");
    p.CreateServiceRapport();
    // The upper half is done and the next call will start at 450.
    EXPECT_EQ(p.OpnameOffset, 450);
    p.CreateServiceRapport();
    // The offset is back at 0, ready for another page, and only now is the file looked for.
    EXPECT_EQ(p.OpnameOffset, 0);
    ASSERT_TRUE(QFile::exists(pad));
    const QImage beeld(pad);
    EXPECT_EQ(beeld.size(), QSize(frmServiceRapport::CanvasBreedte, frmServiceRapport::CanvasHoogte));
    // The name on the page comes through in the upper half, the signature label in the lower.
    EXPECT_EQ(KlantGegevens.Naam, "Bakker, Jansen");
}

// Follows the typed values to each place where they end up: the page, the records behind the route
// line and the Rapport table. It then opens the report once more to see what the recall brings
// back.
TEST_F(ServiceRapportTest, TheDataWindowFillsThePageByKeysAndTheRecallBringsTheDayBack) {
    KlantMetMachines(2);
    Exec("UPDATE overige SET waarde = 'Morilund Waterzorg' WHERE ID = 1"); // the firm details
    auto& r = OpenRapport();
    VulIn(r);
    auto& p = Pagina();
    // This cell holds its value with a line break behind it, which is why other checks of this
    // grid trim the text first.
    EXPECT_EQ(p.MSHFlexGrid7->TextMatrix(1, 0), "Kees de Wit\r\n");
    EXPECT_EQ(p.MSHFlexGrid7->TextMatrix(1, 3).trimmed(), "Jaarlijks");
    // The title takes only the first word of the firm's name: "Morilund Waterzorg" becomes
    // "Morilund", with two spaces before the rest.
    EXPECT_EQ(p.Label1[3]->text(), "Morilund  Service Rapport");
    EXPECT_EQ(p.Label1[7]->text(), "datum: 14-12-2010");
    EXPECT_EQ(p.MSHFlexGrid3->TextMatrix(0, 1), "2");
    EXPECT_EQ(p.MSHFlexGrid3->TextMatrix(5, 0), "Antikalk");
    EXPECT_EQ(p.MSHFlexGrid3->TextMatrix(5, 1), "");
    EXPECT_EQ(RapportGegevens.Hoeveelheid, "0");
    EXPECT_EQ(RouteLijstGegevens.SB, "2");
    EXPECT_EQ(RouteLijstGegevens.ZOUT, "25");
    EXPECT_TRUE(r.Command1[1]->isEnabled());
    EXPECT_TRUE(r.Command1[3]->isEnabled());
    QStringList rijen;
    // The table keeps one row for each answer, with Field1 giving its order: 1 the date, 2 the
    // staff member, 3 the status, 4 the reason and 5 the billing form.
    auto q = Db().Query("SELECT Field3 FROM Rapport ORDER BY Field1");
    while (q->next())
        rijen << q->value(0).toString();
    EXPECT_EQ(rijen, QStringList({"14-12-2010", "Kees de Wit", "Gereed", "Servicebeurt", "Jaarlijks"}));

    // The next customer: the recall brings date, staff member and status back.
    QTest::mouseClick(r.Command1[4], Qt::LeftButton);
    EXPECT_FALSE(r.isVisible());
    EXPECT_FALSE(p.isVisible());
    auto& r2 = OpenRapport();
    ASSERT_EQ(QApplication::focusWidget(), r2.MaskEdBox1);
    // Down in the still empty date box is the recall.
    Toets(Qt::Key_Down);
    EXPECT_EQ(r2.Text1[0]->text(), "14-12-2010");
    EXPECT_EQ(r2.Text1[1]->text(), "Kees de Wit");
    EXPECT_EQ(RapportGegevens.RedenID, 1);
    // The focus stops at the list of reasons, so the reason has to be confirmed for the new
    // customer. Until the window is filled, printing stays disabled.
    EXPECT_TRUE(HeeftFocus(r2.Combo1[2]));
    EXPECT_FALSE(r2.Command1[1]->isEnabled());
}

TEST_F(ServiceRapportTest, TheBillingLabelBringsBackTheCustomersFormAndTheWheelScrollsThePage) {
    KlantMetMachines(2);
    auto& r = OpenRapport();
    VulIn(r);
    // Another billing form chosen, then a click on "Facturatie": the customer's own is back on
    // screen and on the page, the stored choice of the day stays.
    r.Text1[4]->setText("Eenmalig");
    // The other form is set on the screen and on the page only. The record and row 5 of the table
    // still hold the "Jaarlijks" of VulIn and must hold it after the click too.
    Pagina().MSHFlexGrid7->SetTextMatrix(1, 3, "Eenmalig");
    QTest::mouseClick(r.Label1[4], Qt::LeftButton);
    EXPECT_EQ(r.Text1[4]->text(), "Jaarlijks");
    EXPECT_EQ(r.Combo1[3]->currentText(), "Jaarlijks");
    EXPECT_EQ(RapportGegevens.Facturatie, "Jaarlijks");
    EXPECT_EQ(Pagina().MSHFlexGrid7->TextMatrix(1, 3), "Jaarlijks");
    EXPECT_EQ(Db().Scalar("SELECT Field3 FROM Rapport WHERE Field1 = '5'").toString(), "Jaarlijks");

    // The wheel moves the page 250 twips a notch, down when turned towards the user, within the
    // bar's range, also over a box of the window.
    const auto wiel = [&](QWidget* w, int notches) {
        // A notch is 120 units in Qt, and a negative value means turned towards the user.
        // sendEvent handles the event before it returns, so the bar can be read at once.
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    ASSERT_EQ(r.VScroll1->value(), 0);
    wiel(&r, -2);
    EXPECT_EQ(r.VScroll1->value(), 500);
    // Sent to a text box, which must let the wheel work on the page. One notch back brings 500 to
    // 250.
    wiel(r.Text1[6], 1);
    EXPECT_EQ(r.VScroll1->value(), 250);
    // Five notches up from 250 would give -1000, and a hundred down from 0 would give 25000. The
    // bar stops at its ends, 0 and 7000.
    wiel(&r, 5);
    EXPECT_EQ(r.VScroll1->value(), 0);
    wiel(&r, -100);
    EXPECT_EQ(r.VScroll1->value(), 7000);
}

TEST_F(ServiceRapportTest, EveryCaptionOfTheDataWindowIsReadWhole) {
    KlantMetMachines(1);
    auto& r = OpenRapport();
    ASSERT_TRUE(r.isVisible());
    // Compares the width of the text in the widget's own font with the width of the widget. Spaces
    // count too, which matters for the print button, whose caption ends in three.
    auto past = [](QWidget* w, const QString& tekst) {
        return QFontMetrics(w->font()).horizontalAdvance(tekst) <= w->width();
    };
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(past(r.Label1[i], r.Label1[i]->text())) << r.Label1[i]->text().toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(past(r.Command1[i], r.Command1[i]->text())) << r.Command1[i]->text().toStdString();
    EXPECT_EQ(r.Command1[1]->text(), "Printen  servicerapport   ");
}

TEST_F(ServiceRapportTest, APrintGivesAPagePerSevenMachinesThenAsksAndAFailedPrintAsksAllTheSame) {
    // Pages are rounded up and there is at least one: no machines still give 1 page, 7 fit on one,
    // 8 need two, and 71 make ten full pages and one with a single machine, so 11.
    const struct { int machines, paginas; } gevallen[] = {{0, 1}, {7, 1}, {8, 2}, {71, 11}};
    for (const auto& g : gevallen) {
        // Each round uses the same customer number, so the rows of the round before must go first.
        Exec("DELETE FROM Klanten WHERE Field1 = '10.123'");
        Exec("DELETE FROM Machine WHERE Field2 = '10.123'");
        KlantMetMachines(g.machines, "info@bakker.example");
        // A file of its own for each round, so that a print that wrote nothing cannot be counted
        // by the pages of an earlier one.
        const QString pdf = ScratchPath(QString("print%1.pdf").arg(g.machines));
        Afdrukker::NaarPdfBestand(pdf);
        auto& r = OpenRapport();
        VulIn(r);
        platform::MessageService::ClearShown();
        platform::MessageService::QueueAnswer(platform::vbNo); // route list
        platform::MessageService::QueueAnswer(platform::vbNo); // mail
        QTest::mouseClick(r.Command1[1], Qt::LeftButton);
        EXPECT_EQ(Paginas(pdf), g.paginas) << g.machines;
        // An ASSERT, because the lines below index into the list and must not run when it is
        // shorter.
        ASSERT_EQ(platform::MessageService::Shown().size(), 2u) << g.machines;
        EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmPreServiceRapport::RouteVraag);
        EXPECT_EQ(platform::MessageService::Shown()[1].prompt, frmPreServiceRapport::MailVraag);
        // Printing turns through the pages and must leave the page window at the first one again.
        EXPECT_EQ(HuidigeRapportPagina, 1);
        // Closes both windows, so that the next round opens them anew with an empty data window.
        QTest::mouseClick(r.Command1[4], Qt::LeftButton);
    }
    // A printer that cannot start its document: said in Dutch, and the questions still follow.
    Afdrukker::NaarPdfBestand(ScratchPath("geen/map/print.pdf"));
    // The folder geen/map is never made, so the PDF cannot be opened. The customer is still the
    // one with 71 machines from the last round.
    auto& r = OpenRapport();
    VulIn(r);
    platform::MessageService::ClearShown();
    platform::MessageService::QueueAnswer(platform::vbNo); // route list
    platform::MessageService::QueueAnswer(platform::vbNo); // mail
    QTest::mouseClick(r.Command1[1], Qt::LeftButton);
    // The failure is told in the status panel and not in a message box, so the list of shown
    // messages holds just the two questions.
    EXPECT_EQ(Paneel3(), frmPreServiceRapport::NietAfgedrukt);
    EXPECT_TRUE(RodeMelding());
    ASSERT_EQ(platform::MessageService::Shown().size(), 2u);
    EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmPreServiceRapport::RouteVraag);
    EXPECT_EQ(platform::MessageService::Shown()[1].prompt, frmPreServiceRapport::MailVraag);
}

TEST_F(ServiceRapportTest, WithoutAPrinterTheReportStillPutsTheCustomerOnTheRouteListAndScans) {
    Afdrukker::Reset(); // no printer and no file: as on a machine without a printer
    KlantMetMachines(2);
    Exec("UPDATE Klanten SET Field30 = 'wacht' WHERE Field1 = '10.123'");
    // Handed on again after the change of Field30. The tests that pass 3 here are the ones that
    // expect Field30 to go from "wacht" to "pland".
    GeefKlantDoor(3, "10.123");
    GekozenPlanWeek = "12-24";
    auto& r = OpenRapport();
    VulIn(r);
    platform::MessageService::ClearShown();
    // One answer is enough: the customer has no e-mail address, so only the question about the
    // route list comes.
    platform::MessageService::QueueAnswer(platform::vbYes); // route list
    QTest::mouseClick(r.Command1[1], Qt::LeftButton);
    for (const auto& m : platform::MessageService::Shown())
        EXPECT_NE(m.title, "Printer Error") << m.prompt.toStdString();
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown()[0].prompt, frmPreServiceRapport::RouteVraag);
    EXPECT_EQ(Paneel3(), frmPreServiceRapport::NietAfgedrukt);
    // The key is the date with the year first and then the short name: 14-12-2010 by Kees de Wit
    // becomes "2010-12-14 KDW".
    EXPECT_EQ(Waarde("SELECT sleutelveld || '|' || Klant || '|' || Monteur FROM RouteLijst").toString(),
              "2010-12-14 KDW|Bakker, Jansen|KDW");
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.123'").toString(), "pland");
    // The scan into a PDF still works.
    QTest::mouseClick(r.Command1[3], Qt::LeftButton);
    const QString pdf = QDir(MailMap()).filePath("12-24 38-24_10.123_Bakker Jansen_Zwolle_.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(Paginas(pdf), 1);
}

TEST_F(ServiceRapportTest, TheScanMakesOnePdfInTheMailFolderAndLeavesNoBitmap) {
    // Both rounds write to the same file name, so the second must replace the first. That is why
    // there is still one PDF in the folder after the 11 pages of the large customer.
    for (int machines : {2, 71}) {
        Exec("DELETE FROM Klanten WHERE Field1 = '10.123'");
        Exec("DELETE FROM Machine WHERE Field2 = '10.123'");
        KlantMetMachines(machines);
        auto& r = OpenRapport();
        VulIn(r);
        platform::MessageService::ClearShown();
        QTest::mouseClick(r.Command1[3], Qt::LeftButton);
        const QString pdf = QDir(MailMap()).filePath("12-24 38-24_10.123_Bakker Jansen_Zwolle_.pdf");
        ASSERT_TRUE(QFile::exists(pdf)) << machines;
        EXPECT_EQ(Paginas(pdf), machines == 2 ? 1 : 11);
        // The page pictures are only a step on the way to the PDF and must be gone when it is
        // finished.
        EXPECT_EQ(QDir(MailMap()).entryList({"*.bmp"}), QStringList());
        EXPECT_EQ(QDir(MailMap()).entryList({"*.pdf"}).size(), 1);
        EXPECT_TRUE(platform::MessageService::Shown().empty());
        // The name is cleaned for the file name only, and the customer in memory keeps the comma.
        EXPECT_EQ(KlantGegevens.Naam, "Bakker, Jansen");
        QTest::mouseClick(r.Command1[4], Qt::LeftButton);
    }
}

TEST_F(ServiceRapportTest, AfterAPrintTheQuestionsAddTheRouteLineOfferTheMailAndAnswerTheAgenda) {
    // What an earlier report left in the route line is gone when the window opens.
    RouteLijstGegevens.DSF = "7";
    KlantMetMachines(2, "info@bakker.example");
    Exec("INSERT INTO Agenda (DatumInvoer, DatumLimiet, Medewerker, Bedrijfsnr, Bedrijfsnaam, Plaats, "
         "Bericht) "
         "VALUES ('01-12-2010', '20-12-2010', 'JV', '10.123', 'Bakker', 'Zwolle', 'rapport sturen')");
    GeefKlantDoor(2, "10.123");
    // Points at the agenda line just added, as the one this report answers. Without an ID the
    // third question would have no line to clear.
    AgendaGegevens.ID = Aantal("SELECT max(ID) FROM Agenda");
    auto& r = OpenRapport();
    EXPECT_EQ(RouteLijstGegevens.DSF, "");
    VulIn(r);
    platform::MessageService::ClearShown();
    // Three times yes: for the route list, the mail and the agenda line, in that order.
    for (int i = 0; i < 3; ++i)
        platform::MessageService::QueueAnswer(platform::vbYes);
    Toets(Qt::Key_Down); // Down in the remarks prints
    ASSERT_EQ(platform::MessageService::Shown().size(), 3u);
    EXPECT_EQ(platform::MessageService::Shown()[2].prompt, frmPreServiceRapport::AgendaVraag);
    // Untouched products are written as 0. DSF is 0 as well and not the 7 set before the window
    // opened, and the remark typed in the report is replaced by a reference to it.
    EXPECT_EQ(
        Waarde("SELECT Klant || '|' || Monteur || '|' || SB || '|' || ST || '|' || LV || '|' || FI || '|' || "
               "DSF || '|' || ZOUT || '|' || Opmerkingen FROM RouteLijst")
            .toString(),
        "Bakker, Jansen|KDW|2|0|0|3|0|25|Zie servicerapport");
    // Yes to the agenda question removes the line and also sets the remembered ID back to 0, so
    // that a next report does not point at a line that is gone.
    EXPECT_EQ(Aantal("SELECT count(*) FROM Agenda"), 0);
    EXPECT_EQ(AgendaGegevens.ID, 0);
    // The mail window is found by its name and its text box by the object name, so renaming either
    // breaks this check.
    Form* mail = MenuRoute::Scherm("frmSendMail");
    ASSERT_TRUE(mail && mail->isVisible());
    auto* tekst = mail->findChild<QPlainTextEdit*>("txtMsg");
    ASSERT_TRUE(tekst);
    // The text of the mail is built from the report: the staff member and the number of serviced
    // machines typed in VulIn.
    EXPECT_TRUE(tekst->toPlainText().contains("Kees de Wit")) << tekst->toPlainText().toStdString();
    EXPECT_TRUE(tekst->toPlainText().contains("2 servicebeurt waterontharder(s)"));
}

TEST_F(ServiceRapportTest, AServiceReportPrintedFromTheOverviewPlansTheWeekWhateverTheRouteAnswer) {
    KlantMetMachines(2);
    Exec("UPDATE Klanten SET Field30 = 'wacht' WHERE Field1 = '10.123'");
    GeefKlantDoor(3, "10.123");
    GekozenPlanWeek = "12-24";
    auto& r = OpenRapport();
    VulIn(r);
    platform::MessageService::ClearShown();
    // No to the route list must keep the customer off that list, but the week is planned all the
    // same.
    platform::MessageService::QueueAnswer(platform::vbNo);
    QTest::mouseClick(r.Command1[1], Qt::LeftButton);
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u); // no mail address, no agenda line
    EXPECT_EQ(Aantal("SELECT count(*) FROM RouteLijst"), 0);
    EXPECT_EQ(Waarde("SELECT Field30 FROM Klanten WHERE Field1 = '10.123'").toString(), "pland");
}

namespace {
// A PDF of `paginas` pages, each carrying its own line of text.
bool SchrijfPdf(const QString& pad, const QStringList& paginas) {
    QPdfWriter pdf(pad);
    QPainter p(&pdf);
    for (int i = 0; i < paginas.size(); ++i) {
        // A new page is asked for only between pages, as the painter already starts on the first
        // one. Asking before each would leave a blank page in front.
        if (i > 0) pdf.newPage();
        p.setFont(QFont("DejaVu Sans", 24));
        p.drawText(QPointF(300, 600), paginas[i]);
    }
    // end() finishes the document and its result tells whether that worked, so the file must not
    // be read before this.
    return p.end();
}
// pdftotext closes each page with a form feed, so splitting on it gives one text per page. Pages
// without text are left out, so the size of the list is the number of pages that carry text.
QStringList PdfTekstPerPagina(const QString& pad) {
    QProcess p;
    p.start("pdftotext", {pad, "-"});
    p.waitForFinished(30000);
    QStringList uit;
    const QString alles = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& pagina : alles.split(QChar('\f'), Qt::SkipEmptyParts))
        if (!pagina.trimmed().isEmpty()) uit << pagina.trimmed();
    return uit;
}
} // namespace

TEST_F(ServiceRapportTest, TheKeptPdfJoinTakesEveryPageInOrderAndNamesTheDocumentThatFails) {
    const QString map = ScratchPath("pdfs");
    QDir().mkpath(map);
    // The documents have 2, 1 and 2 pages, so both the order and the total of 5 can be checked.
    // One name has a space in it and some texts go beyond plain ASCII, as real reports may.
    ASSERT_TRUE(SchrijfPdf(QDir(map).filePath("eerste.pdf"), {"Een café", "Twee 🍞"}));
    ASSERT_TRUE(SchrijfPdf(QDir(map).filePath("tweede rapport.pdf"), {"Drie Über"}));
    ASSERT_TRUE(SchrijfPdf(QDir(map).filePath("derde.pdf"), {"Vier", "Vijf"}));
    const QString doel = QDir(map).filePath("samen.pdf");
    platform::MessageService::ClearShown();
    ASSERT_TRUE(frmPreServiceRapport::CombineerPDFBestanden(
        map, {"eerste.pdf", "tweede rapport.pdf", "derde.pdf"}, doel));
    EXPECT_TRUE(platform::MessageService::Shown().empty());
    EXPECT_EQ(Paginas(doel), 5);
    const QStringList tekst = PdfTekstPerPagina(doel);
    ASSERT_EQ(tekst.size(), 5) << tekst.join('|').toStdString();
    // Only the part before the accented letter is compared, so the check does not hang on how the
    // tool writes that letter out.
    EXPECT_TRUE(tekst[0].startsWith("Een caf")) << tekst[0].toStdString();
    // Index 2 is the first page of the second document, right after the two of the first.
    EXPECT_TRUE(tekst[2].startsWith("Drie")) << tekst[2].toStdString();
    EXPECT_EQ(tekst[4], "Vijf");
    EXPECT_EQ(Paginas(QDir(map).filePath("eerste.pdf")), 2); // the sources stay as they were

    // A missing document and one that is no PDF: a warning that names it; the target stays.
    QFile geenPdf(QDir(map).filePath("kapot.pdf"));
    ASSERT_TRUE(geenPdf.open(QIODevice::WriteOnly));
    geenPdf.write("dit is geen pdf");
    geenPdf.close();
    for (const QString& fout : {QString("ontbreekt.pdf"), QString("kapot.pdf")}) {
        platform::MessageService::ClearShown();
        // The good document comes first, so the failure happens with a page source already
        // accepted. The target must even then keep the 5 pages of the join before.
        EXPECT_FALSE(frmPreServiceRapport::CombineerPDFBestanden(map, {"eerste.pdf", fout}, doel));
        ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
        EXPECT_EQ(platform::MessageService::Shown().front().prompt, "Combine\r\nUnable to open " + fout);
        EXPECT_EQ(Paginas(doel), 5);
    }
    platform::MessageService::ClearShown();
    // An empty list is refused too, with one message, and no empty document is made a success.
    EXPECT_FALSE(frmPreServiceRapport::CombineerPDFBestanden(map, {}, doel));
    EXPECT_EQ(platform::MessageService::Shown().size(), 1u);
}

TEST_F(ServiceRapportTest, TheKeptPictureRoutinesMakeAJpegOfTheScanAndStampTwoPicturesSideBySide) {
    KlantMetMachines(2);
    const QString bmp = frmServiceRapport::BitmapNaam(1, 1);
    const QString jpg = QDir(MailMap()).filePath("12-24 38-24_10.123_Bakker Jansen_Zwolle_.jpg");
    // The test puts the bitmap in the folder itself, so the folder has to be there first.
    QDir().mkpath(MailMap());
    // Clears the panel, so that the text found below can only come from the call under test.
    WisMelding();
    EXPECT_FALSE(frmPreServiceRapport::MaakJpgVanRapport()); // no scan bitmap
    EXPECT_TRUE(Paneel3().contains("kan niet worden gelezen")) << Paneel3().toStdString();
    EXPECT_FALSE(QFile::exists(jpg));
    QImage pagina(60, 90, QImage::Format_RGB32);
    pagina.fill(qRgb(0, 0, 220));
    ASSERT_TRUE(pagina.save(bmp, "BMP"));
    ASSERT_TRUE(frmPreServiceRapport::MaakJpgVanRapport());
    // The bitmap is used up: once the JPEG is made it is removed.
    EXPECT_FALSE(QFile::exists(bmp));
    const QImage terug(jpg, "JPG");
    ASSERT_EQ(terug.size(), QSize(60, 90));
    // JPEG does not keep colours exactly, so the blue of 220 is checked with room to spare.
    EXPECT_GT(qBlue(terug.pixel(30, 45)), 180);

    const QString map = ScratchPath("stempel");
    QDir().mkpath(map);
    QImage links(40, 30, QImage::Format_RGB32), rechts(20, 50, QImage::Format_RGB32);
    links.fill(qRgb(230, 0, 0));
    rechts.fill(qRgb(0, 220, 0));
    ASSERT_TRUE(links.save(QDir(map).filePath("Pic1.jpg"), "JPG"));
    platform::MessageService::ClearShown();
    // With one of the two pictures missing nothing may be written, not even a half-filled
    // PicNew.jpg.
    EXPECT_FALSE(frmPreServiceRapport::StempelAfbeeldingen(map)); // Pic2.jpg is missing
    EXPECT_TRUE(Paneel3().contains("Pic2.jpg"));
    EXPECT_FALSE(QFile::exists(QDir(map).filePath("PicNew.jpg")));
    ASSERT_TRUE(rechts.save(QDir(map).filePath("Pic2.jpg"), "JPG"));
    ASSERT_TRUE(frmPreServiceRapport::StempelAfbeeldingen(map));
    ASSERT_EQ(platform::MessageService::Shown().size(), 1u);
    EXPECT_EQ(platform::MessageService::Shown().front().prompt, "Done");
    const QImage samen(QDir(map).filePath("PicNew.jpg"), "JPG");
    // The widths add up and the larger height counts: 40 + 20 = 60 wide, and 50 high out of 30 and
    // 50.
    ASSERT_EQ(samen.size(), QSize(60, 50));
    EXPECT_GT(qRed(samen.pixel(20, 15)), 180);   // the first picture at the left
    EXPECT_GT(qGreen(samen.pixel(50, 25)), 180); // the second beside it
    EXPECT_LT(qGray(samen.pixel(20, 45)), 40);   // below the lower one: the black canvas
}

// The header breaks its values between words only: "Binnen garantie" stands with both words
// whole in its cell. The mandate names the firm as its firm details hold it now.
TEST_F(ServiceRapportTest, TheHeaderBreaksNoWordAndTheMandateNamesTheFirm) {
    // Added before the window opens, as VulIn chooses this status below.
    Exec("INSERT INTO Status (ID, Statusomschrijving) VALUES (3, 'Binnen garantie')");
    Exec("UPDATE overige SET waarde = 'Aqua Service BV' WHERE ID = 1");
    KlantMetMachines(1);
    auto& r = OpenRapport();
    VulIn(r, "Binnen garantie");
    auto& p = Pagina();
    auto* g = p.MSHFlexGrid7;
    // The value may stand on two lines, each of whole words.
    ASSERT_EQ(g->TextMatrix(1, 1).simplified(), "Binnen garantie");
    // Lines are split first and words after that, so a break inside a word would show up as a
    // piece such as "garan" and fail. Trimming takes away the \r of a line break.
    for (const QString& regel : g->TextMatrix(1, 1).split('\n', Qt::SkipEmptyParts))
        for (const QString& woord : regel.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(woord.trimmed() == "Binnen" || woord.trimmed() == "garantie") << woord.toStdString();
    // The room the style gives a cell's text, as the view draws it.
    for (int rij = 0; rij < g->Rows(); ++rij)
        for (int k = 0; k < g->Cols(); ++k) {
            // Builds the same drawing options for the cell that the view would use, so that the
            // style itself tells how much room the text gets. Column width alone would be too
            // generous, as it includes the grid line and the margins.
            const QModelIndex i = g->model()->index(rij, k);
            QStyleOptionViewItem opt;
            opt.initFrom(g->viewport());
            opt.widget = g;
            opt.font = g->font();
            opt.fontMetrics = QFontMetrics(g->font());
            opt.features = g->wordWrap() ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
            opt.text = i.data().toString();
            opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.rect = g->visualRect(i).adjusted(0, 0, g->showGrid() ? -1 : 0, 0);
            const QRect tekst = g->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, g);
            // The style keeps this margin on both sides of the text, so it is taken off twice
            // below.
            const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
            // Each word is measured by itself, because wrapping can only help between words: a
            // single word wider than the room would be cut or broken.
            for (const QString& woord : opt.text.simplified().split(' ', Qt::SkipEmptyParts))
                EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(woord), tekst.width() - 2 * marge)
                    << rij << "," << k << " " << woord.toStdString();
        }
    // The mandate uses the firm's full name, unlike the title of the page, which takes just the
    // first word.
    EXPECT_EQ(p.MSHFlexGrid9->TextMatrix(1, 0), "aan Aqua Service BV om van zijn/haar");
}

// On a screen of 1280x800 the page is taller than the room: the wheel over the page itself
// brings its lowest part (the signature, the date and the invoice number) into view.
TEST_F(ServiceRapportTest, TheWheelOverThePageReachesItsLowestPartOnASmallScreen) {
    // The size is set before the report opens, so that the windows are laid out for the small
    // screen.
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    KlantMetMachines(1);
    auto& r = OpenRapport();
    auto& p = Pagina();
    ASSERT_TRUE(p.isVisible());
    QWidget* ruimte = p.Venster()->parentWidget();
    // True only when the whole widget lies inside the visible room. A label that is half in view
    // does not count.
    const auto inBeeld = [&](QWidget* w) {
        const QRect plek(w->mapTo(ruimte, QPoint(0, 0)), w->size());
        return ruimte->rect().contains(plek);
    };
    // Makes sure there is something to scroll. If the label were in view from the start, the loop
    // would not run and the test would prove nothing.
    ASSERT_FALSE(inBeeld(p.Label1[0])) << "the page fits without scrolling";
    // The limit ends the loop when the wheel has no effect. Sixty notches of 250 are 15000, more
    // than twice the bar's range of 7000, so the bottom is reached well before that.
    for (int i = 0; i < 60 && !inBeeld(p.Label1[0]); ++i) {
        // The event goes to the viewport of a grid, the widget that lies under the mouse there, so
        // the grid must pass the wheel on to the page.
        QWidget* onder = p.MSHFlexGrid4->viewport();
        QWheelEvent e(QPointF(5, 5), onder->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(onder, &e);
        QApplication::processEvents();
    }
    EXPECT_TRUE(inBeeld(p.Label1[0])) << r.VScroll1->value();
    EXPECT_TRUE(inBeeld(p.Label1[1]));
    EXPECT_TRUE(inBeeld(p.Label1[7]));
}
