// The backup and restore screen as a user works it: opened by its menu items, the action button
// pressed with Enter (twice), the archive checked with unzip, the restore checked in the
// database; crafted archives and an administration held by another process are refused.

#include "bookkeeping/admin/KiesTestHelpers.h"

#include "bookkeeping/admin/AdminBackup.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/frmAdministratieKenmerken.h"
#include "bookkeeping/admin/frmBackupenRestoreNew.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "common/mail/module1ext_Mail.h"
#include "platform/FlexGrid.h"
#include "support/KleineSchijf.h"
#include "support/SchermZicht.h"
#include "support/TekstZicht.h"
#include "support/WachtTot.h"

#include "platform/DatabaseFile.h"
#include "platform/FileRights.h"
#include "platform/StopSignal.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTreeView>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

using namespace module1ext;
using B = frmBackupenRestoreNew;

namespace {

struct Entry {
    QString naam;
    QByteArray inhoud;
    bool link = false;
};

// An archive made here entry by entry, so a test can put in what a crafted one would hold.
bool MaakZip(const QString& pad, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    std::vector<QByteArray> bewaard;
    for (const Entry& e : entries) {
        bewaard.push_back(e.inhoud);
        zip_source_t* s = zip_source_buffer(z, bewaard.back().constData(), bewaard.back().size(), 0);
        const zip_int64_t i = zip_file_add(z, e.naam.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
        if (i < 0) return false;
        if (e.link) zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    return zip_close(z) == 0;
}

// An archive of one entry `naam` holding `grootte` zero bytes, packed as it is read (never held
// whole here), so a few megabytes stand for a gigabyte.
bool MaakNullenZip(const QString& pad, const QString& naam, qint64 grootte) {
    struct Bron {
        qint64 grootte, gelezen = 0;
    };
    static Bron bron{0};
    bron = {grootte, 0};
    const auto lees = [](void*, void* data, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            bron.gelezen = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min<zip_uint64_t>(len, zip_uint64_t(bron.grootte - bron.gelezen));
            std::memset(data, 0, n);
            bron.gelezen += qint64(n);
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(bron.grootte);
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, -1);
        default:
            return -1;
        }
    };
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(pad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    zip_source_t* s = zip_source_function(z, lees, nullptr);
    const zip_int64_t i = s ? zip_file_add(z, naam.toUtf8().constData(), s, ZIP_FL_OVERWRITE) : -1;
    if (i < 0 || zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1) != 0) {
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

// Rewrites the unpacked size an archive states of its one entry (local and central header), as a
// crafted archive lies about it.
bool ZetOpgegevenGrootte(const QString& pad, quint32 grootte) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray b = f.readAll();
    const auto zet = [&](const QByteArray& handtekening, int plek) {
        const qsizetype i = b.lastIndexOf(handtekening);
        if (i < 0) return false;
        for (int k = 0; k < 4; ++k)
            b[i + plek + k] = char((grootte >> (8 * k)) & 0xff);
        return true;
    };
    if (!zet(QByteArray("PK\x03\x04", 4), 22) || !zet(QByteArray("PK\x01\x02", 4), 24)) return false;
    f.seek(0);
    return f.write(b) == b.size();
}

// The peak memory and time of a restore, run in a child process of its own so the peak is the
// restore's: the growth of the peak resident size in kB, the milliseconds, and what it said.
struct Meting {
    long groeiKb = -1;
    qint64 ms = -1;
    bool gelukt = true;
    QString fout;
};
Meting MeetTerugzetten(const QString& zip, const QString& databaseDir) {
    int pijp[2];
    if (::pipe(pijp) != 0) return {};
    const pid_t kind = fork();
    if (kind == 0) {
        ::close(pijp[0]);
        rusage voor{}, na{};
        getrusage(RUSAGE_SELF, &voor);
        QElapsedTimer t;
        t.start();
        const auto u = AdminBackup::ZetTerug(zip, databaseDir);
        const qint64 ms = t.elapsed();
        getrusage(RUSAGE_SELF, &na);
        const QByteArray uit = QByteArray::number(qint64(na.ru_maxrss - voor.ru_maxrss)) + "\n" +
                               QByteArray::number(ms) + "\n" + (u.gelukt ? "1" : "0") + "\n" + u.fout.toUtf8();
        [[maybe_unused]] const auto n = ::write(pijp[1], uit.constData(), size_t(uit.size()));
        ::close(pijp[1]);
        _exit(0);
    }
    ::close(pijp[1]);
    QByteArray uit;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(pijp[0], buf, sizeof buf)) > 0)
        uit.append(buf, n);
    ::close(pijp[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    const QList<QByteArray> delen = uit.split('\n');
    Meting m;
    if (delen.size() < 4) return m;
    m.groeiKb = delen[0].toLong();
    m.ms = delen[1].toLongLong();
    m.gelukt = delen[2] == "1";
    m.fout = QString::fromUtf8(delen.mid(3).join('\n'));
    return m;
}

QByteArray LeesBestand(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BackupSchermTest : public KiesSchermTest {
  protected:
    void SetUp() override {
        KiesSchermTest::SetUp();
        ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf='Demo BV', MVorig=1"));
        ASSERT_TRUE(BoekingTest::Voeg(*DatabaseVerbinding, {.regel = 1, .reken = 4000, .centen = 1234}));
        QFile info(Dir() + "/DEMO/D10.txt");
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("Een goede klant\r\n");
        QFile samenvatting(Dir() + "/DEMO/DEMO.txt");
        ASSERT_TRUE(samenvatting.open(QIODevice::WriteOnly));
        samenvatting.write("2024\r\nDemo BV\r\n");
    }
    B& OpenScherm(const char* item) {
        MDIForm1::Instance().MenuGekozen(item);
        auto& s = FormRegistry::Get<B>();
        EXPECT_TRUE(s.isVisible()) << Paneel3().toStdString();
        return s;
    }
    // To that row with the arrow keys, the list first taking the focus (as a click on it).
    // The folder view has read the file system: the folder `onder` stands right below `map` in
    // the tree, as the user sees it before pressing Down.
    static bool ToontOnder(B& s, const QString& map, const QString& onder) {
        return WachtTot([&] {
            const QModelIndex i = s.Dir1Model->index(map);
            return s.Dir1->currentIndex() == i && s.Dir1->indexBelow(i) == s.Dir1Model->index(onder);
        });
    }
    // The current folder's name is drawn inside the view, not past its edge.
    static bool NaamInZicht(B& s) {
        const QRect r = s.Dir1->visualRect(s.Dir1->currentIndex());
        return r.width() > 0 && r.left() >= 0 && r.left() < s.Dir1->viewport()->width() && r.top() >= 0 &&
               r.bottom() <= s.Dir1->viewport()->height();
    }
    static void NaarRij(B& s, int rij) {
        s.clsmshflexgrid.fg_GotFocus();
        while (s.MSHFlexGrid1->Row() < rij)
            Toets(Qt::Key_Down);
        while (s.MSHFlexGrid1->Row() > rij)
            Toets(Qt::Key_Up);
    }
    static void Druk(B& s, int knop) {
        s.Knop(knop)->setFocus();
        Toets(Qt::Key_Return);
    }
    QStringList Zips() const { return QDir(Dir() + "/DEMO").entryList({"*.zip"}, QDir::Files, QDir::Name); }
    static QString Unzip(const QStringList& args) {
        QProcess p;
        p.start("unzip", args);
        p.waitForFinished(20000);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QStringLiteral("FOUT");
    }
    int Regels() { return DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB").toInt(); }
};

TEST_F(BackupSchermTest, BackupPressedTwiceArchivesTheAdministrationAndMailsThatArchive) {
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
    EXPECT_EQ(s.Caption(), "Backup maken van Administratie met de naam DEMO");
    EXPECT_TRUE(QApplication::focusWidget() == s.MSHFlexGrid1 ||
                QApplication::focusWidget() == s.clsmshflexgrid.EditBox());
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Naam), "DEMO");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Kolom2), "Demo BV");
    EXPECT_FALSE(s.Knop(B::Mailen)->isEnabled());

