// The report line buffer, the blank one-bit bitmap, the RTF writer and reader and the work
// files of the program folder, checked against golden files.
#include "OutputTest.h"

#include "common/output/AlternatieveTab.h"
#include "common/output/BmpGen.h"
#include "common/output/Rtf.h"
#include "platform/DocumentOpener.h"
#include "platform/FileDialogService.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace module1ext;

class WerkbestandenTest : public OutputTest {};

TEST_F(WerkbestandenTest, LineBufferPlacesCutsOverwritesAndIgnoresColumnsOutsideTheLine) {
    AlternatieveTab::InitTabRegel(300);
    QStringList regels;
    AlternatieveTab::ZetOpKolom("1000", 1);
    AlternatieveTab::ZetOpKolom("Kas", 8);
    EXPECT_EQ(AlternatieveTab::ZetOpKolom("1.234,56", 60), "1.234,56");
    regels << AlternatieveTab::HaalTabRegel();
    AlternatieveTab::ZetOpKolom("AAAAA", 5);
    AlternatieveTab::ZetOpKolom("BB", 7); // the later text wins on the overlap
    AlternatieveTab::ZetOpKolom("abcdefghij", 395);
    regels << AlternatieveTab::HaalTabRegel();
    regels << AlternatieveTab::HaalTabRegel(); // taken twice: the second is blank
    AlternatieveTab::ZetOpKolom("links", 1);
    for (int kolom : {0, 401, -3})
        EXPECT_EQ(AlternatieveTab::ZetOpKolom("nergens", kolom), "nergens");
    AlternatieveTab::ZetOpKolom("rechts", 400);
    regels << AlternatieveTab::HaalTabRegel();
    for (const QString& r : regels)
        EXPECT_EQ(r.size(), 400);
    EXPECT_EQ((regels.join("\r\n") + "\r\n").toLatin1(), Golden("regelbuffer.txt"));
}

TEST_F(WerkbestandenTest, MakeMonoWritesTheOneBitFileByteForByte) {
    const QByteArray klein = BmpGen::MakeMono(0x00FFFFFF, 1, 1);
    EXPECT_EQ(klein.size(), 66);
    EXPECT_EQ(klein, Golden("mono_1x1.bmp"));
    const QByteArray breed = BmpGen::MakeMono(0x00FF8040, 33, 2); // rows round up to 8 bytes
    EXPECT_EQ(breed, Golden("mono_33x2.bmp"));
    // A real reader takes it as a picture in the back colour (red and blue swapped into place).
    const QImage beeld = QImage::fromData(breed, "BMP");
    ASSERT_FALSE(beeld.isNull());
    EXPECT_EQ(beeld.size(), QSize(33, 2));
    EXPECT_EQ(beeld.pixel(32, 1), qRgb(0x40, 0x80, 0xFF));
}

TEST_F(WerkbestandenTest, RtfWriterMatchesTheGoldenFileAndTheReaderTakesItBack) {
    Rtf::Inhoud in;
    in.tekst = QString::fromUtf8("Naam\tBedrag\n{a}\\b é €\n\fVolgende\n");
    in.punten = 8.5;
    in.vet = true;
    in.logo = QByteArray("\x89PNG\r\n\x1a\nLOGO", 12);
    in.logoBreedte = 150;
    in.logoHoogte = 75;
    EXPECT_EQ(Rtf::Schrijf(in), Golden("afdruk.rtf"));

    const auto terug = Rtf::Lees(Golden("afdruk.rtf"));
    ASSERT_TRUE(terug);
    EXPECT_EQ(terug->tekst, in.tekst);
    EXPECT_EQ(terug->lettertype, "Courier New");
    EXPECT_DOUBLE_EQ(terug->punten, 8.5);
    EXPECT_TRUE(terug->vet);
    EXPECT_EQ(terug->logo, in.logo);
    EXPECT_EQ(terug->logoBreedte, 150);
    EXPECT_EQ(terug->logoHoogte, 75);

    EXPECT_FALSE(Rtf::Lees("Gewone tekst"));
}

