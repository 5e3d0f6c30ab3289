#pragma once
// The amounts of one invoice: its article and free-text lines summed per VAT class (0, 1, 2, 5
// and 6, the digit in character 30 of the description), the VAT of each class rounded once on
// the class's net amount, and the totals. The line editor writes these amounts into the debtor
// line and the VAT lines, and the summary and the printed invoice show the same ones, so an
// invoice's rows always sum to 0.00.
//
// Everything is exact: amounts are platform::Bedrag, rates thousandths of a percent.

#include "platform/Bedrag.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace FactuurBedragen {

// The classes that are summed, in the order of the totals (amount element 1..5, VAT 6..10).
inline constexpr std::array<int, 5> Klassen{0, 1, 2, 5, 6};
// Position of a VAT code among Klassen; nullopt for a code that is not summed (3, 4, 7, 8, 9).
std::optional<int> KlasseIndex(int code);

// A rate text as the VAT lookup leaves it in BTWPercentages ("21", "17,5" or "17.5") in
// thousandths of a percent; 0 for an empty or unreadable text.
qint64 Tarief(const QString& tekst);

// The VAT on a net amount at a rate (thousandths of a percent), rounded half away from zero.
platform::Bedrag BtwOver(platform::Bedrag netto, qint64 tarief);
// A value in thousandths (a unit price, or an amount times 10) shown including VAT at the rate,
// or as it is when `inclusief` is false; rounded half away from zero to cents.
platform::Bedrag PrijsInclusiefBTW(qint64 waardeDuizendsten, qint64 tarief, bool inclusief);

// One stored line of the invoice as the totals read it (TABELB).
struct Regel {
    qint64 regel = 0;             // REGEL, for the message of a line that cannot be read
    platform::Bedrag bedrag;      // BEDRAG: minus the net amount
    QString omschrijving;         // OMSCHRIJV
    qint64 reken = 0;             // REKEN
    std::optional<qint64> btwRek; // BTW_REK; a line whose VAT account is its own account or
                                  // none is no article line and is left out
};

struct Totalen {
    std::array<platform::Bedrag, 5> netto{}; // per class of Klassen
    std::array<platform::Bedrag, 5> btw{};   // per class, rounded once; class 0 always 0
    std::array<qint64, 5> tarief{};          // the rate each class was computed at

    platform::Bedrag Exclusief() const;
    platform::Bedrag Btw() const;
    platform::Bedrag Inclusief() const { return Exclusief() + Btw(); }
    bool HeeftBtw() const { return !Btw().IsNul(); }
};

// Sums the lines. `tarief(code)` gives the rate of a code (thousandths of a percent). A line of a
// class that is not summed adds nothing. A line whose character 30 is no digit stops the sum:
// nullopt, and `fout` says which line.
std::optional<Totalen> Bereken(const std::vector<Regel>& regels, const std::function<qint64(int)>& tarief,
                               QString* fout = nullptr);

} // namespace FactuurBedragen
