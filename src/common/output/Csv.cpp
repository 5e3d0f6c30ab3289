#include "common/output/Csv.h"

namespace Csv {

QString Veld(const QString& veld, const QString& scheiding) {
    const bool quoten = (!scheiding.isEmpty() && veld.contains(scheiding)) || veld.contains('"') ||
                        veld.contains('\r') || veld.contains('\n');
    if (!quoten) return veld;
    QString v = veld;
    v.replace(QLatin1String("\""), QLatin1String("\"\""));
    return '"' + v + '"';
}

QString Regel(const QStringList& velden, const QString& scheiding) {
    QString uit;
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0) uit += scheiding;
        uit += Veld(velden.at(i), scheiding);
    }
    return uit;
}

} // namespace Csv
