#pragma once
// What the booking screen's side lists show, without a window: the open invoices of the line's
// relation (or of every relation of its kind), the relation itself, the state of the line's
// invoice, the bookings of an account and the account's balance. Each function reads the open
// administration with bound values and returns the cells; frmBalans1New only shows them. The
// items come from the item walk (OpenPosten), so an invoice counts here as on the items screens:
// one item per invoice of one relation, and after an opening-balance line the invoice's later
// invoice lines count nothing while its payments still do.
//
// Booking side lists, journal overview and invoice check:
// - Side lists: what the booking screen's five lists show is `ZijLijsten` (no window, bound values):
//   `LeesOpenFacturen` streams the kind's lines ordered by invoice, relation and kind into the item
//   walk (`OpenPosten`, `Groep::Factuur`, so one invoice of one relation is one item and an opening
//   balance is counted once with this year's payments), `LeesFactuurStaat` runs the same walk over
//   the lines of the line's account, kind, relation and invoice, `RelatieRij` (relation 0 is none),
//   `RekeningBoekingen` and `RekeningSaldo`. Amounts show from the relation's side, as on the items
//   screens; `FactuurSaldo` is the balance the amount column's PageDown negates (a creditor's turned
//   in a normal journal). `frmBalans1New` lays the lists out and handles their keys: the
//   open-invoices and account-bookings lists take the keyboard (Enter picks or closes, Esc closes, F5
//   switches open/all); the relation lists write the panel's row through `RelatieRij` too. The
//   balance panel follows the account of every Enter in the account column. The open-invoices list is
//   a `QTreeView` on a model of the items themselves (`frmBalans1New::PostenModel`): a row's texts
//   are made (`Item::Cel`) when it is drawn, so a list of every debtor's tens of thousands of items
//   makes no object per row.

#include "bookkeeping/relations/OpenPosten.h"
#include "platform/Bedrag.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace ZijLijsten {

// The relation kind a journal and a line's relation kind give the open-invoices list: a purchase
// journal lists creditors, a sales journal debtors, any other journal the line's own kind "C" or
// "D". Sub-administrations and lines without a kind get no list (nullopt).
std::optional<RelatieSoort> SoortVanLijst(const QString& dagboekSoort, const QString& subAdmin);

// One row of the open-invoices list, in the list's columns: line number (hidden), invoice number,
// description, amount, date of the last invoice line, paid, date of the last payment, balance,
// relation (hidden). Amounts show from the relation's side: what a debtor owes, what is owed to a
// creditor.
struct Item {
    enum Kolom {
        Regel,
        FactuurNr,
        Omschrijving,
        Bedrag,
        Datum,
        Betaald,
        BetaalDatum,
        Saldo,
        Relatie,
        Aantal
    };
    qint64 regel = 0;
    qint64 faktuur = 0;
    qint64 relatie = 0;
    QString omschrijving;
    platform::Bedrag bedrag, betaald, saldo; // as shown
    QDate datum, betaalDatum;
    // The text of a column, made when it is asked for: a list of every debtor's open invoices
    // holds tens of thousands of items, and only the rows in sight are drawn.
    QString Cel(int kolom) const;
};

struct OpenFacturen {
    bool gelezen = true; // false: the read failed and `fout` says why
    QString fout;
    bool regelsGevonden = false; // a line was selected at all (listed or not)
    std::vector<Item> items;
};

// The items of `relatie` (0: every relation of the kind) of the list's kind; with `toonAlle`
// false only those whose balance is not 0.00. Every booking line counts, whatever its date.
OpenFacturen LeesOpenFacturen(platform::Database& db, RelatieSoort soort, const QString& dagboekSoort,
                              qint64 relatie, bool toonAlle);

// The balance a picked or shown invoice leaves for the line's amount proposal (the proposal is its
// negation): the shown balance, turned for a creditor in a normal journal, where the payment is
// booked.
platform::Bedrag FactuurSaldo(const platform::Bedrag& getoondSaldo, const QString& dagboekSoort,
                              const QString& subAdmin);

// The relation panel's row: number, search key, name, address, "PC    Plaats" (empty when the
// postcode is null). nullopt for relation 0, an unknown kind or number, or a failed read.
std::optional<QStringList> RelatieRij(platform::Database& db, const QString& subAdmin, qint64 relatie);

// The state of the line's invoice: the lines of that account, relation kind, relation and invoice
// number through the walk. The row's cells ("Factuur n", description, "Bedrag: ", date of a
// payment, "Betaald:", latest date, "Saldo: ") and the balance as shown. nullopt when no line has
// them (or the kind has no items).
struct FactuurStaat {
    QStringList cellen;
    platform::Bedrag saldo;
    QString omschrijving;
};
std::optional<FactuurStaat> LeesFactuurStaat(platform::Database& db, qint64 rekening, const QString& subAdmin,
                                             qint64 relatie, qint64 factuur, const QString& documentTekst);

// Every booking line of an account (journal, line, relation, document, date, amount,
// description), by line number or by date and line number; "#" in the account text is ignored.
// nullopt when the text is no account number or the read failed.
std::optional<std::vector<QStringList>> RekeningBoekingen(platform::Database& db, const QString& rekening,
                                                          bool opDatum);

// This year's and last year's balance of an account; nullopt when the chart has no such account.
struct Saldi {
    platform::Bedrag ditJaar, vorigJaar;
};
std::optional<Saldi> RekeningSaldo(platform::Database& db, qint64 rekening);

} // namespace ZijLijsten
