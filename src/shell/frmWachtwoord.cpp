/*
 * Runs a password dialog in two modes, chosen by the current menu code. Form_Load sets which boxes
 * and buttons are usable for the mode. The event filter sends Enter to opEnter, which in start
 * mode checks the password and in change mode enables the password boxes and moves the focus
 * through them. The password still to be given is held in module1ext::StartWachtwoord, outside
 * this class, and the lasting copy is in the Wachtwoord setting. bewaarStap compares the typed
 * text with the setting, and Command1_Click saves a new password to it.
 */
#include "shell/frmWachtwoord.h"

#include "platform/PasswordHash.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Schermen.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
constexpr const char* WijzigCode = "menuknop127";

// Does the typed text match the start password as held in memory (a hash, or empty for none)?
bool isStartWachtwoord(const QString& getypt) {
    const QString& opgeslagen = module1ext::StartWachtwoord;
    if (opgeslagen.isEmpty()) return getypt.isEmpty();
    return platform::PasswordHash::Controleer(getypt, opgeslagen);
}
} // namespace

frmWachtwoord::frmWachtwoord() : Form(QStringLiteral("frmWachtwoord")) {
    SetCaption(QStringLiteral("Wachtwoordscherm"));
    auto* frame = new QFrame(this);
    auto* outer = new QGridLayout(this);
    outer->addWidget(frame, 0, 0);
    auto* grid = new QGridLayout(frame);
    const char* labels[] = {"Wilt u het wachtwoord wijzigen (J/N)?", "Voer het wachtwoord in",
                            "Voer het wachtwoord nogmaals in"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(labels[i]), frame);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Text1[i] = new QLineEdit(frame);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->installEventFilter(this);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Text1[i], i, 1, 1, 2);
    }
    const char* knoppen[] = {"&Afsluiten", "&Bewaren"};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(knoppen[i]), frame);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        grid->addWidget(Command1[i], 3, 1 + i);
    }
    module1ext::ToonAlsHekjes(*Text1[1]);
    module1ext::ToonAlsHekjes(*Text1[2]);
    ZetRand(Rand::VastZonderKnoppen, {5265, 1155});
}

// Read afresh from the global menu code at each call and not remembered, so the mode follows that
// code if it changes while the screen is open.
bool frmWachtwoord::wijzigModus() const {
    return module1ext::HuidigeMenuKnop == QLatin1String(WijzigCode);
}

void frmWachtwoord::Form_Load() {
    // Everything is switched on first, because the state of an earlier use would otherwise remain;
    // the branches below then switch off what the mode does not need.
    for (int i = 0; i < 3; ++i) {
        Text1[i]->clear();
        Label1[i]->setEnabled(true);
        Text1[i]->setEnabled(true);
    }
    Label1[1]->setText(QStringLiteral("Voer het wachtwoord in"));
    Command1[0]->setEnabled(true);
    Command1[1]->setEnabled(true);
    Text1[1]->setEchoMode(QLineEdit::Password);
    Text1[2]->setEchoMode(QLineEdit::Password);
    // Start mode leaves just the password box usable, so both buttons are off. Change mode starts
    // with the J/N box and the close button; opEnter enables the rest after a J.
    if (!wijzigModus()) {
        Label1[0]->setEnabled(false);
        Text1[0]->setEnabled(false);
        Label1[2]->setEnabled(false);
        Text1[2]->setEnabled(false);
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
    } else {
        for (int i = 1; i < 3; ++i) {
            Label1[i]->setEnabled(false);
            Text1[i]->setEnabled(false);
        }
        Command1[1]->setEnabled(false);
    }
    module1ext::SchaalFormulier(*this);
    Text1[0]->setMaxLength(1);
    Text1[1]->setMaxLength(10);
    Text1[2]->setMaxLength(10);
    // Integer division: the window goes 66 pixels from the left and the top.
    if (auto* sub = SubWindow()) sub->move(1000 / 15, 1000 / 15);
    (wijzigModus() ? Text1[0] : Text1[1])->setFocus();
}

void frmWachtwoord::sluit() {
    Unload();
}

