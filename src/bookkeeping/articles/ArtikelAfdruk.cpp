/*
 * Builds the article list and the revenue lists as complete strings with fixed columns. Each cell
 * is placed on the line buffer kept by AlternatieveTab, and regel() takes the finished line out
 * and ends it, so InitTabRegel must come first and all cells of a line must be placed before
 * regel() is called. ArtikelLijst carries its own column positions, while OmzetLijst looks them up
 * by menu code in the table from lijsten(). Nothing is written to a file here.
 */
#include "bookkeeping/articles/ArtikelAfdruk.h"

#include "common/output/AlternatieveTab.h"

#include <array>
#include <iterator>

namespace ArtikelAfdruk {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A heading is placed by its first character, also above a right-aligned column. In menuknop82
// "prijs" starts at 113 and so ends at 117, where the amounts end as well.
struct Kop {
    const char* tekst;
    int positie;
};

// One printed column: the position of its first character, or with `eindigtOp` the position of
// its last (right-aligned); `lengte` cuts the text to its first characters (0: whole).
struct Kolom {
    // The order of the fields matters for the table below: {20, 37} starts at 20 and keeps 37
    // characters, so it ends at 56 at the latest, and {0, 0, 119} is a whole text ending at 119.
    int positie = 0;
    int lengte = 0;
    int eindigtOp = 0;
};

// Headings and columns are printed by separate loops, so the compiler does not notice when their
// numbers differ. A cell beyond the last entry of kolommen is not printed, which keeps a hidden
// column out.
struct Lijst {
    const char* menuKnop;
    const char* titel;
    std::vector<Kop> koppen;
    std::vector<Kolom> kolommen; // grid columns 0, 1, ... in order
};

// Built once and kept for the whole run; OmzetLijst holds a pointer into it, so it must not become
// a local copy.
const std::vector<Lijst>& lijsten() {
    static const std::vector<Lijst> l{
        {"menuknop80",
         "VerkoopOmzet per klant",
         {{"Rel.Nr", 10}, {"Naam", 20}, {"Adres", 50}, {"Postcode", 80}, {"Plaats", 95}, {"prijs", 120}},
         {{10}, {20, 20}, {50}, {80}, {95}, {0, 0, 119}}},
        {"menuknop81",
         "Gefactureerde Omzet per klant",
         {{"Rel.Nr", 10}, {"Naam", 20}, {"Adres", 50}, {"Postcode", 80}, {"Plaats", 95}, {"prijs", 114}},
         {{10}, {20, 20}, {50}, {80}, {95}, {0, 0, 119}}},
        {"menuknop82",
         "Omzet per klant per factuur",
         {{"Rel.Nr", 10}, {"Naam", 20}, {"Factuur", 50}, {"Datum", 80}, {"prijs", 113}},
         {{10}, {20, 20}, {50}, {80}, {0, 0, 117}}},
        {"menuknop83",
         "Omzet per klant per artikel",
         {{"Rel.Nr", 10}, {"Naam", 20}, {"Art.Nr", 50}, {"Artikelomschrijving", 70}, {"Prijs", 110}},
         {{10}, {20, 20}, {50}, {70}, {0, 0, 114}}},
        {"menuknop84",
         "Omzet per artikel",
         {{"Art.Nr", 10}, {"Art.Gr.", 20}, {"Art.Code", 50}, {"Art.Omschrijving", 70}, {"Prijs", 110}},
         {{10}, {20, 20}, {50}, {70}, {0, 0, 114}}},
        {"menuknop85",
         "Omzet per artikel per klant",
         {{"Art.Nr", 10}, {"Art.Omschrijving", 20}, {"Rel.Nr.", 50}, {"Naam", 80}, {"prijs", 110}},
         {{10}, {20, 20}, {50}, {80}, {0, 0, 114}}},
        {"menuknop86",
         "Omzet per artikel per factuur",
         {{"Art.Nr", 10},
          {"Omschrijving", 20},
          {"Factuur", 50},
          {"Rel.Nr.", 70},
          {"Naam", 95},
          {"prijs", 120}},
         {{10}, {20, 20}, {50}, {70}, {85}, {0, 0, 124}}},
        {"menuknop87",
         "Omzet per artikel per klant per factuur",
         {{"Art.Nr", 10},
          {"Omschrijving", 20},
          {"Rel.Nr.", 60},
          {"Naam", 75},
          {"Factuur", 110},
          {"prijs", 120}},
         {{10}, {20, 37}, {60}, {75}, {110}, {0, 0, 124}}},
        {"menuknop88",
         "Omzet per factuur",
         {{"Fac.Nr", 10}, {"Datum", 20}, {"Rel.Nr.", 50}, {"Naam", 65}, {"prijs", 100}},
         {{10}, {20}, {50}, {65}, {0, 0, 104}}},
    };
    return l;
}

QString regel() {
    return AlternatieveTab::HaalTabRegel() + CRLF;
}

} // namespace

