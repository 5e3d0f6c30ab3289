#pragma once
// The nine revenue lists ("menuknop80" to "menuknop88"): their columns, and their rows made
// from the booking lines the booking store gives (`mutatieboeken::OmzetPerKlant`), one row per
// group of consecutive lines with the same keys, its total summed exactly in cents.

#include "bookkeeping/bookings/OmzetRegels.h"
#include "common/grid/LijstScherm.h"
#include "platform/Cursor.h"
#include "platform/RecordSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace OmzetCijfers {

// The window caption of the list, "" for a code that is none of the nine.
QString Titel(const QString& menuKnop);
// The list's columns, the hidden ID column last; empty for another code.
std::span<const LijstKolom> Kolommen(const QString& menuKnop);

// The rows of the list, in the order the groups close: the texts of every column but ID.
// A new group starts when one of the list's keys changes between two consecutive lines; every
// group a change closes is listed, the last only when its total is not 0. Totaal is the group's
// sum of BEDRAG with its sign reversed (list 80: the plain sum), "#0.00".
std::vector<QStringList> Rijen(const QString& menuKnop, platform::RecordSet& regels);
// The same from lines streamed once (`OmzetRegels::Lees`).
std::vector<QStringList> Rijen(const QString& menuKnop, platform::Cursor& regels);
// A list's rows as they were made, each cell's text made when it is asked for: a screen writes
// them straight into its grid, with no list of texts per row in between.
struct Uitkomst {
    int rijen = 0;
    // The text of a row's column (every column but ID, from 0); "" beyond them.
    std::function<QString(int rij, int kolom)> tekst;
};
// The same rows from the line table and the tables the list joins, each read once
// (`OmzetRegels::LeesBronnen`): the lines are joined through hash tables and put in the list's
// order in memory, ties in the order they were booked; only the groups of the order's keys are
// sorted (list 88 keeps an invoice's lines in the order they were booked). nullopt for stored
// values the join in memory does not compare as SQLite does (a number column holding text, a number
// beyond 2^53); the caller reads the joined statement then.
std::optional<Uitkomst> Maak(const QString& menuKnop, OmzetRegels::Bronnen& bronnen);
// Maak's rows as texts.
std::optional<std::vector<QStringList>> Rijen(const QString& menuKnop, OmzetRegels::Bronnen& bronnen);

} // namespace OmzetCijfers
