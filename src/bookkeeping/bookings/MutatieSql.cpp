#include "bookkeeping/bookings/MutatieSql.h"

#include "bookkeeping/admin/AdminSchema.h"
#include "shell/module1ext_Locale.h"
#include "shell/module1ext_Tekst.h"

#include <QHash>
#include <map>
#include <QRegularExpression>

namespace MutatieSql {

const Join& Kolommen(const QStringList& tabellen) {
    static std::map<QString, Join> klaar; // nodes stay put: callers keep the description
    const QString sleutel = tabellen.join(',');
    if (auto it = klaar.find(sleutel); it != klaar.end()) return it->second;

    QHash<QString, int> aantal; // how many of the tables carry each column name
    for (const auto& t : tabellen)
        for (const auto& c : AdminSchema::Tabel(t)->columns)
            ++aantal[c.name.toLower()];
    Join j;
    QStringList lijst;
    for (const auto& t : tabellen)
        for (const auto& c : AdminSchema::Tabel(t)->columns) {
            const QString kolom = t + "." + AdminSchema::Id(c.name);
            platform::Column r = c;
            if (aantal.value(c.name.toLower()) > 1) {
                r.name = t + "." + c.name.toUpper();
                lijst << kolom + " AS " + AdminSchema::Id(r.name);
            } else {
                lijst << kolom;
            }
            j.resultaat.columns.push_back(r);
        }
    j.kolommen = lijst.join(", ");
    return klaar.emplace(sleutel, std::move(j)).first->second;
}

std::optional<QString> Bind(const QString& sql, const std::function<std::optional<QVariant>(const QString&)>& waarde,
                            QVariantList& params, QString* fout) {
    static const QRegularExpression naam(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
    QString uit;
    qsizetype vanaf = 0;
    for (auto it = naam.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const auto w = waarde(m.captured(1));
        if (!w) {
            if (fout) *fout = m.captured(1);
            return std::nullopt;
        }
        uit += sql.mid(vanaf, m.capturedStart() - vanaf) + "?";
        params << *w;
        vanaf = m.capturedEnd();
    }
    return uit + sql.mid(vanaf);
}

std::optional<QString> IsoDatum(const QString& tekst) {
    const auto d = module1ext::LeesDatum(tekst);
    if (!d) return std::nullopt;
    return d->toString("yyyy-MM-dd");
}

std::optional<double> Getal(const QString& tekst) {
    bool ok = false;
    const double d = GetLocalInfo::NaarPuntNotatie(tekst).toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

QString BevatPatroon(const QString& tekst) {
    QString t = tekst;
    t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return "%" + t + "%";
}

} // namespace MutatieSql
