#pragma once
// The MT940 statement reader of the three banks. A statement is a series of blocks (":20:"
// reference, ":25:" account, ":28C:" number, ":60F:" opening balance, then per transaction a
// ":61:" statement line with its ":86:" information block, ":62F:" closing balance); only the
// blocks of the journal's account are taken.
//
// Per transaction: the value date (":61:" positions 5-10, YYMMDD, this century), the mark "C"
// (money received: kind 'D', amount negated) or "D" (money paid: kind 'C'), the amount with its
// decimal comma, and from the ":86:" block (its continuation lines joined) the description and
// the counterparty's account. ING and SNS give the description in "/REMI/USTD//" (else
// "/REMI/", else the whole block) and the counterparty in "/CNTP/"; Rabobank gives the
// description after "/REMI/" (else the whole block) and the counterparty on the line after the
// ":61:" line. A transaction is complete at the next tag or at the end of the file.

#include "bookkeeping/telebanking/Afschrift.h"

namespace Telebank {

enum class Bank { ING, SNS, Rabobank };

// The transactions of the blocks whose ":25:" account is `rekening` (compared as accounts, see
// ZelfdeRekening). Refused whole, naming the line: a ":25:" line without the currency "EUR"
// (ING, SNS) or without a blank after the account (Rabobank); a ":61:" line shorter than its
// fixed fields, with a date that does not exist, a mark other than C or D (the reversal marks
// RC and RD are not part of these banks' layouts) or an amount that does not read; a file that
// is empty or not text.
Of<Afschrift> LeesMt940(const QByteArray& bytes, Bank bank, const QString& rekening);

} // namespace Telebank
