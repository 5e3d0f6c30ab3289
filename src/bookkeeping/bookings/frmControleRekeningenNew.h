#pragma once
// The result list of the account and invoice check ("Dagboekcontrolescherm"): one row per journal
// whose contra account disagrees with its lines, and the invoice journal when invoices do not
// add up. Any key but F1 (help) and F5 (back to the main window) closes it.

#include "common/grid/LijstScherm.h"

class frmControleRekeningenNew : public LijstScherm {
    Q_OBJECT
  public:
    enum Kolom { Dagboek, Verschil, ID, AantalKolommen };

    frmControleRekeningenNew();

    std::span<const LijstKolom> Kolommen() const override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // Shown during the program's start, before the main window has its size, the frame is
    // squeezed into a work area that is not there yet: once the area holds the design size the
    // frame gets it, centred, with the keyboard.
    void HoudInBeeld();

  protected:
    module1ext::SchermStatus Status() const override { return {.EersteInvoerKolom = 0}; }
    QString HelpOnderwerp() const override { return QStringLiteral("ControleerRekeningen.htm"); }
    void Scherm_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool Plaats();
    QWidget* wachtOp_ = nullptr; // the work area whose resize is awaited
};
