#include "bookkeeping/journals/DagboekAfdruk.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/journals/frmDagBoekenNew.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "common/output/Preview.h"
#include "platform/Bedrag.h"
#include "platform/Cursor.h"
#include "platform/Datum.h"
#include "platform/InputBlock.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Tekst.h"

#include <QApplication>
#include <QPushButton>
#include <functional>

using namespace module1ext;
using platform::Bedrag;

namespace DagboekAfdruk {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

QChar Decimaal() {
    return DecimaalTeken.isEmpty() ? QChar(',') : DecimaalTeken.at(0);
}

// "#0.00" in the user's decimal sign.
QString Opmaak(Bedrag b) {
    return b.Tekst(false, Decimaal());
}

// An amount as plain text: no fixed number of decimals ("12,5", "100").
QString KaleTekst(Bedrag b) {
    QString t = Opmaak(b);
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith(Decimaal())) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

std::optional<QString> Iso(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

// One selected line, read typed.
struct Regel {
    QString regel, s, soort, datum, relat, faktuur, reken, oms, art;
    bool rekenGevuld = false;
    bool omsLeeg = true;
    Bedrag bedrag, btw;
};

// Walks the journal's lines of the period in line order; false when they could not be read.
bool LeesRegels(platform::Database& db, const Dagboek& d, const QString& periodeVan, const QString& periodeTot,
                const std::function<void(const Regel&)>& elk) {
    const auto van = Iso(periodeVan), tot = Iso(periodeTot);
    if (!van || !tot) return false;
    const QString kolommen = QStringLiteral(
        "SELECT Regel, S, DB_Soort, Datum, Relat, Faktuur, Bedrag, BTW_BEDRAG, Reken, Omschrijv, Art_Nummer FROM TABELB ");
    QString sql;
    QVariantList params;
    if (d.tegenrekening.trimmed().isEmpty()) {
        sql = kolommen + QStringLiteral("WHERE S = ? AND DB_Soort = ? AND Datum BETWEEN ? AND ? ORDER BY Regel");
        params = {d.code.trimmed(), d.soort.trimmed(), *van, *tot};
    } else {
        bool getal = false;
        const double tegen = d.tegenrekening.trimmed().toDouble(&getal);
        if (!getal) return false;
        sql = kolommen + QStringLiteral("WHERE ((S = ? AND DB_Soort = ?) OR (DB_Soort = 'B' AND Reken = ?)) AND "
                                        "Datum BETWEEN ? AND ? ORDER BY Regel");
        params = {d.code.trimmed(), d.soort.trimmed(), tegen, *van, *tot};
    }
    platform::Cursor c(db, sql, params, AdminSchema::Tabel(QStringLiteral("TABELB")));
    auto getal = [&](int i) { return c.IsNull(i) ? QString() : QString::number(c.Int(i)); };
    Regel r;
    while (c.Next()) {
        r.regel = getal(0);
        r.s = c.Text(1);
        r.soort = c.Text(2);
        const QDate datum = c.Date(3);
        r.datum = datum.isValid() ? datum.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        r.relat = getal(4);
        r.faktuur = getal(5);
        r.bedrag = c.Amount(6);
        r.btw = c.Amount(7);
        r.reken = getal(8);
        r.rekenGevuld = !c.IsNull(8);
        r.oms = c.IsNull(9) ? QString() : c.Value(9).toString();
        r.omsLeeg = r.oms.trimmed().isEmpty();
        r.art = getal(10);
        elk(r);
    }
    return c.Ok();
}

} // namespace

Klasse Klasseer(const QString& regelSoort, bool rekenGevuld, const QString& soort) {
    if (regelSoort == QLatin1String("N") && rekenGevuld) return Klasse::NRegel;
    if (regelSoort == QLatin1String("B") && soort == QLatin1String("N")) return Klasse::Opening;
    if (regelSoort == soort) return Klasse::EigenSoort;
    return Klasse::Anders;
}

QString CsvVeld(const QString& veld, const QString& scheiding) {
    const bool quoten = (!scheiding.isEmpty() && veld.contains(scheiding)) || veld.contains('"') ||
                        veld.contains('\r') || veld.contains('\n');
    if (!quoten) return veld;
    QString v = veld;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return '"' + v + '"';
}

Uitvoer SpreadsheetTekst(platform::Database& db, const Dagboek& d, const QString& periodeVan,
                         const QString& periodeTot, const QString& scheiding) {
    Uitvoer u;
    const QString soort = d.soort.trimmed();
    auto rij = [&](const QStringList& velden) {
        QStringList v;
        for (const QString& veld : velden)
            v << CsvVeld(veld, scheiding);
        u.tekst += v.join(scheiding) + CrLf;
    };
    rij({"Regel", "Dagboek", "Datum", "Relatie", "Factuur", "Bedrag", "Reken", "Omschrijving"});
    Bedrag totaal;
    u.gelukt = LeesRegels(db, d, periodeVan, periodeTot, [&](const Regel& r) {
        ++u.records;
        const Klasse k = Klasseer(r.soort, r.rekenGevuld, soort);
        if (k == Klasse::Anders) return;
        rij({r.regel, r.s, r.datum, r.relat, r.faktuur, KaleTekst(k == Klasse::NRegel ? -r.bedrag : r.bedrag),
             r.reken, r.omsLeeg ? QString() : r.oms});
        if (k == Klasse::NRegel)
            totaal -= r.bedrag + r.btw;
        else
            totaal += r.bedrag + r.btw;
    });
    if (!u.gelukt) {
        // A selection that cannot be read ends the pass as an empty one.
        u.records = 0;
        totaal = Bedrag();
        u.tekst = u.tekst.left(u.tekst.indexOf(CrLf) + 2);
    }
    u.tekst += QString(100, '-') + CrLf;
    u.tekst += QStringLiteral("Totaal: ") + scheiding.repeated(5) + Opmaak(totaal) + CrLf;
    return u;
}

Uitvoer VerslagTekst(platform::Database& db, const Dagboek& d, const QString& periodeVan,
                     const QString& periodeTot, const Bedrijf& b, const QDateTime& nu) {
    Uitvoer u;
    QString& t = u.tekst;
    const QString soort = d.soort.trimmed();
    QString telMutaties, telGrootboek;
    if (const auto van = Iso(periodeVan), tot = Iso(periodeTot); van && tot)
        telMutaties = db.Scalar(QStringLiteral("SELECT count(Regel) FROM TABELB WHERE Datum BETWEEN ? AND ?"),
                                {*van, *tot})
                          .toString();
    telGrootboek = db.Scalar(QStringLiteral("SELECT count(Reken) FROM TABELR")).toString();

    t += CrLf + CrLf;
    t += VulLinksAan(26, QStringLiteral("OVERZICHTSVERSLAG")) + CrLf;
    t += VulLinksAan(23, QStringLiteral("Bedrijfsnaam: ")) + b.naam + Tab + b.adres + Tab + b.postcode + Tab +
         b.plaats + CrLf;
    t += VulLinksAan(31, QStringLiteral("Tijdstip afdrukken: ")) + nu.date().toString(QStringLiteral("dd-MM-yyyy")) +
         Tab + nu.time().toString(QStringLiteral("HH:mm:ss")) + CrLf;
    t += CrLf;
    t += VulLinksAan(47, QStringLiteral("Aantal records in het mutatiebestand   ")) + telMutaties + CrLf;
    t += VulLinksAan(49, QStringLiteral("Aantal records in het grootboekbestand ")) + telGrootboek + CrLf;
    t += VulLinksAan(62, QStringLiteral("Regel  Dagboek       Datum        Relatie   Boekst.")) +
         QStringLiteral("  ----------Bedrag----------  Reken  Omschrijving") + CrLf;
    t += CrLf;

    Bedrag sub1, sub2;
    qint64 aantal = 0;
    u.gelukt = LeesRegels(db, d, periodeVan, periodeTot, [&](const Regel& r) {
        ++u.records;
        const Klasse k = Klasseer(r.soort, r.rekenGevuld, soort);
        if (k == Klasse::Anders) return;
        ++aantal;
        const bool eigen = k == Klasse::EigenSoort;
        t += VulLinksAan(14, r.regel) + VulLinksAan(10, r.s) + VulLinksAan(eigen ? 14 : 17, r.datum) +
             VulLinksAan(eigen ? 14 : 9, r.relat) + VulLinksAan(eigen ? 10 : 9, r.faktuur) +
             VulLinksAan(21, Opmaak(r.bedrag)) + VulLinksAan(eigen ? 12 : 15, r.reken);
        if (k == Klasse::NRegel)
            t += r.omsLeeg ? r.art : Tab + VulRechtsAan(35, r.oms.trimmed());
        else if (r.omsLeeg)
            t += Tab + VulRechtsAan(30, r.art); // also an opening line without description
        else
            t += Tab + VulRechtsAan(30, eigen ? r.oms.trimmed() : r.oms);
        t += CrLf;
        if (k == Klasse::NRegel)
            sub1 -= r.bedrag + r.btw;
        else
            sub2 += r.bedrag + r.btw;
    });
    const Bedrag totaal = sub1 + sub2;
    const QString streep = VulLinksAan(113, QString(103, '-')) + CrLf;
    const QString saldo = QStringLiteral("saldo: ") + Opmaak(totaal);
    t += streep;
    // The grand total keeps all its digits: its field widens when the amount does not fit.
    t += VulLinksAan(29, QStringLiteral("Aantal regels: ") + QString::number(aantal)) +
         VulLinksAan(35, QStringLiteral("saldo: ") + Opmaak(sub1)) + VulLinksAan(24, Opmaak(sub2)) +
         VulLinksAan(std::max<int>(14, saldo.size()), saldo) + CrLf;
    t += streep;
    t += VulLinksAan(113, QStringLiteral("Einde overzicht")) + CrLf;
    t += streep;
    return u;
}

namespace {
void ZetHuidig(const Dagboek& d) {
    // The selection makes the row's journal the current one.
    HuidigDagboek = {d.code.trimmed(), d.soort, d.tegenrekening, QString(), QString()};
}
} // namespace

void SpreadsheetPass(const Dagboek& d) {
    ZetHuidig(d);
    if (!DatabaseVerbinding) return;
    const Uitvoer u =
        SpreadsheetTekst(*DatabaseVerbinding, d, BoekingsPeriodeVan, BoekingsPeriodeTot, LijstScheidingsTeken);
    AfdrukTekst = u.tekst;
    if (!Preview::SchrijfAfdrukCsv(AfdrukTekst)) return;
    Preview::OpenAfdrukInExcel();
    if (u.records == 0) GroeneMededeling(QStringLiteral("Er komen geen boekingen voor in de boekingsperiode."));
}

void TekstPass(const Dagboek& d, frmDagBoekenNew& lijst) {
    ZetHuidig(d);
    if (!DatabaseVerbinding) return;
    const QString klaar = QStringLiteral("Het printen is nu klaar. U kunt nu weer verder werken met KEL2010.");
    {
        platform::InputBlock::Guard blok;
        GroeneMededeling(QStringLiteral("Het Dagboek ") + d.code.trimmed() +
                         QStringLiteral(" wordt nu afgedrukt. Even geduld alstublieft."));
        QApplication::processEvents();
        const Uitvoer u = VerslagTekst(*DatabaseVerbinding, d, BoekingsPeriodeVan, BoekingsPeriodeTot,
                                       {BedrijfsNaam, BedrijfsAdres, BedrijfsPostcode, BedrijfsPlaats},
                                       QDateTime::currentDateTime());
        if (!Preview::SchrijfAfdrukTxt(u.tekst)) return;
        QApplication::processEvents();
    }
    GroeneMededeling(klaar);
    for (int i : {0, 2, 3})
        if (auto* k = lijst.Knop(i)) k->setEnabled(true);
    if (auto* k = lijst.Knop(0)) k->setFocus();
    if (!Preview::ZetAfdrukTxtOmInRtf()) {
        Preview::MeldAfdrukAfgebroken();
        return;
    }
    MDIForm1::Instance().VerwijderMededeling();
    GroeneMededeling(klaar);
    Preview::OpenAfdrukInWord();
    lijst.MSHFlexGrid1->SetCol(0);
    lijst.MSHFlexGrid1->setFocus();
}

} // namespace DagboekAfdruk
