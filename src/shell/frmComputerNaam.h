#pragma once
// The service product's screen that records the name of the computer holding the database
// (setting ComputerNaam, in upper case). Closing it opens the database connection again.

#include "shell/Form.h"

class QLineEdit;
class QPushButton;

class frmComputerNaam : public Form {
    Q_OBJECT
  public:
    frmComputerNaam();

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Afsluiten"

    void Command1_Click();

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void bewaar();
};
