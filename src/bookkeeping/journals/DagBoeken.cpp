#include "bookkeeping/journals/DagBoeken.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "platform/Cursor.h"
#include "platform/Datum.h"
#include "platform/MessageService.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace {

std::optional<QString> isoDatum(const QString& tekst) {
    const auto d = platform::LeesDatum(tekst.trimmed());
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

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
    if (!van || !tot) return std::nullopt;
    RegelAantallen uit;
    // One pass over the period's lines, grouped by journal code; the code column compares without
    // regard to letter case, so the groups match the journals as the list finds them.
    platform::Cursor c(*DatabaseVerbinding,
                       QStringLiteral("SELECT S, count(*) FROM TABELB WHERE DB_SOORT <> 'B' AND Datum BETWEEN ? AND ? "
                                      "GROUP BY S"),
                       {*van, *tot});
    while (c.Next())
        uit.perCode[c.Text(0).toUpper()] += c.Int(1);
    if (!c.Ok()) return std::nullopt;
    // The opening balance counts its lines up to the period's end, and every line without a
    // relation kind whatever its date.
    const QVariant b = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT count(*) FROM TABELB WHERE DB_SOORT = 'B' AND "
                       "((Datum BETWEEN '1900-01-01' AND ? AND SubAdmin IS NOT NULL) OR SubAdmin IS NULL)"),
        {*tot});
    if (!b.isValid()) return std::nullopt;
    uit.openingsBalans = b.toLongLong();
    return uit;
}
