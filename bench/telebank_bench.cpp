// A telebanking import of 10,000 MT940 transactions and of 10,000 ING CSV lines into an
// administration of 200,000 booking lines and 5,000 debtors and 5,000 creditors, each beside a
// bare floor that reads the same file line by line and inserts the same rows (the booking lines
// and the whole descriptions the import keeps of them) with one prepared statement each in one
// transaction, with the same indexed look-ups (the highest line number, the collective accounts,
// the relations by account, the invoice search, the journal's imported lines) and the totals of
// the touched accounts brought up to date by what the new lines add (the least work for the same
// stored totals; the floors that sum each touched account's lines again, as before, stand beside
// them with no goal). The floors' connection reads the file through a map, as the product's
// does. Each run removes the lines it
// posted, and the descriptions the import kept of them, again outside the timing. And ten small
// imports one after the other (ten statements of ten transactions), the daily use; REGELS in the
// environment sets another number of booking lines, so that they can be timed in a small
// administration beside a large one.
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/admin/AdminUpgrade.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/telebanking/TelebankImport.h"
#include "platform/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

const int AantalRegels = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("REGELS", &ok);
    return ok && n >= 2 ? n : 200000;
}();
constexpr int AantalRelaties = 5000;
constexpr int AantalTransacties = 10000;

QString Iban(int n) {
    return QStringLiteral("NL%1BANK%2").arg(10 + n % 89).arg(n, 10, 10, QLatin1Char('0'));
}

