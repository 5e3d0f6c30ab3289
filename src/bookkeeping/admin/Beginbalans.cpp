#include "bookkeeping/admin/Beginbalans.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "bookkeeping/relations/OpenPosten.h"
#include "bookkeeping/relations/RelatieOpzoeken.h"
#include "shell/module1ext.h"

#include "platform/Datum.h"
#include "platform/Schema.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace BeginbalansOpbouw {

namespace {

using U = Uitkomst::Uitkomst;

// The open invoices of one kind in one grouped pass, written by relation and invoice (the
// grouping's own order, so no extra sort): per relation's invoice the remainder and the columns
// of its last line (SQLite takes the bare columns from the row of max(rowid), the
// only min/max of the query). A line counts with what it moves on the collective account (the
// items' share, so a combined booking counts turned). With an opening-balance line the invoice
// lines (kinds factuurkind 1 and 2) do not count: their sum is taken off the group's. The lines
// are read in one pass over the table, in the file's order, not through the relation index: the
// index's rows of the kind and of lines without kind cover most of the table, and fetching each
// of them by its row id jumps about the file, which cost more a line the larger the file (twice
// the time a line at 1,000,000 lines as at 200,000); the grouping sorts them either way. %1: the
// schema, %2: the share of a line, %3: the items' lines of the kind. Parameters in their order:
// soort, factuurkind 1, factuurkind 2, soort, verzamel, factuurkind 1, factuurkind 2.
const char* const OpenPostenSql = R"(
INSERT INTO temp.OpenPosten (soort, relat, faktuur, bedrag, reken, tegen, subadmin, datum, omschrijv, art,
                             kostplaats)
SELECT ?, relat, faktuur,
       CASE WHEN metB THEN alles - factuur ELSE alles END, reken, tegen, subadmin, datum, omschrijv, art, kostplaats
FROM (
  SELECT coalesce(Relat, 0) AS relat, coalesce(Faktuur, 0) AS faktuur, sum(coalesce(%2, 0)) AS alles,
         sum(CASE WHEN DB_Soort IN (?, ?) THEN coalesce(%2, 0) ELSE 0 END) AS factuur,
         total(DB_Soort = 'B') > 0 AS metB, max(rowid),
         coalesce(Reken, 0) AS reken, coalesce(Tegen_REKE, 0) AS tegen, coalesce(SubAdmin, '') AS subadmin,
         Datum AS datum, coalesce(Omschrijv, '') AS omschrijv, coalesce(Art_Nummer, 0) AS art,
         coalesce(KOSTPLAATS, 0) AS kostplaats
  FROM %1.TABELB NOT INDEXED
  WHERE (SubAdmin = ? OR (? <> 0 AND %3))
    AND DB_Soort IN ('B', 'N', ?, ?)
  GROUP BY coalesce(Relat, 0), coalesce(Faktuur, 0) ORDER BY coalesce(Relat, 0), coalesce(Faktuur, 0)))";

const char* const RegelKolommen =
    "periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, "
    "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT";

qint64 getal(const QVariant& v) {
    return v.isValid() && !v.isNull() ? static_cast<qint64>(v.toDouble()) : 0;
}

// The debtors' and creditors' collective accounts of the open administration's chart, in that
// order (RelatieOpzoeken::VerzamelRekening); nullopt when one is missing or, with `gelezen`
// false, when the chart could not be read.
std::optional<std::array<qint64, 2>> Verzamelrekeningen(platform::Database& db, bool& gelezen) {
    std::array<qint64, 2> verzamel{};
    for (int i = 0; i < 2; ++i) {
        const auto r = RelatieOpzoeken::VerzamelRekening(db, i == 0 ? QStringLiteral("D") : QStringLiteral("C"),
                                                         &gelezen);
        if (!r) return std::nullopt;
        verzamel[i] = r->nummer;
    }
    return verzamel;
}

// The statements that made the indexes of `tabel` in main, as the file holds them, after
// dropping those indexes (in the caller's transaction); nullopt when a statement failed. An
// empty table filled with many rows at once is written faster without its indexes, each made
// again afterwards in one sorted pass, than with every row put into each of them on its own.
std::optional<QStringList> ZonderIndexen(platform::Database& db, const QString& tabel) {
    QStringList namen, maak;
    {
        auto q = db.Query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND "
                                         "tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                          {tabel});
        if (!q) return std::nullopt;
        while (q->next()) {
            namen << q->value(0).toString();
            maak << q->value(1).toString();
        }
    }
    for (const QString& n : namen)
        if (!db.Exec("DROP INDEX main." + platform::Schema::QuoteName(n))) return std::nullopt;
    return maak;
}

