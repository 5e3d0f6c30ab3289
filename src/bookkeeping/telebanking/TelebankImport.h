#pragma once
// One import of a statement file into a bank journal: the file read and refused or taken
// whole, the lines dated from "Datum vanaf" on staged in the statement folder (`schema.ini`
// and `output.asc`, in their fixed layouts) and posted from there into TABELB in one
// transaction together with the journal row, the accounts the lines need and the totals of
// every account they touch. A line is skipped only as a duplicate of a line the journal already
// holds among its imported lines (same date, amount, whole description and counterparty's
// account, counted with multiplicity), so a file imported twice posts nothing the second time
// and two different lines of one day and amount both post. A line outside the booking period
// or before "Datum vanaf" is refused and counted; the message names every count. The work files
// go at the end, whatever happened; nothing else in the folder is touched.
//
// Telebanking:
// - Import (`Telebank::Importeer`): reads the file; refuses and counts a line outside the booking
//   period or dated before "Datum vanaf"; skips a line only as a duplicate of an imported line of the
//   journal (`Telebank::Dubbelen`: same date, amount, whole description and counterparty's account,
//   counted with multiplicity; TABELB keeps 30 characters, so the whole description and counterparty
//   of each imported line are kept in the table `TelebankRegel` (S, Datum, Bedrag in cents,
//   Omschrijving, Tegenrekening; made when first needed), matched to TABELB's lines by date, amount
//   and the 30 characters, so renumbering does not matter; older imported lines without a row there
//   are known by those three); the message names the lines booked, skipped and refused. It writes
//   `schema.ini` and `output.asc` (UTF-8) in their fixed layouts in the statement folder, reads the
//   staged lines back and posts them through `TableStatements` in one `platform::Transaction` with
//   the journal row (contra account when it had none, `Datum` = the date box's "Datum vanaf", never
//   the newest booked date, which would keep out the next statement's earlier value dates;
//   `Bank_Pad`), the accounts the lines need (kind 'A', group 1, named after bank and format) and the
//   totals (`PeriodeCijfers::WerkBij` over the booking period for the posted accounts, the contra
//   account, both collective accounts and the VAT accounts). Line numbers are 64-bit, after one
//   `max(Regel)` inside the transaction. MT940 lines look up debtors (`TABELD`) for money received
//   and creditors (`TABELI`) for money paid by the counterparty's IBAN; `ZoekFactuurNummer` takes
//   that relation's non-zero lines of that kind and matches whole numbers of the description. CSV
//   lines post relation kind "0", relation 0, invoice 0; SNS lines post on account 4. The work files
//   are removed at the end whatever happened; nothing else in the folder is touched.
//   `Telebank::StapHaak` lets a test stop a process half-way.

#include "bookkeeping/telebanking/Afschrift.h"
#include "bookkeeping/telebanking/Mt940.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <tuple>

namespace platform {
class Database;
struct Table;
} // namespace platform

namespace Telebank {

enum class Formaat { Mt940, Csv };

struct Opdracht {
    Bank bank = Bank::ING;
    Formaat formaat = Formaat::Mt940;
    QString bestand;              // the statement file, full path
    QString code;                 // journal code (TABELC.boek)
    qint64 tegen = 0;             // the journal's contra account, 0 for none
    QString bankRekening;         // the journal's bank account
    QDate vanaf;                  // "Datum vanaf": older lines are not taken
    QString rekeningNaam;         // name of an account the import has to create (bank and format)
    QDate periodeVan, periodeTot; // the booking period the totals are computed over
};

struct Resultaat {
    enum Soort { Geboekt, Geweigerd, Mislukt } soort = Geboekt;
    QString melding;      // the status-bar message
    bool rood = false;    // an error message (red) rather than information (green)
    int geboekt = 0;      // lines posted
    int overgeslagen = 0; // lines the journal already held
    int buitenPeriode = 0; // lines outside the booking period, refused
    int voorVanaf = 0;     // lines before "Datum vanaf", refused
    QDate voorstel;        // the next "Datum vanaf": the one of this import
};

// The imported lines of one journal, to find a statement line among them. TABELB keeps 30
// characters of a description and no counterparty, so each imported line's whole description
// and counterparty's account are kept beside it (table TelebankRegel); a booked line counts
// once, however its number changes later, and a line booked before that table existed is known
// by date, amount and the 30 characters.
class Dubbelen {
  public:
    bool Lees(platform::Database& db, const QString& code, const platform::Table* tabelB);
    // True, and the booked line used up, when `t` is one the journal holds.
    bool Neem(const Transactie& t);
    // Keeps the whole description and counterparty of each of `regels`, just posted in journal
    // `code`, with one insert prepared for all of them.
    static bool Bewaar(platform::Database& db, const QString& code, const std::vector<const Transactie*>& regels);
    static bool MaakRegelTabel(platform::Database& db);

  private:
    struct Groep {
        int geboekt = 0; // booked lines of this date, amount and stored description
        int los = 0;     // of them, those without a whole description kept
        std::map<std::pair<QString, QString>, int> volledig; // whole description, counterparty
    };
    std::map<std::tuple<QDate, qint64, QString>, Groep> groep_;
};

// The bank word of the messages: "ING-Bank", "RABOBANK", "SNS-Bank".
QString BankWoord(Bank bank);

// Runs the import. On a refusal or failure nothing in the database has changed.
Resultaat Importeer(platform::Database& db, const Opdracht& o);

// The invoice a payment names: when the description holds "fakt" or "fact" (letter case
// ignored), the first invoice (by line number) of that relation's non-zero lines (`soort` "D"
// or "C": the lines that move its kind's collective account, combined bookings included) whose
// number stands as a whole number in the description; 0 for none.
qint64 ZoekFactuurNummer(platform::Database& db, QChar soort, qint64 relatie, const QString& omschrijving);

// The booking lines "Verwijder" removes: every line of the journal, typed ones included, when the
// journal has a bank account; nullopt when they cannot be counted.
std::optional<qint64> TelDagboekRegels(platform::Database& db, const QString& code);
// Removes them in one transaction, closes the gap in the line numbers and recomputes the totals
// of every account they were booked on or against. False with db.LastError() set on a failure.
bool VerwijderDagboekRegels(platform::Database& db, const QString& code, const QDate& periodeVan,
                            const QDate& periodeTot);

// Called between the steps of an import, for tests that stop a process half-way ("geboekt":
// the lines are in TABELB, the transaction not committed yet).
inline std::function<void(const char* stap)> StapHaak;

} // namespace Telebank
