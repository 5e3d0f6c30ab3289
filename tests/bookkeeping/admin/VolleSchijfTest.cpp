// Every write path of the bookkeeping under a full disk: a disk with a fixed number of bytes of
// room (SQLite's files go through a file layer of the test's own, which refuses any write that
// would grow a file past that room, as a full disk does, journal included), and the write run
// once for each room from none up to what it needs. Each run that fails must leave the file as it
// was, every row of every table, sound, and say that the disk is full.
#include "bookkeeping/admin/AdminKenmerken.h"
#include "bookkeeping/admin/Beginbalans.h"
#include "bookkeeping/bookings/MutatieBestand.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/telebanking/TelebankTestHelpers.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "platform/DatabaseFile.h"
#include "support/VolleInodes.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sqlite3.h>

using namespace module1ext;

namespace {

// The room left on the disk in bytes; negative: no limit.
std::atomic<qint64> schijfRuimte{-1};
sqlite3_vfs* echteVfs = nullptr;

struct VolBestand {
    sqlite3_file basis;
    sqlite3_file* echt;
};
sqlite3_file* Echt(sqlite3_file* f) {
    return reinterpret_cast<VolBestand*>(f)->echt;
}
int VolWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 plek) {
    sqlite3_file* e = Echt(f);
    if (schijfRuimte.load() >= 0) {
        sqlite3_int64 grootte = 0;
        if (e->pMethods->xFileSize(e, &grootte) != SQLITE_OK) return SQLITE_IOERR_WRITE;
        const qint64 groei = plek + n - grootte;
        if (groei > 0) {
            if (groei > schijfRuimte.load()) return SQLITE_FULL;
            schijfRuimte -= groei;
        }
    }
    return e->pMethods->xWrite(e, buf, n, plek);
}
const sqlite3_io_methods volMethoden = {
    3,
    [](sqlite3_file* f) { return Echt(f)->pMethods->xClose(Echt(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 p) { return Echt(f)->pMethods->xRead(Echt(f), b, n, p); },
    VolWrite,
    [](sqlite3_file* f, sqlite3_int64 n) { return Echt(f)->pMethods->xTruncate(Echt(f), n); },
    [](sqlite3_file* f, int v) { return Echt(f)->pMethods->xSync(Echt(f), v); },
    [](sqlite3_file* f, sqlite3_int64* n) { return Echt(f)->pMethods->xFileSize(Echt(f), n); },
    [](sqlite3_file* f, int v) { return Echt(f)->pMethods->xLock(Echt(f), v); },
    [](sqlite3_file* f, int v) { return Echt(f)->pMethods->xUnlock(Echt(f), v); },
    [](sqlite3_file* f, int* v) { return Echt(f)->pMethods->xCheckReservedLock(Echt(f), v); },
    [](sqlite3_file* f, int op, void* a) { return Echt(f)->pMethods->xFileControl(Echt(f), op, a); },
    [](sqlite3_file* f) { return Echt(f)->pMethods->xSectorSize(Echt(f)); },
    [](sqlite3_file* f) { return Echt(f)->pMethods->xDeviceCharacteristics(Echt(f)); },
    [](sqlite3_file* f, int i, int n, int b, void volatile** p) {
        return Echt(f)->pMethods->xShmMap(Echt(f), i, n, b, p);
    },
    [](sqlite3_file* f, int o, int n, int v) { return Echt(f)->pMethods->xShmLock(Echt(f), o, n, v); },
    [](sqlite3_file* f) { Echt(f)->pMethods->xShmBarrier(Echt(f)); },
    [](sqlite3_file* f, int v) { return Echt(f)->pMethods->xShmUnmap(Echt(f), v); },
    [](sqlite3_file* f, sqlite3_int64 p, int n, void** u) { return Echt(f)->pMethods->xFetch(Echt(f), p, n, u); },
    [](sqlite3_file* f, sqlite3_int64 p, void* u) { return Echt(f)->pMethods->xUnfetch(Echt(f), p, u); },
};

int VolOpen(sqlite3_vfs*, const char* naam, sqlite3_file* f, int vlaggen, int* uit) {
    auto* v = reinterpret_cast<VolBestand*>(f);
    v->echt = reinterpret_cast<sqlite3_file*>(v + 1);
    const int rc = echteVfs->xOpen(echteVfs, naam, v->echt, vlaggen, uit);
    v->basis.pMethods = v->echt->pMethods ? &volMethoden : nullptr;
    return rc;
}

// The file layer with the limited room, the system's own one beneath it; made the default for
// every connection while it is in place (the program's own included).
sqlite3_vfs& VolleSchijfVfs() {
    static sqlite3_vfs vfs = [] {
        echteVfs = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = int(sizeof(VolBestand)) + echteVfs->szOsFile;
        v.mxPathname = echteVfs->mxPathname;
        v.zName = "volleschijf";
        v.xOpen = VolOpen;
        v.xDelete = [](sqlite3_vfs*, const char* n, int s) { return echteVfs->xDelete(echteVfs, n, s); };
        v.xAccess = [](sqlite3_vfs*, const char* n, int f, int* u) { return echteVfs->xAccess(echteVfs, n, f, u); };
        v.xFullPathname = [](sqlite3_vfs*, const char* n, int l, char* u) {
            return echteVfs->xFullPathname(echteVfs, n, l, u);
        };
        v.xDlOpen = [](sqlite3_vfs*, const char* n) { return echteVfs->xDlOpen(echteVfs, n); };
        v.xDlError = [](sqlite3_vfs*, int n, char* u) { echteVfs->xDlError(echteVfs, n, u); };
        v.xDlSym = [](sqlite3_vfs*, void* h, const char* n) { return echteVfs->xDlSym(echteVfs, h, n); };
        v.xDlClose = [](sqlite3_vfs*, void* h) { echteVfs->xDlClose(echteVfs, h); };
        v.xRandomness = [](sqlite3_vfs*, int n, char* u) { return echteVfs->xRandomness(echteVfs, n, u); };
        v.xSleep = [](sqlite3_vfs*, int n) { return echteVfs->xSleep(echteVfs, n); };
        v.xCurrentTime = [](sqlite3_vfs*, double* t) { return echteVfs->xCurrentTime(echteVfs, t); };
        v.xGetLastError = [](sqlite3_vfs*, int n, char* u) { return echteVfs->xGetLastError(echteVfs, n, u); };
        v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return echteVfs->xCurrentTimeInt64(echteVfs, t);
        };
        return v;
    }();
    return vfs;
}

// Every table's rows in rowid order and the schema, as plain text: what the file holds.
QStringList VolleSchijfInhoud(const QString& pad) {
    platform::Database d;
    if (!d.Open(pad)) return {"niet te openen: " + d.LastError()};
    QStringList uit;
    auto schema = d.Query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    while (schema && schema->next())
        uit << schema->value(0).toString() + " " + schema->value(1).toString() + " " + schema->value(2).toString();
    for (const QString& t : d.Tables()) {
        auto q = d.Query("SELECT * FROM " + platform::Schema::QuoteName(t) + " ORDER BY rowid");
        while (q && q->next()) {
            QStringList rij{t};
            for (int k = 0; k < q->record().count(); ++k)
                rij << (q->value(k).isNull() ? "NULL" : q->value(k).toString());
            uit << rij.join("|");
        }
    }
    uit << "integrity " + d.Scalar("PRAGMA integrity_check").toString();
    return uit;
}

// The first line where two contents part, for a failure's message.
QString VerschilTekst(const QStringList& voor, const QStringList& na) {
    for (qsizetype i = 0; i < std::max(voor.size(), na.size()); ++i)
        if (voor.value(i) != na.value(i)) return "voor: " + voor.value(i) + "\nna:   " + na.value(i);
    return {};
}

struct Schrijfpad {
    const char* naam;
    // Runs the write; false with the message the user reads in `melding`.
    std::function<bool(QString& melding)> schrijf;
};

} // namespace