// The file written part by part holds the same bytes as the writer makes at once, with the
// characters that need more than one byte, a surrogate pair and a file line cut at 200 characters
// standing where one part ends and the next begins.
TEST_F(WerkbestandenTest, TheRtfFileWrittenPartByPartIsTheWriterOutputByteForByte) {
    const qsizetype deel = qsizetype(1) << 18; // the characters the file is written in at a time
    QString t;
    while (t.size() < 3 * deel)
        t += QString::fromUtf8("Café {€} \\ tab\there ") + QString(230, QChar('x')) + "\n";
    const QString bijzonder = QString::fromUtf8("é🍞{\t\f}\\Über");
    for (qsizetype grens : {deel, 2 * deel})
        for (qsizetype i = 0; i < bijzonder.size(); ++i)
            t[grens - 3 + i] = bijzonder[i];
    Rtf::Inhoud in;
    in.tekst = t;
    in.vet = true;
    in.punten = 9;
    const QString pad = Werk("deel.rtf");
    ASSERT_TRUE(Rtf::SchrijfBestand(pad, in));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray geschreven = f.readAll();
    EXPECT_TRUE(geschreven == Rtf::Schrijf(in));
    const auto terug = Rtf::Lees(geschreven);
    ASSERT_TRUE(terug);
    EXPECT_EQ(terug->tekst, t);
}

// What each kind of character becomes between the file's head and tail, written out by hand:
// control characters as two lower-case hex digits, other characters beyond 7 bits as signed
// 16-bit units (a surrogate pair as two), a CR left out, and a raw line end after every 200
// characters of a file line, none counted after a line end.
TEST_F(WerkbestandenTest, EachCharacterBecomesItsRtfFormAndLongLinesAreCutAt200) {
    const struct {
        QString tekst;
        QByteArray bytes;
    } gevallen[] = {
        {QString::fromUtf8("é€🍞\uFFFF"), "\\u233?\\u8364?\\u-10180?\\u-8354?\\u-1?"},
        {QString(QChar(1)) + QChar(0x1f) + QChar(0x0b), "\\'01\\'1f\\'0b"},
        {"a\r\nb\tc\fd{e}\\", "a\\par\r\nb\\tab c\\page d\\{e\\}\\\\"},
        {QString(199, 'x') + "\\y", QByteArray(199, 'x') + "\\\\\r\ny"},
        {QString(150, 'x') + "\n" + QString(201, 'y'), QByteArray(150, 'x') + "\\par\r\n" + QByteArray(200, 'y') + "\r\ny"},
        {QString(198, 'x') + QString::fromUtf8("☕😀"), QByteArray(198, 'x') + "\\u9749?\\u-10179?\r\n\\u-8704?"},
        // Each character that is not plain at the end of a run of eight.
        {"1234567{1234567}1234567\\1234567" + QString(QChar(0x1f)) + "1234567" + QChar(0xe9) + "1234567" + QChar(0x80) +
             "1234567" + QChar(0xd83d) + QChar(0xde00) + "1234567\r",
         "1234567\\{1234567\\}1234567\\\\1234567\\'1f1234567\\u233?1234567\\u128?1234567\\u-10179?\\u-8704?1234567"},
    };
    const QByteArray leeg = Rtf::Schrijf(Rtf::Inhoud{});
    const QByteArray staart = "\r\n}\r\n";
    ASSERT_TRUE(leeg.endsWith(staart));
    for (const auto& g : gevallen) {
        Rtf::Inhoud in;
        in.tekst = g.tekst;
        EXPECT_EQ(Rtf::Schrijf(in), leeg.chopped(staart.size()) + g.bytes + staart) << g.tekst.toStdString();
    }
}

TEST_F(WerkbestandenTest, RtfReaderTakesThePlainTextOfAWordProcessorsFile) {
    const QByteArray vreemd =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1 Times;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Iets;}"
        "\\pard\\sa200\\f0\\fs20 Caf\\'e9 \\cf1 rood\\cf0\\line tweede\\par\r\n{\\i schuin}\\~en\\par}";
    const auto in = Rtf::Lees(vreemd);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->tekst, QString::fromUtf8("Café rood\ntweede\nschuin\u00A0en\n"));
    EXPECT_EQ(in->lettertype, "Arial");
    EXPECT_DOUBLE_EQ(in->punten, 10);
    EXPECT_FALSE(in->vet);
}

