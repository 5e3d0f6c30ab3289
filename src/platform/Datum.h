#pragma once
// Reads a date as users type dates here: day-first ("31-12-2008", "31/12/08", "3-mrt-2008"),
// year-first ("2008-12-31"), month and year ("12-2008"), day and month of this year ("31-12"),
// month names in Dutch or English, a time behind it allowed. The shell's LeesDatum and the
// schema's conversion of typed dates both read through here, so they accept the same texts.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

// The date and time a text stands for (time 00:00:00 when none is written); nullopt when the
// text is no date or names a day that does not exist (31-02-2018).
std::optional<QDateTime> LeesDatumTijd(const QString& tekst);
// The day alone.
std::optional<QDate> LeesDatum(const QString& tekst);

} // namespace platform
