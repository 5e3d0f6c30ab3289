// How the articles subsystem holds up on 200,000 booking lines (40,000 invoice article lines of
// 5,000 articles, 1,000 debtors, 8,000 invoices, 20,000 sales journal lines): each revenue list from
// its load to the filled grid beside its floor, the least work for the same rows (the period's lines
// read once through SQLite's API with no join and no sort, names looked up in hash tables read once,
// sums per key in a hash table, only the groups sorted), and beside one SQL GROUP BY of the list's
// keys (joined, every line sorted; no floor, kept for comparison); a search key in
// the article screen beside the bare LIKE query; and a group save that re-posts 20,000 invoice
// lines (with both accounts' totals) beside the bare UPDATE of those lines.
#include "EenPass.h"

#include "app/Samenstelling.h"
#include "bookkeeping/admin/AdminDatabase.h"
#include "bookkeeping/articles/ArtikelGroepen.h"
#include "bookkeeping/articles/frmArtikelenNew.h"
#include "bookkeeping/articles/frmOmzetCijfersNew.h"
#include "platform/Bedrag.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Regels = 200000;
constexpr int FactuurRegels = 40000;
constexpr int Artikelen = 5000;
constexpr int Debiteuren = 1000;
// Sales journal lines (list 80), after the invoice lines: a debtor's line and its revenue line in turn.
constexpr int VerkoopRegels = 20000;

bool MaakAdministratie(const QString& map) {
    using module1ext::DatabaseVerbinding;
    const QString pad = map + "/BENCH.db";
    if (!AdminDatabase::MaakBestand(pad)) return false;
    DatabaseVerbinding = std::make_unique<platform::Database>();
    if (!DatabaseVerbinding->Open(pad)) return false;
    auto& db = *DatabaseVerbinding;
    platform::Transaction tx(db);
    bool ok = db.Exec("DELETE FROM TABELF");
    for (int i = 1; ok && i <= Debiteuren; ++i)
        ok = db.Exec("INSERT INTO TABELD (num, naam, adres, pc, plaats) VALUES (?,?,?,?,?)",
                     {i * 40, QStringLiteral("Debiteur %1").arg(i), "Laan 1", "1234 AB", "Utrecht"});
    // Articles of groups 1 and 2 in turn; group 1 holds 2,500 of them.
    for (int a = 1; ok && a <= Artikelen; ++a)
        ok = db.Exec(
            "INSERT INTO TABELF (art_nummer, art_groep, art_naamko, art_naamla, art_vrkeen, art_vrkpry, "
            "art_vrkbtw) VALUES (?,?,?,?,?,?,1)",
            {a, a % 2 == 1 ? 1 : 2, QStringLiteral("ART%1").arg(a),
             QStringLiteral("Artikel nummer %1 %2").arg(a).arg(a % 97 == 0 ? "xyz" : "abc"), "stuks",
             1.0 + a % 100});
    const QString code1 = QString(29, ' ') + "1";
    for (int r = 1; ok && r <= Regels; ++r) {
        if (r <= FactuurRegels) {
            const int artikel = (r * 7919) % Artikelen + 1;
            ok = db.Exec(
                "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag, "
                "Omschrijv, Art_Nummer, BTW_CODE, BTW_REK) VALUES ('FAKTUU','F',?,?,'F',?,?,?,?,?,?,1,1701)",
                {r, artikel % 2 == 1 ? 8101 : 8102, ((r * 31) % Debiteuren + 1) * 40, (r % 8000) + 1,
                 QStringLiteral("2024-%1-15").arg(r % 12 + 1, 2, 10, QChar('0')), -(r % 5000 + 1), code1,
                 artikel});
        } else if (r <= FactuurRegels + VerkoopRegels) {
            const bool debiteur = r % 2 == 0;
            ok = db.Exec(
                "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, "
                "Datum, Bedrag, BTW_REK) VALUES ('VERKOO','V',?,?,?,?,?,?,?,?,1701)",
                {r, debiteur ? 1300 : 8001, debiteur ? 0 : 1300, debiteur ? "D" : "",
                 ((r / 2 * 17) % Debiteuren + 1) * 40, 100000 + r / 2,
                 QStringLiteral("2024-%1-20").arg(r % 12 + 1, 2, 10, QChar('0')),
                 debiteur ? 1210 + r % 300 : -(1000 + r % 200)});
        } else {
            ok = db.Exec(
                "INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Datum, Bedrag) VALUES ('KAS','N',?,?,?,?)",
                {r, 4000 + r % 50, QStringLiteral("2024-%1-01").arg(r % 12 + 1, 2, 10, QChar('0')), r % 999});
        }
    }
    ok = ok && db.Exec("INSERT INTO TABELR (reken, naamrekeni, soort, groep, bedrag, bedragv) VALUES "
                       "(8301,'Omzet nieuw','O',80,0,0)");
    return ok && tx.Commit();
}