    s.clsmshflexgrid.fg_GotFocus();
    Toets(Qt::Key_Return); // Enter on the row: to the action button
    EXPECT_EQ(QApplication::focusWidget(), s.Knop(B::Actie));
    Druk(s, B::Actie);
    EXPECT_EQ(Paneel3(), B::MeldingBackupVraag);
    EXPECT_TRUE(Zips().isEmpty());
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), B::MeldingGemaakt);
    const QStringList zips = Zips();
    ASSERT_EQ(zips.size(), 1);
    const QString zip = Dir() + "/DEMO/" + zips[0];
    EXPECT_TRUE(zips[0].startsWith("DEMO_" + QString::number(QDate::currentDate().year()) + "_"));
    EXPECT_NE(Unzip({"-t", zip}), "FOUT");
    const QString lijst = Unzip({"-l", zip});
    for (const char* entry : {"DEMO.db", "D10.txt", "DEMO.txt"})
        EXPECT_TRUE(lijst.contains(entry)) << entry << "\n" << lijst.toStdString();
    const QString uit = ScratchPath("uit");
    ASSERT_NE(Unzip({"-o", "-d", uit, zip}), "FOUT");
    {
        platform::Database kopie;
        ASSERT_TRUE(kopie.Open(uit + "/DEMO.db"));
        EXPECT_EQ(kopie.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
        EXPECT_EQ(kopie.Scalar("SELECT count(*) FROM TABELB").toInt(), 1);
    }
    // The live file keeps its open-marker, and its connection stays open.
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);

    // "&Mailen" hands over the archive just made, by its file name.
    ASSERT_TRUE(s.Knop(B::Mailen)->isEnabled());
    Druk(s, B::Mailen);
    EXPECT_EQ(BackupArchiefNaam + ".zip", zips[0]);
    EXPECT_EQ(Zips().size(), 1);
}

TEST_F(BackupSchermTest, AFailedWriteSaysNietGemaaktAndLeavesNoArchive) {
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
    // The copy cannot be written while the connection is inside a transaction (VACUUM refuses).
    const QString map = Dir() + "/DEMO";
    ASSERT_TRUE(DatabaseVerbinding->BeginTransaction());
    Druk(s, B::Actie);
    Druk(s, B::Actie);
    DatabaseVerbinding->Rollback();
    EXPECT_TRUE(Paneel3().startsWith(B::MeldingNietGemaakt)) << Paneel3().toStdString();
    EXPECT_TRUE(Zips().isEmpty());
    EXPECT_TRUE(QDir(map)
                    .entryList({"*.deel", "archief-*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(BackupSchermTest, RestoreBringsTheArchivedRowsBackAndAPressOnAnotherRowAsksAgain) {
    const QDateTime moment(QDate(2025, 6, 1), QTime(10, 5));
    // A name stored in small letters (a seeded or older row): the home screen shows it in
    // capitals after the restore as it does when the administration opens.
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf = ?", {QStringLiteral("Bakkerij Café Über 🍞")}));
    auto& thuis = FormRegistry::Get<frmBoekhouding>();
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO", moment).gelukt);
    ASSERT_TRUE(DatabaseVerbinding->Exec("DELETE FROM TABELB"));
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO", moment.addSecs(60))
                    .gelukt);
    // A year-end archive lies in the same folder and is listed as well.
    ASSERT_TRUE(
        QFile::copy(Dir() + "/DEMO/DEMO_2025_06_01_10_05.zip", Dir() + "/DEMO/DEMO_2024_12_31_23_59.zip"));
    const auto voor = QDir(Dir() + "/DEMO").entryList(QDir::Files, QDir::Name);

    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    EXPECT_EQ(QDir(Dir() + "/DEMO").entryList(QDir::Files, QDir::Name), voor); // listing changes nothing
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 4);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Naam), "DEMO");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Kolom1), "2024");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(2, B::Kolom5), "05");
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(3, B::Kolom5), "06");

    // Armed on the empty archive (row 3), then moved to the full one (row 2): the press asks again.
    NaarRij(s, 3);
    Druk(s, B::Actie);
    EXPECT_EQ(Paneel3(), B::MeldingRestoreVraag);
    NaarRij(s, 2);
    Druk(s, B::Actie);
    EXPECT_EQ(Paneel3(), B::MeldingRestoreVraag);
    EXPECT_EQ(Regels(), 0);
    Druk(s, B::Actie);
    EXPECT_EQ(Paneel3(), B::MeldingTeruggezet);
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(QFileInfo(DatabaseVerbinding->Path()).absoluteFilePath(),
              QFileInfo(Pad("DEMO")).absoluteFilePath());
    EXPECT_EQ(Regels(), 1);
    EXPECT_EQ(thuis.MSHFlexGrid1->TextMatrix(frmBoekhouding::Naam, 0), QStringLiteral("BAKKERIJ CAFÉ ÜBER 🍞"));
    // No work copy stays beside the administration.
    EXPECT_EQ(QDir(Dir() + "/DEMO").entryList({"*.zip"}, QDir::Files).size(), 3);
    EXPECT_TRUE(
        QDir(Dir() + "/DEMO")
            .entryList({"TTTT*", "*.deel", "*-werk*", "archief-*"}, QDir::AllEntries | QDir::NoDotAndDotDot)
            .isEmpty());
    EXPECT_EQ(LeesBestand(Dir() + "/DEMO/D10.txt"), "Een goede klant\r\n");

    // "&Mailen" hands over the chosen archive by its file name.
    s.MSHFlexGrid1->setFocus();
    Druk(s, B::Mailen);
    EXPECT_EQ(BackupArchiefDelen.join('_') + ".zip", "DEMO_2025_06_01_10_05.zip");
}

TEST_F(BackupSchermTest, AVersionOneArchiveIsUpgradedWhenRestored) {
    const QString oud = ScratchPath("oud/DEMO.db");
    QDir().mkpath(QFileInfo(oud).absolutePath());
    ASSERT_TRUE(AdminDatabase::MaakBestand(oud));
    {
        platform::Database o;
        ASSERT_TRUE(o.Open(oud));
        ASSERT_EQ(AdminSchema::LeesVersie(o), "1");
    }
    ASSERT_TRUE(MaakZip(Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip", {{"DEMO.db", LeesBestand(oud)}}));
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    ASSERT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Kolom1), "2020");
    Druk(s, B::Actie);
    Druk(s, B::Actie);
    EXPECT_EQ(Paneel3(), B::MeldingTeruggezet);
    ASSERT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_FALSE(AdminSchema::MoetAangepast(*DatabaseVerbinding));
}

