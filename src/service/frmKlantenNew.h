#pragma once
// The customer list ("Relatie Overzicht"): every customer in number order, type-ahead search in
// any column (digits typed in the number column get their point), sorting by header and a filter
// of six boxes (F3) over the rows kept when the list opened. Enter, or a mouse release on a row,
// hands the customer to the home screen; the release also closes the list. Whenever the list
// closes it stores the number of its current row as setting BedrijfsNrDUVA.
//
// Service customers and machines:
// - Lists: `frmKlantenNew` (customer list: type-ahead, F3 filter over the rows kept at opening),
//   `frmOverZichtenNew` (seven overviews; lines, report text and CSV text in `KlantOverzicht`, CSV
//   fields through `Csv::Regel`; "PostCode" counts only machines whose type is stored and other than
//   "001.0000", and shows no yearly visits, NULL or "", as empty), `frmControleLijst` with one
//   subclass per check (findings from `ControleLijst::Controleer`, one cursor per check, a null read
//   as empty; a check runs once per opening, stops when its screen closes, and a failure shows red).

#include "common/grid/LijstScherm.h"

#include <array>

class QLineEdit;

class frmKlantenNew : public LijstScherm {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    enum Kolom { Nummer, Planweek, Naam, Straat, Postcode, Plaats, ID, AantalKolommen };
    enum KnopIndex { InVoeren, Wijzigen, Planning, VerWijderen, Afsluiten };

    frmKlantenNew();

    std::span<const LijstKolom> Kolommen() const override;
    QWidget* Text1(int Index) override;
    std::array<QLineEdit*, 6> Filter{};

    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    void MSHFlexGrid1_MouseUp(int Button, int Shift, double X, double Y) override;
    void Command1_Click(int Index) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

  protected:
    module1ext::SchermStatus Status() const override;
    QString HelpOnderwerp() const override { return QStringLiteral("DUVARelatiesIndex.htm"); }
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void SchikKnoppen() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Kies();
    void Filteren();
};
