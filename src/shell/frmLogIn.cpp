/*
 * Shows a name box and a password box and takes the login from keystroke to result. An event
 * filter on the two boxes and two buttons sees keys first: Enter in the name box moves on to the
 * password, Enter in the password box runs the same handler as OK. That handler hands both texts
 * to ModLogIn, reports a refusal in a message and stays open for another try. On success it clears
 * the password and passes the name from the check result, not the typed text, to
 * ModLogIn::NaLogin.
 */
#include "shell/frmLogIn.h"

#include "platform/MessageService.h"
#include "shell/MDIForm1.h"
#include "shell/ModLogIn.h"
#include "shell/module1ext_Schermen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLogIn::frmLogIn() : Form(QStringLiteral("frmLogIn")) {
    SetCaption(QStringLiteral("Inlogscherm"));
    auto* grid = new QGridLayout(this);
    auto* l0 = new QLabel(QStringLiteral("Gebruikersnaam"), this);
    auto* l1 = new QLabel(QStringLiteral("Wachtwoord"), this);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->installEventFilter(this);
    }
    module1ext::ToonAlsHekjes(*Text1[1]);
    CmdOKCancel[0] = new QPushButton(QStringLiteral("OK"), this);
    CmdOKCancel[1] = new QPushButton(QStringLiteral("Afsluiten"), this);
    for (int i = 0; i < 2; ++i) {
        CmdOKCancel[i]->setObjectName(QStringLiteral("CmdOKCancel(%1)").arg(i));
        CmdOKCancel[i]->installEventFilter(this);
        // The index is captured by value, so each button keeps its own number after the loop
        // variable is gone; 0 logs in and 1 closes.
        connect(CmdOKCancel[i], &QPushButton::clicked, this, [this, i] { CmdOKCancel_Click(i); });
    }
    grid->addWidget(l0, 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(l1, 1, 0);
    grid->addWidget(Text1[1], 1, 1);
    grid->addWidget(CmdOKCancel[0], 2, 0);
    grid->addWidget(CmdOKCancel[1], 2, 1);
    ZetRand(Rand::VastZonderKnoppen);
}

void frmLogIn::Form_Load() {
    Text1[0]->setFocus();
}

bool frmLogIn::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == CmdOKCancel[0] || watched == CmdOKCancel[1] || watched == Text1[1])) {
            CmdOKCancel_Click(0);
            // Returning true ends the key event here, so a button that has the focus does not act
            // on the same Enter a second time.
            return true;
        }
        if (enter && watched == Text1[0]) {
            Text1[1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Unload();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void frmLogIn::CmdOKCancel_Click(int index) {
    if (index == 1) {
        Unload();
        return;
    }
    using platform::MessageService;
    const QString naam = Text1[0]->text();
    const auto c = ModLogIn::ControleerGebruiker(naam, Text1[1]->text());
    switch (c.uitkomst) {
    case ModLogIn::Uitkomst::GeenDatabase:
        RodeMededeling(QStringLiteral("De gebruikersdatabase is niet te bereiken."));
        return;
    case ModLogIn::Uitkomst::OnbekendeGebruiker:
        MessageService::MsgBox(QStringLiteral("Invalid Login, try again!"), platform::vbOKOnly,
                               QStringLiteral("Login"));
        return;
    case ModLogIn::Uitkomst::FoutWachtwoord:
        MessageService::MsgBox(QStringLiteral("Invalid Password, try again!"), platform::vbOKOnly,
                               QStringLiteral("Login"));
        return;
    case ModLogIn::Uitkomst::Gelukt:
        break;
    }
    // A second test after the password has been accepted: a name that fails it gets the same
    // message as an unknown user, and NaLogin is not reached.
    if (!ModLogIn::IsVeiligeLoginNaam(c.naam)) {
        MessageService::MsgBox(QStringLiteral("Invalid Login, try again!"), platform::vbOKOnly,
                               QStringLiteral("Login"));
        return;
    }
    Text1[1]->clear(); // the typed password is not kept in the screen
    ModLogIn::NaLogin(c.naam);
}
