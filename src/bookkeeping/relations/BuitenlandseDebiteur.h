#pragma once
// When a debtor is foreign for VAT: its VAT country code, trimmed and in capitals, is neither
// empty nor "NL". A debtor without a code (or without a row) is domestic. Every report that
// tells foreign supplies apart (the VAT return's row 3, the intra-community list) asks this one
// rule, so "NL " or " nl" cannot be foreign for one and domestic for the other.

#include "bookkeeping/relations/OpenPosten.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class Cursor;
class Database;
} // namespace platform

namespace BuitenlandseDebiteur {

// The rule as an SQL condition over a TABELD country-code column (e.g. "d.BTW_LANDCO").
inline QString Voorwaarde(const QString& landcodeKolom) {
    return QStringLiteral("upper(trim(coalesce(%1, ''))) NOT IN ('NL', '')").arg(landcodeKolom);
}

// The intra-community supplies as an SQL condition over TABELB named `b`: the lines of a
// foreign debtor's items (the lines that move the debtors' collective account, combined sales
// bookings included) in the invoicing and sales journals. Each counts with
// OpenPosten::AandeelSql(b). Box 3 of the ledger-based VAT return and both IC lists read these.
inline QString IcRegels(const QString& b) {
    return QStringLiteral(
               "%1.DB_Soort IN ('F', 'V') AND %2 AND %1.Relat IN (SELECT fd.NUM FROM TABELD fd WHERE %3)")
        .arg(b, OpenPosten::ItemRegels(RelatieSoort::Debiteur, b),
             Voorwaarde(QStringLiteral("fd.BTW_LANDCO")));
}

// The bare column IcRegel reads of a line beside PeriodeCijfers::LijnKolommen (its journal kind,
// accounts as stored, relation and amount), as a select list over TABELB named `b`.
inline constexpr const char* IcKolommen = "b.SubAdmin AS lijnSub";

// IcRegels and OpenPosten::AandeelSql worked out in the program, for a pass that reads every line
// of a period anyway (the VAT return): the same comparisons as SQLite makes over the stored values
// (kinds by their one letter in either case, an empty relation kind apart from none, a null
// account that compares with nothing, numbers by value). A test holds the two equal line by line.
class IcRegel {
  public:
    // The foreign debtors' numbers and the debtors' collective accounts, read once; nullopt when
    // they cannot be read or a number is one a double does not hold exactly.
    static std::optional<IcRegel> Lees(platform::Database& db);
    // Whether a relation number, as `Relat IN (...)` compares it, is a foreign debtor's.
    bool Buitenlands(double relatie) const;

    // Reads a cursor's rows (LijnKolommen and IcKolommen, their places found once by name).
    class Lezer {
      public:
        Lezer(const IcRegel& regel, const platform::Cursor& c);
        // The current row's share of the intra-community supplies in cents (0 for a line that is
        // none); false when the program cannot compare as SQLite does (a relation or an account
        // stored as text or past 2^53, an amount that is no whole number or passes 64 bits
        // turned): the caller leaves the sum to SQLite.
        bool Aandeel(qint64& uit) const;
        // The same, given the kind columns' bytes as Cursor::Utf8 gives them (a caller that reads
        // them for rules of its own reads them once).
        bool Aandeel(QByteArrayView soort, QByteArrayView sub, qint64& uit) const;

      private:
        const IcRegel& regel_;
        const platform::Cursor& c_;
        int soort_, sub_, relat_, reken_, tegen_, bedrag_;
    };

  private:
    std::vector<double> buitenlands_, verzamel_; // sorted
};

} // namespace BuitenlandseDebiteur
