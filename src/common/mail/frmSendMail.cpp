/*
 * Lets the user write a mail and hands it to a MailComponent, which reports back through signals.
 * The constructor builds and connects the controls once; each load then resets them, makes a new
 * component, lays the screen out, fills the fields from the calling context and reads the stored
 * mail settings last. The option handlers keep flags such as LoginVlag and Codering in step with
 * the controls, and sending copies those flags and the text boxes into the component. From then
 * until the signals report the end, the send button is disabled and the wait cursor is on.
 * Unloading destroys the component, so code that may run afterwards tests mail_ first.
 */
#include "common/mail/frmSendMail.h"

#include "platform/GridToetsen.h"
#include "common/mail/MailComponent.h"
#include "common/mail/MailVoorinvulling.h"
#include "common/mail/frmMailBoekNew.h"
#include "common/mail/module1ext_Mail.h"
#include "common/output/Preview.h"
#include "platform/FileDialogService.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "shell/FormRegistry.h"
#include "shell/MDIForm1.h"
#include "shell/Product.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace module1ext;
using platform::Twips::ToPixels;

namespace {

// The product is recognised by the Tag of the main window, compared without regard to case.
bool isProduct(const char* tag) {
    return MDIForm1::Instance().Tag.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

// The options frame: its design height, and its height while a login box is checked.
constexpr int FrameHoog = 3555;
// Both heights are in twips and go through ToPixels where they are used; zetFrameHoogte takes
// FrameHoog when a login is on and FrameLaag otherwise.
constexpr int FrameLaag = 2475;

// The label is sized to its own text here; Form_Load later gives the whole label column the width
// of its widest text. The parent widget owns the result.
QLabel* label(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->adjustSize();
    return l;
}

// The size suits the column of fields on the form. The user-name and password boxes are made here
// too, but the constructor gives them a smaller geometry inside the options frame.
QLineEdit* box(QWidget* ouder, const char* naam) {
    auto* t = new QLineEdit(ouder);
    t->setObjectName(QLatin1String(naam));
    t->resize(ToPixels(4200), ToPixels(285));
    return t;
}

QPushButton* knop(QWidget* ouder, const char* naam, const char* tekst) {
    auto* b = new QPushButton(QLatin1String(tekst), ouder);
    b->setObjectName(QLatin1String(naam));
    b->resize(ToPixels(1455), ToPixels(345));
    return b;
}

// The current debtor and its stored address; none without the bookkeeping product's link.
qint64 huidigeDebiteur() {
    // MailDebiteur holds optional callbacks. Without one the number is 0, the address read is
    // empty and storing an address does nothing, so callers need no test of their own.
    return MailDebiteur.huidig ? MailDebiteur.huidig() : 0;
}

QString debiteurEmail(qint64 nummer) {
    return MailDebiteur.email ? MailDebiteur.email(nummer) : QString();
}

void bewaarDebiteurEmail(qint64 nummer, const QString& adres) {
    if (MailDebiteur.bewaarEmail) MailDebiteur.bewaarEmail(nummer, adres);
}

// Gathers the shared state of the program into one value, so that MailVoorinvulling can work out
// the fields without reaching for the screens itself. It is read afresh on each call, so the
// result shows the state at that moment.
MailVoorinvulling::Context huidigeContext() {
    MailVoorinvulling::Context c;
    c.service = isProduct(TagService);
    c.menuKnop = HuidigeMenuKnop;
    c.subKnop = HuidigeSubKnop;
    c.afspraakMailen = AfspraakMailen;
    // The customer card is reached through an optional callback; when none is set, the three card
    // fields stay as the Context made them.
    if (frmSendMail::KlantKaartWaarde) {
        c.kaartNaam = frmSendMail::KlantKaartWaarde(1).trimmed();
        c.kaartContactPersoon = frmSendMail::KlantKaartWaarde(10).trimmed();
        c.kaartEmail = frmSendMail::KlantKaartWaarde(14).trimmed();
    }
    // The mail book counts only while it is loaded. Its lists are numbered from 1 here: 1 gives
    // the service reports, 2 the route lists, each row with its mark.
    if (auto* boek = FormRegistry::Find<frmMailBoekNew>(); boek && boek->IsLoaded()) {
        std::tie(c.boekNaam, c.boekAdres) = boek->GekozenAdres();
        c.rapporten = boek->LijstRijen(1);
        c.routeLijsten = boek->LijstRijen(2);
    }
    c.programmaMap = platform::ProgramFolder::Path();
    auto& a = c.afspraak;
    a.klantNaam = KlantGegevens.Naam;
    a.contactPersoon = KlantGegevens.ContactPersoon;
    a.monteur = MonteurGegevens;
    a.rapport = RapportGegevens;
    a.routeLijst = RouteLijstGegevens;
    a.bedrijfsNaam = BedrijfsNaam;
    a.bedrijfsAdres = BedrijfsAdres;
    a.bedrijfsPostcode = BedrijfsPostcode;
    a.bedrijfsPlaats = BedrijfsPlaats;
    a.bedrijfsTelefoon = BedrijfsTelefoon;
    a.bedrijfsEmail2 = BedrijfsEmail2;
    a.bedrijfsWebsite = BedrijfsWebsite;
    a.bedrijfsExtraLocatie = BedrijfsExtraLocatie;
    a.bedrijfsExtraAdres = BedrijfsExtraAdres;
    a.bedrijfsExtraTelefoon = BedrijfsExtraTelefoon;
    a.webAdres = frmSendMail::DistributeurWebadres();
    c.afdrukAdresNaam = AfdrukAdresNaam;
    // The debtor's address is looked up outside the service product only.
    if (!c.service) c.debiteurEmail = debiteurEmail(huidigeDebiteur());
    c.databaseDir = HuidigeDatabaseDir;
    c.databaseNaam = HuidigeDatabaseNaam;
    c.backupArchiefNaam = BackupArchiefNaam;
    c.backupArchiefDelen = BackupArchiefDelen;
    return c;
}

} // namespace

// Runs once per object: it makes the controls as children of the form, so Qt deletes them with it,
// and connects their signals. Values that must be fresh on each opening belong in ontwerpStand or
// Form_Load instead.
frmSendMail::frmSendMail() : Form(QString(SchermNaam::frmSendMail)) {
    ZetRand(Rand::VastMetSluitknop);
    setWindowTitle(QStringLiteral("Email-formulier"));
    setFixedSize(ToPixels(7755), ToPixels(7140));

    lblServer = label(this, "lblServer", QStringLiteral("SMTP Server"));
    lblPopServer = label(this, "lblPopServer", QStringLiteral("POP3 Server"));
    lblFromName = label(this, "lblFromName", QStringLiteral("Naam Afzender"));
    lblFrom = label(this, "lblFrom", QStringLiteral("Email Afzender"));
    lblToName = label(this, "lblToName", QStringLiteral("Naam Ontvanger"));
    lblTo = label(this, "lblTo", QStringLiteral("Email Ontvanger"));
    lblCcName = label(this, "lblCcName", QStringLiteral("Cc: Naam"));
    lblCC = label(this, "lblCC", QStringLiteral("Cc: Email"));
    lblBcc = label(this, "lblBcc", QStringLiteral("Bcc: Email"));
    lblSubject = label(this, "lblSubject", QStringLiteral("Onderwerp"));
    lblMsg = label(this, "lblMsg", QStringLiteral("Bericht"));
    lblAttach = label(this, "lblAttach", QStringLiteral("Bijlage"));
    lblStatus = label(this, "lblStatus", QStringLiteral("Status"));

    txtServer = box(this, "txtServer");
    txtPopServer = box(this, "txtPopServer");
    txtFromName = box(this, "txtFromName");
    txtFrom = box(this, "txtFrom");
    txtToName = box(this, "txtToName");
    txtTo = box(this, "txtTo");
    txtCcName = box(this, "txtCcName");
    txtCc = box(this, "txtCc");
    txtBcc = box(this, "txtBcc");
    txtSubject = box(this, "txtSubject");
    txtMsg = new QPlainTextEdit(this);
    txtMsg->setObjectName(QStringLiteral("txtMsg"));
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMsg->resize(ToPixels(4200), ToPixels(1620));
    txtAttach = box(this, "txtAttach");
    lstStatus = new QListWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->resize(ToPixels(4200), ToPixels(1035));
    lstStatus->setStyleSheet(QStringLiteral("background-color: palette(button);"));
    lblProgress = new QLabel(QStringLiteral("Voortgang"), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->resize(ToPixels(4200), ToPixels(255));

    cmdSend = knop(this, "cmdSend", "Verstuur      ");
    cmdReset = knop(this, "cmdReset", "Annuleren    ");
    cmdExit = knop(this, "cmdExit", "Afsluiten     ");
    cmdBrowse = knop(this, "cmdBrowse", "Bladeren...");

    fraOptions = new QGroupBox(QStringLiteral("Opties"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    fraOptions->resize(ToPixels(1455), ToPixels(FrameLaag));
    const QString tipLogin = QStringLiteral("Use Login Authorization When Connecting to a Host");
    optEncodeType[0] = new QRadioButton(QStringLiteral("MIME"), fraOptions);
    optEncodeType[0]->setObjectName(QStringLiteral("optEncodeType(0)"));
    optEncodeType[0]->setToolTip(QStringLiteral("Use MIME encoding for Mail & Attachments."));
    optEncodeType[1] = new QRadioButton(QStringLiteral("UUEncode"), fraOptions);
    optEncodeType[1]->setObjectName(QStringLiteral("optEncodeType(1)"));
    optEncodeType[1]->setToolTip(QStringLiteral("Use UU Encoding for Attachments."));
    cboPriority = new QComboBox(fraOptions);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    cboPriority->setToolTip(QStringLiteral("Sets the Prioirty of the Mail Message"));
    ckHtml = new QCheckBox(QStringLiteral("Html"), fraOptions);
    ckHtml->setObjectName(QStringLiteral("ckHtml"));
    ckHtml->setToolTip(QStringLiteral("Mail Body is HTML / Plain Text"));
    ckReceipt = new QCheckBox(QStringLiteral("Receipt"), fraOptions);
    ckReceipt->setObjectName(QStringLiteral("ckReceipt"));
    ckReceipt->setToolTip(QStringLiteral("Request a Return Receipt"));
    ckLogin = new QCheckBox(QStringLiteral("Login"), fraOptions);
    ckLogin->setObjectName(QStringLiteral("ckLogin"));
    ckLogin->setToolTip(tipLogin);
    ckPopLogin = new QCheckBox(QStringLiteral("POP Login"), fraOptions);
    ckPopLogin->setObjectName(QStringLiteral("ckPopLogin"));
    ckPopLogin->setToolTip(tipLogin);
    lblUserName = new QLabel(QStringLiteral("Username:"), fraOptions);
    txtUserName = box(fraOptions, "txtUserName");
    lblPassword = new QLabel(QStringLiteral("Password:"), fraOptions);
    txtPassword = box(fraOptions, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    {
        // Inside the frame's border and under its caption, as the style draws them.
        const QRect binnen = fraOptions->contentsRect();
        // Stacks the options by hand with one pixel between them. The combo box and the two text
        // boxes are 20 high, the others 16: the first row starts at top + 1, the second at top + 1
        // + 16 + 1 = top + 18.
        int y = binnen.top() + 1;
        for (QWidget* w2 : std::initializer_list<QWidget*>{
                 optEncodeType[0], optEncodeType[1], cboPriority, ckHtml, ckReceipt, ckLogin, ckPopLogin,
                 lblUserName, txtUserName, lblPassword, txtPassword}) {
            w2->setGeometry(binnen.left() + 2, y, binnen.width() - 4,
                            w2 == cboPriority || w2 == txtUserName || w2 == txtPassword ? 20 : 16);
            y += w2->height() + 1;
        }
    }

    // Design places; the load lays the screen out from here.
    const int x1 = ToPixels(120), x2 = ToPixels(1560), x3 = ToPixels(5880);
    int y = ToPixels(120);
    // Each row moves down by the height of its own field plus 4 pixels, so the taller message and
    // status boxes push the rows below them further down.
    for (auto [l, t] : std::initializer_list<std::pair<QWidget*, QWidget*>>{{lblServer, txtServer},
                                                                            {lblPopServer, txtPopServer},
                                                                            {lblFromName, txtFromName},
                                                                            {lblFrom, txtFrom},
                                                                            {lblToName, txtToName},
                                                                            {lblTo, txtTo},
                                                                            {lblCcName, txtCcName},
                                                                            {lblCC, txtCc},
                                                                            {lblBcc, txtBcc},
                                                                            {lblSubject, txtSubject},
                                                                            {lblMsg, txtMsg},
                                                                            {lblAttach, txtAttach},
                                                                            {lblStatus, lstStatus}}) {
        l->move(x1, y);
        t->move(x2, y);
        y += t->height() + 4;
    }
    lblProgress->move(x2, y);
    cmdSend->move(x3, ToPixels(120));
    cmdReset->move(x3, ToPixels(540));
    cmdExit->move(x3, ToPixels(960));
    fraOptions->move(x3, ToPixels(1440));
    cmdBrowse->move(x3, ToPixels(5000));

    connect(cmdSend, &QPushButton::clicked, this, &frmSendMail::cmdSend_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmSendMail::cmdReset_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSendMail::cmdExit_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmSendMail::cmdBrowse_Click);
    // A change of choice toggles both radio buttons, one off and one on. Only the one going on is
    // handled, so optEncodeType_Click runs once per change.
    for (int i = 0; i < 2; ++i)
        connect(optEncodeType[i], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan) optEncodeType_Click(i);
        });
    // The signal comes only when the index really changes; Form_Load has to allow for that when it
    // selects the first entry.
    connect(cboPriority, &QComboBox::currentIndexChanged, this, &frmSendMail::cboPriority_Click);
    // The flags mirror the check boxes, and cmdSend_Click reads the flags. Code that blocks the
    // signals of a box must therefore set its flag by hand, as ontwerpStand does.
    connect(ckHtml, &QCheckBox::toggled, this, [this](bool aan) { HtmlVlag = aan; });
    connect(ckReceipt, &QCheckBox::toggled, this, [this](bool aan) { ReceiptVlag = aan; });
    connect(ckLogin, &QCheckBox::toggled, this, &frmSendMail::ckLogin_Click);
    connect(ckPopLogin, &QCheckBox::toggled, this, &frmSendMail::ckPopLogin_Click);

    // Key preview: the screen sees every key first (Esc closes from any control).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The override cursor belongs to the whole application, so a form that goes away during a send has
// to give it back.
frmSendMail::~frmSendMail() {
    wachtCursor(false);
}

// RegGet leaves its answer in r.setting, which is read straight after the call. A value that is
// empty or only blanks gives StandaardWebadres.
QString frmSendMail::DistributeurWebadres() {
    auto& r = Registry::Instance();
    r.RegGet(QStringLiteral("DistributeurWebadres"));
    return r.setting.trimmed().isEmpty() ? QString::fromLatin1(StandaardWebadres) : r.setting.trimmed();
}

// What a fresh load starts from: the design values of every control.
void frmSendMail::ontwerpStand() {
    ClearTextBoxesOnForm();
    lstStatus->clear();
    cmdSend->setEnabled(true);
    // With the signals blocked, the handlers do not run halfway through the reset, so the flags
    // and codes below are set by hand. Button 1 is not blocked, but it can only go off here and
    // its handler ignores that.
    const QSignalBlocker b0(optEncodeType[0]), b1(ckHtml), b2(ckReceipt), b3(ckLogin), b4(ckPopLogin);
    optEncodeType[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cboPriority, ckHtml, ckReceipt, ckLogin})
        w->setEnabled(true);
    for (QCheckBox* c : {ckHtml, ckReceipt, ckLogin, ckPopLogin})
        c->setChecked(false);
    LoginVlag = PopLoginVlag = HtmlVlag = ReceiptVlag = false;
    Codering = 0;
    // The code that cboPriority_Click gives for "Normal", the first entry.
    PrioriteitCode = 3;
    lblPopServer->setVisible(true);
    txtPopServer->setVisible(true);
}

// The connections hang on the component made last, so this must run after each new mail_. They end
// by themselves when that component is destroyed.
void frmSendMail::verbindSender() {
    auto* m = mail_.get();
    connect(m, &MailComponent::Progress, this,
            [this](int n) { lblProgress->setText(QString::number(n) + "% complete"); });
    // Making the new line current brings it into view; the current row and the selection are then
    // cleared so that no line stays highlighted.
    connect(m, &MailComponent::Status, this, [this](const QString& t) {
        lstStatus->addItem(t);
        lstStatus->setCurrentRow(lstStatus->count() - 1);
        lstStatus->scrollToBottom();
        lstStatus->setCurrentRow(-1);
        lstStatus->clearSelection();
    });
    connect(m, &MailComponent::SendSuccesful, this, [this] {
        platform::MessageService::MsgBox(QString::fromLatin1(Verstuurd), platform::vbOKOnly);
        lblProgress->clear();
    });
    // The wait cursor goes before the message box opens, so the user does not have to answer it
    // under an hourglass. If klaar follows, its own wachtCursor(false) finds the flag already down
    // and does nothing.
    connect(m, &MailComponent::SendFailed, this, [this](const QString& uitleg) {
        wachtCursor(false);
        platform::MessageService::MsgBox(QString::fromLatin1(Mislukt) + "\r\n" + uitleg, platform::vbOKOnly);
        lblProgress->clear();
        cmdSend->setEnabled(true);
    });
    connect(m, &MailComponent::Klaar, this, &frmSendMail::klaar);
}

// The order matters: reset, new component, sizes, positions, field contents, stored settings. The
// positions depend on the final form size, and the settings fire option handlers that change the
// frame and the flags.
void frmSendMail::Form_Load() {
    module1ext::ZetKeyPreview(*this, true);
    ontwerpStand();
    mail_ = std::make_unique<MailComponent>();
    verbindSender();

    // The fields stand one under the other, centred, with their spacing above the first and below
    // the last: the design's height was made for lower text boxes, and centred in it the first
    // row ("SMTP Server", "Verstuur") went over the top edge and the progress line under the foot.
    const int tussen = ToPixels(100);
    // The same list serves twice: for the height the form needs here, and for placing the fields
    // in CenterControlsVertical further on. A field added to the column belongs in it, or both go
    // wrong.
    const std::vector<QWidget*> stapel{txtServer, txtPopServer, txtFromName, txtFrom,   txtToName,
                                       txtTo,     txtCcName,    txtCc,       txtBcc,    txtSubject,
                                       txtMsg,    txtAttach,    lstStatus,   lblProgress};
    // One gap more than there are fields: 14 fields give 15 gaps. CenterControlsVertical uses 13
    // of them between the fields, and centring splits the other two over top and bottom.
    int hoog = tussen * int(stapel.size() + 1);
    for (QWidget* w : stapel)
        hoog += w->height();
    // The labels are one column as wide as the widest ("Email Ontvanger"), their texts against
    // the fields, so none runs under its field; the screen is as wide as that row needs.
    const std::vector<QLabel*> labels{lblServer, lblPopServer, lblFromName, lblFrom,    lblToName,
                                      lblTo,     lblCcName,    lblCC,       lblBcc,     lblSubject,
                                      lblMsg,    lblAttach,    lblStatus};
    // Measured with sizeHint, which follows the text, and not with the present width, which an
    // earlier load may already have stretched.
    int kolom = 0;
    for (QLabel* l : labels)
        kolom = std::max(kolom, l->sizeHint().width());
    for (QLabel* l : labels)
        l->resize(kolom, l->height());
    // The two gaps of 300 twips are the ones CenterControlsHorizontal puts between label, field
    // and button; the two of 120 are the margins at the sides.
    const int rij = kolom + txtServer->width() + cmdSend->width() + 2 * ToPixels(300) + 2 * ToPixels(120);
    // The form only grows here, never shrinks, so a repeated load finds it large enough and leaves
    // the size alone.
    setFixedSize(std::max(width(), rij), std::max(height(), hoog));

    // The lower bound of 0 keeps the title bar and the left edge in view when the window is larger
    // than the area.
    if (auto* area = MDIForm1::Instance().MdiArea())
        Venster()->move(std::max(0, (area->width() - Venster()->width()) / 2),
                        std::max(0, (area->height() - Venster()->height()) / 2));
    zetFrameHoogte();
    lblProgress->clear();
    {
        // Filling an empty combo box selects its first entry by itself; blocked, that does not
        // reach cboPriority_Click.
        const QSignalBlocker blok(cboPriority);
        cboPriority->clear();
        cboPriority->addItems({QStringLiteral("Normal"), QStringLiteral("High"), QStringLiteral("Low")});
    }
    // Entry 0 is already current after the filling, so selecting it again would give no signal.
    // Going through -1 forces the change: -1 leaves PrioriteitCode alone, then 0 sets it to 3.
    cboPriority->setCurrentIndex(-1);
    cboPriority->setCurrentIndex(0);

    const bool service = isProduct(TagService);
    // Puts the appointment text in the message box first; the prefill further down replaces it
    // only when it has a message of its own.
    if (service && AfspraakMailen) VulhetMessageSchermVorerezirerized();

    // Places the anchors before what hangs on them: first the heights of the fields, then the row
    // of lblServer, txtServer and cmdSend, and after that the label, field and button columns are
    // aligned on those three.
    CenterControlsVertical(tussen, false, stapel);
    AlignControlsTop(false, txtServer, {lblServer, cmdSend});
    CenterControlsHorizontal(ToPixels(300), false, {lblServer, txtServer, cmdSend});
    // lstStatus goes along to the label column here; the alignment on txtServer below brings it
    // back under the fields, so that call has to come later.
    AlignControlsLeft(false, lblServer,
                      {lblPopServer, lblFromName, lblFrom, lblToName, lblTo, lblCcName, lblCC, lblBcc,
                       lblSubject, lblMsg, lstStatus, lblAttach, lblStatus});
    // Needs the final heights of the fields, so it follows the vertical placing. The buttons are
    // tied to field rows here: cmdReset to txtPopServer, cmdExit to txtFrom, cmdBrowse to
    // txtAttach.
    for (auto [c, r] : std::initializer_list<std::pair<QWidget*, QWidget*>>{{lblServer, txtServer},
                                                                            {lblPopServer, txtPopServer},
                                                                            {cmdSend, txtServer},
                                                                            {lblFromName, txtFromName},
                                                                            {cmdReset, txtPopServer},
                                                                            {lblFrom, txtFrom},
                                                                            {lblToName, txtToName},
                                                                            {cmdExit, txtFrom},
                                                                            {lblTo, txtTo},
                                                                            {lblCcName, txtCcName},
                                                                            {lblCC, txtCc},
                                                                            {lblBcc, txtBcc},
                                                                            {lblSubject, txtSubject},
                                                                            {lblAttach, txtAttach},
                                                                            {cmdBrowse, txtAttach}})
        CenterControlRelativeVertical(c, r);
    // The message and status boxes are many lines high, so their labels stand at the top edge and
    // not at the middle.
    AlignControlsTop(false, txtMsg, {lblMsg});
    AlignControlsTop(false, lstStatus, {lblStatus});
    // Only the height is set here; the left edge follows with the button column below.
    fraOptions->move(fraOptions->x(), txtTo->y() - ToPixels(135));
    AlignControlsLeft(true, txtServer,
                      {txtPopServer, txtFromName, txtFrom, txtToName, txtTo, txtCcName, txtCc, txtBcc,
                       txtSubject, txtMsg, lstStatus, txtAttach, lblProgress});
    AlignControlsLeft(true, cmdSend, {cmdReset, cmdExit, cmdBrowse, fraOptions});

    // What the calling context gives: recipient, Cc, subject, message and attachments (a long
    // report's file is complete first).
    Preview::WachtOpWerkRtf();
    const MailVoorinvulling::Velden v = MailVoorinvulling::Bepaal(huidigeContext());
    txtToName->setText(v.toName);
    txtTo->setText(v.to);
    txtCc->setText(v.cc);
    txtSubject->setText(v.subject);
    // The other fields are overwritten even with an empty value; an empty message leaves the text
    // that is already in the box.
    if (!v.message.isEmpty()) txtMsg->setPlainText(v.message);
    txtAttach->setText(v.attach);
    // Hidden only after the layout, which counts this row as well. It keeps its place in the
    // column, so ckPopLogin_Click can show it without moving anything.
    lblPopServer->setVisible(false);
    txtPopServer->setVisible(false);

    // Only a debtor's own print may store the typed address in that debtor's record.
    debiteur_.reset();
    // The number is fixed at load, so the address goes to this debtor even if another becomes the
    // current one while the form is open. In the other cases debiteur_ stays empty and
    // cmdSend_Click stores nothing.
    if (isProduct(TagBoekhouding) &&
        (HuidigeMenuKnop.compare(MenuCode::FacturenBekijken, Qt::CaseInsensitive) == 0 ||
         HuidigeMenuKnop.compare(MenuCode::AanmanenDebiteuren, Qt::CaseInsensitive) == 0))
        debiteur_ = huidigeDebiteur();

    // Comes last because it can switch the encoding and the login, whose handlers resize the frame
    // and show or hide its boxes.
    LaadMailInstellingen();
}

void frmSendMail::Form_Unload() {
    // A send still running finishes on its own copy of the message; its events end here.
    mail_.reset();
    wachtCursor(false);
    // This callback is optional as well, and is used in the service product only.
    if (isProduct(TagService) && KlantKaartLeaveCell) KlantKaartLeaveCell();
}

void frmSendMail::VulhetMessageSchermVorerezirerized() {
    MailVoorinvulling::Context c = huidigeContext();
    txtMsg->setPlainText(MailVoorinvulling::AfspraakTekst(c.afspraak));
}

// findChildren goes down through all levels, so the parent test limits the clearing to the boxes
// placed directly on the form or in the options frame. The message box is of another class and is
// cleared apart.
void frmSendMail::ClearTextBoxesOnForm() {
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (t->parent() == this || t->parent() == fraOptions) t->clear();
    txtMsg->clear();
}

// Fills the sender and server fields from the component; without one, after an unload, it does
// nothing. The password box is not filled, so after a load or a reset it is empty until the user
// types.
void frmSendMail::LaadMailInstellingen() {
    if (!mail_) return;
    mail_->SetPersistentSettings(true);
    txtServer->setText(mail_->SMTPHost());
    txtPopServer->setText(mail_->POP3Host());
    txtFrom->setText(mail_->from());
    txtFromName->setText(mail_->FromDisplayName());
    txtUserName->setText(mail_->Username());
    // Any stored value other than 1 counts as 0, the MIME button.
    const int index = mail_->EncodeType() == 1 ? 1 : 0;
    // Checking a button that is already checked gives no signal, so then the handler is called
    // directly. Either way optEncodeType_Click runs once and Codering agrees with the button.
    if (optEncodeType[index]->isChecked())
        optEncodeType_Click(index);
    else
        optEncodeType[index]->setChecked(true);
    // Has to follow the choice of encoding, because optEncodeType_Click(1) clears this box.
    ckLogin->setChecked(mail_->UseAuthentication());
}

// --- layout -----------------------------------------------------------------------------------

void frmSendMail::CenterControlsVertical(int spacing, bool sameLeft, const std::vector<QWidget*>& controls) {
    if (controls.empty()) return;
    int totaal = spacing * int(controls.size() - 1);
    for (auto* c : controls)
        totaal += c->height();
    int top = (height() - totaal) / 2;
    const int links = controls.front()->x();
    for (auto* c : controls) {
        c->move(sameLeft ? links : c->x(), top);
        top += c->height() + spacing;
    }
}

// The same calculation across the width. In a form 500 wide, controls of 100, 200 and 100 with
// spacing 20 take 440, so they start at 30, 150 and 370 and leave 30 free on the right.
void frmSendMail::CenterControlsHorizontal(int spacing, bool sameTop, const std::vector<QWidget*>& controls) {
    if (controls.empty()) return;
    int totaal = spacing * int(controls.size() - 1);
    for (auto* c : controls)
        totaal += c->width();
    int links = (width() - totaal) / 2;
    const int top = controls.front()->y();
    for (auto* c : controls) {
        c->move(links, sameTop ? top : c->y());
        links += c->width() + spacing;
    }
}

// Null entries in the list are skipped, but base must exist. Only the y position changes, and the
// height too when sameHeight is set.
void frmSendMail::AlignControlsTop(bool sameHeight, QWidget* base, const std::vector<QWidget*>& controls) {
    for (auto* c : controls) {
        if (!c) continue;
        c->move(c->x(), base->y());
        if (sameHeight) c->resize(c->width(), base->height());
    }
}

// The counterpart for columns: x follows base, and with sameWidth the width as well. Null entries
// are skipped here too.
void frmSendMail::AlignControlsLeft(bool sameWidth, QWidget* base, const std::vector<QWidget*>& controls) {
    for (auto* c : controls) {
        if (!c) continue;
        c->move(base->x(), c->y());
        if (sameWidth) c->resize(base->width(), c->height());
    }
}

// Centres control on the middle line of reference without changing its x. A button 23 high beside
// a field 19 high at y 100 comes to 100 + (19 - 23) / 2 = 98, two pixels out at either side.
void frmSendMail::CenterControlRelativeVertical(QWidget* control, QWidget* reference) {
    if (!control || !reference) return;
    control->move(control->x(), reference->y() + (reference->height() - control->height()) / 2);
}

// --- options ------------------------------------------------------------------------------------

void frmSendMail::zetFrameHoogte() {
    // The two kinds of login share one user name and one password, so either flag is enough to
    // open the frame; it closes only when both are off.
    const bool login = LoginVlag || PopLoginVlag;
    fraOptions->resize(fraOptions->width(), ToPixels(login ? FrameHoog : FrameLaag));
    // The low frame would show the user-name row cut in half: the boxes show with a login only.
    for (QWidget* w : std::initializer_list<QWidget*>{lblUserName, txtUserName, lblPassword, txtPassword})
        w->setVisible(login);
}

// Keeps Codering and the options in step with the chosen encoding. Index 0 makes the four options
// available again but does not restore what was checked before.
void frmSendMail::optEncodeType_Click(int index) {
    if (index == 0) {
        Codering = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{cboPriority, ckHtml, ckReceipt, ckLogin})
            w->setEnabled(true);
        return;
    }
    Codering = 1;
    // Unchecking fires the handlers, so HtmlVlag, ReceiptVlag and LoginVlag go down with the boxes
    // and the frame is resized. The POP login and the priority code keep their values.
    for (QCheckBox* c : {ckHtml, ckReceipt, ckLogin})
        c->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboPriority, ckHtml, ckReceipt, ckLogin})
        w->setEnabled(false);
}

