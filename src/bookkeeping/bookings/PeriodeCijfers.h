#pragma once
// The account totals of one period, rebuilt from the booking lines: every TABELR.bedrag set from
// what the period's open lines give to their own account, to their journal's contra account and
// to their VAT account, and the chart copied to TABELK for the period statements. No window:
// frmBoekhouding::BerekenPeriodeCijfers puts the messages and the process-wide values around it.
//
// Contributions (amounts are whole cents, so one sum per account equals the per-pass sums):
//   own account      +Bedrag; a relation line of a purchase or sales journal posted against a
//                    contra account (kind I/V, Relat <> 0, Tegen_REKE <> 0, Reken <> Tegen_REKE)
//                    +(Bedrag + BTW_BEDRAG) instead; account 0 takes nothing of the plain rule
//   contra account   kind N -(Bedrag + BTW_BEDRAG), kinds I and V -Bedrag; only when it differs
//                    from the line's own account
//   VAT account      every kind but B, when it is not 0, differs from the own account and is the
//                    account of a VAT code: +BTW_BEDRAG, or -BTW_BEDRAG for a relation line of
//                    kind I (V) not booked on the creditors' (debtors') collective account
// Closed lines (DICHT) count nowhere; targets without a row in the chart drop out.
//
// Ledger computation and the home screen:
// - Totals of a period (`PeriodeCijfers::Bereken`) are set-based in one transaction: the chart rows
//   lacking a field are removed by the chart's one rule for them
//   (`GrootBoeken::VerwijderOnvolledigeRekeningen`: kept while a line, a journal or a VAT code refers
//   to them; a booked one is reported like a missing account), the booked accounts are checked
//   against the chart walking the account index one account at a time (`GeboekteRekeningen`, as the
//   trial balance checks them), then one scan of the period's open lines,
//   grouped by own, contra and VAT account, gives every contribution (amounts are whole cents, so the
//   original's per-pass rounding changes nothing); the sums replace `TABELR.bedrag` through `UPDATE
//   ... FROM` a temporary table and `TABELK` is refilled naming the columns both tables have. A stop
//   or failure leaves the totals as they were.

#include "platform/Cursor.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace PeriodeCijfers {

enum class Uitkomst {
    Berekend,            // every total rebuilt and TABELK refreshed
    OntbrekendeRekening, // a booked account is missing from the chart (or incomplete there)
    GeenDatums,          // a period bound is no date: nothing recomputed
    Fout,                // a statement failed: everything rolled back (LastError says why)
};

// The contributions above as SQL over the columns of one TABELB row, for what SQLite sums itself:
// the lines the program does not sum (a value that is no whole number of cents, an account stored
// as text) and nothing else. Every report that sums a period's lines computes a line's
// contributions in the program (Regel below, the same rule over the line's bare columns); a test
// holds the two equal over every shape of line a user can store.
//   BijdrageKolommen  a select list: a, t, w (own, contra and VAT account, 0 for none) and eigen,
//                     tegen, btw (what each of them takes, in cents); two positional parameters,
//                     the creditors' and then the debtors' collective account
//   OpenLijn          the condition on an open line of a period; two positional parameters, its
//                     first and last day (ISO)
//   TegenTelt, BtwTelt  over a, t and w: whether the contra and the VAT account take their part
//                     (BtwTelt's prefix: the VAT table's schema, "" for the main one)
// The own account always takes its part; a target without a row in the chart takes nothing.
inline constexpr const char* BijdrageKolommen = R"(coalesce(Reken, 0) AS a, coalesce(Tegen_REKE, 0) AS t,
    coalesce(BTW_REK, 0) AS w,
    CASE WHEN DB_Soort IN ('I', 'V') AND coalesce(Relat, 0) <> 0 AND coalesce(Tegen_REKE, 0) <> 0
              AND coalesce(Reken, 0) <> coalesce(Tegen_REKE, 0)
         THEN coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0)
         WHEN coalesce(Reken, 0) <> 0 THEN coalesce(Bedrag, 0)
         ELSE 0 END AS eigen,
    CASE WHEN DB_Soort = 'N' THEN -(coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0))
         WHEN DB_Soort IN ('I', 'V') THEN -coalesce(Bedrag, 0)
         ELSE 0 END AS tegen,
    CASE WHEN DB_Soort = 'B' THEN 0
         WHEN DB_Soort = 'I' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> ? THEN -coalesce(BTW_BEDRAG, 0)
         WHEN DB_Soort = 'V' AND coalesce(Relat, 0) <> 0 AND coalesce(Reken, 0) <> ? THEN -coalesce(BTW_BEDRAG, 0)
         ELSE coalesce(BTW_BEDRAG, 0) END AS btw)";
