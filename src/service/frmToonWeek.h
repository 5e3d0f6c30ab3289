#pragma once
// The planning-period screen ("Selectie planningsperiode"): the first and the last week of the
// period (table toonweek), typed as ww-yy. OK stores the period and re-opens ("wacht") the done
// or status-less plan weeks inside it, in one transaction; a week that is not complete or a first
// week not before the last is refused in green and nothing changes. Opened by the plan-week
// overview's "Selectie" (the hidden menu item "PlanWeken"); a stored period, and a click on
// "Afsluiten", show the overview afresh.

#include "service/ToonWeek.h"
#include "service/WeekScherm.h"

class frmToonWeek : public WeekScherm {
    Q_OBJECT
  public:
    frmToonWeek();

  protected:
    void Form_Load() override;
    bool TekstToets(int i, int KeyCode) override;
    bool MaskerTeken(int i, QChar c) override;
    void MaskerLos(int i, int KeyCode) override;
    QString GetypteWeek(int i) const override;
    void OK() override;
    void Afsluiten() override;
    void KnopGeklikt(int i) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // OK's action; false when it was refused.
    bool bewaar();
    // The plan-week overview shown afresh, with the period as it is stored now.
    void toonOverzicht();
    ToonWeek toonweek_;
};
