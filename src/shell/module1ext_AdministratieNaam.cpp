#include "shell/module1ext_AdministratieNaam.h"

#include <QRegularExpression>
#include <QStringList>

namespace module1ext {

bool IsVeiligeAdministratieNaam(const QString& naam) {
    // Letters (accented ones too), digits and a few marks that mean nothing to a path. Anchored
    // at the very end: "$" alone also matches before a closing line end, which let "DEMO\n" in.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[\\p{L}\\p{N}_][\\p{L}\\p{N} _.'&()-]{0,63}")));
    if (!re.match(naam).hasMatch() || naam.endsWith(' ') || naam.endsWith('.')) return false;
    // Names a file system keeps for devices, also with an extension behind them.
    static const QRegularExpression apparaat(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return !apparaat.match(naam.section('.', 0, 0).trimmed()).hasMatch();
}

QString OnveiligeAdministratieNaamMelding(const QString& naam) {
    return QStringLiteral("De naam \"%1\" kan niet als administratienaam worden gebruikt.").arg(naam);
}

} // namespace module1ext
