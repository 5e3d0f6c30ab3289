/*
 * Stores, lists, renumbers and removes the lines of route lists. The route key made by Sleutel
 * ties the lines of one route together, and the operations on a line or a route put that key in
 * their WHERE clause. A new line is placed behind the highest ID of its route, and Hernummer later
 * sets the order. The reads share lees and make their result the current record, while the writes
 * report a failure through reden.
 */
#include "service/RouteLijst.h"

#include "platform/Database.h"
#include "platform/TableStatements.h"
#include "service/ServiceSchema.h"
#include "shell/MDIForm1.h"
#include "shell/module1ext_Tekst.h"

using namespace module1ext;
using platform::RecordSet;

namespace module1ext {
void ResetRouteLijst() {
    HuidigeRouteSleutel.clear();
    NogmaalsDrukken = false;
}
} // namespace module1ext

namespace {

const platform::Table& tabel() {
    return *ServiceSchema::Tabel(QStringLiteral("RouteLijst"));
}

// Gives nullptr both when no database is open and when the query fails; reden tells the two apart.
std::shared_ptr<RecordSet> lees(const QString& sql, const QVariantList& waarden = {}) {
    if (!DatabaseVerbinding) return nullptr;
    auto q = DatabaseVerbinding->Query(sql, waarden);
    if (!q) return nullptr;
    return std::make_shared<RecordSet>(RecordSet::FromQuery(*q, &tabel()));
}

QString reden() {
    return DatabaseVerbinding ? DatabaseVerbinding->LastError()
                              : QStringLiteral("De database is niet geopend.");
}

} // namespace

// The key is put together here without converting the date, so datum has to be yyyy-mm-dd already:
// "2024-05-03" with "JB" looks for "2024-05-03 JB".
std::shared_ptr<RecordSet> RouteLijst::GetRouteLijst(QString& monteur, const QString& datum) {
    NietGevonden = 0;
    std::shared_ptr<RecordSet> rs;
    const QString sleutels = QStringLiteral("SELECT DISTINCT sleutelveld FROM RouteLijst");
    if (monteur.trimmed().isEmpty())
        rs = RouteLijstModus
                 ? lees(sleutels)
                 : lees(QStringLiteral("SELECT * FROM RouteLijst ORDER BY sleutelveld DESC, ID, RegelID"));
    else
        rs = lees(QStringLiteral("SELECT * FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID"),
                  {datum.trimmed() + QLatin1Char(' ') + monteur});
    // The keys replace what was read above; when this second read fails, the first result stands.
    if (NogmaalsDrukken)
        if (auto k = lees(sleutels)) rs = k;
    if (!rs) rs = std::make_shared<RecordSet>();
    SetCurrentRecord(rs);
    return rs;
}

// OmkeerFunctie works by the process-wide OmkeerRichting, so the switch is put off for this one
// call and then restored for its other users. With 03-05-2024 and " JB " the key becomes
// "2024-05-03 JB".
QString RouteLijst::Sleutel(const QString& datum, const QString& kort) {
    if (kort.trimmed().isEmpty()) return {};
    const bool richting = OmkeerRichting;
    OmkeerRichting = false;
    const QString d = OmkeerFunctie(datum.trimmed());
    OmkeerRichting = richting;
    return d.isEmpty() ? QString() : d + QLatin1Char(' ') + kort.trimmed();
}

bool RouteLijst::InSertRouteLijst(QString& fout) {
    NietGevonden = 0;
    if (!DatabaseVerbinding) {
        fout = reden();
        return false;
    }
    // The refusals come before the transaction opens, each with a reason the user can act on.
    if (!IsDatum(RapportGegevens.Datum.trimmed())) {
        fout = QStringLiteral("De klant kan niet in de routelijst worden opgenomen: de datum van het "
                              "servicerapport is geen datum.");
        return false;
    }
    if (MonteurGegevens.Kort.trimmed().isEmpty()) {
        fout = QStringLiteral(
            "De klant kan niet in de routelijst worden opgenomen: er is geen monteur gekozen.");
        return false;
    }
    const QString sleutel = Sleutel(RapportGegevens.Datum, MonteurGegevens.Kort);
    // The abbreviation is known to be filled here, so an empty key can only come from the date.
    if (sleutel.isEmpty()) {
        fout = QStringLiteral("De klant kan niet in de routelijst worden opgenomen: de datum van het "
                              "servicerapport is geen datum.");
        return false;
    }
    static const platform::TableStatements st(tabel(), {},
                                              {"ID", "sleutelveld", "Klant", "Straat", "Woonplaats",
                                               "Monteur", "SB", "ST", "LV", "FI", "DSF", "ZOUT",
                                               "Opmerkingen"});
    // The highest place is read and the line is inserted in one transaction, and a return before
    // Commit stores nothing.
    platform::Transaction tx(*DatabaseVerbinding);
    if (!tx.Ok()) {
        fout = reden();
        return false;
    }
    // The new line goes to the end of its route; the first line of a route gets 0, as the lines
    // are numbered from 1 once the route-list screen has put them in order.
    const QVariant hoogste = DatabaseVerbinding->Scalar(
        QStringLiteral("SELECT COALESCE(MAX(ID) + 1, 0) FROM RouteLijst WHERE sleutelveld = ?"), {sleutel});
    // COALESCE makes the query give a value even for a route without lines, so an invalid one
    // means that the read failed. A route with places 1, 2 and 3 gives 4.
    if (!hoogste.isValid()) {
        fout = reden();
        return false;
    }
    const auto& k = KlantGegevens;
    const auto& r = RouteLijstGegevens;
    // The values must keep the order of the column list above. Commit is reached only when the
    // insert succeeded.
    if (!st.Insert(*DatabaseVerbinding,
                   {hoogste.toLongLong(), sleutel, k.Naam.trimmed(), k.Bezoekadres.trimmed(),
                    k.Woonplaats.trimmed(), MonteurGegevens.Kort.trimmed(), r.SB, r.ST, r.LV, r.FI, r.DSF,
                    r.ZOUT, r.Opmerkingen}) ||
        !tx.Commit()) {
        fout = reden();
        return false;
    }
    SetCurrentRecord(std::make_shared<RecordSet>());
    return true;
}