// Makes again the indexes ZonderIndexen dropped, in their former order and by their own text.
bool IndexenTerug(platform::Database& db, const QStringList& maak) {
    for (const QString& sql : maak)
        if (!db.Exec(sql)) return false;
    return true;
}

// The lines, in the caller's transaction. `code`: the journal; `verzamel`: debtors', creditors'.
// They are gathered in a work table without indexes first and written to TABELB once, numbered
// and with their period: a new administration's line table has ten indexes, and numbering the
// written lines afterwards would rewrite each of them a second and a third time. Where the table
// already held lines of kind B, they are numbered together with the new ones, as before. An
// empty line table (a new administration) is written without its indexes, made again after the
// lines in the same transaction.
bool bouw(platform::Database& db, const QString& code, std::array<qint64, 2> verzamel, const QDate& datum,
          Uitkomst& u) {
    const QString dag = datum.toString(Qt::ISODate);
    const QString kolommen = QString::fromLatin1(RegelKolommen);
    if (!db.Exec("CREATE TEMP TABLE IF NOT EXISTS BeginbalansRegels (" + kolommen + ")") ||
        !db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansRegels")))
        return false;

    // The source's totals by the ledger computation's rules, over all its lines.
    const std::array<qint64, 2> bronVerzamel{
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM bron.TABELC WHERE DB_Soort = 'I' LIMIT 1"))),
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM bron.TABELC WHERE DB_Soort = 'V' LIMIT 1")))};
    if (!PeriodeCijfers::TotalenVan(db, QStringLiteral("bron"), QDate(1900, 1, 1), QDate(9999, 12, 31),
                                    bronVerzamel))
        return false;
    if (!db.Exec(
            "INSERT INTO temp.BeginbalansRegels (" + kolommen +
                ") SELECT 0, ?, 'B', 0, r.reken, 0, NULL, 0, 0, ?, t.bedrag, r.naamrekeni, 0, 0, 0, 0, 0, 0 "
                "FROM bron.TABELR r JOIN temp.PeriodeTotalen t ON t.rek = r.reken "
                "WHERE r.soort IN ('A', 'P') AND trim(coalesce(r.subadmin, '')) = '' AND t.bedrag <> 0 "
                "GROUP BY r.reken ORDER BY r.reken",
            {code, dag}))
        return false;

    // The open invoices of the debtors and then the creditors, each by relation and invoice (the
    // order VerzamelOpenPosten writes them in: no second sort of the whole lines).
    if (!VerzamelOpenPosten(db, QStringLiteral("bron"), QStringLiteral("D"), verzamel[0]) ||
        !VerzamelOpenPosten(db, QStringLiteral("bron"), QStringLiteral("C"), verzamel[1]))
        return false;
    for (const auto& [soort, rekening] : {std::pair{"D", verzamel[0]}, std::pair{"C", verzamel[1]}})
        if (!db.Exec(
                "INSERT INTO temp.BeginbalansRegels (" + kolommen +
                    ") SELECT 0, ?, 'B', 0, CASE WHEN trim(subadmin) = '' AND tegen <> 0 THEN ? ELSE reken "
                    "END, 0, soort, relat, faktuur, datum, bedrag, omschrijv, art, 0, 0, 0, kostplaats, 0 "
                    "FROM temp.OpenPosten WHERE bedrag <> 0 AND soort = ? ORDER BY rowid",
                {code, rekening, QString::fromLatin1(soort)}))
            return false;

    // One equity account throughout: the source's first of kind Q, else 1999.
    const QVariant q =
        db.Scalar(QStringLiteral("SELECT reken FROM bron.TABELR WHERE soort = 'Q' ORDER BY rowid LIMIT 1"));
    const qint64 vermogen = q.isValid() && !q.isNull() ? getal(q) : StandaardVermogen;
    const QVariant som = db.Scalar(
        QStringLiteral("SELECT sum(Bedrag) FROM temp.BeginbalansRegels WHERE Reken <> ?"), {vermogen});
    if (!som.isValid()) return false;
    if (som.isNull()) {
        u.uitkomst = U::Leeg; // nothing to carry over
        return true;
    }
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM main.TABELR WHERE reken = ?"), {vermogen})
                .toLongLong() == 0 &&
        !db.Exec(QStringLiteral("INSERT INTO main.TABELR (bedrag, bedragv, reken, naamrekeni, soort, groep) "
                                "VALUES (0, 0, ?, ?, 'Q', 19)"),
                 {vermogen, QString::fromLatin1(VermogenNaam)}))
        return false;
    if (!db.Exec("INSERT INTO temp.BeginbalansRegels (" + kolommen +
                     ") VALUES (0, ?, 'B', 0, ?, 0, NULL, 0, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
                 {code, vermogen, dag, -som.toLongLong(), QString::fromLatin1(VermogenNaam)}))
        return false;

    // Written in the order they were made, numbered as frmBoekhouding::HerNummeringRegels numbers
    // the lines of kind B, with the opening date's period; then the totals of the accounts that
    // have lines.
    const QVariant eerder = db.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.TABELB)"));
    if (!eerder.isValid()) return false;
    const QString naar = "INSERT INTO main.TABELB (" + kolommen + ") ";
    if (eerder.toLongLong() == 0) {
        // The numbers first, from a sort of the keys alone: a window function over the whole lines
        // sorted every line and then sorted them back into their order, four times the write. The
        // line ids are appended in numbering order to a table whose row number is the number (it
        // starts empty, so at 1), then keyed by id for the write (put in id order, each at the end
        // of that table: in numbering order every one went to another place of it, which grew
        // faster than the lines). Every made line is of kind B
        // with line number 0, so those two of the numbering's keys are left out of the sort (a
        // window function itself took three times this sort).
        QString velden = kolommen;
        velden.replace(QLatin1String("periode, "), QLatin1String("?, "))
            .replace(QLatin1String("Regel, "), QLatin1String("n.nr, "));
        const auto indexen = ZonderIndexen(db, QStringLiteral("TABELB"));
        if (!indexen ||
            !db.Exec(QStringLiteral(
                "CREATE TEMP TABLE IF NOT EXISTS BeginbalansNummers (id INTEGER PRIMARY KEY, nr INTEGER)")) ||
            !db.Exec(QStringLiteral(
                "CREATE TEMP TABLE IF NOT EXISTS BeginbalansVolgorde (nr INTEGER PRIMARY KEY, id INTEGER)")) ||
            !db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansNummers")) ||
            !db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansVolgorde")) ||
            !db.Exec(QStringLiteral(
                "INSERT INTO temp.BeginbalansVolgorde (id) SELECT rowid FROM temp.BeginbalansRegels ORDER BY "
                "Reken, Relat, Faktuur, rowid")) ||
            !db.Exec(QStringLiteral(
                "INSERT INTO temp.BeginbalansNummers (id, nr) SELECT id, nr FROM temp.BeginbalansVolgorde ORDER BY id")) ||
            !db.Exec(naar + "SELECT " + velden +
                         " FROM temp.BeginbalansRegels b JOIN temp.BeginbalansNummers n ON n.id = b.rowid "
                         "ORDER BY b.rowid",
                     {datum.month()}) ||
            !db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansNummers")) ||
            !db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansVolgorde")) ||
            !IndexenTerug(db, *indexen) ||
            !db.Exec(QStringLiteral(
                "UPDATE main.TABELR SET bedrag = s.som FROM (SELECT Reken, sum(Bedrag) AS som FROM "
                "temp.BeginbalansRegels GROUP BY Reken) s WHERE TABELR.reken = s.Reken")))
            return false;
    } else {
        const qint64 voor =
            getal(db.Scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM main.TABELB")));
        if (!db.Exec(naar + "SELECT " + kolommen + " FROM temp.BeginbalansRegels ORDER BY rowid") ||
            !frmBoekhouding::HerNummeringRegels() ||
            !db.Exec(QStringLiteral("UPDATE main.TABELB SET periode = ? WHERE rowid > ?"),
                     {datum.month(), voor}) ||
            !db.Exec(QStringLiteral(
                "UPDATE main.TABELR SET bedrag = (SELECT sum(b.Bedrag) FROM main.TABELB b "
                "WHERE b.Reken = TABELR.reken) WHERE reken IN (SELECT Reken FROM main.TABELB)")))
            return false;
    }
    u.regels = getal(db.Scalar(QStringLiteral("SELECT count(*) FROM temp.BeginbalansRegels")));
    if (!db.Exec(QStringLiteral("DELETE FROM temp.BeginbalansRegels"))) return false;
    u.uitkomst = U::Gemaakt;
    return true;
}

} // namespace

