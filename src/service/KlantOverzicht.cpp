/*
 * Turns the name of a kind of list into rows of text read from the database, and such rows into a
 * fixed-width report or a semicolon-separated text. Lees picks the query by kind and builds each
 * row in the column order of Kolommen, the hidden key last; WordTekst and CsvTekst take rows from
 * their caller and do not touch the database. Cells, columns and report fields are matched by
 * position alone. The kind is an exact, case-sensitive string tested separately in Kolommen,
 * GridBreedte, opmaak and Lees, so a new kind has to be added in each of them.
 */
#include "service/KlantOverzicht.h"

#include "common/output/Csv.h"
#include "platform/Cursor.h"
#include "platform/FlexGrid.h"
#include "shell/module1ext_Tekst.h"

#include <algorithm>
#include <string>
#include <string_view>

using platform::FlexGrid;

namespace KlantOverzicht {

namespace {

constexpr int L = FlexGrid::flexAlignLeftCenter;
constexpr int R = FlexGrid::flexAlignRightCenter;

LijstKolom k(const char* kop, int breedte) {
    return {kop, breedte, L};
}

// The place of a column in these tables is the place of its cell in the rows of Lees and of its
// field in opmaak(), so a column added or moved here must be added or moved there too.
const LijstKolom planning[] = {k("Nummer", 1000),         k("Planweek", 1100), k("Naam", 2700),
                               k("Straat", 2700),         k("Postcode", 1100), k("Plaats", 2400),
                               k("Telefoonnummer", 1500), SleutelKolom({})};
const LijstKolom relatie[] = {k("Nummer", 1000),           k("Naam", 2900),   k("Straat", 2900),
                              k("Postcode", 1100),         k("Plaats", 2900), k("Telefoonnummer", 1600),
                              SleutelKolom({}, "ID", 1, R)};
const LijstKolom branche[] = {k("Nummer", 1000),   k("Naam", 2700),       k("Straat", 2700),
                              k("Postcode", 1100), k("Woonplaats", 2700), k("Telefoonnummer", 1300),
                              k("Branche", 1300),  SleutelKolom({})};
const LijstKolom postcode[] = {k("Nummer", 950),    k("Naam", 2600),       k("Straat", 2500),
                               k("Postcode", 1100), k("Woonplaats", 2500), k("Telefoonnr", 1475),
                               k("Mach.", 715),     k("S.B.", 630),        SleutelKolom({}, "ID", 1, R)};
const LijstKolom verkoper[] = {k("Nummer", 950),    k("Naam", 2600),       k("Straat", 2500),
                               k("Postcode", 1100), k("Woonplaats", 2500), k("Telefoonnr", 1475),
                               k("Verkoper", 2000), SleutelKolom({})};
const LijstKolom email[] = {k("Nummer", 950),    k("Naam", 2600),       k("Straat", 2500),
                            k("Postcode", 1100), k("Woonplaats", 2500), k("Telefoonnr", 1475),
                            k("Email", 3000),    SleutelKolom({})}; // an address of 30 characters whole
const LijstKolom machines[] = {k("MachineNr", 3110), k("Omschrijving", 3110), k("Merknaam", 3110),
                               k("Type", 3110), SleutelKolom({}, "ID", 1, R)};

// A report field: the text (first n characters where the layout cuts it, or trimmed) brought to
// its width.
struct Veld {
    // The width is applied last, after trimming and cutting: {32, 20} keeps 20 characters and then
    // brings them to 32.
    int breedte;
    int eerst = 0;        // > 0: only the first characters
    bool getrimd = false; // blanks at both ends removed first
};

// The first heading is written at its own length and the others at the widths in koppen, so koppen
// has one entry fewer than velden. Heading widths and field widths are separate numbers; changing
// one does not move the other.
struct Opmaak {
    const char* eerste;
    std::vector<std::pair<const char*, int>> koppen;
    std::vector<Veld> velden;
};

// The layouts are static, so the returned pointer stays valid. Each lists as many fields as its
// kind has visible columns, which keeps the hidden key out of the report. An unknown kind gives a
// null pointer, which WordTekst tests.
const Opmaak* opmaak(const QString& soort) {
    static const Opmaak rel{
        "Rel.Nr",
        {{"Naam", 32}, {"Adres", 29}, {"PostCode", 14}, {"Plaats", 33}, {"TelefoonNr", 13}},
        {{13}, {32, 20}, {31}, {14}, {33}, {13}}};
    static const Opmaak pla{
        "Rel.Nr.",
        {{"Planweek", 13}, {"Naam", 23}, {"Adres", 31}, {"Postcode", 14}, {"Plaats", 33}, {"Tel.Nr", 14}},
        {{13}, {31}, {32, 20}, {13}, {32}, {16}, {16}}};
    static const Opmaak bra{
        "Rel.Nr.",
        {{"Naam", 32}, {"Adres", 29}, {"PostCode", 14}, {"Plaats", 33}, {"TelefoonNr", 13}, {"Branche", 14}},
        {{13}, {31, 20}, {31, 20}, {13}, {31}, {33}, {31}}};
    // The field {31, 0, true} is the telephone number: 0 means no cutting, so it is only trimmed
    // before it is brought to 31.
    static const Opmaak pos{"Rel.Nr",
                            {{"Naam", 32},
                             {"Adres", 29},
                             {"PostCode", 14},
                             {"Plaats", 33},
                             {"TelefoonNr", 13},
                             {"Mach.", 7},
                             {"S.B.", 14}},
                            {{13}, {31, 20}, {31, 20}, {14}, {31}, {31, 0, true}, {13}, {13}}};
    static const Opmaak ver{
        "Rel.Nr",
        {{"Naam", 32}, {"Adres", 29}, {"PostCode", 14}, {"Plaats", 33}, {"TelefoonNr", 13}, {"Verkoper", 14}},
        {{13}, {10, 20}, {31, 20}, {31}, {13}, {33}, {13}}};
    static const Opmaak ema{
        "Rel.Nr",
        {{"Naam", 32}, {"Adres", 29}, {"PostCode", 14}, {"Plaats", 33}, {"TelefoonNr", 13}, {"Email", 14}},
        {{13}, {10, 20}, {31, 20}, {31}, {31}, {33}, {31}}};
    static const Opmaak mac{
        "MachineNr.", {{"Omschrijving", 37}, {"Merknaam", 31}, {"Type", 13}}, {{13}, {31, 20}, {31}, {31}}};
    if (soort == QLatin1String("RelatieNummer")) return &rel;
    if (soort == QLatin1String("Planning")) return &pla;
    if (soort == QLatin1String("Branche")) return &bra;
    if (soort == QLatin1String("PostCode")) return &pos;
    if (soort == QLatin1String("Verkoper")) return &ver;
    if (soort == QLatin1String("Email")) return &ema;
    if (soort == QLatin1String("Machines")) return &mac;
    return nullptr;
}

QString tekst(const platform::Cursor& c, int i) {
    return c.IsNull(i) ? QString() : c.Value(i).toString();
}

// The texts of a cursor's rows as tekst() gives them. A value equal to the one the row above had in
// the same column (a customer's own fields and number on each of its machines' rows, a salesman's
// name, a town) is that row's string shared, not made again: the lists read tens of thousands of
// rows, and making a string for every value was the larger part of their time.
class Teksten {
  public:
    // Keeps a reference to the cursor, which must outlive this object. A negative column count is
    // taken as 0, as it would otherwise become a huge vector size.
    explicit Teksten(const platform::Cursor& c) : c_(c), vorige_(size_t(std::max(0, c.ColumnCount()))) {}
    QString operator()(int i) {
        // A column outside the remembered ones has no slot to compare with and is read directly.
        if (i < 0 || size_t(i) >= vorige_.size()) return tekst(c_, i);
        Vorige& v = vorige_[size_t(i)];
        qint64 getal = 0;
        if (c_.IsTekst(i)) {
            const QByteArrayView b = c_.Utf8(i);
            // The kind is tested before the bytes: a fresh slot has empty bytes, and after a
            // number the slot still holds the bytes of an older text while its string is that of
            // the number.
            if (v.soort != Vorige::Tekst || v.bytes != std::string_view(b.data(), size_t(b.size()))) {
                // The bytes are copied because the next comparison is made when the cursor stands
                // on another row.
                v.bytes.assign(b.data(), size_t(b.size()));
                v.tekst = QString::fromUtf8(b);
                v.soort = Vorige::Tekst;
            }
        } else if (c_.Geheel(i, getal)) {
            if (v.soort != Vorige::Geheel || v.getal != getal) {
                v.getal = getal;
                v.tekst = QString::number(getal);
                v.soort = Vorige::Geheel;
            }
        } else {
            // A NULL or any value that is neither text nor whole number is not remembered, and the
            // next text or number in this column is made anew.
            v.soort = Vorige::Geen;
            return tekst(c_, i);
        }
        return v.tekst;
    }

