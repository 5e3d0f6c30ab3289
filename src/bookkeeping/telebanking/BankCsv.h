#pragma once
// The CSV exports of the three banks, read with the delimited-text reader (separator ",", for
// ING's current export ";").
//
// ING, nine fields separated by "," or, in the current export, eleven separated by ";" (10 "Saldo
//   na mutatie", 11 "Tag", not used); the first line tells which: 1 date yyyymmdd (older
//   exports dd-mm-yyyy), 2 name, 3 account, 6 "Af"/"Bij", 7 amount, 9 description (the name
//   when it is empty). A first line of titles ("Datum", ...) is skipped.
// SNS, nineteen fields: 1 date dd-mm-yyyy, 2 account, 11 amount with its own sign, 18
//   description (its enclosing quotes dropped).
// Rabobank, thirteen titled fields (the first line holds the titles and is skipped): 1
//   "Boekdatum" dd-mm-yyyy, 2 "Valutadatum", 3 "Rek.nr.klant", 5 "Bedrag", 6 "Bij/Af", 8
//   "Tegenrekening", 13 "Omschrijving".
// "Bij" (money received) gives kind 'D' and a negative amount, "Af" kind 'C' and a positive
// one. Amounts are read in exact cents as the banks write them, thousands marks included
// (LeesCsvBedrag). A file without a line besides its titles is refused as holding no statement.
// Where a layout states the account's balance beside each line (ING's current export field 10
// "Saldo na mutatie", the balance after the line; SNS field 9, the balance before it), the lines
// of the account must join up as SaldiSluitenAan holds them, or the file is refused whole as cut
// off or damaged; an empty balance field is no balance. ING's older export and Rabobank's state
// none.

#include "bookkeeping/telebanking/Afschrift.h"

namespace Telebank {

// The file checks when a file is chosen and at the press: the first line's field count (ING 9
// separated by "," or 11 by ";", SNS 19) or the thirteen Rabobank titles. A file without a line passes (its reader says why it
// is refused).
bool ControleerIngCsv(const QByteArray& bytes);
bool ControleerSnsCsv(const QByteArray& bytes);
bool ControleerRabobankCsv(const QByteArray& bytes);

// The lines of the journal's account `rekening`; a line of another account is skipped. Refused
// whole, naming the line, when a line of the account has another field count, a date or
// amount that does not read, an Af/Bij field that is neither word, or an unclosed quote.
Of<Afschrift> LeesIngCsv(const QByteArray& bytes, const QString& rekening);
Of<Afschrift> LeesSnsCsv(const QByteArray& bytes, const QString& rekening);
Of<Afschrift> LeesRabobankCsv(const QByteArray& bytes, const QString& rekening);

} // namespace Telebank
