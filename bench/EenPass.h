#pragma once
// Floors that do the least work for a report's answer: one pass over the period's lines through
// SQLite's own API (no Qt layer, no sort), summing into a small hash table per key, or reading
// every column of every line. The statements are in tests/support/Vloeren.h, where VloerPlanTest
// holds each of them to a pass over the line table.

#include "../tests/support/Vloeren.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace bench {

// The SQLite handle under a Qt connection.
inline sqlite3* SqliteVan(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    return *static_cast<sqlite3* const*>(h.constData());
}

// Runs `sql` with the period's first and last day (ISO) as its two parameters and calls `rij`
// with the statement on each row.
template <typename Rij>
void Pass(sqlite3* db, const char* sql, const char* van, const char* tot, Rij&& rij) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, van, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, tot, -1, SQLITE_STATIC);
    while (sqlite3_step(s) == SQLITE_ROW)
        rij(s);
    sqlite3_finalize(s);
}

struct Sommen {
    double a = 0;
    double b = 0;
};

// Trial balance: each line's amount on its own account and against its contra account, its VAT
// on its VAT account, the journal kind and relation read as the rules need them
// (Vloer::EenPassSaldi); returns the number of accounts.
inline size_t EenPassSaldi(sqlite3* db, const char* van, const char* tot) {
    std::unordered_map<sqlite3_int64, Sommen> per;
    per.reserve(1024);
    Pass(db, Vloer::EenPassSaldi, van, tot, [&](sqlite3_stmt* s) {
        const double bedrag = sqlite3_column_double(s, 2), btw = sqlite3_column_double(s, 4);
        const unsigned char* soort = sqlite3_column_text(s, 5);
        const bool relatie = sqlite3_column_int64(s, 6) != 0;
        per[sqlite3_column_int64(s, 0)].a += bedrag + (relatie && soort && soort[0] == 'I' ? btw : 0);
        per[sqlite3_column_int64(s, 1)].b -= bedrag;
        if (const sqlite3_int64 w = sqlite3_column_int64(s, 3)) per[w].a += btw;
    });
    benchmark::DoNotOptimize(per);
    return per.size();
}

// VAT return: the amount and the VAT amount per journal kind, relation kind, VAT code, account,
// VAT account, relation or none and an invoice line's class (Vloer::EenPassBtw); returns the number
// of groups.
inline size_t EenPassBtw(sqlite3* db, const char* van, const char* tot) {
    std::unordered_map<sqlite3_int64, Sommen> per;
    per.reserve(1024);
    const auto letter = [](sqlite3_stmt* s, int k) -> sqlite3_int64 {
        const unsigned char* t = sqlite3_column_text(s, k);
        return t ? t[0] : 0;
    };
    Pass(db, Vloer::EenPassBtw, van, tot, [&](sqlite3_stmt* s) {
        const sqlite3_int64 sub = letter(s, 1);
        sqlite3_int64 klasse = 0;
        if (sub == 'F' && sqlite3_column_bytes(s, 8) >= 30) klasse = sqlite3_column_text(s, 8)[29];
        const sqlite3_int64 sleutel = (letter(s, 0) << 56) ^ (sub << 48) ^ (klasse << 40) ^
                                      (sqlite3_column_int64(s, 2) << 36) ^ (sqlite3_column_int64(s, 3) << 18) ^
                                      (sqlite3_column_int64(s, 4) << 1) ^ (sqlite3_column_int64(s, 5) != 0);
        Sommen& som = per[sleutel];
        som.a += sqlite3_column_double(s, 6);
        som.b += sqlite3_column_double(s, 7);
    });
    benchmark::DoNotOptimize(per);
    return per.size();
}

