#pragma once
// The period statements as grids of texts, made apart from the screens that show them: the
// balance sheet, the profit and loss account and the equity course (full and short) from the
// account totals of the report period, and the trial balance, which first computes its five
// working columns of TABELR over the booking period. A statement is its rows (grid rows 1 to the
// last, one text per column); RapportTekst turns them into the report text of the screen pass
// (fixed widths) or of the spreadsheet pass (fields between the list separator).
//
// Every account in a total is on a line: an account whose group has no TABELG row of its kind
// gets a line of its own, and a group number listed twice lists its accounts once.
//
// Period reports, audit file and intra-community supplies:
// - Two periods: the report period (`TABELA.VanDatum`/`TotDatum`, `PeriodeVanDatum`/`Tot`) and the
//   booking period (`Boekja_van`/`tot`, `BoekingsPeriodeVan`/`Tot`) stay apart.
//   `frmBoekhouding::BerekenPeriodeCijfers` computes the statements and VAT returns over the report
//   period by handing it to `PeriodeCijfers::Bereken` and leaves the booking period in memory as
//   read, so a later `ReplaceAdminKenmerken` keeps `Boekja_van`/`tot`. The trial balance runs over
//   the booking period and names it in its head; it does not write the report period.
// - Statements (`Periodieken`): the balance sheet, profit and loss account and equity course are
//   built as grids of texts (`Staat`) from the accounts of `TABELK`/`TABELR` and the groups of
//   `TABELG`; every account in a total is on a line (a group number listed twice lists its accounts
//   once, an account whose group has no row of its kind gets a line of its own, the equity accounts
//   once whatever the number of kind-Q groups). `RapportTekst` renders a statement for the screen
//   (fixed widths, an amount wider than its field widens it) or the spreadsheet (`Csv::Regel`). The
//   trial balance (`BerekenSaldi`) fills its five columns in one `UPDATE ... FROM` inside one
//   transaction from the period's open lines, read once through a cursor and summed per account in
//   whole cents in the program (a line that holds anything but whole numbers leaves the sums to one
//   grouped SQL statement), each line's contributions by the ledger computation's own definition
//   (`PeriodeCijfers::Regel` over the line's columns): the opening-balance lines to
//   `beg_bal`, every other contribution to the debit or credit side of the account that takes it, so
//   each account's balance is its ledger total (a purchase booked including VAT counts net on its
//   cost account) and debit equals credit; a period that spans a quarter or more of the booked dates
//   reads the table in one pass (`PeriodeCijfers::LeesHeleTabel`).
// - | Element | Source | |---|---| | `header` | `fiscalYear` `TABELA.Boekjaar`, its first and last
//   day, `curCode` EUR, `dateCreated` today, `softwareDesc` "KEL2010", `softwareVersion`
//   `ProgrammaVersie` | | `company` | `companyName` `Bedrijf`, `taxRegistrationCountry` NL,
//   `taxRegIdent` `BTW_Nummer`, `streetAddress` `Adres`/`PostCode`/`WoonPlaats`, `postalAddress`
//   `PB_Adres`/`PB_Postco`/`PB_Plaats` (left out when empty) | | `customerSupplier` | debtors
//   (`TABELD`) with a line of kind D, creditors (`TABELI`) with a line of kind C: `custSupID` "D"/"C"
//   + number, name, contact, phone, fax, e-mail, website, chamber of commerce number, `custSupTp`
//   C/S, addresses | | `ledgerAccount` | every `TABELR` row: `accID`, `accDesc`, `accTp` P for kinds
//   K and O, B otherwise; the block is left out for an empty chart | | `vatCode` | `TABELW`:
//   `vatToPayAccID` for codes 1, 2, 5, 6, `vatToClaimAccID` for 3, 4, 7, 8 (accounts of the chart
//   only) | | `period` | the twelve months of the fiscal year, numbered 1-12 | | `openingBalance` |
//   the year's open kind-B lines (`obLine` per line); they are in no transaction | | `journal` | one
//   per `TABELC` row: `jrnID` the code, `jrnTp` O/P/S/M by kind, `offsetAccID` the contra account,
//   `bankAccNr` the bank account (left out for the "0" of a journal without one) | | `transaction` |
//   one per document: the open lines of one journal, document number and date (`nr` the invoice
//   number in a kind-F journal, else the first line's number); its `trLine`s are the lines'
//   contributions by the ledger computation's rules (own, contra, VAT account; targets outside the
//   chart and amounts 0 left out), `custSupID` on the own line of a D/C line, `vat` with the rate of
//   the line's date. A document whose contributions do not add up to 0 stops the file, named as
//   "dagboek KAS, document 0 van 01-09-2024 (verschil 44,44)" (the first five) |
// - Optional elements without a source are left out. The schema's keys are not checked by xmllint
//   (their paths select nothing); the tests check them.

#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Periodieken {

// Grid rows 1 .. last (row 0, the header, is the screen's); every row has one text per column.
struct Staat {
    QString titel; // the window caption the build sets
    std::vector<QStringList> rijen;
};

// Column counts of the grids (the hidden "ID" column included).
inline constexpr int TweeZijdigKolommen = 12;
inline constexpr int VermogenKolommen = 6;
inline constexpr int SaldiKolommen = 10;

// The two-sided statements read the accounts of `tabel` (TABELK after the period copy, or
// TABELR, which holds the same totals then) and the groups of TABELG. nullopt when a query
// failed (LastError says why).
std::optional<Staat> Balans(platform::Database& db, bool kort);
std::optional<Staat> Exploitatie(platform::Database& db, bool kort);
std::optional<Staat> Vermogen(platform::Database& db, bool kort);

// What the trial balance's computation found.
struct SaldiUitkomst {
    bool gelukt = false;
    QString ontbrekend; // a booked account missing from the chart (nothing computed), or ""
};
// Recomputes beg_bal, jar_deb, jar_cre, sal_deb and sal_cre of every account from the lines
// dated van..tot, in one transaction: a failure or a missing account leaves TABELR as it was.
SaldiUitkomst BerekenSaldi(platform::Database& db, const QDate& van, const QDate& tot);
// The trial balance's rows from TABELR (every account, by number), then the dash and total rows.
std::optional<Staat> Saldi(platform::Database& db);

enum class Soort { Balans, Exploitatie, Vermogen, Saldi };

// What the report head names.
struct Kop {
    bool kort = false;
    QString bedrijfsnaam, adres, postcode, plaats;
    QString jaar;     // the fiscal year, caption of the amount columns
    QString van, tot; // the period the figures cover
    QString database; // the administration's name (trial balance)
    qint64 aantalMutaties = 0, aantalRekeningen = 0;
    QDateTime tijdstip;
};

// The report text: head, column header and one line per row, each line ending in CR LF. An
// empty separator gives the screen text (fixed widths, nothing between the fields); otherwise
// every field goes through the spreadsheet field rule. An amount wider than its field widens it.
QString RapportTekst(Soort soort, const Kop& kop, const std::vector<QStringList>& rijen, const QString& sep);

} // namespace Periodieken