// One revenue list, from the screen's load to its filled grid.
void Lijst(benchmark::State& state, const char* code) {
    module1ext::HuidigeMenuKnop = code;
    auto& s = FormRegistry::Get<frmOmzetCijfersNew>();
    for (auto _ : state) {
        s.Show();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Rows());
        state.PauseTiming();
        state.counters["rijen"] = s.MSHFlexGrid1->Rows() - 1;
        s.Unload();
        state.ResumeTiming();
    }
}

// One SQL GROUP BY of the list's keys with its sums, every value read: a join and a sort of every
// line the answer does not need, so no floor; kept beside the floors for comparison.
void Kaal(benchmark::State& state, const QString& sql) {
    const QString van = "2024-01-01", tot = "2024-12-31";
    int n = 0;
    for (auto _ : state) {
        auto q = module1ext::DatabaseVerbinding->Query(sql, {van, tot});
        q->setForwardOnly(true);
        n = 0;
        while (q->next()) {
            for (int c = 0; c < q->record().count(); ++c)
                benchmark::DoNotOptimize(q->value(c).toString());
            ++n;
        }
    }
    state.counters["rijen"] = n;
}

// The floors. A line's fields a list reads.
enum Veld { VRelat, VFaktuur, VArtikel, VDatum, VDagboek, VBedrag, VRowid, Velden };

// What a floor does for one list: its statement (Vloer::Omzet*) and where each field stands in it
// (-1: not read), the keys it sums by in the order the groups are sorted, whether it takes only
// lines whose relation, article or journal exists, and whether the total keeps its sign (80).
struct VloerLijst {
    const char* sql;
    std::array<int, Velden> kolom;
    std::vector<Veld> sleutels;
    bool relaties, adressen, artikelen, dagboeken, laatsteRegel, eigenTeken;
};

const VloerLijst& VloerVan(int code) {
    //                                     Relat Fakt  Art  Datum Dagb  Bedr  Rowid
    static const std::unordered_map<int, VloerLijst> lijsten{
        {80,
         {Vloer::OmzetVerkoop, {0, -1, -1, -1, -1, 1, -1}, {VRelat}, true, true, false, false, false, true}},
        {81,
         {Vloer::OmzetPerRelatie,
          {0, -1, -1, -1, -1, 1, -1},
          {VRelat},
          true,
          true,
          false,
          false,
          false,
          false}},
        {82,
         {Vloer::OmzetPerFactuur,
          {0, 1, -1, 2, -1, 3, 4},
          {VRelat, VFaktuur},
          true,
          false,
          false,
          false,
          true,
          false}},
        {83,
         {Vloer::OmzetRelatieArtikel,
          {0, -1, 1, -1, 2, 3, -1},
          {VRelat, VArtikel},
          true,
          false,
          true,
          true,
          false,
          false}},
        {84,
         {Vloer::OmzetPerArtikel,
          {-1, -1, 0, -1, -1, 1, -1},
          {VArtikel},
          false,
          false,
          true,
          false,
          false,
          false}},
        {85,
         {Vloer::OmzetArtikelRelatie,
          {1, -1, 0, -1, -1, 2, -1},
          {VArtikel, VRelat},
          true,
          false,
          true,
          false,
          false,
          false}},
        {86,
         {Vloer::OmzetArtikelFactuur,
          {2, 1, 0, -1, -1, 3, 4},
          {VArtikel, VFaktuur},
          true,
          false,
          true,
          false,
          true,
          false}},
        {87,
         {Vloer::OmzetArtikelRelatieFactuur,
          {1, 2, 0, -1, -1, 3, -1},
          {VArtikel, VRelat, VFaktuur},
          true,
          false,
          true,
          false,
          false,
          false}},
        {88,
         {Vloer::OmzetPerFactuur,
          {0, 1, -1, 2, -1, 3, 4},
          {VFaktuur, VRelat},
          true,
          false,
          false,
          false,
          true,
          false}},
    };
    return lijsten.at(code);
}

