#include "bookkeeping/relations/PostenOpmaak.h"

#include "shell/MDIForm1.h"
#include "shell/module1ext_Locale.h"

namespace PostenOpmaak {

QString BedragTekst(const OpenPosten::Bedrag& b) {
    const QString d = GetLocalInfo::Decimaal();
    return b.Tekst(false, d.isEmpty() ? QChar('.') : d.at(0));
}

QString DatumTekst(const QDate& d) {
    // "dd-mm-yyyy" written directly: the lists and prints write one per item, hundreds of
    // thousands in a print, and a format string is parsed at every call.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999)
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    QChar c[10];
    const auto twee = [&](int i, int v) {
        c[i] = QChar(u'0' + v / 10);
        c[i + 1] = QChar(u'0' + v % 10);
    };
    twee(0, d.day());
    c[2] = u'-';
    twee(3, d.month());
    c[5] = u'-';
    twee(6, d.year() / 100);
    twee(8, d.year() % 100);
    return QString(c, 10);
}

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

QStringList ArtikelCellen(qint64 artikel, const QString& omschrijving, const QString& artikelNaam,
                          const OpenPosten::Bedrag& bedrag, const QString& btwCode) {
    if (artikel == -1)
        return {omschrijving.left(29).trimmed(),
                QString(),
                QString(),
                QString(),
                QString(),
                BedragTekst(-bedrag),
                btwCode.trimmed()};
    return {artikelNaam.trimmed(),
            QString::number(artikel),
            DecimaalTekst(omschrijving.mid(0, 11)),
            DecimaalTekst(omschrijving.mid(11, 12)),
            DecimaalTekst(omschrijving.mid(23, 6)),
            BedragTekst(-bedrag),
            DecimaalTekst(omschrijving.mid(29, 1))};
}

QString Rechts(int breedte, const QString& tekst) {
    const QString t = tekst.trimmed();
    // A separator row's dashes fill the column; anything else is kept whole.
    if (!t.isEmpty() && t.count('-') == t.size()) return QString(breedte, '-');
    return t.size() >= breedte ? t : t.rightJustified(breedte);
}

QString Links(int breedte, const QString& tekst) {
    return tekst.left(breedte).leftJustified(breedte);
}

QString RelatiePostenAfdruk(const QStringList& bedrijf, const QString& rekening, const QString& rekeningNaam,
                            const std::optional<QStringList>& relatie,
                            const std::vector<QStringList>& rijen) {
    const QString nl = QStringLiteral("\r\n");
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

} // namespace PostenOpmaak
