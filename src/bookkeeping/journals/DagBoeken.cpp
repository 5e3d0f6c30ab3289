/*
 * Looks up journals in TABELC and counts or finds their booking lines in TABELB. Most functions
 * use the shared DatabaseVerbinding and return an empty result, false or none when it is absent;
 * two take the database as an argument instead. GetDagBoeken also touches shared state: it sets
 * NietGevonden and makes its record set the current one. Where a return type is optional, none can
 * stand for a failed query, so callers should not read it as a plain no.
 */
#include "bookkeeping/journals/DagBoeken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Cursor.h"
#include "platform/Datum.h"
#include "platform/MessageService.h"
#include "platform/TableStatements.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace {

// Brings a typed date into the year-first form that the statement in TelRegels compares with; text
// that cannot be read as a date gives none.
std::optional<QString> isoDatum(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// An unknown code and a failed query both give empty fields. The path and account are trimmed, the
// format is passed on as stored.
DagBoeken::BankGegevens DagBoeken::LeesBankGegevens(platform::Database& db, const QString& code) {
    BankGegevens g;
    auto q = db.Query(QStringLiteral("SELECT BANKFORMAT, Bank_Pad, Bank_Reken FROM TABELC WHERE boek = ?"), {code});
    if (q && q->next()) {
        g.formaat = q->value(0).toString();
        g.pad = q->value(1).toString().trimmed();
        g.rekening = q->value(2).toString().trimmed();
    }
    return g;
}

// An empty code asks for all journals, ordered by kind and then code. NietGevonden becomes 1 only
// when there is no database or the query fails; an unknown code gives a record set without rows
// and leaves it 0.
std::shared_ptr<platform::RecordSet> DagBoeken::GetDagBoeken(const QString& intDagBoekID) {
    NietGevonden = 0;
    std::optional<QSqlQuery> q;
    if (DatabaseVerbinding) {
        if (intDagBoekID.isEmpty())
            q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM TABELC ORDER BY DB_SOORT, BOEK"));
        else
            q = DatabaseVerbinding->Query(QStringLiteral("SELECT * FROM TABELC WHERE BOEK = ?"),
                                          {intDagBoekID.trimmed()});
    }
    if (!q) {
        platform::MessageService::MsgBox(
            QStringLiteral("De administratie is al geopend. Sluit die eerst en ga dan verder"), platform::vbOKOnly);
        NietGevonden = 1;
        return nullptr;
    }
    auto rs = std::make_shared<platform::RecordSet>(
        platform::RecordSet::FromQuery(*q, AdminSchema::Tabel(QStringLiteral("TABELC"))));
    SetCurrentRecord(rs);
    return rs;
}

std::optional<DagBoeken::RegelAantallen> DagBoeken::TelRegels(const QString& periodeVan,
                                                             const QString& periodeTot) {
    if (!DatabaseVerbinding) return std::nullopt;
    const auto van = isoDatum(periodeVan), tot = isoDatum(periodeTot);
    // One unreadable date stops the count, since a period needs both ends.
    if (!van || !tot) return std::nullopt;
    RegelAantallen uit;
    // One pass over the lines in the file's order, counted here per journal code's own bytes and
    // folded once per code at the end: a GROUP BY sorted every line of the period, and a walk of
    // the date index fetched each of them out of the file's order. The statement picks the
    // journals' lines of the period and the opening balance's (up to the period's end, and every
    // line without a relation kind whatever its date), so the columns' own comparisons decide.
    platform::Cursor c(*DatabaseVerbinding,
                       QStringLiteral("SELECT S, DB_SOORT = 'B' FROM TABELB NOT INDEXED WHERE "
                                      "(DB_SOORT <> 'B' AND Datum BETWEEN ? AND ?) OR (DB_SOORT = 'B' AND "
                                      "((Datum BETWEEN '1900-01-01' AND ? AND SubAdmin IS NOT NULL) OR "
                                      "SubAdmin IS NULL))"),
                       {*van, *tot, *tot});
    // Keyed by the bytes as stored, so spellings stay apart until the end: 3 lines under "ab " and
    // 4 under "AB" are two entries here and add up to 7 under "AB" in perCode.
    QHash<QByteArray, qint64> perTekst;
    while (c.Next()) {
        if (c.Int(1) != 0) {
            ++uit.openingsBalans;
            continue;
        }
        // A code not stored as text is counted under its text form at once, bypassing the byte
        // map.
        if (!c.IsTekst(0)) {
            ++uit.perCode[c.Text(0).toUpper()];
            continue;
        }
        const QByteArrayView v = c.Utf8(0);
        // The look-up key only borrows the cursor's bytes, which saves a copy per line. The
        // inserted key must own its copy, because the map outlives the row.
        const auto it = perTekst.find(QByteArray::fromRawData(v.data(), v.size()));
        if (it == perTekst.end())
            perTekst.insert(v.toByteArray(), 1);
        else
            ++*it;
    }
    // The loop also ends when reading fails, so the counts may be partial and are dropped instead
    // of returned.
    if (!c.Ok()) return std::nullopt;
    // The code compares without regard to letter case, so the counts match the journals as the
    // list finds them.
    for (auto it = perTekst.cbegin(); it != perTekst.cend(); ++it)
        uit.perCode[QString::fromUtf8(it.key()).trimmed().toUpper()] += it.value();
    return uit;
}

namespace {
// True when the bound look-up on the journals gives a row.
bool dagboekRijGevonden(const QString& sql, const QVariantList& params) {
    // No database and a failed query both read as not found here.
    if (!DatabaseVerbinding) return false;
    auto q = DatabaseVerbinding->Query(sql, params);
    return q && q->next();
}
} // namespace

bool DagBoeken::Bestaat(const QString& code) {
    if (!DatabaseVerbinding) return false;
    const QString naam = code.trimmed();
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT BOEK FROM TABELC WHERE BOEK = ?"), {naam});
    // The code found is compared once more, trimmed and in upper case, so the answer does not rest
    // on the column's own comparison alone.
    return q && q->next() && q->value(0).toString().trimmed().toUpper() == naam.toUpper();
}

bool DagBoeken::IsTegenRekening(qint64 rekening) {
    return dagboekRijGevonden(QStringLiteral("SELECT TEGENREKEN FROM TABELC WHERE TEGENREKEN = ? LIMIT 1"), {rekening});
}

bool DagBoeken::IsTegenRekeningVanSoort(const QString& soort, qint64 rekening) {
    return dagboekRijGevonden(QStringLiteral("SELECT 1 FROM TABELC WHERE DB_SOORT = ? AND TEGENREKEN = ? LIMIT 1"),
                              {soort, rekening});
}

bool DagBoeken::HeeftSoort(const QString& soort) {
    return dagboekRijGevonden(QStringLiteral("SELECT 1 FROM TABELC WHERE DB_SOORT = ? LIMIT 1"), {soort});
}

// None means it could not be determined, which differs from false, no bookings. A caller deciding
// on a delete must keep the two apart.
std::optional<bool> DagBoeken::HeeftBoekingen(const QString& code) {
    if (!DatabaseVerbinding) return std::nullopt;
    auto regel = DatabaseVerbinding->Query(QStringLiteral("SELECT 1 FROM TABELB WHERE S = ? LIMIT 1"), {code});
    if (!regel) return std::nullopt;
    return regel->next();
}

// Code, contra account and kind 'N' must all match; otherwise the answer is none, just as when the
// query fails.
std::optional<QString> DagBoeken::BankFormaat(const QString& code, const QVariant& tegenRekening) {
    if (!DatabaseVerbinding) return std::nullopt;
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT BANKFORMAT FROM TABELC WHERE BOEK = ? AND TEGENREKEN = ? AND DB_SOORT = 'N'"),
        {code, tegenRekening});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toString();
}