bool VerzamelOpenPosten(platform::Database& db, const QString& schema, const QString& soort,
                        qint64 verzamel) {
    Q_ASSERT(QRegularExpression(QStringLiteral("^[a-z]+$")).match(schema).hasMatch());
    const bool debiteur = soort == QLatin1String("D");
    const QString factuur1 = debiteur ? QStringLiteral("F") : QStringLiteral("I");
    const QString factuur2 = debiteur ? QStringLiteral("V") : QStringLiteral("I");
    return db.Exec(QStringLiteral(
               "CREATE TEMP TABLE IF NOT EXISTS OpenPosten (soort TEXT, relat INTEGER, faktuur INTEGER, "
               "bedrag INTEGER, reken INTEGER, tegen INTEGER, subadmin TEXT, datum TEXT, omschrijv TEXT, "
               "art INTEGER, kostplaats INTEGER)")) &&
           db.Exec(QStringLiteral("DELETE FROM temp.OpenPosten WHERE soort = ?"), {soort}) &&
           db.Exec(
               QString::fromLatin1(OpenPostenSql)
                   .arg(schema, OpenPosten::AandeelSql(QStringLiteral("TABELB")),
                        OpenPosten::ItemRegels(debiteur ? RelatieSoort::Debiteur : RelatieSoort::Crediteur,
                                               QStringLiteral("TABELB"), schema)),
               {soort, factuur1, factuur2, soort, verzamel, factuur1, factuur2});
}

