/*
 * Turns a cursor of booking lines into the rows of a ledger card, and such rows into print text.
 * Lees hands each line to the item walk and holds the rows of the current invoice in a buffer; the
 * walk's callbacks then release or drop that buffer and add the invoice to the sums. The closing
 * rows and the row numbers come last, when it is known which invoices stay. Afdruk works on
 * finished rows only and reads no data.
 */
#include "bookkeeping/relations/RelatieKaart.h"

#include "bookkeeping/relations/PostenOpmaak.h"
#include "platform/Cursor.h"

namespace RelatieKaart {

using Som = OpenPosten::Bedrag;
using PostenOpmaak::BedragTekst;
using PostenOpmaak::DatumTekst;

Kaart Lees(platform::Cursor& c, RelatieSoort soort, bool toonAlle) {
    Kaart k;
    if (!c.Ok()) {
        k.ok = false;
        k.fout = c.Error();
        return k;
    }
    // A result column may be named with or without its table, so the qualified name is tried first
    // and the bare name second.
    const auto kolom = [&](const char* naam) {
        const int i = c.Index(QStringLiteral("TABELB.") + QLatin1String(naam));
        return i >= 0 ? i : c.Index(QLatin1String(naam));
    };
    const int s = kolom("S"), regel = kolom("REGEL"), relat = kolom("RELAT"), faktuur = kolom("FAKTUUR"),
              datum = kolom("DATUM"), bedrag = kolom("BEDRAG"), oms = kolom("OMSCHRIJV"),
              dbSoort = kolom("DB_SOORT"), sleutel = kolom("SLEUTEL_1");
    struct Rij {
        QStringList cellen;
        bool begin;
    };
    std::vector<Rij> groep;
    // Closes one invoice. Its sums count whether or not it is shown, so the totals also cover
    // invoices left off the card. The buffer must be emptied in both cases, or its rows would end
    // up under the next invoice.
    auto sluit = [&](const OpenPosten::Post& p, bool tonen) {
        k.facturen += p.bedrag;
        k.betalingen += p.betaald;
        if (tonen)
            for (Rij& r : groep)
                k.rijen.push_back(std::move(r.cellen));
        groep.clear();
    };
    OpenPosten::Loop loop(
        {.soort = soort, .groep = OpenPosten::Groep::Factuur, .toonAlle = toonAlle},
        [&](const OpenPosten::Post& p) { sluit(p, true); },
        [&](const OpenPosten::Post& p) { sluit(p, false); });
    OpenPosten::Regel r;
    while (c.Next()) {
        const QString soortTekst = c.Text(dbSoort);
        const bool begin = soortTekst.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
        // An amount of NULL stays apart from 0.00: it gives an empty cell, while 0.00 is written
        // out.
        const std::optional<Som> b = c.IsNull(bedrag) ? std::nullopt : std::optional<Som>(c.Amount(bedrag));
        if (!k.heeftRegels && sleutel >= 0) k.sleutel = c.Text(sleutel);
        k.heeftRegels = true;
        // An opening balance of nothing is no line of the invoice.
        if (begin && (!b || b->IsNul())) continue;
        r.faktuur = c.Int(faktuur);
        r.relatie = c.Int(relat);
        r.soort = soortTekst.isEmpty() ? QChar() : soortTekst.at(0);
        r.bedrag = b;
        r.datum = c.Date(datum);
        r.dagboek = c.Text(s);
        r.omschrijving = c.Text(oms);
        const OpenPosten::Stand stand = loop.Lees(r);
        if (stand.vervangtBegin) {
            // The invoice line stands in the row of the invoice's opening balance.
            for (auto it = groep.rbegin(); it != groep.rend(); ++it)
                if (it->begin) {
                    // A reverse iterator's base() lies one element further on, so
                    // std::next(it).base() is the forward iterator of the very row `it` points to.
                    // The erase invalidates the iterators, hence the break straight after it.
                    groep.erase(std::next(it).base());
                    break;
                }
        }
        // The buffer takes the row after loop.Lees, because a callback during that call may still
        // flush the rows of the previous invoice.
        groep.push_back({QStringList{r.dagboek, c.Text(regel), c.Text(relat),
                                     c.IsNull(faktuur) ? QString() : c.Text(faktuur), DatumTekst(r.datum),
                                     b ? BedragTekst(*b) : QString(), r.omschrijving,
                                     BedragTekst(stand.saldo), QString()},
                         begin});
    }
    // A read that broke off returns a fresh card with only the error, so no partial rows or sums
    // get out.
    if (!c.Ok()) {
        Kaart fout;
        fout.ok = false;
        fout.fout = c.Error();
        return fout;
    }
    // Rows and sums grow only in the callbacks, so the walk has to be closed before the total is
    // taken.
    loop.Sluit();
    k.totaal = k.facturen + k.betalingen;
    const QString streep(13, '-');
    // A debtor's invoices are its debit, a creditor's its credit.
    const bool crediteur = soort == RelatieSoort::Crediteur;
    const auto rij = [](const QString& eerste, const QString& saldo) {
        QStringList r(AantalKolommen);
        r[Dagboek] = eerste;
        r[Saldo] = saldo;
        return r;
    };
    k.rijen.push_back(rij(streep, streep));
    // For a debtor invoiced 121.00 with -121.00 booked as paid, DEBET is 121.00, CREDIT -121.00
    // and the total 0.00. For a creditor the two sums change places.
    k.rijen.push_back(rij(QStringLiteral("DEBET"), BedragTekst(crediteur ? k.betalingen : k.facturen)));
    k.rijen.push_back(rij(QStringLiteral("CREDIT"), BedragTekst(crediteur ? k.facturen : k.betalingen)));
    k.rijen.push_back(rij(streep, streep));
    k.rijen.push_back(rij(QStringLiteral("totaal"), BedragTekst(k.totaal)));
    // Numbering waits until now so that dropped invoices leave no gaps; the five closing rows
    // count too, so 3 lines give IDs 1 to 8.
    for (size_t i = 0; i < k.rijen.size(); ++i)
        k.rijen[i][ID] = QString::number(i + 1);
    return k;
}

QString Afdruk(const QStringList& bedrijf, const QString& rekening, const QString& rekeningNaam,
               const QStringList& relatie, const std::vector<QStringList>& rijen) {
    using PostenOpmaak::Links;
    using PostenOpmaak::Rechts;
    QStringList regels;
    regels << QString();
    regels << bedrijf.value(0) + QString(4, ' ') + bedrijf.value(1) + QString(3, ' ') + bedrijf.value(2) +
                  QString(4, ' ') + bedrijf.value(3);
    regels << QStringLiteral("RELATIE-KAART MET SALDO PER FACTUUR      Rek: ") + rekening + QString(3, ' ') +
                  rekeningNaam;
    regels << relatie.value(0) + "  " + relatie.value(1) + " " + relatie.value(2) + " " + relatie.value(3) +
                  " " + relatie.value(4);
    regels << QString();
    regels << QStringLiteral("RegelNr").leftJustified(17) + QStringLiteral("Dagb.").leftJustified(20) +
                  QStringLiteral("Datum").leftJustified(10) + QStringLiteral("Relatie").leftJustified(20) +
                  QStringLiteral("Boekst").leftJustified(10) +
                  QStringLiteral("----Bedrag----").leftJustified(20) +
                  QStringLiteral("Omschrijving").leftJustified(20) +
                  QStringLiteral("----Saldo----").leftJustified(20);
    regels << QString();
    // A number as wide as its field or wider takes the room it needs and keeps a blank before it.
    const auto veld = [](int breedte, const QString& tekst) {
        // In a field of 6, "1234" already has blanks before it, but "123456" fills the field and
        // gets one extra, so that it does not run into its neighbour.
        const QString t = Rechts(breedte, tekst);
        return t.size() >= breedte && !t.startsWith(' ') ? " " + t : t;
    };
    for (const QStringList& r : rijen)
        regels << Rechts(6, r.value(Regel)) + " " + Links(8, r.value(Dagboek)) + Links(12, r.value(Datum)) +
                      veld(6, r.value(Relatie)) + veld(6, r.value(Boekst)) + veld(13, r.value(Bedrag)) + " " +
                      Links(30, r.value(Omschrijving)) + " " + Rechts(13, r.value(Saldo));
    return regels.join(QStringLiteral("\r\n"));
}

} // namespace RelatieKaart
