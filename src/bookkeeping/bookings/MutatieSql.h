#pragma once
// Small pieces the booking store's statements share: the select list of a join (a column that
// two joined tables share is named "TABEL.KOLOM", as the screens read it), statement text with
// named values bound in order, and the reading of dates and numbers the screens keep as text.

#include "platform/Database.h"
#include "platform/Schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace MutatieSql {

// The select list of a join of tables, in join order, from the administration's layout, and the
// description of its result columns (each typed as its table column, under its result name), so
// a record set or cursor reads every column of the join typed.
struct Join {
    QString kolommen;
    platform::Table resultaat;
};
const Join& Kolommen(const QStringList& tabellen);

// Replaces every :naam in the text by ? and appends its value, asked of `waarde` in the order the
// names stand. nullopt when a value cannot be had; `fout` then names it.
std::optional<QString> Bind(const QString& sql,
                            const std::function<std::optional<QVariant>(const QString&)>& waarde,
                            QVariantList& params, QString* fout);

// A date text as the screens keep it ("dd-mm-yyyy", or as typed) in the stored form yyyy-mm-dd.
std::optional<QString> IsoDatum(const QString& tekst);
// A number text as the user writes it (decimal comma, blanks around); nullopt for no number.
std::optional<double> Getal(const QString& tekst);
// A LIKE pattern that finds the text anywhere, its % and _ (and the escape sign \) escaped;
// the statement says ESCAPE '\'.
QString BevatPatroon(const QString& tekst);
// A whole number as the screens keep it in text (an invoice, line or account number, leading
// zeros and blanks allowed); nullopt for anything else.
std::optional<qint64> Nummer(const QString& tekst);

// A statement of the store with its values bound, or why a value cannot be used.
struct Opdracht {
    QString sql;
    QVariantList params;
    QString fout; // in the system's words; empty when the statement can run
    bool ok() const { return fout.isEmpty(); }
};
// Binds the named values (:naam) of a statement of the store: first those `eigen` gives, then the
// standard ones: :van and :tot the booking period (BoekingsPeriodeVan/-Tot), :begin the start
// of the bookings (1900-01-01), :vandaag today, :factuur the current invoice number
// (HuidigFactuurNummer), :relatie the current relation (HuidigRelatieNummer), :decimaal the
// decimal sign. Dates are bound as ISO text, numbers as numbers.
// `eigen` answers true for a name it knows, with the value, or with `fout` set when the value
// cannot be had.
using EigenWaarde = std::function<bool(const QString& naam, QVariant& waarde, QString& fout)>;
Opdracht Maak(const QString& sql, const EigenWaarde& eigen = {});
// The message for a value that is no number or no date, as Maak and the store give it.
QString GeenNummer(const QString& waarde, const QString& wat);
QString GeenDatum(const QString& waarde, const QString& wat);

// --- writing booking lines -------------------------------------------------------------------

// Values of a booking line by TABELB column; converted through the layout when written.
using Waarden = std::vector<std::pair<QString, QVariant>>;
// A text value as stored: the empty text stays '' (never null), as the queries compare it.
QVariant Tekst(const QString& tekst);
// The names (quoted) and stored values of `w`; nullopt with the reason in `fout` when a value
// cannot be stored.
std::optional<QVariantList> Opslag(const Waarden& w, QStringList& namen, QString& fout);
// Inserts one line. False with db.LastError() set when a value is refused or the insert fails.
bool VoegRegelIn(platform::Database& db, const Waarden& w);
// Sets the columns of the lines `waar` picks (a condition with ? values bound from `waarParams`).
bool WerkRegelsBij(platform::Database& db, const Waarden& w, const QString& waar,
                   const QVariantList& waarParams);
// Makes room at line `regel`: it and every later line move up by one.
bool SchuifOp(platform::Database& db, qint64 regel);
// The highest line number (0 for none); nullopt when it cannot be read.
std::optional<qint64> HoogsteRegel(platform::Database& db);
// True when a line carries this number (of journal `dagboek` when one is given); nullopt when it
// cannot be read.
std::optional<bool> RegelBestaat(platform::Database& db, qint64 regel, const QString& dagboek = {});
// Deletes line `regel` of journal `dagboek` and moves every later line down by one; refuses
// (nothing changed) a number that is not a line of that journal.
bool VerwijderRegel(platform::Database& db, const QString& dagboek, qint64 regel);
// The opening balance carried into the previous-year totals: only while no account without
// relation kind carries one yet, each account then gets the sum of its own opening lines
// without relation kind. True when done or nothing was to be done; false with LastError set.
bool NeemBeginBalansOver(platform::Database& db);
// Why line `regel` of journal `dagboek` could not be addressed: gone, or another journal's.
QString RegelNietVanDagboek(platform::Database& db, qint64 regel, const QString& dagboek);

} // namespace MutatieSql