// Account and invoice check: the journals' contra accounts and the debtors' numbers read first,
// then every line once (Vloer::EenPassControle), summed per journal code, kind and contra account
// (every amount, and within the period the lines without contra account or with a relation kind
// with their VAT), per contra account booked on (kinds other than N, and other than F), and per
// invoice number of a debtor's invoice line in the period; returns the number of groups.
inline size_t EenPassControle(sqlite3* db, const char* van, const char* tot) {
    std::unordered_set<sqlite3_int64> tegen, debiteuren;
    const auto lees = [&](const char* sql, std::unordered_set<sqlite3_int64>& in) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            in.insert(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    };
    lees("SELECT Tegenreken FROM TABELC", tegen);
    lees("SELECT NUM FROM TABELD", debiteuren);
    std::unordered_map<sqlite3_int64, Sommen> perJournaal, perRekening, perFactuur;
    perJournaal.reserve(64);
    perFactuur.reserve(65536);
    Pass(db, Vloer::EenPassControle, van, tot, [&](sqlite3_stmt* s) {
        sqlite3_int64 code = 0;
        if (const unsigned char* t = sqlite3_column_text(s, 0))
            std::memcpy(&code, t, std::min<size_t>(sizeof code, size_t(sqlite3_column_bytes(s, 0))));
        const unsigned char* soort = sqlite3_column_text(s, 1);
        const int letter = soort ? soort[0] | 0x20 : 0;
        const sqlite3_int64 reken = sqlite3_column_int64(s, 2), tegenRek = sqlite3_column_int64(s, 3);
        const double bedrag = sqlite3_column_double(s, 7), btw = sqlite3_column_double(s, 8);
        const bool periode = sqlite3_column_int(s, 9) != 0;
        Sommen& j = perJournaal[code ^ (sqlite3_int64(letter) << 56) ^ (tegenRek << 20)];
        j.a += bedrag;
        if (periode && (tegenRek == 0 || sqlite3_column_bytes(s, 4) > 0)) j.b += bedrag + btw;
        if (tegen.contains(reken)) {
            Sommen& r = perRekening[reken];
            if (letter != 'n') r.a += bedrag;
            if (letter != 'f') r.b += bedrag;
        }
        if (letter == 'f' && periode) {
            const sqlite3_int64 factuur = sqlite3_column_int64(s, 6);
            if (factuur != 0 && debiteuren.contains(sqlite3_column_int64(s, 5))) perFactuur[factuur].a += bedrag;
        }
    });
    benchmark::DoNotOptimize(perJournaal);
    return perJournaal.size() + perRekening.size() + perFactuur.size();
}

// Audit file: every column of every line of the period read once, text as text, numbers as
// numbers (Vloer::Wandeling); returns the number of lines.
inline qint64 EenPassWandeling(sqlite3* db, const char* van, const char* tot) {
    qint64 n = 0;
    double som = 0;
    Pass(db, Vloer::Wandeling, van, tot, [&](sqlite3_stmt* s) {
        const int kolommen = sqlite3_column_count(s);
        for (int k = 0; k < kolommen; ++k) {
            if (sqlite3_column_type(s, k) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(s, k));
            else
                som += sqlite3_column_double(s, k);
        }
        ++n;
    });
    benchmark::DoNotOptimize(som);
    return n;
}

// How the opening balance's floor writes its groups: not at all; into the new administration's
// indexed line table, each line put into its ten indexes on its own; or into the table with its
// indexes dropped and each made again afterwards in one sorted pass, as the build writes an empty
// line table (the least work for the same stored lines).
enum class Schrijven { Niet, DoorIndexen, IndexenNa };

