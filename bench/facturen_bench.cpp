// Invoicing over 200,000 booking lines of 20,000 invoices (FACTUREN sets another number) (a debtor line, two VAT lines and seven
// article lines each), through the screens as a user works them:
// (a) a free-text line saved at the end of an invoice: Enter in the line editor's VAT column, from
//     the key to the grid ready (line, VAT lines, debtor line, period, account totals, the grid
//     read again);
// (b) the same line inserted in the middle of an invoice in the middle of the table, so that the
//     100,000 later lines move up;
// (c) the invoice list "Facturen Bekijken" opened from its menu item, to the grid ready.
// Beside each, its floor: the statements the product sent in that step, recorded once from
// SQLite's own trace with their bound values, run again through SQLite's own API on the same file
// (every row stepped and every column read), in the same order and the same transactions, on a
// connection given the product's temporary tables and triggers (neemTijdelijkOver). Between timed
// saves each connection sets the invoice back itself (zetTerug).
// The floor keeps every statement prepared between replays, as the least work for the same rows
// (VLOER_OPNIEUW prepares each anew at every replay: see speelAf).
// With PROFIEL set in the environment the floors print each statement's time (where time goes) and
// name a statement that fails; the timed saves print theirs too, as SQLite ends each, both with the
// steps each statement took, so that the two lists can be laid side by side. With NIEUW set, the
// recorded save prints each statement it prepared anew rather than ran kept.
// Under callgrind with --collect-atstart=no, only the timed steps are counted (the save's Enter
// and its floor's replay), each written out as a part of its own (one save a part), so that the
// instructions of one save can be set beside its floor's: steadier than times on a shared machine.
#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/module1ext_Boekingen.h"
#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/invoices/frmFactuurBekijkenNew.h"
#include "bookkeeping/invoices/frmFactuurenArtikelenNew.h"
#include "bookkeeping/invoices/module1ext_Facturen.h"
#include "platform/FlexGrid.h"
#include "platform/MessageService.h"
#include "platform/ProcessState.h"
#include "platform/ProgramFolder.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Product.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <valgrind/callgrind.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace module1ext;
using E = frmFactuurenArtikelenNew;

namespace {

// FACTUREN in the environment sets another number of invoices (at least 2), so that the same save
// can be timed in a small administration beside a large one.
const int AantalFacturen = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("FACTUREN", &ok);
    return ok && n >= 2 ? n : 20000;
}();
constexpr int RegelsPerFactuur = 10; // debtor line, VAT lines of codes 1 and 2, seven article lines
const int AantalRegels = AantalFacturen * RegelsPerFactuur;
const qint64 Factuur = AantalFacturen / 2; // the invoice on screen, in the middle of the table
const qint64 EersteRegel = (Factuur - 1) * RegelsPerFactuur + 1; // its debtor line
constexpr int TussenRij = 4; // the grid row the insert goes above (the fourth article line)