  private:
    struct Vorige {
        enum { Geen, Tekst, Geheel } soort = Geen;
        std::string bytes;
        qint64 getal = 0;
        QString tekst;
    };
    const platform::Cursor& c_;
    std::vector<Vorige> vorige_;
};

// Pads to at least two digits: "3" gives "03", "123" stays "123", and empty or non-numeric text
// gives "00".
QString tweeCijfers(const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0).rightJustified(2, '0');
}

} // namespace

std::span<const LijstKolom> Kolommen(const QString& soort) {
    if (soort == QLatin1String("Planning")) return planning;
    if (soort == QLatin1String("RelatieNummer")) return relatie;
    if (soort == QLatin1String("Branche")) return branche;
    if (soort == QLatin1String("PostCode")) return postcode;
    if (soort == QLatin1String("Verkoper")) return verkoper;
    if (soort == QLatin1String("Email")) return email;
    if (soort == QLatin1String("Machines")) return machines;
    return {};
}

// The grid is 260 to 360 wider than its visible columns together: those of "Planning" add up to
// 12500 against 12770 here. Widening a column means raising this number as well. "PostCode",
// "Machines" and unknown kinds take the last value.
int GridBreedte(const QString& soort) {
    if (soort == QLatin1String("Planning")) return 12770;
    if (soort == QLatin1String("RelatieNummer")) return 12660;
    if (soort == QLatin1String("Branche")) return 13100;
    if (soort == QLatin1String("Verkoper")) return 13470;
    if (soort == QLatin1String("Email")) return 14470;
    return 12800;
}