Uitkomst Maak(platform::Database& doel, const QString& bronPad, const QDate& datum) {
    Uitkomst u;
    if (!doel.IsOpen()) {
        u.fout = QStringLiteral("de nieuwe administratie is niet geopend");
        return u;
    }
    // ATTACH would make an empty file where none is: the source must be there.
    if (bronPad.isEmpty() || !QFileInfo(bronPad).isFile()) {
        u.fout =
            QStringLiteral("de administratie %1 is niet gevonden").arg(QFileInfo(bronPad).completeBaseName());
        return u;
    }
    // The numbering is the home screen's routine, which works on the program's connection.
    if (&doel != module1ext::DatabaseVerbinding.get()) {
        u.fout = QStringLiteral("de nieuwe administratie is niet de geopende");
        return u;
    }
    const QVariant boek = doel.Scalar(
        QStringLiteral("SELECT trim(boek) FROM TABELC WHERE DB_Soort = 'B' ORDER BY rowid LIMIT 1"));
    if (!boek.isValid() || boek.isNull() || boek.toString().isEmpty()) {
        u.uitkomst = U::GeenDagboek;
        return u;
    }
    // A second build would add the whole opening balance again beside the first.
    const QVariant al =
        doel.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TABELB WHERE DB_Soort = 'B')"));
    if (!al.isValid()) {
        u.fout = doel.LastError();
        return u;
    }
    if (al.toLongLong() != 0) {
        u.uitkomst = U::AlAanwezig;
        return u;
    }
    bool gelezen = false;
    const auto verzamelrekeningen = Verzamelrekeningen(doel, gelezen);
    if (!verzamelrekeningen) {
        if (!gelezen) u.fout = doel.LastError();
        u.uitkomst = gelezen ? U::GeenVerzamelrekening : U::Mislukt;
        return u;
    }
    const std::array<qint64, 2> verzamel = *verzamelrekeningen;
    if (!doel.AttachReadOnly(bronPad, QStringLiteral("bron"))) {
        u.fout = doel.LastError();
        return u;
    }
    {
        platform::Transaction t(doel);
        const bool gelukt = t.Ok() && bouw(doel, boek.toString(), verzamel, datum, u);
        if (!gelukt) {
            u = Uitkomst{U::Mislukt, 0, doel.LastError()};
        } else if (u.uitkomst == U::Gemaakt && !t.Commit()) {
            u = Uitkomst{U::Mislukt, 0, doel.LastError()};
        }
        // Leeg: nothing is kept (the transaction rolls back on leaving).
    }
    doel.Exec(QStringLiteral("DETACH DATABASE bron"));
    if (u.uitkomst == U::Gemaakt) module1ext::ZetHuidigDagboek(0, boek.toString());
    return u;
}

