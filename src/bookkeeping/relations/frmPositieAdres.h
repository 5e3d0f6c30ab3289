#pragma once
// The address indent screen ("Positie Adres"): one two-digit box whose every digit is stored at
// once in TABELA.Positie and AdresPositie, the number of blanks in front of each address line
// of invoices, packing slips and dunning letters. The invoice view opens it.

#include "shell/Form.h"

class QLineEdit;
class QPushButton;

class frmPositieAdres : public Form {
    Q_OBJECT
  public:
    frmPositieAdres();
    QLineEdit* Text1() const { return tekst_; }
    QPushButton* Command1(int i) const { return i == 0 ? knop_ : nullptr; }

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Toets(int KeyCode);
    QLineEdit* tekst_ = nullptr;
    QPushButton* knop_ = nullptr;
    bool eersteToets_ = false;
};
