#pragma once
// Date texts and fixed-width text of the global module: the date converter used in SQL
// conditions and stored texts, the column fillers of the report text, the line breaker and the
// grouped display of VAT numbers, bank accounts, discounts and date-time stamps. Their exact
// output at the edges is part of stored data and report layouts. Routines whose text argument
// is a non-const reference change the caller's variable, as callers rely on.
//
// Shell conventions:
// - Shared routines: date texts and report columns in `module1ext_Tekst.h` (`LeesDatum`/`IsDatum`
//   read a date as users type it here: day-first, year-first, month names, a time behind;
//   `OmkeerFunctie`, `VulLinksAan`, `VulRechtsAan`, `FormatIban`, ...); file tests in `mCommon`
//   (`FileExists`, `FolderExists`, `AddBackslash` appends '/', `DeleteFile` returns false when an
//   existing file could not be removed); INI values in `CIniFile` (own reader/writer, UTF-8 written,
//   Windows-1252 read where a file is not UTF-8); the decimal sign and list separator in
//   `GetLocalInfo` (module1ext_Locale.h), set from `QLocale()` by the bookkeeping home screen;
//   `GetLocalInfo::NaarPuntNotatie` turns a number as the user types it into text `toDouble` reads.

#include <QDate>
#include <QString>
#include <optional>

namespace module1ext {

// The date a text stands for, read as the user types dates here: day-first ("31-12-2008",
// "31/12/08", "3-mrt-2008") or year-first ("2008-12-31"), a time behind it allowed; nullopt
// when the text is no date.
std::optional<QDate> LeesDatum(const QString& tekst);
inline bool IsDatum(const QString& tekst) {
    return LeesDatum(tekst).has_value();
}

// A date text in the order OmkeerRichting (module1ext.h) asks ("yyyy-mm-dd" or "dd-mm-yyyy"); years outside
// 1993..2100 are clamped and the caller's text gets "/" turned into "-". Returns "" for a text
// that is no date (silently) or that cannot be taken apart (with a red status message).
QString OmkeerFunctie(QString& datum);
QString OmkeerFunctie(const QString& datum);

// With a text: its month abbreviations turned into numbers ("03-mrt-2008" -> "03-03-2008",
// the text lower-cased in place). With an empty text: the month numbers of tekst2 turned into
// names ("03-03-2008" -> "03-mrt-2008", in place).
QString ZetMaandOm(QString& tekst, QString& tekst2);

// Both texts receive the date of `datum` as "dd-mm-yyyy". A text that is no date leaves datum
// as it was and uit empty.
void MaakDatumOp(QString& datum, QString& uit);

// Right-aligned report column: the text cut to the width (in place, never inside a character),
// trimmed, blanks in front.
QString VulLinksAan(int breedte, QString& tekst);
QString VulLinksAan(int breedte, const QString& tekst);
// Left-aligned report column: the text cut to the width (in place, never inside a character),
// blanks behind.
QString VulRechtsAan(int breedte, QString& tekst);
QString VulRechtsAan(int breedte, const QString& tekst);

// The text cut into lines of `breedte` characters, each followed by CR LF. A width below 1
// keeps the text as one line.
QString BreekTekstAf(const QString& tekst, int breedte);

// Grouped display in fixed-width pieces; the output length never varies.
QString FormatBtwNummer(const QString& tekst);      // 18 characters: 2.4.2.3.3
QString FormatIban(const QString& tekst);           // 22 characters: 4.4.4.4.2
QString FormatKorting(const QString& tekst);        // 5 characters
QString FormatDatumTijd(const QString& tekst);      // 19 characters: dd-mm-yyyy hh-mm-ss
QString FormatKorteDatumTijd(const QString& tekst); // 11 characters: dd-mm hh-mm

} // namespace module1ext