namespace {

using H = Herbouw::Uitkomst;

// One relation kind's invoice groups, each with its open amount, the period a new line takes and
// the columns of its last line. %1: the selection, %2: the invoice sum A, %3: the payment sum P,
// %4: the open amount from a, p and the flags f (an F line), v (V), i (I), %5: the new period.
const char* const GroepenSql = R"(
INSERT INTO temp.HerbouwGroepen (relat, faktuur, bedrag, a, p, periode, regel, reken, datum, omschrijv, art,
                                 kostplaats)
SELECT relat, faktuur, %4, a, p, %5, regel, reken, datum, omschrijv, art, kostplaats FROM (
  SELECT coalesce(Relat, 0) AS relat, coalesce(Faktuur, 0) AS faktuur, %2 AS a, %3 AS p,
         max(DB_Soort = 'F') AS f, max(DB_Soort = 'V') AS v, max(DB_Soort = 'I') AS i, max(rowid),
         coalesce(periode, 0) AS periode, coalesce(Regel, 0) AS regel, coalesce(Reken, 0) AS reken, Datum AS datum,
         Omschrijv AS omschrijv, coalesce(Art_Nummer, 0) AS art, coalesce(KOSTPLAATS, 0) AS kostplaats
  FROM main.TABELB WHERE %1 AND Datum BETWEEN ? AND ?
  GROUP BY coalesce(Relat, 0), coalesce(Faktuur, 0) ORDER BY coalesce(Relat, 0), coalesce(Faktuur, 0)))";

const char* const ZonderSoort = "trim(coalesce(SubAdmin, '')) = ''";

struct Pas {
    QString soort;
    QString selectie;
    QString a;
    QString p;
    QString open;
    QString periode;
};

// A debtors' or creditors' pass: the relation's lines are its items' lines (the kind's own lines,
// combined bookings included: OpenPosten::ItemRegels), each counted with what it moves on the
// collective account (OpenPosten::Aandeel), so the open amount is the invoice's remainder there,
// signed as that account carries it. A: the invoice lines (F and V, or I), P: the payments (N).
Pas RelatiePas(RelatieSoort kind) {
    const bool deb = kind == RelatieSoort::Debiteur;
    const QString letter = deb ? QStringLiteral("D") : QStringLiteral("C");
    const QString aandeel = QStringLiteral("coalesce(") + OpenPosten::AandeelSql() + QStringLiteral(", 0)");
    const QString factuur = deb ? QStringLiteral("'F', 'V'") : QStringLiteral("'I'");
    return {letter,
            QStringLiteral("(TABELB.SubAdmin = '%1' OR %2) AND DB_Soort IN ('N', 'F', '%3')")
                .arg(letter, OpenPosten::ItemRegels(kind, QStringLiteral("TABELB"), QStringLiteral("main")),
                     deb ? QStringLiteral("V") : QStringLiteral("I")),
            QStringLiteral("sum(CASE WHEN DB_Soort IN (%1) THEN %2 ELSE 0 END)").arg(factuur, aandeel),
            QStringLiteral("sum(CASE WHEN DB_Soort = 'N' THEN %1 ELSE 0 END)").arg(aandeel),
            QStringLiteral("a + p"),
            deb ? QStringLiteral("CASE WHEN f OR v THEN 0 ELSE periode END")
                : QStringLiteral("CASE WHEN i THEN 0 ELSE periode END")};
}

const Pas SubAdministraties{"S",
                            "SubAdmin = 'S' AND DB_Soort IN ('N', 'F', 'I')",
                            "sum(CASE WHEN DB_Soort = 'F' THEN coalesce(Bedrag, 0) ELSE 0 END)",
                            "sum(CASE WHEN DB_Soort = 'N' THEN coalesce(Bedrag, 0) ELSE 0 END)",
                            "a + p",
                            "0"};

bool groepen(platform::Database& db, const Pas& pas, const QString& van, const QString& tot) {
    return db.Exec(QStringLiteral(
               "CREATE TEMP TABLE IF NOT EXISTS HerbouwGroepen (relat INTEGER, faktuur INTEGER, "
               "bedrag INTEGER, a INTEGER, p INTEGER, periode INTEGER, regel INTEGER, "
               "reken INTEGER, datum TEXT, omschrijv TEXT, art INTEGER, kostplaats INTEGER)")) &&
           db.Exec(QStringLiteral("DELETE FROM temp.HerbouwGroepen")) &&
           db.Exec(QString::fromLatin1(GroepenSql)
                       .arg(pas.selectie, pas.a, pas.p, pas.open, pas.periode),
                   {van, tot});
}

