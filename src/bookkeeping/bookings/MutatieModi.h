#pragma once
// The booking-line query per screen mode, as one table: every row names the menu code it
// serves, the condition on the five arguments under which it applies, and its statement. The
// rows are tested in order and the last one that holds wins (so the later, narrower row of a
// mode replaces an earlier one); only the winning statement runs. mutatieboeken::
// GetMutatieBoeken and LeesMutatieBoeken run what Kies chooses.
//
// The arguments A0 to A4 are what the screens pass: in the journal modes the journal's code,
// kind and contra account ("0" for none), then a line-kind letter, an invoice or a relation
// number. Statements name their values (:a0, :van, :factuur, ...; see MutatieSql::Maak); dates
// are compared as stored ISO text, so every range includes both ends.

#include "platform/Schema.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <span>

namespace MutatieModi {

using Zoektermen = std::array<QString, 5>;

struct Rij {
    int nummer;           // the row's number, as the screens' documentation names the modes
    const char* menuKnop; // the menu code, compared exactly; ending in '*': every code beginning so
    bool (*geldt)(const Zoektermen& a); // the condition on the arguments
    const char* tabellen;               // the joined tables, whose columns make the select list (%K)
    const char* sql;                    // the statement
};

// The rows in the order they are tested.
std::span<const Rij> Tabel();

// What a menu code and its arguments choose.
struct Selectie {
    int rij = 0;                               // the winning row; 0: none holds
    QString sql;                               // its statement, values as ? placeholders
    QVariantList params;                       // the values, bound in order
    const platform::Table* kolommen = nullptr; // result columns by name, typed
    QString fout;                              // a value the statement cannot use; empty when fine
};

// The winning row for `menuKnop` and the arguments (A0 trimmed), its statement and values;
// reads the booking period, the current invoice and relation, changes nothing.
Selectie Kies(const QString& menuKnop, const Zoektermen& a);

} // namespace MutatieModi
