/*
 * Shows one text field and one button and stores the typed name as a setting. Loading fills the
 * field from a variable of module1ext; Enter and the button both save through bewaar, but only the
 * button goes on to close the form and open the database.
 */
#include "shell/frmComputerNaam.h"

#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/module1ext.h"
#include "shell/module1ext_Database.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmComputerNaam::frmComputerNaam() : Form(QStringLiteral("frmComputerNaam")) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("ComputerNaam"));
    auto* lay = new QVBoxLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->installEventFilter(this);
    Command1 = new QPushButton(QStringLiteral("&Afsluiten"), this);
    Command1->setObjectName(QStringLiteral("Command1(0)"));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    lay->addWidget(Text1);
    lay->addWidget(Command1);
}

void frmComputerNaam::Form_Load() {
    Registry::Instance().RegGet(QStringLiteral("ComputerNaam"));
    Text1->setText(module1ext::DatabaseComputerNaam);
    Text1->setFocus();
}

void frmComputerNaam::bewaar() {
    Registry::Instance().RegSave(QStringLiteral("ComputerNaam"), Text1->text().toUpper());
}

bool frmComputerNaam::eventFilter(QObject* watched, QEvent* e) {
    // A press of a mouse button empties the field; the event then goes on to the base filter.
    // Reaching the field by keyboard leaves the text standing.
    if (watched == Text1 && e->type() == QEvent::MouseButtonPress) Text1->clear();
    if (watched == Text1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bewaar();
            Command1->setFocus();
            // True keeps Enter from the line edit. The name is saved by now, but the form stays
            // open.
            return true;
        }
        if (key == Qt::Key_F1) {
            if (MenuRoute::ToonHelp)
                MenuRoute::ToonHelp(QStringLiteral("DUVAHELP.chm"), QStringLiteral("DUVAComputernaam.htm"));
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void frmComputerNaam::Command1_Click() {
    // Saved first, so the setting is stored before OpenDatabase runs.
    bewaar();
    Unload();
    MDIForm1::Instance().VerwijderMededeling();
    module1ext::OpenDatabase();
}
