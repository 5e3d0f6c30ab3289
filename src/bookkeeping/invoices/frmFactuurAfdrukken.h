#pragma once
// The summary of the invoice just made ("Actuele Factuur Afdrukken"), shown when the line editor
// closes on the journal road: the invoiced relation and delivery address, the invoice data, the
// amounts per VAT class, the VAT and the invoice amount, all read from the invoice's own rows, so
// the summary shows what the invoice prints. It prints the invoice or its packing slip, offers to
// delete an invoice whose stored total is 0 when left with Esc, and goes back to the invoice
// choice screen for the next invoice.

#include "shell/Form.h"

class QPushButton;
namespace platform {
class FlexGrid;
}

class frmFactuurAfdrukken : public Form {
    Q_OBJECT
  public:
    enum Knoppen { PakbonAfdrukken, FactuurAfdrukken, Afsluiten };
    static constexpr int Rijen = 14, Kolommen = 5;

    frmFactuurAfdrukken();

    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    QPushButton* Command1(int i) const { return i >= 0 && i < 3 ? knoppen_[i] : nullptr; }
    // The invoice the summary was filled for.
    qint64 Factuur() const { return factuur_; }

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Vul();
    void Druk(int knop);
    void Verlaat(); // Esc: the zero-invoice question, then back to the choice screen
    void Sluit();   // "&Afsluiten"
    QPushButton* knoppen_[3] = {};
    qint64 factuur_ = 0;
};
