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
