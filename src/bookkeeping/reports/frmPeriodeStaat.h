#pragma once
// The statement screens: balance sheet ("menuknop44"/"menuknop45"), profit and loss account
// ("menuknop42"/"menuknop43"), equity course ("menuknop46"/"menuknop47") and trial balance
// ("menuknop103"). A statement screen is a worker: its load computes the figures, fills the
// grid, writes the spreadsheet pass to Afdruk.csv and hands the screen pass to the preview, and
// the screen goes as soon as it is active (the preview stays). The shared frame is here; each
// screen gives its columns and its build (Periodieken).
//
// A computation that fails stops the load with its reason in the status bar: no grid, no file,
// no preview. A spreadsheet pass that cannot write Afdruk.csv says so (Preview::SchrijfAfdrukCsv)
// and the screen pass still shows the statement.
//
// Period reports, audit file and intra-community supplies:
// - Frame (`frmPeriodeStaat`, a `LijstScherm`; `frmPeriodeBalansNew`, `frmPeriodeExplrekeningNew`,
//   `frmPeriodeVermogenNew`, `frmSaldivandeRekeningenNew`): the load computes (a failure stops it
//   with its message: no grid, no file, no preview), fills the grid, runs the "&Excel" pass
//   (`Preview::SchrijfAfdrukCsv`) and the "Sch&erm" pass (`Preview::ToonAfdruk`), and the screen
//   unloads as soon as it is active. A spreadsheet pass that failed leaves
//   `Preview::AfdrukCsvActueel` false, so the preview's "&Excel" reports the abort instead of opening
//   an older report's file. The report time comes from `frmPeriodeStaat::Nu()` (tests pin `Klok`).
//   Keys while it is loaded: Esc closes the three statements (key preview), F1 in the grid opens the
//   statement's topic and on the trial balance from any control; the trial balance's grid hands its
//   keys to the report button; `Form_KeyPress` keeps Enter, "A" and "D" (trial balance: all but "a",
//   "d", "e") from the controls.

#include "bookkeeping/reports/Periodieken.h"
#include "common/grid/LijstScherm.h"

#include <QDateTime>
#include <functional>
#include <optional>

class frmPeriodeStaat : public LijstScherm {
    Q_OBJECT
  public:
    std::span<const LijstKolom> Kolommen() const override;
    void Command1_Click(int Index) override;
    void Command1_KeyDown(int Index, int& KeyCode, int Shift) override;
    // Grid keys: F1 opens the topic; the equity course's Esc closes; under the trial balance's
    // own code every key moves the focus to the report button.
    void MSHFlexGrid1_KeyDown(int& KeyCode, int Shift) override;
    // Every key first: Esc closes the three statements; F1 opens the trial balance's topic
    // wherever the focus is, and no other key is taken there.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // Typed characters: Enter, "A" and "D" are swallowed; on the trial balance every character
    // but "a", "d" and "e".
    void Form_KeyPress(int& KeyAscii) override;

    // The moment the report head names; tests pin it.
    static inline std::function<QDateTime()> Klok;
    static QDateTime Nu() { return Klok ? Klok() : QDateTime::currentDateTime(); }

  protected:
    frmPeriodeStaat(const QString& naam, Periodieken::Soort soort, const QString& knop);
    void Scherm_Load() override;
    void Scherm_Unload() override;
    void Form_Activate() override;
    QString HelpOnderwerp() const override;

    // Computes the figures the build reads; false (with the reason shown) stops the load.
    virtual bool Bereken();
    virtual std::optional<Periodieken::Staat> Bouw(bool kort) = 0;
    virtual QString Onderwerp(bool kort) const = 0;
    virtual std::vector<LijstKolom> Kolomtabel() const = 0;
    bool Kort() const;

  private:
    // The report button's pass, chosen by its caption ("&Excel" or "Sch&erm").
    void Afdrukken();
    Periodieken::Kop Kop() const;
    Periodieken::Soort soort_;
    bool melding_ = false; // a failure's message stands: the unload leaves the status bar alone
    mutable std::vector<LijstKolom> kolommen_;
};

class frmPeriodeBalansNew : public frmPeriodeStaat {
    Q_OBJECT
  public:
    frmPeriodeBalansNew();

  protected:
    std::vector<LijstKolom> Kolomtabel() const override;
    std::optional<Periodieken::Staat> Bouw(bool kort) override;
    QString Onderwerp(bool kort) const override;
    void Scherm_Unload() override;
};

class frmPeriodeExplrekeningNew : public frmPeriodeStaat {
    Q_OBJECT
  public:
    frmPeriodeExplrekeningNew();

  protected:
    std::vector<LijstKolom> Kolomtabel() const override;
    std::optional<Periodieken::Staat> Bouw(bool kort) override;
    QString Onderwerp(bool kort) const override;
};

class frmPeriodeVermogenNew : public frmPeriodeStaat {
    Q_OBJECT
  public:
    frmPeriodeVermogenNew();

  protected:
    std::vector<LijstKolom> Kolomtabel() const override;
    std::optional<Periodieken::Staat> Bouw(bool kort) override;
    QString Onderwerp(bool kort) const override;
};

// The trial balance works over the booking period and computes its own working columns.
class frmSaldivandeRekeningenNew : public frmPeriodeStaat {
    Q_OBJECT
  public:
    // What this screen adds to the grid's rules (GridRegels); a screen standing in for it in a
    // test takes the same.
    static const GridRegels& EigenGridRegels();
    const GridRegels& SchermRegels() const override { return EigenGridRegels(); }
    frmSaldivandeRekeningenNew();

  protected:
    std::vector<LijstKolom> Kolomtabel() const override;
    bool Bereken() override;
    std::optional<Periodieken::Staat> Bouw(bool kort) override;
    QString Onderwerp(bool kort) const override;
};