// Opening balance: every line of the source attached as `bron` read once (Vloer::BronEenPass),
// summed per account and, for debtors' and creditors' lines, per relation's invoice with its
// largest account, date and row; each group then written (`schrijven`) as a line of the new
// administration's line table in one transaction. Returns the groups.
inline size_t EenPassBeginbalans(sqlite3* db, Schrijven schrijven) {
    const bool schrijf = schrijven != Schrijven::Niet;
    struct Post {
        double bedrag = 0;
        sqlite3_int64 rek = 0, rij = 0;
        std::string datum;
        char soort = 0;
        std::string relat, faktuur;
    };
    std::unordered_map<sqlite3_int64, double> rekeningen;
    std::unordered_map<std::string, Post> posten;
    rekeningen.reserve(1024);
    posten.reserve(1 << 16);
    std::string sleutel;
    Pass(db, Vloer::BronEenPass, "", "", [&](sqlite3_stmt* s) {
        const double bedrag = sqlite3_column_double(s, 5);
        const sqlite3_int64 rek = sqlite3_column_int64(s, 0);
        rekeningen[rek] += bedrag;
        const unsigned char* sub = sqlite3_column_text(s, 1);
        if (!sub || (sub[0] != 'D' && sub[0] != 'C') || sub[1]) return;
        const char* relat = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        const char* fak = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        sleutel.assign(1, char(sub[0]));
        sleutel += relat ? relat : "";
        sleutel += '\x1f';
        sleutel += fak ? fak : "";
        auto [it, nieuw] = posten.try_emplace(sleutel);
        Post& p = it->second;
        if (nieuw) p.soort = char(sub[0]), p.relat = relat ? relat : "", p.faktuur = fak ? fak : "";
        p.bedrag += bedrag;
        p.rek = std::max(p.rek, rek);
        p.rij = std::max(p.rij, sqlite3_column_int64(s, 6));
        const char* datum = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
        if (datum && p.datum < datum) p.datum = datum;
    });
    if (schrijf) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<std::string> indexen;
        if (schrijven == Schrijven::IndexenNa) {
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND "
                               "tbl_name = 'TABELB' COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid",
                               -1, &q, nullptr);
            std::vector<std::string> namen;
            while (sqlite3_step(q) == SQLITE_ROW) {
                namen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
                indexen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
            }
            sqlite3_finalize(q);
            for (const std::string& n : namen)
                sqlite3_exec(db, ("DROP INDEX main.\"" + n + "\"").c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt* r = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO main.TABELB (S, DB_Soort, Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag) "
                           "VALUES ('BAL', 'B', ?, ?, ?, ?, ?, ?)",
                           -1, &r, nullptr);
        for (const auto& [rek, bedrag] : rekeningen) {
            sqlite3_bind_int64(r, 1, rek);
            sqlite3_bind_null(r, 2);
            sqlite3_bind_null(r, 3);
            sqlite3_bind_null(r, 4);
            sqlite3_bind_text(r, 5, "2026-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_double(r, 6, bedrag);
            sqlite3_step(r);
            sqlite3_reset(r);
        }
        // (written through the indexes: the groups, not the lines, in the order of the table's
        // relation index, so its inserts append, as a grouped statement's sorted rows do; with the
        // indexes made afterwards no order helps)
        std::vector<const Post*> volgorde;
        volgorde.reserve(posten.size());
        for (const auto& kp : posten)
            volgorde.push_back(&kp.second);
        if (schrijven == Schrijven::DoorIndexen)
            std::sort(volgorde.begin(), volgorde.end(), [](const Post* a, const Post* b) {
                const long long ra = std::atoll(a->relat.c_str()), rb = std::atoll(b->relat.c_str());
                if (ra != rb) return ra < rb;
                if (a->soort != b->soort) return a->soort < b->soort;
                return a->faktuur < b->faktuur;
            });
        for (const Post* pp : volgorde) {
            const Post& p = *pp;
            const char soort[2] = {p.soort, 0};
            sqlite3_bind_int64(r, 1, p.rek);
            sqlite3_bind_text(r, 2, soort, 1, SQLITE_TRANSIENT);
            sqlite3_bind_text(r, 3, p.relat.data(), int(p.relat.size()), SQLITE_STATIC);
            sqlite3_bind_text(r, 4, p.faktuur.data(), int(p.faktuur.size()), SQLITE_STATIC);
            sqlite3_bind_text(r, 5, p.datum.data(), int(p.datum.size()), SQLITE_STATIC);
            sqlite3_bind_double(r, 6, p.bedrag);
            sqlite3_step(r);
            sqlite3_reset(r);
        }
        sqlite3_finalize(r);
        for (const std::string& sql : indexen)
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(posten);
    return rekeningen.size() + posten.size();
}

} // namespace bench
