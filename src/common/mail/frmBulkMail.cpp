/*
 * Builds the bulk mail window and drives its send run. cmdSend_Click copies the boxes into the
 * MailComponent and sets fase_. From then on the component's Klaar signal moves the run along:
 * klaar looks at fase_ and the message count to start the next message or finish. The einde method
 * puts the screen back at rest. The component lives from Form_Load to Form_Unload, so methods that
 * use it outside that span first test mail_ for null.
 */
#include "common/mail/frmBulkMail.h"

#include "common/mail/MailComponent.h"
#include "common/mail/frmSendMail.h"
#include "platform/FileDialogService.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/SchermNamen.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

using platform::Twips::ToPixels;

namespace {

// The labels span 120 to 1620 twips and are right-aligned, so their text ends just left of the
// boxes, which start at 1680. A label takes the same top as its box. The parent widget owns what
// these three helpers create.
QLabel* label(QWidget* ouder, const QString& tekst, int top) {
    auto* l = new QLabel(tekst, ouder);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(ToPixels(120), ToPixels(top), ToPixels(1500), ToPixels(285));
    return l;
}

QLineEdit* box(QWidget* ouder, const char* naam, int top) {
    auto* t = new QLineEdit(ouder);
    t->setObjectName(QLatin1String(naam));
    t->setGeometry(ToPixels(1680), ToPixels(top), ToPixels(4200), ToPixels(285));
    return t;
}

QPushButton* knop(QWidget* ouder, const char* naam, const char* tekst, int top) {
    auto* b = new QPushButton(QLatin1String(tekst), ouder);
    b->setObjectName(QLatin1String(naam));
    b->setGeometry(ToPixels(6060), ToPixels(top), ToPixels(1215), ToPixels(375));
    return b;
}

// The number the quantity box starts with (digits only); an empty box counts as 0.
int aantalBerichten(const QString& tekst) {
    // isDigit also accepts digits of other scripts, so the test below 128 keeps the count to 0 to
    // 9. Scanning stops at the first other character: "12abc" gives 12 and "abc" gives 0.
    int i = 0;
    while (i < tekst.size() && tekst[i].isDigit() && tekst[i].unicode() < 128)
        ++i;
    // Nine digits always fit in an int, so a long entry is cut instead of overflowing:
    // "12345678901" becomes 123456789.
    return tekst.left(i).left(9).toInt();
}

double secondenSindsMiddernacht() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace

// Creates the widgets and their connections only. The mail component and the stored settings come
// in Form_Load, so mail_ is still null when this returns.
frmBulkMail::frmBulkMail() : Form(QString(SchermNaam::frmBulkMail)) {
    ZetRand(Rand::VastMetSluitknop);
    setWindowTitle(QStringLiteral("Bulk Email Formulier"));
    setFixedSize(ToPixels(7455 - 120), ToPixels(6165 - 450));
    label(this, QStringLiteral("SMTP Server"), 75);
    label(this, QStringLiteral("Sender Name"), 420);
    label(this, QStringLiteral("Sender Email"), 780);
    label(this, QStringLiteral("Recipient Name"), 1140);
    label(this, QStringLiteral("Recipient Email"), 1500);
    label(this, QStringLiteral("Subject"), 1860);
    label(this, QStringLiteral("Message"), 2220);
    label(this, QStringLiteral("Attachment"), 3960);
    label(this, QStringLiteral("Status"), 4320);
    txtServer = box(this, "txtServer", 75);
    txtFromName = box(this, "txtFromName", 420);
    txtFrom = box(this, "txtFrom", 780);
    txtToName = box(this, "txtToName", 1140);
    txtTo = box(this, "txtTo", 1500);
    txtSubject = box(this, "txtSubject", 1860);
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMsg->setGeometry(ToPixels(1680), ToPixels(2220), ToPixels(4200), ToPixels(1680));
    txtAttach = box(this, "txtAttach", 3960);
    lstStatus = new QListWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setGeometry(ToPixels(1680), ToPixels(4320), ToPixels(4200), ToPixels(1230));
    lstStatus->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    lblProgress = new QLabel(QStringLiteral("Progress"), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setGeometry(0, ToPixels(5580), width(), ToPixels(240));
    lblTime = new QLabel(QStringLiteral("Time"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setGeometry(0, ToPixels(5820), width(), ToPixels(240));

    cmdSend = knop(this, "cmdSend", "Send", 60);
    cmdReset = knop(this, "cmdReset", "Reset", 480);
    cmdExit = knop(this, "cmdExit", "Exit", 900);
    cmdBrowse = knop(this, "cmdBrowse", "Browse...", 3960);
    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    fraOptions->setGeometry(ToPixels(6060), ToPixels(1440), ToPixels(1215), ToPixels(2055));
    auto* lblQty = new QLabel(QStringLiteral("Number of Messages to send:"), fraOptions);
    lblQty->setWordWrap(true);
    lblQty->setGeometry(4, 16, fraOptions->width() - 8, 28);
    txtQty = new QLineEdit(QStringLiteral("1"), fraOptions);
    txtQty->setObjectName(QStringLiteral("txtQty"));
    txtQty->setGeometry(4, 46, fraOptions->width() - 8, 20);
    // Both radio buttons share fraOptions as parent, so Qt lets only one of them be checked. Index
    // 1 is the one cmdSend_Click reads to choose a run over one connection.
    optSend[0] = new QRadioButton(QStringLiteral("Normal"), fraOptions);
    optSend[0]->setObjectName(QStringLiteral("optSend(0)"));
    optSend[0]->setToolTip(QStringLiteral("Use the Send Method only for each message."));
    optSend[0]->setGeometry(4, 72, fraOptions->width() - 8, 18);
    optSend[1] = new QRadioButton(QStringLiteral("Bulk Send"), fraOptions);
    optSend[1]->setObjectName(QStringLiteral("optSend(1)"));
    optSend[1]->setToolTip(QStringLiteral("Use the Connect, Send and Disconnect Methods."));
    optSend[1]->setGeometry(4, 92, fraOptions->width() - 8, 18);
    optSend[0]->setChecked(true);

    connect(cmdSend, &QPushButton::clicked, this, &frmBulkMail::cmdSend_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmBulkMail::cmdReset_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmBulkMail::cmdExit_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmBulkMail::cmdBrowse_Click);
    // Without this filter the key presses of the quantity box would not reach eventFilter.
    txtQty->installEventFilter(this);
}

// The override cursor belongs to the whole application, so a wait cursor still on at this point
// would outlive the window.
frmBulkMail::~frmBulkMail() {
    wachtCursor(false);
}

void frmBulkMail::Form_Load() {
    ClearTextBoxesOnForm();
    // ClearTextBoxesOnForm empties the quantity box as well, so the starting value is put back
    // after it. Left empty it would count as zero and a run would end before its first message.
    txtQty->setText(QStringLiteral("1"));
    lstStatus->clear();
    cmdSend->setEnabled(true);
    fase_ = Fase::Rust;
    Mislukt = false;

    // A new component is made at each load. Replacing an earlier one also drops the connections
    // made to it.
    mail_ = std::make_unique<MailComponent>();
    auto* m = mail_.get();
    connect(m, &MailComponent::Progress, this,
            [this](int n) { lblProgress->setText(QString::number(n) + "% complete"); });
    connect(m, &MailComponent::Status, this, [this](const QString& t) {
        lstStatus->addItem(t);
        lstStatus->scrollToBottom();
        // Taking away the current row keeps the status line just added from showing as selected.
        lstStatus->setCurrentRow(-1);
    });
    connect(m, &MailComponent::SendSuccesful, this,
            [this] { lblProgress->setText(QStringLiteral("Send Successful!")); });
    connect(m, &MailComponent::SendFailed, this, [this](const QString& uitleg) {
        platform::MessageService::MsgBox(QString::fromLatin1(frmSendMail::Mislukt) + "\r\n" + uitleg,
                                         platform::vbOKOnly);
        // The flag does not stop the run: klaar goes on to the next message and, at the end,
        // leaves out the closing time line.
        Mislukt = true;
        lblProgress->clear();
        lblTime->clear();
    });
    connect(m, &MailComponent::Klaar, this, &frmBulkMail::klaar);

    // Centres the window in the MDI area. The lower bound of 0 keeps the top left corner in view
    // when the area is smaller: 800 wide with a window of 500 gives x = 150, while 400 wide would
    // give -50 and becomes 0.
    if (auto* area = MDIForm1::Instance().MdiArea())
        Venster()->move(std::max(0, (area->width() - Venster()->width()) / 2),
                        std::max(0, (area->height() - Venster()->height()) / 2));
    lblProgress->clear();
    lblTime->clear();
    m->SetSMTPHostValidation(3);
    m->SetEmailAddressValidation(1);
    // The same character cmdBrowse_Click puts between attachment paths, so the two must stay
    // equal.
    m->Delimiter = QStringLiteral(";");
    // Has to follow both the clearing of the boxes and the creation of mail_, since it returns
    // without doing anything while mail_ is null.
    LaadMailInstellingen();
}

void frmBulkMail::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
    // A message on its way finishes on its own; no further message of the run goes out.
    mail_.reset();
    // A run cut short by closing does not get to einde, so the phase and the wait cursor are put
    // back here.
    fase_ = Fase::Rust;
    wachtCursor(false);
}

void frmBulkMail::LaadMailInstellingen() {
    if (!mail_) return;
    txtServer->setText(mail_->SMTPHost());
    txtFrom->setText(mail_->from());
    txtFromName->setText(mail_->FromDisplayName());
}

// findChildren also searches inside fraOptions, so the quantity box is emptied along with the
// address boxes. The message box is no QLineEdit and needs its own call.
void frmBulkMail::ClearTextBoxesOnForm() {
    for (QLineEdit* t : findChildren<QLineEdit*>())
        t->clear();
    txtMsg->clear();
}

void frmBulkMail::cmdSend_Click() {
    // The method is public, so the disabled button alone does not keep out a second start; the
    // phase test does.
    if (!mail_ || fase_ != Fase::Rust) return;
    // The checks on subject and message come before the button, the cursor and the phase are
    // touched, so a refusal has nothing to undo.
    if (txtSubject->text().isEmpty())
        return GroeneMededeling(QString::fromLatin1(frmSendMail::GeenOnderwerp));
    if (txtMsg->toPlainText().isEmpty())
        return GroeneMededeling(QString::fromLatin1(frmSendMail::GeenBericht));
    MDIForm1::Instance().VerwijderMededeling();
    cmdSend->setEnabled(false);
    Mislukt = false;
    lstStatus->clear();
    lblTime->clear();
    wachtCursor(true);

    // Server, sender, message text and attachments are set once here and hold for the whole run.
    // Recipient and subject are set by volgende.
    mail_->SetSMTPHost(txtServer->text());
    mail_->Setfrom(txtFrom->text());
    mail_->SetFromDisplayName(txtFromName->text());
    mail_->Message = txtMsg->toPlainText();
    mail_->Attachment = txtAttach->text().trimmed();

    aantal_ = aantalBerichten(txtQty->text());
    // The button is already disabled and the wait cursor on, so a quantity of zero must leave
    // through einde as well.
    if (aantal_ == 0) return einde();
    start_ = secondenSindsMiddernacht();
    nummer_ = 0;
    // Kept in a member so that switching the option during a run does not change how that run
    // ends.
    bulk_ = optSend[1]->isChecked();
    if (bulk_) {
        // The phase is set before Connect is called, so that klaar finds the right one whenever
        // the answer comes.
        fase_ = Fase::Verbinden;
        mail_->Connect();
        return;
    }
    fase_ = Fase::Versturen;
    volgende();
}

// The next message of the run; the boxes are read anew for each.
void frmBulkMail::volgende() {
    // nummer_ is the message being sent, counted from 1; cmdSend_Click starts it at 0.
    ++nummer_;
    // The number carries its own leading blank, so the subject "Offer" becomes "Offer (Message #
    // 1)" with two blanks before the 1.
    const QString i = QLatin1Char(' ') + QString::number(nummer_);
    lblTime->setText(QStringLiteral("Sending message ") + i);
    // The recipient list goes in the envelope only: no customer sees the others' addresses.
    mail_->Recipient.clear();
    mail_->BccRecipient = txtTo->text();
    mail_->RecipientDisplayName = txtToName->text();
    mail_->Subject = txtSubject->text() + QStringLiteral(" (Message # ") + i + QLatin1Char(')');
    mail_->Send();
}

// Runs at each Klaar of the component. While connecting it either starts the first message or,
// without a connection, ends the run with nothing sent. In any phase other than these two the
// signal is ignored.
void frmBulkMail::klaar() {
    if (!mail_) return;
    if (fase_ == Fase::Verbinden) {
        if (!mail_->IsVerbonden()) return einde();
        fase_ = Fase::Versturen;
        return volgende();
    }
    if (fase_ != Fase::Versturen) return;
    // With a quantity of 3, the signals after messages 1 and 2 start the next one and the signal
    // after message 3 falls through to the closing steps. nummer_ counts attempts, so failed
    // messages count too.
    if (nummer_ < aantal_) return volgende();
    if (bulk_) mail_->Disconnect();
    if (!Mislukt) {
        const double verstreken = secondenSindsMiddernacht() - start_;
        // The number of seconds follows the user's locale with one decimal, so 4.2 shows as "4,2"
        // where the comma is the decimal sign.
        lblTime->setText(QLatin1Char(' ') + QString::number(aantal_) + QStringLiteral(" Messages sent in ") +
                         QLocale().toString(verstreken, 'f', 1) + QStringLiteral(" seconds."));
    }
    einde();
}

// The shared way out for a quantity of zero, a failed connection and a finished run. A path that
// skipped it would leave the Send button disabled.
void frmBulkMail::einde() {
    fase_ = Fase::Rust;
    wachtCursor(false);
    cmdSend->setEnabled(true);
}

void frmBulkMail::cmdReset_Click() {
    ClearTextBoxesOnForm();
    lstStatus->clear();
    lblProgress->clear();
    lblTime->clear();
    // Comes after the clearing, which would otherwise wipe the server and sender filled in here.
    LaadMailInstellingen();
}

void frmBulkMail::cmdExit_Click() {
    Unload();
}

void frmBulkMail::cmdBrowse_Click() {
    const QString pad = platform::FileDialogService::GetOpenFileName(QStringLiteral("Browse..."), QString());
    if (pad.isEmpty()) return; // a cancel adds nothing
    // A second choice is added behind the first: "a.pdf" and then "b.pdf" gives "a.pdf;b.pdf".
    txtAttach->setText(txtAttach->text().isEmpty() ? pad : txtAttach->text() + ";" + pad);
}

// Qt keeps override cursors on a stack, so each one set needs exactly one restore. The flag drops
// repeated calls: after einde has switched the cursor off, the destructor's call does nothing and
// cannot take away a cursor set elsewhere.
void frmBulkMail::wachtCursor(bool aan) {
    if (aan == wachtCursor_) return;
    wachtCursor_ = aan;
    if (aan)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool frmBulkMail::eventFilter(QObject* watched, QEvent* e) {
    // The quantity box takes digits and Backspace only.
    if (watched == txtQty && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The test goes by key code, not by the text typed. Text pasted with the mouse does not
        // pass here at all, so aantalBerichten still has to cope with other characters.
        const bool cijfer = k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9;
        const bool ander = k->text().isEmpty() && k->key() != Qt::Key_Backspace; // arrows, Tab, ...
        // Returning true swallows the key, so a letter does not reach the box.
        if (!cijfer && k->key() != Qt::Key_Backspace && !ander) return true;
    }
    return Form::eventFilter(watched, e);
}