TEST_F(WerkbestandenTest, SpreadsheetAndListFilesAreUtf8AndWrittenWhole) {
    const QString tekst = QString::fromUtf8("Rekening;Omschrijving;Bedrag\r\n1000;Kas é€;1234,56\r\n");
    ASSERT_TRUE(Preview::SchrijfAfdrukCsv(tekst));
    EXPECT_EQ(Lees(Werk("Afdruk.csv")), Golden("afdruk.csv"));

    ASSERT_TRUE(Preview::SchrijfAfdrukTxt(QString::fromUtf8("Kas   é\r\n")));
    EXPECT_EQ(Lees(Werk("Afdruk.txt")), QString::fromUtf8("Kas   é\r\n").toUtf8());

    // The list screens' word-processor file: Courier New 5 points.
    ASSERT_TRUE(Preview::ZetAfdrukTxtOmInRtf());
    const auto rtf = Rtf::LeesBestand(Werk("Afdruk.rtf"));
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->tekst, QString::fromUtf8("Kas   é\n"));
    EXPECT_DOUBLE_EQ(rtf->punten, 5);
    EXPECT_FALSE(rtf->vet);

    // A file that cannot be written (a folder of that name) stops with the message, nothing half.
    ASSERT_TRUE(QFile::remove(Werk("Afdruk.csv")));
    ASSERT_TRUE(QDir(ProgramDir()).mkdir("Afdruk.csv"));
    WisMelding();
    EXPECT_FALSE(Preview::SchrijfAfdrukCsv("a;b"));
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    EXPECT_TRUE(QFileInfo(Werk("Afdruk.csv")).isDir());
}

TEST_F(WerkbestandenTest, AReportWrittenAsItIsMadeGivesTheFilesOfItsWholeText) {
    // However the text comes in parts (a character pair split, a page end apart from the blanks
    // behind it), the files are those of the whole text; a last page end with only blanks behind
    // it leaves no empty page in the word-processor file, an earlier one stays.
    const QString emoji = QString::fromUtf8("🧾");
    const struct {
        QStringList delen;
        QString rtf;
    } gevallen[] = {
        {{"Kas é\r\n", "Bank ", emoji, "\r\n"}, QString::fromUtf8("Kas é\nBank 🧾\n")},
        {{"Kas", emoji.left(1), emoji.mid(1), "\r\n"}, QString::fromUtf8("Kas🧾\n")},
        {{"blad 1\r\n\f", "  ", "\r\n"}, QString::fromUtf8("blad 1\n  \n")},
        {{"blad 1\f", "  ", "blad 2\f", "\r\n"}, QString::fromUtf8("blad 1\f  blad 2\n")},
        {{"a\fb\f ", "\f c"}, QString::fromUtf8("a\fb\f \f c")},
    };
    for (const auto& g : gevallen) {
        const QString heel = g.delen.join(QString());
        ASSERT_TRUE(Preview::SchrijfAfdrukTxtEnRtf([&](const Preview::Schrijf& schrijf) {
            for (const QString& d : g.delen)
                schrijf(d);
        }));
        EXPECT_EQ(Lees(Werk("Afdruk.txt")), heel.toUtf8()) << heel.toStdString();
        const auto rtf = Rtf::LeesBestand(Werk("Afdruk.rtf"));
        ASSERT_TRUE(rtf);
        EXPECT_EQ(rtf->tekst, g.rtf) << heel.toStdString();
        EXPECT_DOUBLE_EQ(rtf->punten, 5);
        EXPECT_FALSE(rtf->vet);
        const QByteArray gestroomd = Lees(Werk("Afdruk.rtf"));
        // The same text through the whole-text road: the same file.
        ASSERT_TRUE(Preview::SchrijfAfdrukTxt(heel));
        ASSERT_TRUE(Preview::ZetAfdrukTxtOmInRtf());
        EXPECT_EQ(Lees(Werk("Afdruk.rtf")), gestroomd) << heel.toStdString();

        ASSERT_TRUE(Preview::SchrijfAfdrukCsv([&](const Preview::Schrijf& schrijf) {
            for (const QString& d : g.delen)
                schrijf(d);
        }));
        EXPECT_EQ(Lees(Werk("Afdruk.csv")), "\xEF\xBB\xBF" + (heel + "\r\n").toUtf8());
    }
    // A text file that cannot be written stops both, the word-processor file as it was.
    const QByteArray rtfVoor = Lees(Werk("Afdruk.rtf"));
    ASSERT_TRUE(QFile::remove(Werk("Afdruk.txt")));
    ASSERT_TRUE(QDir(ProgramDir()).mkdir("Afdruk.txt"));
    WisMelding();
    EXPECT_FALSE(Preview::SchrijfAfdrukTxtEnRtf([](const Preview::Schrijf& schrijf) { schrijf(u"nieuw"); }));
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    EXPECT_EQ(Lees(Werk("Afdruk.rtf")), rtfVoor);
}

