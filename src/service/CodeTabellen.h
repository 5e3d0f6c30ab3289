#pragma once
// Record classes of the service product's five code tables: mechanics (Monteur), office staff
// (KantoorMW), billing forms (Factuur), visit reasons (Reden) and warranty statuses (Status).
// Each Get lists every row by ID for an empty key (nothing copied) and otherwise looks one row
// up and copies it into its process-wide record (MonteurGegevens, KantoorMWGegevens,
// RapportGegevens). The key is trimmed in place. Values are bound; a null column reads as "".
// The writes (used by the master-data screen) take the row's number, 0 to 99, and cut each text
// to its column's width; they run as StamSchrijven says (a closed record set, nullptr with the
// reason in LastError). An insert refuses a number that is there; a replace or delete finds its
// row by the number. Assumes an open DatabaseVerbinding.
//
// Service master data, phone book and modem:
// - Code tables (`CodeTabellen.h`): record classes `Monteur`, `KantoorMW`, `Factuur`, `Reden`,
//   `Status` with only their Get: an empty (or blank) key lists every row by `ID`; a key looks one
//   row up into `MonteurGegevens`, `KantoorMWGegevens` or `RapportGegevens` (`FacturatieID`,
//   `Facturatie`, `RedenID`, `Reden`, `Status`). The key argument is trimmed in place. Values are
//   bound and a null column reads as "". `GetMonteur` chooses name or abbreviation by the flags
//   `MonteurOpAfkorting`, `ServiceSchermOpen`, `AgendaBevestigen` and `HuidigeActie`
//   (`Monteur::OpAfkorting`), shows "Monteur: het Monteurnummer (..) komt niet voor" and returns an
//   empty set for no row; the others set `NietGevonden` 1 and return nullptr (`GetFactuur` empties
//   `FacturatieID`, `GetReden` sets `RedenID` 0, `GetStatus` empties `Status`). `GetStatus` is a
//   prefix match in which "%" and "_" are themselves. The mail book (src/common) finds its mechanics
//   through `Monteur::GetMonteur` by the hook `module1ext::ZoekMonteurActie`, which the service
//   registration sets.

#include "platform/RecordClass.h"

#include <QString>
#include <QStringList>
#include <memory>

// Mechanics. The key is a name or an abbreviation as the flags of the calling screens say
// (MonteurOpAfkorting, ServiceSchermOpen, AgendaBevestigen, HuidigeActie). A key that finds no
// row shows "Monteur: het Monteurnummer (<key>) komt niet voor" and copies nothing; the
// returned set is then empty (Eof). nullptr only when the read failed.
class Monteur : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetMonteur(QString& strMonteurID);
    // Every mechanic's name (MonteurNaam) by ID, trimmed; empty when the read failed.
    static QStringList Namen();
    // True when GetMonteur looks `sleutel` up by abbreviation under the current flags.
    static bool OpAfkorting(const QString& sleutel);
    // Name 30, abbreviation 3, telephone 26 characters (the table's widths in ServiceSchema, alike
    // on insert and replace). The replace finds the row by number, so a changed abbreviation is
    // stored too.
    std::shared_ptr<platform::RecordSet> InSertmonteur(int intMonteurId, const QString& strMonteurNaam,
                                                       const QString& strMonteurKort,
                                                       const QString& strmonteurTelefoon);
    std::shared_ptr<platform::RecordSet> Replacemonteur(int intMonteurId, const QString& strMonteurNaam,
                                                        const QString& strMonteurKort,
                                                        const QString& strmonteurTelefoon);
    std::shared_ptr<platform::RecordSet> Deletemonteur(int intMonteurId);
};

// Office staff, looked up by KMNaam. No row: NietGevonden 1 and nullptr, nothing copied.
class KantoorMW : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetKantoorMW(QString& strKantoorMWId);
    // Name 30, abbreviation 2 characters.
    std::shared_ptr<platform::RecordSet> InSertKantoorMW(int intKantoorMWID, const QString& strKantoorMWNaam,
                                                         const QString& strKantoorMWKort);
    std::shared_ptr<platform::RecordSet> ReplaceKantoorMW(int intKantoorMWID, const QString& strKantoorMWNaam,
                                                          const QString& strKantoorMWKort);
    std::shared_ptr<platform::RecordSet> DeleteKantoorMW(int intKantoorMWID);
};

// Billing forms, looked up by FactuurOmschrijving into RapportGegevens.FacturatieID and
// Facturatie. No row: NietGevonden 1, FacturatieID "" (Facturatie kept) and nullptr.
class Factuur : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetFactuur(QString& strFactuurId);
    // Every billing form's description by ID, trimmed; empty when the read failed.
    static QStringList Omschrijvingen();
    // The billing-form text, 24 characters.
    std::shared_ptr<platform::RecordSet> InSertFactuur(int intFactuurId, const QString& strFactuurOmschrijving);
    std::shared_ptr<platform::RecordSet> ReplaceFactuur(int intFactuurId, const QString& strFactuurOmschrijving);
    std::shared_ptr<platform::RecordSet> DeleteFactuur(int intFactuurId);
};

// Visit reasons, looked up by Redenomschrijving into RapportGegevens.RedenID and Reden. No row:
// NietGevonden 1, RedenID 0 (Reden kept) and nullptr. Reason 1 is the periodic service visit.
class Reden : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetReden(QString& strRedenId);
    // Every reason's description by ID, trimmed; empty when the read failed.
    static QStringList Omschrijvingen();
    // The reason text, 35 characters. An insert that is refused (a number already used) says
    // "Dit indexnummer komt al voor; pas het aan" and sets NietGevonden 1. Reason 1 keeps the
    // text VasteReden whatever text a replace is given.
    static constexpr const char* VasteReden = "Servicebeurt/Levering producten";
    static constexpr const char* IndexKomtAlVoor = "Dit indexnummer komt al voor; pas het aan";
    std::shared_ptr<platform::RecordSet> InSertReden(int intRedenId, const QString& strRedenOmschrijving);
    std::shared_ptr<platform::RecordSet> ReplaceReden(int intRedenId, const QString& strRedenOmschrijving);
    std::shared_ptr<platform::RecordSet> DeleteReden(int RedenID);
};

// Warranty statuses, looked up by the beginning of Statusomschrijving (a "%" or "_" in the key
// is matched as itself) into RapportGegevens.Status. No row: NietGevonden 1, Status "" and
// nullptr.
class Status : public platform::RecordClass {
  public:
    std::shared_ptr<platform::RecordSet> GetStatus(QString& strStatusOmschrijving);
    // Every status's description by ID, trimmed; empty when the read failed.
    static QStringList Omschrijvingen();
    // The status text, 30 characters.
    std::shared_ptr<platform::RecordSet> InSertStatus(int intStatusId, const QString& strStatusOmschrijving);
    std::shared_ptr<platform::RecordSet> ReplaceStatus(int intStatusId, const QString& strStatusOmschrijving);
    std::shared_ptr<platform::RecordSet> DeleteStatus(int intStatusId);
};
