/*
 * Holds the table layout as data, together with the helpers that read or write a file according to
 * it. The column builders feed maakTabellen, Tabellen keeps its result for the whole run, and
 * Tabel hands out pointers into that list, which the column repair and the upgrade use directly.
 * Versie1 derives the starting layout from a current table. For the version, LeesVersie combines
 * the stored number with its declared type through IsOpslagVorm, and MoetAangepast compares the
 * resulting text with SchemaVersie. Column order matters throughout, because the upgrade rebuilds
 * a table whose columns stand in another order.
 */
#include "bookkeeping/admin/AdminSchema.h"

#include <QStringList>

using platform::ColType;
using platform::Column;
using platform::Table;

namespace AdminSchema {

namespace {

// Short builders in the type words of the layout: text(n) and char(n) are both text of at most
// n characters (no blank padding is stored; readers trim), number and single are doubles.
Column T(const char* n, int w) {
    return Column{n, ColType::Text, w};
}
Column M(const char* n) {
    return Column{n, ColType::Memo};
}
Column N(const char* n) {
    return Column{n, ColType::Real};
}
// Short, Integer, YesNo and Decimal all count as INTEGER when the upgrade compares a file with the
// layout. Changing a column from one of these to another therefore does not by itself trigger a
// rebuild, and the stored values stay as they are.
Column Sh(const char* n) {
    return Column{n, ColType::Short};
}
Column I(const char* n) {
    return Column{n, ColType::Integer};
}
// p is the total number of digits and s the number behind the point. The value is stored as an
// integer times 10 to the power s: with s = 2, 12.34 is kept as 1234.
Column D(const char* n, int p, int s) {
    return Column{n, ColType::Decimal, p, s};
}
// A yes/no column left out of an insert holds no, as the old engine gave it.
Column YN(const char* n) {
    return Column{n, ColType::YesNo, 0, 0, false};
}
Column Dt(const char* n) {
    return Column{n, ColType::Date};
}

// One column list shared by TABELD, TABELI and TABELS, so a change here alters all three. The
// upgrade relies on two widths: joined phone numbers are cut to 15 characters, and an old bank or
// giro number becomes "AA" plus 16 digits, exactly the 18 of iban_1 and iban_2.
std::vector<Column> relatieKolommen() {
    return {N("num"),
            T("init", 32),
            T("sleutel_1", 12),
            T("kont_pers1", 32),
            T("naam", 32),
            T("adres", 32),
            T("pc", 8),
            T("plaats", 25),
            T("pa", 32),
            T("pa_pc", 8),
            T("Pa_plaats", 25),
            T("telefoon", 15),
            T("telefax", 15),
            T("auto_tel", 15),
            T("pa_autotel", 15),
            T("kont_pers2", 32),
            T("giro", 18),
            T("bank", 18),
            M("opmerking"),
            T("btw_landco", 2),
            T("btw_reken", 5),
            T("btw_identi", 14),
            N("bet_termij"),
            T("c_aanmanen", 1),
            T("deb_btw", 1),
            T("deb_inclus", 1),
            N("deb_kortin"),
            N("deb_reken"),
            T("bank_naam", 25),
            T("bank_plaat", 25),
            T("pa_telefoon", 15),
            T("pa_telefax", 15),
            T("pa_afdruk", 1),
            T("bank_giro", 18),
            T("antwoordnr", 25),
            T("antwoordpc", 8),
            T("antwoordpl", 25),
            T("kamervkoop", 32),
            T("deb_pak_pa", 1),
            T("e_mail", 32),
            T("internet", 32),
            T("deb_taal", 3),
            T("deb_n_afdr", 1),
            T("deb_memo", 1),
            T("deb_g_rekr", 18),
            N("deb_g_perc"),
            YN("merk"),
            Dt("dat_eerste"),
            Dt("dat_wijzig"),
            T("iban_1", 18),
            T("iban_1_bic", 8),
            T("iban_2", 18),
            T("iban_2_bic", 8)};
}

// The caller supplies the amount column because that is the one difference between the two tables
// built from this list: TABELO keeps the amount as a double, TABELT as an exact decimal. Unlike
// TABELB, these lines have no VAT or KOSTPLAATS columns.
std::vector<Column> oudeBoekingKolommen(Column bedrag) {
    return {N("periode"),    T("S", 6),          T("DB_Soort", 1), N("Regel"),   N("Reken"),
            N("Tegen_REKE"), T("SubAdmin", 1),   N("Relat"),       N("Faktuur"), Dt("Datum"),
            bedrag,          T("Omschrijv", 30), N("Art_Nummer")};
}

// TABELR and TABELK share this list. With metKostplaats the extra column comes fourth, right after
// reken, and not at the end, so the two tables differ in position from there on; copying between
// them has to go by column name.
std::vector<Column> rekeningKolommen(bool metKostplaats) {
    std::vector<Column> c{D("bedrag", 12, 2), D("bedragv", 12, 2), N("reken")};
    if (metKostplaats) c.push_back(N("kostplaats"));
    const std::vector<Column> rest{T("tegen_reke", 1), T("naamrekeni", 30), T("soort", 1),    N("groep"),
                                   T("subadmin", 1),   N("beg_bal"),        N("per_deb"),     N("per_cre"),
                                   N("sal_deb"),       N("sal_cre"),        N("jar_deb"),     N("jar_cre"),
                                   T("btw_code", 1),   N("btwreken"),       T("plusofmin", 1)};
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

// Builds the list from nothing on each call; Tabellen calls it once. The names used here are also
// written out in the column repair and in the upgrade's phases, so a table added or renamed here
// needs its entry there too.
std::vector<Table> maakTabellen() {
    std::vector<Table> t;
    t.push_back(Table{"TABELA",
                      {D("versienum", 10, 2),
                       T("versie", 10),
                       T("Boekjaar", 10),
                       T("Boekja_van", 10),
                       T("Boekja_tot", 10),
                       T("Bedrijf", 40),
                       T("Adres", 40),
                       T("PostCode", 7),
                       T("WoonPlaats", 40),
                       T("Postbus", 40),
                       T("PB_Adres", 40),
                       T("PB_PostCo", 7),
                       T("PB_Plaats", 40),
                       T("telefoon", 15),
                       T("telefax", 15),
                       T("NUM_KVK", 20),
                       T("bankrek", 18),
                       T("postbank", 18),
                       N("controsal"),
                       YN("updatesal"),
                       Sh("positie"),
                       T("nummersopfactuur", 1),
                       T("kostplaats", 1),
                       YN("logoperiode"),
                       YN("logofactuur"),
                       YN("logoaanmaning"),
                       YN("logodagboek"),
                       YN("logogrootboek"),
                       YN("logosaldivdrekeningen"),
                       YN("logoopenposten"),
                       YN("UpdateMut"),
                       YN("UpdateSoor"),
                       YN("UpdateDel"),
                       YN("UpdateFakt"),
                       YN("MVorig"),
                       YN("BTW"),
                       N("S"),
                       Dt("Datum"),
                       T("Afsluiting", 8),
                       N("Rekeningen"),
                       N("Regels"),
                       T("Drive_Lett", 1),
                       T("Deb_taal", 3),
                       N("Deb_Dagen"),
                       T("Deb_Aanmaa", 1),
                       T("Deb_BTW", 1),
                       T("Deb_inclus", 1),
                       N("Deb_Kortin"),
                       T("Deb_Pak_pa", 1),
                       T("Deb_N_Afdr", 1),
                       N("Cre_dagen"),
                       T("Cre_Aanmaa", 1),
                       N("Sub_dagen"),
                       T("Sub_Aanmaa", 1),
                       T("Deb_Memo", 1),
                       T("Cre_Memo", 1),
                       T("Sub_Memo", 1),
                       T("Deb_G_RekR", 18),
                       N("Deb_G_Perc"),
                       T("Valuta_Def", 3),
                       T("Valuta_1", 3),
                       T("Valuta_2", 3),
                       N("Valuta_Krs"),
                       T("Euro_Conv", 1),
                       N("Last_DebNr"),
                       N("Last_CreNr"),
                       N("Last_SubNr"),
                       N("Last_ArtNr"),
                       T("Last_TB_01", 6),
                       T("Last_TB_02", 6),
                       T("BTW_Nummer", 15),
                       T("VanDatum", 10),
                       T("TotDatum", 10),
                       N("Periode"),
                       T("Wachtwoord", 10),
                       N("DebBTWRek"),
                       N("CREBTWRek"),
                       N("SUBBTWRek"),
                       T("VroegsteDatum", 10),
                       YN("toonalleboekingen"),
                       YN("bbalansberekend"),
                       // the eighth logo switch (VAT overviews), kept like the other seven
                       YN("logobtwoverzichten")},
                      {}});
    // Booking lines: the indexes serve the lookups by line, account, invoice, journal, date,
    // relation and article; none is unique, so renumbering with Regel = Regel + 1 works.
    t.push_back(Table{"TABELB",
                      {Sh("periode"), T("S", 8), T("DB_Soort", 1), N("Regel"), N("Reken"), N("Tegen_REKE"),
                       T("SubAdmin", 1), N("Relat"), N("Faktuur"), Dt("Datum"), D("Bedrag", 12, 2),
                       T("Omschrijv", 30), N("Art_Nummer"), Sh("BTW_CODE"), N("BTW_REK"),
                       D("BTW_BEDRAG", 12, 2), N("KOSTPLAATS"), YN("DICHT")},
                      {{"indxTABELB_Regel", {"Regel"}},
                       {"indxTABELB_Reken", {"Reken"}},
                       {"indxTABELB_Faktuur", {"Faktuur"}},
                       {"indxTABELB_Dagboek", {"S", "DB_Soort"}},
                       {"indxTABELB_Datum", {"Datum"}},
                       {"indxTABELB_Relatie", {"SubAdmin", "Relat"}},
                       {"indxTABELB_Artikel", {"Art_Nummer"}},
                       {"indxTABELB_TegenReken", {"Tegen_REKE"}},
                       {"indxTABELB_BTWRek", {"BTW_REK"}},
                       {"indxTABELB_Kostplaats", {"KOSTPLAATS"}}}});
    // The upgrade matches boek with the S column of the booking lines to find a journal's contra
    // account, which is why both are 8 wide.
    t.push_back(Table{"TABELC",
                      {T("boek", 8), N("Boekbedrag"), Dt("Datum"), N("Tegenreken"), N("BoekPeriod"),
                       T("DB_Soort", 1), T("Bank_Reken", 18), Dt("Bank_Datum"), T("Bank_Drive", 1),
                       T("Bank_Pad", 254), T("BANKFORMAT", 50), T("DB_Doc_Nr", 1), N("Regels")},
                      {}});
    t.push_back(Table{"TABELD", relatieKolommen(), {}});
    t.push_back(Table{"TABELE",
                      {N("art_groep"), T("art_gr_naa", 30), N("art_gr_bt0"), N("art_gr_bt1"), N("art_gr_bt2"),
                       N("art_gr_bt5"), N("art_gr_bt6")},
                      {}});
    t.push_back(Table{"TABELF",
                      {N("art_nummer"), T("art_naamko", 12), T("art_naamla", 30), N("art_vrkpry"),
                       N("art_vrkbtw"), T("art_vrkeen", 6), N("art_groep"), YN("merk")},
                      {}});
    t.push_back(Table{"TABELG", {T("reken_soor", 1), N("groep_num"), T("groep_naam", 30)}, {}});
    // When the upgrade has to create this table, it also fills it with the line numbers 1 to 75.
    t.push_back(Table{"TABELH", {N("regelnummer"), T("regeltekst", 74), T("linksofrechts", 1)}, {}});
    t.push_back(Table{"TABELI", relatieKolommen(), {}});
    t.push_back(Table{"TABELJ", {I("KPCode"), T("KPtekst", 32)}, {}});
    t.push_back(Table{"TABELO", oudeBoekingKolommen(N("Bedrag")), {}});
    // The index says REKEN and the column reken; SQLite ignores letter case in names, so they are
    // the same column.
    t.push_back(Table{"TABELR", rekeningKolommen(false), {{"indxReken", {"REKEN"}}}});
    t.push_back(Table{"TABELS", relatieKolommen(), {}});
    t.push_back(Table{"TABELT", oudeBoekingKolommen(D("Bedrag", 12, 2)), {}});
    std::vector<Column> btw{N("BTW_ID"), N("BTW_REK")};
    // Adds BTW_PERC1 to BTW_PERC13 in rising order. The thirteenth must stay last, since Versie1
    // removes it by position, and the upgrade takes its absence as the mark of an older VAT table.
    for (int i = 1; i <= 13; ++i)
        btw.push_back(Column{QStringLiteral("BTW_PERC%1").arg(i), ColType::Real});
    t.push_back(Table{"TABELW", btw, {}});
    // The statements' working copy of the chart, made after the accounts (with one column more).
    t.push_back(Table{"TABELK", rekeningKolommen(true), {}});
    return t;
}

} // namespace

// The static list is built on the first call and never changes afterwards, so references and
// pointers into it stay valid for the rest of the run.
const std::vector<Table>& Tabellen() {
    static const std::vector<Table> tabellen = maakTabellen();
    return tabellen;
}

// A plain search through some fifteen tables. Several callers dereference the result without a
// test, so they may pass only names that are in the layout.
const Table* Tabel(const QString& naam) {
    for (const auto& t : Tabellen())
        if (t.name.compare(naam, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// Works on a copy, so the shared current layout is untouched. Tables other than TABELW, TABELR and
// TABELK come back unchanged, and the names are compared here with letter case.
Table Versie1(const Table& huidig) {
    Table t = huidig;
    if (t.name == "TABELW") {
        t.columns.pop_back(); // BTW_PERC13 comes with the upgrade
    } else if (t.name == "TABELR" || t.name == "TABELK") {
        // Version 1 keeps the account totals as plain numbers; the upgrade makes them exact.
        for (auto& c : t.columns)
            if (c.name == "bedrag" || c.name == "bedragv") c = Column{c.name, ColType::Real};
    }
    return t;
}

QString Id(const QString& naam) {
    return platform::Schema::QuoteName(naam);
}

// Names, question marks and parameters grow in step, so each value lands in its own column.
// Columns that are not named are left to the table's defaults. The list must name at least one
// column, because SQLite does not accept an empty column list.
bool VoegRijToe(platform::Database& db, const Table& t,
                const std::vector<std::pair<QString, QVariant>>& waarden) {
    QStringList namen, vragen;
    QVariantList params;
    for (const auto& [naam, waarde] : waarden) {
        // A known column is written with the layout's spelling and its value converted. An unknown
        // one, such as an extra column kept from an old file, goes in under the given name with
        // its value as it is.
        const Column* c = t.column(naam);
        namen << Id(c ? c->name : naam);
        vragen << "?";
        if (!c) {
            params << waarde;
            continue;
        }
        platform::Schema::Stored s = platform::Schema::ToStorage(*c, waarde);
        // A value that does not fit its column stops here, before any SQL is run, and the reason
        // goes to the connection.
        if (!s) return db.Refuse(s.error);
        params << s.value;
    }
    return db.Exec(
        "INSERT INTO " + Id(t.name) + " (" + namen.join(",") + ") VALUES (" + vragen.join(",") + ")", params);
}

// A table that does not exist gives an empty list, which the upgrade takes as the sign to create
// it. The types are put in upper case because IsOpslagVorm and the upgrade compare them with
// letter case.
std::vector<std::pair<QString, QString>> KolomTypen(platform::Database& db, const QString& tabel) {
    std::vector<std::pair<QString, QString>> out;
    auto q = db.Query("SELECT name, type FROM pragma_table_info(?)", {tabel});
    if (q)
        while (q->next())
            out.emplace_back(q->value(0).toString(), q->value(1).toString().toUpper());
    return out;
}

// Expects the type in upper case. INTEGER and INT pass; REAL, NUMERIC and an empty type do not.
bool IsOpslagVorm(const QString& gedeclareerdType) {
    return gedeclareerdType.startsWith("INT");
}

QString LeesVersie(platform::Database& db) {
    // The value, and from the same statement its column's declared type, which says whether it
    // is stored scaled (the settings table has some eighty columns; only this one's type
    // matters). Kept on the connection: a start reads the version three times.
    auto q = db.QueryKept(QStringLiteral("SELECT versienum FROM TABELA LIMIT 1"));
    if (!q || !q->next()) return {};
    const QVariant v = q->value(0);
    // The type has to be read before the reset below ends the use of this row.
    const bool geschaald = IsOpslagVorm(q->columnType(0).toUpper());
    q.reset();
    if (v.isNull()) return {};
    bool ok = false;
    double d = v.toDouble(&ok);
    // A version that does not read as a number is returned as its own text, without surrounding
    // blanks.
    if (!ok) return v.toString().trimmed();
    // A stored 100 becomes 1 and 2018122400 becomes 20181224; in a REAL column the number already
    // is the version.
    if (geschaald) d /= 100.0;
    // A whole number is written without decimals and any other with two, so 1 gives "1" and 1.5
    // gives "1.50". Without this, a whole version would not have the same text as SchemaVersie.
    return QString::number(d, 'f', d == static_cast<double>(static_cast<qint64>(d)) ? 0 : 2);
}

bool MoetAangepast(const QString& versie) {
    // The comparison goes character by character: "1" comes before "20181224" and needs the
    // upgrade, while an equal version does not. An empty text is replaced by "1", so a file
    // without a version is upgraded too.
    return (versie.isEmpty() ? QStringLiteral("1") : versie) < QString(SchemaVersie);
}

bool MoetAangepast(platform::Database& db) {
    return MoetAangepast(LeesVersie(db));
}

} // namespace AdminSchema