// Archives whose entries lead out of the folder, are links, or hold a damaged database, and an
// administration another process holds: refused, the live file unchanged.
TEST_F(BackupSchermTest, CraftedArchivesAndASecondProcessAreRefused) {
    SluitDatabase();
    const QByteArray live = LeesBestand(Pad("DEMO"));
    const QString goed = ScratchPath("goed.db");
    ASSERT_TRUE(QFile::copy(Pad("DEMO"), goed));
    const struct {
        const char* naam;
        std::vector<Entry> entries;
    } gevallen[] = {
        {"terug", {{"DEMO.db", LeesBestand(goed)}, {"../x.txt", "x"}}},
        {"absoluut", {{"DEMO.db", LeesBestand(goed)}, {"/tmp/x.txt", "x"}}},
        {"link", {{"DEMO.db", LeesBestand(goed)}, {"D1.txt", "/etc/passwd", true}}},
        {"beschadigd", {{"DEMO.db", "dit is geen database"}}},
        {"zonder database", {{"D1.txt", "x"}}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString zip = Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip";
        ASSERT_TRUE(MaakZip(zip, g.entries));
        const auto u = AdminBackup::ZetTerug(zip, Dir());
        EXPECT_FALSE(u.gelukt);
        EXPECT_FALSE(u.fout.isEmpty());
        EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
        EXPECT_FALSE(QFile::exists(ScratchPath("x.txt")));
        EXPECT_FALSE(QFile::exists("/tmp/x.txt"));
        EXPECT_FALSE(QFile::exists(Dir() + "/DEMO/D1.txt"));
    }
    // Another computer's process on the roster.
    ASSERT_TRUE(MaakZip(Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip", {{"DEMO.db", LeesBestand(goed)}}));
    QFile roster(Dir() + "/DEMO/DEMO.ldb");
    ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
    roster.write("ANDERE-PC\t4242\tiemand\t\n");
    roster.close();
    const auto u = AdminBackup::ZetTerug(Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip", Dir());
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.fout.contains("in gebruik")) << u.fout.toStdString();
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
    QFile::remove(Dir() + "/DEMO/DEMO.ldb");
}

// Names with blanks, underscores and twelve characters go through backup, list, mail and restore.
TEST_F(BackupSchermTest, EveryNameTheChooserAllowsRoundTrips) {
    for (const QString naam : {"MY ADM", "A_B", "ABC_", "TWAALFTEKENS"}) {
        SCOPED_TRACE(naam.toStdString());
        Maak(naam, "Firma " + naam);
        Registry::Instance().RegSave("DatabaseNaam", naam);
        ASSERT_TRUE(OpenDatabase());
        ASSERT_TRUE(DatabaseVerbinding->Exec("DELETE FROM TABELB"));
        ASSERT_TRUE(BoekingTest::Voeg(*DatabaseVerbinding, {.regel = 7}));
        auto& b = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
        Druk(b, B::Actie);
        Druk(b, B::Actie);
        ASSERT_EQ(Paneel3(), B::MeldingGemaakt);
        Druk(b, B::Mailen);
        const QString archief = BackupArchiefNaam;
        EXPECT_TRUE(QFile::exists(Dir() + "/" + naam + "/" + archief + ".zip")) << archief.toStdString();
        b.Unload();
        ASSERT_TRUE(DatabaseVerbinding->Exec("DELETE FROM TABELB"));

        auto& r = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
        ASSERT_EQ(r.MSHFlexGrid1->TextMatrix(1, B::Naam), naam);
        Druk(r, B::Mailen);
        EXPECT_EQ(BackupArchiefDelen.join('_'), archief);
        Druk(r, B::Actie);
        Druk(r, B::Actie);
        EXPECT_EQ(Paneel3(), B::MeldingTeruggezet);
        EXPECT_EQ(QFileInfo(DatabaseVerbinding->Path()).absoluteFilePath(),
                  QFileInfo(Pad(naam)).absoluteFilePath());
        EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT Regel FROM TABELB").toInt(), 7);
        r.Unload();
    }
}

// The backup folder chosen with the keys: the folder view starts on the database folder, Down
// and Enter take a folder below it, the folder line names it and the archive goes there; a
// restore lists the administration's own folder and its folder view takes no keys.
TEST_F(BackupSchermTest, TheFolderViewChoosesWhereTheBackupGoes) {
    ASSERT_TRUE(QDir().mkpath(Dir() + "/Archief"));
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
    ASSERT_TRUE(s.Dir1->isVisible());
    EXPECT_TRUE(s.Dir1->isEnabled());
    EXPECT_EQ(s.Label2->text(), "De backup komt in de map: " + QDir::toNativeSeparators(Dir() + "/DEMO"));
    EXPECT_EQ(s.BackupMap(), Dir());

    s.Dir1->setFocus();
    ASSERT_TRUE(ToontOnder(s, Dir(), Dir() + "/Archief"));
    const int hoog = s.Dir1->height();
    EXPECT_GT(hoog, 30); // opened upwards while it has the keyboard
    Toets(Qt::Key_Down);
    EXPECT_EQ(s.Dir1Model->filePath(s.Dir1->currentIndex()), Dir() + "/Archief");
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Label2->text(),
              "De backup komt in de map: " + QDir::toNativeSeparators(Dir() + "/Archief/DEMO"));
    EXPECT_TRUE(QApplication::focusWidget() == s.MSHFlexGrid1 ||
                QApplication::focusWidget() == s.clsmshflexgrid.EditBox());
    EXPECT_LT(s.Dir1->height(), hoog);

    Druk(s, B::Actie);
    Toets(Qt::Key_Return);
    EXPECT_EQ(Paneel3(), B::MeldingGemaakt);
    EXPECT_TRUE(Zips().isEmpty());
    const QStringList daar = QDir(Dir() + "/Archief/DEMO").entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(daar.size(), 1);
    EXPECT_NE(Unzip({"-t", Dir() + "/Archief/DEMO/" + daar[0]}), "FOUT");
    Toets(Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());

    auto& h = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    EXPECT_FALSE(h.Dir1->isEnabled());
    EXPECT_EQ(h.Label2->text(), "De backup komt uit de map: " + QDir::toNativeSeparators(Dir() + "/DEMO"));
}

// However deep the administrations' folder lies, the folder view shows the open folder's name in
// sight and the arrow keys walk the folders below it: a name past the view's edge was not drawn,
// and Down onto it left no folder chosen, so Enter kept the old one.
TEST_F(BackupSchermTest, TheFolderViewWalksTheFoldersOfADeepFolder) {
    QString programma = ProgramDir();
    for (int i = 0; i < 10; ++i)
        programma += QStringLiteral("/map-%1").arg(i);
    ASSERT_TRUE(BoekingTest::StartBoekhoudingMetAdministratie(programma, "DEMO"));
    const QString diep = programma + "/Database";
    ASSERT_TRUE(QDir().mkpath(diep + "/Archief"));
    ASSERT_TRUE(QDir().mkpath(diep + "/Zomer"));
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
    s.Dir1->setFocus();
    // The model reads the folder on a thread of its own and sorts what it read afterwards: the keys
    // wait until the view shows the three folders below it in their order.
    const auto onder = [&] {
        QStringList namen;
        const QModelIndex map = s.Dir1Model->index(diep);
        for (QModelIndex i = s.Dir1->indexBelow(map); i.isValid() && i.parent() == map; i = s.Dir1->indexBelow(i))
            namen << i.data().toString();
        return namen;
    };
    ASSERT_TRUE(WachtTot([&] {
        return s.Dir1->currentIndex() == s.Dir1Model->index(diep) && onder() == QStringList{"Archief", "DEMO", "Zomer"};
    })) << onder().join(' ').toStdString();
    EXPECT_TRUE(WachtTot([&] { return NaamInZicht(s); }))
        << s.Dir1->visualRect(s.Dir1->currentIndex()).left() << " of " << s.Dir1->viewport()->width();
    const struct {
        Qt::Key toets;
        QString map;
    } stappen[] = {
        {Qt::Key_Down, "/Archief"}, {Qt::Key_Down, "/DEMO"}, {Qt::Key_Down, "/Zomer"}, {Qt::Key_Up, "/DEMO"}};
    for (const auto& stap : stappen) {
        Toets(stap.toets);
        EXPECT_EQ(s.Dir1Model->filePath(s.Dir1->currentIndex()), diep + stap.map);
        // The model may still be reading the folder in the background; the view follows it.
        EXPECT_TRUE(WachtTot([&] { return NaamInZicht(s); })) << stap.map.toStdString();
    }
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Return);
    EXPECT_EQ(s.Label2->text(),
              "De backup komt in de map: " + QDir::toNativeSeparators(diep + "/Archief/DEMO"));
    EXPECT_EQ(s.BackupMap(), diep + "/Archief");
}

// Archives that unpack a few megabytes into a gigabyte: the one that says so is refused before
// anything is unpacked, the one that states a small size is stopped where its stated size ends.
// Either way in bounded memory and time, and the administration stays as it was.
TEST_F(BackupSchermTest, AnArchiveThatUnpacksIntoAGigabyteIsRefusedInBoundedMemoryAndTime) {
    SluitDatabase();
    const QByteArray live = LeesBestand(Pad("DEMO"));
    const QString zip = Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip";
    ASSERT_TRUE(MaakNullenZip(zip, "DEMO.db", qint64(1) << 30));
    EXPECT_LT(QFileInfo(zip).size(), qint64(8) << 20);
    // A disk with room for it: the size against the packed size refuses it, not the room.
    AdminBackup::VrijeRuimte = [](const QString&) { return qint64(1) << 40; };
    const Meting eerlijk = MeetTerugzetten(zip, Dir());
    EXPECT_FALSE(eerlijk.gelukt);
    EXPECT_TRUE(eerlijk.fout.contains("DEMO.db in het archief pakt uit tot 1024 MB")) << eerlijk.fout.toStdString();
    EXPECT_GE(eerlijk.groeiKb, 0);
    EXPECT_LT(eerlijk.groeiKb, 64 * 1024);
    EXPECT_LT(eerlijk.ms, 5000);
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);

    ASSERT_TRUE(ZetOpgegevenGrootte(zip, 2u << 20));
    const Meting gelogen = MeetTerugzetten(zip, Dir());
    EXPECT_FALSE(gelogen.gelukt);
    EXPECT_FALSE(gelogen.fout.isEmpty());
    EXPECT_GE(gelogen.groeiKb, 0);
    EXPECT_LT(gelogen.groeiKb, 64 * 1024);
    EXPECT_LT(gelogen.ms, 5000);
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
    EXPECT_EQ(QDir(Dir() + "/DEMO").entryList({"DEMO.db-*"}, QDir::Files), QStringList());
}