bool RouteLijst::InSertRouteLijst() {
    QString fout;
    if (InSertRouteLijst(fout)) return true;
    RodeMededeling(fout);
    return false;
}

namespace {
// The statements of one line (RegelID) of one route (sleutelveld), writing its place ID.
const platform::TableStatements& regelStatements() {
    // Both columns form the key, so a RegelID paired with the key of another route matches no
    // line.
    static const platform::TableStatements st(tabel(), {QStringLiteral("RegelID"), QStringLiteral("sleutelveld")},
                                              {QStringLiteral("ID"), QStringLiteral("RegelID"),
                                               QStringLiteral("sleutelveld")});
    return st;
}
} // namespace

bool RouteLijst::DeleteRouteLijst(const QString& sleutel, qint64 regelId, QString& fout) {
    NietGevonden = 0;
    // The current record is emptied first, so it no longer shows the old lines even when the
    // delete fails.
    SetCurrentRecord(std::make_shared<RecordSet>());
    if (!DatabaseVerbinding ||
        !regelStatements().Delete(*DatabaseVerbinding, {regelId, sleutel})) {
        fout = reden();
        return false;
    }
    // Deleting nothing is no error to the database; only the row count shows that the line was not
    // there.
    if (DatabaseVerbinding->RowsAffected() != 1) {
        fout = QStringLiteral("Deze regel staat niet (meer) in de routelijst.");
        return false;
    }
    return true;
}

// The keys begin with yyyy-mm-dd, so descending text order puts the newest date first. After a
// failure the list is empty.
bool RouteLijst::Sleutels(QStringList& sleutels, QString& fout) {
    sleutels.clear();
    auto q = DatabaseVerbinding
                 ? DatabaseVerbinding->Query(QStringLiteral(
                       "SELECT DISTINCT sleutelveld FROM RouteLijst ORDER BY sleutelveld DESC"))
                 : std::nullopt;
    if (!q) {
        fout = reden();
        return false;
    }
    while (q->next())
        sleutels << q->value(0).toString();
    return true;
}

// A failed read leaves the previous current record in place.
std::shared_ptr<RecordSet> RouteLijst::RegelsVan(const QString& sleutel) {
    auto rs = lees(QStringLiteral("SELECT * FROM RouteLijst WHERE sleutelveld = ? ORDER BY ID, RegelID"),
                   {sleutel});
    if (rs) SetCurrentRecord(rs);
    return rs;
}

bool RouteLijst::Hernummer(const QString& sleutel, const QVector<qint64>& regelIds, QString& fout) {
    if (!DatabaseVerbinding) {
        fout = reden();
        return false;
    }
    platform::Transaction tx(*DatabaseVerbinding);
    if (!tx.Ok()) {
        fout = reden();
        return false;
    }
    // The position in the list becomes the place: own keys 12, 7, 9 get the IDs 1, 2, 3. One
    // failed update ends the whole renumbering without a commit.
    for (int i = 0; i < regelIds.size(); ++i)
        if (!regelStatements().Update(*DatabaseVerbinding, {i + 1, regelIds[i], sleutel})) {
            fout = reden();
            return false;
        }
    if (!tx.Commit()) {
        fout = reden();
        return false;
    }
    return true;
}

// A route without lines counts as removed, unlike a missing line in DeleteRouteLijst.
bool RouteLijst::VerwijderRoute(const QString& sleutel, QString& fout) {
    if (!DatabaseVerbinding ||
        !DatabaseVerbinding->Exec(QStringLiteral("DELETE FROM RouteLijst WHERE sleutelveld = ?"),
                                  {sleutel})) {
        fout = reden();
        return false;
    }
    return true;
}
