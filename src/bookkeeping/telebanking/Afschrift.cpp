/*
 * Turns the bytes of a statement file into text, lines, numbers, dates and amounts, and checks
 * stated balances against the changes between them. Tekst yields the text that Regels can split;
 * the small parsers then take pieces of a line and answer nullopt on bad input, which leaves the
 * wording and the line number of a refusal to their caller. These functions keep no state.
 * SaldoKeten does: Open sets its running balance, Mutatie moves it and Sluit compares it, in that
 * order. SaldiSluitenAan runs such a chain over each pair of neighbouring CSV lines.
 */
#include "bookkeeping/telebanking/Afschrift.h"

#include "platform/CodePage.h"

#include <QStringDecoder>
#include <algorithm>

namespace Telebank {

Weigering GeenAfschrift() {
    return Weigering{0, QStringLiteral("het bestand bevat geen afschrift.")};
}

QString Weigering::Melding() const {
    if (regel <= 0) return QStringLiteral("Het bestand is niet ingelezen: ") + fout;
    // The fault is appended after arg has run, so a percent sign in it is not taken for a place
    // marker.
    return QStringLiteral("Het bestand is niet ingelezen, regel %1: ").arg(regel) + fout;
}

Of<QString> Tekst(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Weigering{0, QStringLiteral("het bestand is leeg.")};
    // The mark FF FE also begins little-endian UTF-32. UTF-16 without a mark shows itself by the
    // NUL bytes that plain Latin letters and digits carry there.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return Weigering{0, QStringLiteral("het bestand is geen tekstbestand van 8 bits of UTF-8 (UTF-16 of "
                                           "nul-tekens).")};
    return platform::CodePage::Utf8OfWindows1252(bytes);
}

QStringList Regels(const QString& tekst) {
    // One walk over the text: a statement of ten thousand lines is split many times faster
    // than by a regular expression for the three line ends.
    QStringList r;
    const qsizetype n = tekst.size();
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        r << tekst.mid(begin, i - begin);
        // Skipping the LF keeps CR LF one break. Empty lines inside the text stay in the list, so
        // index + 1 remains the line number in the file.
        if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n')) ++i;
        begin = i + 1;
    }
    r << tekst.mid(begin);
    // At least one piece has been added by now, so last() is valid even for an empty text. Just
    // one piece goes: "a\n\n" still gives "a" and an empty line.
    if (r.last().isEmpty()) r.removeLast();
    return r;
}

std::optional<int> Cijfers(QStringView tekst) {
    // Nine digits reach at most 999,999,999, which fits an int; a tenth could overflow it.
    if (tekst.isEmpty() || tekst.size() > 9) return std::nullopt;
    int waarde = 0;
    for (QChar c : tekst) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        waarde = waarde * 10 + (c.unicode() - '0');
    }
    return waarde;
}

std::optional<QDate> Dag(int jaar, int maand, int dag) {
    const QDate d(jaar, maand, dag);
    if (jaar == 0 || !d.isValid()) return std::nullopt;
    return d;
}

std::optional<platform::Bedrag> LeesBedrag(QString tekst, QChar teken) {
    tekst = tekst.trimmed();
    bool min = false;
    if (tekst.startsWith(QLatin1Char('-')) || tekst.startsWith(QLatin1Char('+'))) {
        min = tekst.front() == QLatin1Char('-');
        tekst.remove(0, 1);
    }
    const qsizetype p = tekst.indexOf(teken);
    const QString heel = p < 0 ? tekst : tekst.left(p);
    const QString deel = p < 0 ? QString() : tekst.mid(p + 1);
    // One side may be missing: ",5" reads as 50 cents and "5," as 500, but a lone sign or decimal
    // mark is refused.
    if (heel.isEmpty() && deel.isEmpty()) return std::nullopt;
    // Fifteen whole digits and two decimals make at most seventeen digits, so the sums below stay
    // within a qint64.
    if (deel.size() > 2 || heel.size() > 15) return std::nullopt;
    // For "12,5" the two loops give 125, and the single missing decimal multiplies it once by ten
    // to 1250 cents.
    qint64 centen = 0;
    for (QChar c : heel) {
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
        centen = centen * 10 + (c.unicode() - '0');
    }
    for (QChar c : deel) {
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
        centen = centen * 10 + (c.unicode() - '0');
    }
    // centen now holds heel*10^len(deel) + deel; bring it to cents
    for (int i = static_cast<int>(deel.size()); i < 2; ++i)
        centen *= 10;
    return platform::Bedrag::Centen(min ? -centen : centen);
}