// The first opening-balance invoice of relation kind `soort` that no other line of its relation
// carries (with an amount), or 0. The other lines are the relation's items' lines, combined
// bookings included (OpenPosten::ItemRegels).
qint64 alleenInBeginbalans(platform::Database& db, RelatieSoort soort, bool& fout) {
    const QVariant v = db.Scalar(
        QStringLiteral(
            "SELECT coalesce((SELECT b.Faktuur FROM main.TABELB b WHERE b.DB_Soort = 'B' AND "
            "b.SubAdmin = ? AND coalesce(b.Relat, 0) <> 0 AND coalesce(b.Faktuur, 0) <> 0 AND NOT "
            "EXISTS (SELECT 1 FROM main.TABELB o WHERE o.DB_Soort <> 'B' AND (o.SubAdmin = b.SubAdmin OR %1) "
            "AND o.Relat = b.Relat AND o.Faktuur = b.Faktuur AND o.Bedrag IS NOT NULL) ORDER BY "
            "b.Relat, b.rowid LIMIT 1), 0)")
            .arg(OpenPosten::ItemRegels(soort, QStringLiteral("o"), QStringLiteral("main"))),
        {QString::fromLatin1(soort == RelatieSoort::Debiteur ? "D" : "C")});
    fout = !v.isValid();
    return getal(v);
}

