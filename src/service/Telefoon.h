#pragma once
// Record classes of the modem settings (table Telefoon, one row: PoortNummer, Voorcijfer) and
// of the phone book (table Telefoonboek: ID, Naam, TelefoonNummer, Omschrijving), with the writes
// the master-data screen makes (run as StamSchrijven says). Assumes an open DatabaseVerbinding;
// values are bound.
//
// Service master data, phone book and modem:
// - Modem settings and phone book (`Telefoon.h`): `Telefoon::GetTelefoon` fills
//   `module1ext::TelefoonPoort` and `TelefoonVoorcijfer` (a null keeps the value before);
//   `TelefoonBoek::GetTelefoonboek(0)` lists by `ID` ("stamgegevens") or by `Naam` ("telefoonboek"),
//   a number copies that entry into `MachineGegevens.ArtikelNummer/Soort/Merk`.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class Telefoon : public platform::RecordClass {
  public:
    // Reads the settings row into TelefoonPoort and TelefoonVoorcijfer; a value that cannot be
    // read (no row, a null) leaves its global as it was. The argument is trimmed in place and
    // not used otherwise. Returns the row set on its first row; nullptr when the read failed.
    std::shared_ptr<platform::RecordSet> GetTelefoon(QString& intTelefoonId);
    // The port is one digit, 1 to 9; the prefix one digit or empty (stored as no prefix).
    // Anything else is refused. The replace writes the one row (every row of the table).
    std::shared_ptr<platform::RecordSet> ReplaceTelefoon(int intTelefoonId, const QString& intTelefoonVoorCijfer);
    std::shared_ptr<platform::RecordSet> InSertTelefoon(int intTelefoonId, const QString& intTelefoonVoorCijfer);
};

class TelefoonBoek : public platform::RecordClass {
  public:
    // 0: every entry, by ID under the master-data screen ("stamgegevens"), by Naam under the
    // phone book ("telefoonboek"), an unopened set under any other menu code. Another number:
    // that entry, copied into MachineGegevens.ArtikelNummer (Naam), Soort (TelefoonNummer) and
    // Merk (Omschrijving). NietGevonden 1 and nullptr when the read failed or the entry is not
    // there.
    std::shared_ptr<platform::RecordSet> GetTelefoonboek(int intTelefoonBoekNr);
    // Number 0 to 99; name 25, telephone number 16, remark 25 characters.
    std::shared_ptr<platform::RecordSet> InSertTelefoonboek(int intTelefoonBoekId, const QString& strTelefoonBoekNaam,
                                                            const QString& strTelefoonBoekNummer,
                                                            const QString& strTelefoonBoekOmschrijving);
    std::shared_ptr<platform::RecordSet> ReplaceTelefoonboek(int intTelefoonBoekId, const QString& strTelefoonBoekNaam,
                                                             const QString& strTelefoonBoekNummer,
                                                             const QString& strTelefoonBoekOmschrijving);
    std::shared_ptr<platform::RecordSet> DeleteTelefoonboek(int TelefoonboekID);
};