// A restore the disk has no room for says the disk is full and changes nothing; one the program's
// stop request (a logout: SIGTERM) reaches half-way ends there, the administration as it was, no
// work file left, and the request itself is then handled by the event loop.
TEST_F(BackupSchermTest, ARestoreWithoutRoomOrStoppedByALogoutLeavesTheAdministrationAsItWas) {
    SluitDatabase();
    const QByteArray live = LeesBestand(Pad("DEMO"));
    // An archive of a database with 3 MB that does not pack, so unpacking it takes several blocks.
    const QString groot = ScratchPath("groot.db");
    ASSERT_TRUE(QFile::copy(Pad("DEMO"), groot));
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(groot));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf='Café 🍞 Über'"));
        ASSERT_TRUE(db.Exec("CREATE TABLE Bijlage (inhoud BLOB)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Bijlage VALUES (randomblob(3145728))"));
    }
    const QString zip = Dir() + "/DEMO/DEMO_2020_01_01_10_00.zip";
    ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", LeesBestand(groot)}, {"D1.txt", "Nieuwe tekst"}}));
    const auto zoalsHetWas = [&] {
        EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
        EXPECT_FALSE(QFile::exists(Dir() + "/DEMO/D1.txt"));
        EXPECT_EQ(QDir(Dir() + "/DEMO").entryList({"DEMO.db-*", "*.txt.*"}, QDir::Files), QStringList());
    };

    AdminBackup::VrijeRuimte = [](const QString&) { return qint64(3) << 20; };
    auto u = AdminBackup::ZetTerug(zip, Dir());
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.fout.startsWith("de schijf is vol")) << u.fout.toStdString();
    zoalsHetWas();
    AdminBackup::Reset();

    int verzoeken = 0;
    platform::StopSignal::Install([&] { ++verzoeken; });
    int blokken = 0;
    AdminBackup::BlokHaak = [&] {
        if (++blokken == 1) ::raise(SIGTERM);
    };
    u = AdminBackup::ZetTerug(zip, Dir());
    const int blokkenBijStop = blokken;
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.fout.contains("afgebroken")) << u.fout.toStdString();
    EXPECT_EQ(blokkenBijStop, 1); // the block after the request was the last
    zoalsHetWas();
    EXPECT_TRUE(WachtTot([&] { return verzoeken == 1; }));
    platform::StopSignal::Uninstall();

    // Without the request the same archive goes back whole.
    AdminBackup::BlokHaak = nullptr;
    u = AdminBackup::ZetTerug(zip, Dir());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_EQ(LeesBestand(Pad("DEMO")), LeesBestand(groot));
    EXPECT_EQ(LeesBestand(Dir() + "/DEMO/D1.txt"), "Nieuwe tekst");
}

// A backup killed while libzip wrote it leaves its work file "<archive>.deel.XXXXXX"; the next
// backup removes it. The archive and the administration's files are its owner's only.
TEST_F(BackupSchermTest, AKilledBackupsWorkFileGoesAtTheNextOneAndBackupsAreTheOwnersOnly) {
    const mode_t oud = ::umask(022);
    const QString resten[] = {Dir() + "/DEMO/DEMO_2024_01_01_10_00.zip.deel.Ab3xZ9",
                              Dir() + "/DEMO/DEMO_2024_01_01_10_00.zip.deel"};
    for (const QString& rest : resten) {
        QFile f(rest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK half geschreven");
    }
    // A file of the user's own that only looks alike stays.
    QFile eigen(Dir() + "/DEMO/notities.deel.txt");
    ASSERT_TRUE(eigen.open(QIODevice::WriteOnly));
    eigen.close();
    const auto u = AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO",
                                           QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    for (const QString& rest : resten)
        EXPECT_FALSE(QFile::exists(rest)) << rest.toStdString();
    EXPECT_TRUE(QFile::exists(Dir() + "/DEMO/notities.deel.txt"));
    EXPECT_TRUE(platform::FileRights::IsPrivate(u.pad));
    EXPECT_EQ(QDir(Dir() + "/DEMO").entryList({"*.deel*"}, QDir::Files), QStringList{"notities.deel.txt"});

    // Restored, the administration's file is its owner's only as well.
    SluitDatabase();
    QFile(Pad("DEMO")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto terug = AdminBackup::ZetTerug(u.pad, Dir());
    ASSERT_TRUE(terug.gelukt) << terug.fout.toStdString();
    EXPECT_TRUE(platform::FileRights::IsPrivate(Pad("DEMO")));
    ::umask(oud);
}

TEST_F(BackupSchermTest, TheHiddenDeleteRemovesOnlyTheChosenArchiveAndItsRow) {
    const QDateTime moment(QDate(2025, 6, 1), QTime(10, 5));
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO", moment).gelukt);
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO", moment.addSecs(60))
                    .gelukt);
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    EXPECT_FALSE(s.Knop(B::Verwijderen)->isVisible()); // no key or click reaches it
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 3);
    NaarRij(s, 1);
    WisMelding();
    s.Command1_Click(B::Verwijderen);
    EXPECT_EQ(Paneel3(), B::MeldingVerwijderd);
    EXPECT_EQ(Zips(), QStringList({"DEMO_2025_06_01_10_06.zip"}));
    ASSERT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Kolom5), "06");
    EXPECT_TRUE(DatabaseVerbinding && DatabaseVerbinding->IsOpen());
    EXPECT_EQ(Regels(), 1);

    // An archive already gone elsewhere: nothing happens, nothing is said.
    ASSERT_TRUE(QFile::remove(Dir() + "/DEMO/DEMO_2025_06_01_10_06.zip"));
    WisMelding();
    s.Command1_Click(B::Verwijderen);
    EXPECT_EQ(Paneel3(), GeenMelding);
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);

    // The backup mode's row is the administration itself: never deleted.
    Druk(s, B::Afsluiten);
    auto& b = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreBackup");
    NaarRij(b, 1);
    WisMelding();
    b.Command1_Click(B::Verwijderen);
    EXPECT_TRUE(QFile::exists(Pad("DEMO")));
    EXPECT_EQ(Paneel3(), GeenMelding);
}

