#pragma once
// The save of the journal definition screen, apart from the screen: adding a journal (its
// TABELC row and the contra account's mark in TABELR) and changing one (the row, its bank
// statement folder, its booking lines re-pointed to the new kind and contra account, the contra
// accounts' totals, the list row in TABELA.S). Each save is one transaction: it happens whole or
// not at all. Every value is bound and converted through the table description; sums are
// exact amounts.
//
// Assumes an open database with the administration's layout.

#include "platform/Bedrag.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace DagboekOpslag {

// The screen's value fields as the save reads them (Text1(0) to Text1(7)).
struct Velden {
    QString code;    // journal code
    QString datum;   // last date, dd-mm-yyyy
    QString totaal;  // journal total as shown
    QString tegen;   // contra account number ("0": none; may carry a blank behind)
    QString soort;   // kind letter
    QString docnr;   // "J" or "N"
    QString formaat; // bank format name
    QString bank;    // bank account as typed, dots included
};

// A row of the journal list: code, kind, contra account.
struct LijstRij {
    QString code, soort, tegen;
};

struct Uitkomst {
    enum Soort { Bewaard, Geweigerd, Mislukt } soort = Bewaard;
    QString melding;             // the status-bar message (refusal or failure); "" for none
    bool berichtVenster = false; // the refusal is a message box, not a status-bar message
};

// The nine formats the bank statement import knows; the screen's list offers some of them.
const QStringList& BankFormaten();
// The statement folder's name of a format: up to and including the first "BANK" (letter case
// ignored), or its first three characters.
QString BankMap(const QString& formaat);
// The stored folder: the program folder, "telebank" and the folder name.
QString BankPad(const QString& formaat);

// Adds the journal. Refuses ("U kunt maar 1 dagboek van het soort ...") when a journal of the
// kind has the contra account, unless the kind is N without contra account.
Uitkomst VoegToe(platform::Database& db, const Velden& v);

// Changes the journal loaded as `oudeNaam`; `oud` is the list's current row (the journal as it
// was), `andere` the list's other rows, `lijstRij` the current row's number (stored in TABELA.S).
Uitkomst Wijzig(platform::Database& db, const Velden& v, const QString& oudeNaam, const LijstRij& oud,
                const std::vector<LijstRij>& andere, int lijstRij);

// The journal list's current row as the settings row (TABELA.S) keeps it; nullopt when none is
// stored or it cannot be read.
std::optional<qint64> LeesLijstRij(platform::Database& db);
// Keeps the list's current row; false when the write failed (LastError says why).
bool BewaarLijstRij(platform::Database& db, int lijstRij);

// The total of a collective account: its own lines minus the lines of other accounts booked
// against it. nullopt when the lines cannot be read.
std::optional<platform::Bedrag> VerzamelTotaal(platform::Database& db, qint64 rekening);

} // namespace DagboekOpslag
