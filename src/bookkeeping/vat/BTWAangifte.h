#pragma once
// The VAT return of a report period, computed two ways: from the ledger accounts and journals
// (Grootboek) and from the invoiced turnover (Factuur). Each computation is a function from the
// database, the period and the VAT codes to the figures of the return; the screens only show
// them (grid, report, preview). Amounts are exact: turnover and booked VAT in whole euros,
// rounded at the fixed points (halves away from zero), computed VAT in cents, rates in
// hundredths of a percent.
//
// VAT returns:
// - Computation (`BTWAangifte`): `BerekenGrootboek` (from the ledger accounts and journals) and
//   `BerekenFactuur` (from the invoiced turnover) are functions of the database and the period that
//   return the figures of the return (`Aangifte`: per row turnover and booked VAT in whole euros, the
//   VAT the rate gives in cents, the rate in hundredths; `BerekendeOmzet`/`GeboekteBTW` per code for
//   the ledger report) or the reason they stopped (`Resultaat::fout`: no rate column, no collective
//   account, a failed query). The period's lines are read in one pass and grouped in the program
//   (journal kind, relation kind, article VAT code, line VAT code, account, VAT account, relation or
//   not, foreign or not), each group worked out from the line's bare columns (the article's class by
//   `FactuurOmschrijving::KlasseUtf8`, a foreign debtor from the numbers `BuitenlandseDebiteur`'s
//   rule selects, once; a line's intra-community share by `BuitenlandseDebiteur::IcRegel`, the
//   program's form of the IC list's rule; a line the program cannot compare as SQLite would leaves
//   the period to one grouped statement);
//   every box is a sum over those groups in exact cents, rounded to euros at the fixed points
//   (`Heel`, halves away from zero; the booked VAT of the invoice-based rows 1a, 1b, BTW-5 and BTW-6
//   is cut toward zero, `Afgekapt`). Rates and accounts come from `TABELW` by code in the rate column
//   of the period's first day (`LeesTarieven`, `BTW::KolomVoorDatum`); codes that share a VAT account
//   count it once. A reclaimable code with bookings but no rate is a warning (`waarschuwing`), not a
//   stop. Box 5b (`Voorbelasting`) is the same on both returns: what the period's lines (the opening
//   balance aside) give the reclaimable codes' accounts by the ledger's own contribution rule
//   (`PeriodeCijfers::Regel`), so input tax is positive for plain and combined purchases
//   alike and 5g = 5a - 5b. A period without any line but the opening balance gives no figures
//   (`geenBoekingen`): the screen asks in green to check the dates (`MeldingGeenBoekingen`), keeps
//   the return as it stood and makes no report. Foreign debtors (row 3) follow
//   `BuitenlandseDebiteur::Voorwaarde` (src/bookkeeping/relations/), the one rule the intra-community
//   list uses too: a VAT country code that, trimmed and in capitals, is neither empty nor "NL".

#include "platform/Database.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace BTWAangifte {

enum class Soort { Grootboek, Factuur };

// The rows (1-based, under the caption row) and columns of the return grid.
enum Rij {
    Hoog = 1,
    Laag,
    Btw5,
    Btw6,
    Nul,
    Buitenland,
    Streep1,
    Totaal,
    R5a,
    R5b,
    Streep2,
    R5g,
    Noot,
    AantalRijen
};
enum Kolom { Code, Leveringen, Omzet, Percent, Berekend, Geboekt, ID, AantalKolommen };

// Account and rate of the VAT codes 1 to 8 in the rate column of one date; a code without a
// row reads 0 for both.
struct Tarieven {
    std::array<qint64, 9> rekening{};
    std::array<qint64, 9> honderdsten{}; // the rate in hundredths of a percent (21 % = 2100)
};

// One turnover row: turnover and booked VAT in whole euros, computed VAT in cents.
struct Regel {
    qint64 omzet = 0;
    qint64 percentage = 0; // hundredths of a percent
    qint64 berekend = 0;   // cents
    qint64 geboekt = 0;
};

