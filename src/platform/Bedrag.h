#pragma once
// An exact amount of money: a 64-bit count of cents. Balances, totals and report sums are held
// in it instead of a double, so they add up to the cent; it reads amounts the way users type
// them (decimal sign, grouping by the other sign) and writes them with the decimal comma.
//
// Data rules for record classes:
// - Amounts in memory (balances such as `DagboekSaldo`, totals, report sums) are `platform::Bedrag`
//   (a 64-bit count of cents): `Bedrag::Lees(text)`, `Tekst()` ("1234,56", grouped "1.234,56"), exact
//   `+`/`-`, `IsNul()`. A comparison of formatted values (`Format(x, "0.00") = "0,00"`) is a
//   comparison of amounts.

#include <QChar>
#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace platform {

// The decimal sign numbers are typed and shown with ("," or "."); the other sign groups
// thousands. The shell's DecimaalTeken is this very variable.
inline QString InvoerDecimaalTeken = QStringLiteral(",");

// What reading a decimal text gave.
enum class Leesuitkomst { Goed, Leeg, Ongeldig, TeGroot };

// Reads a decimal text as users type it (trimmed; `decimaal` is the decimal sign and the other
// sign is grouping, which is dropped; a leading + or -) straight into an integer scaled by
// 10^schaal, rounding half away from zero on the digits, with no double in between.
Leesuitkomst LeesGeschaald(const QString& tekst, int schaal, QChar decimaal, qint64& uit);
// The shortest decimal text of a double, read to the scale: 1.005 gives 101 at scale 2.
Leesuitkomst GeschaaldVanDouble(double waarde, int schaal, qint64& uit);
// Changes the scale of a scaled integer, rounding half away from zero when it drops digits.
Leesuitkomst HerschaalGeschaald(qint64 waarde, int van, int naar, qint64& uit);
// A scaled integer as decimal text with exactly `schaal` decimals ("-0,01", "1234,50").
QString GeschaaldNaarTekst(qint64 waarde, int schaal, QChar decimaal = ',', bool groeperen = false);
// The same text written at the end of `teken`, for a scale of 0 to 18 (-1 for another); returns
// where it begins. For lists that place the characters themselves (TekstBlok).
int GeschaaldNaarTekens(qint64 waarde, int schaal, QChar decimaal, bool groeperen, char16_t (&teken)[48]);

class Bedrag {
  public:
    constexpr Bedrag() = default;
    static constexpr Bedrag Centen(qint64 c) {
        Bedrag b;
        b.centen_ = c;
        return b;
    }
    // An amount as the user types it, with the decimal sign of the input (InvoerDecimaalTeken
    // when none is given); nullopt for an empty text, a text that is no amount, or one too big.
    static std::optional<Bedrag> Lees(const QString& tekst);
    static std::optional<Bedrag> Lees(const QString& tekst, QChar decimaal);
    // The nearest amount to a double (through its shortest decimal text, half away from zero).
    static std::optional<Bedrag> VanDouble(double waarde);

    constexpr qint64 InCenten() const { return centen_; }
    double ToDouble() const { return static_cast<double>(centen_) / 100.0; }
    constexpr bool IsNul() const { return centen_ == 0; }

    // "1234,56", "-0,50"; with grouping "1.234,56"; another decimal sign on request.
    QString Tekst(bool groeperen = false, QChar decimaal = ',') const {
        return GeschaaldNaarTekst(centen_, 2, decimaal, groeperen);
    }

    constexpr Bedrag operator-() const { return Centen(-centen_); }
    constexpr Bedrag& operator+=(Bedrag b) {
        centen_ += b.centen_;
        return *this;
    }
    constexpr Bedrag& operator-=(Bedrag b) {
        centen_ -= b.centen_;
        return *this;
    }
    friend constexpr Bedrag operator+(Bedrag a, Bedrag b) { return a += b; }
    friend constexpr Bedrag operator-(Bedrag a, Bedrag b) { return a -= b; }
    friend constexpr Bedrag operator*(Bedrag a, qint64 n) { return Centen(a.centen_ * n); }
    friend constexpr auto operator<=>(Bedrag, Bedrag) = default;
    friend constexpr bool operator==(Bedrag, Bedrag) = default;

  private:
    qint64 centen_ = 0;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Bedrag)