inline constexpr const char* OpenLijn = "Datum BETWEEN ? AND ? AND coalesce(DICHT, 0) = 0";
inline constexpr const char* TegenTelt = "t <> a";
QString BtwTelt(const QString& prefix = {});

// The columns a line's contributions depend on, as a select list over TABELB (or a table with its
// columns), for LijnLezer: the accounts as a, t and w (LijnLezer reads none as 0, as
// BijdrageKolommen gives it; a and t come as stored, so that a rule that tells a missing account
// apart, BuitenlandseDebiteur::IcRegel, reads them here and not a second time), the others under
// names that clash with none of the table's own.
inline constexpr const char* LijnKolommen =
    "DB_Soort AS lijnSoort, Reken AS a, Tegen_REKE AS t, coalesce(BTW_REK, 0) AS w, "
    "Relat AS lijnRelat, Bedrag AS lijnBedrag, BTW_BEDRAG AS lijnBtwBedrag";

// One line's bare values as the rule compares them.
struct Lijn {
    char soort = 0; // DB_Soort's one character as stored (the rule reads it without letter case, as the
                    // column compares); 0 for null, "" or a longer text
    double reken = 0, tegen = 0, btwRek = 0; // the accounts as numbers, 0 for none
    bool relatie = false;                    // Relat neither null nor 0
    qint64 bedrag = 0, btwBedrag = 0;        // cents, 0 for null
    // The kind's letter in capitals, as the column compares it (without letter case); 0 for none.
    char letter() const { return soort >= 'a' && soort <= 'z' ? char(soort - 'a' + 'A') : soort; }
    // A line of the opening balance, as `coalesce(DB_Soort = 'B', 0)` reads it of every stored value.
    bool beginbalans() const { return letter() == 'B'; }
};

// One contribution: the account that takes it and what it takes, in cents.
struct Bijdrage {
    enum Kant { Eigen, Tegen, Btw } kant;
    double rek;
    qint64 bedrag;
};

// Reads LijnKolommen of a cursor's current row (their places found once by name).
class LijnLezer {
  public:
    explicit LijnLezer(const platform::Cursor& c);
    // False when a value is not one the program sums exactly (an account stored as text or past
    // 2^53, an amount that is no whole number of cents): the caller leaves such lines to SQLite.
    bool Lees(Lijn& uit) const;
    // As Lees, for a reader that has no such fallback: an amount with a fraction is rounded to whole
    // cents, an account or an amount stored as text reads as 0.
    void LeesAfgerond(Lijn& uit) const;
    // The same of a copy of a row of the cursor (platform::Cursor::Rij), read by the same rule
    // on another thread.
    template <class R>
    bool Lees(const R& rij, Lijn& uit) const;
    template <class R>
    void LeesAfgerond(const R& rij, Lijn& uit) const;

  private:
    const platform::Cursor& c_;
    int soort_, reken_, tegen_, btwRek_, relat_, bedrag_, btwBedrag_;
};

