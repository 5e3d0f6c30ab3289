#pragma once
// Record class of the planning period (table toonweek, the one row with ID 1): Field1 the first
// and Field2 the last week (ww-yy) of the period, mirrored in PlanPeriodeBegin/PlanPeriodeEinde.
// The period decides which due plan weeks the plan-week overview lists; choosing a new one
// re-opens ("wacht") the done or status-less plan weeks inside it.

#include "platform/RecordClass.h"

#include <QString>
#include <memory>

class ToonWeek : public platform::RecordClass {
  public:
    // Reads row 1 into PlanPeriodeBegin and PlanPeriodeEinde. A missing row, a null week or a
    // failed read sets NietGevonden 1, leaves the globals as they were and returns nullptr.
    std::shared_ptr<platform::RecordSet> Gettoonweek(int ongebruikt = 1);
    // Stores the period (trimmed) in row 1, made when missing, and mirrors it in the globals.
    // False with the database's LastError() when the statement failed (the globals then keep
    // what they held).
    bool Replacetoonweek(const QString& begin, const QString& einde);
    // Re-opens the statuses of the plan weeks inside begin..einde (both included, by time key):
    // "klaar" and none become "wacht" (a status of three blanks becomes none first); "wacht" and
    // "pland" stay.
    static bool ZetPlanWekenOpWacht(const QString& begin, const QString& einde);
    // The period's OK as one transaction: Replacetoonweek and ZetPlanWekenOpWacht; nothing is
    // stored or changed when either fails.
    bool BewaarPeriode(const QString& begin, const QString& einde);
};
