/*
 * Builds the plain text of an invoice and of a packing slip as one string of fixed-width columns
 * with CRLF line ends. Both builders first let KolomIndeling look at all lines to choose one
 * column layout, since headings and lines must agree on it. They then append header, address
 * blocks and headings, and pass each line through velden, which decides what a column shows; the
 * Veld methods of the record pad it to its width. The invoice goes on with totals, VAT lines and
 * footer. Nothing is read from a store or kept between calls: the given Factuur holds all the
 * data.
 */
#include "bookkeeping/invoices/FactuurTekst.h"

#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "shell/module1ext_Tekst.h"

using module1ext::VulLinksAan;
using module1ext::VulRechtsAan;

namespace FactuurTekst {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A zero or negative count gives an empty string, so callers may subtract a text's length from a
// column width without checking it first.
QString blanks(int n) {
    return QString(std::max(n, 0), ' ');
}

// A scaled number with two decimals, rounded half away from zero.
QString twee(qint64 waarde, int schaal, QChar decimaal) {
    qint64 c = 0;
    // A number that cannot be rescaled gives an empty text, so its column prints blank. Otherwise
    // 2500 at scale 3 becomes 250 at scale 2 and prints as 2.50, with `decimaal` as the separator.
    if (platform::HerschaalGeschaald(waarde, schaal, 2, c) != platform::Leesuitkomst::Goed) return {};
    return platform::GeschaaldNaarTekst(c, 2, decimaal);
}

// The line record: seven fixed-width fields, each value left-aligned in its field.
struct Velden {
    // The widths add up to 84, and their order fixes the columns: the price field starts at column
    // 43, the unit at 55, the amount at 71 and the VAT letter at 84. The headings in MaakFactuur
    // and MaakPakbon use fixed column numbers, so a changed width must be changed there too.
    QString aantal, omschrijving, prijs, eenheid, korting, bedrag, btw;
    QString aantalVeld() const { return VulRechtsAan(12, aantal); }
    QString omschrijvingVeld() const { return VulRechtsAan(30, omschrijving); }
    QString prijsVeld() const { return VulRechtsAan(12, prijs); }
    QString eenheidVeld() const { return VulRechtsAan(7, eenheid); }
    QString kortingVeld() const { return VulRechtsAan(9, korting); }
    QString bedragVeld() const { return VulRechtsAan(13, bedrag); }
    QString btwVeld() const { return VulRechtsAan(1, btw); }
};

// Codes without a letter give one blank, not an empty text.
QString btwLetter(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("H");
    case 2:
        return QStringLiteral("L");
    case 5:
        return QStringLiteral("5");
    case 6:
        return QStringLiteral("6");
    default:
        return QStringLiteral(" ");
    }
}

// A code that belongs to no VAT class counts as rate 0.
qint64 tariefVan(const FactuurBedragen::Totalen& t, int code) {
    const auto i = FactuurBedragen::KlasseIndex(code);
    return i ? t.tarief[*i] : 0;
}

// The quantity, right-aligned in 8; a longer one keeps all its digits and widens into the blanks
// behind it, so nothing is cut off.
QString aantalTekst(qint64 aantal, QChar decimaal) {
    const QString t = twee(aantal, 3, decimaal);
    return t.size() <= 8 ? VulLinksAan(8, t) : t;
}

// Fills the columns of one line. The steps run in a fixed order: first the values, then the
// blanking for comment lines and layout 2, and last the shift of layout 3, which needs the final
// description.
Velden velden(const Regel& r, const Factuur& f, bool pakbon, int indeling, QChar decimaal) {
    Velden v;
    if (r.vrijeTekst) {
        v.omschrijving = FactuurOmschrijving::VrijeTekst(r.omschrijving);
        // Amounts are stored with the opposite sign, so they are negated for print. A free-text
        // line shows its amount as stored, without adding VAT, and leaves the column blank when it
        // is zero.
        if (!pakbon && !r.bedrag.IsNul()) v.bedrag = VulLinksAan(11, (-r.bedrag).Tekst(false, decimaal));
    } else {
        const auto a = FactuurOmschrijving::LeesArtikel(r.omschrijving);
        const auto code = FactuurOmschrijving::BtwKlasse(r.omschrijving);
        const qint64 tarief = code ? tariefVan(f.totalen, *code) : 0;
        // A packing slip shows prices without VAT, even for a debtor whose invoices include it.
        const bool incl = f.inclusief && !pakbon;
        v.omschrijving = pakbon ? " " + r.artikelNaam + " " : r.artikelNaam;
        if (a) {
            v.aantal = aantalTekst(a->aantal, decimaal);
            // The price is right-aligned in 10 of the 12 positions, so it ends at column 52, right
            // under the last letter of the heading "Prijs" (48 to 52).
            v.prijs = VulLinksAan(
                10, FactuurBedragen::PrijsInclusiefBTW(a->prijs, tarief, incl).Tekst(false, decimaal));
            if (!pakbon) v.korting = VulLinksAan(9, twee(a->korting, 2, decimaal));
        }
        v.eenheid = r.eenheid.trimmed();
        if (!pakbon) {
            // Cents times 10 gives the scale in which the unit price is passed to the same
            // function: a stored -12.50 becomes 1250 cents and then 12500. Right-aligned in 11
            // from column 71, it ends at column 81, the edge of the ruled lines.
            v.bedrag =
                VulLinksAan(11, FactuurBedragen::PrijsInclusiefBTW((-r.bedrag).InCenten() * 10, tarief, incl)
                                    .Tekst(false, decimaal));
            v.btw = code ? btwLetter(*code) : QStringLiteral(" ");
        }
        // A comment line keeps only its description; quantity, price and amount are dropped even
        // when they were read.
        if (r.commentaar) v = Velden{{}, v.omschrijving, {}, {}, {}, {}, {}};
        // Layout 2 of the invoice has no headings for unit and discount, so both are emptied. The
        // packing slip keeps its unit, as its heading shows that column in layout 2 as well.
        if (!pakbon && indeling == 2) v.eenheid = v.korting = QString();
    }
    // With only free text there is no quantity column, so the description starts at column 1: its
    // first 12 characters go into the quantity field and the rest into its own, and the two print
    // as one run.
    if (indeling == 3) {
        const QString heel = v.omschrijvingVeld();
        v.aantal = heel.left(12);
        v.omschrijving = heel.mid(12);
    }
    return v;
}

