#pragma once
// The start password screen. With an empty menu code it asks for the start password and
// closes only when it is right (start mode); opened from the menu ("menuknop127") it asks
// whether to change the password and takes the new one twice (change mode). The password is
// stored as a salted hash in the setting Wachtwoord, never in clear.

#include "shell/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmWachtwoord : public Form {
    Q_OBJECT
  public:
    frmWachtwoord();

    QLabel* Label1[3] = {nullptr, nullptr, nullptr};
    QLineEdit* Text1[3] = {nullptr, nullptr, nullptr}; // answer J/N, password, confirmation
    QPushButton* Command1[2] = {nullptr, nullptr};     // "&Afsluiten", "&Bewaren"

    void Command1_Click(int index);

  protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool wijzigModus() const;
    void opEnter(int index);
    // `alGoed`: a stored value the typed text is already known to match; it is not hashed again.
    void bewaarStap(QString alGoed = {});
    void sluit();
};
