/*
 * Turns items, amounts and dates into the text of grid cells and of fixed-width print lines. One
 * set of functions returns a new string per cell; the Zet helpers append the same text to a line
 * being built, for the print that writes very many items. The two sets must keep giving the same
 * result, so a change to Rechts, Links, BedragTekst or DatumTekst belongs in its Zet counterpart
 * too. The column widths are fixed in the code that writes each line, and amounts may widen a
 * column but are not cut.
 */
#include "bookkeeping/relations/PostenOpmaak.h"

#include "bookkeeping/invoices/FactuurOmschrijving.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"

#include "platform/Database.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Locale.h"

namespace PostenOpmaak {

QString BedragTekst(const OpenPosten::Bedrag& b) {
    // Only the first character of the locale's decimal sign is used; a point stands in when the
    // locale gives none.
    const QString d = GetLocalInfo::Decimaal();
    return b.Tekst(false, d.isEmpty() ? QChar('.') : d.at(0));
}

namespace {
// "dd-mm-yyyy" written directly: the lists and prints write one per item, hundreds of thousands
// in a print, and a format string is parsed at every call. False for a date written otherwise.
bool DatumTekens(const QDate& d, QChar (&c)[10]) {
    // The year is written as two pairs of digits, so it must lie in 0 to 9999. On false `c` holds
    // nothing usable.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999) return false;
    int jaar = 0, maand = 0, dag = 0;
    d.getDate(&jaar, &maand, &dag);
    const auto twee = [&](int i, int v) {
        c[i] = QChar(u'0' + v / 10);
        c[i + 1] = QChar(u'0' + v % 10);
    };
    twee(0, dag);
    c[2] = u'-';
    twee(3, maand);
    c[5] = u'-';
    // 2024 gives 20 here and 24 on the next line.
    twee(6, jaar / 100);
    twee(8, jaar % 100);
    return true;
}
} // namespace

// A valid date outside the four-digit years falls back to ISO text; an invalid date gives an empty
// cell.
QString DatumTekst(const QDate& d) {
    QChar c[10];
    if (DatumTekens(d, c)) return QString(c, 10);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Empty text, other characters or a number beyond 64 bits give no value, so a caller can tell them
// from a real 0.
std::optional<qint64> LeesGetal(const QString& tekst) {
    bool ok = false;
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString DecimaalTekst(const QString& punt) {
    bool ok = false;
    const double v = punt.trimmed().toDouble(&ok);
    const auto b = OpenPosten::Bedrag::VanDouble(ok ? v : 0.0);
    return BedragTekst(b.value_or(OpenPosten::Bedrag()));
}

QStringList ItemCellen(const OpenPosten::Post& p) {
    // Decided by the sum, not by heeftBetaling: payments of -50.00 and +50.00 cancel out and leave
    // the payment's date and journal blank. An invoice of 121.00 with -100.00 paid shows 121.00,
    // 100.00 and 21.00.
    const bool betaald = !p.betaald.IsNul();
    return {QString::number(p.faktuur),
            p.omschrijving,
            DatumTekst(p.factuurDatum),
            p.factuurDagboek,
            BedragTekst(p.bedrag),
            betaald ? DatumTekst(p.betaalDatum) : QString(),
            betaald ? p.betaalDagboek : QString(),
            BedragTekst(-p.betaald),
            BedragTekst(p.Saldo())};
}

// The dash row and the totals row have seven cells each, with `id` in the last. `betaald` is shown
// with the sign it comes with; unlike ItemCellen, nothing is turned here.
std::vector<QStringList> SlotRijen(const OpenPosten::Bedrag& bedrag, const OpenPosten::Bedrag& betaald,
                                   const OpenPosten::Bedrag& saldo, const QString& id) {
    const QString streep(9, '-');
    return {{streep, streep, QString(), streep, QString(), streep, id},
            {QStringLiteral("Totaal"), BedragTekst(bedrag), QString(), BedragTekst(betaald), QString(),
             BedragTekst(saldo), id}};
}

QStringList ArtikelCellen(qint64 artikel, const QString& omschrijving, const QString& artikelNaam,
                          const OpenPosten::Bedrag& bedrag, const QString& btwCode) {
    // Article -1 marks a free-text line: its description holds text instead of the fixed number
    // fields read below.
    if (artikel == -1)
        return {FactuurOmschrijving::VrijeTekst(omschrijving).trimmed(),
                QString(),
                QString(),
                QString(),
                QString(),
                BedragTekst(-bedrag),
                btwCode.trimmed()};
    const auto klasse = FactuurOmschrijving::BtwKlasse(omschrijving);
    return {artikelNaam.trimmed(),
            QString::number(artikel),
            DecimaalTekst(omschrijving.mid(0, 11)),
            DecimaalTekst(omschrijving.mid(11, 12)),
            DecimaalTekst(omschrijving.mid(23, 6)),
            BedragTekst(-bedrag),
            DecimaalTekst(klasse ? QString::number(*klasse) : QString())};
}

QString Rechts(int breedte, const QString& tekst) {
    const QString t = tekst.trimmed();
    // A separator row's dashes fill the column; anything else is kept whole.
    if (!t.isEmpty() && t.count('-') == t.size()) return QString(breedte, '-');
    // In a width of 10, "121.00" gets four spaces in front, while a text of 11 characters stays
    // whole and pushes the rest of the line right.
    return t.size() >= breedte ? t : t.rightJustified(breedte);
}

QString Links(int breedte, const QString& tekst) {
    return tekst.left(breedte).leftJustified(breedte);
}

namespace {

// `tot` is the length of the whole line, not of the field. A line already that long is left alone,
// so this never cuts.
void Opvullen(QString& t, qsizetype tot, char16_t teken) {
    if (t.size() < tot) t.resize(tot, QChar(teken));
}

// As Links: cut or padded to `breedte`.
void ZetLinks(QString& t, int breedte, QStringView tekst) {
    t += tekst.left(breedte);
    // `t` already includes the text here, so only the shortfall is added: 4 characters in a width
    // of 10 bring 6 spaces.
    Opvullen(t, t.size() + breedte - std::min<qsizetype>(breedte, tekst.size()), u' ');
}

// As Rechts: trimmed, a dash row filling the column, right-aligned, never cut.
void ZetRechts(QString& t, int breedte, QStringView tekst) {
    const QStringView v = tekst.trimmed();
    if (!v.isEmpty() && v.count(u'-') == v.size()) {
        Opvullen(t, t.size() + breedte, u'-');
        return;
    }
    // A text wider than the column makes the target shorter than the line, so no padding is added
    // and the text follows whole.
    Opvullen(t, t.size() + breedte - v.size(), u' ');
    t += v;
}

// Appends the characters GeschaaldNaarTekens wrote.
void ZetGeschaald(QString& t, qint64 waarde, int schaal, QChar decimaal) {
    char16_t teken[48];
    // The characters stand at the end of the buffer and `plek` is where they start, so 48 - plek
    // of them are appended.
    const int plek = platform::GeschaaldNaarTekens(waarde, schaal, decimaal, false, teken);
    t.append(reinterpret_cast<const QChar*>(teken + plek), 48 - plek);
}

// As BedragTekst: "-" for a negative amount, the whole part, the sign and two decimals.
void ZetBedrag(QString& t, const OpenPosten::Bedrag& b, QChar decimaal) {
    ZetGeschaald(t, b.InCenten(), 2, decimaal);
}

// As DatumTekst, appended in place.
void ZetDatum(QString& t, const QDate& d) {
    QChar c[10];
    if (DatumTekens(d, c))
        t.append(c, 10);
    else
        t += DatumTekst(d);
}

// Date, journal in 10 and the amount right-aligned in 10, as the print's invoiced and paid fields.
void ZetDatumDagboekBedrag(QString& t, const QDate& d, const QString& dagboek, const OpenPosten::Bedrag& b,
                           QChar decimaal, QString& werk) {
    ZetDatum(t, d);
    t += QLatin1Char(' ');
    ZetLinks(t, 10, dagboek);
    t += QLatin1Char(' ');
    // The amount goes to a scratch string first, as ZetRechts must know its length before it can
    // pad. With a full date the field is 10 + 1 + 10 + 1 + 10 = 32 characters.
    werk.clear();
    ZetBedrag(werk, b, decimaal);
    ZetRechts(t, 10, werk);
}

} // namespace

// Appends one item to `t`, which may already hold earlier lines; the fields are 8, 30, 35, 40 and
// 20 wide, 133 in all when nothing overflows. The paid amount keeps its booked sign here, where
// ItemCellen turns it.
void PostAfdrukRegel(QString& t, const OpenPosten::Post& p, QChar decimaal) {
    thread_local QString veld, werk;
    const qsizetype begin = t.size();
    ZetGeschaald(t, p.faktuur, 0, decimaal); // as QString::number: a whole number has no decimal sign
    Opvullen(t, begin + 8, u' ');
    ZetLinks(t, 30, p.omschrijving);
    const qsizetype gefactureerd = t.size();
    if (p.heeftBedrag) ZetDatumDagboekBedrag(t, p.factuurDatum, p.factuurDagboek, p.bedrag, decimaal, werk);
    // Pads the 32 characters to 35, or leaves 35 spaces for a group without an amount line, so the
    // next columns stay in place.
    Opvullen(t, gefactureerd + 35, u' ');
    // `veld` outlives the call; without this an item without payment would print the payment of
    // the item before it.
    veld.clear();
    if (p.heeftBetaling)
        ZetDatumDagboekBedrag(veld, p.betaalDatum, p.betaalDagboek, p.betaald, decimaal, werk);
    ZetRechts(t, 40, veld);
    // `werk` may still hold the amount of the field before.
    werk.clear();
    ZetBedrag(werk, p.Saldo(), decimaal);
    ZetRechts(t, 20, werk);
}

QString RelatiePostenAfdruk(const QStringList& bedrijf, const QString& rekening, const QString& rekeningNaam,
                            const std::optional<QStringList>& relatie,
                            const std::vector<QStringList>& rijen) {
    const QString nl = QStringLiteral("\r\n");
    // value() gives empty text for an index that is not there, so a short company list or row
    // leaves blanks instead of failing.
    QString t = nl + bedrijf.value(0) + "    " + bedrijf.value(1) + "   " + bedrijf.value(2) + "    " +
                bedrijf.value(3) + nl;
    t += QStringLiteral("RELATIE-Posten MET SALDO PER FACTUUR") + "      Rek: " + rekening + "   " +
         rekeningNaam + nl;
    if (relatie) t += relatie->join('\t') + nl;
    t += nl + QStringLiteral("Factuur   Omschrijving                  --------Oorspronkelijk--------  "
                             "-------Laatste betaling-------     Saldo");
    for (const QStringList& r : rijen) {
        t += nl + Rechts(8, r.value(0)) + "  " + Links(30, r.value(1)) + Rechts(10, r.value(2)) +
             Rechts(10, r.value(3)) + Rechts(10, r.value(4)) + Rechts(12, r.value(5)) +
             Rechts(10, r.value(6)) + Rechts(10, r.value(7)) + Rechts(10, r.value(8));
    }
    return t + nl;
}

void MeldLeesFout(const QString& wat, const QString& reden) {
    RodeMededeling(reden.isEmpty() ? wat + "." : wat + " (" + reden + ").");
}

// `gelezen` goes on to the lookup as it came; the result itself is empty whenever the lookup gives
// no account.
std::optional<VerzamelRekening> LeesVerzamelRekening(const QString& letter, bool* gelezen) {
    const auto r = RelatieOpzoeken::VerzamelRekening(letter, gelezen);
    if (!r) return std::nullopt;
    return VerzamelRekening{QString::number(r->nummer), r->naam.trimmed()};
}

} // namespace PostenOpmaak
