#pragma once
// The relations menu: three tabs (debtors, creditors, sub-administrations) with five entries
// each (fixed data, ledger card, relation items, all relations' items, items), worked from the
// keyboard. Choosing an entry runs its menu item of the main window, which opens the list or the
// items screen under its menu code; the last box chosen is kept in the setting RelatieMenu.
//
// Relations:
// - Relations menu: `frmRelatiesMenu`, 18 read-only boxes `Command1(i)`; an entry runs its menu item
//   through `MenuRoute::Kies`; the setting `RelatieMenu` outside 0-17 reads as 0.

#include "shell/Form.h"

#include <QLineEdit>
#include <array>

class QFrame;

class frmRelatiesMenu : public Form {
    Q_OBJECT
  public:
    frmRelatiesMenu();

    // The 18 boxes: 0-2 the tabs, then five entries per kind (index 5 * kind + 3 + position).
    QLineEdit* Command1(int index) const { return boxen_[index]; }
    QFrame* Frame1(int kind) const { return frames_[kind]; }
    int GekozenRelatieSoort = 0;

    // Redraws the menu on box p after a key (Left, Right, or none): the kind's frame shown, the
    // box and its tab highlighted, the box first in the tab order.
    void ZetKeuze(int& p, int KeyCode);
    // Enter on box i: an entry hides the menu and runs its menu item; every box is remembered.
    void Kies(int i);
    bool IsMarkering(int index) const;

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Toets(int index, int KeyCode);
    void Markeer(int index, bool aan);
    std::array<QLineEdit*, 18> boxen_{};
    std::array<QFrame*, 3> frames_{};
};
