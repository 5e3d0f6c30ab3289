#include "bookkeeping/admin/Beginbalans.h"

#include "bookkeeping/bookings/PeriodeCijfers.h"
#include "bookkeeping/bookings/frmBoekhouding.h"
#include "bookkeeping/journals/module1ext_Dagboeken.h"
#include "shell/module1ext.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace BeginbalansOpbouw {

namespace {

using U = Uitkomst::Uitkomst;

// The open invoices of one kind: the counted lines, whether the invoice has an opening-balance
// line, then one row per relation's invoice with the remainder and its last line's columns
// (SQLite takes the bare columns from the row of max(id)). Parameters in their order: soort,
// verzamel, verzamel, factuurkind 1, factuurkind 2, soort, factuurkind 1, factuurkind 2.
const char* const OpenPostenSql = R"(
INSERT INTO temp.OpenPosten (soort, relat, faktuur, bedrag, reken, tegen, subadmin, datum, omschrijv, art,
                             kostplaats)
WITH l AS MATERIALIZED (
  SELECT rowid AS id, coalesce(Relat, 0) AS relat, coalesce(Faktuur, 0) AS faktuur, DB_Soort AS k,
         coalesce(Bedrag, 0) AS bedrag, coalesce(Reken, 0) AS reken, coalesce(Tegen_REKE, 0) AS tegen,
         coalesce(SubAdmin, '') AS subadmin, Datum AS datum, coalesce(Omschrijv, '') AS omschrijv,
         coalesce(Art_Nummer, 0) AS art, coalesce(KOSTPLAATS, 0) AS kostplaats
  FROM %1.TABELB
  WHERE (SubAdmin = ? OR (trim(coalesce(SubAdmin, '')) = '' AND coalesce(Tegen_REKE, 0) = ? AND ? <> 0))
    AND DB_Soort IN ('B', 'N', ?, ?)),
g AS (SELECT relat, faktuur, max(k = 'B') AS metB FROM l GROUP BY relat, faktuur)
SELECT ?, relat, faktuur, bedrag, reken, tegen, subadmin, datum, omschrijv, art, kostplaats FROM (
  SELECT l.relat, l.faktuur, sum(CASE WHEN g.metB AND l.k IN (?, ?) THEN 0 ELSE l.bedrag END) AS bedrag,
         max(l.id), l.reken, l.tegen, l.subadmin, l.datum, l.omschrijv, l.art, l.kostplaats
  FROM l JOIN g ON g.relat = l.relat AND g.faktuur = l.faktuur
  GROUP BY l.relat, l.faktuur))";

const char* const RegelKolommen =
    "periode, S, DB_Soort, Regel, Reken, Tegen_REKE, SubAdmin, Relat, Faktuur, Datum, "
    "Bedrag, Omschrijv, Art_Nummer, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT";

qint64 getal(const QVariant& v) {
    return v.isValid() && !v.isNull() ? static_cast<qint64>(v.toDouble()) : 0;
}

