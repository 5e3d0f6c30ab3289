#pragma once
// The account groups screen ("GrootboekGroepen"): the groups of all kinds (menu) or of the kind
// of the account screen's current row (Insert in its group column), where a group can also be
// chosen for that account. A group in use by an account keeps its kind and number and cannot be
// deleted; group 91 (the VAT accounts) is never changed or deleted. Each save is one statement.
//
// Ledger accounts:
// - Groups and cost centres: `frmGrootboekGroepenNew` (group 91 never changed or deleted; a group in
//   use only renamed; the row's own kind and number are the only existing pair it may keep),
//   `frmKostenPlaatsNew` (the code's use looked up at the delete press; F9/F10 through the key
//   preview: in maintenance the mutation overview of the cost centre, `cpKostenPlaats` and
//   `cpVolgorde` read by that screen, in the picker the booking screen's side list). Esc on an
//   unsaved row removes the grid row only.

#include "bookkeeping/ledger/GrootBoekGroepen.h"
#include "common/grid/LijstScherm.h"

class frmGrootboekGroepenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Rekensoort, GroepsNr, Groepsnaam, ID, AantalKolommen };

    frmGrootboekGroepenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void VulCombo1(QComboBox* cb) override;
    void Combo1_KeyDown(int KeyCode, int Shift, QComboBox* cb) override;
    void Command1_Click(int Index) override;
    void Form_KeyPress(int& KeyAscii) override;

    // RekeningMagWeg := no account uses the group of that kind and number.
    void IsGroepInGebruik(const QString& soort, double groepsnummer);

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("GrootboekGroepen.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;

  private:
    bool VanuitRekeningen() const; // opened from the account screen
    // True while a stored group that accounts use is changed and the cursor is in its kind or
    // number: those stay as they are.
    bool SleutelVast();
    // The group of the current row goes into the account screen's row, and the screen closes.
    void KiesVoorRekening();
    void VerwijderLegeGroepen();
    void Verwijder();
    void Bewaar();
    void Esc();
    QString Cel(int kolom) const;
    void ZetCel(int kolom, const QString& tekst);

    GrootBoekGroepen groepen_;
};
