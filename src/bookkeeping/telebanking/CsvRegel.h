#pragma once
// The delimited-text reader of the bank CSV exports and their file checks: one line split into
// fields at the separator, a separator between double quotes kept inside its field, quote
// pairs as the exports write them. Fields are returned trimmed of blanks (TABs stay).
//
// The quote rules, in order, over the line: a separator followed by three quotes and three
// quotes followed by a separator stand for a quote at the field's edge; two quotes that are a
// whole field are an empty field, two quotes in a row elsewhere stand for one quote; then quotes pair from
// the left and the text between a pair is one piece of a field (its separators kept); a quote without a
// partner stays as it is. Text in the data that looks like a marker of these rules is kept as typed.

#include "bookkeeping/telebanking/Afschrift.h"

#include <QString>
#include <QStringList>

namespace Telebank::CsvRegel {

// The most fields one line may hold; a line of more is refused.
inline constexpr int MaxVelden = 32767;

// The fields of one line (an empty line gives none); nullopt when the line holds more than
// MaxVelden fields. An empty separator makes a non-empty line one field.
// `ongepaard` (when given) tells whether a quote was left without a partner.
std::optional<QStringList> Splits(const QString& regel, const QString& scheiding = QStringLiteral(","),
                                  bool* ongepaard = nullptr);

// The two ways Splits takes. Most export lines hold fields that are either unquoted without a
// quote or wholly quoted without a quote inside: SplitsEenvoudig splits those in one pass and
// gives nullopt for any other line (and for a line the general walk would refuse); the general
// walk applies the quote rules above to any line.
std::optional<QStringList> SplitsEenvoudig(const QString& regel, const QString& scheiding);
std::optional<QStringList> SplitsAlgemeen(const QString& regel, const QString& scheiding,
                                          bool* ongepaard = nullptr);

// Every line of a file split, in order; refused when the file is empty or not text, or a line
// has too many fields or a quote that is never closed (the refusal names that line).
Of<std::vector<QStringList>> Lees(const QByteArray& bytes, const QString& scheiding = QStringLiteral(","));
// The same for a file's text as Tekst gives it.
Of<std::vector<QStringList>> LeesTekst(const QString& tekst, const QString& scheiding = QStringLiteral(","));

// Field n (counted from 1) of a split line, trimmed of blanks; "" outside 1..size.
QString Veld(const QStringList& velden, int n);

} // namespace Telebank::CsvRegel
