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
    "(SELECT TABELR.Reken FROM TABELR WHERE trim(TABELR.SubAdmin)='" letter "'))) "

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

// The walk over lines already read.
std::vector<Post> Posten(std::span<const Regel> regels, const Opties& opties);

// The dunning view of one debtor's items: the invoices with an amount line whose date plus the
// payment term lies before today; with `toonAlle` false only those whose balance is not 0.00
// (a negative balance, paid too much, stays). Payments count whenever they were booked.
bool IsVervallen(const Post& p, int betaalTermijn, const QDate& vandaag);
std::vector<Post> Vervallen(std::span<const Regel> regels, int betaalTermijn, const QDate& vandaag,
                            bool toonAlle);

} // namespace OpenPosten
