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

void VoegVeldToe(QByteArray& uit, QByteArrayView v, QByteArrayView scheiding) {
    const bool quoten = (!scheiding.isEmpty() && v.indexOf(scheiding) >= 0) || v.indexOf('"') >= 0 ||
                        v.indexOf('\r') >= 0 || v.indexOf('\n') >= 0;
    if (!quoten) {
        uit.append(v);
        return;
    }
    uit.append('"');
    for (char ch : v) {
        if (ch == '"') uit.append('"');
        uit.append(ch);
    }
    uit.append('"');
}

} // namespace Csv