struct VloerRelatie {
    std::string naam, adres, pc, plaats;
};
struct VloerArtikel {
    sqlite3_int64 groep = 0;
    std::string kort, lang;
};
// One row of a list: its keys, its total in cents, and the line whose fields it shows besides
// its keys (the last booked one: relation and date).
struct VloerGroep {
    std::array<sqlite3_int64, 3> sleutel{};
    sqlite3_int64 centen = 0, regel = -1, relat = 0;
    std::string datum;
    const VloerRelatie* relatie = nullptr;
    const VloerArtikel* artikel = nullptr;
};
struct SleutelHash {
    size_t operator()(const std::array<sqlite3_int64, 3>& k) const noexcept {
        return std::hash<sqlite3_int64>()((k[0] * 1000003 ^ k[1]) * 1000003 ^ k[2]);
    }
};

std::string VloerTekst(sqlite3_stmt* s, int k) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    return t ? t : "";
}

// The least work for a list's rows: the relations (and articles, and journals) it shows or needs
// read once into hash tables, the period's lines it takes read once (no join, no sort), summed per
// key in a hash table; then only the groups sorted. The last group is left out when its total is
// 0, as the list does.
struct VloerUitkomst {
    std::unordered_map<sqlite3_int64, VloerRelatie> relaties;
    std::unordered_map<sqlite3_int64, VloerArtikel> artikelen;
    std::vector<VloerGroep> groepen;
};
VloerUitkomst EenPassLijst(sqlite3* db, int code) {
    const VloerLijst& l = VloerVan(code);
    VloerUitkomst u;
    auto& relaties = u.relaties;
    if (l.relaties) {
        relaties.reserve(2048);
        bench::Pass(db,
                    l.adressen ? "SELECT NUM, NAAM, ADRES, PC, PLAATS FROM TABELD"
                               : "SELECT NUM, NAAM FROM TABELD",
                    "", "", [&](sqlite3_stmt* s) {
                        VloerRelatie& r = relaties[sqlite3_column_int64(s, 0)];
                        r.naam = VloerTekst(s, 1);
                        if (l.adressen) {
                            r.adres = VloerTekst(s, 2);
                            r.pc = VloerTekst(s, 3);
                            r.plaats = VloerTekst(s, 4);
                        }
                    });
    }
    auto& artikelen = u.artikelen;
    if (l.artikelen) {
        artikelen.reserve(8192);
        bench::Pass(
            db,
            code == 84 ? "SELECT ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_NAAMLA FROM TABELF WHERE ART_GROEP<>0"
                       : "SELECT ART_NUMMER, ART_GROEP, NULL, ART_NAAMLA FROM TABELF WHERE ART_GROEP<>0",
            "", "", [&](sqlite3_stmt* s) {
                VloerArtikel& a = artikelen[sqlite3_column_int64(s, 0)];
                a.groep = sqlite3_column_int64(s, 1);
                a.kort = VloerTekst(s, 2);
                a.lang = VloerTekst(s, 3);
            });
    }
    std::unordered_set<std::string> dagboeken;
    if (l.dagboeken)
        bench::Pass(db, "SELECT Boek FROM TABELC", "", "",
                    [&](sqlite3_stmt* s) { dagboeken.insert(VloerTekst(s, 0)); });
    auto& groepen = u.groepen;
    groepen.reserve(1 << 16);
    std::unordered_map<std::array<sqlite3_int64, 3>, size_t, SleutelHash> plek;
    plek.reserve(1 << 16);
    const auto& k = l.kolom;
    bench::Pass(db, l.sql, "2024-01-01", "2024-12-31", [&](sqlite3_stmt* s) {
        const sqlite3_int64 relat = k[VRelat] >= 0 ? sqlite3_column_int64(s, k[VRelat]) : 0;
        const sqlite3_int64 artikel = k[VArtikel] >= 0 ? sqlite3_column_int64(s, k[VArtikel]) : 0;
        const VloerRelatie* r = nullptr;
        const VloerArtikel* a = nullptr;
        if (l.relaties) {
            const auto i = relaties.find(relat);
            if (i == relaties.end()) return;
            r = &i->second;
        }
        if (l.artikelen) {
            const auto i = artikelen.find(artikel);
            if (i == artikelen.end()) return;
            a = &i->second;
        }
        if (l.dagboeken && !dagboeken.count(VloerTekst(s, k[VDagboek]))) return;
        std::array<sqlite3_int64, 3> sleutel{};
        for (size_t i = 0; i < l.sleutels.size(); ++i)
            sleutel[i] = sqlite3_column_int64(s, k[l.sleutels[i]]);
        const auto [it, nieuw] = plek.try_emplace(sleutel, groepen.size());
        if (nieuw) {
            VloerGroep& g = groepen.emplace_back();
            g.sleutel = sleutel;
            g.artikel = a;
        }
        VloerGroep& g = groepen[it->second];
        g.centen += sqlite3_column_int64(s, k[VBedrag]);
        const sqlite3_int64 regel = k[VRowid] >= 0 ? sqlite3_column_int64(s, k[VRowid]) : 0;
        if (regel >= g.regel) {
            g.regel = regel;
            g.relat = relat;
            g.relatie = r;
            if (k[VDatum] >= 0) g.datum = VloerTekst(s, k[VDatum]);
        }
    });
    std::sort(groepen.begin(), groepen.end(),
              [](const VloerGroep& a, const VloerGroep& b) { return a.sleutel < b.sleutel; });
    if (!groepen.empty() && groepen.back().centen == 0) groepen.pop_back();
    return u;
}

