/*
 * Derives two separator globals from the locale's decimal sign and uses the decimal one to
 * normalise typed numbers. While that global is empty, the conversion falls back on the locale
 * itself.
 */
#include "shell/module1ext_Locale.h"

#include "shell/module1ext.h"

namespace GetLocalInfo {

QString LeesLocaleInfo(const QLocale& locale, LocaleItem item) {
    const QString decimaal = locale.decimalPoint();
    if (item == LocaleItem::Decimaalteken) return decimaal;
    return decimaal == "," ? ";" : ",";
}

void ZetScheidingsTekens(const QString& decimaal, const QString& lijst) {
    const QString d = decimaal.right(1);
    const QString l = lijst.right(1);
    module1ext::DecimaalTeken = d == "." ? "." : ",";
    if (d == ".")
        module1ext::LijstScheidingsTeken = l == "," ? "," : ";";
    else if (d == ",")
        module1ext::LijstScheidingsTeken = l == ";" ? ";" : ",";
}

void BepaalScheidingsTekens() {
    const QLocale locale;
    ZetScheidingsTekens(LeesLocaleInfo(locale, LocaleItem::Decimaalteken),
                        LeesLocaleInfo(locale, LocaleItem::Lijstscheidingsteken));
}

QString Decimaal() {
    return module1ext::DecimaalTeken.isEmpty() ? QString(QLocale().decimalPoint())
                                               : module1ext::DecimaalTeken;
}

QString NaarPuntNotatie(const QString& getal) {
    const QString dec = Decimaal();
    QString t = getal.trimmed();
    // Grouping signs go first: with a decimal comma "1.234,50" becomes "1234,50" and then
    // "1234.50". In the other order the new decimal point would be removed with the grouping,
    // giving "123450".
    t.remove(dec == "," ? "." : ",");
    t.replace(dec, ".");
    return t;
}

} // namespace GetLocalInfo