// The rule, for the collective accounts and the VAT accounts of one administration.
class Regel {
  public:
    Regel(std::array<qint64, 2> collectief, std::vector<double> btwRekeningen);
    // With the VAT codes' accounts of the administration in schema prefix `prefix` ("" for the main
    // one); nullopt when TABELW cannot be read.
    static std::optional<Regel> Lees(platform::Database& db, std::array<qint64, 2> collectief,
                                     const QString& prefix = {});
    // What the own, the contra and the VAT account take of the line (indexed by Bijdrage::Kant),
    // whether or not the contra and the VAT account take their part; false when an amount passes
    // 64 bits (the caller leaves the line to SQLite).
    bool Delen(const Lijn& l, std::array<qint64, 3>& uit) const;
    // The contributions that count (the own account always, the contra and the VAT account where
    // they take their part, whatever their amount) into `uit`, in that order; how many. -1 when an
    // amount passes 64 bits.
    int Bijdragen(const Lijn& l, Bijdrage uit[3]) const;

  private:
    std::array<qint64, 2> collectief_;
    std::vector<double> btwRekeningen_;
};

// Sums per account, keyed by the account's value as SQLite compares numbers (8000 and 8000.0 are
// one), in a flat hash table; rijen() in the order the accounts were first met.
template <class T>
class PerRekening {
  public:
    T& operator[](double rek) {
        if (rek == 0) rek = 0; // -0.0 is 0
        if ((rijen_.size() + 1) * 2 > plek_.size()) groei();
        size_t i = hash(rek) & (plek_.size() - 1);
        while (plek_[i] >= 0) {
            if (rijen_[size_t(plek_[i])].first == rek) return rijen_[size_t(plek_[i])].second;
            i = (i + 1) & (plek_.size() - 1);
        }
        plek_[i] = int(rijen_.size());
        return rijen_.emplace_back(rek, T{}).second;
    }
    const std::vector<std::pair<double, T>>& rijen() const { return rijen_; }

  private:
    // Every bit of the value mixed into the low bits the table takes: an account number as a
    // double has its low 40 bits zero, so a plain multiply kept them zero and put every account
    // in one slot.
    static size_t hash(double rek) {
        quint64 b;
        std::memcpy(&b, &rek, sizeof b);
        b = (b ^ (b >> 30)) * 0xBF58476D1CE4E5B9ull;
        b = (b ^ (b >> 27)) * 0x94D049BB133111EBull;
        return size_t(b ^ (b >> 31));
    }
    void groei() {
        plek_.assign(std::max<size_t>(64, plek_.size() * 2), -1);
        for (size_t n = 0; n < rijen_.size(); ++n) {
            size_t i = hash(rijen_[n].first) & (plek_.size() - 1);
            while (plek_[i] >= 0) i = (i + 1) & (plek_.size() - 1);
            plek_[i] = int(n);
        }
    }
    std::vector<std::pair<double, T>> rijen_;
    std::vector<int> plek_;
};

struct Resultaat {
    Uitkomst uitkomst = Uitkomst::Fout;
    QString rekening; // the missing account number, as the message names it
};

// Runs in one transaction (a savepoint inside a caller's): removes the incomplete chart rows that
// nothing refers to (GrootBoeken::VerwijderOnvolledigeRekeningen), then checks that every account any booking
// line names (every date and journal) has a complete chart row, and only then rebuilds the totals between
// `van` and `tot` (both included) and refills TABELK naming its columns. A stop after the check keeps the
// removal; a failure keeps nothing. `collectief`: element 0 the creditors' collective account, element 1 the
// debtors'.
Resultaat Bereken(platform::Database& db, std::optional<QDate> van, std::optional<QDate> tot,
                  std::array<qint64, 2> collectief);

// The totals the computation would give between `van` and `tot`, from the booking lines, journals
// and VAT codes of schema `schema` ("main", or an attached database's fixed name), as rows (rek,
// bedrag in cents) of temp.PeriodeTotalen (emptied first); nothing else is written, so an
// attached administration is only read. False when a statement failed.
bool TotalenVan(platform::Database& db, const QString& schema, const QDate& van, const QDate& tot,
                std::array<qint64, 2> collectief);

