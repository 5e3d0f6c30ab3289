// How long the upgrade of an old administration (200,000 booking lines in the layout the dBase
// conversion leaves: plain numbers, padded texts, no VAT columns) takes, side by side with one
// hand-written sqlite3 script that does the same rebuild in one pass (every table made anew in
// the current layout with its values converted, defaults and contra accounts filled in the same
// INSERT ... SELECT, indexes built last). The script is what the upgrade is measured against.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

namespace {

// BENCH_REGELS makes a smaller run (for counting instructions under callgrind).
const int Boekingsregels =
    qEnvironmentVariableIsSet("BENCH_REGELS") ? qEnvironmentVariableIntValue("BENCH_REGELS") : 200000;

// The directory is made at the first call and shared by the template and the copies. As a
// function-local static it lives until the process ends, when QTemporaryDir removes it with its
// contents.
QTemporaryDir& Map() {
    static QTemporaryDir map;
    return map;
}

// qFatal ends the process, so a failing statement cannot leave a half-filled template that later
// rounds would measure.
bool Voer(platform::Database& db, const QString& sql) {
    if (db.Exec(sql)) return true;
    qFatal("%s: %s", qPrintable(sql), qPrintable(db.LastError()));
}

// The old administration, made once: the tables as the conversion of old dBase files copies
// them, texts padded to their field width, amounts as plain numbers.
QString Sjabloon() {
    // The lambda runs at the first call only; later calls just return the path. The check in main
    // makes that first call, so the template exists before the first timed round.
    static const QString pad = [] {
        const QString p = Map().filePath("oud.db");
        platform::Database db;
        db.Open(p, platform::Database::OpenMode::CreateIfMissing);
        Voer(db, "BEGIN");
        Voer(db, "CREATE TABLE TABELA (BEDRIJF TEXT, BOEKJAAR TEXT, BTW INTEGER, versienum REAL, "
                 "Boekja_van TEXT, Boekja_tot TEXT)");
        Voer(db, "INSERT INTO TABELA VALUES ('Oude Zaak', '2008      ', 1, 1, '01-01-2008', '31-12-2008')");
        Voer(db, "CREATE TABLE TABELC (BOEK TEXT, BOEKBEDRAG REAL, DATUM TEXT, TEGENREKEN REAL, BOEKPERIOD "
                 "REAL, DB_SOORT TEXT)");
        // Journal codes are padded to 8 characters here and to 6 in TABELB ('KAS     ' against
        // 'KAS   '). SQLite compares trailing spaces too, so the two match only after rtrim on
        // both sides.
        Voer(db, "INSERT INTO TABELC VALUES ('BAL     ',0,NULL,0,0,'B'), ('KAS     ',0,NULL,1000,0,'N'), "
                 "('BANK    ',0,NULL,1020,0,'N'), ('GIRO    ',0,NULL,1030,0,'N'), "
                 "('INKOOP  ',0,NULL,1600,0,'I'), ('FAKTUU  ',0,NULL,1300,0,'F'), "
                 "('VERKOO  ',0,NULL,1300,0,'V'), ('MEMORI  ',0,NULL,0,0,'N')");
        Voer(db,
             "CREATE TABLE TABELB (S TEXT, DB_SOORT TEXT, REGEL REAL, REKEN REAL, TEGEN_REKE REAL, "
             "SUBADMIN TEXT, RELAT REAL, FAKTUUR REAL, DATUM TEXT, BEDRAG REAL, OMSCHRIJV TEXT, ART_NUMMER "
             "REAL)");
        Voer(db, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < %1), "
                         "j(k, s, soort) AS (VALUES (0,'KAS   ','N'), (1,'BANK  ','N'), (2,'INKOOP','I'), "
                         "(3,'VERKOO','V'), (4,'FAKTUU','F'), (5,'MEMORI','N'), (6,'GIRO  ','N')) "
                         "INSERT INTO TABELB SELECT j.s, j.soort, i, "
                         "CASE WHEN i % 11 = 0 THEN 1701 + i % 4 ELSE 4000 + i % 97 END, 0, "
                         "CASE WHEN j.soort IN ('I','V') THEN 'D' ELSE ' ' END, "
                         "CASE WHEN j.soort IN ('I','V') AND i % 3 > 0 THEN i % 500 ELSE 0 END, "
                         "CASE WHEN j.soort IN ('I','V','F') THEN 20080000 + i / 3 ELSE 0 END, "
                         "'2008-' || printf('%02d', 1 + i % 12) || '-' || printf('%02d', 1 + i % 28), "
                         "round((i % 10000) * 1.37 - 4000, 2), substr('Omschrijving ' || i || '"
                         "                              ', 1, 30), "
                         "CASE WHEN i % 5 = 0 THEN i % 50 END "
                         "FROM n JOIN j ON j.k = i % 7")
                     .arg(Boekingsregels));
        Voer(db, "CREATE TABLE TABELR (BEDRAG REAL, BEDRAGV REAL, REKEN REAL, TEGEN_REKE TEXT, NAAMREKENI "
                 "TEXT, SOORT TEXT, GROEP REAL, SUBADMIN TEXT)");
        // Accounts 4000 to 4096 are the ones the booking lines take from 4000 + i % 97. BEDRAGV is
        // left NULL, so the rebuild must turn it into 0.
        Voer(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < 96) "
                 "INSERT INTO TABELR SELECT round(i * 101.37, 2), NULL, 4000 + i, ' ', "
                 "'Rekening ' || i, 'K', 40, ' ' FROM n");
        Voer(db, "CREATE TABLE TABELD (NUM REAL, NAAM TEXT, PLAATS TEXT, NETN TEXT, ABON TEXT, BANK TEXT)");
        Voer(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 500) "
                 "INSERT INTO TABELD SELECT i, 'Relatie ' || i, ' Tilburg ', '013', printf('%07d', i), "
                 "'NL' || i FROM n");
        Voer(db, "CREATE TABLE TABELW (BTW_ID REAL, BTW_REK REAL, BTW_PERC REAL)");
        Voer(db, "INSERT INTO TABELW VALUES (1, 1701, 19), (2, 1702, 6)");
        Voer(db, "COMMIT");
        return p;
    }();
    return pad;
}