// Turns the list position into the code that goes with the mail: "Normal" gives 3, "High" 1 and
// "Low" 5. With no entry selected the last code stays.
void frmSendMail::cboPriority_Click() {
    switch (cboPriority->currentIndex()) {
    case 0:
        PrioriteitCode = 3;
        break;
    case 1:
        PrioriteitCode = 1;
        break;
    case 2:
        PrioriteitCode = 5;
        break;
    default:
        break;
    }
}

void frmSendMail::ckLogin_Click() {
    LoginVlag = ckLogin->isChecked();
    zetFrameHoogte();
}

// The POP3 server row is needed for this login only, so it appears and disappears with the check
// box, along with the user-name and password boxes.
void frmSendMail::ckPopLogin_Click() {
    PopLoginVlag = ckPopLogin->isChecked();
    lblPopServer->setVisible(PopLoginVlag);
    txtPopServer->setVisible(PopLoginVlag);
    zetFrameHoogte();
}

// --- buttons ------------------------------------------------------------------------------------

void frmSendMail::cmdBrowse_Click() {
    const QStringList paden = platform::FileDialogService::GetOpenFileNames(
        QStringLiteral("Select File Attachment(s)"), QString(),
        QStringLiteral("All Files (*);;HTML Files (*.htm *.html *.shtml);;Images (*.bmp *.jpg *.gif *.pdf)"));
    // Adds to what is already in the field, with the same ";" that cmdSend_Click sets as
    // Delimiter. From an empty field, a.pdf and b.jpg give "a.pdf;b.jpg"; an empty list changes
    // nothing.
    for (const QString& pad : paden)
        txtAttach->setText(txtAttach->text().isEmpty() ? pad : txtAttach->text() + ";" + pad);
}