QVariant DagBoeken::Datum(const QString& code, const QVariant& tegenRekening) {
    if (!DatabaseVerbinding) return {};
    // The values are bound by position, so the account comes before the code here, the reverse of
    // the parameters.
    return DatabaseVerbinding->Scalar(QStringLiteral("SELECT Datum FROM TABELC WHERE TEGENREKEN = ? AND BOEK = ?"),
                                      {tegenRekening, code});
}

QString DagBoeken::DocNr(const QString& code) {
    if (!DatabaseVerbinding) return {};
    return DatabaseVerbinding->Scalar(QStringLiteral("SELECT DB_DOC_NR FROM TABELC WHERE BOEK = ?"), {code})
        .toString()
        .trimmed();
}

bool DagBoeken::DeleteDagBoek(const QString& code) {
    if (!DatabaseVerbinding) return false;
    // Built once, at the first call that has a database, and reused for later deletes; the journal
    // code is its key.
    static const platform::TableStatements s(*AdminSchema::Tabel(QStringLiteral("TABELC")), {"boek"}, {"boek"});
    return s.Delete(*DatabaseVerbinding, {code});
}

std::optional<DagBoeken::Kop> DagBoeken::LeesKop(const QString& code) {
    if (!DatabaseVerbinding) return std::nullopt;
    // Only the stored code is trimmed, so the code passed in should come without surrounding
    // spaces.
    auto q = DatabaseVerbinding->Query(
        QStringLiteral("SELECT BOEK, TegenREKEN, DB_DOC_NR FROM TABELC WHERE trim(BOEK)=?"), {code});
    if (!q || !q->next()) return std::nullopt;
    return Kop{q->value(0), q->value(1), q->value(2)};
}

// Three outcomes: none when the query fails, an empty text when the kind has no journal, otherwise
// the first code in order.
std::optional<QString> DagBoeken::EersteCodeVanSoort(platform::Database& db, const QString& soort) {
    auto q = db.Query(QStringLiteral("SELECT boek FROM TABELC WHERE DB_Soort = ? ORDER BY boek LIMIT 1"), {soort});
    if (!q) return std::nullopt;
    return q->next() ? q->value(0).toString().trimmed() : QString();
}

DagBoeken::CodeEnTegen DagBoeken::DagboekVanSoort(const QString& soort) {
    if (!DatabaseVerbinding) return {};
    auto q = DatabaseVerbinding->Query(QStringLiteral("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT = ?"), {soort});
    // With several journals of one kind, this takes whichever row the query gives first, as no
    // order is asked for.
    if (!q || !q->next()) return {};
    return {q->value(0), q->value(1)};
}
