// The booking store over 200,000 generated booking lines: saving a line at the end and in the
// middle (the later 100,000 lines shift up), and the mutation search's query (every line of the
// booking period by date, run on every key), each beside the bare SQLite statements doing the
// same work on the same file through SQLite's own API; and ten lines saved as the booking screen
// saves them. REGELS in the environment sets another number of lines, so that the same saves can
// be timed in a small administration beside a large one.
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdministratieOpenen.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "bookkeeping/vat/module1ext_BTW.h"
#include "shell/module1ext.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace module1ext;

namespace {

const int AantalRegels = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("REGELS", &ok);
    return ok && n >= 2 ? n : 200000;
}();
const int Midden = AantalRegels / 2;

struct Bestand {
    QTemporaryDir map;
    QString pad;
    sqlite3* kaal = nullptr; // the bare connection to the same file
    Bestand() {
        pad = map.filePath("BENCH.db");
        AdminDatabase::MaakBestand(pad);
        {
            platform::Database db;
            db.Open(pad);
            AdminUpgrade::PasDatabaseAan(db, "BENCH");
            // One journal, 150 accounts; the lines are booked through the year 2024 in date order, as
            // bookings are mostly entered.
            db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                    "Faktuur, "
                    "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                    "SELECT 1 + i % 12, 'KAS', 'N', i, 1000 + (i * 7919) % 150, 1000, '', 0, i / 3, "
                    "date('2024-01-01', '+' || (i * 365 / ?) || ' days'), (i * 7919) % 200001 - 100000, "
                    "'Boeking ' || i, 0, 0, 0, 0, 0, 0 FROM n",
                    {AantalRegels, AantalRegels});
        }
        DatabaseVerbinding = std::make_unique<platform::Database>();
        DatabaseVerbinding->Open(pad);
        sqlite3_open_v2(QFile::encodeName(pad).constData(), &kaal, SQLITE_OPEN_READWRITE, nullptr);
        BoekingsPeriodeVan = "01-01-2024";
        BoekingsPeriodeTot = "31-12-2024";
        CenDSubAdminRekening = PeriodeCijfers::VerzamelRekeningen(*DatabaseVerbinding);
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

// The booking screen's line: a cash line of 121,00 with 21,00 VAT.
void zetLijn(const QString& regel) {
    HuidigDagboek = {"KAS", "N", "1000"};
    HuidigRegelNummer = regel;
    HuidigRekeningNummer = "4300";
    HuidigeBoekingsDatum = "15-03-2024";
    HuidigBedrag = platform::Bedrag::Centen(12100);
    HuidigBTWBedrag = platform::Bedrag::Centen(2100);
    HuidigeSubAdmin.clear();
    HuidigRelatieNummer = 0;
    HuidigFactuurNummer = "17";
    HuidigeOmschrijving = "Kantoorartikelen";
    HuidigeBTWCode = 1;
    HuidigBTWRekening = 1701;
}

void kaal(const char* sql) {
    sqlite3_exec(bestand().kaal, sql, nullptr, nullptr, nullptr);
}

// The same insert as the store's, prepared and bound by hand.
void kaalInvoegen(sqlite3_int64 regel) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        bestand().kaal,
        "INSERT INTO TABELB (S, DB_Soort, Regel, periode, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
        "KOSTPLAATS, Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, Art_Nummer, DICHT) "
        "VALUES ('KAS','N',?,3,4300,1000,'',0,17,0,'2024-03-15',10000,'Kantoorartikelen',1,1701,2100,0,0)",
        -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, regel);
    sqlite3_step(s);
    sqlite3_finalize(s);
}

// Puts the table back as it was before a save at `regel` (not timed).
void zetTerug(qint64 regel) {
    kaal(QStringLiteral("DELETE FROM TABELB WHERE Regel=%1; UPDATE TABELB SET Regel=Regel-1 WHERE Regel>%1")
             .arg(regel)
             .toUtf8()
             .constData());
}