void frmSendMail::cmdSend_Click() {
    // The disabled button doubles as the sign that a send is running, so a second call meanwhile
    // does nothing.
    if (!mail_ || !cmdSend->isEnabled()) return;
    // Both checks come before anything is changed, so after a refusal the form is as it was and
    // the user can go on typing.
    if (txtSubject->text().isEmpty()) return GroeneMededeling(QString::fromLatin1(GeenOnderwerp));
    if (txtMsg->toPlainText().isEmpty()) return GroeneMededeling(QString::fromLatin1(GeenBericht));
    MDIForm1::Instance().VerwijderMededeling();

    // Stored before the send starts, so the address is kept whatever the outcome. An empty
    // recipient leaves the debtor's record alone.
    if (debiteur_ && !txtTo->text().isEmpty()) bewaarDebiteurEmail(*debiteur_, txtTo->text());

    // From here the form counts as busy; klaar or the SendFailed handler enables the button again
    // and takes the wait cursor away.
    cmdSend->setEnabled(false);
    lstStatus->clear();
    wachtCursor(true);

    auto& m = *mail_;
    m.SetSMTPHostValidation(0);
    m.SetEmailAddressValidation(1);
    // Must be the same character that cmdBrowse_Click puts between the attachments.
    m.Delimiter = QStringLiteral(";");
    m.SetSMTPHost(txtServer->text());
    m.Setfrom(txtFrom->text());
    m.SetFromDisplayName(txtFromName->text());
    m.Recipient = txtTo->text();
    m.RecipientDisplayName = txtToName->text();
    m.CcRecipient = txtCc->text();
    m.CcDisplayName = txtCcName->text();
    m.BccRecipient = txtBcc->text();
    // Replies go to the sender's own address; the form has no separate field for this.
    m.ReplyToAddress = txtFrom->text();
    m.Subject = txtSubject->text();
    m.Message = txtMsg->toPlainText();
    m.Attachment = txtAttach->text().trimmed();
    m.AsHTML = HtmlVlag;
    m.ContentBase.clear();
    m.SetEncodeType(Codering);
    m.Priority = PrioriteitCode;
    m.Receipt = ReceiptVlag;
    m.SetUseAuthentication(LoginVlag);
    m.SetUsePopAuthentication(PopLoginVlag);
    m.SetUsername(txtUserName->text());
    m.SetPassword(txtPassword->text());
    m.SetPOP3Host(txtPopServer->text());
    m.SetMaxRecipients(100);
    // The outcome comes in through the signals connected in verbindSender, so nothing here may
    // count on the mail having gone.
    m.Send();
}

