#pragma once
// The texts of the ledger prints, made apart from the screens that show them: the mutation
// overview per account (spreadsheet rows and fixed-column text), the chart print of the account
// screen and the chart-of-accounts report. The overview walks the period's booking lines account by
// account: each line is an entry of its own account, of its contra account and of its VAT account.
//
// Ledger accounts:
// - Prints: `GrootboekAfdrukken` builds the texts without a window: the mutation overview
//   (`Verzamel`: the listed accounts once each with their names read once; `Doorloop`: per account
//   its lines of the period in line order, each line an entry of its own, contra and VAT account,
//   exact amounts; one pass over the period's lines whose entries are sorted in bounded runs
//   through a work file, `platform::Sorteerder`, so the time does not grow with the number of
//   accounts), its spreadsheet rows and its fixed-column text (each handed out a
//   line at a time as the walk goes, so the screen writes its work files as they are made and
//   memory stays flat however many lines the period holds: `Preview::SchrijfAfdrukCsv`/
//   `SchrijfAfdrukTxtEnRtf` with a maker), the chart print of the grid rows and the chart-of-accounts report of
//   `frmRekeningenSchemaNew`. A work file that cannot be written stops the print with "Sluit eerst
//   het nog openstaande excel-bestand af." (or word-bestand). The spreadsheet file never carries the
//   text print's separator line.
// - Progress of the mutation prints: the home screen's `ProgressBar1` (found by object name) is laid
//   over status panel 3 while a print walks the period's lines (maximum: the period's line count,
//   moved on per account done), hidden afterwards and given back to the home screen.

#include "platform/Bedrag.h"
#include "platform/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace GrootboekAfdrukken {

struct Boekingsregel {
    qint64 regel = 0;
    QString s;
    QDate datum;
    QString relat, faktuur;
    qint64 reken = 0, tegen = 0, btwrek = 0;
    platform::Bedrag bedrag, btw;
    QString omschrijving;
};

struct RekeningBlok {
    qint64 nummer = 0;
    QString naam;
    QString tekst; // the number as the prints show it, made once
};

// The overview of the listed accounts (each once, in the order given, with its name) over the
// period's lines. It holds no lines: the prints walk each account's lines when they write, so
// their memory does not grow with the period.
struct Overzicht {
    platform::Database* db = nullptr;
    QString van, tot;                     // ISO dates, both included
    std::vector<RekeningBlok> rekeningen; // every listed account, in the order given
    bool leeg = true;                     // no entry of an amount other than 0
};

// The accounts (in their order) among the lines dated van..tot (ISO dates), and whether any of
// them has an entry to print. nullopt when the lines cannot be read.
std::optional<Overzicht> Verzamel(platform::Database& db, const std::vector<qint64>& rekeningen,
                                  const QString& van, const QString& tot);

// The totals of a walk, known once it has passed all accounts.
struct Totalen {
    qint64 aantalRegels = 0; // entries found, those of amount 0 included
    platform::Bedrag debet, credit;
};
// Walks the overview: per account with entries, its entries whose amount is not 0 in line order
// (by date and line number, lines equal in both as stored) to `post`, then the account with its
// debit and credit to `blokEinde`. Each line is an entry of its own account (the amount), of its contra account (the amount and VAT
// reversed) and of its VAT account (the VAT on top), once per account it touches. `voortgang`,
// when given, hears the accounts done and their number after each account. False when a read
// failed; what was handed out is then incomplete.
using PostFn = std::function<void(const RekeningBlok&, const Boekingsregel&, const platform::Bedrag&)>;
using BlokFn = std::function<void(const RekeningBlok&, const platform::Bedrag& debet, const platform::Bedrag& credit)>;
bool Doorloop(const Overzicht& o, const PostFn& post, const BlokFn& blokEinde, Totalen& totalen,
              const std::function<void(qint64, qint64)>& voortgang = {});

// A long print is handed out as it is made, a part at a time, to be written straight to its file.
using Schrijf = std::function<void(QStringView)>;

// The spreadsheet rows (without the file's last line end); sep is the list separator. The
// writers hand their text out as they walk the lines; false when a read failed.
using Voortgang = std::function<void(qint64, qint64)>;
bool MutatieCsv(const Overzicht& o, const QString& sep, const Schrijf& schrijf, const Voortgang& voortgang = {});
QString MutatieCsv(const Overzicht& o, const QString& sep);

struct Kop {
    QString bedrijfsnaam, adres, postcode, plaats;
    QString database;             // the administration's name
    qint64 aantalMutaties = 0;    // rows of TABELB
    qint64 aantalRekeningen = 0;  // rows of TABELR
    QDateTime tijdstip;
};
// The row counts of the head: aantalMutaties and aantalRekeningen of the open administration.
void TelKop(platform::Database& db, Kop& kop);
// The booking lines dated van..tot (ISO dates, both included); 0 when they cannot be counted.
qint64 AantalRegels(platform::Database& db, const QString& van, const QString& tot);

// The fixed-column text of the overview "MUTATIE-OVERZICHT", a line at a time, or whole.
bool MutatieTekst(const Overzicht& o, const Kop& kop, const Schrijf& schrijf, const Voortgang& voortgang = {});
QString MutatieTekst(const Overzicht& o, const Kop& kop);

// The chart print of the account screen: one line per grid row (columns 0 to 6).
QString RekeningSchemaTekst(const std::vector<QStringList>& rijen, const Kop& kop);

// The chart-of-accounts report: rows of kind, group, number and name; sep "" gives the screen
// text, the list separator the spreadsheet text.
QString RekeningenSchemaRapport(const std::vector<QStringList>& rijen, const Kop& kop, const QString& sep);

} // namespace GrootboekAfdrukken