TEST_F(BackupSchermTest, TheSettingsScreensQuietBackupLandsWhereTheRestoreListsIt) {
    ASSERT_EQ(QFileInfo(HuidigeDatabaseDir).absoluteFilePath(), QFileInfo(Dir()).absoluteFilePath());
    WisMelding();
    ASSERT_TRUE(frmAdministratieKenmerken::MaakBackupAan());
    // The waiting text goes; a success adds no word of its own.
    EXPECT_FALSE(Paneel3().contains("backup", Qt::CaseInsensitive)) << Paneel3().toStdString();
    ASSERT_EQ(Zips().size(), 1);
    // The archive holds the administration as it stands, the open-marker cleared in the copy.
    const QString uit = ScratchPath("uitgepakt");
    QDir().mkpath(uit);
    ASSERT_NE(Unzip({"-o", Dir() + "/DEMO/" + Zips().front(), "-d", uit}), "FOUT");
    {
        platform::Database kopie;
        ASSERT_TRUE(kopie.Open(uit + "/DEMO.db"));
        EXPECT_EQ(kopie.Scalar("SELECT count(*) FROM TABELB").toInt(), 1);
        EXPECT_EQ(kopie.Scalar("SELECT MVorig FROM TABELA").toInt(), 0);
    }
    EXPECT_EQ(DatabaseVerbinding->Scalar("SELECT MVorig FROM TABELA").toInt(), 1);
    auto& s = OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    EXPECT_EQ(s.MSHFlexGrid1->Rows(), 2);
    EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Naam), "DEMO");
    Druk(s, B::Afsluiten);

    // Without a database folder to write in, the failure is said and nothing is left.
    const QString oud = HuidigeDatabaseDir;
    QFile blok(ScratchPath("geen-map"));
    ASSERT_TRUE(blok.open(QIODevice::WriteOnly));
    blok.close();
    HuidigeDatabaseDir = ScratchPath("geen-map") + "/Database";
    EXPECT_FALSE(frmAdministratieKenmerken::MaakBackupAan());
    HuidigeDatabaseDir = oud;
    EXPECT_TRUE(Paneel3().contains("NIET gemaakt")) << Paneel3().toStdString();
    EXPECT_EQ(Zips().size(), 1);
}

// The list's letters take the keyboard to the button they name, typed as a user types them
// (small letters as well as capitals), right after the screen opens from its menu item; Enter
// then presses that button.
TEST_F(BackupSchermTest, TheListsLettersGoToTheirButtonsInSmallLettersToo) {
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO",
                                        QDateTime(QDate(2025, 6, 1), QTime(10, 5)))
                    .gelukt);
    const struct {
        const char* item;
        QString tekst;
        int knop;
    } gevallen[] = {
        {"mnuInstellingenMutatieBestandBackUpenRestoreBackup", "a", B::Afsluiten},
        {"mnuInstellingenMutatieBestandBackUpenRestoreBackup", "A", B::Afsluiten},
        {"mnuInstellingenMutatieBestandBackUpenRestoreBackup", "b", B::Actie},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "r", B::Actie},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "m", B::Mailen},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "a", B::Afsluiten},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.item) + " " + g.tekst.toStdString());
        auto& s = OpenScherm(g.item);
        ASSERT_TRUE(QApplication::focusWidget() == s.MSHFlexGrid1 ||
                    QApplication::focusWidget() == s.clsmshflexgrid.EditBox());
        QTest::keyClicks(QApplication::focusWidget(), g.tekst);
        EXPECT_EQ(QApplication::focusWidget(), s.Knop(g.knop))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // no letter lands in the list
        EXPECT_EQ(s.MSHFlexGrid1->TextMatrix(1, B::Naam), "DEMO");
        if (g.knop == B::Afsluiten) {
            Toets(Qt::Key_Return);
            EXPECT_FALSE(s.isVisible());
        } else {
            s.Unload();
        }
    }
}

// "&Mailen" on an archive of the restore list opens the mail composer with every field, label
// and button inside it: the first row ("SMTP Server", "Verstuur") and the progress line under
// the status list were pushed past its edges.
TEST_F(BackupSchermTest, TheArchivesMailComposerHoldsAllItsFields) {
    SchermZicht::HoofdvensterOp(QSize(1280, 800));
    ASSERT_TRUE(AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO",
                                        QDateTime(QDate(2025, 6, 1), QTime(10, 5)))
                    .gelukt);
    OpenScherm("mnuInstellingenMutatieBestandBackUpenRestoreRestore");
    QTest::keyClicks(QApplication::focusWidget(), "m");
    Toets(Qt::Key_Return);
    auto* m = qobject_cast<Form*>(FormRegistry::FindByName("frmSendMail"));
    ASSERT_TRUE(m && m->isVisible());
    QStringList buiten;
    for (QWidget* w : m->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(m) && !m->rect().contains(w->geometry()))
            buiten << QStringLiteral("%1 (%2,%3 %4x%5)")
                          .arg(w->objectName())
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height());
    EXPECT_EQ(buiten.join(", ").toStdString(), "") << m->width() << "x" << m->height();
    // No label runs under a field: each shows its whole text beside it.
    QStringList onder;
    for (QLabel* l : m->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!l->isVisibleTo(m) || l->text().isEmpty()) continue;
        const QRect tekst(l->mapTo(m, l->contentsRect().topLeft()), l->contentsRect().size());
        const int breed = l->fontMetrics().horizontalAdvance(l->text());
        const QRect getoond = l->alignment() & Qt::AlignRight
                                  ? QRect(tekst.right() - breed + 1, tekst.top(), breed, tekst.height())
                                  : QRect(tekst.left(), tekst.top(), breed, tekst.height());
        for (QWidget* w : m->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != l && w->isVisibleTo(m) && Form::IsInvoer(w) && w->geometry().intersects(getoond))
                onder << l->text() + " onder " + w->objectName();
    }
    EXPECT_EQ(onder.join(", ").toStdString(), "");
    // Every text and box whole, the options frame's too (its user-name row was cut in half).
    EXPECT_EQ(TekstZicht::Ingekort(*m).join("\n").toStdString(), "");
    // With "Login" ticked the frame grows and shows the user-name and password rows whole.
    auto* login = m->findChild<QCheckBox*>("ckLogin");
    ASSERT_TRUE(login);
    QTest::mouseClick(login, Qt::LeftButton, {}, QPoint(8, login->height() / 2));
    ASSERT_TRUE(login->isChecked());
    EXPECT_TRUE(m->findChild<QLineEdit*>("txtUserName")->isVisible());
    EXPECT_EQ(TekstZicht::Ingekort(*m).join("\n").toStdString(), "");
    // The frame holds the whole screen.
    ASSERT_TRUE(m->SubWindow());
    EXPECT_GE(m->SubWindow()->contentsRect().height(), m->height());
    EXPECT_GE(m->SubWindow()->contentsRect().width(), m->width());
}

// Tab goes from the list to the controls under it as they stand, left to right (the folder view
// where it can be used, "&Afsluiten", the action, "&Mailen" where it can be pressed), and from
// the last of them back to the list; Shift+Tab in the list goes to that last one.
TEST_F(BackupSchermTest, TabWalksFromTheListAlongTheControlsUnderIt) {
    const auto inLijst = [](B& s) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == s.MSHFlexGrid1 || f == s.clsmshflexgrid.EditBox());
    };
    for (const char* item : {"mnuInstellingenMutatieBestandBackUpenRestoreBackup",
                             "mnuInstellingenMutatieBestandBackUpenRestoreRestore"}) {
        SCOPED_TRACE(item);
        auto& s = OpenScherm(item);
        ASSERT_TRUE(inLijst(s));
        const bool herstel = QString::fromLatin1(item).endsWith("Restore");
        const std::vector<QWidget*> volgorde =
            herstel ? std::vector<QWidget*>{s.Knop(B::Afsluiten), s.Knop(B::Actie), s.Knop(B::Mailen)}
                    : std::vector<QWidget*>{s.Dir1, s.Knop(B::Afsluiten), s.Knop(B::Actie)};
        for (QWidget* w : volgorde) {
            Toets(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
        }
        Toets(Qt::Key_Tab);
        EXPECT_TRUE(inLijst(s));
        Toets(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), volgorde.back());
        s.Unload();
    }
}

namespace {
// The files of a folder that were not in `voor`, with whether each that holds data is its
// owner's only (a swap's lock "-slot" names only the process that holds it).
QStringList NieuweBestanden(const QString& map, const QStringList& voor, bool* alleenEigen = nullptr) {
    QStringList uit;
    if (alleenEigen) *alleenEigen = true;
    for (const QString& f : QDir(map).entryList(QDir::Files, QDir::Name)) {
        if (voor.contains(f)) continue;
        uit << f;
        if (alleenEigen && !f.endsWith("-slot") && !platform::FileRights::IsPrivate(QDir(map).filePath(f)))
            *alleenEigen = false;
    }
    return uit;
}
} // namespace