// The floor's rows as the list shows them, to hold them to the list's own.
std::vector<QStringList> VloerRijen(int code, const std::vector<VloerGroep>& groepen) {
    const VloerLijst& l = VloerVan(code);
    auto q = [](const std::string& t) { return QString::fromStdString(t).trimmed(); };
    auto datum = [](const std::string& d) {
        return QString::fromStdString(d.substr(8, 2) + "-" + d.substr(5, 2) + "-" + d.substr(0, 4));
    };
    std::vector<QStringList> rijen;
    for (const VloerGroep& g : groepen) {
        auto sleutel = [&](Veld v) {
            for (size_t i = 0; i < l.sleutels.size(); ++i)
                if (l.sleutels[i] == v) return QString::number(g.sleutel[i]);
            return QString();
        };
        const QString relat = QString::number(g.relat), naam = g.relatie ? q(g.relatie->naam) : QString();
        QStringList r;
        switch (code) {
        case 80:
        case 81:
            r = {relat, naam, q(g.relatie->adres), q(g.relatie->pc), q(g.relatie->plaats)};
            break;
        case 82:
            r = {relat, naam, sleutel(VFaktuur), datum(g.datum)};
            break;
        case 83:
            r = {relat, naam, sleutel(VArtikel), q(g.artikel->lang)};
            break;
        case 84:
            r = {sleutel(VArtikel), QString::number(g.artikel->groep), q(g.artikel->kort),
                 q(g.artikel->lang)};
            break;
        case 85:
            r = {sleutel(VArtikel), q(g.artikel->lang), relat, naam};
            break;
        case 86:
            r = {sleutel(VArtikel), q(g.artikel->lang), sleutel(VFaktuur), relat, naam};
            break;
        case 87:
            r = {sleutel(VArtikel), q(g.artikel->lang), relat, naam, sleutel(VFaktuur)};
            break;
        case 88:
            r = {sleutel(VFaktuur), datum(g.datum), relat, naam};
            break;
        }
        r << platform::Bedrag::Centen(l.eigenTeken ? g.centen : -g.centen).Tekst();
        rijen.push_back(r);
    }
    return rijen;
}

// The list's rows as its grid shows them, without the hidden ID column.
std::vector<QStringList> GridRijen(const char* menuKnop) {
    module1ext::HuidigeMenuKnop = menuKnop;
    auto& s = FormRegistry::Get<frmOmzetCijfersNew>();
    s.Show();
    std::vector<QStringList> rijen;
    for (int r = 1; r < s.MSHFlexGrid1->Rows(); ++r) {
        QStringList rij;
        for (int c = 0; c + 1 < s.MSHFlexGrid1->Cols(); ++c)
            rij << s.MSHFlexGrid1->TextMatrix(r, c);
        if (rijen.empty() && rij.join("").isEmpty()) break; // an empty list's one blank row
        rijen.push_back(rij);
    }
    s.Unload();
    return rijen;
}