struct Bestand {
    QTemporaryDir map;
    QString pad, mt940, csv;
    QStringList klein; // ten statements of ten transactions each
    platform::Database db;
    sqlite3* kaal = nullptr;
    Bestand() {
        pad = map.filePath("BENCH.db");
        AdminDatabase::MaakBestand(pad);
        db.Open(pad);
        AdminUpgrade::PasDatabaseAan(db, "BENCH");
        db.Exec("UPDATE TABELC SET BANK_REKEN = 'NL69INGB0123456789', BANKFORMAT = 'ING-BANK MT940' WHERE "
                "BOEK = 'BANK'");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
                "Faktuur, Datum, "
                "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
                "SELECT 1, 'VERKOO', 'F', i, 1300, 0, 'D', i % ?, i, date('2024-01-01', '+' || (i % 365) || "
                "' days'), "
                "(i * 7919) % 100000, 'Factuur ' || i, 0, 0, 0, 0, 0, 0 FROM n",
                {AantalRegels, AantalRelaties});
        platform::Transaction tr(db);
        for (int i = 0; i < AantalRelaties; ++i) {
            db.Exec("INSERT INTO TABELD (num, naam, iban_1) VALUES (?, ?, ?)",
                    {i, QStringLiteral("Debiteur %1").arg(i), Iban(i)});
            db.Exec("INSERT INTO TABELI (num, naam, iban_1) VALUES (?, ?, ?)",
                    {i, QStringLiteral("Crediteur %1").arg(i), Iban(AantalRelaties + i)});
        }
        tr.Commit();
        // the statements: half received from debtors naming an invoice, half paid to creditors
        QByteArray m = ":20:BENCH\r\n:25:NL69INGB0123456789EUR\r\n:60F:C240101EUR0,00\r\n";
        QByteArray c;
        // the closing balance the transactions lead to, as the reader holds a statement to it
        const auto slot = [](qint64 centen) {
            return QByteArray(":62F:") + (centen < 0 ? "D" : "C") + "241231EUR" +
                   platform::Bedrag::Centen(std::abs(centen)).Tekst().toLatin1() + "\r\n";
        };
        qint64 saldo = 0;
        for (int i = 0; i < AantalTransacties; ++i) {
            const bool bij = i % 2 == 0;
            const int rel = i % AantalRelaties;
            const QDate d = QDate(2024, 1, 1).addDays(i % 365);
            const QByteArray bedrag = QByteArray::number(1 + i % 900) + "," + QByteArray::number(10 + i % 90);
            saldo += (bij ? 1 : -1) * ((1 + i % 900) * 100 + 10 + i % 90);
            m += ":61:" + d.toString("yyMMddMMdd").toLatin1() + (bij ? "C" : "D") + bedrag + "NTRFEREF//" +
                 QByteArray::number(i) + "\r\n:86:/CNTP/" +
                 Iban(bij ? rel : AantalRelaties + rel).toLatin1() + "/BANKNL2A/Relatie///REMI/USTD//Fakt " +
                 QByteArray::number(rel + AantalRelaties * (i % 3)) + " nr " + QByteArray::number(i) +
                 "/\r\n";
            c += "\"" + d.toString("yyyyMMdd").toLatin1() + "\",\"Relatie\",\"NL69INGB0123456789\",\"" +
                 Iban(rel).toLatin1() + "\",\"OV\",\"" + (bij ? "Bij" : "Af") + "\",\"" + bedrag +
                 "\",\"Overschrijving\",\"Regel " + QByteArray::number(i) + "\"\r\n";
        }
        m += slot(saldo);
        for (int k = 0; k < 10; ++k) {
            QByteArray t = ":20:KLEIN" + QByteArray::number(k) +
                           "\r\n:25:NL69INGB0123456789EUR\r\n:60F:C240101EUR0,00\r\n";
            qint64 kleinSaldo = 0;
            for (int j = 0; j < 10; ++j) {
                const int i = k * 10 + j;
                kleinSaldo += (i % 2 ? -1 : 1) * ((5 + i) * 100 + 25);
                const int rel = (i * 37) % AantalRelaties;
                const QDate d = QDate(2024, 3, 1).addDays(k);
                t += ":61:" + d.toString("yyMMddMMdd").toLatin1() + (i % 2 ? "D" : "C") +
                     QByteArray::number(5 + i) + ",25NTRFEREF//K" + QByteArray::number(i) + "\r\n:86:/CNTP/" +
                     Iban(i % 2 ? AantalRelaties + rel : rel).toLatin1() +
                     "/BANKNL2A/Relatie///REMI/USTD//Fakt " + QByteArray::number(rel) + " dag " +
                     QByteArray::number(i) + "/\r\n";
            }
            t += slot(kleinSaldo);
            klein << map.filePath(QStringLiteral("klein%1.swi").arg(k));
            QFile kf(klein.back());
            kf.open(QIODevice::WriteOnly);
            kf.write(t);
        }
        mt940 = map.filePath("bench.swi");
        csv = map.filePath("bench.csv");
        QFile f(mt940);
        f.open(QIODevice::WriteOnly);
        f.write(m);
        f.close();
        QFile g(csv);
        g.open(QIODevice::WriteOnly);
        g.write(c);
        g.close();
        Telebank::Dubbelen::MaakRegelTabel(db);
        sqlite3_open_v2(QFile::encodeName(pad).constData(), &kaal, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(kaal, "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr);
    }
    // The posted lines go again, and with them the whole descriptions the import kept of them:
    // left behind, every later run would read the rows of all runs before it.
    void Opruimen() {
        db.Exec("DELETE FROM TABELB WHERE S = 'BANK'");
        db.Exec("DELETE FROM TelebankRegel WHERE S = 'BANK'");
    }
    // The period's totals computed, as the booking screen's menu does before the import is
    // reached: without it, how an import follows up the totals would depend on what ran before
    // it (lines taken out on this connection, or a floor's lines written on the other).
    void Totalen() {
        PeriodeCijfers::Bereken(db, QDate(2024, 1, 1), QDate(2024, 12, 31), PeriodeCijfers::VerzamelRekeningen(db));
    }
};

Bestand& bestand() {
    static Bestand b;
    return b;
}

Telebank::Opdracht Opdracht(Telebank::Formaat formaat) {
    Telebank::Opdracht o;
    o.bank = Telebank::Bank::ING;
    o.formaat = formaat;
    o.bestand = formaat == Telebank::Formaat::Mt940 ? bestand().mt940 : bestand().csv;
    o.code = "BANK";
    o.tegen = 1020;
    o.bankRekening = "NL69INGB0123456789";
    o.vanaf = QDate(2024, 1, 1);
    o.rekeningNaam = "ING-BANK SWI";
    o.periodeVan = QDate(2024, 1, 1);
    o.periodeTot = QDate(2024, 12, 31);
    return o;
}

void Import(benchmark::State& state, Telebank::Formaat formaat) {
    auto& b = bestand();
    for (auto _ : state) {
        state.PauseTiming();
        b.Totalen();
        state.ResumeTiming();
        const auto r = Telebank::Importeer(b.db, Opdracht(formaat));
        if (r.geboekt != AantalTransacties) state.SkipWithError(r.melding.toStdString().c_str());
        state.PauseTiming();
        b.Opruimen();
        state.ResumeTiming();
    }
}

// Ten small statements imported one after the other; the lines taken out again on the same
// connection outside the timing. The import is reached from the booking screen, whose menu
// computed the period's totals first.
void BM_TienImporten(benchmark::State& state) {
    auto& b = bestand();
    PeriodeCijfers::Bereken(b.db, QDate(2024, 1, 1), QDate(2024, 12, 31), PeriodeCijfers::VerzamelRekeningen(b.db));
    for (auto _ : state) {
        for (const QString& f : b.klein) {
            Telebank::Opdracht o = Opdracht(Telebank::Formaat::Mt940);
            o.bestand = f;
            const auto r = Telebank::Importeer(b.db, o);
            if (r.geboekt != 10) state.SkipWithError(r.melding.toStdString().c_str());
        }
        state.PauseTiming();
        b.Opruimen();
        state.ResumeTiming();
    }
}

// Its floor: the same hundred lines inserted bare, a statement's ten in one transaction.
void BM_KaalTienImporten(benchmark::State& state) {
    auto& b = bestand();
    sqlite3* k = b.kaal;
    for (auto _ : state) {
        for (int f = 0; f < 10; ++f) {
            sqlite3_exec(k, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt* max = nullptr;
            sqlite3_prepare_v2(k, "SELECT max(Regel) FROM TABELB", -1, &max, nullptr);
            sqlite3_step(max);
            qint64 regel = sqlite3_column_int64(max, 0);
            sqlite3_finalize(max);
            sqlite3_stmt* ins = nullptr;
            sqlite3_prepare_v2(k,
                               "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, "
                               "Relat, Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer) VALUES "
                               "(0,'BANK','N',?,1300,1020,'D',?,0,'2024-03-01',?,'Fakt',-2)",
                               -1, &ins, nullptr);
            for (int j = 0; j < 10; ++j) {
                sqlite3_bind_int64(ins, 1, ++regel);
                sqlite3_bind_int64(ins, 2, j);
                sqlite3_bind_int64(ins, 3, 500 + j);
                sqlite3_step(ins);
                sqlite3_reset(ins);
            }
            sqlite3_finalize(ins);
            sqlite3_exec(k, "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        sqlite3_exec(k, "DELETE FROM TABELB WHERE S = 'BANK'", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
}

void BM_ImportMt940(benchmark::State& s) {
    Import(s, Telebank::Formaat::Mt940);
}
void BM_ImportCsv(benchmark::State& s) {
    Import(s, Telebank::Formaat::Csv);
}

// What an import stored, as text to compare: the journal's lines, the whole descriptions kept and
// the totals of the accounts it touches.
QStringList Opgeslagen(sqlite3* k) {
    QStringList uit;
    for (const char* sql :
         {"SELECT Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer FROM "
          "TABELB WHERE S = 'BANK' ORDER BY Regel",
          "SELECT Datum, Bedrag, Omschrijving, Tegenrekening FROM TelebankRegel WHERE S = 'BANK' ORDER BY rowid",
          "SELECT reken, bedrag FROM TABELR WHERE reken IN (1020, 1300, 1600) ORDER BY reken"}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(k, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            QString rij;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                rij += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i))) + QLatin1Char('|');
            uit << rij;
        }
        sqlite3_finalize(s);
    }
    return uit;
}

// The floor: the same file read line by line, the same look-ups, one prepared insert; the touched
// accounts' totals (computed before, as for the import) raised by what the new lines add, or
// with `opnieuw` summed again from all their lines.
void Kaal(benchmark::State& state, bool mt940, bool opnieuw = false) {
    auto& b = bestand();
    sqlite3* k = b.kaal;
    auto stmt = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(k, sql, -1, &s, nullptr);
        return s;
    };
    const auto eenKeer = [&] {
        qint64 debet = 0, credit = 0; // what the lines add to the collective accounts
        sqlite3_exec(k, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const char* sql : {"SELECT Datum, Bedrag, Omschrijv FROM TABELB WHERE S = 'BANK' AND Art_Nummer = -2",
                                "SELECT Datum, Bedrag, Omschrijving, Tegenrekening FROM TelebankRegel WHERE S = "
                                "'BANK'"}) {
            sqlite3_stmt* bestaand = stmt(sql);
            while (sqlite3_step(bestaand) == SQLITE_ROW) {
            }
            sqlite3_finalize(bestaand);
        }
        sqlite3_stmt* max = stmt("SELECT max(Regel) FROM TABELB");
        sqlite3_step(max);
        qint64 regel = sqlite3_column_int64(max, 0);
        sqlite3_finalize(max);
        std::map<QByteArray, qint64> rel;
        for (const char* t : {"SELECT num, iban_1 FROM TABELD", "SELECT num, iban_1 FROM TABELI"}) {
            sqlite3_stmt* r = stmt(t);
            while (sqlite3_step(r) == SQLITE_ROW)
                rel.emplace(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(r, 1))),
                            sqlite3_column_int64(r, 0));
            sqlite3_finalize(r);
        }
        sqlite3_stmt* factuur = stmt("SELECT Faktuur FROM TABELB WHERE SubAdmin = ? AND Relat = ? AND Bedrag "
                                     "<> 0 AND Faktuur <> 0 ORDER BY Regel");
        sqlite3_stmt* ins = stmt(
            "INSERT INTO TABELB (periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, "
            "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer) VALUES (0,'BANK','N',?,?,1020,?,?,?,?,?,?,-2)");
        // the whole description and counterparty of each line, which the import keeps to know
        // the line again in a later statement
        sqlite3_stmt* heel = stmt("INSERT INTO TelebankRegel (S, Datum, Bedrag, Omschrijving, Tegenrekening) "
                                  "VALUES ('BANK', ?, ?, ?, ?)");
        QFile f(mt940 ? b.mt940 : b.csv);
        f.open(QIODevice::ReadOnly);
        QByteArray regel61;
        while (!f.atEnd()) {
            const QByteArray l = f.readLine().trimmed();
            QByteArray datum, oms, soort, tegen;
            qint64 centen = 0;
            if (mt940) {
                if (l.startsWith(":61:")) {
                    regel61 = l;
                    continue;
                }
                if (!l.startsWith(":86:") || regel61.isEmpty()) continue;
                datum = "20" + regel61.mid(4, 2) + "-" + regel61.mid(6, 2) + "-" + regel61.mid(8, 2);
                soort = regel61[14] == 'C' ? "D" : "C";
                QByteArray b2 = regel61.mid(15, regel61.indexOf('N', 15) - 15);
                centen = static_cast<qint64>(b2.replace(',', '.').toDouble() * 100 + 0.5);
                const int c = l.indexOf("/CNTP/");
                tegen = l.mid(c + 6, l.indexOf('/', c + 6) - c - 6);
                const int o = l.indexOf("/REMI/USTD//") + 12;
                oms = l.mid(o, l.indexOf('/', o) - o).left(30);
                regel61.clear();
            } else {
                // (the fields between quotes, a comma within them kept)
                QList<QByteArray> v;
                for (qsizetype i = 0; i < l.size();) {
                    if (l[i] == '"') {
                        const qsizetype e = l.indexOf('"', i + 1);
                        v << l.mid(i + 1, e - i - 1);
                        i = e + 2;
                    } else {
                        qsizetype e = l.indexOf(',', i);
                        if (e < 0) e = l.size();
                        v << l.mid(i, e - i);
                        i = e + 1;
                    }
                }
                datum = v[0].mid(0, 4) + "-" + v[0].mid(4, 2) + "-" + v[0].mid(6, 2);
                soort = v[5] == "Bij" ? "D" : "C";
                oms = v[8].left(30);
                tegen = v[3];
                QByteArray bedrag = v[6];
                centen = static_cast<qint64>(bedrag.replace(',', '.').toDouble() * 100 + 0.5);
            }
            const qint64 r = mt940 ? (rel.count(tegen) ? rel[tegen] : 0) : 0;
            qint64 fak = 0;
            if (mt940 && r) {
                sqlite3_bind_text(factuur, 1, soort.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(factuur, 2, r);
                // the first of the relation's invoices, by line, whose number the description holds
                std::vector<qint64> getallen;
                for (qsizetype i = 0; i < oms.size(); ++i) {
                    if (oms[i] < '0' || oms[i] > '9') continue;
                    qint64 n = 0;
                    for (; i < oms.size() && oms[i] >= '0' && oms[i] <= '9'; ++i)
                        n = n * 10 + (oms[i] - '0');
                    if (n != 0) getallen.push_back(n);
                }
                while (!getallen.empty() && fak == 0 && sqlite3_step(factuur) == SQLITE_ROW)
                    if (std::find(getallen.begin(), getallen.end(), sqlite3_column_int64(factuur, 0)) != getallen.end())
                        fak = sqlite3_column_int64(factuur, 0);
                sqlite3_reset(factuur);
            }
            sqlite3_bind_int64(ins, 1, ++regel);
            sqlite3_bind_int64(ins, 2, soort == "D" ? 1300 : 1600);
            sqlite3_bind_text(ins, 3, mt940 ? soort.constData() : "0", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 4, r);
            sqlite3_bind_int64(ins, 5, fak);
            sqlite3_bind_text(ins, 6, datum.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(ins, 7, soort == "D" ? -centen : centen);
            (soort == "D" ? debet : credit) += soort == "D" ? -centen : centen;
            sqlite3_bind_text(ins, 8, oms.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            sqlite3_bind_text(heel, 1, datum.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(heel, 2, soort == "D" ? -centen : centen);
            sqlite3_bind_text(heel, 3, oms.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(heel, 4, tegen.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(heel);
            sqlite3_reset(heel);
        }
        sqlite3_finalize(factuur);
        sqlite3_finalize(ins);
        sqlite3_finalize(heel);
        // the totals of the accounts the lines touch: each account's own lines, the bank account
        // minus what was booked against it
        if (opnieuw) {
            sqlite3_exec(k,
                         "UPDATE TABELR SET bedrag = coalesce((SELECT sum(Bedrag) FROM TABELB WHERE Reken = "
                         "TABELR.reken), 0) "
                         "WHERE reken IN (1300, 1600); UPDATE TABELR SET bedrag = -coalesce((SELECT sum(Bedrag) "
                         "FROM TABELB "
                         "WHERE Tegen_REKE = 1020), 0) WHERE reken = 1020",
                         nullptr, nullptr, nullptr);
        } else {
            sqlite3_stmt* bij = stmt("UPDATE TABELR SET bedrag = bedrag + ? WHERE reken = ?");
            for (const auto [rek, som] : {std::pair{1300, debet}, {1600, credit}, {1020, -(debet + credit)}}) {
                sqlite3_bind_int64(bij, 1, som);
                sqlite3_bind_int64(bij, 2, rek);
                sqlite3_step(bij);
                sqlite3_reset(bij);
            }
            sqlite3_finalize(bij);
        }
        sqlite3_exec(k, "COMMIT", nullptr, nullptr, nullptr);
    };
    // The floor stores what the import stores: the same lines, descriptions kept and totals.
    b.Totalen();
    Telebank::Importeer(b.db, Opdracht(mt940 ? Telebank::Formaat::Mt940 : Telebank::Formaat::Csv));
    const QStringList import = Opgeslagen(k);
    b.Opruimen();
    b.Totalen();
    eenKeer();
    const QStringList vloer = Opgeslagen(k);
    b.Opruimen();
    if (vloer != import) {
        for (qsizetype i = 0; i < std::min(vloer.size(), import.size()); ++i)
            if (vloer[i] != import[i]) {
                std::fprintf(stderr, "vloer:  %s\nimport: %s\n", qPrintable(vloer[i]), qPrintable(import[i]));
                break;
            }
        state.SkipWithError("de vloer slaat iets anders op dan de import");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.Totalen();
        state.ResumeTiming();
        eenKeer();
        state.PauseTiming();
        b.Opruimen();
        state.ResumeTiming();
    }
}

void BM_KaalMt940(benchmark::State& s) {
    Kaal(s, true);
}
void BM_KaalCsv(benchmark::State& s) {
    Kaal(s, false);
}
void BM_KaalMt940Opnieuw(benchmark::State& s) {
    Kaal(s, true, true);
}
void BM_KaalCsvOpnieuw(benchmark::State& s) {
    Kaal(s, false, true);
}

} // namespace

BENCHMARK(BM_TienImporten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaalTienImporten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMt940)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KaalMt940)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KaalCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KaalMt940Opnieuw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KaalCsvOpnieuw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