// libzip writes the archive into a work file of its own ("<archive>.deel.XXXXXX"), from a copy of
// the books in a work folder ("archief-XXXXXX/DEMO.db"): under a mask that lets everybody read
// what is made, each is its owner's only while it is there.
TEST_F(BackupSchermTest, ABackupsWorkFilesAreTheOwnersOnlyWhileTheyAreWritten) {
    // Enough that does not pack for libzip to take a while over it.
    ASSERT_TRUE(DatabaseVerbinding->Exec("CREATE TABLE Bijlage (inhoud BLOB)"));
    ASSERT_TRUE(DatabaseVerbinding->Exec("INSERT INTO Bijlage VALUES (randomblob(16777216))"));
    const QString map = Dir() + "/DEMO";
    const mode_t oud = ::umask(022);
    std::atomic<bool> klaar{false};
    std::atomic<int> gezien{0}, open{0}, kopieGezien{0};
    std::thread kijker([&] {
        const auto kijk = [&](const QString& pad) {
            struct stat st {};
            if (::stat(QFile::encodeName(pad).constData(), &st) != 0) return false;
            ++gezien;
            if (st.st_mode & 077) ++open;
            return true;
        };
        while (!klaar) {
            for (const QString& f : QDir(map).entryList({"*.deel*"}, QDir::Files))
                kijk(QDir(map).filePath(f));
            for (const QString& w : QDir(map).entryList({"archief-*"}, QDir::Dirs))
                for (const QString& f : QDir(QDir(map).filePath(w)).entryList(QDir::Files))
                    if (kijk(QDir(map).filePath(w + "/" + f))) ++kopieGezien;
        }
    });
    const auto u = AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), map,
                                           QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    klaar = true;
    kijker.join();
    ::umask(oud);
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_GT(gezien.load(), 0);
    EXPECT_GT(kopieGezien.load(), 0);
    EXPECT_EQ(open.load(), 0);
    EXPECT_TRUE(platform::FileRights::IsPrivate(u.pad));
}

// Under a mask that lets everybody read what is made, a restore's work files (the database beside
// the live one, the texts beside theirs) are their owner's only while it runs, and so are the
// texts it put in place. One killed half-way leaves them; the next restore of that administration
// removes them, also one that is refused.
TEST_F(BackupSchermTest, ARestoresWorkFilesAreTheOwnersOnlyAndTheNextOneRemovesWhatAKilledOneLeft) {
    SluitDatabase();
    const QString map = Dir() + "/DEMO";
    const QString groot = ScratchPath("groot.db");
    ASSERT_TRUE(QFile::copy(Pad("DEMO"), groot));
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(groot));
        ASSERT_TRUE(db.Exec("CREATE TABLE Bijlage (inhoud BLOB)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Bijlage VALUES (randomblob(3145728))"));
    }
    const QString zip = map + "/DEMO_2020_01_01_10_00.zip";
    ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", LeesBestand(groot)}, {"D1.txt", "Nieuwe tekst 🍞"}}));
    const QStringList voor = QDir(map).entryList(QDir::Files, QDir::Name);
    const QByteArray live = LeesBestand(Pad("DEMO"));
    const mode_t oud = ::umask(022);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        AdminBackup::BlokHaak = [&] {
            if (!QFile::exists(platform::DatabaseFile::WorkPath(Pad("DEMO")))) return;
            bool eigen = false;
            const QStringList nieuw = NieuweBestanden(map, voor, &eigen);
            // the database's and the text's work files
            _exit(nieuw.filter("-slot").size() + 2 <= nieuw.size() && eigen ? 7 : 8);
        };
        AdminBackup::ZetTerug(zip, Dir());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "work files readable by others while the restore ran";
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
    EXPECT_FALSE(NieuweBestanden(map, voor).isEmpty());

    // The next restore is refused (no database in it), and clears up all the same.
    const QString zonder = map + "/DEMO_2020_01_02_10_00.zip";
    ASSERT_TRUE(MaakZip(zonder, {{"D1.txt", "x"}}));
    const auto geweigerd = AdminBackup::ZetTerug(zonder, Dir());
    EXPECT_FALSE(geweigerd.gelukt);
    EXPECT_EQ(NieuweBestanden(map, voor + QStringList{QFileInfo(zonder).fileName()}), QStringList());
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);

    // Restored whole, the new text is its owner's only.
    const auto u = AdminBackup::ZetTerug(zip, Dir());
    ::umask(oud);
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_EQ(LeesBestand(map + "/D1.txt"), "Nieuwe tekst 🍞");
    EXPECT_TRUE(platform::FileRights::IsPrivate(map + "/D1.txt"));
    EXPECT_TRUE(platform::FileRights::IsPrivate(Pad("DEMO")));
}

// Many entries each below the bound of one add up as one large one would: an archive of a few
// megabytes whose texts unpack to 160 MB is refused as a whole, in bounded memory, before anything
// is written; so is one that holds more than the disk has room for all together.
TEST_F(BackupSchermTest, AnArchiveOfManySmallEntriesIsRefusedAsAWholeAndWritesNothing) {
    SluitDatabase();
    const QString map = Dir() + "/DEMO";
    const QString zip = map + "/DEMO_2020_01_01_10_00.zip";
    const QByteArray nullen(8 << 20, '\0');
    std::vector<Entry> entries{{"DEMO.db", LeesBestand(Pad("DEMO"))}};
    for (int i = 0; i < 20; ++i)
        entries.push_back({QStringLiteral("N%1.txt").arg(i), nullen});
    ASSERT_TRUE(MaakZip(zip, entries));
    EXPECT_LT(QFileInfo(zip).size(), qint64(2) << 20);
    const QStringList voor = QDir(map).entryList(QDir::Files, QDir::Name);
    const QByteArray live = LeesBestand(Pad("DEMO"));

    AdminBackup::VrijeRuimte = [](const QString&) { return qint64(1) << 40; };
    const Meting m = MeetTerugzetten(zip, Dir());
    EXPECT_FALSE(m.gelukt);
    EXPECT_TRUE(m.fout.startsWith("het archief pakt uit tot 16")) << m.fout.toStdString();
    EXPECT_GE(m.groeiKb, 0);
    EXPECT_LT(m.groeiKb, 64 * 1024);
    EXPECT_EQ(QDir(map).entryList(QDir::Files, QDir::Name), voor);
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);

    // Texts that pack as texts do, each with room on the disk, all of them together without.
    std::vector<Entry> teksten{{"DEMO.db", LeesBestand(Pad("DEMO"))}};
    QByteArray tekst;
    for (int i = 0; tekst.size() < (1 << 20); ++i)
        tekst += QByteArray::number(i * 7919) + " Café 🍞\r\n";
    for (int i = 0; i < 4; ++i)
        teksten.push_back({QStringLiteral("T%1.txt").arg(i), tekst});
    ASSERT_TRUE(MaakZip(zip, teksten));
    AdminBackup::VrijeRuimte = [](const QString&) { return qint64(19) << 20; };
    const auto u = AdminBackup::ZetTerug(zip, Dir());
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.fout.startsWith("de schijf is vol")) << u.fout.toStdString();
    EXPECT_EQ(QDir(map).entryList(QDir::Files, QDir::Name), voor);
}

