#pragma once
// Record class of the administration's settings row (TABELA): reads the row into the
// process-wide settings values (module1ext) and writes them back. The model for every other
// record class: the shared members come from platform::RecordClass, statements bind values.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class AdminKenmerken : public platform::RecordClass {
  public:
    // Template properties every record class of this family carries; nothing reads them.
    QString Artikelnummer;
    QString Straat;
    QString ArtType;

    // Reads the first row of TABELA into the settings values (defaults when there is no row)
    // and returns the record set, standing on that row or at its end. nullptr when the table
    // cannot be read (no connection, no TABELA); the values are then left as they were.
    std::shared_ptr<platform::RecordSet> GetAdministratieKenmerken();

    // Writes the settings values back (making the row when there is none), all in one
    // transaction. Returns an unopened record set, or nullptr when the write failed (nothing
    // of it is then stored).
    std::shared_ptr<platform::RecordSet> ReplaceAdminKenmerken();
};