// The follow-up of changed lines: sets TABELR.bedrag of each of `rekeningen` to exactly what the
// full computation would give it between `van` and `tot`, in one transaction. When every line
// changed on this connection since the last full computation (or follow-up) of the same period
// and collective accounts was logged, or since the file's current record of that period was taken
// up, the changed lines' contributions are added to the stored totals, so the cost follows the
// changed lines; otherwise the lines booked on, against or with VAT on those accounts are summed
// again, and the log starts from there.
bool WerkBij(platform::Database& db, const std::set<qint64>& rekeningen, const QDate& van, const QDate& tot,
             std::array<qint64, 2> collectief);

// The accounts whose totals can change when lines move from own account `oud` to `nieuw` and
// nothing else of them changes, by the contributions above: the two accounts themselves (the own
// part, and a contra or VAT account that is one of them taking its part or not), and every one of
// `btwRekeningen` when either is a collective account (a relation line's VAT turns with its own
// account). 0 (none) takes nothing and is left out. For WerkBij after such a move: a follow-up
// that names no more accounts than can change reads no more lines than those.
std::set<qint64> GeraaktDoorVerhuizing(qint64 oud, qint64 nieuw, std::array<qint64, 2> collectief,
                                       const std::vector<qint64>& btwRekeningen);

// The file keeps a record that its stored totals are the full computation of a period (written
// by the computation and the follow-up, taken away by triggers in the file at any change of a
// line, a stored total, a chart row's number or a VAT code's account, by whatever program). A
// new connection that finds it current follows on from those totals instead of summing the lines
// again. VolgVanafHier starts the log of this connection's line changes and takes up that record;
// called right after an administration is opened, before anything is written (a line written
// first takes the record away). False when there was no current record to take up; a connection
// without one and without a log makes none (its first follow-up starts the log).
bool VolgVanafHier(platform::Database& db);

// The sum of coalesce(Bedrag, 0) + coalesce(BTW_BEDRAG, 0), in cents, over the booking lines that
// `waar` selects (a condition over TABELB's columns Reken, Tegen_REKE, BTW_REK, DB_Soort, Relat,
// Bedrag, BTW_BEDRAG, Datum, DICHT, S and SubAdmin, with `params` for its at most six ?). While
// the follow-up's log runs, the sum is read from the table once and then follows the changed
// lines, so a repeated call costs what changed since, not the table; the same condition and
// values is the same sum. nullopt when a statement failed.
std::optional<qint64> VolgSom(platform::Database& db, const QString& waar, const QVariantList& params);

// The balance of one journal after a save, in cents, each part a VolgSom (so it follows the
// changed lines; a part that fails counts 0). `van` and `tot` are the booking period (ISO).
//   kind N (cash, bank, giro; contra account `tegen`): the lines of other journals (not N or F)
//          on `tegen` in the period, minus the journal's own lines against `tegen` in the period
//   kinds I and V: minus the journal's lines in the period without contra account or with a
//          relation kind
//   kind B: minus every line of the journal, whatever its date
// nullopt for another kind: the invoice journal has no balance of this sort.
std::optional<qint64> DagboekSaldoCenten(platform::Database& db, const QString& code, const QString& soort,
                                         qint64 tegen, const QString& van, const QString& tot);

// Copies every TABELR row to TABELK (emptied first), naming the columns both tables have.
bool KopieerNaarTabelK(platform::Database& db);

// The distinct accounts the booking lines name (every line), as the WITH clause of a statement
// that reads them as `geboekt(rek)`: null first when a line has none, then each number once in
// the account index's order, found by one look-up in that index each (a DISTINCT over the column
// read the whole index, line by line). The statement orders by `rek` where the order counts.
QString GeboekteRekeningen();

// The collective accounts the contributions name: element 0 the creditors' (the contra account of
// the purchase journal), element 1 the debtors' (of the sales journal); 0 where there is none.
std::array<qint64, 2> VerzamelRekeningen(platform::Database& db);

// An account number as the messages write it: 8000, not 8000.0; empty for none.
QString RekeningTekst(const QVariant& waarde);

// Whether a pass over the lines of the period [van, tot] reads the whole table in one pass (the
// period spans a quarter or more of the booked dates) rather than walking the date index.
bool LeesHeleTabel(platform::Database& db, const QDate& van, const QDate& tot);

} // namespace PeriodeCijfers
