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
#include <QVariantList>
#include <memory>
#include <optional>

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
    // The machine's rows (all machines of the customer for 0).
    bool DeleteMachine(const QString& klantnummer, int machinenummer);
    // Rewrites the machine's columns from MachineGegevens; false when no row has it.
    bool ChangeMachine(const QString& klantnummer, int machinenummer);
    // After machine `verwijderd` was deleted: machines verwijderd+1 .. tot+1 move down by one.
    bool VerAnderMachineNrinMachine(const QString& klantnummer, int verwijderd, int tot);
    // The highest machine number stored for the customer (0 when none).
    static std::optional<int> HoogsteNummer(const QString& klantnummer);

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