// QFile::copy refuses to overwrite, so the previous copy is removed first. Without that, a second
// round would get the database the first one had already rebuilt.
QString Kopie(const QString& naam) {
    const QString p = Map().filePath(naam);
    QFile::remove(p);
    QFile::copy(Sjabloon(), p);
    return p;
}

// The hand-written one-pass rebuild: every table of the layout made anew with its values
// converted in one INSERT ... SELECT, booking lines with their defaults, contra accounts and
// VAT codes filled there too, the old tables dropped and the indexes built last.
QString Script() {
    using platform::ColType;
    // Expressions for the columns the old tables have, per table; other columns get defaults.
    auto tekst = [](const char* k) { return QString("rtrim(CAST(%1 AS TEXT),' ')").arg(k); };
    // Gives whole cents: -3984.93 becomes -398493. The round must come before the CAST, which cuts
    // off decimals: 0.29 * 100 is 28.999999999999996 in floating point and would become 28. NULL
    // stays NULL, hence the coalesce around BEDRAGV below.
    auto geld = [](const char* k) { return QString("CAST(round(%1*100) AS INTEGER)").arg(k); };
    // Keys are lower case because the lookup below lowers the column name; a key with a capital
    // would not be found and its column would silently get the default. Values are SQL
    // expressions, so text constants carry their own quotes.
    std::map<QString, std::map<QString, QString>> bron;
    bron["TABELA"] = {{"bedrijf", tekst("BEDRIJF")},
                      {"boekjaar", "substr(trim(BOEKJAAR),1,4)"},
                      {"btw", "coalesce(BTW,0)"},
                      {"versienum", "2018122400"},
                      {"boekja_van", tekst("Boekja_van")},
                      {"boekja_tot", tekst("Boekja_tot")},
                      {"positie", "30"},
                      {"nummersopfactuur", "'J'"},
                      {"s", "1"},
                      {"vandatum", "'01-01-1900'"},
                      {"totdatum", "'31-12-9999'"},
                      {"kostplaats", "'J'"},
                      {"vroegstedatum", "'01-01-1900'"},
                      {"toonalleboekingen", "1"}};
    bron["TABELB"] = {
        {"periode", "0"},
        {"s", tekst("b.S")},
        {"db_soort", tekst("b.DB_SOORT")},
        {"regel", "b.REGEL"},
        {"reken", "b.REKEN"},
        {"tegen_reke",
         "CASE j.soort WHEN 'F' THEN 0 WHEN 'I' THEN iif(b.RELAT<>0 AND b.FAKTUUR<>0, j.tegen, 0) "
         "WHEN 'V' THEN iif(b.RELAT<>0 AND b.FAKTUUR<>0, j.tegen, 0) "
         "ELSE coalesce(j.tegen, b.TEGEN_REKE) END"},
        {"subadmin", tekst("b.SUBADMIN")},
        {"relat", "b.RELAT"},
        {"faktuur", "b.FAKTUUR"},
        {"datum", "b.DATUM"},
        {"bedrag", geld("b.BEDRAG")},
        {"omschrijv", tekst("b.OMSCHRIJV")},
        {"art_nummer", "coalesce(b.ART_NUMMER,0)"},
        {"btw_code", "iif(b.REKEN BETWEEN 1701 AND 1708, CAST(b.REKEN AS INTEGER) - 1700, 0)"},
        {"btw_rek", "iif(b.REKEN BETWEEN 1701 AND 1708, b.REKEN, 0)"},
        {"btw_bedrag", "0"},
        {"kostplaats", "0"},
        {"dicht", "0"}};
    bron["TABELC"] = {{"boek", tekst("BOEK")},      {"boekbedrag", "BOEKBEDRAG"},
                      {"datum", "DATUM"},           {"tegenreken", "TEGENREKEN"},
                      {"boekperiod", "BOEKPERIOD"}, {"db_soort", tekst("DB_SOORT")}};
    // Area code and number become one telephone number: '013' and '0000007' give '0130000007'. In
    // SQL, joining with NULL gives NULL, so each part is coalesced first; if both are empty,
    // nullif stores NULL instead of an empty text.
    bron["TABELD"] = {
        {"num", "NUM"},
        {"naam", tekst("NAAM")},
        {"plaats", "trim(PLAATS)"},
        {"telefoon", "nullif(substr(trim(coalesce(NETN,''))||trim(coalesce(ABON,'')),1,15),'')"},
        {"bank", tekst("BANK")},
        {"iban_1", "nullif(trim(BANK),'')"},
        {"merk", "0"}};
    bron["TABELR"] = {{"bedrag", geld("BEDRAG")},
                      {"bedragv", "coalesce(" + geld("BEDRAGV") + ",0)"},
                      {"reken", "REKEN"},
                      {"tegen_reke", tekst("TEGEN_REKE")},
                      {"naamrekeni", "coalesce(" + tekst("NAAMREKENI") + ",CAST(REKEN AS TEXT))"},
                      {"soort", "coalesce(SOORT,'O')"},
                      {"groep", "coalesce(GROEP,0)"},
                      {"subadmin", tekst("SUBADMIN")}};
    // The LEFT JOIN keeps booking lines whose journal is unknown; an inner join would drop them.
    // Codes in j must be unique, since a second row with the same code would double its booking
    // lines.
    const std::map<QString, QString> van{{"TABELB", "TABELB b LEFT JOIN j ON j.code = rtrim(b.S,' ')"}};

    // j is filled before the loop, because the loop replaces TABELC and the booking lines need its
    // contra accounts whatever the order of the tables. The DELETE also comes first, so those
    // lines are not copied.
    QStringList s{"BEGIN;",
                  // The journals' contra accounts, by code.
                  "CREATE TEMP TABLE j AS SELECT rtrim(BOEK,' ') AS code, rtrim(DB_SOORT,' ') AS soort, "
                  "TEGENREKEN AS tegen FROM TABELC WHERE rtrim(BOEK,' ')<>'';",
                  "DELETE FROM TABELB WHERE TEGEN_REKE='T';"};
    // The index statements are kept apart until each table has been filled and renamed, so the
    // inserts have no indexes to maintain and the final table names exist.
    QStringList indexen;
    for (const auto& t : AdminSchema::Tabellen()) {
        const QString naam = t.name;
        const QString nieuw = naam + "_nieuw";
        s << platform::Schema::CreateTableSql(platform::Table{nieuw, t.columns, {}}) + ";";
        // Only tables in bron take over old rows. TABELH gets 75 numbered rows and TABELW eight
        // fixed ones, so the old rates 19 and 6 are not carried over; other tables start empty.
        if (bron.count(naam)) {
            QStringList kolommen, waarden;
            for (const auto& c : t.columns) {
                auto it = bron[naam].find(c.name.toLower());
                kolommen << AdminSchema::Id(c.name);
                waarden << (it != bron[naam].end() ? it->second : c.type == ColType::YesNo ? "0" : "NULL");
            }
            // Both lists are filled in the same loop over the columns, so each value stands at the
            // position of its column.
            s << "INSERT INTO " + nieuw + " (" + kolommen.join(",") + ") SELECT " + waarden.join(",") +
                     " FROM " + (van.count(naam) ? van.at(naam) : naam) + ";";
        } else if (naam == "TABELH") {
            s << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 75) "
                 "INSERT INTO TABELH_nieuw (regelnummer) SELECT i FROM n;";
        } else if (naam == "TABELW") {
            s << "INSERT INTO TABELW_nieuw (BTW_ID, BTW_REK, BTW_PERC12, BTW_PERC13) VALUES "
                 "(1,1701,21,21),(2,1702,9,9),(3,1703,21,21),(4,1704,9,9),(5,1705,0,0),(6,1706,0,0),"
                 "(7,1707,0,0),(8,1708,0,0);";
        }
        // IF EXISTS is needed because the old database lacks tables that the layout has. The drop
        // comes after the INSERT that reads the old table and before the rename, which needs the
        // name free.
        s << "DROP TABLE IF EXISTS " + naam + ";"
          << "ALTER TABLE " + nieuw + " RENAME TO " + naam + ";";
        for (const auto& sql : platform::Schema::CreateIndexSql(t))
            indexen << sql + ";";
    }
    s << indexen << "COMMIT;";
    return s.join("\n");
}

