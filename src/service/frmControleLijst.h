#pragma once
// The four consistency check screens: one list of findings (running number, customer, the two
// compared values or the machine type and number) filled while the check runs, once per
// opening, with the home screen's progress bar over the status bar. Closing the screen stops
// the check; a check that cannot run to its end says why in red. One class, one subclass per
// check for the screen registry.

#include "common/grid/LijstScherm.h"
#include "service/ControleLijst.h"

class frmControleLijst : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { Regel, Bedrijf, Eerste, Tweede, ID, AantalKolommen };
    frmControleLijst(const QString& naam, ControleSoort soort, const QString& caption, const QString& help);

    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    // Runs the check (once per opening).
    void Controleer();
    bool Loopt() const { return loopt_; }

  protected:
    QString HelpOnderwerp() const override { return help_; }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;

  private:
    ControleSoort soort_;
    QString help_;
    bool gedaan_ = false;
    bool loopt_ = false;
    bool gesloten_ = false;
};

class frmControlePlanweekNew : public frmControleLijst {
  public:
    frmControlePlanweekNew();
};
class frmControleMachineNaamNew : public frmControleLijst {
  public:
    frmControleMachineNaamNew();
};
class frmControleMachineNrs1New : public frmControleLijst {
  public:
    frmControleMachineNrs1New();
};
class frmControleMachineNrs2New : public frmControleLijst {
  public:
    frmControleMachineNrs2New();
};
