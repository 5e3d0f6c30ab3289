#include "bookkeeping/bookings/MutatieZoeken.h"

#include "bookkeeping/bookings/MutatieSql.h"
#include "platform/Database.h"
#include "platform/TekstVouw.h"
#include "shell/module1ext.h"

using namespace module1ext;

namespace MutatieZoeken {

namespace {

// The mutation search's condition for a word: the lines it lists (no VAT line on its own VAT
// account, no article or VAT line of an invoice) whose description, document number or amount
// as shown contains it. The description is folded to one case on both sides.
QString zoekVoorwaarde() {
    return QStringLiteral(
        "coalesce(TABELB.REKEN = TABELB.BTW_REK, 0) = 0 AND NOT (TABELB.DB_SOORT = 'F' AND TABELB.SUBADMIN = "
        "'F') "
        "AND (vouw(TABELB.OMSCHRIJV) LIKE :woord ESCAPE '\\' "
        "OR CAST(CAST(TABELB.Faktuur AS INTEGER) AS TEXT) LIKE :woord ESCAPE '\\' "
        "OR (iif(TABELB.Bedrag<0,'-','')||(abs(CAST(TABELB.Bedrag AS INTEGER))/100)||:decimaal||"
        "substr('0'||(abs(CAST(TABELB.Bedrag AS INTEGER))%100),-2)) LIKE :woord ESCAPE '\\') ");
}

} // namespace

std::unique_ptr<platform::Cursor> LeesBlok(const std::optional<mutatieboeken::ZoekPlek>& na, int aantal,
                                           const QString& zoekwoord) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) return nullptr;
    const bool zoeken = !zoekwoord.isEmpty();
    if (zoeken && !platform::TekstVouw::Registreer(*DatabaseVerbinding))
        return platform::Cursor::Geweigerd(*DatabaseVerbinding, DatabaseVerbinding->LastError());
    // The date index gives the lines by date and, within a date, by row: the order of the whole
    // read, so a block goes on from the row where the last one ended without a sort.
    const auto& join = MutatieSql::Kolommen({"TABELB"});
    const QString sql =
        "SELECT " + join.kolommen + ", TABELB.rowid AS blokrij FROM TABELB WHERE " +
        (na ? QStringLiteral("TABELB.Datum BETWEEN :nadatum AND :tot AND TABELB.Datum >= :van AND "
                             "NOT (TABELB.Datum = :nadatum AND TABELB.rowid <= :narij) ")
            : QStringLiteral("TABELB.Datum BETWEEN :van AND :tot ")) +
        (zoeken ? "AND " + zoekVoorwaarde() : QString()) +
        "ORDER BY TABELB.Datum, TABELB.rowid LIMIT :aantal";
    const QString patroon = platform::TekstVouw::Vouw(MutatieSql::BevatPatroon(zoekwoord));
    const auto o = MutatieSql::Maak(sql, [&](const QString& naam, QVariant& w, QString&) {
        if (naam == "nadatum")
            w = na->datum;
        else if (naam == "narij")
            w = na->rij;
        else if (naam == "aantal")
            w = std::max(aantal, 0);
        else if (naam == "woord")
            w = patroon;
        else
            return false;
        return true;
    });
    if (!o.ok()) return platform::Cursor::Geweigerd(*DatabaseVerbinding, o.fout);
    return std::make_unique<platform::Cursor>(*DatabaseVerbinding, o.sql, o.params, &join.resultaat);
}

std::optional<std::pair<platform::Bedrag, platform::Bedrag>> Totalen(const QString& zoekwoord) {
    NietGevonden = 0;
    if (!DatabaseVerbinding || !platform::TekstVouw::Registreer(*DatabaseVerbinding)) return std::nullopt;
    const QString patroon = platform::TekstVouw::Vouw(MutatieSql::BevatPatroon(zoekwoord));
    const auto o =
        MutatieSql::Maak("SELECT coalesce(sum(CASE WHEN TABELB.Bedrag > 0 THEN TABELB.Bedrag END), 0), "
                         "coalesce(sum(CASE WHEN TABELB.Bedrag < 0 THEN TABELB.Bedrag END), 0) FROM TABELB "
                         "WHERE TABELB.Datum BETWEEN :van AND :tot AND " +
                             zoekVoorwaarde(),
                         [&](const QString& naam, QVariant& w, QString&) {
                             if (naam != "woord") return false;
                             w = patroon;
                             return true;
                         });
    if (!o.ok()) {
        DatabaseVerbinding->Refuse(o.fout);
        return std::nullopt;
    }
    auto q = DatabaseVerbinding->Query(o.sql, o.params);
    if (!q || !q->next()) return std::nullopt;
    return std::pair{platform::Bedrag::Centen(q->value(0).toLongLong()),
                     platform::Bedrag::Centen(q->value(1).toLongLong())};
}

} // namespace MutatieZoeken