struct Omgeving {
    QTemporaryDir map;
    QString pad;
    sqlite3* kaal = nullptr;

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
            db.Exec("UPDATE TABELW SET BTW_PERC12=21 WHERE BTW_ID=1");
            db.Exec("UPDATE TABELW SET BTW_PERC12=9 WHERE BTW_ID=2");
            db.Exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO TABELD (num, naam, adres, pc, plaats, sleutel_1, c_aanmanen, bet_termij) "
                "SELECT i, 'Debiteur ' || i, 'Straat ' || i, '1234 AB', 'Plaats', 'DEBITEUR' || i, 'N', 30 "
                "FROM n");
            // Two articles of 10.00 at code 1 on each article line: 20.00, VAT 4.20.
            const QString artikel = *FactuurOmschrijving::PakArtikel({2000, 10000, 0, 1});
            db.Exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                "r AS (SELECT i, (i - 1) / ? + 1 AS f, (i - 1) % ? AS k FROM n), "
                "d AS (SELECT i, f, k, date('2024-01-01', '+' || ((f - 1) * 366 / ?) || ' days') AS dat, "
                "1 + f % 1000 AS rel FROM r) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, "
                "DICHT) "
                "SELECT CAST(strftime('%m', dat) AS INTEGER), 'FAKTUU', 'F', i, "
                "CASE k WHEN 0 THEN 1300 WHEN 1 THEN 1701 WHEN 2 THEN 1702 ELSE 8101 END, 0, "
                "CASE k WHEN 0 THEN 'D' WHEN 1 THEN '' WHEN 2 THEN '' ELSE 'F' END, rel, f, dat, "
                "CASE k WHEN 0 THEN 16940 WHEN 1 THEN -2940 WHEN 2 THEN 0 ELSE -2000 END, "
                "CASE k WHEN 0 THEN 'Levering ' || f WHEN 1 THEN '' WHEN 2 THEN '' ELSE ? END, "
                "CASE k WHEN 0 THEN rel WHEN 1 THEN 0 WHEN 2 THEN 0 ELSE 1 END, "
                "CASE k WHEN 0 THEN 0 WHEN 2 THEN 2 ELSE 1 END, "
                "CASE k WHEN 0 THEN 0 WHEN 2 THEN 1702 ELSE 1701 END, 0, 0, 0 FROM d",
                {AantalRegels, RegelsPerFactuur, RegelsPerFactuur, AantalFacturen, artikel});
        }
        auto& m = MDIForm1::Instance();
        m.Tag = TagBoekhouding;
        m.ToonMenuItems();
        m.resize(1200, 900);
        m.show();
        QApplication::setActiveWindow(&m);
        IsIngelogd = true;
        BoekingsPeriodeVan = PeriodeVanDatum = "01-01-2024";
        BoekingsPeriodeTot = PeriodeTotDatum = "31-12-2024";
        AdminBoekjaar = "2024";
        HuidigeDatabaseDir = map.filePath("programma/Database");
        HuidigeDatabaseNaam = AdministratieMap = "BENCH";
        DatabaseVerbinding = std::make_unique<platform::Database>();
        DatabaseVerbinding->Open(pad);
        sqlite3_open_v2(QFile::encodeName(pad).constData(), &kaal, SQLITE_OPEN_READWRITE, nullptr);
        // BENCH_PRAGMA (statements, ';' between) runs on the bare connection once it is open, to
        // weigh a connection setting of the product's (its map of the file) against the floor.
        for (const QString& p : qEnvironmentVariable("BENCH_PRAGMA").split(';', Qt::SkipEmptyParts))
            sqlite3_exec(kaal, p.toUtf8().constData(), nullptr, nullptr, nullptr);
        // BENCH_PRAGMA_BEIDE runs on both connections, the product's and the bare one: with
        // "PRAGMA synchronous=OFF" it weighs the save's own work without the wait for the disk,
        // which on a shared disk is most of a save's time and varies the most.
        const QVariant h = DatabaseVerbinding->Handle().driver()->handle();
        for (const QString& p : qEnvironmentVariable("BENCH_PRAGMA_BEIDE").split(';', Qt::SkipEmptyParts))
            for (sqlite3* db : {kaal, *static_cast<sqlite3* const*>(h.constData())})
                sqlite3_exec(db, p.toUtf8().constData(), nullptr, nullptr, nullptr);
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
    const qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return n;
}

// --- the product's statements, recorded through SQLite's trace -----------------------------------

std::vector<std::string>* opname = nullptr;
// With NIEUW set, the statements of the connection before a recording: a statement run that is
// not among them was prepared during the step, and is printed (what a save parses anew).
std::set<sqlite3_stmt*>* bestaand = nullptr;

// The SQLite handle under the product's connection.
sqlite3* productHandle() {
    const QVariant h = DatabaseVerbinding->Handle().driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

int trace(unsigned type, void*, void* p, void* x) {
    if (type != SQLITE_TRACE_STMT || !opname) return 0;
    const char* tekst = static_cast<const char*>(x);
    if (tekst && tekst[0] == '-' && tekst[1] == '-') return 0; // a trigger's body, not a statement
    if (char* volledig = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
        if (bestaand && !bestaand->count(static_cast<sqlite3_stmt*>(p)))
            fprintf(stderr, "nieuw: %.400s\n", QString::fromUtf8(volledig).simplified().toUtf8().constData());
        opname->emplace_back(volledig);
        sqlite3_free(volledig);
    }
    return 0;
}

// The statements `stap` sends through the product's connection, with their values.
std::vector<std::string> neemOp(const std::function<void()>& stap) {
    std::vector<std::string> uit;
    sqlite3* h = productHandle();
    std::set<sqlite3_stmt*> voor;
    if (qEnvironmentVariableIsSet("NIEUW")) {
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            voor.insert(s);
        bestaand = &voor;
    }
    opname = &uit;
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, trace, nullptr);
    stap();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    opname = nullptr;
    bestaand = nullptr;
    return uit;
}

