#pragma once
// Record classes of the service product's five code tables: mechanics (Monteur), office staff
// (KantoorMW), billing forms (Factuur), visit reasons (Reden) and warranty statuses (Status).
// Each Get lists every row by ID for an empty key (nothing copied) and otherwise looks one row
// up and copies it into its process-wide record (MonteurGegevens, KantoorMWGegevens,
// RapportGegevens). The key is trimmed in place. Values are bound; a null column reads as "".
// The master-data screen writes these tables with statements of its own, so the classes offer
// no insert, replace or delete. Assumes an open DatabaseVerbinding.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

// Mechanics. The key is a name or an abbreviation as the flags of the calling screens say
// (MonteurOpAfkorting, ServiceSchermOpen, AgendaBevestigen, HuidigeActie). A key that finds no
// row shows "Monteur: het Monteurnummer (<key>) komt niet voor" and copies nothing; the
// returned set is then empty (Eof). nullptr only when the read failed.
class Monteur : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetMonteur(QString& strMonteurID);
    // True when GetMonteur looks `sleutel` up by abbreviation under the current flags.
    static bool OpAfkorting(const QString& sleutel);
};

// Office staff, looked up by KMNaam. No row: NietGevonden 1 and nullptr, nothing copied.
class KantoorMW : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetKantoorMW(QString& strKantoorMWId);
};

// Billing forms, looked up by FactuurOmschrijving into RapportGegevens.FacturatieID and
// Facturatie. No row: NietGevonden 1, FacturatieID "" (Facturatie kept) and nullptr.
class Factuur : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetFactuur(QString& strFactuurId);
};

// Visit reasons, looked up by Redenomschrijving into RapportGegevens.RedenID and Reden. No row:
// NietGevonden 1, RedenID 0 (Reden kept) and nullptr. Reason 1 is the periodic service visit.
class Reden : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetReden(QString& strRedenId);
};

// Warranty statuses, looked up by the beginning of Statusomschrijving (a "%" or "_" in the key
// is matched as itself) into RapportGegevens.Status. No row: NietGevonden 1, Status "" and
// nullptr.
class Status : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetStatus(QString& strStatusOmschrijving);
};