// A report whose lines could not all be read halfway is no report: the files of the report
// before stay as they were, the print says it was broken off and the spreadsheet is not opened.
TEST_F(WerkbestandenTest, AReportWhoseReadFailsHalfwayLeavesTheFilesAsTheyWere) {
    ASSERT_TRUE(Preview::SchrijfAfdrukCsv(QString::fromUtf8("vorige;Café ☕")));
    ASSERT_TRUE(Preview::SchrijfAfdrukTxtEnRtf([](const Preview::Schrijf& schrijf) { schrijf(u"vorige 😀\r\n"); }));
    const QByteArray csv = Lees(Werk("Afdruk.csv")), txt = Lees(Werk("Afdruk.txt")), rtf = Lees(Werk("Afdruk.rtf"));
    const auto halfGelezen = [](const Preview::Schrijf& schrijf) {
        schrijf(u"nieuw deel é\r\n");
        return false;
    };
    WisMelding();
    EXPECT_FALSE(Preview::SchrijfAfdrukCsv(halfGelezen));
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    WisMelding();
    EXPECT_FALSE(Preview::SchrijfAfdrukTxtEnRtf(halfGelezen));
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingAfgebroken));
    EXPECT_EQ(Lees(Werk("Afdruk.csv")), csv);
    EXPECT_EQ(Lees(Werk("Afdruk.txt")), txt);
    EXPECT_EQ(Lees(Werk("Afdruk.rtf")), rtf);
    Preview::OpenAfdrukInExcel();
    EXPECT_TRUE(platform::DocumentOpener::Recorded().empty());
}

TEST_F(WerkbestandenTest, DesktopHandOverOpensPrintsOnlyWhereTheProductAllows) {
    using platform::DocumentOpener;
    ASSERT_TRUE(Preview::SchrijfAfdrukCsv("a;b"));
    ASSERT_TRUE(Preview::SchrijfAfdrukTxt("a  b"));
    ASSERT_TRUE(Preview::ZetAfdrukTxtOmInRtf());
    Preview::OpenAfdrukInExcel();
    EXPECT_EQ(Paneel3(), QString::fromUtf8(Preview::MeldingSpreadsheet));
    Preview::OpenAfdrukInWord();
    ASSERT_EQ(DocumentOpener::Recorded().size(), 2u);
    EXPECT_EQ(DocumentOpener::Recorded()[0].verb, "open");
    EXPECT_EQ(DocumentOpener::Recorded()[0].path, Werk("Afdruk.csv"));
    EXPECT_EQ(DocumentOpener::Recorded()[1].path, Werk("Afdruk.rtf"));

    QWidget form;
    Preview::PrintTekstBestand(&form); // bookkeeping: nothing
    MDIForm1::Instance().Tag = TagService;
    Preview::PrintTekstBestand(nullptr); // no form: nothing
    ASSERT_EQ(DocumentOpener::Recorded().size(), 2u);
    Preview::PrintTekstBestand(&form);
    ASSERT_EQ(DocumentOpener::Recorded().size(), 3u);
    EXPECT_EQ(DocumentOpener::Recorded()[2].verb, "print");
    EXPECT_EQ(DocumentOpener::Recorded()[2].path, Werk("Afdruk.txt"));
}

TEST_F(WerkbestandenTest, FormPrintTurnsOnlyTheServiceReportToPortrait) {
    QWidget form;
    form.setObjectName("frmKlantKaart");
    form.resize(400, 300);
    Afdrukker::ZetOrientatie(2);
    MDIForm1::Instance().Tag = TagService;
    ASSERT_TRUE(Preview::PrintFormulier(&form));
    EXPECT_EQ(Afdrukker::Orientatie(), 2);
    EXPECT_EQ(PdfPaginas(PrinterPdf()), 1);
    form.setObjectName("frmServiceRapport");
    ASSERT_TRUE(Preview::PrintFormulier(&form));
    EXPECT_EQ(Afdrukker::Orientatie(), 1);
}

// A long report's word-processor file is written beside the preview; the program's end (the
// resets it runs before it leaves, perhaps at once) finds it whole, never half written.
TEST_F(WerkbestandenTest, ALongWordProcessorFileIsWholeWhenTheProgramsEndHasRun) {
    Rtf::Inhoud inhoud;
    const QString regel = QString::fromUtf8("Grootboek 1000 Kas é ç 🧾 1.234,56\n");
    inhoud.tekst = regel.repeated(int(4 * Preview::LangeTekst / regel.size()));
    const QString pad = Werk("Afdruk.rtf");
    ASSERT_TRUE(Preview::SchrijfWerkRtf(pad, inhoud));
    Preview::Reset(); // as the program's end runs it, among the resets
    const QByteArray geschreven = Lees(pad);
    EXPECT_EQ(geschreven, Rtf::Schrijf(inhoud));
}