// Entries are counted as sizes are bounded: an archive of more tiny entries than an
// administration's backup holds is refused before a file is written, and so is one whose names
// hold a line break or another control character; names with accents and emoji are restored. A
// folder with more texts than a restore takes gets no backup that could not be restored.
TEST_F(BackupSchermTest, AnArchiveOfTooManyEntriesOrControlCharactersInANameIsRefusedWhole) {
    SluitDatabase();
    const QString map = Dir() + "/DEMO";
    const QString zip = map + "/DEMO_2020_01_01_10_00.zip";
    const QByteArray db = LeesBestand(Pad("DEMO"));
    const QByteArray live = db;
    std::vector<Entry> veel{{"DEMO.db", db}};
    for (int i = 0; i < AdminBackup::MaxEntries; ++i)
        veel.push_back({QStringLiteral("K%1.txt").arg(i), "x"});
    ASSERT_TRUE(MaakZip(zip, veel));
    const QStringList voor = QDir(map).entryList(QDir::Files, QDir::Name);
    QElapsedTimer t;
    t.start();
    auto u = AdminBackup::ZetTerug(zip, Dir());
    EXPECT_FALSE(u.gelukt);
    EXPECT_TRUE(u.fout.contains(QString::number(AdminBackup::MaxEntries + 1) + " bestanden"))
        << u.fout.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(QDir(map).entryList(QDir::Files, QDir::Name), voor);
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);

    for (const QString naam :
         {QString("regel\neinde.txt"), QString("terug\r.txt"), QString("tab\t.txt"), QString("del\x7f.txt"),
          QString::fromUtf8("c1\u0085.txt"), QString::fromUtf8("scheiding\u2028.txt")}) {
        SCOPED_TRACE(naam.toStdString());
        ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", db}, {"D1.txt", "goed"}, {naam, "slecht"}}));
        u = AdminBackup::ZetTerug(zip, Dir());
        EXPECT_FALSE(u.gelukt);
        EXPECT_TRUE(u.fout.contains("stuurteken")) << u.fout.toStdString();
        EXPECT_FALSE(u.fout.contains('\n'));
        EXPECT_EQ(QDir(map).entryList(QDir::Files, QDir::Name), voor);
        EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
    }

    const QString gezin = QString::fromUtf8("Gezin 👨‍👩‍👧 Zoë.txt");
    ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", db}, {"Café Über 🍞.txt", "Brood ✅"}, {gezin, "Één"}}));
    u = AdminBackup::ZetTerug(zip, Dir());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_EQ(LeesBestand(map + "/Café Über 🍞.txt"), "Brood ✅");
    EXPECT_EQ(LeesBestand(map + "/" + gezin), "Één");

    ASSERT_TRUE(OpenDatabase());
    for (int i = 0; i < AdminBackup::MaxEntries; ++i) {
        QFile f(map + QStringLiteral("/K%1.txt").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto backup = AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), map,
                                                QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    EXPECT_FALSE(backup.gelukt);
    EXPECT_TRUE(backup.fout.contains("hoogstens " + QString::number(AdminBackup::MaxEntries - 1)))
        << backup.fout.toStdString();
    EXPECT_EQ(QDir(map).entryList({"DEMO_2024*"}, QDir::Files), QStringList());
}

// A disk that fills while the database is unpacked says so in the system's words, and the
// administration stays as it was.
TEST_F(BackupSchermTest, ADiskThatFillsDuringTheUnpackIsNamed) {
    SluitDatabase();
    const QString map = Dir() + "/DEMO";
    const QString groot = ScratchPath("groot.db");
    ASSERT_TRUE(QFile::copy(Pad("DEMO"), groot));
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(groot));
        ASSERT_TRUE(db.Exec("CREATE TABLE Bijlage (inhoud BLOB)"));
        ASSERT_TRUE(db.Exec("INSERT INTO Bijlage VALUES (randomblob(3145728))"));
    }
    const QString zip = map + "/DEMO_2020_01_01_10_00.zip";
    ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", LeesBestand(groot)}, {"D1.txt", "Nieuwe tekst"}}));
    const QStringList voor = QDir(map).entryList(QDir::Files, QDir::Name);
    const QByteArray live = LeesBestand(Pad("DEMO"));
    const QString fout =
        MetKleineSchijf(qint64(1) << 20, [&] { return AdminBackup::ZetTerug(zip, Dir()).fout; });
    EXPECT_TRUE(fout.startsWith("de schijf is vol (")) << fout.toStdString();
    EXPECT_FALSE(fout.contains("Unknown")) << fout.toStdString();
    EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
    EXPECT_EQ(QDir(map).entryList(QDir::Files, QDir::Name), voor);
}

namespace {

// The administration as the user has it: the company in its settings and its two texts.
struct AdminStand {
    QString bedrijf;
    QByteArray klant, samenvatting;
    bool operator==(const AdminStand&) const = default;
};
std::ostream& operator<<(std::ostream& os, const AdminStand& s) {
    return os << s.bedrijf.toStdString() << " | " << s.klant.toStdString() << " | "
              << s.samenvatting.toStdString();
}

} // namespace

// A restore killed at any step, in the unpacking or in the swap itself, leaves the administration
// whole once it is opened again: its database and its texts all as before the restore, or all as
// the archive holds them, never the one with the other's texts; and no work file stays.
TEST_F(BackupSchermTest, ARestoreKilledAtAnyStepIsWhollyOldOrWhollyRestoredOnceOpened) {
    namespace bestand = platform::DatabaseFile;
    const QString map = Dir() + "/DEMO";
    const auto stand = [&] {
        return AdminStand{DatabaseVerbinding
                              ? DatabaseVerbinding->Scalar("SELECT Bedrijf FROM TABELA").toString()
                              : QString(),
                          LeesBestand(map + "/D10.txt"), LeesBestand(map + "/DEMO.txt")};
    };
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf='Café 🍞 Archief'"));
    const auto archief = AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), map,
                                                 QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    ASSERT_TRUE(archief.gelukt) << archief.fout.toStdString();
    const AdminStand terug = stand();
    ASSERT_TRUE(DatabaseVerbinding->Exec("UPDATE TABELA SET Bedrijf='Zoë Über BV ✅'"));
    SluitDatabase();
    const QByteArray nuDb = LeesBestand(Pad("DEMO"));
    const auto zetNu = [&] {
        QFile::remove(Pad("DEMO"));
        QFile db(Pad("DEMO"));
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write(nuDb);
        db.close();
        for (const char* tekst : {"/D10.txt", "/DEMO.txt"}) {
            QFile f(map + tekst);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("Na de backup 🍞 veranderd\r\n");
        }
    };
    zetNu();
    ASSERT_TRUE(OpenDatabase());
    const AdminStand nu = stand();
    ASSERT_NE(nu, terug);
    const QStringList voor = QDir(map).entryList(QDir::Files, QDir::Name);

    const struct {
        const char* geval;
        int stap; // a step of the swap, or -1: the first block unpacked
        bool hersteld;
    } gevallen[] = {
        {"unpacking", -1, false},
        {"built", int(bestand::Step::Built), false},
        {"ready", int(bestand::Step::Ready), true},
        {"one text placed", int(bestand::Step::CompanionPlaced), true},
        {"replaced", int(bestand::Step::Replaced), true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.geval);
        SluitDatabase();
        zetNu();
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            if (g.stap < 0) AdminBackup::BlokHaak = [] { _exit(9); };
            bestand::SetStepHook([&g](bestand::Step s) {
                if (int(s) == g.stap) _exit(9);
            });
            AdminBackup::ZetTerug(archief.pad, Dir());
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 9);
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(stand(), g.hersteld ? terug : nu);
        EXPECT_EQ(NieuweBestanden(map, voor), QStringList());
    }
}

// Run only as a child process by the test below: a second program beside a restore. It opens the
// administration named in the environment as the product opens it (waiting SUITE_KIND_WACHT ms for
// a restore that holds it), or with SUITE_KIND_DIRECT straight away, as a program that does not
// wait; books a line, says on its output what came of both, and keeps the file until a line comes
// on its input.
class TerugzetBuurKind : public SuiteTest {};
TEST_F(TerugzetBuurKind, DISABLED_OpenEnBoek) {
    const QString pad = qEnvironmentVariable("SUITE_KIND_DOEL");
    ASSERT_FALSE(pad.isEmpty());
    platform::DatabaseFile::SetFinishWaitMs(qEnvironmentVariableIntValue("SUITE_KIND_WACHT"));
    HuidigeDatabaseNaam = "DEMO";
    DatabaseVerbinding = std::make_unique<platform::Database>();
    const bool open = qEnvironmentVariableIsSet("SUITE_KIND_DIRECT")
                          ? DatabaseVerbinding->Open(pad)
                          : AdministratieOpenen::Open(pad) == OpenUitkomst::Geopend;
    const bool geboekt = BoekingTest::Voeg(*DatabaseVerbinding, {.regel = 77, .reken = 4000, .centen = 999});
    std::cout << "open=" << open << " geboekt=" << geboekt << " melding=" << Paneel3().toStdString()
              << std::endl;
    std::string regel;
    std::getline(std::cin, regel);
}

