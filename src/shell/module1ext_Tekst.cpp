/*
 * Turns date texts from one written form into another and lays text out in fixed-width report
 * pieces. Dates are first parsed by the platform reader, but the result is then cut from the text
 * itself by character position, so clamping and separator changes must come before the cutting.
 * Small 1-based helpers do the slicing, and a slice past the end of a text gives blanks or a NUL
 * instead of an error. Non-const reference arguments are rewritten for the caller; the const
 * overloads do the same work on a copy.
 */
#include "shell/module1ext_Tekst.h"

#include "platform/Datum.h"
#include "platform/TekstBreedte.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <array>
#include <utility>

namespace module1ext {

namespace {

// Indexed by month number minus one. The spellings must also occur in the table of ZetMaandOm,
// because MaakDatumOp writes a name from here and has it turned into a number there.
const std::array<QString, 12> MaandAfkorting = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                                "jul", "aug", "sep", "okt", "nov", "dec"};

// VB-style Mid: characters from 1-based position `van`, at most `aantal`.
QString mid(const QString& s, int van, int aantal = -1) {
    return s.mid(van - 1, aantal);
}

// The character at 1-based position `pos`, or a NUL when the text is shorter.
QChar teken(const QString& s, int pos) {
    return pos <= s.size() ? s.at(pos - 1) : QChar();
}

// Removes blanks (not tabs or line ends) at both ends, as the report columns expect.
QString zonderSpaties(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == ' ')
        ++b;
    // The e > b test stops a text of only blanks at length zero, since the first loop has then
    // already moved b to the end.
    while (e > b && s.at(e - 1) == ' ')
        --e;
    return s.mid(b, e - b);
}

// The given character range, cut to its width or filled with blanks up to it.
QString stuk(const QString& s, int van, int breedte) {
    return mid(s, van, breedte).leftJustified(breedte, ' ', true);
}

} // namespace

std::optional<QDate> LeesDatum(const QString& tekst) {
    return platform::LeesDatum(tekst);
}

QString OmkeerFunctie(QString& datum) {
    const std::optional<QDate> d = LeesDatum(datum);
    if (!d) return {};
    // Both checks look at the date as first read, and a replacement is written day first, so it
    // goes through the day-first branch below. 1992-05-01 becomes "01-01-1993"; 2100-01-01 itself
    // is kept.
    if (*d > QDate(2100, 1, 1)) datum = "01-01-2100";
    if (d->year() < 1993) datum = "01-01-1993";
    datum.replace('/', '-');

    QString dag, maand, jaar;
    // The dash position decides the order: "31-12-2008" has its second dash at position 6,
    // "2008-12-31" its first at position 5.
    if (teken(datum, 6) == '-') { // day first
        dag = mid(datum, 1, 2);
        maand = mid(datum, 4, 2);
        jaar = mid(datum, 7, 10);
    } else if (teken(datum, 5) == '-' && datum.indexOf('-', 5) > 0) { // year first
        // The search starts just behind the first dash, so month and day may be one digit long:
        // "2008-3-5" gives "3" and "5", padded to "03" and "05" below.
        const qsizetype tweede = datum.indexOf('-', 5);
        jaar = datum.left(4);
        maand = datum.mid(5, tweede - 5);
        dag = datum.mid(tweede + 1);
        if (maand.size() == 1) maand.prepend('0');
        if (dag.size() == 1) dag.prepend('0');
    } else {
        // Includes a year and a month without a day: there is nothing to turn round.
        RodeMededeling("Foute datum in Omkeerfunctie");
        return {};
    }
    const QString uit = OmkeerRichting ? dag + "-" + maand + "-" + jaar : jaar + "-" + maand + "-" + dag;
    // A result that does not read back as a date is reported but still returned.
    if (!IsDatum(uit)) RodeMededeling("Fout in OmkeerFunctie");
    return uit;
}

QString OmkeerFunctie(const QString& datum) {
    // The copy must stay non-const: that selects the overload above, while a const one would call
    // this function again without end.
    QString kopie = datum;
    return OmkeerFunctie(kopie);
}

QString ZetMaandOm(QString& tekst, QString& tekst2) {
    static const std::array<std::pair<const char*, const char*>, 14> Naar = {{{"jan", "01"},
                                                                              {"feb", "02"},
                                                                              {"mrt", "03"},
                                                                              {"apr", "04"},
                                                                              {"mei", "05"},
                                                                              {"may", "05"},
                                                                              {"jun", "06"},
                                                                              {"jul", "07"},
                                                                              {"aug", "08"},
                                                                              {"sep", "09"},
                                                                              {"okt", "10"},
                                                                              {"oct", "10"},
                                                                              {"nov", "11"},
                                                                              {"dec", "12"}}};
    tekst = tekst.toLower();
    if (!tekst.isEmpty()) {
        // The search begins at index 3, behind a two-digit day and its dash, so "03-mrt-2008" is
        // converted and "3-mrt-2008" is not.
        for (const auto& [afkorting, nummer] : Naar)
            if (tekst.indexOf(QLatin1String(afkorting), 3) >= 0)
                tekst.replace(QLatin1String(afkorting), nummer);
        return tekst;
    }
    if (tekst2.isEmpty()) return {};
    for (int m = 1; m <= 12; ++m) {
        // The dashes on both sides keep the day and year out of the match: in "03-03-2008" only
        // the middle "-03-" is replaced.
        const QString nummer = QString("-%1-").arg(m, 2, 10, QChar('0'));
        tekst2.replace(nummer, "-" + MaandAfkorting[m - 1] + "-");
    }
    return tekst2;
}

