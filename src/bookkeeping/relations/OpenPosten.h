#pragma once
// The item walk: booking lines of relations in, items ("posten") out. Every items list (one
// relation's invoices, all relations per invoice, the relation totals, the dunning list, the
// booking-side lists and the opening balance) is this one computation with its own options, so
// an invoice counts the same wherever it is shown. Nothing here reads the database or a global:
// the caller streams the lines in group order and gets one item per closed group.
//
// Rules (one per relation kind; the list's kind decides, not the line's columns):
//
//   kind               amount lines   taken off once the invoice has a B line   payments   description
//   debtor             B, F, V        F, V                                      N          F
//   creditor           B, I           I                                         N          I
//   sub-administration B, F, I, V     none                                      N          I
//
// The opening-balance rule: an invoice with a B line takes its amount from its B lines; its later
// invoice lines count for nothing (they repeat what the opening balance already holds). The flag
// belongs to one invoice of one relation. Amounts are exact cents as booked; the screens decide
// how a column shows them (see Post). A line without amount adds nothing.
//
// Open items:
// - A relation's lines are the lines that move its collective account, combined bookings included:
//   `OpenPosten::ItemRegels(kind, table alias)` (the SQL condition; the macro `OPENPOSTEN_ITEMREGELS`
//   where a literal is built) and `OpenPosten::AandeelSql` (what such a line moves on the account).
//   The items lists, box 3 and the IC lists, the audit file's relations, the bank import's invoice
//   match, the carried-over invoices of a new year (new administration and rebuild) and the relation
//   list's gates all select by them; a new report of relations does too.
// - A kind's collective account is `RelatieOpzoeken::VerzamelRekening(db, letter)`: the first
//   `TABELR` row with the letter in table order (a chart may mark several). Nothing else picks one.
// - Levels (`PostenNiveauScherm`): the four open-items screens (`frmPostenNew`,
//   `frmAlleRelatiesPostenNew`, `frmRelatiePostenNew`, `frmRelatieGrootboekKaartNew`) stand on one
//   base that holds the level stack and what Enter, Esc, F5, A/P/D and the buttons do; a screen gives
//   its levels' columns (`NiveauKolommen`), whether a row opens the next level (`Opent`), the fill of
//   a level (`Toon`), its close (`Sluit`), its print and a few `Regels`.
// - The item walk (`OpenPosten`): booking lines in, items out, with no database or global in between,
//   so every list that shows items (one relation's, all relations', the relation totals, the dunning
//   list, and later the booking side lists and the opening balance) counts an invoice the same way.
//   The caller streams `OpenPosten::Regel`s in group order into an `OpenPosten::Loop` (or calls
//   `Posten(lines, options)`, or `Voer(cursor, loop)` for a booking cursor; `Voer` returns false on a
//   read that failed half-way, so no caller shows a part as the whole) and gets one `Post` per closed
//   group that is to be listed. Parameters (`Opties`): the relation kind, whose rule counts every
//   line of the list (the table in OpenPosten.h: debtors B, F, V amounts with F, V taken off after a
//   B line, creditors B, I with I taken off, sub-administrations B, F, I, V without the opening rule,
//   payments N, description lines F or I); the group (`Groep::Factuur`: one invoice of one relation,
//   so two creditors' invoice 1001 are two items; `Groep::Relatie`: all invoices of a relation, the
//   opening flag still per invoice); and whether settled items are listed. A `Post` holds exact cents
//   as booked (amount, payments, `Saldo()`), invoice and relation numbers as 64-bit integers, the
//   dates and journals of its own lines only (a group without such a line has none) and the earliest
//   amount date (the dunning term runs from it: `IsVervallen`, `Vervallen`). Screens turn it into
//   cells (`PostenOpmaak::ItemCellen`: "Betaald" is the payments with the sign turned) and prints
//   (`PostenOpmaak::Rechts` never cuts a number; a column grows instead).
// - Which lines are items (`OPENPOSTEN_ITEMREGELS`, `OpenPosten::ItemRegels`, `OpenPosten::Aandeel`):
//   the lines that move the kind's collective account, read the same way by the store's relation
//   modes, the side lists, the invoice detail and the dunning read: a line with the kind's letter
//   (booked on the account) counts its amount; a combined booking (a purchase, sales or normal line
//   without letter, with the relation, posted against an account the chart marks as the kind's
//   collective account) counts the contra part, the amount turned (a normal line with its VAT). A
//   line without relation is never an item, so bank lines make no relation "0" row; every relation's
//   items sum to its share of the account.

