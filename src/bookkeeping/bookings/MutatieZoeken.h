#pragma once
// The mutation search's reads: the booking period's lines a block at a time (by date, then row,
// going on from where the last block ended; the store's LeesMutatieZoekenBlok is the read without
// a word), and with a search word only the lines the search lists -- those whose description (any
// case), document number or amount as shown (12,50) contains the word, leaving out a VAT line
// booked on its own VAT account and an invoice's article and VAT lines -- and their totals. The
// word is bound as it is, folded: % and _ are characters like any other.
//
// Mutation overview and ledger card:
// - Search (`frmMutatieOverZichtNew_Zoeken.cpp`, `MutatieZoeken`): a key that changes the box
//   searches `ZoekVertraging` ms later; the first screen (`EersteScherm` lines) comes from
//   `MutatieZoeken::LeesBlok` (the date-ordered block read with the match in SQL: the SQL function
//   `zoekt`, registered once per connection, finds the folded word, bound as it is, in the folded
//   description, the document number or the amount as shown, making no text per line), then the
//   totals of all matches (`MutatieZoeken::Totalen`, one aggregate), then the rest a `Blok` at a
//   time, each step in its own turn of the event loop; a newer key raises the generation and the
//   running search stops at its next step. Each line shows its own amount.

#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/Bedrag.h"

#include <optional>
#include <utility>

namespace MutatieZoeken {

// At most `aantal` lines after `na` (none: from the first); the column "blokrij" holds each
// line's row for the next block.
std::unique_ptr<platform::Cursor> LeesBlok(const std::optional<mutatieboeken::ZoekPlek>& na, int aantal,
                                           const QString& zoekwoord);

// The debit and credit totals (credit negative) of every line the search lists for the word over
// the booking period; nullopt when they cannot be read (LastError says why).
std::optional<std::pair<platform::Bedrag, platform::Bedrag>> Totalen(const QString& zoekwoord);

} // namespace MutatieZoeken