// The lines, in the caller's transaction. `code`: the journal; `verzamel`: debtors', creditors'.
bool bouw(platform::Database& db, const QString& code, std::array<qint64, 2> verzamel, const QDate& datum,
          Uitkomst& u) {
    const QString dag = datum.toString(Qt::ISODate);
    const qint64 voor = getal(db.Scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM main.TABELB")));

    // The source's totals by the ledger computation's rules, over all its lines.
    const std::array<qint64, 2> bronVerzamel{
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM bron.TABELC WHERE DB_Soort = 'I' LIMIT 1"))),
        getal(db.Scalar(QStringLiteral("SELECT TegenReken FROM bron.TABELC WHERE DB_Soort = 'V' LIMIT 1")))};
    if (!PeriodeCijfers::TotalenVan(db, QStringLiteral("bron"), QDate(1900, 1, 1), QDate(9999, 12, 31),
                                    bronVerzamel))
        return false;
    const QString kolommen = QString::fromLatin1(RegelKolommen);
    if (!db.Exec(
            "INSERT INTO main.TABELB (" + kolommen +
                ") SELECT 0, ?, 'B', 0, r.reken, 0, NULL, 0, 0, ?, t.bedrag, r.naamrekeni, 0, 0, 0, 0, 0, 0 "
                "FROM bron.TABELR r JOIN temp.PeriodeTotalen t ON t.rek = r.reken "
                "WHERE r.soort IN ('A', 'P') AND trim(coalesce(r.subadmin, '')) = '' AND t.bedrag <> 0 "
                "GROUP BY r.reken ORDER BY r.reken",
            {code, dag}))
        return false;

    // The open invoices of the debtors and the creditors.
    if (!VerzamelOpenPosten(db, QStringLiteral("bron"), QStringLiteral("D"), verzamel[0]) ||
        !VerzamelOpenPosten(db, QStringLiteral("bron"), QStringLiteral("C"), verzamel[1]))
        return false;
    if (!db.Exec(
            "INSERT INTO main.TABELB (" + kolommen +
                ") SELECT 0, ?, 'B', 0, CASE WHEN trim(subadmin) = '' AND tegen <> 0 THEN "
                "(CASE soort WHEN 'D' THEN ? ELSE ? END) ELSE reken END, 0, subadmin, relat, faktuur, datum, "
                "bedrag, omschrijv, art, 0, 0, 0, kostplaats, 0 FROM temp.OpenPosten WHERE bedrag <> 0 "
                "ORDER BY soort DESC, relat, faktuur",
            {code, verzamel[0], verzamel[1]}))
        return false;

    // One equity account throughout: the source's first of kind Q, else 1999.
    const QVariant q =
        db.Scalar(QStringLiteral("SELECT reken FROM bron.TABELR WHERE soort = 'Q' ORDER BY rowid LIMIT 1"));
    const qint64 vermogen = q.isValid() && !q.isNull() ? getal(q) : StandaardVermogen;
    const QVariant som =
        db.Scalar(QStringLiteral("SELECT sum(Bedrag) FROM main.TABELB WHERE rowid > ? AND Reken <> ?"),
                  {voor, vermogen});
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
    if (!db.Exec("INSERT INTO main.TABELB (" + kolommen +
                     ") VALUES (0, ?, 'B', 0, ?, 0, NULL, 0, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
                 {code, vermogen, dag, -som.toLongLong(), QString::fromLatin1(VermogenNaam)}))
        return false;

    // Numbers, period and the totals of the accounts that have lines.
    if (!frmBoekhouding::HerNummeringRegels() ||
        !db.Exec(QStringLiteral("UPDATE main.TABELB SET periode = ? WHERE rowid > ?"),
                 {datum.month(), voor}) ||
        !db.Exec(
            QStringLiteral("UPDATE main.TABELR SET bedrag = (SELECT sum(b.Bedrag) FROM main.TABELB b "
                           "WHERE b.Reken = TABELR.reken) WHERE reken IN (SELECT Reken FROM main.TABELB)")))
        return false;
    u.regels = getal(db.Scalar(QStringLiteral("SELECT count(*) FROM main.TABELB WHERE rowid > ?"), {voor}));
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
           db.Exec(QString::fromLatin1(OpenPostenSql).arg(schema),
                   {soort, verzamel, verzamel, factuur1, factuur2, soort, factuur1, factuur2});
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
    std::array<qint64, 2> verzamel{};
    for (int i = 0; i < 2; ++i) {
        const QVariant r =
            doel.Scalar(QStringLiteral("SELECT reken FROM TABELR WHERE SubAdmin = ? ORDER BY reken LIMIT 1"),
                        {i == 0 ? QStringLiteral("D") : QStringLiteral("C")});
        if (!r.isValid() || r.isNull()) {
            u.uitkomst = U::GeenVerzamelrekening;
            return u;
        }
        verzamel[i] = getal(r);
    }
    if (!doel.Exec(QStringLiteral("ATTACH DATABASE ? AS bron"), {bronPad})) {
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

} // namespace BeginbalansOpbouw