QString ArtikelLijst(const Bedrijf& bedrijf, const QDateTime& moment, const std::vector<QStringList>& rijen) {
    AlternatieveTab::InitTabRegel(200);
    QString t = CRLF + CRLF + "\tArtikelen" + CRLF;
    // This line is joined with real tab characters and bypasses the column buffer. value() gives
    // an empty text for a missing company field instead of failing.
    t += "\tBedrijfsnaam: " + bedrijf.value(0) + "\t" + bedrijf.value(1) + "\t" + bedrijf.value(2) +
         "\tTijdstip afdrukken: " + moment.toString(QStringLiteral("dd-MM-yyyy")) + "\t" +
         moment.toString(QStringLiteral("HH:mm:ss")) + CRLF;
    // Position, heading and cell share one index, so a column is added or moved in both arrays and
    // in the rows the caller supplies.
    static const std::array<int, 7> posities{10, 20, 30, 50, 95, 110, 120};
    static const std::array<const char*, 7> koppen{"Art.Nr",  "Gr",    "Art.Code", "Art.Omschrijving",
                                                   "Eenheid", "prijs", "BTW"};
    for (size_t i = 0; i < koppen.size(); ++i)
        AlternatieveTab::ZetOpKolom(QString::fromLatin1(koppen[i]), posities[i]);
    t += regel();
    for (const QStringList& rij : rijen) {
        for (size_t i = 0; i < posities.size(); ++i) {
            // A row with too few cells prints blanks at the end.
            const QString cel = rij.value(int(i));
            AlternatieveTab::ZetOpKolom(i == 1 ? cel.left(20) : cel, posities[i]);
        }
        t += regel();
    }
    return t;
}

QString OmzetLijst(const QString& menuKnop, const Bedrijf& bedrijf, const QDateTime& moment,
                   const std::vector<QStringList>& rijen) {
    const Lijst* lijst = nullptr;
    for (const Lijst& l : lijsten())
        if (menuKnop == QLatin1String(l.menuKnop)) lijst = &l;
    // An unknown code returns before the line buffer is touched.
    if (!lijst) return {};
    AlternatieveTab::InitTabRegel(200);
    QString t = CRLF + CRLF;
    AlternatieveTab::ZetOpKolom(QString::fromLatin1(lijst->titel), 10);
    t += regel() + CRLF + CRLF;
    AlternatieveTab::ZetOpKolom(QStringLiteral("Bedrijfsnaam -en adres: "), 10);
    AlternatieveTab::ZetOpKolom(bedrijf.value(0), 40);
    AlternatieveTab::ZetOpKolom(bedrijf.value(1), 70);
    AlternatieveTab::ZetOpKolom(bedrijf.value(2), 90);
    t += regel();
    AlternatieveTab::ZetOpKolom(QStringLiteral("Datum en Tijdstip afdrukken: "), 10);
    AlternatieveTab::ZetOpKolom(moment.toString(QStringLiteral("dd-MM-yyyy")), 40);
    AlternatieveTab::ZetOpKolom(moment.toString(QStringLiteral("HH:mm:ss")), 52);
    t += regel() + CRLF;
    for (const Kop& k : lijst->koppen)
        AlternatieveTab::ZetOpKolom(QString::fromLatin1(k.tekst), k.positie);
    t += regel();
    for (const QStringList& rij : rijen) {
        for (size_t i = 0; i < lijst->kolommen.size(); ++i) {
            const Kolom& k = lijst->kolommen[i];
            QString cel = rij.value(int(i));
            if (k.lengte > 0) cel = cel.left(k.lengte);
            // A right-aligned text starts at its end position plus one minus its length: "1250,00"
            // has 7 characters, so with end 119 it starts at 113 and fills 113 to 119. The cut
            // above has to come first, since the length counted must be that of the printed text.
            // An amount longer than its end position would start before column 1.
            AlternatieveTab::ZetOpKolom(cel, k.eindigtOp > 0 ? k.eindigtOp + 1 - int(cel.size()) : k.positie);
        }
        t += regel();
    }
    return t;
}

} // namespace ArtikelAfdruk