// A few totals that tell whether two rebuilds came to the same booking lines.
QString Vingerafdruk(const QString& pad) {
    platform::Database db;
    db.Open(pad);
    // S='KAS' counts only codes that lost their padding, and the typeof sum equals the line count
    // only if each amount became an integer. The loop below reads exactly these eight columns.
    auto q = db.Query("SELECT count(*), sum(Bedrag), sum(Tegen_REKE), sum(S='KAS'), sum(BTW_CODE), "
                      "sum(BTW_REK), sum(Art_Nummer), sum(typeof(Bedrag)='integer') FROM TABELB");
    QStringList v;
    if (q && q->next())
        for (int i = 0; i < 8; ++i)
            v << q->value(i).toString();
    return v.join(" ");
}

// The upgrade changes the file in place, so each round gets a fresh copy, made while the clock
// stands still. Opening the database is part of the measured time.
void BM_UpgradeOudeAdministratie(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString pad = Kopie("upgrade.db");
        state.ResumeTiming();
        platform::Database db;
        db.Open(pad);
        if (!AdminUpgrade::PasDatabaseAan(db, "OUD").gelukt) state.SkipWithError("upgrade mislukt");
    }
}
BENCHMARK(BM_UpgradeOudeAdministratie)->Unit(benchmark::kMillisecond)->Iterations(5);

