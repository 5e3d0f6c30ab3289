#pragma once
// The opening balance of a new administration, built from the administration it was copied from
// (the chooser's last copy step): booking lines of kind B in the new administration's journal of
// kind B, one per balance-sheet account of the source with a total, one per open invoice of a
// debtor or creditor, and one balancing line on the equity account, so that they add up to 0.
//
// Line columns (all lines: kind 'B', the journal's code as S, contra account, VAT code, VAT
// account and VAT amount 0, PERIODE the month of the opening-balance date, REGEL 1..n in the
// order kind, account, relation, invoice):
//   account line    REKEN the source account, BEDRAG its total over all the source's lines by
//                   the ledger computation's rules, OMSCHRIJV its name, DATUM the opening date
//   invoice line    one per relation's invoice whose remainder is not 0: REKEN the account of
//                   the invoice's last line (the collective account when that line has no
//                   relation kind but a contra account), SUBADMIN, RELAT, FAKTUUR, DATUM,
//                   OMSCHRIJV, ART_NUMMER and KOSTPLAATS of that line, BEDRAG the remainder
//   balancing line  REKEN the equity account (the source's first account of kind Q, else 1999;
//                   made in the new chart when missing), BEDRAG minus the sum of the others,
//                   OMSCHRIJV "Vermogen begin boekjaar", DATUM the opening date
// Afterwards every account with lines carries their sum as its total.

#include "bookkeeping/admin/frmAdministratieKiezenNew.h"
#include "platform/Database.h"

#include <QDate>
#include <QString>

namespace BeginbalansOpbouw {

using Uitkomst = frmAdministratieKiezenNew::Beginbalans;

inline constexpr const char* VermogenNaam = "Vermogen begin boekjaar";
inline constexpr qint64 StandaardVermogen = 1999;

// The remainders of the open invoices of one relation kind ('D' debtors, 'C' creditors) among
// the booking lines of schema `schema` ("main" or an attached "bron"), as rows of
// temp.OpenPosten (soort, relat, faktuur, bedrag in cents, and the columns of the invoice's
// last line). A group is one relation's invoice. Lines that count: the kind's own lines (relation
// kind `soort`, or no relation kind and contra account `verzamel`), of the journal kinds B, N and
// F/V (debtors) or I (creditors); once an invoice has an opening-balance line (B), that line
// stands for the invoice and its F, V or I lines no longer count (payments N always do).
// Empties temp.OpenPosten first for that kind only. False when a statement failed.
bool VerzamelOpenPosten(platform::Database& db, const QString& schema, const QString& soort, qint64 verzamel);

// Builds the opening balance in the administration open on `doel` from the source's file
// `bronPad` as of `datum`, in one transaction: anything but Gemaakt leaves `doel` as it was.
// The source is attached by its path and only read. Sets element 0 of HuidigDagboek to the
// journal's code when the lines were made.
Uitkomst Maak(platform::Database& doel, const QString& bronPad, const QDate& datum);

} // namespace BeginbalansOpbouw
