#pragma once
// The decimal sign and the list separator of the user's number format, reduced once at the
// start of the bookkeeping product to the one-character globals DecimaalTeken and
// LijstScheidingsTeken (module1ext.h): amount fields build their input masks with the first,
// spreadsheet files separate their fields with the second.

#include <QLocale>
#include <QString>

namespace GetLocalInfo {

enum class LocaleItem { Decimaalteken, Lijstscheidingsteken };

// One item of the locale's number format. Qt keeps no list separator, so it is the one that
// goes with the decimal sign: ";" beside a decimal comma, "," beside a decimal point.
QString LeesLocaleInfo(const QLocale& locale, LocaleItem item);

// Reduces a decimal sign and list separator (only their last characters count) to the two
// globals. With a decimal sign other than "." or "," the list separator keeps its value.
void ZetScheidingsTekens(const QString& decimaal, const QString& lijst);

// Sets DecimaalTeken and LijstScheidingsTeken from the program's locale (QLocale()), the
// locale numbers are typed and shown in.
void BepaalScheidingsTekens();

// The decimal sign numbers are typed with: DecimaalTeken, or the locale's when it is not set.
QString Decimaal();

// A number as the user writes it (the decimal sign, the other sign grouping), trimmed and
// rewritten with a decimal point and no grouping, ready for QString::toDouble/toLongLong.
QString NaarPuntNotatie(const QString& getal);

} // namespace GetLocalInfo
