/*
 * Builds a printable address list as one string, strictly from top to bottom. Tekst adds the
 * heading blocks and then the rows, and places each field through ZetOpKolom, which finds its
 * position from the last CR LF already in the string. Fields of a line must therefore be added
 * from left to right.
 */
#include "bookkeeping/relations/RelatieAdresLijst.h"

namespace RelatieAdresLijst {

void ZetOpKolom(QString& tekst, int kolom, const QString& veld) {
    const int regelEinde = int(tekst.lastIndexOf(QLatin1String("\r\n")));
    const int lengte = int(tekst.size()) - (regelEinde < 0 ? 0 : regelEinde + 2);
    // Column 45 needs 44 characters before it: a line of 42 gets 2 blanks, one of exactly 44 gets
    // none, and one of 50 continues on a new line after 44 blanks.
    if (lengte > kolom - 1) {
        tekst += QLatin1String("\r\n");
        tekst += QString(kolom - 1, ' ');
    } else {
        tekst += QString(kolom - 1 - lengte, ' ');
    }
    tekst += veld;
}

QString Tekst(const QString& titel, const Bedrijf& bedrijf, const QDateTime& tijdstip,
              const std::vector<QStringList>& rijen) {
    const QString nl = QStringLiteral("\r\n");
    QString t = nl + nl + nl + nl;
    ZetOpKolom(t, 10, titel);
    t += nl + nl + nl;
    ZetOpKolom(t, 10,
               "Bedrijfsnaam: " + bedrijf.naam + '\t' + bedrijf.adres + '\t' + bedrijf.postcode + '\t' +
                   bedrijf.plaats);
    t += nl;
    ZetOpKolom(t, 10, "Tijdstip afdrukken: " + tijdstip.date().toString(QStringLiteral("dd-MM-yyyy")));
    ZetOpKolom(t, 43, tijdstip.time().toString(QStringLiteral("HH:mm:ss")));
    t += nl + nl + nl;
    ZetOpKolom(t, 10, QStringLiteral("Nr"));
    ZetOpKolom(t, 18, QStringLiteral("Afkort."));
    ZetOpKolom(t, 45, QStringLiteral("Naam"));
    ZetOpKolom(t, 75, QStringLiteral("Adres"));
    ZetOpKolom(t, 105, QStringLiteral("PC"));
    ZetOpKolom(t, 115, QStringLiteral("Plaats"));
    t += nl;
    for (const QStringList& r : rijen) {
        ZetOpKolom(t, 10, r.value(0));
        // The cuts keep a row on one line: 25 characters from column 18 end at 42, before the name
        // at 45.
        ZetOpKolom(t, 18, r.value(1).left(25));
        ZetOpKolom(t, 45, r.value(2).left(27));
        ZetOpKolom(t, 75, r.value(3).left(25));
        ZetOpKolom(t, 105, r.value(4));
        ZetOpKolom(t, 115, r.value(5).left(25));
        t += nl;
    }
    return t;
}

} // namespace RelatieAdresLijst
