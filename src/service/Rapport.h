#pragma once
// Record class of the last report header (table Rapport, rows "1" to "5" in Field1, the value in
// Field3): the report-data window stores every accepted header value and the day-entry recall
// reads date, staff member, status and reason back. Values are bound.

#include "platform/RecordClass.h"

#include <memory>

class Rapport : public platform::RecordClass {
  public:
    // Rows "1" to "4" into LaatsteRapportGegevens (Datum, Medewerker, Status, Reden). nullptr
    // when the read failed.
    std::shared_ptr<platform::RecordSet> GetRapport();
    // Row rij + 1 := the trimmed value of RapportGegevens.Datum (0), MonteurGegevens.Naam (1),
    // RapportGegevens.Status (2), .Reden (3) or .Facturatie (4). False when the write failed.
    bool ReplaceRapport(int rij);
};