class VolleSchijfTest : public TelebankTest {
  protected:
    void SetUp() override {
        TelebankTest::SetUp();
        BankDagboek("ING-BANK MT940", "NL69 INGB 0123 4567 89");
        ASSERT_TRUE(BoekingTest::Relatie(db(), "TABELD", 1023, "Café 🍞 Über"));
        ASSERT_TRUE(db().Exec("UPDATE TABELA SET MVorig = 0"));
        HuidigeMenuKnop = "menuknop1";
        StandaardRekeningJN = "J";
        // Accounts of the chart, so the year end finds every booked one.
        QList<qint64> rekeningen;
        auto q = db().Query("SELECT reken FROM TABELR WHERE reken >= 4000 ORDER BY reken LIMIT 5");
        while (q && q->next())
            rekeningen << q->value(0).toLongLong();
        q.reset();
        ASSERT_EQ(rekeningen.size(), 5);
        for (int i = 1; i <= 30; ++i) {
            BoekingTest::Lijn l{.regel = i, .reken = rekeningen[i % 5], .tegen = 1000, .centen = i * 137};
            l.oms = QString("Regel %1 café 🍞").arg(i);
            if (i % 7 == 0) {
                l.s = "VERKOO";
                l.soort = "F";
                l.reken = 1300;
                l.sub = "D";
                l.relat = 1023;
                l.faktuur = 100 + i;
            }
            ASSERT_TRUE(BoekingTest::Voeg(db(), l)) << db().LastError().toStdString();
        }
        // An opening-balance journal line, so the opening balance has something to rebuild.
        ASSERT_TRUE(BoekingTest::Voeg(db(), {.regel = 31, .s = "BAL", .soort = "B", .reken = 1000, .centen = 5000}));
        QByteArray mt940(":20:P240306000000001\r\n:25:NL69INGB0123456789EUR\r\n:28C:00000\r\n"
                         ":60F:C240304EUR1000,00\r\n");
        for (int i = 1; i <= 25; ++i) {
            const QString dag = QString("%1").arg(5 + i % 20, 2, 10, QChar('0'));
            mt940 += (":61:2403" + dag + "03" + dag + "D" + QString::number(i) + ",00NTRF\r\n" +
                      ":86:/REMI/USTD//Kosten " + QString::number(i) + " abonnement café/\r\n")
                         .toUtf8();
        }
        mt940 += ":62F:C240306EUR675,00\r\n";
        afschrift = Bestand("ing", "Afschrift.sta", mt940);

        pad = db().Path();
        DatabaseVerbinding->Close();
        sqlite3_vfs_register(&VolleSchijfVfs(), 1);
        referentie = ScratchPath("referentie.db");
        QFile::remove(referentie);
        ASSERT_TRUE(QFile::copy(pad, referentie));
    }

