#pragma once
// The 30-character description of an invoice's article and free-text lines (TABELB.OMSCHRIJV),
// packed and read in one place. An article line holds its quantity (characters 1-11), unit price
// excluding VAT (12-23), discount percentage (24-29), each right-aligned with the point as decimal
// sign whatever the locale, and its VAT code (30); a free-text line holds its text (1-29, blanks
// behind) and its VAT code (30). Character 30 is the line's VAT class for every reader: the
// editor's totals, the invoice text, the open items' invoice detail, the article groups' move of
// lines and the VAT returns. Characters are counted as the database counts them, one per code
// point (an emoji is one, where it is two UTF-16 units), so the SQL readers take the class with
// KlasseSql and the program's readers with BtwKlasse, and both find the same character.
//
// Numbers are exact: quantity and price in thousandths, the discount in hundredths of a percent,
// so a line packed and read back gives the same amount however often it is saved.
//
// Invoicing:
// - Pure pieces (no window, no database): `FactuurOmschrijving` packs and reads the 30-character
//   description of article lines (quantity and price "#0.000", discount "#0.00", the point as decimal
//   sign, the VAT code in character 30; values in thousandths and hundredths, so a re-save keeps the
//   amount; a value that would be cut is refused) and free-text lines, and computes the net amount
//   rounded once. Character 30 counts characters as SQLite does (code points): SQL reads the class
//   with `KlasseSql`, the program with `BtwKlasse`, and a free text is cut on a whole character.
//   `FactuurBedragen` sums the lines per VAT class (0, 1, 2, 5, 6) and rounds the VAT once per class
//   (`Totalen`: net, VAT, rate per class; `Inclusief()` is the net plus the rounded VAT, so debtor
//   line, VAT lines, summary and print agree to the cent); `PrijsInclusiefBTW` is exact.
//   `KopHoofdenVoetRegels::Bouw` turns the 75 print lines into the header, body and footer blocks.
//   `FactuurTekst::MaakFactuur`/`MaakPakbon` lay out an invoice from a plain `Factuur` structure
//   (golden files in tests/bookkeeping/invoices/golden).

#include "platform/Bedrag.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace FactuurOmschrijving {

inline constexpr int Lengte = 30;
inline constexpr int AantalBreedte = 11; // characters 1-11
inline constexpr int PrijsBreedte = 12;  // characters 12-23
inline constexpr int KortingBreedte = 6; // characters 24-29
inline constexpr int TekstBreedte = 29;  // a free-text line's text
inline constexpr int KlassePlaats = 30;  // the VAT class, in characters as the database counts them

struct ArtikelVelden {
    qint64 aantal = 0;  // quantity in thousandths (2.5 is 2500)
    qint64 prijs = 0;   // unit price excluding VAT in thousandths of the currency
    qint64 korting = 0; // discount in hundredths of a percent (5 % is 500)
    int btwCode = 0;    // one digit
};

// The packed description of an article line: "#0.000", "#0.000", "#0.00" right-aligned, then the
// code. Nullopt when a value does not fit its field or the code is not one digit (packing would
// cut it and lose the amount).
std::optional<QString> PakArtikel(const ArtikelVelden& v);
// A free-text line: the text trimmed, cut to at most 29 characters on a whole character (an
// emoji, a letter with its accents or a flag goes whole or not at all) and padded with blanks to
// 29 characters, then the code's digit as character 30.
QString PakVrijeTekst(const QString& tekst, int btwCode);

// The three numbers and the code of a packed article line. An empty field reads as 0; nullopt when
// a field is no number or character 30 is no digit.
std::optional<ArtikelVelden> LeesArtikel(const QString& omschrijving);
// The text of a free-text line (characters 1-29, blanks behind removed).
QString VrijeTekst(const QString& omschrijving);
// The VAT class: the digit in character 30; nullopt when there is none.
std::optional<int> BtwKlasse(const QString& omschrijving);
// The same character in SQL, of the description column `kolom` ("substr(b.Omschrijv, 30, 1)").
QString KlasseSql(const QString& kolom);
// The same character's bytes in a description as the database holds it (UTF-8), counted as
// KlasseSql counts (a character is a lead byte with the continuation bytes behind it, and the
// text ends at a NUL byte), for readers that take the column's bytes through a cursor; empty when
// the description is shorter.
QByteArrayView KlasseUtf8(QByteArrayView omschrijving);

// The net amount of an article line: quantity x price x (100 - discount) / 100 in cents, rounded
// half away from zero once. Nullopt when it is beyond what an amount holds.
std::optional<platform::Bedrag> NettoBedrag(const ArtikelVelden& v);

// A typed number read to a scale (quantity and price 3, discount 2), with the user's decimal sign
// or a point; nullopt for no number.
std::optional<qint64> LeesGetal(const QString& tekst, int schaal);
// A scaled number as the packed field writes it ("2.500" at scale 3), the point as decimal sign.
QString VeldTekst(qint64 waarde, int schaal);

} // namespace FactuurOmschrijving
