#pragma once
// The rule an administration's name must meet before it becomes a folder and a file name: one
// place decides, for every way a name comes in (typed, a setting, a folder of old tables).
//
// Administration databases:
// - Administration names: `module1ext::IsVeiligeAdministratieNaam` (src/shell) is the one rule a name
//   meets before it becomes a folder and a file: letters, digits and `_ .'&()-`, at most 64, no
//   separator, no leading dot, no blank or dot at the end, no device name. `MaakDatabase`, the
//   conversion (folder names) and `OpenDatabase` (the `DatabaseNaam` setting; an unsafe one counts as
//   empty, so DEMO) apply it.

#include <QString>

namespace module1ext {

// True for a name that can only ever mean one folder directly under the databases folder: not
// empty, no separators, no "." or "..", no characters a file system refuses, no device name,
// at most 64 characters, no blank or dot at the end.
bool IsVeiligeAdministratieNaam(const QString& naam);

// The status-bar text for a name that fails the rule.
QString OnveiligeAdministratieNaamMelding(const QString& naam);

} // namespace module1ext
