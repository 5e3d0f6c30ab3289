/*
 * Sends the typed text to a clsResolve object and puts the answer, which arrives through a
 * callback, in a label. Each look-up gets its own object, and resolve_ points at the current one;
 * the callback compares that pointer to tell a current answer from one that has been overtaken.
 * The event filter watches the text box and enables the button for the kind of input it holds.
 */
#include "shell/frmNamefromIP.h"

#include "platform/Twips.h"
#include "shell/clsResolve.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Twips::ToPixels;

frmNamefromIP::frmNamefromIP() : Form(QStringLiteral("frmNamefromIP")) {
    ZetRand(Rand::VastZonderKnoppen, QSize(4680, 3195));
    SetCaption(QStringLiteral("Zoek website bij IP-nummer en vice versa"));
    setFixedSize(ToPixels(4680), ToPixels(3195));
    auto* lay = new QGridLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1(0)"));
    Text1->installEventFilter(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(Text1, 0, 0, 1, 3);
    lay->addWidget(Label1, 1, 0, 1, 3);
    const char* teksten[3] = {"&Afsluiten", "&Bereken", "&Bereken"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(teksten[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        lay->addWidget(Command1[i], 2, i);
    }
    // The two "&Bereken" buttons share their letter; Alt+B would pick either.
    Command1[1]->setToolTip(QStringLiteral("IP-nummer naar naam"));
    Command1[2]->setToolTip(QStringLiteral("Naam naar IP-nummer"));
}

void frmNamefromIP::Form_Load() {
    Command1[1]->setEnabled(true);
    Command1[2]->setEnabled(true);
    Text1->setFocus();
}

void frmNamefromIP::Form_Unload() {
    // An answer still on its way is for a screen that is gone.
    if (resolve_) resolve_->deleteLater();
    // With resolve_ null, the pointer comparison in the callback of Command1_Click fails, so a
    // late answer does not write to the label.
    resolve_ = nullptr;
}

void frmNamefromIP::Command1_Click(int index) {
    if (index == 0) {
        Unload();
        return;
    }
    // A look-up still under way is dropped with its object; its answer no longer counts.
    if (resolve_) resolve_->deleteLater();
    resolve_ = new clsResolve(this);
    Label1->clear();
    // r holds the object this press created. Press twice, with objects A and B: A's callback has r
    // = A while resolve_ is B, so it returns without touching Label1.
    auto klaar = [this, r = resolve_](const QString& uitkomst) {
        if (r != resolve_) return;
        Label1->setText(uitkomst);
        emit Opgezocht();
    };
    if (index == 1)
        resolve_->GetHostNameFromIP(Text1->text(), klaar);
    else
        resolve_->GetIPFromHostName(Text1->text(), klaar);
}

bool frmNamefromIP::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(watched, e);
    const int toets = static_cast<QKeyEvent*>(e)->key();
    if (toets == Qt::Key_Escape) {
        Unload();
        return true;
    }
    if (watched == Text1) {
        // Judged on the text as it stands before this key reaches it.
        const bool www = Text1->text().left(3).toUpper() == QLatin1String("WWW");
        Command1[1]->setEnabled(!www);
        Command1[2]->setEnabled(www);
    }
    return Form::eventFilter(watched, e);
}
