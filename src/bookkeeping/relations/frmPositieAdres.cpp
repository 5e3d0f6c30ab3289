/*
 * Asks for a number of at most two digits and stores it while it is being typed, so closing needs
 * no save step. The event filter takes the key presses of the box and gives them to Toets, which
 * builds the new text itself from the caret position. The flag eersteToets_, raised whenever the
 * box gains focus, makes the first digit replace the old number instead of extending it.
 */
#include "bookkeeping/relations/frmPositieAdres.h"

#include "bookkeeping/relations/DebCreSubAdm.h"
#include "bookkeeping/relations/module1ext_Relaties.h"
#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Twips = platform::Twips;

frmPositieAdres::frmPositieAdres() : Form(QString(SchermNaam::frmPositieAdres)) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(QStringLiteral("Positie Adres"));
    auto* label = new QLabel(QStringLiteral("Positie van linksaf"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(0, 0, Twips::ToPixels(1500), Twips::ToPixels(285));
    tekst_ = new QLineEdit(this);
    tekst_->setObjectName(QStringLiteral("Text1"));
    tekst_->setMaxLength(2);
    tekst_->setGeometry(Twips::ToPixels(1560), 0, Twips::ToPixels(600), Twips::ToPixels(285));
    tekst_->installEventFilter(this);
    knop_ = new QPushButton(QStringLiteral("&Afsluiten        "), this);
    knop_->setObjectName(QStringLiteral("Command1(0)"));
    knop_->setAutoDefault(false);
    knop_->setGeometry(0, Twips::ToPixels(300), Twips::ToPixels(1500), Twips::ToPixels(300));
    knop_->installEventFilter(this);
    connect(knop_, &QPushButton::clicked, this, [this] { Unload(); });
    resize(Twips::ToPixels(2475), Twips::ToPixels(645));
}

void frmPositieAdres::Form_Load() {
    tekst_->setText(QString::number(AdresPositieInstelling::Lees()));
    // Gaining focus raises eersteToets_ through the event filter, so the number just loaded is
    // replaced by the first digit.
    tekst_->setFocus();
}

void frmPositieAdres::Form_Unload() {
    MDIForm1::Instance().VerwijderMededeling();
}

bool frmPositieAdres::eventFilter(QObject* watched, QEvent* event) {
    // The focus event is only noted here and still goes on to the base class below.
    if (watched == tekst_ && event->type() == QEvent::FocusIn) eersteToets_ = true;
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    const int code = GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event));
    if (watched == knop_) {
        if (code == GridToetsen::vbKeyReturn || code == GridToetsen::vbKeyEscape) {
            Unload();
            return true;
        }
        // Other keys, such as the space bar, keep their normal effect on the button.
        return false;
    }
    // Typed characters never reach the box itself; only the caret keys keep their own meaning.
    if (watched == tekst_) return Toets(code);
    return Form::eventFilter(watched, event);
}

bool frmPositieAdres::Toets(int KeyCode) {
    // Has to come before the switch and the digit test, which know only the codes of the ordinary
    // digit keys.
    KeyCode = GridToetsen::KeypadAlsCijfer(KeyCode);
    const QString t = tekst_->text();
    const int caret = tekst_->cursorPosition();
    switch (KeyCode) {
    case GridToetsen::vbKeySpace:
        tekst_->clear();
        return true;
    // The letter underlined in the button's caption works without Alt here, because letters have
    // no use in this box. Like Enter it only moves the focus, so closing takes one more key.
    case 'A':
    case GridToetsen::vbKeyReturn:
        knop_->setFocus();
        return true;
    case GridToetsen::vbKeyEscape:
        Unload();
        return true;
    case GridToetsen::vbKeyBack:
        // With the caret after the first character the whole box is emptied, even if a second
        // digit follows; after the second character only the first is kept. Neither stores
        // anything, as storing happens only on a digit.
        if (caret == 1) {
            tekst_->clear();
        } else if (caret == 2) {
            tekst_->setText(t.left(1));
            tekst_->setCursorPosition(1);
        }
        return true;
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("PositieAdres.htm"));
        return true;
    case GridToetsen::vbKeyLeft:
    case GridToetsen::vbKeyRight:
    case GridToetsen::vbKeyHome:
    case GridToetsen::vbKeyEnd:
        // Left to the box, so that it moves its own caret.
        return false;
    default:
        break;
    }
    if (KeyCode < '0' || KeyCode > '9') return true;
    const QString cijfer{QChar(KeyCode)};
    QString nieuw;
    // With 12 loaded, typing 3 gives 3 with the caret at 1, typing 5 then gives 35 with the caret
    // at 2, and a further digit is dropped.
    if (eersteToets_) {
        nieuw = cijfer;
        eersteToets_ = false;
    } else if (caret == 0) {
        nieuw = cijfer;
    } else if (caret == 1) {
        nieuw = t + cijfer;
    } else {
        return true;
    }
    tekst_->setText(nieuw);
    // The caret position decides what the next digit does, so it must stand behind the new text.
    tekst_->setCursorPosition(int(nieuw.size()));
    // Every digit that changes the indent is stored at once.
    if (!AdresPositieInstelling::Bewaar(nieuw.toInt()))
        GroeneMededeling(QStringLiteral("De positie van het adres is niet opgeslagen."));
    return true;
}
