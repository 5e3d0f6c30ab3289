#pragma once
// The per-user settings store: string values under the program title followed by the login
// name, section "Instelling". Reading or saving a known key also keeps the global of the
// global module that mirrors it in step, with its default for an empty or non-numeric text.

#include <QString>

class QSettings;

class Registry {
  public:
    // The one instance of the process, created on first use.
    static Registry& Instance();
    // Ends the instance (tests; the next Instance() starts afresh with the current title).
    static void Reset();

    QString AppName; // the program title, fixed when the instance is created
    QString section; // "Instelling"
    QString Key;     // key of the last RegGet, RegSave or RegDel
    QString setting; // value of the last RegGet or RegSave

    // Reads the key into `setting` (absent reads as "") and refreshes its mirrored global.
    void RegGet(const QString& key);
    // Stores the value (creating the key when absent) and refreshes its mirrored global.
    void RegSave(const QString& key, const QString& value);
    // Removes the key from the section.
    void RegDel(const QString& key);

  private:
    Registry();
    // The stored key that equals `key` ignoring letter case, else `key` itself; the store
    // treats key names without regard to case.
    static QString storedKey(QSettings& store, const QString& key);
    void mirrorRead();
    void mirrorSave(const QString& value);
};
