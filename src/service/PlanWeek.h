#pragma once
// Plan weeks: the one or two calendar weeks (ww-yy) in which a customer's machines get their
// service visit. Klanten.Field27 holds the first week, one blank and the second week (a customer
// with one week keeps a trailing blank); Field30 and Field31 hold each week's status ("wacht"
// due, "pland" a service report was made, "klaar" the visit was entered, or null); every machine
// keeps its own copy in Machine.Field19. After its service visit the chosen week moves one year
// on, for the customer and for the same week of its machines (the roll).
//
// The rules (reading a week text, its time key yyww, the roll, the statuses after an entry, a
// visit or a report, the copy to a machine, the count) are pure functions here; the operations
// that store them are members of Klanten and Machine and the two rolls below, each one
// transaction.
//
// Service plan weeks, planning period and plan-week overview:
// - Rules (`PlanWeek.h`): pure functions over the week texts: `Eerste`/`Tweede` (characters 1-5 and
//   7-11 of the trimmed `Klanten.Field27` or `Machine.Field19`), `Tekst` (first week, one blank,
//   second week), `Opslag` (a lone second week is stored as the first), `Sleutel` (yyww, the order of
//   weeks and periods), `IsWeek`, `VolgendJaar` (the roll; 99 rolls to 00), `Beurten`, `InPeriode`,
//   the statuses after the entry (`NaInvoer`) and after a visit or report (`NaBezoek`), the
//   customer's roll (`RolKlant`), a machine's roll (`RolMachine`: each machine week whose week number
//   matches a moved customer week becomes that moved week, in its own place) and the copy of new
//   weeks to a machine (`KopieNaarMachine`, decided per machine so one update never feeds the next).
//   The process-wide weeks (`KlantPlanWeek1/2`, `OudeKlantPlanWeek1/2`, `PlanWeekVerschoven`,
//   `PlanPeriodeBegin/Einde`, the overview's filters) live there too, reset by `ResetPlanWeken`.
// - Operations (`Klanten_PlanWeek.cpp`, `PlanWeek.cpp`, `ToonWeek.*`): `Klanten::
//   UpdatePlanWeekinKlanten`, `UpdateField30enField31inKlanten`, `UpdateSBinKlanten` (the visit date
//   comes in as an argument), `GetKLantenvoorPlanWeek` (bound prefixes, `%` and `_` escaped,
//   compared folded (`TekstVouw::Lijkt`) before the statuses; blanks alone filter nothing),
//   `Machine::PutVorerezIrerizedInMachine`, `module1ext::BewaarPlanWeken` (the entry's OK as one
//   transaction), `VerschuifPlanWeekKlant` and `VerschuifPlanWeekMachines` (the roll, one
//   transaction; the machines' texts changed by `ZetMachineWeken`, one `CASE` statement over the
//   distinct old texts), `ToonWeek::Gettoonweek`, `Replacetoonweek` (row 1 made when missing) and
//   `BewaarPeriode` (period and the re-opening of statuses in one transaction). Each reads the
//   statuses it needs, computes them with the rules and writes one statement per row; a failure
//   leaves nothing changed and returns false with `LastError()`. Table `toonweek` (row 1 made at
//   opening) is in `ServiceSchema`.

#include <QString>
#include <array>
#include <map>
#include <optional>

