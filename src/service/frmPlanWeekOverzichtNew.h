#pragma once
// The plan-week overview (menu "Planningen"): customers listed by the status of their plan weeks,
// one row per matching week: "Afgehandeld" (done, blue), "In behandeling 2" (a service report
// was made, red) and "In behandeling 1" (due in the planning period, black; narrowed by the
// postcode and place filters that F3 shows, reloaded on every typed letter or digit).
// "Selectie" opens the planning-period screen. A click on a row, or Enter, hands the customer
// and the row's plan week (GekozenPlanWeek) to the home screen; Enter then closes the overview.
// While the due list is shown its column and row are remembered (settings KolomIndex,
// RegelNummer); closing stores the current row's customer as setting BedrijfsNrDUVA.

#include "common/grid/LijstScherm.h"
#include "service/Klanten.h"

#include <array>

class QLineEdit;

class frmPlanWeekOverzichtNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nummer, Planweek, Naam, Straat, Postcode, Plaats, ID, AantalKolommen };
    enum KnopIndex { Afgehandeld, InBehandeling2, InBehandeling1, Selectie, Afsluiten };

    frmPlanWeekOverzichtNew();

    std::span<const LijstKolom> Kolommen() const override;
    QWidget* Text1(int Index) override;
    QLineEdit* Text3() override { return Aantal; }
    std::array<QLineEdit*, 6> Filter{};
    QLineEdit* Aantal = nullptr; // Text3: the rows of the list shown

    // The rows each list added at its last load (0 done, 1 reported, 2 due).
    std::array<int, 3> Aantallen{};
    // True while "In behandeling 1" is the list shown.
    bool WachtLijst = true;

    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVAPlanningenIndex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LaadLijst(int lijst);
    void KoppenPlanWeekOverzicht();
    void HerstelGridPositie();
    void BewaarPlek(bool metRegel);
    Klanten KlantenTabel;
    bool sorteerAflopend_ = false; // the due list's sort direction flag
};
