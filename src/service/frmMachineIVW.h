#pragma once
// The machine card: enters a machine for the customer on the home screen, changes or deletes
// the machine it shows. 20 boxes in the order of the home screen's machine card; the type is
// taken from a list of the machine types, the two dates and the plan weeks are masked. The
// action button acts on its second press; each action is one transaction, and the home screen
// and DubbeleRecords.txt follow only a commit.

#include "service/KaartScherm.h"

class frmMachineIVW : public KaartScherm {
    Q_OBJECT
  public:
    frmMachineIVW();

    static constexpr int Soort = 0, Merk = 1, Type = 2, Serie = 3, Bedrag = 7, Aankoop = 8, Levering = 9,
                         Garantie = 10, GarantieTot = 11, TypeWater = 12, Spoelingen = 17, LaatsteBezoek = 18,
                         PlanWeken = 19;

    // Plan weeks as the card takes them: empty, "ww-yy" or "ww-yy ww-yy", every week 1-52 and
    // every year complete; an unfilled week of the editor ("__-__") counts as none.
    static std::optional<QString> LeesPlanWeken(const QString& tekst);
    // A date box: empty, or a complete real date dd-mm-yyyy.
    static bool IsGoedeDatum(const QString& tekst);
    // The purchase (box 8) and delivery (box 9) dates into MachineGegevens.DatumAankoop /
    // DatumLevering, month names turned into numbers; false, with the green request to fill it
    // in, when the box holds no real date. A machine is stored without them all the same.
    bool ControleerAankoopDatum();
    bool ControleerOpleverDatum();

  protected:
    QString Masker(int veld) const override;
    int NaEnter(int veld) override;
    int NaOmlaag(int veld) override;
    int NaOmhoog(int veld) override;
    bool Voorwaarde() override;
    void Actie() override;
    void VeldKrijgtFocus(int veld) override;
    bool LijstToets(int KeyCode) override;
    void VeldToetsOp(int veld, int KeyCode) override;
    QString HelpOnderwerp() const override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

  private:
    void OpenTypeLijst();
    void NeemType(const QString& type);
    void VulGegevens();
    void Invoeren();
    void Wijzigen();
    void Verwijderen();
    bool typeGekozen_ = false; // a type was taken on this card
    QString klant_;            // the customer and machine the card acts on (0: none)
    int machine_ = 0;
};
