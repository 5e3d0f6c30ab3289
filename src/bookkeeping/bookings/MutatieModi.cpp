#include "bookkeeping/bookings/MutatieModi.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/relations/OpenPosten.h"

#include <QStringList>

namespace MutatieModi {

namespace {

using A = Zoektermen;

bool leeg(const QString& s) {
    return s.isEmpty();
}
bool factuur(const A& a) {
    return a[1] == "F";
}
bool metTegen(const A& a) {
    return a[2] != "0";
}
bool metRelatie(const A& a) {
    return !leeg(a[4]) && a[4] != "0";
}
// An account's overview passes no journal kind (the invoice editor opened from it does).
bool rekening(const A& a, bool relatie) {
    return leeg(a[1]) && metRelatie(a) == relatie;
}

// A relation's own lines: the lines that move its kind's collective account (the item walk's
// rule). Written as a set of kinds first, so that the index on relation kind and number serves
// the lookup.
#define EIGEN_REGELS(soort) OPENPOSTEN_ITEMREGELS(soort)

// What the item walk reads of a line: the item lists of all relations read hundreds of thousands
// of lines, and their sort carries only these columns.
#define POSTEN_KOLOMMEN                                                                                      \
    "TABELB.FAKTUUR, TABELB.RELAT, TABELB.DB_SOORT, TABELB.BEDRAG, TABELB.DATUM, TABELB.S, TABELB.OMSCHRIJV, " \
    "TABELB.REGEL, TABELB.SUBADMIN, TABELB.BTW_BEDRAG"

// What an account's or a cost centre's overview reads of a line (MutatieOverzicht::Lees): the
// overviews list up to every line of the year, and their sort carries only these columns.
#define OVERZICHT_KOLOMMEN                                                                                   \
    "TABELB.S, TABELB.REGEL, TABELB.RELAT, TABELB.FAKTUUR, TABELB.DATUM, TABELB.BEDRAG, TABELB.OMSCHRIJV, "  \
    "TABELB.DB_SOORT, TABELB.REKEN, TABELB.TEGEN_REKE, TABELB.BTW_REK, TABELB.BTW_BEDRAG"

// The lines of an account: booked on it, against it or as its VAT.
#define OP_REKENING "(TABELB.REKEN=:rekening OR TABELB.TEGEN_REKE=:rekening OR TABELB.BTW_REK=:rekening)"
// An account's lines of one relation, per invoice.
#define VAN_RELATIE                                                                                          \
    "SELECT " OVERZICHT_KOLOMMEN " FROM TABELB WHERE " OP_REKENING                                          \
    " AND TABELB.Datum BETWEEN :van AND :tot AND TABELB.RELAT=:a4 "                                          \
    "AND (TABELB.SUBADMIN IN ('D','C','S') OR (TABELB.SUBADMIN='' AND TABELB.TEGEN_REKE<>0)) "               \
    "AND EXISTS (SELECT 1 FROM TABELC) ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL, TABELB.Datum"

// clang-format off
const Rij rijen[] = {
    // --- "menuknop1": the journal and invoice screens; the invoice journal (A1 "F") ---------------
    {1, "menuknop1", [](const A& a) { return factuur(a) && leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.SUBADMIN='D' AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    {2, "menuknop1", [](const A& a) { return factuur(a) && metTegen(a) && leeg(a[3]) && !leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.SUBADMIN='D' AND TABELB.FAKTUUR=:factuur AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    {3, "menuknop1", [](const A& a) { return factuur(a) && metTegen(a) && a[3] == "F" && leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    {4, "menuknop1", [](const A& a) { return factuur(a) && metTegen(a) && a[3] == "F" && !leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=:factuur AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    {5, "menuknop1", [](const A& a) { return factuur(a) && !metTegen(a) && !leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.SUBADMIN='D' AND TABELB.FAKTUUR=:factuur ORDER BY TABELB.FAKTUUR"},
    // --- "menuknop1": the other journal kinds ------------------------------------------------------
    {6, "menuknop1", [](const A& a) { return a[1] != "F" && a[1] != "B" && !metTegen(a); }, "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.TEGEN_REKE=0 AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
    {7, "menuknop1", [](const A& a) { return a[1] != "F" && a[1] != "B" && metTegen(a); }, "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.TEGEN_REKE=:a2 AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
    {8, "menuknop1", [](const A& a) { return a[1] == "B"; }, "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.TEGEN_REKE=:a2 ORDER BY TABELB.REGEL"},
    {9, "menuknop1", [](const A& a) { return a[1] == "V" || a[1] == "I"; }, "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
    // --- "menuknop2": the journal overview ----------------------------------------------------------
    {10, "menuknop2", [](const A& a) { return a[1] == "B" || a[1] == "I" || a[1] == "V" || (a[1] == "N" && !metTegen(a)); },
     "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
    {11, "menuknop2", [](const A& a) { return a[1] == "N" && metTegen(a); }, "TABELB,TABELR",
     "SELECT %K FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND ((TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 "
     "AND TABELB.TEGEN_REKE=:a2) OR (TABELB.DB_SOORT='B' AND TABELB.REKEN=:a2)) "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
    {12, "menuknop2", [](const A& a) { return factuur(a); }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.REGEL"},
    // --- codes beginning "menuknop3": the mutation overviews and the mutation search ---------------
    {13, "menuknop3*", [](const A& a) { return factuur(a) && metTegen(a) && a[3] == "F" && !leeg(a[4]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=:factuur AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    {14, "menuknop33", [](const A&) { return true; }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.Datum"},
    {15, "menuknop33", [](const A& a) { return !leeg(a[4]); }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=:a4 AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.Datum"},
    // --- an account's overview: "menuknop31" by line, "menuknop32" by date; A0 the account, A4 the
    // relation of a collective account ("" or "0": none). A cost centre's: "menuknop75", A0 the
    // cost centre, A1 "2" by date, else by line. Each condition is served by an index. -------------
    {35, "menuknop31", [](const A& a) { return rekening(a, false); }, "TABELB",
     "SELECT " OVERZICHT_KOLOMMEN " FROM TABELB WHERE " OP_REKENING " AND TABELB.Datum BETWEEN :van AND :tot "
     "AND EXISTS (SELECT 1 FROM TABELC) ORDER BY TABELB.REGEL, TABELB.Datum, TABELB.DB_SOORT"},
    {36, "menuknop32", [](const A& a) { return rekening(a, false); }, "TABELB",
     "SELECT " OVERZICHT_KOLOMMEN " FROM TABELB WHERE " OP_REKENING " AND TABELB.Datum BETWEEN :van AND :tot "
     "AND EXISTS (SELECT 1 FROM TABELC) ORDER BY TABELB.Datum, TABELB.DB_SOORT, TABELB.REGEL"},
    {37, "menuknop31", [](const A& a) { return rekening(a, true); }, "TABELB", VAN_RELATIE},
    {38, "menuknop32", [](const A& a) { return rekening(a, true); }, "TABELB", VAN_RELATIE},
    {39, "menuknop75", [](const A& a) { return a[1] != "2"; }, "TABELB",
     "SELECT " OVERZICHT_KOLOMMEN " FROM TABELB WHERE TABELB.KOSTPLAATS=:kostenplaats AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.REGEL"},
    {40, "menuknop75", [](const A& a) { return a[1] == "2"; }, "TABELB",
     "SELECT " OVERZICHT_KOLOMMEN " FROM TABELB WHERE TABELB.KOSTPLAATS=:kostenplaats AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.Datum, TABELB.REGEL"},
    // --- the relation modes: from the start of the bookings to the end of the booking period -------
    {16, "menuknop512", [](const A&) { return true; }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELB.RELAT=TABELD.NUM AND TABELB.DB_Soort<>'I' AND" EIGEN_REGELS("D")
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL"},
    {17, "menuknop522", [](const A&) { return true; }, "TABELB,TABELI",
     "SELECT %K FROM TABELB, TABELI WHERE TABELB.RELAT=TABELI.NUM AND TABELB.DB_Soort<>'V' AND" EIGEN_REGELS("C")
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL"},
    {18, "menuknop532", [](const A&) { return true; }, "TABELB,TABELS",
     "SELECT %K FROM TABELB, TABELS WHERE TABELB.RELAT=TABELS.NUM AND TABELB.SubAdmin='S' "
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL"},
    {19, "menuknop513", [](const A&) { return true; }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELB.RELAT=TABELD.NUM AND TABELB.DB_Soort<>'I' AND" EIGEN_REGELS("D")
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL"},
    {20, "menuknop523", [](const A&) { return true; }, "TABELB,TABELI",
     "SELECT %K FROM TABELB, TABELI WHERE TABELB.RELAT=TABELI.NUM AND TABELB.DB_Soort<>'V' AND" EIGEN_REGELS("C")
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot "
     "ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort, TABELB.REGEL"},
    {21, "menuknop533", [](const A&) { return true; }, "TABELB,TABELS",
     "SELECT %K FROM TABELB, TABELS WHERE TABELB.RELAT=TABELS.NUM AND TABELB.SubAdmin='S' "
     "AND TABELB.Relat=:relatie AND TABELB.Datum BETWEEN :begin AND :tot ORDER BY TABELB.FAKTUUR, TABELB.DB_Soort"},
    // Every item line of a kind to the end of the booking period, in the table's order: the screens
    // sort them in memory (OpenPosten::VoerInVolgorde), which costs less than SQLite's sort of every
    // line, and a walk of the date index would fetch each line out of the file's order.
    {22, "menuknop514", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.DB_Soort<>'I' AND" EIGEN_REGELS("D")
     "AND TABELB.Datum BETWEEN :begin AND :tot"},
    {23, "menuknop524", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.DB_Soort<>'V' AND" EIGEN_REGELS("C")
     "AND TABELB.Datum BETWEEN :begin AND :tot"},
    {24, "menuknop534", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.SubAdmin='S' AND TABELB.Relat<>0 "
     "AND TABELB.Datum BETWEEN :begin AND :tot"},
    // The same of the relations the relation table holds.
    {25, "menuknop515", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.DB_Soort<>'I' AND" EIGEN_REGELS("D")
     "AND TABELB.Relat IN (SELECT TABELD.NUM FROM TABELD) AND TABELB.Datum BETWEEN :begin AND :tot"},
    {26, "menuknop525", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.DB_Soort<>'V' AND" EIGEN_REGELS("C")
     "AND TABELB.Relat IN (SELECT TABELI.NUM FROM TABELI) AND TABELB.Datum BETWEEN :begin AND :tot"},
    {27, "menuknop535", [](const A&) { return true; }, "TABELB",
     "SELECT " POSTEN_KOLOMMEN " FROM TABELB NOT INDEXED WHERE TABELB.SubAdmin='S' "
     "AND TABELB.Relat IN (SELECT TABELS.NUM FROM TABELS) AND TABELB.Datum BETWEEN :begin AND :tot"},
    // --- "menuknop61": viewing and printing invoices -----------------------------------------------
    {28, "menuknop61", [](const A& a) { return leeg(a[2]) && leeg(a[3]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.DB_SOORT='F' AND TABELB.SUBADMIN='D' "
     "AND TABELB.Datum BETWEEN :begin AND :tot AND TABELB.DICHT=0 ORDER BY TABELB.FAKTUUR"},
    {29, "menuknop61", [](const A& a) { return !leeg(a[2]); }, "TABELB,TABELD",
     "SELECT %K FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.DB_SOORT='F' AND TABELB.SUBADMIN='F' "
     "AND TABELB.FAKTUUR=:factuur AND TABELB.Datum BETWEEN :begin AND :tot AND TABELB.DICHT=0 ORDER BY TABELB.FAKTUUR"},
    // --- "menuknop62": dunning; a line is due when its date plus the debtor's term lies before today
    {30, "menuknop62", [](const A&) { return true; }, nullptr,
     "SELECT TABELD.C_AANMANEN, sum(TABELB.Bedrag) AS totaal, TABELB.Relat AS relat, TABELD.sleutel_1, TABELD.naam, "
     "TABELD.adres, TABELD.pc, TABELD.plaats FROM TABELB, TABELD WHERE TABELD.C_AANMANEN='J' AND" EIGEN_REGELS("D")
     "AND julianday(TABELB.Datum) + TABELD.BET_TERMIJ < julianday(:vandaag) AND TABELB.RELAT=TABELD.NUM "
     "GROUP BY TABELB.Relat, TABELD.naam, TABELD.sleutel_1, TABELD.adres, TABELD.pc, TABELD.plaats, TABELD.C_AANMANEN "
     "ORDER BY TABELB.Relat"},
    // --- "menuknop65": the invoice check --------------------------------------------------------------
    // Every line, whatever its date, of the invoices the check found out of balance
    // (RekeningControle::ControleerFacturen keeps their numbers in temp.ControleFacturen).
    {31, "menuknop65", [](const A& a) { return leeg(a[3]); }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.S=:a0 AND TABELB.DB_SOORT='F' "
     "AND TABELB.FAKTUUR IN (SELECT Faktuur FROM temp.ControleFacturen) ORDER BY TABELB.FAKTUUR, TABELB.REGEL"},
    {32, "menuknop65", [](const A& a) { return metTegen(a) && a[3] == "F" && !leeg(a[4]); }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.S=:a0 AND TABELB.DB_SOORT='F' AND TABELB.SUBADMIN='F' "
     "AND TABELB.FAKTUUR=:factuur AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
    // --- "menuknop101": printing journals ----------------------------------------------------------
    {33, "menuknop101", [](const A& a) { return leeg(a[2]); }, "TABELB",
     "SELECT %K FROM TABELB WHERE TABELB.S=:a0 AND TABELB.DB_SOORT=:a1 AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.REGEL"},
    {34, "menuknop101", [](const A& a) { return !leeg(a[2]); }, "TABELB",
     "SELECT %K FROM TABELB WHERE ((TABELB.S=:a0 AND TABELB.DB_SOORT=:a1) OR (TABELB.DB_SOORT='B' AND TABELB.REKEN=:a2)) "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.REGEL"},
};
// clang-format on

#undef EIGEN_REGELS
#undef POSTEN_KOLOMMEN
#undef OVERZICHT_KOLOMMEN
#undef OP_REKENING
#undef VAN_RELATIE

bool past(const char* menuKnop, const QString& code) {
    const QString k = QString::fromLatin1(menuKnop);
    if (k.endsWith('*')) return code.startsWith(k.chopped(1));
    return code == k;
}

// The result columns of the dunning row, typed as their table columns (the total as an amount).
const platform::Table& aanmaanKolommen() {
    static const platform::Table t = [] {
        platform::Table r;
        const platform::Table& d = *AdminSchema::Tabel("TABELD");
        const platform::Table& b = *AdminSchema::Tabel("TABELB");
        r.columns.push_back(*d.column("c_aanmanen"));
        platform::Column totaal = *b.column("Bedrag");
        totaal.name = "totaal";
        r.columns.push_back(totaal);
        r.columns.push_back(*b.column("Relat"));
        for (const char* k : {"sleutel_1", "naam", "adres", "pc", "plaats"})
            r.columns.push_back(*d.column(k));
        return r;
    }();
    return t;
}

} // namespace

std::span<const Rij> Tabel() {
    return rijen;
}

Selectie Kies(const QString& menuKnop, const Zoektermen& argumenten) {
    Zoektermen a = argumenten;
    a[0] = a[0].trimmed();
    Selectie s;
    const Rij* winnaar = nullptr;
    for (const Rij& r : rijen)
        if (past(r.menuKnop, menuKnop) && r.geldt(a)) winnaar = &r;
    if (!winnaar) return s;
    s.rij = winnaar->nummer;

    QString sql = QString::fromLatin1(winnaar->sql);
    if (winnaar->tabellen) {
        const auto& join = MutatieSql::Kolommen(QString::fromLatin1(winnaar->tabellen).split(','));
        sql.replace("%K", join.kolommen);
        s.kolommen = &join.resultaat;
    } else {
        s.kolommen = &aanmaanKolommen();
    }
    // The arguments: codes and kinds as text, the contra account and an invoice number in A4 as
    // numbers (a text that is none cannot select a line).
    auto eigen = [&](const QString& naam, QVariant& w, QString& fout) {
        if (naam == "a0" || naam == "a1") {
            w = a[naam == "a0" ? 0 : 1];
            return true;
        }
        if (naam == "rekening" || naam == "kostenplaats") {
            if (auto n = MutatieSql::Nummer(a[0]))
                w = *n;
            else
                fout = MutatieSql::GeenNummer(a[0], naam == "rekening" ? "rekeningnummer" : "kostenplaats");
            return true;
        }
        if (naam == "a2" || naam == "a4") {
            const int i = naam == "a2" ? 2 : 4;
            if (auto n = MutatieSql::Nummer(a[i]))
                w = *n;
            else
                fout = MutatieSql::GeenNummer(a[i], i == 2 ? "tegenrekening" : "factuurnummer");
            return true;
        }
        return false;
    };
    const auto o = MutatieSql::Maak(sql, eigen);
    s.sql = o.sql;
    s.params = o.params;
    s.fout = o.fout;
    return s;
}

} // namespace MutatieModi
