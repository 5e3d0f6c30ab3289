#pragma once
// Record classes of the modem settings (table Telefoon, one row: PoortNummer, Voorcijfer) and
// of the phone book (table Telefoonboek: ID, Naam, TelefoonNummer, Omschrijving). Only the reads
// exist: the master-data screen writes both tables with statements of its own. Assumes an open
// DatabaseVerbinding; values are bound.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class Telefoon : public platform::RecordClass {
  public:
    // Reads the settings row into TelefoonPoort and TelefoonVoorcijfer; a value that cannot be
    // read (no row, a null) leaves its global as it was. The argument is trimmed in place and
    // not used otherwise. Returns the row set on its first row; nullptr when the read failed.
    std::shared_ptr<platform::RecordSet> GetTelefoon(QString& intTelefoonId);
};

class TelefoonBoek : public platform::RecordClass {
  public:
    // 0: every entry, by ID under the master-data screen ("stamgegevens"), by Naam under the
    // phone book ("telefoonboek"), an unopened set under any other menu code. Another number:
    // that entry, copied into MachineGegevens.ArtikelNummer (Naam), Soort (TelefoonNummer) and
    // Merk (Omschrijving). NietGevonden 1 and nullptr when the read failed or the entry is not
    // there.
    std::shared_ptr<platform::RecordSet> GetTelefoonboek(int intTelefoonBoekNr);
};