// The floor: the recorded statements on the bare connection, every row stepped, every column read.
// Each statement is prepared once and run again at every replay (the replays run the same texts):
// the floor pays no statement's parsing and planning at all, as a save whose every statement took
// its values as parameters would not. With VLOER_OPNIEUW set, each is prepared anew at every
// replay, to weigh what preparing costs.
void speelAf(const std::vector<std::string>& statements) {
    sqlite3* h = omgeving().kaal;
    static const bool profiel = qEnvironmentVariableIsSet("PROFIEL");
    static auto* bewaard =
        qEnvironmentVariableIsSet("VLOER_OPNIEUW") ? nullptr : new std::map<std::string, sqlite3_stmt*>;
    for (const auto& sql : statements) {
        QElapsedTimer tijd;
        tijd.start();
        struct Melder {
            QElapsedTimer& t;
            const std::string& sql;
            ~Melder() {
                if (profiel)
                    fprintf(stderr, "%8.2f ms  %.400s\n", t.nsecsElapsed() / 1e6,
                            QString::fromStdString(sql).simplified().toUtf8().constData());
            }
        } melder{tijd, sql};
        sqlite3_stmt* s = nullptr;
        if (bewaard) {
            auto& b = (*bewaard)[sql];
            if (!b) sqlite3_prepare_v2(h, sql.c_str(), -1, &b, nullptr);
            s = b;
        } else {
            sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr);
        }
        if (!s) {
            if (profiel) fprintf(stderr, "FOUT prepare: %s\n", sqlite3_errmsg(h));
            continue;
        }
        int r = SQLITE_ROW;
        while ((r = sqlite3_step(s)) == SQLITE_ROW)
            for (int c = 0, n = sqlite3_column_count(s); c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
        if (profiel && r != SQLITE_DONE) fprintf(stderr, "FOUT step: %s\n", sqlite3_errmsg(h));
        if (profiel) fprintf(stderr, "%8d stappen ", sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1));
        if (bewaard)
            sqlite3_reset(s);
        else
            sqlite3_finalize(s);
    }
}

// With PROFIEL, each statement of the product's timed step as SQLite ends it: its time, the
// virtual machine's steps it took (the rows it touched) and its text, in the floor's layout.
int meldTijd(unsigned type, void*, void* p, void* x) {
    if (type != SQLITE_TRACE_PROFILE) return 0;
    auto* s = static_cast<sqlite3_stmt*>(p);
    char* tekst = sqlite3_expanded_sql(s);
    fprintf(stderr, "%8d stappen %8.2f ms  %.400s\n", sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1),
            *static_cast<const sqlite3_int64*>(x) / 1e6,
            QString::fromUtf8(tekst ? tekst : "").simplified().toUtf8().constData());
    sqlite3_free(tekst);
    return 0;
}

// With PROFIEL, what a step asked of the connection's page cache: pages found there, read into it
// and written, printed once the step is done.
struct PaginaTeller {
    sqlite3* h;
    int voor[3] = {};
    static constexpr int Soorten[3] = {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS, SQLITE_DBSTATUS_CACHE_WRITE};
    explicit PaginaTeller(sqlite3* db) : h(db) {
        for (int i = 0; i < 3; ++i) {
            int hoog = 0;
            sqlite3_db_status(h, Soorten[i], &voor[i], &hoog, 0);
        }
    }
    void meld(const char* wie) const {
        int na[3] = {};
        for (int i = 0; i < 3; ++i) {
            int hoog = 0;
            sqlite3_db_status(h, Soorten[i], &na[i], &hoog, 0);
        }
        fprintf(stderr, "%s: pagina's gevonden %d, gelezen %d, geschreven %d\n", wie, na[0] - voor[0], na[1] - voor[1],
                na[2] - voor[2]);
    }
};

// --- the line editor ------------------------------------------------------------------------------

bool wacht(const std::function<bool()>& klaar, int ms = 5000) {
    QDeadlineTimer t(ms);
    while (!klaar() && !t.hasExpired()) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
    return klaar();
}