#include "bookkeeping/relations/RelatieSoort.h"
#include "platform/Bedrag.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class Cursor;
}

namespace OpenPosten {

using platform::Bedrag;

// One booking line as the walk reads it (the TABELB columns it needs).
struct Regel {
    qint64 faktuur = 0;           // FAKTUUR, the invoice or document number
    qint64 relatie = 0;           // RELAT
    QChar soort;                  // DB_Soort: B opening balance, F invoicing, I purchase, N normal, V sales
    std::optional<Bedrag> bedrag; // BEDRAG; empty: adds nothing
    QDate datum;                  // DATUM
    QString dagboek;              // S, the journal code
    QString omschrijving;         // OMSCHRIJV
    qint64 regel = 0;             // REGEL, the line number
};

// The lines that are a relation's items: the lines that move its kind's collective account.
// That is a line booked on it (the line carries the kind's letter), or a line of a purchase,
// sales or normal journal booked without letter on another account with the relation and
// posted against an account the chart marks as the kind's collective account (a combined
// booking: a sale of 121.00 to a debtor on a revenue line). A line without relation is never an
// item. SQL over TABELB (not aliased); `letter` "D" or "C" as a literal.
#define OPENPOSTEN_ITEMREGELS(letter)                                                                        \
    " TABELB.SubAdmin IN ('" letter "','') AND TABELB.Relat<>0 AND (TABELB.SubAdmin='" letter "' OR "        \
    "(TABELB.DB_Soort IN ('I','N','V') AND TABELB.Tegen_REKE<>TABELB.Reken AND TABELB.Tegen_REKE IN "        \
    "(" OPENPOSTEN_VERZAMELREKENINGEN(letter) "))) "
// The accounts the chart marks as the kind's collective accounts, as the condition above reads them.
#define OPENPOSTEN_VERZAMELREKENINGEN(letter) "SELECT TABELR.Reken FROM TABELR WHERE trim(TABELR.SubAdmin)='" letter "'"

// The same condition for a kind chosen at run time (sub-administrations: their letter and a
// relation); `tabel` names TABELB in the statement (an alias such as "b"), `schema` the attached
// database whose chart marks the collective accounts (empty: the main one).
QString ItemRegels(RelatieSoort soort, const QString& tabel = QStringLiteral("TABELB"),
                   const QString& schema = {});

// Aandeel below as an SQL expression over an item line of TABELB (or its alias `tabel`): what a
// report that sums a relation's lines in SQL adds up.
QString AandeelSql(const QString& tabel = QStringLiteral("TABELB"));

// What an item line moves on the collective account, as the ledger counts it: a line booked on
// it its amount; a combined line the contra account's part, the amount turned (a normal
// journal's line with its VAT, which it stores apart). `subAdmin` is the line's letter.
std::optional<Bedrag> Aandeel(QChar dbSoort, const QString& subAdmin, std::optional<Bedrag> bedrag,
                              std::optional<Bedrag> btw);

// What a group is.
enum class Groep {
    Factuur, // one invoice of one relation (two relations' invoice 1001 are two items)
    Relatie, // all invoices of one relation (the opening flag still per invoice)
};

// How the lines count.
enum class Telling {
    Soort,   // by the relation kind's table above
    Gegeven, // every line's amount as the caller gives it (an account's overview decides per line
             // what counts): N lines are payments, the others amount lines; F and V lines are
             // the ones an opening balance affects
};

// What a later invoice line of an invoice with an opening balance (a B line) does.
enum class Beginbalans {
    TeltNiet, // it counts for nothing: the B line holds the amount (the items lists, the card)
    Vervangt, // the first one takes the B line's place: the B line's amount goes out, its own
              // counts (an account's overview shows the invoice line instead)
};

struct Opties {
    RelatieSoort soort = RelatieSoort::Debiteur;
    Groep groep = Groep::Factuur;
    bool toonAlle = false; // false: only items whose balance is not 0.00
    Telling telling = Telling::Soort;
    Beginbalans beginbalans = Beginbalans::TeltNiet;
};

// Where the group stands after one line, for the screens that show lines rather than items.
struct Stand {
    Bedrag saldo;               // the group's balance so far (its running balance)
    bool vervangtBegin = false; // the line takes the place of the group's latest B line: a list of
                                // lines shows it in that line's row
    std::optional<Bedrag> weg;  // with Beginbalans::Vervangt: the B line's amount that went out
};

// One closed group. Amounts as booked: for a debtor an invoice is +121.00 and its payment
// -121.00, for a creditor the other way round; `Saldo()` is their sum.
struct Post {
    qint64 faktuur = 0; // the group's invoice (Groep::Relatie: the last invoice read)
    qint64 relatie = 0;
    Bedrag bedrag;           // the amount lines, after the opening-balance rule
    Bedrag betaald;          // the payment lines
    QDate factuurDatum;      // date of the last amount line; invalid when the group has none
    QString factuurDagboek;  // its journal
    QDate eersteBedragDatum; // date of the earliest amount line (the dunning term runs from it)
    QDate betaalDatum;       // date of the last payment line; invalid when none
    QString betaalDagboek;
    QString omschrijving;     // of the last description line; else the first line's that has one
    bool beginbalans = false; // an invoice of the group has a B line
    bool heeftBedrag = false; // an amount line was counted
    bool heeftBetaling = false;
    qint64 regel = 0; // line number of the group's last line read
    Bedrag Saldo() const {
        Bedrag s = bedrag;
        s += betaald;
        return s;
    }
};

// What a line of a kind counts for (the table above).
enum class Rol { Niets, Bedrag, Betaling };
Rol RolVan(RelatieSoort soort, QChar dbSoort);
bool TeltNaBeginbalansNiet(RelatieSoort soort, QChar dbSoort); // taken off once the invoice has a B line
bool IsOmschrijvingsRegel(RelatieSoort soort, QChar dbSoort);

// The walk as a stream: feed the lines in group order (by relation and then invoice for
// Groep::Relatie; by invoice and relation, or relation and invoice, for Groep::Factuur), then
// call Sluit. Each closed group that is to be listed goes to `uit` as it closes.
class Loop {
  public:
    // `verborgen` (may be empty) gets the groups that are not listed (settled ones while only
    // open items are shown), so a list of lines can drop their lines.
    Loop(Opties opties, std::function<void(const Post&)> uit,
         std::function<void(const Post&)> verborgen = {});
    Stand Lees(const Regel& r);
    void Sluit();
    // Groups closed so far, listed or not.
    qint64 AantalGroepen() const { return groepen_; }

