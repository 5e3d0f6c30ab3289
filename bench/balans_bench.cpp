// The booking screen's Enter in the description column over a 200,000-line administration, from
// the key to the grid ready (line stored, journal balance, account totals, line count shown):
// (a) a new line at the journal's end, (b) a line inserted between the first lines of a journal
// whose lines come first, so that every later line of the table moves up, (c) a change of a
// stored line. Beside each, the bare SQLite floor: the same statements in one transaction on the
// same file through SQLite's own API. And ten new lines saved one after the other, from the keys
// to the grid ready. REGELS in the environment sets another number of lines (the journal on
// screen keeps its 50, or all when fewer), so that the saves can be timed in a small
// administration beside a large one.
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBalans1New.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/bookings/module1ext_Grootboek.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace module1ext;
using K = frmBalans1New;

namespace {

const int AantalRegels = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("REGELS", &ok);
    return ok && n >= 2 ? n : 200000;
}();
const int KasRegels = std::min(50, AantalRegels); // the journal on screen: lines 1 to 50, all others come after

struct Omgeving {
    QTemporaryDir map;
    QString pad;
    sqlite3* kaal = nullptr;
    frmBalans1New* scherm = nullptr;

    Omgeving() {
        QDir(map.path()).mkpath("programma/Database/BENCH");
        QDir(map.path()).mkpath("settings");
        platform::ProgramFolder::SetPath(map.filePath("programma"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, map.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        platform::MessageService::SetScripted(true);
        pad = AdminDatabase::DatabasePad(map.filePath("programma/Database"), "BENCH", "BENCH");
        AdminDatabase::MaakBestand(pad);
        {
            platform::Database db;
            db.Open(pad);
            AdminUpgrade::PasDatabaseAan(db, "BENCH");
            db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                    "Faktuur, "
                    "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                    "SELECT 3, iif(i <= ?, 'KAS', 'MEMORI'), 'N', i, "
                    "iif(i <= ?, 4300, 4000 + (i * 7919) % 150 * 10), iif(i <= ?, 1000, 0), '', 0, 0, "
                    "date('2024-01-01', '+' || (i * 365 / ?) || ' days'), (i * 7919) % 200001 - 100000, "
                    "'Boeking ' || i, 0, 0, 0, 0, 0, 0 FROM n",
                    {AantalRegels, KasRegels, KasRegels, KasRegels, AantalRegels});
        }
        auto& m = MDIForm1::Instance();
        m.Tag = TagBoekhouding;
        m.ToonMenuItems();
        m.show();
        IsIngelogd = true;
        BoekingsPeriodeVan = PeriodeVanDatum = "01-01-2024";
        BoekingsPeriodeTot = PeriodeTotDatum = "31-12-2024";
        AdminBoekjaar = "2024";
        DatabaseVerbinding = std::make_unique<platform::Database>();
        DatabaseVerbinding->Open(pad);
        sqlite3_open_v2(QFile::encodeName(pad).constData(), &kaal, SQLITE_OPEN_READWRITE, nullptr);
        HuidigeMenuKnop = "menuknop1";
        HuidigDagboek = {"KAS", "N", "1000", "0"};
        MenuRoute::ToonScherm(QString(SchermNaam::frmBalans1New));
        scherm = dynamic_cast<frmBalans1New*>(MenuRoute::Scherm(QString(SchermNaam::frmBalans1New)));
    }
};

Omgeving& omgeving() {
    static Omgeving o;
    return o;
}

void kaal(const QString& sql) {
    sqlite3_exec(omgeving().kaal, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}
qint64 kaalGetal(const QString& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(omgeving().kaal, sql.toUtf8().constData(), -1, &s, nullptr);
    qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return n;
}

// Fills row `rij` as typed and puts the cursor in its description, ready for Enter.
void typRij(int rij, bool nieuw) {
    auto* s = omgeving().scherm;
    auto* g = s->MSHFlexGrid1;
    g->SetRow(rij);
    const QStringList cellen{nieuw ? QString() : g->TextMatrix(rij, 0),
                             "4300",
                             "Kantoorkosten",
                             "0",
                             "0",
                             "0",
                             "15-03-2024",
                             "121,00",
                             "0",
                             "0,00",
                             "Kantoorartikelen"};
    GridRegelWaarden.clear();
    for (int c = 0; c < cellen.size(); ++c) {
        GridRegelWaarden << g->TextMatrix(rij, c);
        g->SetTextMatrix(rij, c, cellen[c]);
    }
    HuidigeActie = "Wijzigen";
    HuidigeKolom = K::Omschrijving;
    GridKolomIndex = K::Omschrijving;
    g->SetCol(K::Omschrijving);
    s->clsmshflexgrid.fg_EnterCell();
    s->clsmshflexgrid.EditBox()->setFocus();
}

void enter() {
    QTest::keyClick(omgeving().scherm->clsmshflexgrid.EditBox(), Qt::Key_Return);
}

// Back to the journal as it was (not timed): the line taken out, the later lines back down.
void zetTerug(qint64 regel) {
    kaal(QStringLiteral("DELETE FROM TABELB WHERE Regel=%1; UPDATE TABELB SET Regel=Regel-1 WHERE Regel>%1")
             .arg(regel));
    omgeving().scherm->ToonBoekingsRegels();
}

void BM_SchermNieuwAanHetEind(benchmark::State& state) {
    auto& o = omgeving();
    o.scherm->ToonBoekingsRegels();
    for (auto _ : state) {
        state.PauseTiming();
        typRij(o.scherm->MSHFlexGrid1->Rows() - 1, true);
        state.ResumeTiming();
        enter();
        state.PauseTiming();
        if (kaalGetal("SELECT count(*) FROM TABELB") != AantalRegels + 1) state.SkipWithError("not stored");
        zetTerug(AantalRegels + 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchermNieuwAanHetEind)->Unit(benchmark::kMillisecond);

void BM_SchermTussenvoegen(benchmark::State& state) {
    auto& o = omgeving();
    o.scherm->ToonBoekingsRegels();
    for (auto _ : state) {
        state.PauseTiming();
        o.scherm->MSHFlexGrid1->AddItem(QString(), 2); // an empty row between lines 1 and 2
        typRij(2, true);
        state.ResumeTiming();
        enter();
        state.PauseTiming();
        if (kaalGetal("SELECT Reken FROM TABELB WHERE Regel=2") != 4300 ||
            kaalGetal("SELECT count(*) FROM TABELB") != AantalRegels + 1)
            state.SkipWithError("not stored");
        zetTerug(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchermTussenvoegen)->Unit(benchmark::kMillisecond);

void BM_SchermWijzigen(benchmark::State& state) {
    auto& o = omgeving();
    o.scherm->ToonBoekingsRegels();
    for (auto _ : state) {
        state.PauseTiming();
        typRij(10, false);
        state.ResumeTiming();
        enter();
        state.PauseTiming();
        if (kaalGetal("SELECT Bedrag FROM TABELB WHERE Regel=10") != 12100) state.SkipWithError("not stored");
        o.scherm->ToonBoekingsRegels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SchermWijzigen)->Unit(benchmark::kMillisecond);

// Ten new lines at the journal's end, one after the other, each typed and saved with Enter; the
// ten taken out again on the program's own connection outside the timing. The screen opens from
// the booking menu, which computes the period's totals first.
void BM_TienSchermOpslagen(benchmark::State& state) {
    auto& o = omgeving();
    frmBoekhouding::BepalenCenDSubAdminRekening();
    PeriodeCijfers::Bereken(*DatabaseVerbinding, QDate(2024, 1, 1), QDate(2024, 12, 31), CenDSubAdminRekening);
    o.scherm->ToonBoekingsRegels();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            state.PauseTiming();
            typRij(o.scherm->MSHFlexGrid1->Rows() - 1, true);
            state.ResumeTiming();
            enter();
        }
        state.PauseTiming();
        if (kaalGetal("SELECT count(*) FROM TABELB") != AantalRegels + 10) state.SkipWithError("not stored");
        DatabaseVerbinding->Exec("DELETE FROM TABELB WHERE Regel > ?", {AantalRegels});
        o.scherm->ToonBoekingsRegels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TienSchermOpslagen)->Unit(benchmark::kMillisecond);

// The floor: what the store, the balance and the totals send, in one transaction.
void kaalNaSchrijven(qint64 vorige) {
    kaal("SELECT sum(coalesce(Bedrag,0)+coalesce(BTW_BEDRAG,0)) FROM TABELB WHERE DB_Soort<>'N' AND "
         "DB_Soort<>'F' "
         "AND Reken=1000 AND Datum BETWEEN '2024-01-01' AND '2024-12-31'");
    const qint64 saldo =
        -kaalGetal("SELECT sum(coalesce(Bedrag,0)+coalesce(BTW_BEDRAG,0)) FROM TABELB WHERE S='KAS' "
                   "AND DB_Soort='N' AND Tegen_REKE=1000 AND Datum BETWEEN '2024-01-01' AND "
                   "'2024-12-31'");
    kaalGetal("SELECT bedrag FROM TABELR WHERE reken=1000");
    kaal(QStringLiteral("UPDATE TABELR SET bedrag=%1 WHERE reken=1000").arg(saldo));
    kaal("UPDATE TABELR SET bedrag=(SELECT coalesce(sum(Bedrag),0) FROM TABELB WHERE DB_Soort<>'B' AND "
         "Reken=TABELR.reken)-(SELECT coalesce(sum(BTW_BEDRAG),0) FROM TABELB WHERE DB_Soort<>'B' AND "
         "((SubAdmin='D' AND Reken=1300) OR (SubAdmin='C' AND Reken=1600)) AND BTW_REK=TABELR.reken) "
         "WHERE reken IN (SELECT BTW_REK FROM TABELW WHERE BTW_ID BETWEEN 1 AND 8)");
    kaal("UPDATE TABELR SET bedrag=(SELECT coalesce(sum(coalesce(Bedrag,0)),0) FROM TABELB WHERE Reken=4300) "
         "WHERE reken=4300");
    if (vorige != 4300)
        kaal(
            QStringLiteral("UPDATE TABELR SET bedrag=(SELECT coalesce(sum(coalesce(Bedrag,0)),0) FROM TABELB "
                           "WHERE Reken=%1) WHERE reken=%1")
                .arg(vorige));
    benchmark::DoNotOptimize(kaalGetal("SELECT count(*) FROM TABELB"));
}

void kaalInvoegen(qint64 regel) {
    kaal(QStringLiteral(
             "INSERT INTO TABELB (S, DB_Soort, Regel, periode, Reken, Tegen_REKE, SubAdmin, Relat, "
             "Faktuur, KOSTPLAATS, Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, Art_Nummer, "
             "DICHT) VALUES ('KAS','N',%1,3,4300,1000,'',0,0,0,'2024-03-15',12100,'Kantoorartikelen',0,0,"
             "0,0,0)")
             .arg(regel));
}

void BM_KaalNieuwAanHetEind(benchmark::State& state) {
    omgeving();
    for (auto _ : state) {
        kaal("BEGIN IMMEDIATE");
        const qint64 n = kaalGetal("SELECT coalesce(max(Regel),0) FROM TABELB") + 1;
        kaal(QStringLiteral("UPDATE TABELB SET Regel=Regel+1 WHERE Regel>=%1").arg(n));
        kaalInvoegen(n);
        kaalNaSchrijven(0);
        kaal("COMMIT");
        state.PauseTiming();
        zetTerug(n);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KaalNieuwAanHetEind)->Unit(benchmark::kMillisecond);

void BM_KaalTussenvoegen(benchmark::State& state) {
    omgeving();
    for (auto _ : state) {
        kaal("BEGIN IMMEDIATE");
        kaalGetal("SELECT Regel FROM TABELB WHERE Regel=1");
        kaal("UPDATE TABELB SET Regel=Regel+1 WHERE Regel>=2");
        kaal("INSERT INTO TABELB (S, DB_Soort, Art_Nummer, DICHT, periode, Reken, Tegen_REKE, SubAdmin, "
             "Relat, "
             "Faktuur, KOSTPLAATS, Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, Regel) SELECT S, "
             "DB_Soort, Art_Nummer, 0, 3, 4300, 1000, '', 0, 0, 0, '2024-03-15', 12100, 'Kantoorartikelen', "
             "0, 0, 0, 2 "
             "FROM TABELB WHERE Regel=1 LIMIT 1");
        kaalNaSchrijven(0);
        kaal("COMMIT");
        state.PauseTiming();
        zetTerug(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KaalTussenvoegen)->Unit(benchmark::kMillisecond);

void BM_KaalWijzigen(benchmark::State& state) {
    omgeving();
    for (auto _ : state) {
        kaal("BEGIN IMMEDIATE");
        kaal("UPDATE TABELB SET periode=3, Reken=4300, Tegen_REKE=1000, SubAdmin='', Relat=0, Faktuur=0, "
             "KOSTPLAATS=0, Datum='2024-03-15', Bedrag=12100, Omschrijv='Kantoorartikelen', BTW_CODE=0, "
             "BTW_REK=0, "
             "BTW_BEDRAG=0 WHERE Regel=10");
        kaalNaSchrijven(4300);
        kaal("COMMIT");
    }
}
BENCHMARK(BM_KaalWijzigen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Brookvaltimers");
    QApplication::setApplicationName("Bench");
    Samenstelling::Boekhouding();
    platform::ProcessState::ResetAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close(omgeving().kaal);
    platform::ProcessState::ResetAll();
    return 0;
}