namespace PlanWeek {

inline constexpr QLatin1String Wacht{"wacht"};
inline constexpr QLatin1String Pland{"pland"};
inline constexpr QLatin1String Klaar{"klaar"};

// Characters 1-5 and 7-11 of the trimmed text of two weeks.
QString Eerste(const QString& weken);
QString Tweede(const QString& weken);
// The stored form of two weeks: trimmed first week, one blank, trimmed second week.
QString Tekst(const QString& week1, const QString& week2);
// What Field27 stores for two confirmed weeks: as Tekst, except that a lone second week is
// stored as the first (a week stored behind a leading blank would never be read as due).
QString Opslag(const QString& week1, const QString& week2);
// The time key yyww of a week ww-yy (characters 4-5 then 1-2); weeks compare by it as text.
QString Sleutel(const QString& week);
// A complete week: two digits 01..52, a dash and two year digits.
bool IsWeek(const QString& week);
// The same week one year on: 12-08 gives 12-09, 12-09 gives 12-10, 12-99 gives 12-00.
QString VolgendJaar(const QString& week);
// Service visits a year of a machine's weeks: 1 for one week (5 characters), 2 for two (11),
// 0 for anything else (empty, null, malformed).
int Beurten(const QString& machineWeken);
// Whether a week lies in the period begin..einde, both ends included (by time key).
bool InPeriode(const QString& week, const QString& begin, const QString& einde);

// A status: "wacht", "pland", "klaar", or none (null in the table).
using Status = std::optional<QString>;
struct Statussen {
    Status eerste; // Field30
    Status tweede; // Field31
    bool operator==(const Statussen&) const = default;
};

// The statuses after the entry screen's OK. oud: the weeks when the screen opened; week: the
// confirmed weeks; bezoek: the screen was opened for a service visit being entered; gekozen: the
// week chosen in the plan-week overview. A newly filled week is due ("wacht") unless the card
// came from the overview; during a visit entry the chosen week is "klaar"; an empty week has no
// status; with one stored week the second status is none.
struct Invoer {
    QString oud1, oud2, week1, week2;
    bool bezoek = false;
    bool vanOverzicht = false;
    QString gekozen;
};
Statussen NaInvoer(Statussen nu, const Invoer& in);

// The statuses after a visit or a service report (soort "" a changed or deleted visit without
// service, "SB"/"S.B." a service visit, "pland" a service report for it). klantWeken: the
// customer's weeks as last read into the current record; opgeslagen: Field27 as stored.
// datumZetten tells whether the visit date goes into Field28.
Statussen NaBezoek(Statussen nu, const QString& soort, const QString& klantWeken, const QString& opgeslagen,
                   const QString& planWeek, bool vanOverzicht, bool* datumZetten = nullptr);

// The roll of a customer's weeks: a week whose time key equals that of the chosen week moves one
// year on; verschoven tells which moved.
struct Rol {
    QString week1, week2;
    std::array<bool, 2> verschoven{};
};
Rol RolKlant(const QString& week1, const QString& week2, const QString& gekozen);

// A machine's weeks after the customer's roll: each machine week whose week number equals that
// of a moved customer week (its weeks before the roll: oud1, oud2) becomes the moved week, in the
// machine week's own place. Only week numbers count, so a stale year follows too.
QString RolMachine(const QString& machineWeken, const std::array<bool, 2>& verschoven, const QString& oud1,
                   const QString& oud2);

// A machine's weeks after the customer's weeks changed from oud1/oud2 to week1/week2: the
// machine carrying the old pair gets the new pair, one carrying one old week alone gets the new
// week of that place (an empty old week matches a machine without weeks). nullopt: unchanged.
std::optional<QString> KopieNaarMachine(const QString& machineWeken, const QString& oud1, const QString& oud2,
                                        const QString& week1, const QString& week2);

} // namespace PlanWeek

namespace module1ext {

// The customer's weeks as confirmed on the plan-week entry screen (moved by the roll), and as
// they stood when it opened (replaced by the confirmed weeks at its OK).
inline QString KlantPlanWeek1;
inline QString KlantPlanWeek2;
inline QString OudeKlantPlanWeek1;
inline QString OudeKlantPlanWeek2;
// Which of the customer's weeks the last roll moved.
inline std::array<bool, 2> PlanWeekVerschoven{};
// The planning period (first and last week), mirrored from table toonweek.
inline QString PlanPeriodeBegin;
inline QString PlanPeriodeEinde;
// The plan-week overview's postcode and place filters as they stood at the last selection.
inline QString PlanFilterPostcode;
inline QString PlanFilterPlaats;

void ResetPlanWeken();

// The roll after a service visit: the customer's week that equals GekozenPlanWeek moves one year
// on (Field27), and with it the same week of the customer's machines; the home screen's machine
// summary and machine card follow. One transaction; false (nothing changed) when a statement
// failed, with the database's LastError().
bool VerschuifPlanWeekKlant(const QString& klantnummer);
// Every machine of the customer whose trimmed weeks are a key of `nieuw` gets that key's value,
// in one statement (so no machine is changed twice).
bool ZetMachineWeken(const QString& klantnummer, const std::map<QString, QString>& nieuw);
// The machines' part of the roll for HuidigKlantNummer, by PlanWeekVerschoven.
bool VerschuifPlanWeekMachines();

} // namespace module1ext