std::optional<platform::Bedrag> LeesCsvBedrag(const QString& tekst) {
    const QString t = tekst.trimmed();
    const QChar komma = QLatin1Char(','), punt = QLatin1Char('.');
    const qsizetype komma1 = t.indexOf(komma), punt1 = t.indexOf(punt);
    if (komma1 < 0 && punt1 < 0) return LeesBedrag(t, komma);
    // The decimal sign is the last of the two to occur, unless the text holds only one of them
    // more than once (then it groups the thousands of a whole amount); the other groups.
    QChar groep, teken;
    if (komma1 >= 0 && punt1 >= 0) {
        // In "2.000.132,35" the comma comes last and so is the decimal sign; the points group, and
        // the text goes on as "2000132,35".
        teken = t.lastIndexOf(komma) > t.lastIndexOf(punt) ? komma : punt;
        groep = teken == komma ? punt : komma;
    } else {
        const QChar enig = komma1 >= 0 ? komma : punt;
        // A single mark is read as the decimal sign even before three digits, so "1.234" gives
        // nullopt and not a guess at 1234.
        if (t.count(enig) == 1) return LeesBedrag(t, enig);
        groep = enig;
        teken = enig == komma ? punt : komma;
    }
    // The whole part's groups: one to three digits, then groups of exactly three.
    const qsizetype p = t.indexOf(teken);
    QString heel = p < 0 ? t : t.left(p);
    // The sign is dropped here only to count the digits of the first group; t keeps it for
    // LeesBedrag.
    if (heel.startsWith(QLatin1Char('-')) || heel.startsWith(QLatin1Char('+'))) heel.remove(0, 1);
    const QStringList groepen = heel.split(groep);
    for (qsizetype i = 0; i < groepen.size(); ++i) {
        const qsizetype n = groepen[i].size();
        if (i == 0 ? n < 1 || n > 3 : n != 3) return std::nullopt;
    }
    // This catches "1.234,567.8": the last mark makes the point the decimal sign, but its first
    // occurrence stands before a comma.
    if (p >= 0 && t.indexOf(groep, p) >= 0) return std::nullopt; // a group mark after the decimal sign
    return LeesBedrag(QString(t).remove(groep), teken);
}

QString NormaalRekening(const QString& rekening) {
    QString r;
    r.reserve(rekening.size());
    for (QChar c : rekening)
        if (!c.isSpace() && c != QLatin1Char('.') && c != QLatin1Char('#')) r += c.toUpper();
    const bool cijfers =
        !r.isEmpty() && std::all_of(r.cbegin(), r.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (cijfers) {
        qsizetype i = 0;
        // The last digit always stays, so "000" becomes "0" and not an empty text, which
        // ZelfdeRekening would take for no account.
        while (i < r.size() - 1 && r[i] == QLatin1Char('0'))
            ++i;
        r = r.mid(i);
    }
    return r;
}

namespace {
// The old account number inside a Dutch IBAN, without leading zeros; "" for another text.
QString OudNummer(const QString& iban) {
    // NL, two check digits, four capitals of the bank, ten digits
    if (iban.size() != 18 || !iban.startsWith(QLatin1String("NL"))) return {};
    // Positions 4 to 7 must be capitals and the others digits. The check digits are not verified,
    // so NL00BANK0001234567 yields "1234567".
    for (qsizetype i = 2; i < 18; ++i) {
        const QChar c = iban.at(i);
        const bool goed = i >= 4 && i < 8 ? c >= u'A' && c <= u'Z' : c >= u'0' && c <= u'9';
        if (!goed) return {};
    }
    return NormaalRekening(iban.mid(8));
}
} // namespace

bool ZelfdeRekening(const QString& a, const QString& b) {
    const QString x = NormaalRekening(a), y = NormaalRekening(b);
    if (x.isEmpty() || y.isEmpty()) return false;
    if (x == y) return true;
    const QString ox = OudNummer(x), oy = OudNummer(y);
    // Each old number is compared with the other account itself, never with the other's old
    // number, so two IBANs that differ only in bank or check digits do not match.
    return (!ox.isEmpty() && ox == y) || (!oy.isEmpty() && oy == x);
}

QString SchoneOmschrijving(QString tekst) {
    tekst.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return tekst.trimmed();
}

} // namespace Telebank

