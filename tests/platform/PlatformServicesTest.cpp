#include "platform/AfdrukModule.h"
#include "platform/DocumentOpener.h"
#include "platform/Modules.h"
#include "platform/FileDialogService.h"
#include "platform/FileRights.h"
#include "platform/InputBlock.h"
#include "platform/Twips.h"
#include "support/TestFixture.h"
#include "support/WachtTot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

class PlatformServicesTest : public SuiteTest {
  protected:
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = ScratchPath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(PlatformServicesTest, TwipsConvertAtFifteenPerPixel) {
    struct Geval {
        double twips;
        int pixels;
    };
    for (const Geval g : {Geval{0, 0}, Geval{15, 1}, Geval{3200, 213}, Geval{4100, 273}, Geval{7, 0},
                          Geval{8, 1}, Geval{11880, 792}, Geval{-30, -2}})
        EXPECT_EQ(Twips::ToPixels(g.twips), g.pixels) << g.twips;
    EXPECT_EQ(Twips::FromPixels(2), 30);
    EXPECT_EQ(Twips::FromPixels(Twips::ToPixels(375)), 375);
}

TEST_F(PlatformServicesTest, FileDialoguesTakeScriptedAnswersAndRecordWhatWasAsked) {
    FileDialogService::QueueAnswer("/data/in.csv");
    FileDialogService::QueueAnswer("/data/uit.rtf");
    EXPECT_EQ(FileDialogService::GetOpenFileName("Kies een bestand", "/data", "CSV-bestanden (*.csv)"),
              "/data/in.csv");
    EXPECT_EQ(FileDialogService::GetSaveFileName("Opslaan als", "/data/Afdruk.rtf"), "/data/uit.rtf");
    // Nothing more queued: the user cancels.
    EXPECT_EQ(FileDialogService::GetExistingDirectory("Kies een map", "/data"), "");

    const auto& asked = FileDialogService::Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, AskedFileDialog::Kind::Open);
    EXPECT_EQ(asked[0].title, "Kies een bestand");
    EXPECT_EQ(asked[0].filter, "CSV-bestanden (*.csv)");
    EXPECT_EQ(asked[1].kind, AskedFileDialog::Kind::Save);
    EXPECT_EQ(asked[1].startPath, "/data/Afdruk.rtf");
    EXPECT_EQ(asked[2].kind, AskedFileDialog::Kind::Folder);
    EXPECT_EQ(asked[2].startPath, "/data");
}

TEST_F(PlatformServicesTest, DocumentsAreRecordedInsteadOfOpenedAndMissingFilesFail) {
    const QString rtf = WriteFile("Afdruk.rtf", "{\\rtf1 x}");
    const QString txt = WriteFile("Afdruk.txt", "regel\n");
    EXPECT_TRUE(DocumentOpener::Open(rtf));
    EXPECT_TRUE(DocumentOpener::Print(txt));
    EXPECT_FALSE(DocumentOpener::Open(ScratchPath("bestaat-niet.pdf")));
    EXPECT_FALSE(DocumentOpener::Print(ScratchPath("bestaat-niet.txt")));
    const auto& rec = DocumentOpener::Recorded();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].verb, "open");
    EXPECT_EQ(rec[0].path, rtf);
    EXPECT_EQ(rec[1].verb, "print");
    EXPECT_EQ(rec[1].path, txt);
}