// The second name is left out when it is empty or repeats the first, so the block takes three or
// four lines.
void adresBlok(QString& t, const Factuur& f) {
    const QString in = blanks(f.adresPositie);
    const Adres& a = f.factuurAdres;
    t += in + a.naam1 + CRLF;
    if (!a.naam2.isEmpty() && a.naam2 != a.naam1) t += in + a.naam2 + CRLF;
    t += in + a.adres + CRLF;
    t += in + a.postcode + "   " + a.plaats + CRLF;
}

// Without a delivery block five empty lines take its place. With one, `legeRegels` empty lines
// come first.
void afleverBlok(QString& t, const Factuur& f, int legeRegels) {
    if (!f.afleverBlok) {
        t += CRLF.repeated(5);
        return;
    }
    t += CRLF.repeated(legeRegels);
    t += QStringLiteral("Afleveradres:") + CRLF;
    const Adres& a = f.afleverAdres;
    // Only when both delivery names are empty are the names of the invoice address used; street
    // and place still come from the delivery address.
    if (a.naam1.isEmpty() && a.naam2.isEmpty()) {
        t += f.factuurAdres.naam1 + CRLF;
        if (!f.factuurAdres.naam2.isEmpty() && f.factuurAdres.naam2 != f.factuurAdres.naam1)
            t += f.factuurAdres.naam2 + CRLF;
    } else {
        if (!a.naam1.isEmpty()) t += a.naam1 + CRLF;
        if (!a.naam2.isEmpty()) t += a.naam2 + CRLF;
    }
    t += a.adres + CRLF;
    t += a.postcode + " " + a.plaats + CRLF + CRLF;
}

// Blanks around the number are allowed, but an empty text or one with other characters, such as
// "NL12", is no number.
bool isGetal(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// A heading of the given width with words at fixed columns (1-based start column).
QString kop(int breedte, std::initializer_list<std::pair<int, const char*>> woorden) {
    // Each word overwrites as many blanks as it has letters, so the heading keeps its width as
    // long as each word ends within it: "Incl.BTW" at 74 fills 74 to 81.
    QString t = blanks(breedte);
    for (const auto& [kolom, woord] : woorden)
        t.replace(kolom - 1, int(qstrlen(woord)), QString::fromLatin1(woord));
    return t;
}

} // namespace

// Gives 1 (with unit and discount), 2 (without them), 3 (free text only) or 0 when no line
// decides, as for an empty list. One discounted article with text in its first 12 characters
// settles it as 1 at once; an article without discount gives 2, also after free text had set 3.
int KolomIndeling(const std::vector<Regel>& regels) {
    int k = 0;
    for (const Regel& r : regels) {
        if (!r.vrijeTekst) {
            const auto a = FactuurOmschrijving::LeesArtikel(r.omschrijving);
            const bool korting = a && a->korting != 0;
            if (korting && !r.omschrijving.left(12).trimmed().isEmpty()) return 1;
            if (!korting) k = 2;
        } else if (k != 1 && k != 2) {
            k = 3;
        }
    }
    return k;
}