bool frmWachtwoord::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(watched, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    const int key = ke->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    for (int i = 0; i < 2; ++i)
        if (watched == Command1[i] && enter) {
            // The handler is called directly, which skips Qt's own refusal to click a disabled
            // button; hence this test.
            if (Command1[i]->isEnabled()) Command1_Click(i);
            return true;
        }
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (watched == Text1[i]) index = i;
    if (index < 0) return Form::eventFilter(watched, e);

    if (enter) {
        opEnter(index);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape closes only on a match. With no password in memory that means an empty box, which
        // is how Form_Load leaves it.
        if (isStartWachtwoord(Text1[1]->text())) sluit();
        return true;
    }
    if (key == Qt::Key_F1) {
        if (wijzigModus() && MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("Wachtwoord.htm"));
        return true;
    }
    if (index == 0) {
        // The answer box takes J or N only, whatever is typed.
        const QString t = ke->text().toUpper();
        if (t == "J" || t == "N") Text1[0]->setText(t);
        if (Text1[0]->text().toUpper() != "J" && Text1[0]->text().toUpper() != "N") Text1[0]->clear();
        // The key itself does not reach the box; setText above is the way in. A "j" becomes "J",
        // while "x" or Backspace leaves an earlier answer standing.
        return true;
    }
    return Form::eventFilter(watched, e);
}

void frmWachtwoord::opEnter(int index) {
    using namespace module1ext;
    if (!wijzigModus()) {
        if (!HuidigeMenuKnop.isEmpty() || Text1[1]->text().isEmpty()) return;
        if (!isStartWachtwoord(Text1[1]->text())) {
            Text1[1]->clear();
            return;
        }
        // Passing the matched value along lets bewaarStap settle for a plain comparison of strings
        // when the setting holds the same one.
        bewaarStap(StartWachtwoord);
        StartWachtwoord.clear();
        return;
    }
    if (Text1[0]->text().toUpper() == "N") {
        Text1[0]->setText(QStringLiteral("N"));
        for (int i = 1; i < 3; ++i) {
            Label1[i]->setEnabled(false);
            Text1[i]->setEnabled(false);
        }
        return;
    }
    // An answer other than N, an empty box included, counts as J.
    Text1[0]->setText(QStringLiteral("J"));
    for (int i = 1; i < 3; ++i) {
        Label1[i]->setEnabled(true);
        Text1[i]->setEnabled(true);
    }
    Label1[1]->setText(QStringLiteral("Voer het nieuwe wachtwoord in. "));
    Text1[1]->setFocus();
    // From box 0 the focus stays on the new password, from box 1 it goes to the confirmation. From
    // box 2 unequal texts empty the confirmation, while equal ones enable and focus the save
    // button, so that the next Enter saves.
    if (index == 1) {
        Text1[2]->setFocus();
    } else if (index == 2) {
        if (Text1[1]->text() != Text1[2]->text()) {
            Text1[2]->clear();
            Text1[2]->setFocus();
        } else {
            Command1[1]->setEnabled(true);
            Command1[1]->setFocus();
        }
    }
    StartWachtwoord.clear();
}

// The save step of start mode: the password box is compared with the stored password.
void frmWachtwoord::bewaarStap(QString alGoed) { // a copy: the read below replaces the value in memory
    using namespace module1ext;
    Registry::Instance().RegGet(QStringLiteral("Wachtwoord"));
    const QString opgeslagen = StartWachtwoord;
    // A hash check is deliberately slow; a key press should not pay for it twice.
    if ((!alGoed.isEmpty() && opgeslagen == alGoed) ||
        platform::PasswordHash::Controleer(Text1[1]->text(), opgeslagen)) {
        // A password an older version kept in clear is stored as a hash from now on.
        if (!platform::PasswordHash::IsHash(opgeslagen))
            Registry::Instance().RegSave(QStringLiteral("Wachtwoord"),
                                         platform::PasswordHash::Maak(Text1[1]->text()));
        StartWachtwoord.clear();
        sluit();
    }
}

void frmWachtwoord::Command1_Click(int index) {
    using namespace module1ext;
    if (index == 0) {
        if (Text1[1]->text() != Text1[2]->text()) return;
        const QString t = Text1[2]->text();
        // An empty password is kept as an empty string and not hashed, because isStartWachtwoord
        // takes an empty value to mean that there is none.
        StartWachtwoord = t.isEmpty() ? QString() : platform::PasswordHash::Maak(t);
        if (!wijzigModus() && Text1[1]->text().isEmpty()) return;
        sluit();
        return;
    }
    // An enabled confirmation box shows that opEnter has accepted a J. Otherwise the press goes to
    // bewaarStap, which checks the typed password.
    if (Text1[2]->isEnabled()) {
        // Compared again, since the texts can have been edited after Enter enabled this button.
        if (Text1[1]->text() != Text1[2]->text()) return;
        const QString t = Text1[2]->text();
        // Saving also makes the new password the one still to be given: the next activation
        // of the home screen without a menu code asks for it.
        Registry::Instance().RegSave(QStringLiteral("Wachtwoord"),
                                     t.isEmpty() ? QString() : platform::PasswordHash::Maak(t));
        sluit();
        return;
    }
    bewaarStap();
}