    void TearDown() override {
        schijfRuimte = -1;
        if (DatabaseVerbinding) DatabaseVerbinding->Close();
        sqlite3_vfs_register(echteVfs, 1);
        sqlite3_vfs_unregister(&VolleSchijfVfs());
        TelebankTest::TearDown();
    }

    // The administration as it was, opened again (the room is set around the write itself).
    void Herstel() {
        DatabaseVerbinding->Close();
        QFile::remove(pad);
        ASSERT_TRUE(QFile::copy(referentie, pad));
        ASSERT_TRUE(DatabaseVerbinding->Open(pad)) << DatabaseVerbinding->LastError().toStdString();
    }

    QString pad, referentie, afschrift;
};

TEST_F(VolleSchijfTest, EveryWritePathLeavesTheFileAsItWasAndSaysTheDiskIsFull) {
    mutatieboeken mb;
    const auto fout = [this](QString& m) {
        m = db().LastError();
        return false;
    };
    const std::vector<Schrijfpad> paden = {
        {"boeking opslaan",
         [&](QString& m) {
             HuidigDagboek = {"KAS", "N", "1000"};
             HuidigRekeningNummer = "4300";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigBedrag = *platform::Bedrag::Lees("121,00");
             HuidigBTWBedrag = *platform::Bedrag::Lees("21,00");
             HuidigeOmschrijving = "Boeking café 🍞";
             HuidigeBTWCode = 1;
             HuidigBTWRekening = 1701;
             HuidigePeriode = 3;
             HuidigRegelNummer = "2";
             return mb.InSertMutatieBoeken() || fout(m);
         }},
        {"boeking verwijderen", [&](QString& m) { return MutatieSql::VerwijderRegel(db(), "KAS", 1) || fout(m); }},
        {"factuur opslaan",
         [&](QString& m) {
             VolgendFactuurNummer = "125";
             HuidigFactuurNummer = "125";
             HuidigRekeningNummer = "1300";
             FactuurDebiteurNummer = 1023;
             AfleverDebiteurNummer = 1023;
             HuidigBedrag = {};
             HuidigeOmschrijving = "Levering maart";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigDagboek = {"VERKOO", "F", "1300", "F", "125"};
             FactuurKiezenDatum = "10-03-2024";
             HuidigePeriode = 3;
             return mb.MaakNieuweFactuur() || fout(m);
         }},
        {"bankimport",
         [&](QString& m) {
             const auto r = Telebank::Importeer(
                 db(), Opdracht(Telebank::Bank::ING, Telebank::Formaat::Mt940, afschrift, "NL69INGB0123456789"));
             m = r.melding;
             return r.soort == Telebank::Resultaat::Geboekt && r.geboekt > 0;
         }},
        {"beginbalans",
         [&](QString& m) {
             const auto h = BeginbalansOpbouw::MaakOpnieuw(db(), 2024);
             m = h.fout;
             return h.uitkomst == BeginbalansOpbouw::Herbouw::Uitkomst::Gemaakt;
         }},
        {"jaarafsluiting",
         [&](QString& m) {
             const auto r = MutatieBestand::Verplaats(db(), {1300, 1600});
             if (r.uitkomst == MutatieBestand::Uitkomst::OntbrekendeRekening) m = "rekening " + r.rekening;
             return r.uitkomst == MutatieBestand::Uitkomst::Gedaan || (m.isEmpty() && fout(m));
         }},
        {"instellingen",
         [&](QString& m) {
             AdminKenmerken k;
             if (!k.GetAdministratieKenmerken()) return fout(m);
             BedrijfsNaam = QString("Bakkerij café 🍞 ").repeated(4);
             return k.ReplaceAdminKenmerken() != nullptr || fout(m);
         }},
    };
    const QStringList voor = VolleSchijfInhoud(referentie);
    ASSERT_TRUE(voor.contains("integrity ok"));
    for (const auto& p : paden) {
        SCOPED_TRACE(p.naam);
        int mislukt = 0;
        bool gelukt = false;
        // Room in steps of half a page, so the disk fills at every page the write adds.
        for (qint64 vrij = 0; vrij < 2 << 20 && !gelukt; vrij += 2048) {
            SCOPED_TRACE(vrij);
            Herstel();
            QString melding;
            schijfRuimte = vrij;
            gelukt = p.schrijf(melding);
            schijfRuimte = -1;
            if (gelukt) break;
            ++mislukt;
            EXPECT_TRUE(melding.contains("De schijf is vol")) << melding.toStdString();
            EXPECT_EQ(db().TransactionDepth(), 0);
            EXPECT_FALSE(db().InTransaction());
            const QStringList na = VolleSchijfInhoud(pad);
            EXPECT_TRUE(na == voor) << VerschilTekst(voor, na).toStdString();
            if (na != voor) break;
        }
        // The write needed room, so the disk was full at least once; with room it goes through
        // and changes the file.
        EXPECT_TRUE(gelukt);
        EXPECT_GT(mislukt, 0);
        DatabaseVerbinding->Close();
        EXPECT_TRUE(VolleSchijfInhoud(pad) != voor);
        ASSERT_TRUE(DatabaseVerbinding->Open(pad));
    }
}