  private:
    void SluitGroep();
    Opties opties_;
    std::function<void(const Post&)> uit_;
    std::function<void(const Post&)> verborgen_;
    Post p_;
    bool open_ = false;
    bool omschrijvingGezet_ = false;
    QString eersteOmschrijving_;
    qint64 factuurVanVlag_ = 0; // the invoice the opening flag belongs to
    bool vlag_ = false;
    bool vervangen_ = false;                   // the B line has been replaced (Beginbalans::Vervangt)
    std::optional<Bedrag> laatsteBeginbalans_; // amount of the invoice's latest B line
    qint64 groepen_ = 0;
};

// Feeds a booking-line cursor (columns FAKTUUR, RELAT, DB_SOORT, BEDRAG, DATUM, S, OMSCHRIJV, and
// REGEL when it has one; with SUBADMIN and BTW_BEDRAG each line counts its Aandeel) to
// the walk and closes it; false when the read failed half-way (the cursor's Error says why), so
// no caller shows a part of the lines as the whole list.
bool Voer(platform::Cursor& c, Loop& loop);

// What VoerInVolgorde sorts the lines by: invoice, relation and kind (the lists per invoice),
// relation, invoice and kind (the lists per relation), or invoice, relation, kind and line number
// (the booking screen's list of every relation's open invoices).
enum class Volgorde { FactuurRelatieSoort, RelatieFactuurSoort, FactuurRelatieSoortRegel };
// Voer for a cursor whose lines come in any order (the table's: a read of every item line of a
// kind, where SQLite's sort of them cost more than the read): the lines are read whole, sorted in
// memory by `volgorde` as SQLite's ORDER BY on those columns sorts them (lines alike in all three
// in the order read), then walked.
bool VoerInVolgorde(platform::Cursor& c, Loop& loop, Volgorde volgorde);

// The walk over lines already read.
std::vector<Post> Posten(std::span<const Regel> regels, const Opties& opties);

// The dunning view of one debtor's items: the invoices with an amount line whose date plus the
// payment term lies before today; with `toonAlle` false only those whose balance is not 0.00
// (a negative balance, paid too much, stays). Payments count whenever they were booked.
bool IsVervallen(const Post& p, int betaalTermijn, const QDate& vandaag);
std::vector<Post> Vervallen(std::span<const Regel> regels, int betaalTermijn, const QDate& vandaag,
                            bool toonAlle);

} // namespace OpenPosten