// The script text is built once, outside the timed loop, so only SQLite's work on it is measured,
// with opening and closing the file.
void BM_EenPassScript(benchmark::State& state) {
    const QByteArray script = Script().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray pad = QFile::encodeName(Kopie("script.db"));
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(pad.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        char* fout = nullptr;
        // sqlite3_exec stops at the first failing statement, so COMMIT is not reached and closing
        // the connection rolls the rebuild back. The message is allocated by SQLite and must be
        // released with sqlite3_free.
        if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &fout) != SQLITE_OK) {
            state.SkipWithError(fout ? fout : "script mislukt");
            sqlite3_free(fout);
        }
        sqlite3_close(db);
    }
}
BENCHMARK(BM_EenPassScript)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Must exist before the first database is opened, because Qt's SQL drivers need an application
    // object.
    QCoreApplication app(argc, argv);
    // Both rebuilds must come to the same booking lines, or the comparison means nothing.
    {
        const QString a = Kopie("controle-upgrade.db");
        platform::Database db;
        db.Open(a);
        AdminUpgrade::PasDatabaseAan(db, "OUD");
        db.Close();
        const QString b = Kopie("controle-script.db");
        sqlite3* s = nullptr;
        sqlite3_open_v2(QFile::encodeName(b).constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(s, Script().toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(s);
        const QString va = Vingerafdruk(a), vb = Vingerafdruk(b);
        // A difference only gives a warning with both fingerprints; the benchmarks still run.
        if (va != vb)
            qWarning("De twee herbouwingen verschillen:\n  upgrade %s\n  script  %s", qPrintable(va),
                     qPrintable(vb));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