void BM_OpslaanAanHetEind(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    for (auto _ : state) {
        zetLijn("");
        if (!mb.InSertMutatieBoeken())
            state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
        state.PauseTiming();
        zetTerug(AantalRegels + 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpslaanAanHetEind)->Unit(benchmark::kMillisecond);

// One line saved bare at the end of the table in its own transaction; its line number.
sqlite3_int64 kaalAanHetEind() {
    kaal("BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(bestand().kaal, "SELECT coalesce(max(Regel),0) FROM TABELB", -1, &s, nullptr);
    sqlite3_step(s);
    const sqlite3_int64 n = sqlite3_column_int64(s, 0) + 1;
    sqlite3_finalize(s);
    kaalInvoegen(n);
    kaal("COMMIT");
    return n;
}

void BM_KaalAanHetEind(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        const sqlite3_int64 n = kaalAanHetEind();
        state.PauseTiming();
        zetTerug(n);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KaalAanHetEind)->Unit(benchmark::kMillisecond);

void BM_OpslaanInHetMidden(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    for (auto _ : state) {
        zetLijn(QString::number(Midden));
        if (!mb.InSertMutatieBoeken())
            state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
        state.PauseTiming();
        zetTerug(Midden);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpslaanInHetMidden)->Unit(benchmark::kMillisecond);

void BM_KaalInHetMidden(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        kaal("BEGIN IMMEDIATE");
        kaal(QStringLiteral("UPDATE TABELB SET Regel=Regel+1 WHERE Regel>=%1")
                 .arg(Midden)
                 .toUtf8()
                 .constData());
        kaalInvoegen(Midden);
        kaal("COMMIT");
        state.PauseTiming();
        zetTerug(Midden);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KaalInHetMidden)->Unit(benchmark::kMillisecond);

// The mutation search's query on one key: every line of the booking period by date, walked to
// the end, reading what its list shows.
// Ten lines saved one after the other at the end of the journal, each as the booking screen saves
// it: the line, the journal's balance on its contra account and the touched accounts' totals, in
// one transaction. Nearly every line of the administration is of this journal. The ten lines are
// taken out again on the same connection outside the timing.
void BM_TienOpslagen(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    // The screen opens from the booking menu, which computes the period's totals (the benchmarks
    // before wrote through another connection, whose lines this one did not see).
    PeriodeCijfers::Bereken(*DatabaseVerbinding, QDate(2024, 1, 1), QDate(2024, 12, 31), CenDSubAdminRekening);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            zetLijn("");
            VorigRekeningNummer = HuidigRekeningNummer;
            platform::Transaction tx(*DatabaseVerbinding);
            if (!mb.InSertMutatieBoeken() || !frmBoekhouding::BerekenDagboeksaldo(nullptr) ||
                !frmBoekhouding::PasGrootBoekRekeningenaan(nullptr) || !tx.Commit())
                state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
        }
        state.PauseTiming();
        DatabaseVerbinding->Exec("DELETE FROM TABELB WHERE Regel > ?", {AantalRegels});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TienOpslagen)->Unit(benchmark::kMillisecond);

// The same ten saves right after a start: the administration opened anew (a new connection, as the
// next start of the program opens it) as the previous session left it, its last change followed
// by the account totals; the first of the ten is the first save after the start. Outside the
// timing the ten lines go again, the totals following as after a deletion on the screen.
void BM_TienOpslagenNaStart(benchmark::State& state) {
    const QString pad = bestand().pad;
    mutatieboeken mb;
    const auto volgOp = [] {
        zetLijn("");
        VorigRekeningNummer = HuidigRekeningNummer;
        platform::Transaction tx(*DatabaseVerbinding);
        return frmBoekhouding::BerekenDagboeksaldo(nullptr) && frmBoekhouding::PasGrootBoekRekeningenaan(nullptr) &&
               tx.Commit();
    };
    if (!volgOp()) state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
    for (auto _ : state) {
        state.PauseTiming();
        if (AdministratieOpenen::Open(pad) != OpenUitkomst::Geopend) state.SkipWithError("not opened");
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i) {
            zetLijn("");
            VorigRekeningNummer = HuidigRekeningNummer;
            platform::Transaction tx(*DatabaseVerbinding);
            if (!mb.InSertMutatieBoeken() || !frmBoekhouding::BerekenDagboeksaldo(nullptr) ||
                !frmBoekhouding::PasGrootBoekRekeningenaan(nullptr) || !tx.Commit())
                state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
        }
        state.PauseTiming();
        if (!DatabaseVerbinding->Exec("DELETE FROM TABELB WHERE Regel > ?", {AantalRegels}) || !volgOp())
            state.SkipWithError(DatabaseVerbinding->LastError().toUtf8().constData());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TienOpslagenNaStart)->Unit(benchmark::kMillisecond);

// Its floor: the ten lines inserted bare, each in its own transaction.
void BM_KaalTienOpslagen(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            kaalAanHetEind();
        }
        state.PauseTiming();
        kaal(QStringLiteral("DELETE FROM TABELB WHERE Regel > %1").arg(AantalRegels).toUtf8().constData());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KaalTienOpslagen)->Unit(benchmark::kMillisecond);

void BM_MutatieZoeken(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    HuidigeMenuKnop = "menuknop33";
    for (auto _ : state) {
        auto c = mb.LeesMutatieBoeken({"KAS", "N", "1000", "", ""});
        const int r = c->Index("Regel"), d = c->Index("Datum"), b = c->Index("Bedrag"),
                  o = c->Index("Omschrijv");
        qint64 n = 0;
        while (c->Next()) {
            n += c->Int(r);
            benchmark::DoNotOptimize(c->Date(d));
            benchmark::DoNotOptimize(c->Amount(b));
            benchmark::DoNotOptimize(c->Text(o));
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MutatieZoeken)->Unit(benchmark::kMillisecond);

// What one key costs when the list is filled as it scrolls: the query and its first screen of
// 40 lines (the cursor streams, so nothing waits for the other lines).
void BM_MutatieZoekenEersteScherm(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    HuidigeMenuKnop = "menuknop33";
    for (auto _ : state) {
        auto c = mb.LeesMutatieBoeken({"KAS", "N", "1000", "", ""});
        const int r = c->Index("Regel"), d = c->Index("Datum"), b = c->Index("Bedrag"), o = c->Index("Omschrijv");
        for (int i = 0; i < 40 && c->Next(); ++i) {
            benchmark::DoNotOptimize(c->Int(r));
            benchmark::DoNotOptimize(c->Date(d));
            benchmark::DoNotOptimize(c->Amount(b));
            benchmark::DoNotOptimize(c->Text(o));
        }
    }
}
BENCHMARK(BM_MutatieZoekenEersteScherm)->Unit(benchmark::kMillisecond);

// One key of the mutation search as the block read serves it: a screenful of 40 lines, first
// from the start, then from a line in the middle of the period (where a scrolled list goes on).
void BM_MutatieZoekenBlok(benchmark::State& state) {
    bestand();
    mutatieboeken mb;
    std::optional<mutatieboeken::ZoekPlek> na;
    if (state.range(0) == 1) {
        auto c = mb.LeesMutatieZoekenBlok(std::nullopt, 100000);
        const int d = c->Index("Datum"), r = c->Index("blokrij");
        while (c->Next())
            na = mutatieboeken::ZoekPlek{c->Date(d).toString(Qt::ISODate), c->Int(r)};
    }
    for (auto _ : state) {
        auto c = mb.LeesMutatieZoekenBlok(na, 40);
        const int r = c->Index("Regel"), d = c->Index("Datum"), b = c->Index("Bedrag"), o = c->Index("Omschrijv");
        int n = 0;
        while (c->Next()) {
            ++n;
            benchmark::DoNotOptimize(c->Int(r));
            benchmark::DoNotOptimize(c->Date(d));
            benchmark::DoNotOptimize(c->Amount(b));
            benchmark::DoNotOptimize(c->Text(o));
        }
        if (n != 40) state.SkipWithError("block not full");
    }
}
BENCHMARK(BM_MutatieZoekenBlok)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KaalMutatieZoeken(benchmark::State& state) {
    bestand();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            bestand().kaal,
            "SELECT * FROM TABELB WHERE Datum BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY Datum", -1, &s,
            nullptr);
        qint64 n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            n += sqlite3_column_int64(s, 3);
            benchmark::DoNotOptimize(sqlite3_column_text(s, 9));
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 10));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 11));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_KaalMutatieZoeken)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseVerbinding.reset();
    sqlite3_close(bestand().kaal);
    return 0;
}
