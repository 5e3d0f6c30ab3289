// The revenue lists: one query per menu code over the booking period. List 80 counts the
// debtors' lines of the sales journals, the others the article lines of invoices (SUBADMIN 'F'),
// the article lists only those whose article exists and has a group other than 0.
#include "bookkeeping/admin/AdminSchema.h"
#include "bookkeeping/bookings/MutatieSql.h"
#include "bookkeeping/bookings/OmzetRegels.h"
#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/mutatieboeken.h"
#include "platform/RecordSet.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext.h"

#include <iterator>

using namespace module1ext;

namespace {

// Pairs a menu code with the joined, sorted statement that yields its list. OmzetPerKlant and Lees
// run that statement as it stands, one into a record set and the other through a cursor.
// LeesBronnen takes the same list apart: it reads the lines and the joined tables separately, by
// the matching entry in bronnen. A change to a condition here therefore has to be made in that
// entry too, or the two routes select different lines.
struct Lijst {
    const char* menuKnop;
    // Has to carry :van and :tot, which MutatieSql::Maak handles before the statement runs;
    // BETWEEN includes both end dates.
    const char* sql;
};

// clang-format off
const Lijst lijsten[] = {
    {"menuknop80",
     "SELECT TABELB.DB_SOORT, TABELD.NAAM, TABELD.ADRES, TABELD.PC, TABELD.PLAATS, TABELB.RELAT, TABELB.REKEN, TABELB.BEDRAG "
     "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.DB_SOORT='V' AND TABELB.SUBADMIN IN ('D','') "
     "AND (TABELB.SUBADMIN='D' OR TABELB.Tegen_REKE<>0) AND TABELB.BTW_REK<>TABELB.REKEN "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.RELAT"},
    {"menuknop81",
     "SELECT TABELD.NAAM, TABELD.ADRES, TABELD.PC, TABELD.PLAATS, TABELB.RELAT, TABELB.REKEN, TABELB.BEDRAG "
     "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.RELAT"},
    {"menuknop82",
     "SELECT TABELD.NAAM, TABELB.RELAT, TABELB.REKEN, TABELB.FAKTUUR, TABELB.DATUM, TABELB.BEDRAG "
     "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.RELAT, TABELB.FAKTUUR"},
    {"menuknop83",
     "SELECT TABELD.NAAM, TABELF.ART_NAAMLA, TABELB.RELAT, TABELB.REKEN, TABELB.ART_NUMMER, TABELB.BEDRAG "
     "FROM TABELB, TABELC, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELB.RELAT=TABELD.NUM "
     "AND TABELF.ART_GROEP<>0 AND TABELB.SUBADMIN='F' AND TABELB.S=TABELC.Boek "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.RELAT, TABELB.ART_NUMMER"},
    {"menuknop84",
     "SELECT TABELF.ART_NAAMLA, TABELF.ART_NAAMKO, TABELF.ART_GROEP, TABELB.RELAT, TABELB.REKEN, TABELB.FAKTUUR, "
     "TABELB.DATUM, TABELB.ART_NUMMER, TABELB.BEDRAG FROM TABELB, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER "
     "AND TABELF.ART_GROEP<>0 AND TABELB.SUBADMIN='F' AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.ART_NUMMER"},
    {"menuknop85",
     "SELECT TABELD.NAAM, TABELF.ART_NAAMLA, TABELF.ART_NAAMKO, TABELB.RELAT, TABELB.REKEN, TABELB.BEDRAG, TABELB.ART_NUMMER "
     "FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 "
     "AND TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.ART_NUMMER, TABELB.RELAT"},
    // 86 and 87 are sorted by all their group keys, so that the lines of one article and invoice
    // (and relation) come together however they were booked.
    {"menuknop86",
     "SELECT TABELD.NAAM, TABELF.ART_NAAMLA, TABELB.RELAT, TABELB.REKEN, TABELB.BEDRAG, TABELB.ART_NUMMER, TABELB.FAKTUUR "
     "FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 "
     "AND TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.ART_NUMMER, TABELB.FAKTUUR"},
    {"menuknop87",
     "SELECT TABELD.NAAM, TABELF.ART_NAAMLA, TABELB.RELAT, TABELB.REKEN, TABELB.BEDRAG, TABELB.ART_NUMMER, TABELB.FAKTUUR "
     "FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 "
     "AND TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.Datum BETWEEN :van AND :tot "
     "ORDER BY TABELB.ART_NUMMER, TABELB.RELAT, TABELB.FAKTUUR"},
    {"menuknop88",
     "SELECT TABELD.NAAM, TABELB.RELAT, TABELB.DATUM, TABELB.REKEN, TABELB.BEDRAG, TABELB.ART_NUMMER, TABELB.FAKTUUR "
     "FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND TABELB.SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN "
     "AND TABELB.Datum BETWEEN :van AND :tot ORDER BY TABELB.FAKTUUR"},
};
// clang-format on

// The result columns typed as the booking lines', the relations' and the articles' columns.
const platform::Table& kolommen() {
    // Built on the first call and kept for the rest of the run, so the address that callers pass
    // on stays valid.
    static const platform::Table t = [] {
        platform::Table r;
        // The order matters: a column name is added once, so for a name that occurs in several
        // tables the booking line's type goes before the relation's, and that before the
        // article's.
        for (const char* naam : {"TABELB", "TABELD", "TABELF"})
            for (const auto& c : AdminSchema::Tabel(naam)->columns)
                if (!r.column(c.name)) r.columns.push_back(c);
        return r;
    }();
    return t;
}

} // namespace

namespace {

// The revenue list's statement; nullopt after saying why there is none.
std::optional<std::pair<QString, QVariantList>> omzetOpdracht() {
    // The callers dereference DatabaseVerbinding without a test of their own once they have a
    // result, so this check has to stay first.
    if (!DatabaseVerbinding) return std::nullopt;
    auto& db = *DatabaseVerbinding;
    const QVariant journaals = db.Scalar("SELECT count(*) FROM TABELC WHERE DB_SOORT='F'");
    // A count gives a row even for an empty table, so an invalid value means that the query
    // failed, not that there are no journals.
    if (!journaals.isValid()) return std::nullopt;
    // This comes before the list is chosen and so holds for list 80 as well, although that one
    // selects lines of kind 'V'.
    if (journaals.toLongLong() == 0) {
        GroeneMededeling("Er zijn geen gegevens van het soort 'F' aanwezig.");
        return std::nullopt;
    }
    const char* sql = nullptr;
    for (size_t i = 0; i < std::size(lijsten); ++i)
        if (HuidigeMenuKnop == QLatin1String(lijsten[i].menuKnop)) sql = lijsten[i].sql;
    // A menu code without an entry in lijsten gives no statement and no message from here.
    if (!sql) return std::nullopt;
    const auto o = MutatieSql::Maak(QString::fromLatin1(sql));
    if (!o.ok()) {
        db.Refuse(o.fout);
        return std::nullopt;
    }
    return std::pair{o.sql, o.params};
}

} // namespace

// Gives a null pointer when there is no statement to run; omzetOpdracht has by then dealt with the
// message.
std::shared_ptr<platform::RecordSet> mutatieboeken::OmzetPerKlant() {
    const auto o = omzetOpdracht();
    return o ? leesAlles(o->first, o->second, &kolommen()) : nullptr;
}

namespace {

// Per list: the columns of the line it uses (the row's number first), the conditions its statement
// sets on the line table, and which tables it joins.
struct Bron {
    const char* menuKnop;
    const char* kolommen;
    // Put in front of "AND Datum BETWEEN", so an OR in it needs its own parentheses, as in list
    // 80: AND binds tighter, and without them one branch would escape the period. The group
    // condition on articles is not here but in the article query of LeesBronnen.
    const char* waar;
    // A table whose flag is false is not read at all. List 84, for example, shows no relation and
    // reads only lines and articles, while only list 83 also needs the journals.
    bool relaties, artikelen, dagboeken;
};
// clang-format off
const Bron bronnen[] = {
    {"menuknop80", "ROWID, RELAT, BEDRAG",
     "DB_SOORT='V' AND SUBADMIN IN ('D','') AND (SUBADMIN='D' OR Tegen_REKE<>0) AND BTW_REK<>REKEN", true, false, false},
    {"menuknop81", "ROWID, RELAT, BEDRAG", "SUBADMIN='F' AND BTW_REK<>REKEN", true, false, false},
    {"menuknop82", "ROWID, RELAT, FAKTUUR, DATUM, BEDRAG", "SUBADMIN='F' AND BTW_REK<>REKEN", true, false, false},
    {"menuknop83", "ROWID, RELAT, ART_NUMMER, S, BEDRAG", "SUBADMIN='F'", true, true, true},
    {"menuknop84", "ROWID, ART_NUMMER, BEDRAG", "SUBADMIN='F'", false, true, false},
    {"menuknop85", "ROWID, RELAT, ART_NUMMER, BEDRAG", "SUBADMIN='F'", true, true, false},
    {"menuknop86", "ROWID, RELAT, FAKTUUR, ART_NUMMER, BEDRAG", "SUBADMIN='F'", true, true, false},
    {"menuknop87", "ROWID, RELAT, FAKTUUR, ART_NUMMER, BEDRAG", "SUBADMIN='F'", true, true, false},
    {"menuknop88", "ROWID, RELAT, FAKTUUR, DATUM, BEDRAG", "SUBADMIN='F' AND BTW_REK<>REKEN", true, false, false},
};
// clang-format on

std::unique_ptr<platform::Cursor> leesTabel(const QString& sql, const char* tabel) {
    // Reads the table without parameters and types the result by that table's own schema. A cursor
    // that is not Ok is dropped here, so callers need only test for null.
    auto c = std::make_unique<platform::Cursor>(*DatabaseVerbinding, sql, QVariantList{},
                                                AdminSchema::Tabel(QString::fromLatin1(tabel)));
    return c->Ok() ? std::move(c) : nullptr;
}

} // namespace

std::optional<OmzetRegels::Bronnen> OmzetRegels::LeesBronnen() {
    // Called for its checks and messages only; the joined statement it returns is not used. After
    // it the connection is known to be set and the menu code to be in lijsten.
    if (!omzetOpdracht()) return std::nullopt;
    const Bron* b = nullptr;
    for (const Bron& x : bronnen)
        if (HuidigeMenuKnop == QLatin1String(x.menuKnop)) b = &x;
    // A code needs an entry in both tables: one that is only in lijsten works through Lees but
    // ends here.
    if (!b) return std::nullopt;
    auto& db = *DatabaseVerbinding;
    // A period that spans a good part of the booked dates is read in one pass over the table, in
    // the file's order; walking an index fetches each line out of that order.
    const auto van = MutatieSql::IsoDatum(BoekingsPeriodeVan), tot = MutatieSql::IsoDatum(BoekingsPeriodeTot);
    // Chooses only how the table is read, not which lines come out. The test on van and tot guards
    // the dereferences; if either is missing, the choice of an index is left to the database.
    const bool heel = van && tot &&
                      PeriodeCijfers::LeesHeleTabel(db, QDate::fromString(*van, Qt::ISODate),
                                                    QDate::fromString(*tot, Qt::ISODate));
    // For list 81 without the full pass this becomes SELECT ROWID, RELAT, BEDRAG FROM TABELB WHERE
    // SUBADMIN='F' AND BTW_REK<>REKEN AND Datum BETWEEN :van AND :tot. NOT INDEXED is SQLite's way
    // to forbid an index for this table. There is no ORDER BY, so unlike with Lees the lines of
    // one relation or article need not come together.
    const auto o = MutatieSql::Maak(
        QStringLiteral("SELECT %1 FROM TABELB %2 WHERE %3 AND Datum BETWEEN :van AND :tot")
            .arg(QString::fromLatin1(b->kolommen), heel ? QStringLiteral("NOT INDEXED") : QString(),
                 QString::fromLatin1(b->waar)));
    if (!o.ok()) {
        db.Refuse(o.fout);
        return std::nullopt;
    }
    Bronnen uit;
    uit.regels = std::make_unique<platform::Cursor>(db, o.sql, o.params, AdminSchema::Tabel("TABELB"));
    if (!uit.regels->Ok()) return std::nullopt;
    // The assignment sits inside the condition: the flag is tested first, so the table is opened
    // only when the list uses it, and a failed read ends the whole call instead of returning part
    // of the sources.
    if (b->relaties &&
        !(uit.relaties = leesTabel("SELECT NUM, NAAM, ADRES, PC, PLAATS FROM TABELD", "TABELD")))
        return std::nullopt;
    // Articles of group 0 are left out here, while their lines do come through the line query. In
    // the joined statement such a line drops out: if article 12 has group 0, its lines are in
    // regels but 12 is not in artikelen. A line without a partner here is thus one that the list
    // does not contain.
    if (b->artikelen &&
        !(uit.artikelen =
              leesTabel("SELECT ART_NUMMER, ART_GROEP, ART_NAAMKO, ART_NAAMLA FROM TABELF WHERE ART_GROEP<>0",
                        "TABELF")))
        return std::nullopt;
    // Only the key is read, because list 83 shows nothing of the journal and merely requires that
    // the line's S exists as a Boek.
    if (b->dagboeken && !(uit.dagboeken = leesTabel("SELECT BOEK FROM TABELC", "TABELC")))
        return std::nullopt;
    return uit;
}

// Gives the rows joined and in the list's order, one cursor for everything. Null stands both for
// no statement and for a cursor that could not be opened.
std::unique_ptr<platform::Cursor> OmzetRegels::Lees() {
    const auto o = omzetOpdracht();
    if (!o) return nullptr;
    auto c = std::make_unique<platform::Cursor>(*DatabaseVerbinding, o->first, o->second, &kolommen());
    return c->Ok() ? std::move(c) : nullptr;
}