// When a query fails halfway, the rows read before it stay in the result, so a caller must look at
// fout and not only at the rows. An unknown kind runs no query and gives no rows and no error.
Regels Lees(platform::Database& db, const QString& soort) {
    Regels uit;
    // Fills the hidden last column with the row's number in the list, counting from 1. "Verkoper"
    // and "Email" do not use this and put the customer's stored ID there instead.
    auto regel = [&](QStringList r) {
        r << QString::number(uit.rijen.size() + 1);
        uit.rijen.push_back(std::move(r));
    };
    const bool klanten = soort == QLatin1String("Planning") || soort == QLatin1String("RelatieNummer") ||
                         soort == QLatin1String("Branche");
    if (klanten) {
        platform::Cursor c(
            db, QStringLiteral("SELECT Field1, Field2, Field3, Field4, Field5, Field8, Field25, Field27, "
                               "Field30, Field31 FROM Klanten ORDER BY Field1, ID"));
        while (c.Next()) {
            QStringList basis{tekst(c, 0), tekst(c, 1), tekst(c, 2), tekst(c, 3), tekst(c, 4), tekst(c, 5)};
            if (soort == QLatin1String("RelatieNummer")) {
                regel(basis);
            } else if (soort == QLatin1String("Branche")) {
                regel(basis << tekst(c, 6));
            } else {
                if (c.IsNull(7)) continue;
                const QString weken = tekst(c, 7).trimmed();
                // The field holds two weeks, the first in its first five characters: "12/24 15/24"
                // gives "12/24" and "15/24", shown as "12-24" and "15-24". The third character is
                // dropped whatever it is.
                const QString w1 = weken.left(5).trimmed();
                const QString w2 = weken.mid(5).trimmed();
                // The status is compared untrimmed, so a blank around the word makes it not count.
                auto telt = [](const QString& s) {
                    return s == QLatin1String("klaar") || s == QLatin1String("pland") ||
                           s == QLatin1String("wacht");
                };
                auto toon = [](const QString& w) { return w.left(2) + "-" + w.mid(3, 2); };
                // Each week goes with its own status, Field30 with the first and Field31 with the
                // second. A customer gives no row, one or two.
                for (const auto& [week, status] : {std::pair{w1, tekst(c, 8)}, std::pair{w2, tekst(c, 9)}})
                    if (telt(status)) {
                        QStringList r = basis;
                        // The week goes in after the number, where the "Planweek" column stands.
                        r.insert(1, toon(week));
                        regel(r);
                    }
            }
        }
        if (!c.Ok()) uit.fout = c.Error();
    } else if (soort == QLatin1String("PostCode")) {
        // The join gives a row per machine. Sorting by customer number puts equal numbers next to
        // each other, which the skipping below relies on. Customers whose machines all have the
        // number left out here do not appear.
        platform::Cursor c(
            db, QStringLiteral(
                    "SELECT m.Field2, k.Field2, k.Field3, k.Field4, k.Field5, k.Field8, k.Field32, k.Field33 "
                    "FROM Machine m JOIN Klanten k ON m.Field2 = k.Field1 "
                    "WHERE m.Field1 <> '001.0000' ORDER BY k.Field1, k.ID, m.ID"));
        QString vorige;
        // Without this flag a first row with an empty number would equal the still empty vorige
        // and be skipped.
        bool eerste = true;
        while (c.Next()) {
            if (!eerste && tekst(c, 0) == vorige) continue;
            eerste = false;
            vorige = tekst(c, 0);
            // No yearly visits stored, NULL or empty alike, shows empty rather than "00".
            const QString sb = tekst(c, 7).trimmed().isEmpty() ? QString() : tweeCijfers(tekst(c, 7));
            regel({tekst(c, 0), tekst(c, 1), tekst(c, 2), tekst(c, 3), tekst(c, 4), tekst(c, 5),
                   tweeCijfers(tekst(c, 6)), sb});
            // Added after the skipping, so a customer with three machines counts its Field32 once
            // and not three times.
            uit.machines += tekst(c, 6).trimmed().toDouble();
            uit.bezoeken += sb.toDouble();
        }
        if (!c.Ok()) uit.fout = c.Error();
    } else if (soort == QLatin1String("Verkoper")) {
        // One row per machine: a customer with three machines appears three times with the same
        // hidden ID, and one without machines not at all.
        platform::Cursor c(
            db, QStringLiteral("SELECT k.Field1, k.Field2, k.Field3, k.Field4, k.Field5, k.Field8, "
                               "m.Field7, k.ID FROM Klanten k JOIN Machine m ON k.Field1 = m.Field2 "
                               "ORDER BY k.Field1, k.ID, m.ID"));
        Teksten t(c);
        while (c.Next())
            uit.rijen.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7)});
        if (!c.Ok()) uit.fout = c.Error();
    } else if (soort == QLatin1String("Email")) {
        platform::Cursor c(
            db, QStringLiteral("SELECT ID, Field1, Field2, Field3, Field4, Field5, Field8, Field15 "
                               "FROM Klanten ORDER BY Field1, ID"));
        while (c.Next()) {
            const QString adres = tekst(c, 7);
            // The address is trimmed for this test only; the row keeps it as stored.
            if (adres.trimmed().isEmpty() || !adres.contains('@')) continue;
            uit.rijen.push_back({tekst(c, 1), tekst(c, 2), tekst(c, 3), tekst(c, 4), tekst(c, 5), tekst(c, 6),
                                 adres, tekst(c, 0)});
        }
        if (!c.Ok()) uit.fout = c.Error();
    } else if (soort == QLatin1String("Machines")) {
        platform::Cursor c(
            db, QStringLiteral("SELECT ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType "
                               "FROM articles ORDER BY ArticleType, ID"));
        while (c.Next())
            regel({tekst(c, 0), tekst(c, 1), tekst(c, 2), tekst(c, 3)});
        if (!c.Ok()) uit.fout = c.Error();
    }
    return uit;
}

