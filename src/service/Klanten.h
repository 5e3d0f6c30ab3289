#pragma once
// Record class of the customers (table Klanten): the list and overview queries, the keyed read
// that fills the current customer (KlantGegevens, HuidigKlantNummer), the highest stored number,
// insert, change and delete of a customer row and the placeholder row of a deleted number.
// Assumes an open DatabaseVerbinding. Every value is bound (a quote is stored as typed); a write
// returns false with the database's LastError() when it did not take effect.
//
// Member <-> column: HuidigKlantNummer Field1; Naam .. OpMerkingen Field2 .. Field26; PlanWeken
// Field27; LaatsteBezoek Field28; StatusPlanWeek1/2 Field30/31; AantalMachines Field32;
// ServiceBeurtenPerJaar Field33; HeeftNotities Field34.
//
// Service customers and machines:
// - Current records: `module1ext::KlantGegevens` (one member per `Klanten` column),
//   `MachineGegevens`, `HuidigKlantNummer`, `HuidigMachineNummer`, `BewaardMachineNummer`, the four
//   origin flags (module1ext.h). Record classes `Klanten`, `Machine`, `ServHis`, `Articles` bind
//   every value (a quote is stored as typed, never doubled) and return false with the connection's
//   `LastError()`; a change that finds no row is a failure. `GetKlanten` keeps the connection open.
//   Machine number 0 never means "all": `DeleteMachine`, `ChangeMachine`, `DeleteAlleServHis` refuse
//   a number below 1, and a customer's delete uses `DeleteAlleMachines` / `DeleteServHisVanKlant`.
//   The screens run no SQL of their own: the machine card's actions are `Machine::VoerIn`, `Wijzig`
//   and `Verwijder` (each one transaction, with the count `Machine::ZetAantal`, the one writer of
//   `Field32`, the visits a year and the last visit), the customer card's clean-up
//   `Klanten::VerwijderDubbeleKlant`, the number pattern `Klanten::IsKlantNummer`, the type list and
//   look-up `Articles::Typen`/`ZoekType`. A machine without plan weeks stores "" (never NULL), and
//   every plan-week read takes NULL as "".
// - Built without a caller (as their design has none): `Klanten::GetKlantenToFillOtherColumns`,
//   `Machine::GetMachineToFillOtherColumns` (older layouts into the current one, one transaction,
//   refused on a table that has the current layout), `frmMachineIVW::ControleerAankoopDatum` /
//   `ControleerOpleverDatum`, `frmVorerezIrerized::WindowsMap` (the program folder) and
//   `HerstelServHisDatums` (a visit month above 12 minus 12, kept two digits).

#include "platform/Cursor.h"
#include "platform/RecordClass.h"
#include "platform/TableStatements.h"

#include <QString>
#include <memory>
#include <optional>

class Klanten : public platform::RecordClass {
  public:
    // Empty number: the list ("menuknop81") or overview ("frmOverzichtenNew") query, ordered by
    // column `kolom` + 1 (any other menu code reads nothing and gives an unopened set).
    // "0": VolgendKlantNummer := the highest stored number ("10.000" on an empty table); returns
    // nullptr. Any other number: the customer's rows; the first is copied into KlantGegevens
    // unless a new customer is being entered ("menuknop82" or HuidigeActie "Invoeren").
    // nullptr when the query failed.
    std::shared_ptr<platform::RecordSet> GetKlanten(const QString& intKlantId, int kolom);
    // The customer list's rows (Nummer, Planweek, Naam, Adres, Postcode, Plaats, ID) in number
    // order, as GetKlanten("", 0) gives them under the customer list, read once through a cursor
    // (20,000 customers are no small read); nullptr when the query cannot start.
    static std::unique_ptr<platform::Cursor> LijstRegels();
    // True when a row with this number exists (no copy); nullopt when the read failed.
    static std::optional<bool> Bestaat(const QString& nummer);
    // How many customer rows the table holds; nullopt when the read failed.
    static std::optional<qint64> Aantal();
    // The mail address (Field15) and the billing form (Field10) of the number's first row by ID,
    // trimmed; "" without a row.
    static QString Email(const QString& nummer);
    static QString Facturatie(const QString& nummer);
    // The last visit (Field28) of every row as stored, in ID order; nullopt when the read failed.
    static std::optional<QStringList> LaatsteBezoeken();

