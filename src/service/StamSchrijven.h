#pragma once
// How the write operations of the service master-data record classes run (code tables, machine
// types, phone tables, firm details): NietGevonden cleared, one statement with bound values on
// the shared connection, and a closed, empty record set kept as the class's current record and
// returned. nullptr (the current record kept) when there is no connection, a value is refused
// or the statement fails; the connection's LastError() says why. A caller that writes several
// rows as one save opens the transaction around them.
//
// Service master data, phone book and modem:
// - Writes of the master-data classes (`StamSchrijven.h`): `InSert*`, `Replace*` and `Delete*` of
//   `Monteur`, `KantoorMW`, `Factuur`, `Reden`, `Status`, `Articles`, `TelefoonBoek`, `Overige` and
//   `Telefoon`'s insert and replace: one bound statement each, texts cut to the columns, a number
//   outside 0-99 refused (never cut to another number), an insert of a number that is there refused
//   ("ID n komt al voor"); the replace finds its row by the number (`Monteur` too, so a changed
//   abbreviation is stored). Reason 1 keeps "Servicebeurt/Levering producten"; a refused reason
//   insert says "Dit indexnummer komt al voor; pas het aan". Empty firm values and an empty modem
//   prefix are stored null. A failure returns nullptr with the reason in `LastError`; the caller
//   holds the transaction. The label tables (`NAWData`, `ControleData`, `MachineData`,
//   `LeveringsData`, in `BedrijfsGegevens.h`) are made with their default rows on first open, in one
//   transaction; nothing in the screens opens them.

#include "platform/Database.h"
#include "platform/RecordClass.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace StamSchrijven {

// Runs `schrijf` on the shared connection (false: it failed, the reason in LastError()).
std::shared_ptr<platform::RecordSet> Schrijf(platform::RecordClass& klasse,
                                             const std::function<bool(platform::Database&)>& schrijf);
// Runs `sql` with `waarden` bound.
std::shared_ptr<platform::RecordSet> Voer(platform::RecordClass& klasse, const QString& sql,
                                          const QVariantList& waarden);
// The row number of a code table: a whole number of at most two digits (0 to 99). Anything
// else is refused with the reason in LastError(); it is never cut to another number.
bool GeldigNummer(int nummer);
// The reason GeldigNummer gives.
QString NummerFout(int nummer);

// The three statements of a table with one key column (`tabel`, `sleutel` and `kolommen` are
// names from the program, never from input). Every value is converted by the table's
// description in ServiceSchema, as its statements convert it: a text is cut to its column on a
// whole character, alike on add and change. VoegToe refuses a key that is already there
// ("ID <key> komt al voor"); Wijzig and Verwijder act on the row(s) with the key through the
// table's statements, and changing or deleting no row is no failure.
std::shared_ptr<platform::RecordSet> VoegToe(platform::RecordClass& klasse, const QString& tabel,
                                             const QString& sleutel, const QVariant& sleutelWaarde,
                                             const QStringList& kolommen, const QVariantList& waarden);
std::shared_ptr<platform::RecordSet> Wijzig(platform::RecordClass& klasse, const QString& tabel,
                                            const QString& sleutel, const QVariant& sleutelWaarde,
                                            const QStringList& kolommen, const QVariantList& waarden);
std::shared_ptr<platform::RecordSet> Verwijder(platform::RecordClass& klasse, const QString& tabel,
                                               const QString& sleutel, const QVariant& sleutelWaarde);
// Whether `tabel` holds a row with this key (no key column: any row); nullopt when the read
// failed (LastError says why).
std::optional<bool> Bestaat(const QString& tabel, const QString& sleutel, const QVariant& sleutelWaarde);
// An empty text as a null (a value that was never filled in).
QVariant OfNull(const QString& tekst);

} // namespace StamSchrijven
