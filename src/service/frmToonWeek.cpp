/*
 * Takes the begin and end week of the planning period, stores them and opens the week overview. In
 * every control array index 0 is the begin week and 1 the end week; Text1 shows a week and
 * MaskEdBox1, on the same spot, takes the typing. The key routines switch Command1[0] on and off
 * as the weeks become complete or not. A click on a button first copies an open mask box into its
 * text box, after which bewaar checks the texts, writes them and unloads the screen.
 */
#include "service/frmToonWeek.h"

#include "platform/GridToetsen.h"
#include "platform/Database.h"
#include "platform/Twips.h"
#include "service/PlanWeek.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace module1ext;
using platform::Twips::ToPixels;

frmToonWeek::frmToonWeek()
    : WeekScherm(QString(SchermNaam::frmToonWeek), QStringLiteral("Selectie planningsperiode"),
                 QStringLiteral("Beginweek planningsperiode"), QStringLiteral("Eindweek planningsperiode")) {
    // The labels get the width their captions need ("Toon t/m deze Week").
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setGeometry(0, ToPixels(i * 240), ToPixels(2250), ToPixels(255));
        Text1[i]->setGeometry(ToPixels(2300), ToPixels(i * 240), ToPixels(615), ToPixels(255));
        // The mask box covers its text box exactly, so changing from one to the other moves
        // nothing on the screen.
        MaskEdBox1[i]->setGeometry(Text1[i]->geometry());
        Command1[i]->setGeometry(ToPixels(3000), ToPixels(i * 240), ToPixels(1095), ToPixels(255));
    }
    resize(ToPixels(4350), ToPixels(960));
}

void frmToonWeek::Form_Load() {
    ZetRand(Rand::VastZonderKnoppen, QSize(4350, 960));
    Centreer(4350, 960);
    toonweek_.Gettoonweek(1);
    Text1[0]->setText(PlanPeriodeBegin);
    Text1[1]->setText(PlanPeriodeEinde);
    Label1[0]->setText(QStringLiteral("Toon vanaf deze Week"));
    Label1[1]->setText(QStringLiteral("Toon t/m deze Week"));
    for (int i = 0; i < 2; ++i) {
        // Each 0 accepts a digit but does not require one, and open places show as an underscore:
        // an empty box reads "__-__", five characters long.
        MaskEdBox1[i]->setInputMask(QStringLiteral("00-00;_"));
        MaskEdBox1[i]->clear();
        ToonTekst(i);
    }
    Command1[0]->setEnabled(false);
}

// Returns true when the key needs no further handling. Klaar leaves at once, without touching
// Command1[0]; the other outcomes still pass the caret test below. Backspace, Tab and the range
// from Page Up to Delete, which includes Home, End and the arrows, go on to the box.
bool frmToonWeek::TekstToets(int i, int KeyCode) {
    bool afgehandeld = false;
    const WeekToets gedeeld = WeekToetsen(i, KeyCode);
    if (gedeeld == WeekToets::Klaar) return true;
    if (gedeeld == WeekToets::Verwerkt) {
        afgehandeld = true;
    } else if (KeyCode != GridToetsen::vbKeyBack && KeyCode != GridToetsen::vbKeyTab &&
               !(KeyCode >= GridToetsen::vbKeyPageUp && KeyCode <= GridToetsen::vbKeyDelete)) {
        afgehandeld = true; // no other character is typed into the box itself
    }
    // Position 5 is behind the last character of a full week such as "05-24".
    if (Text1[i]->cursorPosition() != 5) Command1[0]->setEnabled(false);
    return afgehandeld;
}

bool frmToonWeek::MaskerTeken(int /*i*/, QChar c) {
    // isDigit also accepts digits of other scripts; the upper bound keeps only 0 to 9. Character 8
    // is Backspace.
    return c == QChar(8) || (c.isDigit() && c.unicode() <= '9');
}

void frmToonWeek::MaskerLos(int i, int KeyCode) {
    if (KeyCode == GridToetsen::vbKeyReturn) return;
    const int caret = Caret(i);
    // Position 3 is just past the hyphen, so the first two digits can be checked before the rest
    // is typed.
    if (caret == 3) {
        FoutWeekNummer(i);
        Command1[0]->setEnabled(false);
    } else if (caret == 5) {
        // Only the end week can switch the button on, and only when it has no open place and both
        // weeks pass GoedWeekNummer. At position 5 in the begin week the button stays as it was.
        if (i == 1 && !MaskEdBox1[1]->displayText().contains(QLatin1Char('_')) &&
            GoedWeekNummer(MaskEdBox1[0]->displayText()) && GoedWeekNummer(MaskEdBox1[1]->displayText()))
            Command1[0]->setEnabled(true);
    } else {
        Command1[0]->setEnabled(false);
    }
}

QString frmToonWeek::GetypteWeek(int i) const {
    // An open place is dropped: the period keeps only what was typed.
    return MaskEdBox1[i]->displayText().remove(QLatin1Char('_'));
}

bool frmToonWeek::bewaar() {
    PlanPeriodeBegin = Text1[0]->text();
    PlanPeriodeEinde = Text1[1]->text();
    const QString begin = PlanPeriodeBegin.trimmed(), einde = PlanPeriodeEinde.trimmed();
    // Both weeks complete: an emptied or half-typed week would make a period of nothing.
    if (!PlanWeek::IsWeek(begin) || !PlanWeek::IsWeek(einde)) {
        GroeneMededeling(QString::fromLatin1(WeekOnvolledig));
        return false;
    }
    // The weeks are compared by their numeric keys, not as text. Equal keys are refused too, so
    // the begin week must lie before the end week.
    if (PlanWeek::Sleutel(begin).toInt() >= PlanWeek::Sleutel(einde).toInt()) {
        GroeneMededeling(QString::fromLatin1(WeekVolgorde));
        return false;
    }
    // Unload comes only after a successful write; on a failure the screen stays open with the
    // database's reason in red.
    if (!toonweek_.BewaarPeriode(begin, einde)) {
        RodeMededeling(QStringLiteral("De planningsperiode is niet opgeslagen: %1")
                           .arg(DatabaseVerbinding->LastError()));
        return false;
    }
    Unload();
    return true;
}

void frmToonWeek::OK() {
    if (bewaar()) toonOverzicht();
}

void frmToonWeek::Afsluiten() {
    Unload();
}

void frmToonWeek::toonOverzicht() {
    if (Form* o = MenuRoute::Scherm(QString(SchermNaam::frmPlanWeekOverzichtNew))) {
        // An overview that is already loaded is unloaded first, so that Show starts it afresh
        // after the period has changed.
        if (o->IsLoaded()) o->Unload();
        o->Show();
    }
}

void frmToonWeek::KnopGeklikt(int i) {
    // A week still being typed is taken over first.
    for (int k = 0; k < 2; ++k)
        if (MaskEdBox1[k]->isVisible()) {
            Text1[k]->setText(GetypteWeek(k));
            ToonTekst(k);
        }
    // A refused period keeps the screen open for the correction.
    if (i == 0 && !bewaar()) return;
    // Button 1 closes without storing. After button 0 bewaar has already unloaded the screen, and
    // both ways end in the overview.
    if (i == 1) Unload();
    toonOverzicht();
}

bool frmToonWeek::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i)
        if (watched == Text1[i] && event->type() == QEvent::MouseButtonPress) {
            // A click empties the week for typing anew.
            Text1[i]->clear();
            MaskEdBox1[i]->setText(QString());
        }
    // The click is not consumed: the base class still gets it after the boxes are emptied.
    return WeekScherm::eventFilter(watched, event);
}