// A list's floor, after its rows were held to the list's own: a floor with other rows measures
// another answer and stops with an error.
void EenPass(benchmark::State& state, int code) {
    sqlite3* db = bench::SqliteVan(module1ext::DatabaseVerbinding->Handle());
    state.SetLabel(
        Vloer::PlanVan(module1ext::DatabaseVerbinding->Handle(), VloerVan(code).sql, 2).toStdString());
    const auto lijst = GridRijen(QStringLiteral("menuknop%1").arg(code).toLatin1().constData());
    const auto vloer = VloerRijen(code, EenPassLijst(db, code).groepen);
    if (lijst.empty() || lijst != vloer) {
        static std::string fout;
        fout = QStringLiteral("the floor gives %1 rows, the list %2, or other rows")
                   .arg(vloer.size())
                   .arg(lijst.size())
                   .toStdString();
        state.SkipWithError(fout.c_str());
        return;
    }
    size_t n = 0;
    for (auto _ : state) {
        const auto u = EenPassLijst(db, code);
        // Every value of the answer read.
        for (const VloerGroep& g : u.groepen) {
            benchmark::DoNotOptimize(g.sleutel);
            benchmark::DoNotOptimize(g.centen);
            benchmark::DoNotOptimize(g.relatie);
            benchmark::DoNotOptimize(g.artikel);
            benchmark::DoNotOptimize(g.datum.data());
        }
        n = u.groepen.size();
    }
    state.counters["rijen"] = double(n);
}

const QString Factuur = "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' "
                        "AND TABELB.BTW_REK<>TABELB.REKEN AND TABELB.Datum BETWEEN ? AND ? ";
const QString Artikel = "FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND "
                        "TABELF.ART_GROEP<>0 AND TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND "
                        "TABELB.Datum BETWEEN ? AND ? ";