TEST_F(PlatformServicesTest, TextFilesPrintInUtf8AndWindows1252) {
    ASSERT_NE(Modules::Afdrukken(), nullptr);
    for (const QByteArray& inhoud : {QByteArray("Café – €12,50\n"), QByteArray("Caf\xe9 \x80 12,50\n")}) {
        const QString txt = WriteFile("Afdruk.txt", inhoud);
        const QString pdf = ScratchPath("Afdruk.pdf");
        QFile::remove(pdf);
        auto printer = Modules::Afdrukken()->NieuwePrinter(false);
        printer->NaarPdfBestand(pdf);
        EXPECT_TRUE(DocumentOpener::PrintTextFile(txt, *printer));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    auto printer = Modules::Afdrukken()->NieuwePrinter(false);
    printer->NaarPdfBestand(ScratchPath("x.pdf"));
    EXPECT_FALSE(DocumentOpener::PrintTextFile(ScratchPath("bestaat-niet.txt"), *printer));
}

TEST_F(PlatformServicesTest, BlockedInputReachesNoWidgetUntilReleased) {
    QWidget venster;
    auto* veld = new QLineEdit(&venster);
    auto* knop = new QPushButton("OK", &venster);
    auto* lay = new QVBoxLayout(&venster);
    lay->addWidget(veld);
    lay->addWidget(knop);
    venster.show();
    QSignalSpy klik(knop, &QPushButton::clicked);

    {
        InputBlock::Guard blok;
        EXPECT_TRUE(InputBlock::IsBlocked());
        { InputBlock::Guard genest; }
        EXPECT_TRUE(InputBlock::IsBlocked()); // the inner guard restores the outer block
        QTest::keyClicks(veld, "abc");
        QTest::mouseClick(knop, Qt::LeftButton);
        EXPECT_EQ(veld->text(), "");
        EXPECT_EQ(klik.count(), 0);
    }
    EXPECT_FALSE(InputBlock::IsBlocked());
    QTest::keyClicks(veld, "abc");
    QTest::mouseClick(knop, Qt::LeftButton);
    EXPECT_EQ(veld->text(), "abc");
    EXPECT_EQ(klik.count(), 1);

    InputBlock::Block(true);
    InputBlock::Block(true);
    InputBlock::Block(false);
    EXPECT_FALSE(InputBlock::IsBlocked());
}

// The process's descriptors that still point at a file which is gone under `pad`.
static int PlatformServicesOudeOpen(const QString& pad) {
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char doel[4096];
        const QByteArray link = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        const ssize_t lang = ::readlink(link.constData(), doel, sizeof doel - 1);
        if (lang > 0 && QString::fromUtf8(doel, lang) == pad + QStringLiteral(" (deleted)")) ++n;
    }
    return n;
}

// A file written whole over an older one, large or small, holds the new text, a short one or one
// of many megabytes written in parts (sent to the disk as it goes), and the older one is let go
// once replaced: no descriptor of the program keeps it (and its room on the disk).
TEST_F(PlatformServicesTest, AFileWrittenWholeLetsGoOfTheOlderOne) {
    QByteArray groot;
    for (int i = 0; groot.size() < (qsizetype(20) << 20); ++i)
        groot += QByteArray::number(i) + " Café 😀\r\n";
    struct Geval {
        qsizetype oudGroot;
        QByteArray nieuw;
    };
    for (const Geval& g : {Geval{10, "nieuw Café 😀"}, Geval{qsizetype(3) << 20, "nieuw Café 😀"},
                           Geval{qsizetype(3) << 20, groot}}) {
        const QString pad = WriteFile("vervangen-☕.txt", QByteArray(g.oudGroot, 'o'));
        const QString echt = QFileInfo(pad).canonicalFilePath();
        FileRights::PrivateSaveFile f(pad);
        ASSERT_TRUE(f.open());
        for (qsizetype van = 0; van < g.nieuw.size(); van += 300007)
            ASSERT_GT(f.write(g.nieuw.mid(van, 300007)), 0);
        ASSERT_TRUE(f.commit()) << g.oudGroot;
        QFile h(pad);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        EXPECT_TRUE(h.readAll() == g.nieuw) << g.oudGroot << " " << g.nieuw.size();
        EXPECT_TRUE(WachtTot([&] { return PlatformServicesOudeOpen(echt) == 0; }, 3000))
            << g.oudGroot << ": the older file is still held open";
    }
}

