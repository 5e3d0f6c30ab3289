/*
 * Reads and writes the address book through the shared database connection. The reading and
 * writing methods clear NietGevonden, then go through lees for a query or schrijf for a change.
 * Both give nullptr without a connection or when the statement fails, and otherwise make the new
 * row set the current one. Inserts, updates and deletes share one statement set built from the
 * table description.
 */
#include "common/mail/MailAdres.h"

#include "platform/TableStatements.h"
#include "platform/TekstBreedte.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

using namespace module1ext;

const platform::Table& MailAdres::Tabel() {
    using platform::ColType;
    using platform::Column;
    // The writing methods list their values in this column order, so moving a column means
    // changing those lists too.
    static const platform::Table t{QStringLiteral("mailadres"),
                                   {Column{QStringLiteral("ID"), ColType::Integer},
                                    Column{QStringLiteral("Naam"), ColType::Text, 50},
                                    Column{QStringLiteral("MailAdres"), ColType::Text, 100},
                                    Column{QStringLiteral("Omschrijving"), ColType::Text, 50}},
                                   {}};
    return t;
}

namespace {
// The statements of one address by its ID, written as ID, Naam, MailAdres, Omschrijving.
const platform::TableStatements& adresStatements() {
    static const platform::TableStatements st(MailAdres::Tabel(), {QStringLiteral("ID")});
    return st;
}
} // namespace

bool MailAdres::SchrijfZoalsGetypt(bool invoeren, const QVariant& id, const QString& naam,
                                   const QString& adres, const QString& omschrijving) {
    NietGevonden = 0;
    // Only null or not null matters here; the row set is not passed on.
    return schrijf([&](platform::Database& db) {
               const QVariantList waarden{id, naam, adres, omschrijving};
               return invoeren ? adresStatements().Insert(db, waarden)
                               : adresStatements().Update(db, waarden);
           }) != nullptr;
}

std::shared_ptr<platform::RecordSet>
MailAdres::schrijf(const std::function<bool(platform::Database&)>& schrijf) {
    // The parameter hides the method of the same name, so this calls the function passed in and
    // does not recurse.
    if (!DatabaseVerbinding || !schrijf(*DatabaseVerbinding)) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(); // a changing statement gives a closed set
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> MailAdres::lees(const QString& sql, const QVariantList& waarden) {
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, waarden);
    // Returning before SetCurrentRecord leaves the previous row set current when a query fails.
    if (!q) return nullptr;
    auto rs = std::make_shared<platform::RecordSet>(platform::RecordSet::FromQuery(*q));
    SetCurrentRecord(rs);
    return rs;
}

std::shared_ptr<platform::RecordSet> MailAdres::Getmailadres(int nummer) {
    NietGevonden = 0;
    // Number 0 stands for the list, so a row with ID 0 cannot be asked for by itself.
    if (nummer != 0) return lees(QStringLiteral("SELECT * FROM mailadres WHERE ID = ?"), {nummer});
    if (HuidigeMenuKnop.compare(MenuCode::StamGegevens, Qt::CaseInsensitive) == 0)
        return lees(QStringLiteral("SELECT * FROM mailadres ORDER BY ID"), {});
    if (HuidigeMenuKnop.compare(MenuCode::MailBoek, Qt::CaseInsensitive) == 0)
        return lees(QStringLiteral("SELECT * FROM mailadres ORDER BY Naam"), {});
    auto leeg = std::make_shared<platform::RecordSet>();
    SetCurrentRecord(leeg);
    return leeg;
}

std::shared_ptr<platform::RecordSet>
MailAdres::InSertmailadres(int id, const QString& naam, const QString& adres, const QString& omschrijving) {
    NietGevonden = 0;
    return schrijf([&](platform::Database& db) {
        // These cuts are tighter than the table's widths: a name of 30 characters is cut to 25
        // here, while SchrijfZoalsGetypt passes on all 30.
        return adresStatements().Insert(db, {id, platform::KnipOpTekens(naam, 25),
                                             platform::KnipOpTekens(adres, 35),
                                             platform::KnipOpTekens(omschrijving, 25)});
    });
}

std::shared_ptr<platform::RecordSet>
MailAdres::Replacemailadres(int id, const QString& naam, const QString& adres, const QString& omschrijving) {
    NietGevonden = 0;
    return schrijf([&](platform::Database& db) {
        // The id stands first, as in the column order, although it also selects the row.
        return adresStatements().Update(db, {id, platform::KnipOpTekens(naam, 25),
                                             platform::KnipOpTekens(adres, 35),
                                             platform::KnipOpTekens(omschrijving, 25)});
    });
}

std::shared_ptr<platform::RecordSet> MailAdres::Deletemailadres(int id) {
    NietGevonden = 0;
    return schrijf([&](platform::Database& db) { return adresStatements().Delete(db, {id}); });
}
