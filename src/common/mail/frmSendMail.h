#pragma once
// The mail composer ("Email-formulier"): the one screen through which either product sends a
// single mail. Its callers only show it; its load fills the boxes from the calling context
// (MailVoorinvulling) and from the stored mail settings, and the user edits and sends. The send
// runs in the sender's worker, so the screen stays live; "Verstuur" is disabled meanwhile, and
// closing the screen during a send lets that message finish on its own.
//
// For a debtor's print (invoice or packing slip, dunning letter or statement) the typed
// recipient address is stored in that debtor's record before the send, and kept when the send
// fails; no other context writes a relation record.
//
// Mail:
// - Composer `frmSendMail`: callers only show it (unload first for a fresh prefill). The prefill is a
//   function of the context: `MailVoorinvulling::Bepaal(Context)` gives recipient, Cc, subject,
//   message and attachments; the appointment confirmation is `AfspraakTekst`. The service home screen
//   offers its customer card through the hooks `frmSendMail::KlantKaartWaarde(rij)` and
//   `KlantKaartLeaveCell`. The distributor's web address at the end of the appointment text is the
//   setting `DistributeurWebadres`. For a debtor's print (menu codes "menuknop61", "menuknop62"; the
//   only prints that pre-fill a debtor's name and address: a period report starts with an empty
//   "Aan") the typed address is stored in `TABELD.E_MAIL` of the debtor `HuidigRelatieNummer` had at
//   the load, before the send (kept when it fails); the debtor's address is read from `TABELD` by
//   that number. The load lays the screen out from its design places: the labels one column as wide
//   as the widest, the fields centred in a screen grown to hold their column and that row.

#include "shell/Form.h"
#include "shell/module1ext_Schermen.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MailComponent;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmSendMail : public Form, public module1ext::KeyPreviewScherm {
    Q_OBJECT
  public:
    frmSendMail();
    ~frmSendMail() override;

    // --- controls ---------------------------------------------------------------------------
    QLineEdit *txtServer, *txtPopServer, *txtFromName, *txtFrom, *txtToName, *txtTo, *txtCcName, *txtCc,
        *txtBcc, *txtSubject, *txtAttach, *txtUserName, *txtPassword;
    QPlainTextEdit* txtMsg;
    QListWidget* lstStatus;
    QLabel *lblServer, *lblPopServer, *lblFromName, *lblFrom, *lblToName, *lblTo, *lblCcName, *lblCC, *lblBcc,
        *lblSubject, *lblMsg, *lblAttach, *lblStatus, *lblProgress, *lblUserName, *lblPassword;
    QGroupBox* fraOptions;
    QRadioButton* optEncodeType[2];
    QComboBox* cboPriority;
    QCheckBox *ckHtml, *ckReceipt, *ckLogin, *ckPopLogin;
    QPushButton *cmdSend, *cmdReset, *cmdExit, *cmdBrowse;

    // The screen's sender while the screen is loaded (nullptr otherwise).
    MailComponent* poSendMail() const { return mail_.get(); }

    // --- screen state -----------------------------------------------------------------------
    bool LoginVlag = false;
    bool PopLoginVlag = false;
    bool HtmlVlag = false;
    bool ReceiptVlag = false;
    int Codering = 0;       // 0 MIME, 1 UUEncode
    int PrioriteitCode = 3; // 3 normal, 1 high, 5 low

    // --- public procedures ------------------------------------------------------------------
    // Writes the appointment confirmation of the service report into the message box.
    void VulhetMessageSchermVorerezirerized();
    // Empties every text box of the screen.
    void ClearTextBoxesOnForm();
    // Server, POP3 server, sender and user name from the sender; encoding and login box.
    void LaadMailInstellingen();

    // Layout routines (positions in the screen's pixels).
    void CenterControlsVertical(int spacing, bool sameLeft, const std::vector<QWidget*>& controls);
    void CenterControlsHorizontal(int spacing, bool sameTop, const std::vector<QWidget*>& controls);
    static void AlignControlsTop(bool sameHeight, QWidget* base, const std::vector<QWidget*>& controls);
    static void AlignControlsLeft(bool sameWidth, QWidget* base, const std::vector<QWidget*>& controls);
    static void CenterControlRelativeVertical(QWidget* control, QWidget* reference);

    // --- handlers ---------------------------------------------------------------------------
    void cmdSend_Click();
    void cmdReset_Click();
    void cmdExit_Click();
    void cmdBrowse_Click();
    void optEncodeType_Click(int index);
    void cboPriority_Click();
    void ckLogin_Click();
    void ckPopLogin_Click();
    // Every key of the screen first: Esc closes it from any control; the priority list changes
    // only with the arrows (or the mouse).
    void Form_KeyDown(int& KeyCode, int Shift) override;

    // --- services of the service home screen, set by that screen ---------------------------
    // A value of column 1 of its customer card (row 1 name, 10 contact person, 14 e-mail).
    static inline std::function<QString(int rij)> KlantKaartWaarde;
    // Its customer card's LeaveCell, run when the composer unloads in the service product.
    static inline std::function<void()> KlantKaartLeaveCell;
    // Clears both services (a new process state).
    static void Reset() {
        KlantKaartWaarde = nullptr;
        KlantKaartLeaveCell = nullptr;
    }

    // The service programme distributor's web address at the end of the appointment text:
    // the setting "DistributeurWebadres", or the standard address.
    static QString DistributeurWebadres();
    static constexpr const char* StandaardWebadres = "www.brookvaltimers.nl/duva";

    static constexpr const char* GeenOnderwerp = "U heeft nog geen onderwerp ingevoerd.";
    static constexpr const char* GeenBericht = "U heeft nog geen bericht ingevoerd.";
    static constexpr const char* Verstuurd = "Send Successful!";
    static constexpr const char* Mislukt = "Your attempt to send mail failed for the following reason(s): ";

  protected:
    void Form_Load() override;
    void Form_Unload() override;

  private:
    void ontwerpStand();
    void zetFrameHoogte();
    void verbindSender();
    void wachtCursor(bool aan);
    void klaar();

    std::unique_ptr<MailComponent> mail_;
    // The debtor whose print this mail carries; only then is the typed address stored.
    std::optional<qint64> debiteur_;
    bool wachtCursor_ = false;
};