// Steps after the checks, in the caller's transaction.
bool herbouw(platform::Database& db, int jaar, const QString& code, std::array<qint64, 2> verzamel,
             const QDate& periodeBegin, Herbouw& h) {
    const QString kolommen = QString::fromLatin1(RegelKolommen);
    const QString begin = QDate(jaar, 1, 1).toString(Qt::ISODate);
    const QString eindVorig = QDate(jaar - 1, 12, 31).toString(Qt::ISODate);
    const QString eind = QDate(jaar, 12, 31).toString(Qt::ISODate);
    const QString oudst = QStringLiteral("1900-01-01");
    const QString zonderSoort = QString::fromLatin1(ZonderSoort);

    // Previous-year amounts where none: the sum of the account's old opening-balance lines.
    if (!db.Exec(QStringLiteral(
            "UPDATE main.TABELR SET bedragv = s.som FROM (SELECT Reken, sum(coalesce(Bedrag, 0)) AS som FROM "
            "main.TABELB WHERE DB_Soort = 'B' GROUP BY Reken) s WHERE TABELR.reken = s.Reken AND "
            "coalesce(TABELR.bedragv, 0) = 0")))
        return false;

    // Balance-account lines; a normal journal's contra account less its lines before the year.
    if (!db.Exec("DELETE FROM main.TABELB WHERE DB_Soort = 'B' AND " + zonderSoort) ||
        !db.Exec(
            "INSERT INTO main.TABELB (" + kolommen +
                ") SELECT 0, ?, 'B', 0, reken, 0, NULL, 0, 0, ?, coalesce(bedragv, 0), naamrekeni, 0, 0, "
                "0, 0, 0, 0 FROM main.TABELR WHERE soort IN ('A', 'P') AND "
                "trim(coalesce(subadmin, '')) = '' GROUP BY reken ORDER BY reken",
            {code, begin}) ||
        !db.Exec("UPDATE main.TABELB SET Bedrag = Bedrag - s.som FROM (SELECT Tegen_REKE AS tegen, "
                 "sum(coalesce(Bedrag, 0)) AS som FROM main.TABELB WHERE DB_Soort = 'N' AND Tegen_REKE IN "
                 "(SELECT TegenReken FROM main.TABELC WHERE DB_Soort = 'N' AND TegenReken > 0) AND Datum "
                 "BETWEEN ? AND ? GROUP BY Tegen_REKE) s WHERE TABELB.DB_Soort = 'B' AND TABELB.Reken = "
                 "s.tegen AND " +
                     zonderSoort,
                 {oudst, eindVorig}))
        return false;

    // Debtors' and creditors' invoices up to the end of the year.
    for (int k = 0; k < 2; ++k) {
        const Pas pas = RelatiePas(k == 0 ? RelatieSoort::Debiteur : RelatieSoort::Crediteur);
        const QString& soort = pas.soort;
        if (!groepen(db, pas, oudst, eind) ||
            !db.Exec(
                QStringLiteral("UPDATE main.TABELB SET Bedrag = g.bedrag FROM temp.HerbouwGroepen g WHERE "
                               "TABELB.DB_Soort = 'B' AND TABELB.SubAdmin = ? AND TABELB.Relat = g.relat AND "
                               "TABELB.Faktuur = g.faktuur"),
                {soort}) ||
            !db.Exec(
                "INSERT INTO main.TABELB (" + kolommen +
                    ") SELECT g.periode, ?, 'B', g.regel, ?, 0, ?, g.relat, g.faktuur, g.datum, g.bedrag, "
                    "g.omschrijv, g.art, 0, 0, 0, g.kostplaats, 0 FROM temp.HerbouwGroepen g WHERE g.bedrag "
                    "<> 0 AND NOT EXISTS (SELECT 1 FROM main.TABELB b WHERE b.DB_Soort = 'B' AND "
                    "b.SubAdmin = ? AND b.Relat = g.relat AND b.Faktuur = g.faktuur) "
                    "ORDER BY g.relat, g.faktuur",
                {code, verzamel[k], soort, soort}) ||
            // A new line dated in the year or later is not an opening balance.
            !db.Exec(QStringLiteral(
                         "DELETE FROM main.TABELB WHERE DB_Soort = 'B' AND SubAdmin = ? AND Datum >= ?"),
                     {soort, begin}))
            return false;
    }
    // Sub-administrations' invoices up to the year's first day: new lines only.
    if (!groepen(db, SubAdministraties, oudst, begin) ||
        !db.Exec(
            "INSERT INTO main.TABELB (" + kolommen +
                ") SELECT 0, ?, 'B', g.regel, g.reken, 0, 'S', g.relat, g.faktuur, g.datum, g.bedrag, "
                "g.omschrijv, g.art, 0, 0, 0, g.kostplaats, 0 FROM temp.HerbouwGroepen g WHERE g.bedrag <> "
                "0 AND (g.p = 0 OR g.a <> 0) AND NOT EXISTS (SELECT 1 FROM main.TABELB b WHERE "
                "b.DB_Soort = 'B' AND b.Relat = g.relat AND b.Faktuur = g.faktuur) "
                "ORDER BY g.relat, g.faktuur",
            {code}))
        return false;

    // VAT lines: the accounts of the VAT code table, as booked before the year less the VAT of
    // the collective accounts' relation lines that name them.
    const std::array<qint64, 2> btwVerzamel{
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM main.TABELC WHERE DB_Soort = 'V' LIMIT 1"))),
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM main.TABELC WHERE DB_Soort = 'I' LIMIT 1")))};
    const QString btwRekeningen = QStringLiteral(
        "(SELECT reken FROM main.TABELR WHERE soort = 'P' AND reken IN (SELECT BTW_REK FROM main.TABELW "
        "WHERE coalesce(BTW_REK, 0) <> 0))");
    if (!db.Exec("DELETE FROM main.TABELB WHERE DB_Soort = 'B' AND Reken IN " + btwRekeningen) ||
        !db.Exec(
            "INSERT INTO main.TABELB (" + kolommen + ") SELECT 0, ?, 'B', 0, r.reken, 0, NULL, 0, 0, ?, " +
                "coalesce((SELECT sum(Bedrag) FROM main.TABELB WHERE DB_Soort <> 'B' AND Reken = r.reken "
                "AND Datum BETWEEN ? AND ?), 0) - coalesce((SELECT sum(BTW_BEDRAG) FROM main.TABELB WHERE "
                "DB_Soort <> 'B' AND ((SubAdmin = 'D' AND Reken = ?) OR (SubAdmin = 'C' AND Reken = ?)) AND "
                "BTW_REK = r.reken AND Datum BETWEEN ? AND ?), 0), 'BTW-bedrag begin boekjaar', 0, 0, 0, 0, "
                "0, 0 FROM (SELECT DISTINCT reken FROM " +
                btwRekeningen + ") r ORDER BY r.reken",
            {code, periodeBegin.toString(Qt::ISODate), oudst, eindVorig, btwVerzamel[0], btwVerzamel[1],
             oudst, eindVorig}) ||
        !db.Exec(QStringLiteral("UPDATE main.TABELA SET VroegsteDatum = '01-01-1900'")))
        return false;

    // One equity account throughout: the first of kind Q, else 1999.
    const QVariant q = db.Scalar(
        QStringLiteral("SELECT (SELECT reken FROM main.TABELR WHERE soort = 'Q' ORDER BY rowid LIMIT 1)"));
    if (!q.isValid()) return false;
    const qint64 vermogen = q.isNull() ? StandaardVermogen : getal(q);
    const QVariant som =
        db.Scalar(QStringLiteral(
                      "SELECT coalesce(sum(Bedrag), 0) FROM main.TABELB WHERE DB_Soort = 'B' AND Reken <> ?"),
                  {vermogen});
    if (!som.isValid()) return false;
    const qint64 bedrag = -som.toLongLong();
    const QString naam = QString::fromLatin1(VermogenNaam);
    if (!(q.isNull() ? db.Exec(QStringLiteral("INSERT INTO main.TABELR (bedrag, bedragv, reken, naamrekeni, "
                                              "soort, groep) VALUES (?, 0, ?, ?, 'Q', 19)"),
                               {bedrag, vermogen, naam})
                     : db.Exec(QStringLiteral("UPDATE main.TABELR SET bedrag = ? WHERE reken = ?"),
                               {bedrag, vermogen})) ||
        !db.Exec(QStringLiteral("DELETE FROM main.TABELB WHERE DB_Soort = 'B' AND Reken = ?"), {vermogen}) ||
        !db.Exec("INSERT INTO main.TABELB (" + kolommen +
                     ") VALUES (0, ?, 'B', 0, ?, 0, NULL, 0, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
                 {code, vermogen, begin, bedrag, naam}))
        return false;

    // Balance-account lines of 0.00 go (invoice lines of 0.00 stay); the opening balance is
    // numbered 1..n, the other lines on from n in their former order.
    if (!db.Exec("DELETE FROM main.TABELB WHERE DB_Soort = 'B' AND coalesce(Bedrag, 0) = 0 AND " +
                 zonderSoort) ||
        !frmBoekhouding::HerNummeringRegels() ||
        !db.Exec(QStringLiteral("UPDATE main.TABELB SET Regel = n.nr FROM (SELECT rowid AS id, (SELECT "
                                "CAST(coalesce(max(Regel), 0) AS INTEGER) "
                                "FROM main.TABELB WHERE DB_Soort = 'B') + row_number() OVER (ORDER BY Regel, "
                                "rowid) AS nr FROM main.TABELB "
                                "WHERE DB_Soort <> 'B') n WHERE TABELB.rowid = n.id")) ||
        !db.Exec(QStringLiteral("UPDATE main.TABELA SET bbalansberekend = 1")))
        return false;
    h.regels = getal(db.Scalar(QStringLiteral("SELECT count(*) FROM main.TABELB WHERE DB_Soort = 'B'")));
    h.uitkomst = H::Gemaakt;
    return true;
}

} // namespace