void MaakDatumOp(QString& datum, QString& uit) {
    const std::optional<QDate> d = LeesDatum(datum);
    if (!d) {
        uit.clear();
        return;
    }
    // The medium date form (day, month abbreviation, two-digit year), brought to a two-digit
    // day, the four-digit year put back, and the month turned into its number.
    datum = QString("%1-%2-%3")
                .arg(d->day())
                .arg(MaandAfkorting[d->month() - 1])
                .arg(d->year() % 100, 2, 10, QChar('0'));
    // ZetMaandOm needs the month name at index 3. For 3 March 2008, "3-mrt-08" becomes
    // "03-mrt-08", its first seven characters plus "2008" give "03-mrt-2008", and the conversion
    // ends at "03-03-2008".
    if (datum.indexOf('-') == 1) datum.prepend('0');
    datum = datum.left(7) + QString("%1").arg(d->year(), 4, 10, QChar('0'));
    // Only fills the second reference parameter; datum is never empty here, so it is not read.
    QString leeg;
    uit = ZetMaandOm(datum, leeg);
}

QString VulLinksAan(int breedte, QString& tekst) {
    breedte = std::max(breedte, 0);
    tekst = platform::KnipOpBreedte(tekst, breedte);
    // Trimming follows the cut, so leading blanks use up width: "  12345" at width 5 is cut to "
    // 123" and comes out as "  123". The caller's text keeps the cut form, not the trimmed one.
    const QString kern = zonderSpaties(tekst);
    return QString(breedte - kern.size(), ' ') + kern;
}

QString VulLinksAan(int breedte, const QString& tekst) {
    QString kopie = tekst;
    return VulLinksAan(breedte, kopie);
}

QString VulRechtsAan(int breedte, QString& tekst) {
    breedte = std::max(breedte, 0);
    tekst = platform::KnipOpBreedte(tekst, breedte);
    // Nothing is trimmed here, so leading blanks in the text shift it to the right within the
    // column.
    return tekst.leftJustified(breedte, ' ');
}

QString VulRechtsAan(int breedte, const QString& tekst) {
    QString kopie = tekst;
    return VulRechtsAan(breedte, kopie);
}

QString BreekTekstAf(const QString& tekst, int breedte) {
    if (tekst.isEmpty()) return {};
    // A step of zero would keep the loop below from ever ending.
    if (breedte < 1) return tekst + "\r\n";
    QString uit;
    // The last piece may be shorter: "abcdefg" at width 3 gives "abc", "def" and "g".
    for (qsizetype i = 0; i < tekst.size(); i += breedte)
        uit += tekst.mid(i, breedte) + "\r\n";
    return uit;
}

QString FormatBtwNummer(const QString& t) {
    return stuk(t, 1, 2) + "." + stuk(t, 3, 4) + "." + stuk(t, 7, 2) + "." + stuk(t, 9, 3) + "." +
           stuk(t, 12, 3);
}

QString FormatIban(const QString& t) {
    return stuk(t, 1, 4) + "." + stuk(t, 5, 4) + "." + stuk(t, 9, 4) + "." + stuk(t, 13, 4) + "." +
           stuk(t, 17, 2);
}

QString FormatKorting(const QString& t) {
    return stuk(t, 1, 2) + stuk(t, 3, 1) + stuk(t, 4, 2);
}

QString FormatDatumTijd(const QString& t) {
    // Positions 3, 6, 11, 14 and 17 are skipped and replaced by fixed separators: "31-12-2008
    // 10:45:30" becomes "31-12-2008 10-45-30".
    return stuk(t, 1, 2) + "-" + stuk(t, 4, 2) + "-" + stuk(t, 7, 4) + " " + stuk(t, 12, 2) + "-" +
           stuk(t, 15, 2) + "-" + stuk(t, 18, 2);
}

QString FormatKorteDatumTijd(const QString& t) {
    // Expects no year in the input: "31-12 10:45" becomes "31-12 10-45".
    return stuk(t, 1, 2) + "-" + stuk(t, 4, 2) + " " + stuk(t, 7, 2) + "-" + stuk(t, 10, 2);
}

} // namespace module1ext