namespace Telebank {

// A statement still open is overwritten without a refusal; a caller that must notice a missing
// closing balance asks IsOpen first and uses NietGesloten.
void SaldoKeten::Open(int regel, platform::Bedrag saldo, const QString& naam) {
    open_ = true;
    regel_ = regel;
    naam_ = naam;
    begin_ = stand_ = saldo;
}

std::optional<Weigering> SaldoKeten::Mutatie(int regel, platform::Bedrag verandering) {
    qint64 som = 0;
    // Checked addition, since signed overflow is undefined. On a refusal the running balance keeps
    // its former value.
    if (__builtin_add_overflow(stand_.InCenten(), verandering.InCenten(), &som))
        return Weigering{regel, QStringLiteral("de bedragen van het afschrift zijn samen te groot; het bestand is "
                                               "beschadigd.")};
    stand_ = platform::Bedrag::Centen(som);
    return std::nullopt;
}

std::optional<Weigering> SaldoKeten::Sluit(int regel, platform::Bedrag saldo, const QString& naam) {
    // Cleared before the comparison, so the statement counts as closed after a refusal too.
    open_ = false;
    if (saldo == stand_) return std::nullopt;
    // The first call fills %1 to %4 together; each later arg takes the lowest marker left, so the
    // opening line must come before the reckoned balance.
    return Weigering{regel, QStringLiteral("%1 is %2, maar de mutaties leiden van %3 %4 op regel %5 tot %6; het "
                                           "bestand is afgebroken of beschadigd.")
                                .arg(naam, saldo.Tekst(true), naam_, begin_.Tekst(true))
                                .arg(regel_)
                                .arg(stand_.Tekst(true))};
}

Weigering SaldoKeten::NietGesloten(int regel, int begin, const QString& naam) {
    return Weigering{regel, QStringLiteral("het afschrift van regel %1 heeft geen %2; het bestand is afgebroken of "
                                           "beschadigd.")
                                .arg(begin)
                                .arg(naam)};
}

std::optional<Weigering> SaldiSluitenAan(const std::vector<RegelSaldo>& regels) {
    const size_t n = regels.size();
    // The lines in the order of time, oldest first: as the file has them or the other way round.
    // Returns the first line where the balances part, and how many pairs held before it.
    const auto keten = [&](bool nieuwsteEerst, size_t& gehouden) -> std::optional<Weigering> {
        gehouden = 0;
        for (size_t k = 1; k < n; ++k) {
            // Going backwards with three lines, k = 1 pairs the third (older) with the second
            // (newer).
            const RegelSaldo& a = nieuwsteEerst ? regels[n - k] : regels[k - 1];
            const RegelSaldo& b = nieuwsteEerst ? regels[n - k - 1] : regels[k];
            // A new chain per pair: it opens with the older line's balance after, and adds the
            // newer line's own change. With 100 after a, and 90 before and 80 after b, the change
            // of -10 leads to 90, not 80, and b is refused.
            SaldoKeten s;
            s.Open(a.regel, a.na, QStringLiteral("het saldo"));
            qint64 verandering = 0;
            if (__builtin_sub_overflow(b.na.InCenten(), b.voor.InCenten(), &verandering))
                return Weigering{b.regel, QStringLiteral("het saldo is te groot; het bestand is beschadigd.")};
            if (auto w = s.Mutatie(b.regel, platform::Bedrag::Centen(verandering))) return w;
            if (auto w = s.Sluit(b.regel, b.na, QStringLiteral("het saldo na deze regel"))) return w;
            ++gehouden;
        }
        return std::nullopt;
    };
    size_t vooruit = 0, achteruit = 0;
    // Fewer than two lines have nothing to join, and front() and back() below need a line.
    if (n < 2) return std::nullopt;
    // Differing dates at the two ends settle the direction, so the other one is not tried.
    if (regels.front().datum != regels.back().datum)
        return keten(regels.front().datum > regels.back().datum, vooruit);
    const auto eerst = keten(false, vooruit);
    if (!eerst) return std::nullopt;
    const auto andersom = keten(true, achteruit);
    if (!andersom) return std::nullopt;
    // On a tie the refusal for the file's own order is given.
    return achteruit > vooruit ? andersom : eerst;
}

} // namespace Telebank