namespace {

// The line the program beside the restore wrote on its output ("open=... geboekt=... melding=...").
QString BuurVerslag(QProcess& k) {
    QByteArray uit;
    const auto regel = [&] {
        const qsizetype i = uit.indexOf("open=");
        return i >= 0 && uit.indexOf('\n', i) > i ? QString::fromUtf8(uit.mid(i, uit.indexOf('\n', i) - i))
                                                  : QString();
    };
    while (regel().isEmpty() && k.waitForReadyRead(60000))
        uit += k.readAllStandardOutput();
    return regel();
}

} // namespace

// A restore slower than another program's patience, its swap held back until that program has
// done its work. A program whose opening gave up waiting for the restore says so in Dutch and
// writes nothing, and the restore goes through; a program that opened the file without waiting
// while the archive was unpacked keeps what it wrote: the restore refuses its swap and says why.
TEST_F(BackupSchermTest, AProgramBesideASlowRestoreIsKeptOutOrTheRestoreRefusesItsSwap) {
    namespace bestand = platform::DatabaseFile;
    const auto archief = AdminBackup::MaakBackup(*DatabaseVerbinding, Pad("DEMO"), Dir() + "/DEMO",
                                                 QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    ASSERT_TRUE(archief.gelukt) << archief.fout.toStdString();
    SluitDatabase();
    const struct {
        const char* geval;
        bool direct;
        const char* verslag;
        bool teruggezet;
    } gevallen[] = {
        {"its opening waits", false,
         "open=0 geboekt=0 melding=De administratie DEMO wordt door een ander "
         "programma teruggezet of hersteld en is niet geopend.",
         true},
        {"it does not wait", true, "open=1 geboekt=1", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.geval);
        {
            platform::Database db;
            ASSERT_TRUE(db.Open(Pad("DEMO")));
            ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf='Na de backup 🍞'"));
        }
        QProcess buur;
        QString verslag;
        bestand::SetStepHook([&](bestand::Step s) {
            if (s != bestand::Step::Built) return;
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert("SUITE_KIND_DOEL", Pad("DEMO"));
            env.insert("SUITE_KIND_WACHT", "300");
            if (g.direct) env.insert("SUITE_KIND_DIRECT", "1");
            buur.setProcessEnvironment(env);
            buur.start(
                QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=TerugzetBuurKind.DISABLED_OpenEnBoek"});
            verslag = BuurVerslag(buur);
        });
        const auto u = AdminBackup::ZetTerug(archief.pad, Dir());
        bestand::SetStepHook({});
        buur.write("klaar\n");
        buur.closeWriteChannel();
        EXPECT_TRUE(buur.waitForFinished(30000));
        EXPECT_TRUE(verslag.startsWith(g.verslag)) << verslag.toStdString();
        EXPECT_EQ(u.gelukt, g.teruggezet) << u.fout.toStdString();
        EXPECT_EQ(Waarde("DEMO", "SELECT Bedrijf FROM TABELA").toString(),
                  g.teruggezet ? "Demo BV" : "Na de backup 🍞");
        // What the program beside it booked is in the administration, or it booked nothing.
        EXPECT_EQ(Waarde("DEMO", "SELECT count(*) FROM TABELB WHERE Regel = 77").toInt(), g.direct ? 1 : 0);
        if (!g.teruggezet) {
            EXPECT_EQ(u.fout,
                      "de administratie DEMO is tijdens het terugzetten door een ander programma geopend; "
                      "er is niets teruggezet");
        }
        EXPECT_EQ(QDir(Dir() + "/DEMO").entryList({"*-nieuw*", "*-klaar*", "*-bij-*", "*-slot"}, QDir::Files),
                  QStringList());
    }
}

// A text that cannot take its place (a folder of its name, a file that may not be written) makes
// the restore fail before anything changed: the database, the texts and the folder as they were.
TEST_F(BackupSchermTest, ARestoreWhoseTextCannotTakeItsPlaceChangesNothing) {
    const QString map = Dir() + "/DEMO";
    SluitDatabase();
    const QString zip = map + "/DEMO_2020_01_01_10_00.zip";
    const QString ander = ScratchPath("ander.db");
    ASSERT_TRUE(QFile::copy(Pad("DEMO"), ander));
    {
        platform::Database db;
        ASSERT_TRUE(db.Open(ander));
        ASSERT_TRUE(db.Exec("UPDATE TABELA SET Bedrijf='Café 🍞 Archief'"));
    }
    ASSERT_TRUE(MaakZip(zip, {{"DEMO.db", LeesBestand(ander)},
                              {"A1.txt", "Eerste 🍞"},
                              {"D10.txt", "Klant uit het archief"},
                              {"Z9.txt", "Laatste"}}));
    const QByteArray live = LeesBestand(Pad("DEMO"));
    const QByteArray klant = LeesBestand(map + "/D10.txt");
    for (const char* geval : {"folder", "read-only"}) {
        SCOPED_TRACE(geval);
        if (QByteArray(geval) == "folder") {
            ASSERT_TRUE(QDir().mkpath(map + "/Z9.txt"));
        } else {
            ASSERT_TRUE(QDir(map + "/Z9.txt").removeRecursively());
            ASSERT_TRUE(QFile::setPermissions(map + "/D10.txt", QFile::ReadOwner));
        }
        const QStringList voor =
            QDir(map).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        const auto u = AdminBackup::ZetTerug(zip, Dir());
        EXPECT_FALSE(u.gelukt);
        EXPECT_TRUE(u.fout.startsWith("het bestand ")) << u.fout.toStdString();
        EXPECT_TRUE(u.fout.endsWith(" kan niet worden teruggezet")) << u.fout.toStdString();
        EXPECT_EQ(LeesBestand(Pad("DEMO")), live);
        EXPECT_EQ(LeesBestand(map + "/D10.txt"), klant);
        EXPECT_FALSE(QFile::exists(map + "/A1.txt"));
        EXPECT_EQ(QDir(map).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), voor);
    }
    // Once the place is free and writable the same archive goes back whole.
    ASSERT_TRUE(QFile::setPermissions(map + "/D10.txt", QFile::ReadOwner | QFile::WriteOwner));
    const auto u = AdminBackup::ZetTerug(zip, Dir());
    ASSERT_TRUE(u.gelukt) << u.fout.toStdString();
    EXPECT_EQ(LeesBestand(Pad("DEMO")), LeesBestand(ander));
    EXPECT_EQ(LeesBestand(map + "/D10.txt"), "Klant uit het archief");
    EXPECT_EQ(LeesBestand(map + "/A1.txt"), "Eerste 🍞");
}

// A backup with room for the copy of the administration but not for its archive (a full USB
// stick) says the disk is full, in the words every write uses, and leaves no archive.
TEST_F(BackupSchermTest, ABackupTheDiskHasNoRoomForAsArchiveSaysTheDiskIsFull) {
    const QString kopie = ScratchPath("kopie.db");
    ASSERT_TRUE(DatabaseVerbinding->Exec("VACUUM INTO ?", {kopie}));
    const qint64 ruimte = QFileInfo(kopie).size();
    // A text beside it as large as the copy that does not pack: the archive is larger than the copy.
    QByteArray ruis(ruimte, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(ruis.data()), ruis.size() / 4);
    QFile tekst(Dir() + "/DEMO/D11.txt");
    ASSERT_TRUE(tekst.open(QIODevice::WriteOnly));
    ASSERT_EQ(tekst.write(ruis), ruis.size());
    tekst.close();
    SluitDatabase();
    const QString doel = ScratchPath("stick");
    ASSERT_TRUE(QDir().mkpath(doel));
    const QString fout = MetKleineSchijf(ruimte, [&] {
        platform::Database db;
        if (!db.Open(Pad("DEMO"))) return QStringLiteral("niet geopend");
        return AdminBackup::MaakBackup(db, Pad("DEMO"), doel, QDateTime(QDate(2024, 1, 2), QTime(9, 0))).fout;
    });
    EXPECT_TRUE(fout.startsWith("de schijf is vol (")) << fout.toStdString();
    EXPECT_EQ(QDir(doel).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}