// Under a mask that lets everybody read what is made, the ways the program writes a firm's data
// make owner-only files from the first byte: a work file opened new (an earlier one's rights
// gone with it), a file written whole through its work file (which is owner-only while written),
// and a whole write that is cancelled leaves the old file as it was and no work file.
TEST_F(PlatformServicesTest, FilesOfAFirmAreTheOwnersOnlyFromTheFirstByte) {
    const mode_t oud = ::umask(022);
    const QString werk = WriteFile("output.asc", "oude regels");
    ASSERT_FALSE(FileRights::IsPrivate(werk));
    QFile w(werk);
    ASSERT_TRUE(FileRights::OpenNewPrivate(w));
    EXPECT_TRUE(FileRights::IsPrivate(werk));
    EXPECT_EQ(w.size(), 0);
    w.write("regel 1 Café 🍞\r\n");
    w.close();

    const QString heel = WriteFile("heel.txt", "oud");
    {
        FileRights::PrivateSaveFile f(heel);
        ASSERT_TRUE(f.open());
        f.write("nieuw Café 🍞");
        EXPECT_TRUE(FileRights::IsPrivate(f.fileName()));
        EXPECT_NE(f.fileName(), heel);
        ASSERT_TRUE(f.commit());
    }
    EXPECT_TRUE(FileRights::IsPrivate(heel));
    {
        FileRights::PrivateSaveFile f(heel);
        ASSERT_TRUE(f.open());
        f.write("half");
        f.cancelWriting();
        EXPECT_FALSE(f.commit());
    }
    QFile h(heel);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(h.readAll()), "nieuw Café 🍞");
    EXPECT_TRUE(FileRights::WritePrivate(ScratchPath("nieuw.txt"), "x"));
    EXPECT_TRUE(FileRights::IsPrivate(ScratchPath("nieuw.txt")));
    EXPECT_EQ(QDir(ScratchPath("")).entryList({"*.??????"}, QDir::Files), QStringList());
    ::umask(oud);
}

// A save killed halfway leaves its owner-only work file "<file>.XXXXXX"; the next save of that
// file removes it. A work file another save is writing at that moment stays (and that save still
// takes its name), and so do files of the user's own that only look alike.
TEST_F(PlatformServicesTest, TheNextSaveOfAFileRemovesTheWorkFileAKilledSaveLeft) {
    const QString pad = WriteFile("Café ☕.xml", "oud");
    const QString map = QFileInfo(pad).absolutePath();
    const auto resten = [&] {
        QStringList uit;
        for (const QString& f : QDir(map).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            if (f.startsWith("Café ☕.xml.")) uit << f;
        uit.sort();
        return uit;
    };
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        FileRights::PrivateSaveFile f(pad);
        if (!f.open() || f.write(QByteArray(1 << 20, 'h')) <= 0 || !f.flush()) _exit(3);
        ::kill(::getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(resten().size(), 1);
    EXPECT_TRUE(FileRights::IsPrivate(QDir(map).filePath(resten()[0])));
    const QStringList eigen{"Café ☕.xml.backup", "Café ☕.xml.oud", "Café ☕.xml.kopie1x"};
    for (const QString& e : eigen)
        WriteFile(e, "van de gebruiker");
    ASSERT_TRUE(QFile::setPermissions(ScratchPath(eigen[0]),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    FileRights::PrivateSaveFile bezig(pad);
    ASSERT_TRUE(bezig.open());
    bezig.write("bezig");
    const QString bezigNaam = QFileInfo(bezig.fileName()).fileName();
    ASSERT_TRUE(FileRights::WritePrivate(pad, "nieuw"));
    QStringList over = eigen + QStringList{bezigNaam};
    over.sort();
    EXPECT_EQ(resten(), over);
    ASSERT_TRUE(bezig.commit());
    QFile h(pad);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(h.readAll(), "bezig");
}
