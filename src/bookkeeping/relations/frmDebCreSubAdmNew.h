#pragma once
// The relation defaults screen ("Voorkeuren Relaties, Facturen en Boekingen"): what a new debtor,
// creditor or sub-administration starts with, the cost-centre switch and the user's setting for
// combined bookings, as one small grid edited in place. Rows 2 to 10 are stored when Enter
// leaves their last value cell, everything (row 11 too) with "&Wijzigen"; each store is one
// transaction through DebCreSubAdm.
//
// Relations:
// - Defaults screen: `frmDebCreSubAdmNew` (menu code "menuknop1212") on `LijstScherm`: eleven rows of
//   `RelatieVoorkeuren` and `StandaardRekeningJN`; the controller's rules for this screen call its
//   `cpZijSprong`, `MSHFlexGrid1_KeyPress` and `VulCombo1`. Rows 2-10 are stored by Enter in their
//   last value cell, all with "&Wijzigen" (the setting only after the defaults were stored); a failed
//   store says so. `GridHost::Form_KeyPress` gives a screen each character typed in the grid's edit
//   box after the key-down rules and before the box takes it (the screens' typed-character filters:
//   this screen's J/N and digit rows, the lists' digits and capitals).

#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/vat/BTW.h"
#include "common/grid/LijstScherm.h"

class frmDebCreSubAdmNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nr, Voorkeuren, Debiteuren, Crediteuren, SubAdmin, ID, AantalKolommen };
    // The grid's rows, by their number.
    enum Rij {
        BTWRekening = 1,
        Dagen,
        Aanmanen,
        InfoTekst,
        DebNummerAfdrukken,
        Afleveradres,
        MetBTW,
        InclusiefBTW,
        Korting,
        Kostplaats,
        Gecombineerd,
        AantalRijen = Gecombineerd
    };
    enum KnopIndex { Afsluiten, Wijzigen };

    frmDebCreSubAdmNew();

    std::span<const LijstKolom> Kolommen() const override;
    int cpZijSprong() const override { return zijSprong_; }
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_KeyPress(int& KeyAscii) override;
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void VulCombo1(QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("VoorkeurenDCS.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    // A click on the grid: the screen's own click rule before the controller's.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void VulGrid();
    // The edit limits of the row's value cells, and its caption written again.
    void ZetRijRegels(int rij, bool metTitel);
    // The VAT account of row 1 under the cursor is 0 or the account of a code with a rate above
    // 0; otherwise the refusal shows.
    bool BTWRekeningGeldig();
    void NeemRijOver(int rij, int kolom);
    void NeemAllesOver();
    // Stores the defaults; a failure says so in the status bar.
    bool Bewaar();
    QString Cel(int rij, int kolom) const;

    DebCreSubAdm debCreSubAdm_;
    BTW btw_;
    int zijSprong_ = 1;
};
