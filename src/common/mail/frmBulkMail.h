#pragma once
// The bulk mail screen ("Bulk Email Formulier"): sends one message a chosen number of times
// to the recipient list the service overview put in its recipient box, and reports how long
// that took. "Normal" opens a connection per message, "Bulk Send" sends them all over one.
// The list goes out as Bcc, so no customer sees another's address. The screen has its own
// sender and reads the same stored mail settings as the composer, without loading it.
//
// Mail:
// - Bulk mail `frmBulkMail`: its own sender (not the composer's); a run is a small state machine on
//   `Klaar` (no nested event loop), so closing the screen ends the run after the message on its way.
//   The recipient list goes out as Bcc; the header says "undisclosed-recipients:;".

#include "shell/Form.h"

#include <memory>

class MailComponent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class frmBulkMail : public Form {
    Q_OBJECT
  public:
    frmBulkMail();
    ~frmBulkMail() override;

    QLineEdit *txtServer, *txtFromName, *txtFrom, *txtToName, *txtTo, *txtSubject, *txtAttach, *txtQty;
    QPlainTextEdit* txtMsg;
    QListWidget* lstStatus;
    QLabel *lblProgress, *lblTime;
    QGroupBox* fraOptions;
    QRadioButton* optSend[2];
    QPushButton *cmdSend, *cmdReset, *cmdExit, *cmdBrowse;

    MailComponent* poSendMail() const { return mail_.get(); }
    // True once the sender reported a failure during the current run.
    bool Mislukt = false;

    void cmdSend_Click();
    void cmdReset_Click();
    void cmdExit_Click();
    void cmdBrowse_Click();
    void ClearTextBoxesOnForm();
    void LaadMailInstellingen();

  protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    enum class Fase { Rust, Verbinden, Versturen };
    void volgende();
    void klaar();
    void einde();
    void wachtCursor(bool aan);

    std::unique_ptr<MailComponent> mail_;
    Fase fase_ = Fase::Rust;
    bool bulk_ = false;
    int aantal_ = 0;
    int nummer_ = 0;
    double start_ = 0;
    bool wachtCursor_ = false;
};