#define LIJST(code, keys)                                                                                    \
    void BM_Lijst##code(benchmark::State& s) {                                                               \
        Lijst(s, "menuknop" #code);                                                                          \
    }                                                                                                        \
    void BM_Lijst##code##Kaal(benchmark::State& s) {                                                         \
        Kaal(s, keys);                                                                                       \
    }                                                                                                        \
    void BM_Lijst##code##EenPass(benchmark::State& s) {                                                      \
        EenPass(s, code);                                                                                    \
    }                                                                                                        \
    BENCHMARK(BM_Lijst##code)->Unit(benchmark::kMillisecond);                                                \
    BENCHMARK(BM_Lijst##code##Kaal)->Unit(benchmark::kMillisecond);                                          \
    BENCHMARK(BM_Lijst##code##EenPass)->Unit(benchmark::kMillisecond);

LIJST(80, "SELECT TABELB.RELAT, max(NAAM), max(ADRES), max(PC), max(PLAATS), sum(BEDRAG) FROM TABELB, TABELD "
          "WHERE TABELD.NUM=TABELB.RELAT AND TABELB.DB_SOORT='V' AND TABELB.Datum BETWEEN ? AND ? "
          "GROUP BY TABELB.RELAT")
LIJST(81, "SELECT TABELB.RELAT, max(NAAM), max(ADRES), max(PC), max(PLAATS), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.RELAT")
LIJST(82, "SELECT TABELB.RELAT, max(NAAM), TABELB.FAKTUUR, max(DATUM), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.RELAT, TABELB.FAKTUUR")
LIJST(83, "SELECT TABELB.RELAT, max(NAAM), TABELB.ART_NUMMER, max(ART_NAAMLA), sum(BEDRAG) " + Artikel +
              "GROUP BY TABELB.RELAT, TABELB.ART_NUMMER")
LIJST(84,
      "SELECT TABELB.ART_NUMMER, max(ART_GROEP), max(ART_NAAMKO), max(ART_NAAMLA), sum(BEDRAG) FROM TABELB, "
      "TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 AND TABELB.SUBADMIN='F' AND "
      "TABELB.Datum BETWEEN ? AND ? GROUP BY TABELB.ART_NUMMER")
LIJST(85, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.RELAT, max(NAAM), sum(BEDRAG) " + Artikel +
              "GROUP BY TABELB.ART_NUMMER, TABELB.RELAT")
LIJST(86, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.FAKTUUR, max(RELAT), max(NAAM), sum(BEDRAG) " +
              Artikel + "GROUP BY TABELB.ART_NUMMER, TABELB.FAKTUUR")
LIJST(87, "SELECT TABELB.ART_NUMMER, max(ART_NAAMLA), TABELB.RELAT, max(NAAM), TABELB.FAKTUUR, sum(BEDRAG) " +
              Artikel + "GROUP BY TABELB.ART_NUMMER, TABELB.RELAT, TABELB.FAKTUUR")
LIJST(88, "SELECT TABELB.FAKTUUR, max(DATUM), TABELB.RELAT, max(NAAM), sum(BEDRAG) " + Factuur +
              "GROUP BY TABELB.FAKTUUR, TABELB.RELAT")

// One key released in the article screen's search box.
void BM_ArtikelZoekToets(benchmark::State& state) {
    module1ext::HuidigeMenuKnop = "menuknop63";
    auto& s = FormRegistry::Get<frmArtikelenNew>();
    s.Show();
    s.Text3()->setText("xyz");
    for (auto _ : state) {
        s.ZoekNaar();
        benchmark::DoNotOptimize(s.MSHFlexGrid1->Rows());
    }
    state.counters["rijen"] = s.MSHFlexGrid1->Rows() - 1;
    s.Unload();
}
BENCHMARK(BM_ArtikelZoekToets)->Unit(benchmark::kMillisecond);

void BM_ArtikelZoekToetsKaal(benchmark::State& state) {
    const QString p = "%xyz%";
    int n = 0;
    for (auto _ : state) {
        auto q = module1ext::DatabaseVerbinding->Query(
            "SELECT * FROM TABELF WHERE art_naamla LIKE ? ESCAPE '\\' OR art_naamko LIKE ? ESCAPE '\\' OR "
            "art_vrkeen LIKE ? ESCAPE '\\' ORDER BY art_nummer",
            {p, p, p});
        q->setForwardOnly(true);
        n = 0;
        while (q->next()) {
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(q->value(c).toString());
            ++n;
        }
    }
    state.counters["rijen"] = n;
}
BENCHMARK(BM_ArtikelZoekToetsKaal)->Unit(benchmark::kMillisecond);

// Group 1's BT1 between 8101 and 8301: every save moves its 20,000 lines and recomputes both.
void BM_GroepOpslaan(benchmark::State& state) {
    ArtikelGroepen g;
    qint64 oud = 8101, nieuw = 8301;
    for (auto _ : state) {
        const auto r = g.BewaarArtikelGroep(
            {.nummer = 1, .naam = "artikelgroep1", .rekeningen = {8001, nieuw, 8201, {}, {}}},
            {8001, oud, 8201, {}, {}}, 1);
        if (r != ArtikelGroepen::Opslag::Bewaard) state.SkipWithError("save failed");
        std::swap(oud, nieuw);
    }
    state.counters["regels"] = double(
        module1ext::DatabaseVerbinding->Scalar("SELECT count(*) FROM TABELB WHERE Reken IN (8101,8301)")
            .toLongLong());
}
BENCHMARK(BM_GroepOpslaan)->Unit(benchmark::kMillisecond);

void BM_GroepOpslaanKaal(benchmark::State& state) {
    qint64 oud = 8101, nieuw = 8301;
    auto& db = *module1ext::DatabaseVerbinding;
    for (auto _ : state) {
        platform::Transaction t(db);
        db.Exec("UPDATE TABELB SET Reken=? WHERE SubAdmin='F' AND substr(Omschrijv,30,1)='1' AND Reken=? AND "
                "Art_Nummer IN (SELECT art_nummer FROM TABELF WHERE art_groep=1)",
                {nieuw, oud});
        t.Commit();
        std::swap(oud, nieuw);
    }
}
BENCHMARK(BM_GroepOpslaanKaal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Samenstelling::Boekhouding();
    MDIForm1::Instance().Tag = "frmBoekhouding";
    module1ext::BoekingsPeriodeVan = "01-01-2024";
    module1ext::BoekingsPeriodeTot = "31-12-2024";
    module1ext::AdminBoekjaar = "2024";
    QTemporaryDir map;
    if (!MaakAdministratie(map.path())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module1ext::DatabaseVerbinding.reset();
    return 0;
}
