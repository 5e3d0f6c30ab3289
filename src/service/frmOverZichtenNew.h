#pragma once
// The customer overviews: one read-only list of the kind OverzichtSoort names (customers by
// plan week, number, branch, postcode with their machine and visit counts, seller, e-mail
// address, or the machine types), with "&Word" (fixed-width report), "Excel" (spreadsheet),
// "&Email" (the marked customers' addresses into the bulk mail screen) and "&Afsluiten". A mouse
// release on a line shows that customer on the home screen; a double click closes the list.

#include "common/grid/LijstScherm.h"

class QLineEdit;

class frmOverZichtenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum KnopIndex { Word, Afsluiten, Email, Excel };
    frmOverZichtenNew();

    std::span<const LijstKolom> Kolommen() const override;
    QLineEdit* Text3_[3] = {};

    void Command1_Click(int Index) override;
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override { KeyAscii = 0; }

    void MaakWord();
    void MaakExcel();
    void VerzamelEmail();
    void Sluit();
    void DubbelKlik();

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override;
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QStringList> Rijen() const;
    QString soort_;
};
