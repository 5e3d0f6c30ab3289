#pragma once
// Record class of the machines (table Machine): reading a customer's machines into the current
// machine (MachineGegevens), inserting, changing, deleting and renumbering them, and the check
// whether a machine type is in use. Assumes an open DatabaseVerbinding; values are bound, and a
// write returns false with the database's LastError() when it did not take effect.
//
// Member <-> column: ArtikelNummer Field1; (customer Field2, machine number Field3);
// SerieNummer .. AantalSpoelingen Field4 .. Field17 in the order of MachineRecord, except that
// TypeWater is Field11 and ServiceGarantie Field12; LaatsteBezoek Field18; PlanWeken Field19.

#include "platform/RecordClass.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class Machine : public platform::RecordClass {
  public:
    // Machine `machinenummer` of the customer, or all its machines for 0 (in ID order). The first
    // row is copied into MachineGegevens; nullptr when no row matches or the read failed (then
    // MachineGegevens is left as it was).
    std::shared_ptr<platform::RecordSet> GetMachine(const QString& klantnummer, int machinenummer);
    // All machines of this type; an empty set means the type is not in use.
    std::shared_ptr<platform::RecordSet> ControleerMachine(const QString& artikelnummer);
    // Whether any machine is of this type: one EXISTS on the index of Field1. nullopt when the
    // read failed.
    static std::optional<bool> TypeInGebruik(const QString& artikelnummer);
    static constexpr const char* TypeInGebruikSql = "SELECT EXISTS (SELECT 1 FROM Machine WHERE Field1 = ?)";
    // A new machine row from MachineGegevens.
    bool InSertMachine(const QString& klantnummer, int machinenummer, const QString& artikelnummer);
    // The machine's rows. A number below 1 names no machine and is refused (it never means
    // "all": that is DeleteAlleMachines, for a customer that goes).
    bool DeleteMachine(const QString& klantnummer, int machinenummer);
    // Every machine of the customer.
    bool DeleteAlleMachines(const QString& klantnummer);
    // Rewrites the machine's columns from MachineGegevens; false when no row has it.
    bool ChangeMachine(const QString& klantnummer, int machinenummer);
    // After machine `verwijderd` was deleted: machines verwijderd+1 .. tot+1 move down by one.
    bool VerAnderMachineNrinMachine(const QString& klantnummer, int verwijderd, int tot);
    // Whether the customer has any machine row (false when the read failed).
    static bool HeeftMachines(const QString& klantnummer);
    // One line of the service report's machine table: the type's description from articles
    // ("" for a type not stored), Locatie (Field5), PlanWeken (Field19) and LaatsteBezoek
    // (Field18, as stored).
    struct RapportRegel {
        QString type, merk, soort, locatie, planWeken, laatsteBezoek;
    };
    // Page `pagina` (1, 2, ...) of the customer's machines in ID order, seven a page, with their
    // types in one read; empty when the read failed.
    static std::vector<RapportRegel> RapportPagina(const QString& klantnummer, int pagina);
    // The highest machine number stored for the customer (0 when none).
    static std::optional<int> HoogsteNummer(const QString& klantnummer);
    // Field32 of the customer := its highest stored machine number (the machines are numbered
    // 1 .. n without gaps), the one place the count is written. The count, or nullopt.
    static std::optional<int> ZetAantal(const QString& klantnummer);
    // The machine's last visit (Field18) as given.
    static bool ZetLaatsteBezoek(const QString& klantnummer, int machinenummer, const QString& datum);
    // The machine's type (Field1) in its rows and in its visits.
    static bool ZetType(const QString& klantnummer, int machinenummer, const QString& artikelnummer);
    // A second row of the machine's number is removed (the first by ID stays); `dubbel` receives
    // its key (customer, type, number) for the log, empty when there was none.
    static bool VerwijderDubbeleMachine(const QString& klantnummer, int machinenummer, QStringList& dubbel);
    // The message of an action that names no machine.
    static QString GeenMachine() { return QStringLiteral("Er is geen machine gekozen."); }

    // --- the machine card's actions: each one transaction; false, with nothing changed and the
    // reason in LastError(), when a statement failed ---
    // A new machine from MachineGegevens with type `artikelnummer`, numbered the highest stored
    // number + 1 (read inside the transaction, so two workstations never store the same one); the
    // count and the visits a year follow. The new number, or nullopt.
    static std::optional<int> VoerIn(const QString& klantnummer, const QString& artikelnummer);
    // Machine `machinenummer` rewritten from MachineGegevens; its type (ArtikelNummer) also in its
    // visits, a stored copy removed (`dubbel` as in VerwijderDubbeleMachine), visits a year
    // recounted. A number below 1 is refused.
    static bool Wijzig(const QString& klantnummer, int machinenummer, QStringList& dubbel);
    // Machine `machinenummer` and its visits deleted, the later machines and their visits one
    // number down; the count, the visits a year and the customer's last visit (the newest
    // remaining visit) follow, and a customer left without machines keeps no plan weeks. A
    // number below 1 is refused.
    static bool Verwijder(const QString& klantnummer, int machinenummer);

    // --- plan weeks (service/PlanWeek.h) ---
    // After the plan-week entry stored new weeks: when the current machine (the one the home
    // screen's machine summary shows) still carries OudeKlantPlanWeek1/2, every machine of the
    // customer gets KlantPlanWeek1/2 (PlanWeek::KopieNaarMachine); when it carries neither the
    // old nor the new weeks the status bar says so in red, with a beep, and nothing changes.
    bool PutVorerezIrerizedInMachine(const QString& nummer);

    // The values of MachineGegevens in the order of Field4 .. Field19.
    static QVariantList Waarden();
    // The machine's last visit (Field18, dd-mm-yyyy) := ServiceGegevens.Datum, unless the stored
    // date is later (an older visit entered afterwards keeps the newer date). `laatste` receives
    // the date the machine holds afterwards. False when a statement failed.
    static bool PutLaatsteBezoekInMachine(const QString& klantnummer, int machinenummer,
                                          QString* laatste = nullptr);
    // The machine table of the older layout (Field1 .. Field16) turned into the current one:
    // Field17 .. Field19 added; the hardness, rinse, E.A.S.E. and location values moved to their
    // current columns and the serial number left empty (Field17 <- 15, 15 <- 13, 13 <- 5,
    // 5 <- 4, 12 <- 16, 16 <- 14, 14 <- 12, 4 <- ""). One transaction; a table that already has
    // Field17 is refused (false, nothing changed).
    bool GetMachineToFillOtherColumns();
    // Whether the table has the older layout (no Field17); nullopt when it cannot be read.
    static std::optional<bool> HeeftOudeIndeling();
    static const platform::Table& Tabel();
};

namespace module1ext {
// Klanten.Field33 and KlantGegevens.ServiceBeurtenPerJaar := over the customer's machines, 1 for
// a plan-week text of 5 characters and 2 for one of 11. False when a statement failed.
bool BerekenServiceBeurtenPerJaar(const QString& klantnummer);
// The plan-week entry's OK for the customer, one transaction: Field27 (UpdatePlanWeekinKlanten),
// the statuses (UpdateField30enField31inKlanten), the machines' copy (PutVorerezIrerizedInMachine)
// and the visits a year; then KlantPlanWeek1/2 and OudeKlantPlanWeek1/2 hold the weeks as stored.
// False (nothing changed) when a statement failed, with the database's LastError().
bool BewaarPlanWeken(const QString& klantnummer);
// The red warning of a machine whose weeks differ from the customer's.
inline constexpr const char* MachinePlanWeekWijktAf =
    "De Machine-planweek wijkt af van de Klant-planweek. Pas dit aan.";
} // namespace module1ext
