#pragma once
// The mutation overview's lines without a window: the booking lines of one ledger account (or of
// one relation on a collective account, or of one cost centre) in, the list's rows and its debit
// and credit totals out. What each line shows and counts follows the account's kind (the rules
// in MutatieOverzicht.cpp); which invoice groups an open-items list leaves out is the item walk's
// verdict (OpenPosten, counting the amounts given here), so a settled invoice is hidden whole,
// the last one of the list too.

#include "platform/Bedrag.h"

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <vector>

namespace platform {
class Cursor;
}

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

// One row of the list, a text per column, held in place (a list of 100,000 lines makes no
// container per row).
using Rij = std::array<QString, AantalKolommen>;

struct Uitkomst {
    bool ok = true;
    QString fout;          // why the read failed
    std::deque<Rij> rijen; // the rows, each with its row number in column ID (no moves as it grows)
    Bedrag debet, credit;  // the totals (credit negative or 0)
    Bedrag Saldo() const { return debet + credit; }
};

// Reads the cursor (TABELB's columns) to its end. With `toonAlle` false an invoice group (a run
// of lines with one document number) whose counted amounts cancel leaves the list; the totals
// keep its amounts.
Uitkomst Lees(platform::Cursor& c, const Rekening& r, bool toonAlle);

// The balance text of the totals' second row: "Per saldo:" and 14 blanks, as many blanks again
// as the amount has characters, then the amount.
QString SaldoTekst(const Bedrag& saldo);

} // namespace MutatieOverzicht