void toets(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
}
void typ(const QString& tekst) {
    for (QChar c : tekst)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The editor opened on the invoice as the invoice choice opens it.
E& openEditor() {
    if (Form* e = MenuRoute::Scherm(QString(SchermNaam::frmFactuurenArtikelenNew)); e && e->IsLoaded())
        e->Unload();
    HuidigeMenuKnop = "menuknop1";
    HuidigFactuurNummer = QString::number(Factuur);
    VolgendFactuurNummer = HuidigFactuurNummer;
    HuidigRelatieNummer = 1 + Factuur % 1000;
    FactuurKiezenRegelNummer = EersteRegel;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(omgeving().kaal,
                       QStringLiteral("SELECT strftime('%d-%m-%Y', Datum) FROM TABELB WHERE Regel=%1")
                           .arg(EersteRegel)
                           .toUtf8()
                           .constData(),
                       -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        FactuurKiezenDatum = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    MenuRoute::ToonScherm(QString(SchermNaam::frmFactuurenArtikelenNew));
    auto& e = FormRegistry::Get<E>();
    wacht([&] { return e.isVisible(); });
    return e;
}

// A free-text line typed in the current (empty) row up to its VAT column, as a user does: F5, the
// text, Enter, the revenue account from the list, the amount, the code. The Enter that saves it
// is left to the caller.
bool typVrijeRegel(E& e) {
    toets(Qt::Key_F5);
    if (!wacht([&] { return e.MSHFlexGrid1->Col() == E::Artikelen; })) return false;
    typ("Montage");
    toets(Qt::Key_Return);
    if (!wacht([&] { return QApplication::focusWidget() == e.Rekeningen(); })) return false;
    int rij = 1;
    while (rij < e.Rekeningen()->Rows() && e.Rekeningen()->TextMatrix(rij, 0) != "8001")
        ++rij;
    e.Rekeningen()->SetRow(rij);
    toets(Qt::Key_Return);
    if (e.MSHFlexGrid1->Col() != E::Bedrag) return false;
    typ("50");
    toets(Qt::Key_Return);
    if (e.MSHFlexGrid1->Col() != E::BTW) return false;
    typ("1");
    return true;
}

// The invoice as it was before a line was saved at `regel` (not timed): the line out, the later
// lines back down, the debtor and VAT lines' amounts as before. It goes through the connection
// whose save is timed next, as a user's saves follow each other on the product's own connection:
// a change through another connection would make the timed one find the file changed and set up
// its map and page cache again before the save, a cost no user pays between two saves of their
// own. The product and its floor are reset alike, each through its own connection.
void zetTerug(qint64 regel, sqlite3* via) {
    sqlite3_exec(via,
                 QStringLiteral("BEGIN; DELETE FROM TABELB WHERE Regel=%1; "
                                "UPDATE TABELB SET Regel=Regel-1 WHERE Regel>%1; "
                                "UPDATE TABELB SET Bedrag=16940 WHERE Regel=%2; "
                                "UPDATE TABELB SET Bedrag=-2940 WHERE Regel=%3; COMMIT")
                     .arg(regel)
                     .arg(EersteRegel)
                     .arg(EersteRegel + 1)
                     .toUtf8()
                     .constData(),
                 nullptr, nullptr, nullptr);
}

// One save: the editor opened, the line typed in the empty last row (a) or in a row inserted
// above grid row `TussenRij` (b), all not timed; `enter` times the Enter that saves it.
bool bereidVoor(bool tussen, E*& scherm) {
    E& e = openEditor();
    scherm = &e;
    if (tussen) {
        while (e.MSHFlexGrid1->Row() > TussenRij)
            toets(Qt::Key_Up);
        toets(Qt::Key_Insert);
        if (e.MSHFlexGrid1->Row() != TussenRij || !e.MSHFlexGrid1->TextMatrix(TussenRij, E::Regel).isEmpty())
            return false;
    }
    return typVrijeRegel(e);
}

qint64 doelRegel(bool tussen) {
    return tussen ? EersteRegel + 3 + TussenRij - 1 : AantalRegels + 1;
}

bool opgeslagen(bool tussen) {
    const qint64 n = doelRegel(tussen);
    return kaalGetal("SELECT count(*) FROM TABELB") == AantalRegels + 1 &&
           kaalGetal(QStringLiteral("SELECT Bedrag FROM TABELB WHERE Regel=%1 AND Reken=8001 AND Faktuur=%2")
                         .arg(n)
                         .arg(Factuur)) == -5000;
}

void regelOpslaan(benchmark::State& state, bool tussen) {
    omgeving();
    for (auto _ : state) {
        state.PauseTiming();
        E* e = nullptr;
        if (!bereidVoor(tussen, e)) {
            state.SkipWithError("the line could not be typed");
            break;
        }
        static const bool profiel = qEnvironmentVariableIsSet("PROFIEL");
        if (profiel) sqlite3_trace_v2(productHandle(), SQLITE_TRACE_PROFILE, meldTijd, nullptr);
        const PaginaTeller paginas(productHandle());
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        toets(Qt::Key_Return);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
        state.PauseTiming();
        if (profiel) {
            sqlite3_trace_v2(productHandle(), 0, nullptr, nullptr);
            paginas.meld("product");
        }
        if (!opgeslagen(tussen) || e->MSHFlexGrid1->Row() != e->MSHFlexGrid1->Rows() - 1) {
            fprintf(stderr, "count %lld row %d/%d col %d panel '%s' max %lld\n",
                    kaalGetal("SELECT count(*) FROM TABELB"), e->MSHFlexGrid1->Row(), e->MSHFlexGrid1->Rows(),
                    e->MSHFlexGrid1->Col(), qPrintable(MDIForm1::Instance().PanelTekst(3)),
                    kaalGetal("SELECT max(Regel) FROM TABELB"));
            state.SkipWithError("not stored");
            break;
        }
        zetTerug(doelRegel(tussen), productHandle());
        state.ResumeTiming();
    }
}

// The product's connection holds temporary tables and triggers of its own (the account totals'
// log: triggers on the line table that note each changed line, the tables they note it in), made
// once when it first works out totals; the statements of a save read and write them, and every
// change of a line fires the triggers. The bare connection is given the same, with their rows as
// they stand, so that the floor does the work a save must do: without them its replay skipped
// those statements (no such table) and changed lines without the triggers. Done once, after the
// recording; from then on the floor's own statements keep them as the product's keep its own.
void neemTijdelijkOver() {
    sqlite3* bron = productHandle();
    sqlite3* doel = omgeving().kaal;
    struct Object {
        std::string soort, naam, sql;
    };
    std::vector<Object> objecten;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(bron, "SELECT type, name, sql FROM temp.sqlite_master WHERE sql IS NOT NULL ORDER BY rowid", -1,
                       &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        objecten.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                            reinterpret_cast<const char*>(sqlite3_column_text(s, 2))});
    sqlite3_finalize(s);
    // (the schema keeps "CREATE TABLE" and "CREATE TRIGGER" without the TEMP the product wrote)
    for (const Object& o : objecten) {
        std::string sql = o.sql;
        for (const char* soort : {"TABLE", "TRIGGER", "VIEW"})
            if (sql.rfind(std::string("CREATE ") + soort, 0) == 0) sql.insert(7, "TEMP ");
        sqlite3_exec(doel, sql.c_str(), nullptr, nullptr, nullptr);
    }
    for (const Object& o : objecten) {
        if (o.soort != "table") continue;
        sqlite3_stmt* lees = nullptr;
        sqlite3_prepare_v2(bron, ("SELECT * FROM temp.\"" + o.naam + "\"").c_str(), -1, &lees, nullptr);
        const int n = sqlite3_column_count(lees);
        std::string plaatsen;
        for (int i = 0; i < n; ++i)
            plaatsen += i ? ", ?" : "?";
        sqlite3_stmt* schrijf = nullptr;
        sqlite3_prepare_v2(doel, ("INSERT INTO temp.\"" + o.naam + "\" VALUES (" + plaatsen + ")").c_str(), -1,
                           &schrijf, nullptr);
        while (sqlite3_step(lees) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                sqlite3_bind_value(schrijf, i + 1, sqlite3_column_value(lees, i));
            sqlite3_step(schrijf);
            sqlite3_reset(schrijf);
        }
        sqlite3_finalize(schrijf);
        sqlite3_finalize(lees);
    }
}

// The statements of one such save, recorded once. The save recorded is a second one: the first
// save of a run also reads what the program keeps after it (the lists and settings read once), and
// the timed saves are such later saves whether the product or its floor runs first.
const std::vector<std::string>& opnameOpslaan(bool tussen) {
    static std::vector<std::string> opnamen[2];
    auto& o = opnamen[tussen ? 1 : 0];
    if (o.empty()) {
        E* e = nullptr;
        if (!bereidVoor(tussen, e)) return o;
        toets(Qt::Key_Return);
        if (!opgeslagen(tussen)) return o;
        zetTerug(doelRegel(tussen), productHandle());
        if (!bereidVoor(tussen, e)) return o;
        o = neemOp([] { toets(Qt::Key_Return); });
        if (!opgeslagen(tussen)) o.clear();
        zetTerug(doelRegel(tussen), productHandle());
        if (!o.empty()) neemTijdelijkOver();
    }
    return o;
}

void kaalOpslaan(benchmark::State& state, bool tussen) {
    omgeving();
    const auto& statements = opnameOpslaan(tussen);
    if (statements.empty()) {
        state.SkipWithError("nothing recorded");
        return;
    }
    state.counters["statements"] = double(statements.size());
    static const bool profiel = qEnvironmentVariableIsSet("PROFIEL");
    for (auto _ : state) {
        const PaginaTeller paginas(omgeving().kaal);
        CALLGRIND_TOGGLE_COLLECT;
        speelAf(statements);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
        state.PauseTiming();
        if (profiel) paginas.meld("vloer");
        if (!opgeslagen(tussen)) {
            state.SkipWithError("not stored");
            break;
        }
        zetTerug(doelRegel(tussen), omgeving().kaal);
        state.ResumeTiming();
    }
}

void BM_FactuurRegelAanHetEind(benchmark::State& state) {
    regelOpslaan(state, false);
}
void BM_KaalFactuurRegelAanHetEind(benchmark::State& state) {
    kaalOpslaan(state, false);
}
void BM_FactuurRegelTussenvoegen(benchmark::State& state) {
    regelOpslaan(state, true);
}
void BM_KaalFactuurRegelTussenvoegen(benchmark::State& state) {
    kaalOpslaan(state, true);
}

// The shift alone, as bare as it gets: the later lines up and the line in, one transaction.
void BM_KaleVerschuiving(benchmark::State& state) {
    omgeving();
    // (the bare connection given the product's temporary tables and triggers first, whichever runs
    // first: neemTijdelijkOver)
    if (opnameOpslaan(true).empty()) {
        state.SkipWithError("nothing recorded");
        return;
    }
    const qint64 n = doelRegel(true);
    for (auto _ : state) {
        kaal(QStringLiteral(
                 "BEGIN IMMEDIATE; UPDATE TABELB SET Regel=Regel+1 WHERE Regel>=%1; "
                 "INSERT INTO TABELB (S, DB_Soort, Regel, periode, Reken, Tegen_REKE, SubAdmin, Relat, "
                 "Faktuur, "
                 "KOSTPLAATS, Datum, Bedrag, Omschrijv, BTW_CODE, BTW_REK, BTW_BEDRAG, Art_Nummer, DICHT) "
                 "VALUES ('FAKTUU','F',%1,7,8001,0,'F',1,%2,0,'2024-07-01',-5000,'Montage',1,1701,0,-1,0); "
                 "COMMIT")
                 .arg(n)
                 .arg(Factuur));
        state.PauseTiming();
        zetTerug(n, omgeving().kaal);
        state.ResumeTiming();
    }
}

// --- the invoice list ---------------------------------------------------------------------------

void openLijst() {
    HuidigeMenuKnop.clear();
    MDIForm1::Instance().MenuGekozen("mnuAfdrukkenBekijkenFacturen");
}
void sluitLijst() {
    if (Form* l = MenuRoute::Scherm(QString(SchermNaam::frmFactuurBekijkenNew)); l && l->IsLoaded())
        l->Unload();
    QCoreApplication::processEvents();
}

void BM_FactuurLijst(benchmark::State& state) {
    omgeving();
    if (Form* e = MenuRoute::Scherm(QString(SchermNaam::frmFactuurenArtikelenNew)); e && e->IsLoaded())
        e->Unload();
    for (auto _ : state) {
        openLijst();
        state.PauseTiming();
        auto& l = FormRegistry::Get<frmFactuurBekijkenNew>();
        if (!l.isVisible() || l.MSHFlexGrid1->Rows() != AantalFacturen + 1) {
            state.SkipWithError("the list did not show every invoice");
            break;
        }
        sluitLijst();
        state.ResumeTiming();
    }
}

void BM_KaalFactuurLijst(benchmark::State& state) {
    omgeving();
    static std::vector<std::string> statements;
    if (statements.empty()) {
        statements = neemOp(openLijst);
        sluitLijst();
    }
    state.counters["statements"] = double(statements.size());
    for (auto _ : state)
        speelAf(statements);
}

BENCHMARK(BM_FactuurRegelAanHetEind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaalFactuurRegelAanHetEind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactuurRegelTussenvoegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaalFactuurRegelTussenvoegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaleVerschuiving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactuurLijst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaalFactuurLijst)->Unit(benchmark::kMillisecond);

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
