#pragma once
// One value of an INI file (sections in square brackets, key=value lines), read and written
// with the classic profile-string rules: section and key names ignore letter case, a value
// reads as at most 254 characters, a missing file, section or key reads as Default, and a
// write creates the file and the section. Set Path, section and Key before each use.

#include <QString>
#include <QStringList>

class CIniFile {
  public:
    QString Path;    // full path of the INI file
    QString section; // section name, without brackets
    QString Key;     // key name within the section
    QString Default; // what a read gives when the file, section or key is absent

    // Result of the last write: nonzero when it succeeded, 0 when it failed.
    qint32 LastReturnCode() const { return lastReturnCode_; }

    // The value of Key in section (at most 254 characters); an empty value line reads as "".
    QString Value() const;
    // Writes Key=tekst into section. NUL characters are removed first, from the caller's text
    // too. A text with a line break is refused (it would break the file apart).
    void SetValue(QString& tekst);
    void SetValue(const QString& tekst);

    // Removes Key from section; removes section with all its values.
    void DeleteValue();
    void DeleteSection();
    // The lines "key=value" of section, joined by "\n"; writing replaces them all.
    QString INISection() const;
    void SetINISection(const QString& regels);

  private:
    qint32 lastReturnCode_ = 0;
};