QString WordTekst(const QString& soort, const QString& bedrijfsNaam, const std::vector<QStringList>& rijen) {
    const Opmaak* o = opmaak(soort);
    if (!o) return {};
    const QString regel = QString(170, '-');
    const QString crlf = QStringLiteral("\r\n");
    QString t = QStringLiteral("\n\n") + regel + crlf + "Overzicht " + bedrijfsNaam + crlf + regel + crlf;
    t += QString::fromLatin1(o->eerste);
    for (const auto& [kop, breedte] : o->koppen)
        t += module1ext::VulRechtsAan(breedte, QString::fromLatin1(kop));
    t += crlf + regel + crlf;
    for (const QStringList& rij : rijen) {
        t += crlf;
        for (int i = 0; i < int(o->velden.size()); ++i) {
            const Veld& v = o->velden[i];
            // A row shorter than the layout gives empty cells here instead of failing.
            QString cel = rij.value(i);
            if (v.getrimd) cel = cel.trimmed();
            if (v.eerst > 0) cel = cel.left(v.eerst);
            t += module1ext::VulRechtsAan(v.breedte, cel);
        }
    }
    const int aantalRijen = int(rijen.size()) + 1; // the grid's rows, header included
    // Fills up a short list: 4 rows count as 5 with the header and get 11 line breaks. Up to 14
    // rows, the breaks before the rows and these together make 15.
    if (aantalRijen <= 15) t += QString(16 - aantalRijen, '\n');
    t += regel + crlf + regel + crlf;
    return t;
}

QString CsvTekst(const QString& soort, const QStringList& koppen, const std::vector<QStringList>& rijen) {
    // For "Verkoper" 8 columns give 7. An unknown kind gives -1, which mid() takes as the whole
    // row.
    const int kolommen = int(Kolommen(soort).size()) - 1; // up to the column before "ID"
    const QString scheiding = QStringLiteral(";");
    // The rulers are fields as any other: through the spreadsheet rule.
    const QString regel = Csv::Veld(QString(127, '-'), scheiding) + QStringLiteral("\r\n");
    QString t = regel + Csv::Regel(koppen.mid(0, kolommen), scheiding) + "\r\n" + regel;
    for (const QStringList& rij : rijen)
        t += Csv::Regel(rij.mid(0, kolommen), scheiding) + "\r\n";
    return t;
}

} // namespace KlantOverzicht
