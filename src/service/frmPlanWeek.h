#pragma once
// The plan-week entry screen ("Planning ServiceBeurt(en)"): the current customer's two plan
// weeks, typed as ww-yy. Opened by a click on the machine summary's header "PlanWeek Klant" of
// the home screen, and by the visit screen when a service visit is confirmed: then the visit
// screen and the home screen wait, and OK completes the visit, Afsluiten drops it. OK stores the
// weeks, their statuses and the machines' copy in one transaction (BewaarPlanWeken), refreshes
// the home screen's machine summary and card and closes. A week typed with an open place, a
// second week not after the first, and a year far from today's are refused in green.
//
// Service plan weeks, planning period and plan-week overview:
// - Screens: the entry screen's name `SchermNaam::frmPlanWeek` is declared in `frmPlanWeek.h` (it has
//   no menu row). `WeekScherm` is the base of the two small week screens (two rows of a text box and
//   a masked box "00-00;_" laid over it, "OK" and "Afsluiten"); `frmPlanWeek` (the home screen's
//   machine-summary header "PlanWeek Klant", or the visit screen through the hooks `BezoekSchermAan`,
//   `VoltooiBezoek`, `SluitBezoek`) and `frmToonWeek` (menu "PlanWeken", the overview's "Selectie")
//   add their checks. A week with an open place, an emptied period week and a wrong order are refused
//   in green before anything is stored. `frmPlanWeekOverzichtNew` (menu "Planningen", a
//   `LijstScherm`) fills its three lists from one selection, one row per matching week (the due list
//   only inside the period), reloads the due list on every letter, digit or Backspace in the F3
//   postcode and place boxes, and hands the row's customer and week (`GekozenPlanWeek`) to the home
//   screen; the empty row of an empty list hands nothing.

#include "service/WeekScherm.h"

#include <QDate>
#include <QLatin1String>
#include <functional>

namespace SchermNaam {
inline constexpr QLatin1String frmPlanWeek{"frmPlanWeek"}; // plan-week entry
}

class frmPlanWeek : public WeekScherm {
    Q_OBJECT
  public:
    frmPlanWeek();

    // The visit waiting for these weeks, set by the visit screen's registration: enables or
    // disables the visit screen, completes the visit ("SB") after OK, drops it on Afsluiten.
    static inline std::function<void(bool)> BezoekSchermAan;
    static inline std::function<void()> VoltooiBezoek;
    static inline std::function<void()> SluitBezoek;

    static constexpr const char* JaarVerschilt =
        "Het jaartal verschilt meer dan 1 jaar met de systeemdatum. Pas dit eerst aan.";
    // Whether the year of a typed week lies from last year to two years on (by today).
    static bool JaarGoed(const QString& week, const QDate& vandaag = QDate::currentDate());

    // Digits are taken in the masked boxes (false after the week-order warning until Backspace).
    bool InvoerToegestaan = true;

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool TekstToets(int i, int KeyCode) override;
    bool MaskerTeken(int i, QChar c) override;
    void MaskerLos(int i, int KeyCode) override;
    void OK() override;
    void Afsluiten() override;

  private:
    bool ControleerJaar(int i);
    bool voorBezoek() const;
};