// A disk with bytes free and no file entry left (a real one, mounted for the test) refuses every
// new file: the database's journal, the bank import's work files, the archive's work folder, the
// lock of a file being made, a new database. Each says the disk is full, in the words of every
// write with the system's reason, never the engine's English, and leaves the books as they were.
TEST_F(VolleSchijfTest, ADiskWithoutRoomForANewFileSaysItIsFull) {
    mutatieboeken mb;
    const QString vol = QStringLiteral("De schijf is vol (%1).").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    const QString map = ScratchPath("geen-inodes");
    const QString kopie = map + "/Boeken.db";
    const QStringList voor = VolleSchijfInhoud(referentie);
    // Opens the administration's copy on the full disk.
    const auto opVolleSchijf = [&](const QString&) {
        DatabaseVerbinding->Close();
        return QFile::copy(referentie, kopie) && DatabaseVerbinding->Open(kopie);
    };
    const auto eigenSchijf = [&](const QString&) {
        Herstel();
        return true;
    };
    // What a road gives: the message, and whether the books it wrote to are as they were.
    const auto boeken = [&](const QString& melding) {
        DatabaseVerbinding->Close();
        return melding + "\n" + (VolleSchijfInhoud(kopie) == voor ? "gelijk" : "anders");
    };
    const struct {
        const char* naam;
        std::function<bool(const QString&)> bereid;
        std::function<QString()> werk;
        QString melding; // what the user reads, exactly or (ending in "...") as its start
    } wegen[] = {
        {"factuur opslaan", opVolleSchijf,
         [&] {
             VolgendFactuurNummer = "125";
             HuidigFactuurNummer = "125";
             HuidigRekeningNummer = "1300";
             FactuurDebiteurNummer = 1023;
             AfleverDebiteurNummer = 1023;
             HuidigBedrag = {};
             HuidigeOmschrijving = "Levering maart café 🍞";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigDagboek = {"VERKOO", "F", "1300", "F", "125"};
             FactuurKiezenDatum = "10-03-2024";
             HuidigePeriode = 3;
             return boeken(mb.MaakNieuweFactuur() ? QString("opgeslagen") : db().LastError());
         },
         vol + "\ngelijk"},
        {"boeking opslaan", opVolleSchijf,
         [&] {
             HuidigDagboek = {"KAS", "N", "1000"};
             HuidigRekeningNummer = "4300";
             HuidigeBoekingsDatum = "15-03-2024";
             HuidigBedrag = *platform::Bedrag::Lees("121,00");
             HuidigBTWBedrag = *platform::Bedrag::Lees("21,00");
             HuidigeOmschrijving = "Boeking Über 🍞";
             HuidigeBTWCode = 1;
             HuidigBTWRekening = 1701;
             HuidigePeriode = 3;
             HuidigRegelNummer = "2";
             return boeken(mb.InSertMutatieBoeken() ? QString("opgeslagen") : db().LastError());
         },
         vol + "\ngelijk"},
        {"bankimport",
         [&](const QString& m) {
             Herstel();
             return QFile::copy(afschrift, m + "/Afschrift.sta");
         },
         [&] {
             return Telebank::Importeer(db(), Opdracht(Telebank::Bank::ING, Telebank::Formaat::Mt940,
                                                       map + "/Afschrift.sta", "NL69INGB0123456789"))
                 .melding;
         },
         "De werkbestanden in " + QDir::toNativeSeparators(map) + " zijn niet te schrijven: de schijf is vol (" +
             QString::fromLocal8Bit(std::strerror(ENOSPC)) + "); er is niets geboekt."},
        {"archief naast de administratie", eigenSchijf,
         [&] {
             QString fout;
             return MutatieBestand::MaakArchief(db(), db().Path(), map + "/Boeken-2024.zip", &fout) ? "gemaakt"
                                                                                                   : fout;
         },
         QStringLiteral("de schijf is vol (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))},
        {"database vervangen", eigenSchijf,
         [&] {
             const auto u = platform::DatabaseFile::Replace(map + "/Nieuw.db", [](const QString& werk, QString* f) {
                 return platform::DatabaseFile::FillNew(werk, [](platform::Database&) { return true; }, f);
             });
             return u.ok() ? "vervangen" : u.error;
         },
         "De database " + QDir::toNativeSeparators(map + "/Nieuw.db") +
             " kan niet worden gemaakt of vervangen: de schijf is vol (" +
             QString::fromLocal8Bit(std::strerror(ENOSPC)) + ")."},
        {"nieuwe database", eigenSchijf,
         [&] {
             platform::Database d;
             return d.Open(map + "/Nieuw.db", platform::Database::OpenMode::CreateIfMissing) ? "geopend"
                                                                                              : d.LastError();
         },
         vol},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.naam);
        const VolleInodesUit u = MetVolleInodes(map, w.bereid, w.werk);
        if (!u.gemaakt) GTEST_SKIP() << "this machine cannot mount a disk without file entries: "
                                     << u.uit.toStdString();
        EXPECT_EQ(u.uit.toStdString(), w.melding.toStdString());
        for (const char* engels : {"unable to open", "database file", "readonly", "disk I/O"})
            EXPECT_FALSE(u.uit.contains(engels)) << engels;
    }
    // The child's disk went with it: nothing of it is left in the folder.
    EXPECT_TRUE(QDir(map).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
