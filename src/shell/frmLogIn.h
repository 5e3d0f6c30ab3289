#pragma once
// The login screen of a hosted installation: user name and password, "OK" logs in, "Afsluiten"
// closes. A successful login leaves the screen open until the user closes it or the next menu
// action closes every screen.

#include "shell/Form.h"

class QLineEdit;
class QPushButton;

class frmLogIn : public Form {
    Q_OBJECT
  public:
    frmLogIn();

    QLineEdit* Text1[2] = {nullptr, nullptr};
    QPushButton* CmdOKCancel[2] = {nullptr, nullptr};

    void CmdOKCancel_Click(int index);

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
