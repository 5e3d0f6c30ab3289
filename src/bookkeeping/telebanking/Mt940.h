#pragma once
// The MT940 statement reader of the three banks. A statement is a series of blocks (":20:"
// reference, ":25:" account, ":28C:" number, ":60F:" opening balance, then per transaction a
// ":61:" statement line with its ":86:" information block, ":62F:" closing balance); only the
// blocks of the journal's account are taken.
//
// Per transaction: the value date (":61:" positions 5-10, YYMMDD, this century), the mark "C"
// (money received: kind 'D', amount negated) or "D" (money paid: kind 'C'), the amount with its
// decimal comma, and from the ":86:" block (its continuation lines joined) the description and
// the counterparty's account. The description is the remittance ("/REMI/", ING's
// "/REMI/USTD//"), else the counterparty's name ("/NAME/", the third part of ING's "/CNTP/"),
// else the whole block; the counterparty's account is the first part of "/CNTP/" or "/IBAN/",
// and for Rabobank the line after the ":61:" line when there is one. A transaction is complete
// at the next tag or at the end of the file.

#include "bookkeeping/telebanking/Afschrift.h"

namespace Telebank {

enum class Bank { ING, SNS, Rabobank };

// The transactions of the blocks whose ":25:" account is `rekening` (compared as accounts, see
// ZelfdeRekening; the ":25:" line as the banks write it: account number or IBAN, with or without
// a blank and the currency, or bank code "/" account). Refused whole, naming the line: a ":25:"
// line without an account; a ":61:" line shorter than its
// fixed fields, with a date that does not exist, a mark other than C or D (the reversal marks
// RC and RD are not part of these banks' layouts) or an amount that does not read; a file that
// is empty or not text, or holds no statement (no ":25:" line); a statement cut off or damaged
// (SaldoKeten): its transactions do not lead from its opening balance (":60F:") to its closing
// balance (":62F:"), it has no closing balance, or a ":61:" or closing balance stands outside an
// opened statement. Every statement of the file is held to this, not only the account's.
// The account of a ":25:" line's text after the tag, as the banks write it: the account number
// or IBAN, with or without a blank and the currency after it, or bank code "/" account; "" when
// it holds none.
QString RekeningVan(QString rest);

Of<Afschrift> LeesMt940(const QByteArray& bytes, Bank bank, const QString& rekening);

} // namespace Telebank
