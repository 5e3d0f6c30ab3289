/*
 * Builds the two week rows and runs their keyboard handling, leaving checks and actions to the
 * deriving screen. Key events reach eventFilter, which hands them to the virtual hooks; a hook can
 * call back into WeekToetsen, FoutWeekNummer or Caret. In each row the text box and the masked box
 * share one place and take turns: BeginTypen brings the masked box up, ToonTekst puts the text box
 * back. While the masked box is up, its textChanged signal copies the text across, so the text box
 * is current when they swap.
 */
#include "service/WeekScherm.h"

#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "service/frmVorerezIrerized.h"
#include "shell/FormRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Twips::ToPixels;
namespace Twips = platform::Twips;

WeekScherm::WeekScherm(const QString& naam, const QString& titel, const QString& label0,
                       const QString& label1)
    : Form(naam) {
    ZetRand(Rand::VastZonderKnoppen);
    SetCaption(titel);
    const QString labels[2] = {label0, label1};
    // The labels are as wide as "ServiceBeurt 2 in PlanWeek" needs.
    const char* knoppen[2] = {"OK", "Afsluiten"};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(labels[i], this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // Rows lie 240 twips apart but are 255 high, so row 1 starts at 240 where row 0 ends at
        // 255 and their borders overlap by 15.
        Label1[i]->setGeometry(Twips::Rect(0, i * 240, 2700, 255));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setMaxLength(5);
        Text1[i]->setGeometry(Twips::Rect(2760, i * 240, 615, 255));
        Text1[i]->installEventFilter(this);
        MaskEdBox1[i] = new QLineEdit(this);
        MaskEdBox1[i]->setObjectName(QStringLiteral("MaskEdBox1(%1)").arg(i));
        MaskEdBox1[i]->setGeometry(Text1[i]->geometry());
        MaskEdBox1[i]->hide();
        MaskEdBox1[i]->installEventFilter(this);
        // The text box always holds the last text of its week.
        connect(MaskEdBox1[i], &QLineEdit::textChanged, this, [this, i] {
            if (!MaskEdBox1[i]->isHidden()) Text1[i]->setText(MaskEdBox1[i]->displayText());
        });
        Command1[i] = new QPushButton(QString::fromLatin1(knoppen[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->setGeometry(Twips::Rect(3480, i * 240, 1095, 255));
        Command1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { KnopGeklikt(i); });
    }
    setTabOrder(Text1[0], Text1[1]);
}

QWidget* WeekScherm::EersteInvoer() {
    return Text1[0];
}

void WeekScherm::Centreer(int breedte, int hoogte) {
    auto* thuis = FormRegistry::Find<frmVorerezIrerized>();
    QWidget* v = Venster();
    if (!thuis || !v) return;
    const QWidget* vlak = thuis->Venster() ? thuis->Venster() : thuis;
    const int links = (vlak->width() - ToPixels(breedte)) / 2;
    const int boven = (vlak->height() - ToPixels(hoogte)) / 2;
    // A window wider than the home surface would get a negative offset, for instance (800 - 900) /
    // 2 = -50; 0 keeps its top left corner in view.
    v->move(std::max(0, links), std::max(0, boven));
}

// The masked box is shown before its text is set, because the textChanged handler skips a hidden
// box. The mask comes before the text too, so the digit lands in the first place: 3 gives "3_-__".
// With the second place selected, a following 4 makes it "34-__".
void WeekScherm::BeginTypen(int i, QChar cijfer) {
    auto* m = MaskEdBox1[i];
    m->show();
    m->raise();
    Text1[i]->hide();
    m->setInputMask(QStringLiteral("00-00;_"));
    m->setText(QString(cijfer));
    m->setFocus();
    m->setSelection(1, 1);
}

// With a selection the cursor stands at its end: after setSelection(1, 1) cursorPosition is 2,
// while the next character lands at 1.
int WeekScherm::Caret(int i) const {
    auto* m = MaskEdBox1[i];
    return m->hasSelectedText() ? m->selectionStart() : m->cursorPosition();
}

void WeekScherm::ToonTekst(int i) {
    Text1[i]->show();
    MaskEdBox1[i]->hide();
}

QString WeekScherm::GetypteWeek(int i) const {
    return MaskEdBox1[i]->displayText();
}

void WeekScherm::NaarOK() {
    Command1[0]->setEnabled(true);
    Command1[0]->setFocus();
}

WeekScherm::WeekToets WeekScherm::WeekToetsen(int i, int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyEscape) {
        Afsluiten();
        return WeekToets::Klaar;
    }
    if (KeyCode >= '0' && KeyCode <= '9') {
        BeginTypen(i, QChar(KeyCode));
        return WeekToets::Verwerkt;
    }
    if (KeyCode != GridToetsen::vbKeyReturn) return WeekToets::Geen;
    // Enter takes the shown week as it is.
    if (i == 0) {
        Text1[1]->setFocus();
        return WeekToets::Verwerkt;
    }
    NaarOK();
    return WeekToets::Klaar;
}

// The text box is filled after the last textChanged copy, so a GetypteWeek override that changes
// the typed text wins over the raw copy.
void WeekScherm::MaskerEnter(int i) {
    Text1[i]->setText(GetypteWeek(i));
    ToonTekst(i);
    if (i == 0) {
        Text1[1]->show();
        Text1[1]->setFocus();
    } else {
        NaarOK();
    }
}

// Compares as text, which orders two-digit numbers correctly: "07-24" gives "07" and passes, "00"
// and "53" fail.
bool WeekScherm::GoedWeekNummer(const QString& week) {
    const QString n = week.left(2);
    return n > QLatin1String("00") && n <= QLatin1String("52");
}

// Emptying also reaches the text box: while the masked box is up, the textChanged handler copies
// the empty "__-__" over.
bool WeekScherm::FoutWeekNummer(int i) {
    auto* m = MaskEdBox1[i];
    if (GoedWeekNummer(m->displayText())) return false;
    m->setText(QString());
    m->setCursorPosition(0);
    return true;
}

void WeekScherm::KnopGeklikt(int i) {
    if (i == 0)
        OK();
    else
        Afsluiten();
}

bool WeekScherm::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return Form::eventFilter(watched, event);
    for (int i = 0; i < 2; ++i) {
        if (watched == MaskEdBox1[i] && type == QEvent::FocusIn) {
            // The first digit typed replaces the second place.
            MaskEdBox1[i]->setSelection(1, 1);
            return false;
        }
        if (type == QEvent::FocusIn) continue;
        // The cast holds because only key presses and releases get this far; focus events have
        // left the loop body above.
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = GridToetsen::KeypadAlsCijfer(GridToetsen::KeyCode(*ke));
        if (watched == Command1[i]) {
            if (type == QEvent::KeyPress && code == GridToetsen::vbKeyReturn) {
                if (i == 0)
                    OK();
                else
                    Afsluiten();
                return true;
            }
            // Other keys on a button do nothing (Space would press it).
            return type == QEvent::KeyPress && code == GridToetsen::vbKeySpace;
        }
        if (watched == Text1[i] && type == QEvent::KeyPress) return TekstToets(i, code);
        if (watched == MaskEdBox1[i]) {
            if (type == QEvent::KeyRelease) {
                if (!ke->isAutoRepeat()) MaskerLos(i, code);
                return false;
            }
            if (code == GridToetsen::vbKeyReturn) {
                MaskerEnter(i);
                return true;
            }
            const QString t = ke->text();
            // The hook tells whether the character is accepted, while a filter returns true to
            // swallow it, hence the negation. Backspace goes through the same hook as character 8.
            if (t.size() == 1 && t[0].isPrint()) return !MaskerTeken(i, t[0]);
            if (code == GridToetsen::vbKeyBack) return !MaskerTeken(i, QChar(8));
            return false;
        }
    }
    return Form::eventFilter(watched, event);
}
