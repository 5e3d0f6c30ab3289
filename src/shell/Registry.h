#pragma once
// The per-user settings store: string values under the program title followed by the login
// name, section "Instelling". Reading or saving a known key also keeps the global of the
// global module that mirrors it in step, with its default for an empty or non-numeric text.
//
// Shell conventions:
// - Settings: `Registry::Instance()` (src/shell/Registry.h) is the per-user settings store:
//   `RegGet(key)` reads into `setting` and refreshes the `module1ext` global that mirrors the key
//   (with its default), `RegSave(key, value)` stores and refreshes it. Callers read the global, not
//   the return value. Storage is QSettings IniFormat, one file per application name (program title
//   followed by `LoginNaam`), group "Instelling"; key names ignore letter case in the store (a key is
//   written back under the spelling it already has), the mirroring compares them exactly.
//   `SaveStringSetting`/`GetStringSetting` are the machine-wide store (nothing calls them yet):
//   `<application>.ini` in `Registry::MachineMap` (/etc/xdg), errors returned as texts.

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

    // While one lives, what RegSave stores outside any event loop is read back at once but
    // reaches the file with the others when the outermost one ends, in one write and one wait for
    // the disk instead of one each: a first start's home screen saves several settings before the
    // window is shown. That write runs beside the main thread (on the start's side lane while it
    // takes work, else on a thread of its own), so the window does not wait for the disk; reads and saves meanwhile see the values. A save inside an event loop (a box the user
    // answers) is written at once.
    class Samen {
      public:
        Samen();
        ~Samen();
        Samen(const Samen&) = delete;
        Samen& operator=(const Samen&) = delete;
    };
    // Waits until what the last Samen scope kept is in the file. Reset (the program's end) waits too.
    static void WachtOpSchrijven();

    // --- the machine-wide store: string values that every user of this computer reads -----
    // One INI file per application ("<application>.ini") in this folder, the system's settings
    // folder, which only the administrator may write. Tests point it elsewhere.
    static inline QString MachineMap = QStringLiteral("/etc/xdg");
    // Writes value under application, section and key, making the file and section when
    // absent. False with the reason in `fout`: "AppName may not be empty", "Section may not be
    // empty", "Key may not be empty" (names empty after trimming blanks), "Could not
    // open/create registry section" (no such application file can be made there) or "Could not
    // set key value" (the write failed).
    bool SaveStringSetting(const QString& application, const QString& section, const QString& key,
                           const QString& value, QString* fout = nullptr);
    // The value stored under application, section and key; `standaard` when it is absent or
    // cannot be read, the empty text for an empty value. `fout` gets the reason a value could
    // not be read (the three refusals, "Could not open registry section", "Registry data not a
    // string") and is emptied otherwise.
    QString GetStringSetting(const QString& application, const QString& section, const QString& key,
                             const QString& standaard, QString* fout = nullptr);

  private:
    Registry();
    // The stored key that equals `key` ignoring letter case, else `key` itself; the store
    // treats key names without regard to case.
    static QString storedKey(QSettings& store, const QString& key);
    void mirrorRead();
    void mirrorSave(const QString& value);
};

// Deletes keys of the machine-wide store (Registry::SaveStringSetting). A key under the store's
// folder is an application ("Brookval", its file) or an application's section
// ("Brookval\Instelling"; "/" separates too).
class RegistryDelete {
  public:
    // Deletes `subKey` with its values under `rootKey` (the store's folder) and answers true when
    // it was there and is gone. As in the registry, a key that still holds keys (an application
    // with sections) is not deleted, nor is a name that would lead out of the folder.
    static bool DeleteKey(const QString& subKey, const QString& rootKey = Registry::MachineMap);
};