Herbouw MaakOpnieuw(platform::Database& db, int jaar) {
    Herbouw h;
    // The numbering is the home screen's routine, which works on the program's connection.
    if (!db.IsOpen() || &db != module1ext::DatabaseVerbinding.get()) {
        h.fout = QStringLiteral("de administratie is niet geopend");
        return h;
    }
    if (jaar < 1901 || jaar > 9999) {
        h.fout = QStringLiteral("het boekjaar %1 is ongeldig").arg(jaar);
        return h;
    }
    for (const RelatieSoort soort : {RelatieSoort::Debiteur, RelatieSoort::Crediteur}) {
        bool fout = false;
        if (const qint64 f = alleenInBeginbalans(db, soort, fout); f != 0 || fout) {
            h = fout ? Herbouw{H::Mislukt, 0, 0, db.LastError()} : Herbouw{H::Geweigerd, f, 0, {}};
            return h;
        }
    }
    const QVariant aantal = db.Scalar(QStringLiteral("SELECT count(*) FROM main.TABELB"));
    if (!aantal.isValid()) {
        h.fout = db.LastError();
        return h;
    }
    if (aantal.toLongLong() == 0) {
        h.uitkomst = H::GeenRegels;
        return h;
    }
    const QVariant boek = db.Scalar(
        QStringLiteral("SELECT trim(BOEK) FROM main.TABELC WHERE DB_Soort = 'B' ORDER BY rowid LIMIT 1"));
    if (!boek.isValid() || boek.isNull() || boek.toString().isEmpty()) {
        h.uitkomst = H::GeenDagboek;
        return h;
    }
    bool gelezen = false;
    const auto verzamelrekeningen = Verzamelrekeningen(db, gelezen);
    if (!verzamelrekeningen) {
        if (!gelezen) h.fout = db.LastError();
        h.uitkomst = gelezen ? H::GeenVerzamelrekening : H::Mislukt;
        return h;
    }
    const std::array<qint64, 2> verzamel = *verzamelrekeningen;
    const auto periodeBegin = platform::LeesDatum(
        db.Scalar(QStringLiteral("SELECT Boekja_van FROM main.TABELA")).toString().trimmed());
    if (!periodeBegin) {
        h.fout = QStringLiteral("de begindatum van de boekingsperiode is geen datum");
        return h;
    }
    {
        platform::Transaction t(db);
        if (!t.Ok() || !herbouw(db, jaar, boek.toString(), verzamel, *periodeBegin, h) || !t.Commit())
            h = Herbouw{H::Mislukt, 0, 0, db.LastError()};
    }
    if (h.uitkomst == H::Gemaakt) module1ext::ZetHuidigDagboek(0, boek.toString());
    return h;
}

} // namespace BeginbalansOpbouw
