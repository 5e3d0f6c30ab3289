#pragma once
// The mutation overview's lines without a window: the booking lines of one ledger account (or of
// one relation on a collective account, or of one cost centre) in, the list's rows and its debit
// and credit totals out. What each line shows and counts follows the account's kind (the rules
// in MutatieOverzicht.cpp); which invoice groups an open-items list leaves out is the item walk's
// verdict (OpenPosten, counting the amounts given here), so a settled invoice is hidden whole,
// the last one of the list too.
//
// Mutation overview and ledger card:
// - The walk's parameters for lists of lines: `OpenPosten::Loop::Lees` returns the line's `Stand`
//   (the group's running balance, whether the line takes the place of the invoice's latest B line)
//   and a second callback gets the groups that are not listed, so a list of lines drops their rows.
//   `Telling::Gegeven` counts the amounts the caller gives (an account's overview has decided per
//   line what counts); `Beginbalans::Vervangt` lets the first later F/V line take the B line's place
//   and amount (the overview) where `TeltNiet` keeps the B amount (items, card).

#include "platform/Bedrag.h"
#include "platform/FlexGrid.h"

#include <QString>

namespace platform {
class Cursor;
class Database;
} // namespace platform

namespace MutatieOverzicht {

using platform::Bedrag;

// The list's columns.
enum Kolom {
    Dagboek,
    RegelNr,
    Relatie,
    Boekst,
    Datum,
    BedragKolom,
    Omschrijving,
    Factuur,
    ID,
    AantalKolommen
};

// What the lines are read for.
struct Rekening {
    enum class Soort { Gewoon, Debiteuren, Crediteuren, SubAdministraties, Kostenplaats };
    Soort soort = Soort::Gewoon;
    qint64 nummer = 0;              // the account (or the cost centre)
    bool isBtwRekening = false;     // a VAT code books on it (TABELW)
    bool isDagboekRekening = false; // it is a journal's contra account (TABELC)
    std::array<qint64, 2> cenD{};   // the purchase and the sales journal's contra accounts
};
// The kind of a collective account's relation letter ("" an ordinary account).
Rekening::Soort SoortVan(const QString& subAdmin);

struct Uitkomst {
    bool ok = true;
    QString fout;         // why the read failed
    size_t rijen = 0;     // the rows written
    Bedrag debet, credit; // the totals (credit negative or 0)
    Bedrag Saldo() const { return debet + credit; }
};

// Reads the cursor (TABELB's columns) to its end and writes the list's rows, a text per column
// and its row number in column ID, straight into the grid's cells (`rijen`, of a grid of
// AantalKolommen columns): a list of 100,000 lines is made once, where the grid shows it. With
// `toonAlle` false an invoice group (a run of lines with one document number) whose counted
// amounts cancel leaves the list; the totals keep its amounts. After a failed read the rows
// written are no list.
Uitkomst Lees(platform::Cursor& c, const Rekening& r, bool toonAlle, platform::FlexGrid::Aanvulling& rijen);

// While it lives, the connection reads the file through SQLite's page cache instead of its map of
// the file. An overview fetches its lines through the account indexes, out of the file's order:
// through the map every page so fetched is a page fault of its own the first time after a start
// (the first fill took 1.3 to 1.4 times as long), where the page cache reads it with one copy.
// The map's size is put back after, for the reports that pass over the lines in the file's order.
class ZonderKaart {
  public:
    explicit ZonderKaart(platform::Database& db);
    ~ZonderKaart();
    ZonderKaart(const ZonderKaart&) = delete;
    ZonderKaart& operator=(const ZonderKaart&) = delete;

  private:
    platform::Database& db_;
    qint64 kaart_ = 0; // the map's size before, 0: none
};

// The balance text of the totals' second row: "Per saldo:" and 14 blanks, as many blanks again
// as the amount has characters, then the amount.
QString SaldoTekst(const Bedrag& saldo);

} // namespace MutatieOverzicht