// Ends the busy state that cmdSend_Click began. The server box takes over the host the component
// holds after the send.
void frmSendMail::klaar() {
    if (mail_) txtServer->setText(mail_->SMTPHost());
    wachtCursor(false);
    cmdSend->setEnabled(true);
}

// Empties the whole form and puts the stored sender and server settings back. The component,
// debiteur_ and the state of the send button are left alone, so a send that is running goes on.
void frmSendMail::cmdReset_Click() {
    ClearTextBoxesOnForm();
    lstStatus->clear();
    lblProgress->clear();
    LaadMailInstellingen();
}

void frmSendMail::cmdExit_Click() {
    Unload();
}

// Qt keeps override cursors on a stack, and each one set needs exactly one restore. The flag lets
// this form put at most one on it, so repeated calls with the same value are harmless.
void frmSendMail::wachtCursor(bool aan) {
    if (aan == wachtCursor_) return;
    wachtCursor_ = aan;
    if (aan)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// --- keys ---------------------------------------------------------------------------------------

void frmSendMail::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // KeyCode is passed by reference, and the 0 tells the caller that the key is used up. It is
    // set before Unload, after which nothing more is done with the form.
    if (KeyCode == GridToetsen::vbKeyEscape) {
        KeyCode = 0;
        Unload();
        return;
    }
    // On the priority list only Up, Down and Tab get through; a letter would otherwise jump to the
    // entry that begins with it and change the priority.
    if (QApplication::focusWidget() == cboPriority && KeyCode != GridToetsen::vbKeyUp &&
        KeyCode != GridToetsen::vbKeyDown && KeyCode != GridToetsen::vbKeyTab)
        KeyCode = 0;
}