    // Every row of the number goes.
    bool DeleteKlanten(const QString& nummer);
    // A row with only the number and the name "Vrije Nummer".
    bool InsertLegeKlant(const QString& nummer);
    // A new row from KlantGegevens (Field2..Field26), with 0 machines and 0 yearly visits.
    bool InSertKlanten(const QString& nummer);
    // Rewrites Field2..Field26 of the number's rows from KlantGegevens; false when no row has it.
    bool ChangeKlanten(const QString& nummer);

    // Field32 and Field33 of the customer.
    static bool ZetAantalMachines(const QString& nummer, int aantal);
    static bool ZetServiceBeurten(const QString& nummer, int aantal);
    // Field28 (the last visit, dd-mm-yyyy or ""), Field27 (the plan weeks) and Field34 (the
    // notes file) as given.
    static bool ZetLaatsteBezoek(const QString& nummer, const QString& datum);
    static bool ZetPlanWeken(const QString& nummer, const QString& weken);
    static bool ZetNotities(const QString& nummer, bool heeft);
    // A second row of the number is removed (the first by ID stays); `verwijderd` tells whether
    // there was one.
    static bool VerwijderDubbeleKlant(const QString& nummer, bool& verwijderd);
    // A customer number: two digits, a point and three digits.
    static bool IsKlantNummer(const QString& tekst);

    // The customer's last visit (Field28, dd-mm-yyyy) := ServiceGegevens.Datum, unless the stored
    // date is later. False when a statement failed.
    static bool PutLaatsteBezoekInKlanten(const QString& klantnummer);
    // --- plan weeks (service/PlanWeek.h; every caller passes HuidigKlantNummer) ---
    // Field27 := KlantPlanWeek1, one blank, KlantPlanWeek2 (a lone second week is stored as the
    // first).
    bool UpdatePlanWeekinKlanten(const QString& nummer);
    // Field30/Field31 after the plan-week entry's OK, from OudeKlantPlanWeek1/2, KlantPlanWeek1/2,
    // HuidigeActie ("Invoeren": a service visit is being entered), HerkomstPlanWeekOverzicht and
    // GekozenPlanWeek (PlanWeek::NaInvoer).
    bool UpdateField30enField31inKlanten(const QString& nummer);
    // Field30/Field31 after a visit (soort "", "SB" or "S.B.") or a service report ("pland") for
    // planWeek, compared with KlantGegevens.PlanWeken (PlanWeek::NaBezoek); a week set "klaar"
    // also stores bezoekDatum (ServiceGegevens.Datum, dd-mm-yyyy) as the last visit (Field28).
    bool UpdateSBinKlanten(const QString& nummer, const QString& soort, const QString& planWeek,
                           const QString& bezoekDatum = {});
    // A servicebeurt ("SB") completed for planWeek: Field30/Field31 as UpdateSBinKlanten says,
    // while the last visit (Field28) is left as it is (PutLaatsteBezoekInKlanten moves it, and
    // keeps a later stored date).
    bool ZetServiceBeurtKlaar(const QString& nummer, const QString& planWeek);
    // The plan-week overview's customers: selectie 0 with a week "klaar", 1 "pland", 2 "wacht"
    // narrowed by PlanFilterPostcode and PlanFilterPlaats (prefixes; blanks alone filter
    // nothing); never a customer without weeks; ordered by Field27. Reads the planning period
    // first (NietGevonden 1 when it cannot). klantnummer and kolom are not used. The result is
    // also CurrentRecord(); nullptr when the query failed.
    std::shared_ptr<platform::RecordSet> GetKLantenvoorPlanWeek(int selectie, const QString& klantnummer = {},
                                                                int kolom = 0);

    // The customer table of the older layout (Field1 .. Field17: bank, giro, branch, contact,
    // payment, plan weeks and last visit in Field10 .. Field16) turned into the current one: the
    // missing columns added, the contents moved to their columns, the invoice address copied
    // from the visiting address, billing "FaxNr", chamber of commerce "KvKNr", the first plan
    // week "wacht", and customer numbers with fewer than three digits after the point padded
    // with zeros. One transaction; a table that already has the current layout is refused
    // (false, nothing changed), as is a failed statement.
    bool GetKlantenToFillOtherColumns();
    // Whether the table has the older layout (no Field18); nullopt when it cannot be read.
    static std::optional<bool> HeeftOudeIndeling();

    static const platform::Table& Tabel();
    // The list's columns of the customer card's members, Field2 .. Field26 in order.
    static QStringList KaartKolommen();
};