QString MaakFactuur(const FactuurTekst::Factuur& f, QChar decimaal) {
    const int indeling = KolomIndeling(f.regels);
    QString t = f.kopTekst + CRLF;
    adresBlok(t, f);
    afleverBlok(t, f, 3);

    // Both branches add two line ends, so the lines below keep their place whether or not the
    // number is printed.
    if (isGetal(f.btwIdentificatie))
        t += CRLF + "Uw BTW.: " + f.btwIdentificatie.trimmed() + CRLF;
    else
        t += CRLF + CRLF;
    if (f.debiteurNummerAfdrukken) t += CRLF + "Deb.nr.: " + f.debiteurNummer;
    t += CRLF + "Factuur: " + f.nummer + CRLF;
    // The subject is filled up to 50 characters to keep the date in one column; a longer subject
    // pushes the date to the right.
    t += "Betreft: " + f.betreft + blanks(50 - int(f.betreft.size())) + " Datum:     " + f.datum + CRLF;
    t += QString(81, '=') + CRLF;
    if (f.inclusief) t += kop(81, {{46, "Incl.BTW"}, {74, "Incl.BTW"}});
    switch (indeling) {
    case 1:
        t += CRLF + kop(81, {{1, "Aantal"},
                             {13, "Omschrijving"},
                             {48, "Prijs"},
                             {55, "Eenheid"},
                             {64, "Kort."},
                             {76, "Bedrag"}});
        break;
    case 2:
        t += CRLF + kop(81, {{1, "Aantal"}, {13, "Omschrijving"}, {48, "Prijs"}, {76, "Bedrag"}});
        break;
    case 3:
        t += CRLF + kop(81, {{1, "Omschrijving"}, {76, "Bedrag"}});
        break;
    default:
        break;
    }
    t += CRLF + QString(81, '=') + CRLF + CRLF;

    for (const Regel& r : f.regels) {
        const Velden v = velden(r, f, false, indeling, decimaal);
        t += v.aantalVeld() + v.omschrijvingVeld() + v.prijsVeld() + v.eenheidVeld() + v.kortingVeld() +
             v.bedragVeld() + v.btwVeld() + CRLF;
    }

    const auto& tot = f.totalen;
    auto bedrag = [&](platform::Bedrag b) { return b.Tekst(false, decimaal); };
    // An invoice including VAT shows the net total only when there is VAT to split off; one
    // excluding VAT always shows it.
    if (f.inclusief && tot.HeeftBtw()) {
        t += blanks(67) + QString(14, '-') + CRLF;
        t += "Totaal              " + blanks(41) + VulLinksAan(20, bedrag(tot.Exclusief())) + CRLF;
    } else if (!f.inclusief) {
        t += blanks(68) + QString(13, '-') + CRLF;
        t += "Totaal exclusief BTW" + blanks(41) + VulLinksAan(20, bedrag(tot.Exclusief()));
    }
    t += CRLF;
    static const char* const labels[] = {"", "BTW Hoog", "BTW Laag", "BTW - 5 ", "BTW - 6 "};
    for (int i = 1; i < 5; ++i) {
        if (tot.btw[i].IsNul()) continue;
        t += QString::fromLatin1(labels[i]) + blanks(6) + VulLinksAan(14, twee(tot.tarief[i], 3, decimaal)) +
             " % over" + VulLinksAan(26, bedrag(tot.netto[i])) + VulLinksAan(20, bedrag(tot.btw[i])) + CRLF;
    }
    t += blanks(68) + QString(13, '-') + CRLF;
    t += "Factuurbedrag" + blanks(6) + VulLinksAan(62, bedrag(tot.Inclusief())) + CRLF;
    t += blanks(68) + QString(13, '=') + CRLF;
    t += f.voetTekst;
    return t;
}

// Differs from the invoice in its narrower rules, its lack of totals and footer, and the lines
// from velden, which leave out discount, amount and VAT letter.
QString MaakPakbon(const FactuurTekst::Factuur& f, QChar decimaal) {
    const int indeling = KolomIndeling(f.regels);
    QString t = f.kopTekst + CRLF;
    adresBlok(t, f);
    afleverBlok(t, f, 4);

    t += CRLF + CRLF;
    if (f.debiteurNummerAfdrukken) t += "Deb.nr.: " + f.debiteurNummer + CRLF;
    t += "Factuur: " + f.nummer + CRLF;
    t += "Betreft: " + f.betreft + blanks(48 - int(f.betreft.size())) + " Datum:     " + f.datum + CRLF;
    t += QString(79, '=') + CRLF;
    if (indeling == 3)
        t += CRLF + "Omschrijving" + blanks(31) + CRLF;
    else if (indeling == 1 || indeling == 2)
        t += CRLF + kop(61, {{1, "Aantal"}, {13, "Omschrijving"}, {48, "Prijs"}, {55, "Eenheid"}}) + CRLF;
    t += QString(79, '=') + CRLF + CRLF;

    for (const Regel& r : f.regels) {
        const Velden v = velden(r, f, true, indeling, decimaal);
        if (r.vrijeTekst)
            t += v.aantalVeld() + v.omschrijvingVeld() + v.prijsVeld() + v.eenheidVeld() + v.kortingVeld() +
                 blanks(3) + v.bedragVeld() + v.btwVeld() + CRLF;
        else
            t += v.aantalVeld() + v.omschrijvingVeld() + v.prijsVeld() + v.eenheidVeld() + v.kortingVeld() +
                 v.bedragVeld() + CRLF;
    }
    return t;
}

} // namespace FactuurTekst
