#pragma once
// A developer's tool screen: a host name to its IPv4 address and back (clsResolve). The
// button that fits the input is the enabled one: a text starting with "www" asks for an
// address, any other for a name.

#include "shell/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class clsResolve;

class frmNamefromIP : public Form {
    Q_OBJECT
  public:
    frmNamefromIP();

    QLineEdit* Text1 = nullptr;                             // "Text1(0)": host name or address
    QLabel* Label1 = nullptr;                               // the result
    QPushButton* Command1[3] = {nullptr, nullptr, nullptr}; // "&Afsluiten", address to name, name to address

    void Command1_Click(int index);

  signals:
    // A look-up has its answer in Label1.
    void Opgezocht();

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    clsResolve* resolve_ = nullptr;
};