struct Aangifte {
    Regel hoog, laag, btw5, btw6, nul;
    qint64 buitenland = 0, totaal = 0;
    qint64 berekend5a = 0, geboekt5a = 0; // cents, euros
    qint64 berekend5b = 0, geboekt5b = 0;
    qint64 berekend5g = 0, geboekt5g = 0;
    // Ledger-based only: the turnover (cents) that the booked VAT of codes 1, 2, 5 and 6
    // implies, and that booked VAT per code (euros); indexed by VAT code.
    std::array<qint64, 7> berekendeOmzet{};
    std::array<qint64, 7> geboekteBTW{};
    // A reclaimable code with bookings but no rate: named, the computation went on.
    QString waarschuwing;
};

// A computation that could not finish says why in `fout` (shown in red) and gives no figures. A
// period without booking lines (the opening balance aside) gives no figures either: `geenBoekingen`,
// and the screen asks the user to check the dates (MeldingGeenBoekingen, green) rather than file
// a return of zeros.
struct Resultaat {
    std::optional<Aangifte> aangifte;
    QString fout;
    bool geenBoekingen = false;
};

inline constexpr const char* MeldingWachtGrootboek =
    "Even geduld alstublieft, het BTW_overzicht wordt nu gemaakt...";
inline constexpr const char* MeldingWachtFactuur =
    "Even geduld alstublieft, het BTW-Overzicht wordt nu gemaakt...";
inline constexpr const char* MeldingGeenBoekingen =
    "Controleer de begin- en einddatum, want er zijn geen boekingen gevonden.";
inline constexpr const char* MeldingGeenPercentage =
    "Er is nog geen BTW-Percentage ingevoerd in 'BTW_rekeningen' bij BTW-Code=";

// The codes' accounts and rates in force on `dag`; nullopt with `fout` set when no rate column
// holds that day or the code table cannot be read.
std::optional<Tarieven> LeesTarieven(platform::Database& db, const QDate& dag, QString& fout);

// The two computations over the period van..tot (both days included), rates of the period's
// first day.
Resultaat BerekenGrootboek(platform::Database& db, const QDate& van, const QDate& tot);
Resultaat BerekenFactuur(platform::Database& db, const QDate& van, const QDate& tot);
Resultaat Bereken(Soort soort, platform::Database& db, const QDate& van, const QDate& tot);

// The statement both computations read the period's lines with, as they run it for van..tot (the
// line table named `b`; parameters: the creditors' and the debtors' collective account, the first
// and the last day): one pass over the table when the period spans a good part of the booked
// dates (PeriodeCijfers::LeesHeleTabel, as the trial balance reads), the date index otherwise.
QString PeriodeSql(platform::Database& db, const QDate& van, const QDate& tot);

// Whole euros of a number of cents, halves away from zero ("#0").
qint64 Heel(qint64 centen);
// Whole euros of a number of cents, cut toward zero: the booked VAT of the return on invoiced
// turnover (-33.60 gives -33).
qint64 Afgekapt(qint64 centen);

// The grid's rows 1 to 13 as the screen shows them when it opens, and filled from a return.
std::vector<QStringList> BeginCellen(Soort soort, QChar decimaal);
std::vector<QStringList> Cellen(Soort soort, const Aangifte& a, QChar decimaal);

// The report head's values.
struct Kop {
    QString administratie, bedrijf, adres, postcode, plaats, boekjaar;
    QString van, tot; // the report period as shown ("dd-mm-yyyy")
    QDateTime opgesteld;
};

// The report text (lines ending in CR LF, TAB between the value fields): what the preview
// shows and Afdruk.csv holds. A value wider than its field widens it.
QString RapportTekst(Soort soort, const Aangifte& a, const Kop& kop, QChar decimaal);

} // namespace BTWAangifte
