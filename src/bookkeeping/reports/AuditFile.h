#pragma once
// The audit file (XML Auditfile Financieel 3.2) of the open administration, written from its own
// data over its fiscal year: header, company (TABELA), the debtors and creditors that carry a
// booking line of their own kind, the chart of accounts, the VAT codes, the twelve months, the
// opening balance (the kind-B lines) and one journal per TABELC row with one transaction per
// booking line (per invoice in the invoicing journal). A transaction's lines are the line's
// contributions by the ledger computation's rules (own, contra and VAT account, PeriodeCijfers),
// so each account's lines add up to the total the computation gives it over the fiscal year.
// The mapping is in docs/ARCHITECTURE.md ("Audit file").
//
// The document is streamed while the rows are read (UTF-8, values escaped) into a work file that
// replaces AuditFile.xml only when it is complete; the old file stays after a failure.

#include "platform/Database.h"

#include <QString>

namespace AuditFile {

inline constexpr const char* Bestand = "AuditFile.xml";
inline constexpr const char* Namespace = "http://www.auditfiles.nl/XAF/3.2";

struct Uitkomst {
    bool gelukt = false;
    QString fout; // why it failed, for the message
};

// Writes the audit file of the administration open on `db` to `pad`.
Uitkomst Schrijf(platform::Database& db, const QString& pad);

// A relation's ID in the file: the kind letter and the number ("D100", "C100").
QString RelatieID(const QString& soort, const QVariant& nummer);

} // namespace AuditFile
