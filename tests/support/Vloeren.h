#pragma once
// The floors the benchmarks in bench/ measure the product against where it reads every line of a
// period or of a whole source: bare statements over the same lines, each reading the line table
// in one pass from start to end (NOT INDEXED). Walking the date, account or relation index
// instead fetches each line out of the file's order and is slower than the pass, so a floor of
// that kind would make the product look better than it is. A test holds each statement to its
// plan (PlanVan); the benchmarks print the plan beside the floor's figure.
//
// Parameters, where a statement has them: the first and the last day of the period (ISO).

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Vloer {

// Trial balance and account totals: the period's lines summed per account.
inline constexpr const char* PerRekening =
    "SELECT Reken, sum(Bedrag), sum(BTW_BEDRAG) FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ? "
    "GROUP BY Reken";

// The same in the least work: the period's lines read once with the columns a line's part on each
// account depends on, summed by the caller per account (own amount), contra account and VAT
// account, with no sort (bench/EenPass.h).
inline constexpr const char* EenPassSaldi =
    "SELECT Reken, Tegen_REKE, Bedrag, BTW_REK, BTW_BEDRAG, DB_Soort, Relat FROM TABELB NOT INDEXED "
    "WHERE Datum BETWEEN ? AND ?";

// Account and invoice check: every line of every date (a journal's balance of kinds B and N, and
// the totals booked on a contra account, take lines of any date) with the columns the check
// compares and sums, and whether it falls in the period (the invoices, and the purchase and sales
// journals, take only those), summed by the caller per journal, contra account and invoice with
// no sort (bench/EenPass.h).
inline constexpr const char* EenPassControle =
    "SELECT S, DB_Soort, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Bedrag, BTW_BEDRAG, Datum BETWEEN ? AND ? "
    "FROM TABELB NOT INDEXED";

// Account totals per account and period over the whole table.
inline constexpr const char* PerRekeningEnPeriode =
    "SELECT Reken, periode, sum(Bedrag) AS Bedrag FROM TABELB NOT INDEXED GROUP BY Reken, periode";

// The same totals in the least work: every line read once with the three columns they depend on,
// summed by the caller per account and period in a hash table, with no sort
// (bench/totalen_bench.cpp).
inline constexpr const char* TotalenEenPass = "SELECT Reken, periode, Bedrag FROM TABELB NOT INDEXED";

// The journal list's line counts: every line once with its journal code, kind, date and whether
// it lacks a relation kind; the caller counts them per journal code in a hash table (the opening
// balance's lines by their own rule), with no sort (bench/dagboeken_bench.cpp).
inline constexpr const char* DagboekTelling =
    "SELECT S, DB_SOORT, Datum, SubAdmin IS NULL FROM TABELB NOT INDEXED";

// A journal's lines of the period as its spreadsheet pass lists them (its own code and kind, and
// the opening balance's lines on its contra account), every line read once; the caller puts them
// in line order in memory (bench/dagboeken_bench.cpp). After the period: the code, the kind and
// the contra account.
inline constexpr const char* DagboekSelectie =
    "SELECT Regel, S, DB_Soort, Datum, Relat, Faktuur, Bedrag, BTW_BEDRAG, Reken, Omschrijv, Art_Nummer "
    "FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ? AND ((S = ? AND DB_Soort = ?) OR "
    "(DB_Soort = 'B' AND Reken = ?))";

// The mutation search's totals: the period's lines the search lists (no VAT line on its own VAT
// account, no article or VAT line of an invoice) read once with the columns its match tests; the
// caller tests each line and sums the matches by sign (bench/mutatieoverzicht_bench.cpp).
inline constexpr const char* ZoekTotalen =
    "SELECT Omschrijv, Faktuur, Bedrag FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ? AND "
    "coalesce(REKEN = BTW_REK, 0) = 0 AND NOT (DB_SOORT = 'F' AND SUBADMIN = 'F')";

// Audit file: every line of the period walked, all columns read.
inline constexpr const char* Wandeling = "SELECT * FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ?";

// Mutation overview: the period's lines read once with the columns an entry shows and the three
// accounts it may be an entry of; the caller keeps each entry of a listed account, sorts them in
// memory by account, day and line number and writes them (bench/grootboekmutaties_bench.cpp).
inline constexpr const char* Mutaties =
    "SELECT Regel, S, Datum, Relat, Faktuur, Reken, Tegen_REKE, BTW_REK, Bedrag, BTW_BEDRAG, Omschrijv "
    "FROM TABELB NOT INDEXED WHERE Datum BETWEEN ? AND ?";

// VAT return: the period's lines summed per journal kind, account and VAT account.
inline constexpr const char* PerBtwRekening =
    "SELECT DB_Soort, Reken, BTW_Rek, sum(Bedrag), sum(BTW_BEDRAG) FROM TABELB NOT INDEXED "
    "WHERE Datum BETWEEN ? AND ? GROUP BY 1, 2, 3";

// The same in the least work: the period's lines read once with the columns a return's figures
// depend on, summed by the caller per journal kind, relation kind, VAT code, account, VAT account,
// whether there is a relation and an invoice line's class (its description's 30th character), with
// no sort (bench/EenPass.h).
inline constexpr const char* EenPassBtw =
    "SELECT DB_Soort, SubAdmin, BTW_CODE, Reken, BTW_Rek, Relat, Bedrag, BTW_BEDRAG, Omschrijv FROM TABELB "
    "NOT INDEXED WHERE Datum BETWEEN ? AND ?";

// Opening balance from a source administration (every line of it): the account totals and the
// remainders per relation's invoice.
inline constexpr const char* BronRekeningen = "SELECT Reken, sum(Bedrag) FROM TABELB NOT INDEXED GROUP BY Reken";
inline constexpr const char* BronPosten =
    "SELECT SubAdmin, Relat, Faktuur, sum(Bedrag), max(rowid) FROM TABELB NOT INDEXED "
    "WHERE SubAdmin IN ('D', 'C') GROUP BY SubAdmin, Relat, Faktuur";
// Both in one pass with no grouping by SQLite (the caller sums per account and per relation's
// invoice in hash tables, bench/EenPass.h): the least work for the same groups; the source
// attached as `bron`.
inline constexpr const char* BronEenPass =
    "SELECT Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag, rowid FROM bron.TABELB NOT INDEXED";
// The same groups written as lines into the new administration's line table, the source attached
// as `bron`.
inline constexpr const char* BronRekeningenSchrijven =
    "INSERT INTO main.TABELB (S, DB_Soort, Reken, Datum, Bedrag) SELECT 'BAL', 'B', Reken, '2026-01-01', "
    "sum(Bedrag) FROM bron.TABELB NOT INDEXED GROUP BY Reken";
inline constexpr const char* BronPostenSchrijven =
    "INSERT INTO main.TABELB (S, DB_Soort, Reken, SubAdmin, Relat, Faktuur, Datum, Bedrag) "
    "SELECT 'BAL', 'B', max(Reken), SubAdmin, Relat, Faktuur, max(Datum), sum(Bedrag) FROM bron.TABELB "
    "NOT INDEXED WHERE SubAdmin IN ('D', 'C') GROUP BY SubAdmin, Relat, Faktuur";

// Dunning list: the lines that make debtors' items (their own D lines, and the unassigned lines of
// a contra booking), every one read once; the caller keeps those of debtors to be dunned (read
// from the relation table once) and sums them per invoice in a hash table, sorting only the
// items (bench/posten_bench.cpp).
inline constexpr const char* AanmaanRegels =
    "SELECT Relat, Faktuur, DB_Soort, Bedrag, Datum, S, Omschrijv, Regel FROM TABELB NOT INDEXED "
    "WHERE SubAdmin IN ('D','') AND (SubAdmin='D' OR Tegen_REKE<>0) AND DB_Soort IN ('B','F','N','V')";

// Item lists of all debtors (per invoice, and per relation with its print): the lines that make
// debtors' items in the period (their own D lines, and the combined lines posted against a
// collective account the chart marks D), every one read once; the caller sums them per relation
// and invoice in a hash table and sorts only the items (bench/posten_bench.cpp).
inline constexpr const char* DebiteurPosten =
    "SELECT Relat, Faktuur, DB_Soort, Bedrag, Datum, S, Omschrijv, Regel, SubAdmin, BTW_BEDRAG FROM TABELB "
    "NOT INDEXED WHERE DB_Soort<>'I' AND SubAdmin IN ('D','') AND Relat<>0 AND (SubAdmin='D' OR "
    "(DB_Soort IN ('I','N','V') AND Tegen_REKE<>Reken AND Tegen_REKE IN "
    "(SELECT Reken FROM TABELR WHERE trim(SubAdmin)='D'))) AND Datum BETWEEN ? AND ?";

// The mutation search's first screen: the lines it lists by date and row, the date index walked in
// its order, no sort; the caller tests each line and stops at the screen's 40. No read of every
// line, so not held to a pass.
inline constexpr const char* ZoekEersteScherm =
    "SELECT Regel, Datum, Bedrag, Omschrijv, Faktuur, Bedrag FROM TABELB INDEXED BY indxTABELB_Datum "
    "WHERE Datum BETWEEN ? AND ? AND coalesce(REKEN = BTW_REK, 0) = 0 AND NOT (DB_SOORT = 'F' AND "
    "SUBADMIN = 'F') ORDER BY Datum, rowid";

// The booking screen's list of every debtor's open invoices: the lines that make debtors' items,
// whatever their day (their own D lines, and the combined lines posted against a collective
// account the chart marks D), of the journal kinds the list reads, every one read once; the caller
// sums them per relation and invoice in a hash table and sorts only the items
// (bench/posten_bench.cpp).
inline constexpr const char* ZijLijstRegels =
    "SELECT Relat, Faktuur, DB_Soort, Bedrag, Datum, S, Omschrijv, Regel, SubAdmin, BTW_BEDRAG FROM TABELB "
    "NOT INDEXED WHERE DB_Soort IN ('B','F','N','V') AND SubAdmin IN ('D','') AND Relat<>0 AND "
    "(SubAdmin='D' OR (DB_Soort IN ('I','N','V') AND Tegen_REKE<>Reken AND Tegen_REKE IN "
    "(SELECT Reken FROM TABELR WHERE trim(SubAdmin)='D')))";

// Revenue lists: the period's lines a list takes, every one read once with no join and no sort,
// with the columns its rows depend on; the caller looks the names up in hash tables read once from
// the relation and article tables, sums per the list's keys in a hash table and sorts only the
// groups (bench/artikelen_bench.cpp). The sales journals' debtor lines (list 80), the invoice
// lines that are no VAT line (81, 82, 88), and every invoice line (the article lists 83 to 87,
// which keep those of an article of a group other than 0; 83 also those of a journal that exists).
inline constexpr const char* OmzetVerkoop =
    "SELECT Relat, Bedrag FROM TABELB NOT INDEXED WHERE DB_Soort='V' AND SubAdmin IN ('D','') AND "
    "(SubAdmin='D' OR Tegen_REKE<>0) AND BTW_REK<>Reken AND Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetPerRelatie =
    "SELECT Relat, Bedrag FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND BTW_REK<>Reken AND "
    "Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetPerFactuur =
    "SELECT Relat, Faktuur, Datum, Bedrag, rowid FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND "
    "BTW_REK<>Reken AND Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetRelatieArtikel =
    "SELECT Relat, Art_Nummer, S, Bedrag FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND "
    "Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetPerArtikel =
    "SELECT Art_Nummer, Bedrag FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetArtikelRelatie =
    "SELECT Art_Nummer, Relat, Bedrag FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetArtikelFactuur =
    "SELECT Art_Nummer, Faktuur, Relat, Bedrag, rowid FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND "
    "Datum BETWEEN ? AND ?";
inline constexpr const char* OmzetArtikelRelatieFactuur =
    "SELECT Art_Nummer, Relat, Faktuur, Bedrag FROM TABELB NOT INDEXED WHERE SubAdmin='F' AND "
    "Datum BETWEEN ? AND ?";

// Every floor statement with the number of its parameters (the period's days first; what follows
// them is bound for the plan alone), for the plan test.
struct Statement {
    const char* naam;
    const char* sql;
    int parameters;
};
inline constexpr Statement Alle[] = {
    {"PerRekening", PerRekening, 2},
    {"EenPassSaldi", EenPassSaldi, 2},
    {"EenPassBtw", EenPassBtw, 2},
    {"EenPassControle", EenPassControle, 2},
    {"PerRekeningEnPeriode", PerRekeningEnPeriode, 0},
    {"Wandeling", Wandeling, 2},
    {"Mutaties", Mutaties, 2},
    {"PerBtwRekening", PerBtwRekening, 2},
    {"BronRekeningen", BronRekeningen, 0},
    {"BronPosten", BronPosten, 0},
    {"BronEenPass", BronEenPass, 0},
    {"AanmaanRegels", AanmaanRegels, 0},
    {"DebiteurPosten", DebiteurPosten, 2},
    {"BronRekeningenSchrijven", BronRekeningenSchrijven, 0},
    {"BronPostenSchrijven", BronPostenSchrijven, 0},
    {"TotalenEenPass", TotalenEenPass, 0},
    {"DagboekTelling", DagboekTelling, 0},
    {"DagboekSelectie", DagboekSelectie, 5},
    {"ZoekTotalen", ZoekTotalen, 2},
    {"ZijLijstRegels", ZijLijstRegels, 0},
    {"OmzetVerkoop", OmzetVerkoop, 2},
    {"OmzetPerRelatie", OmzetPerRelatie, 2},
    {"OmzetPerFactuur", OmzetPerFactuur, 2},
    {"OmzetRelatieArtikel", OmzetRelatieArtikel, 2},
    {"OmzetPerArtikel", OmzetPerArtikel, 2},
    {"OmzetArtikelRelatie", OmzetArtikelRelatie, 2},
    {"OmzetArtikelFactuur", OmzetArtikelFactuur, 2},
    {"OmzetArtikelRelatieFactuur", OmzetArtikelRelatieFactuur, 2},
};

// How SQLite reads the line table (TABELB) for `sql`, from EXPLAIN QUERY PLAN: "SCAN" when every
// read of it is a pass over the table itself, otherwise the first plan line that reads it another
// way ("SEARCH TABELB USING INDEX ...", "SCAN TABELB USING INDEX ..."); an empty text when the
// plan could not be read or does not read the table.
inline QString PlanVan(const QSqlDatabase& db, const QString& sql, int parameters = 0) {
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) return {};
    for (int i = 0; i < parameters; ++i)
        q.addBindValue(i == 0 ? QStringLiteral("2024-01-01") : QStringLiteral("2024-12-31"));
    if (!q.exec()) return {};
    bool gelezen = false;
    while (q.next()) {
        const QString regel = q.value(3).toString();
        if (!regel.contains(QLatin1String("TABELB"))) continue;
        if (!regel.startsWith(QLatin1String("SCAN ")) || regel.contains(QLatin1String(" INDEX"))) return regel;
        gelezen = true;
    }
    return gelezen ? QStringLiteral("SCAN") : QString();
}

} // namespace Vloer
