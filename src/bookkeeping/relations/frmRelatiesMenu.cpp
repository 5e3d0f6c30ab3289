/*
 * Builds a menu of three tabs with a frame of five entries under each, all of them read-only line
 * edits kept in boxen_. Indexes 0 to 2 are the tabs and 5 * kind + 3 + position gives an entry;
 * the methods calculate with that numbering. eventFilter passes keys to Toets and mouse presses to
 * Kies or ZetKeuze, while GekozenRelatieSoort holds the kind whose frame is visible. Kies stores
 * the chosen index, from which Form_Load starts the next time, and hands an entry on to the main
 * window's menu route.
 */
#include "bookkeeping/relations/frmRelatiesMenu.h"

#include "platform/GridToetsen.h"
#include "platform/Twips.h"
#include "shell/MDIForm1.h"
#include "shell/MenuRoute.h"
#include "shell/Registry.h"
#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace Twips = platform::Twips;

namespace {
const char* const tabs[3] = {"Debiteur", "Crediteur", "SubAdmin."};
const char* const entries[5] = {"Vaste Gegevens", "GrootboekKaart", "Relatie Posten", "Alle Relaties Posten",
                                "Posten"};
// Same order as entries, since the position found here is used as the entry's position. None may
// be D, C or S: Toets handles those first, as tab keys.
const char letters[5] = {'V', 'G', 'R', 'A', 'P'};
// The main window's menu items behind the entries, by kind and position.
const char* const items[3][5] = {
    {"mnuDebiteurenRelatieVasteGegevens", "mnuDebiteurenRelatieGrootBoekKaart", "mnuDebiteurenRelatiePosten",
     "mnuDebiteurenAlleRelatiesPosten", "mnuDebiteurenPosten"},
    {"mnuCrediteurenRelatieVasteGegevens", "mnuCrediteurenRelatieGrootBoekKaart",
     "mnuCrediteurenRelatiePosten", "mnuCrediteurenAlleRelatiesPosten", "mnuCrediteurenPosten"},
    {"mnuSubAdministratiesRelatieVasteGegevens", "mnuSubAdministratiesRelatieGrootBoekKaart",
     "mnuSubAdministratiesRelatiePosten", "mnuSubAdministratiesAlleRelatiesPosten",
     "mnuSubAdministratiesPosten"},
};
const char* const highlight = "background-color: palette(highlight); color: white;";
const char* const normaal = "background-color: palette(button); color: black;";

// Gives the kind a box belongs to: 1 and 8 to 12 give 1, so box 9 is a creditor entry. What is
// left over counts as 2, so callers have to pass an index from 0 to 17.
int soortVan(int p) {
    if (p == 0 || (p >= 3 && p <= 7)) return 0;
    if (p == 1 || (p >= 8 && p <= 12)) return 1;
    return 2;
}
} // namespace

frmRelatiesMenu::frmRelatiesMenu() : Form(QString(SchermNaam::frmRelatiesMenu)) {
    ZetRand(Rand::VastZonderTitel);
    const int tabBreedte[3] = {800, 900, 900};
    int tabLinks = Twips::ToPixels(360);
    for (int k = 0; k < 3; ++k) {
        auto* tab = new QLineEdit(QString::fromLatin1(tabs[k]), this);
        tab->setObjectName(QStringLiteral("Command1(%1)").arg(k));
        // Read-only boxes can still take the keyboard focus, which the menu needs, but their text
        // cannot be edited.
        tab->setReadOnly(true);
        // As designed, or as wide as the tab's name needs to be read whole.
        QStyleOptionFrame optie;
        optie.initFrom(tab);
        const int nodig = tab->style()
                              ->sizeFromContents(QStyle::CT_LineEdit, &optie,
                                                 QSize(tab->fontMetrics().horizontalAdvance(tab->text()) + 6,
                                                       tab->fontMetrics().height()),
                                                 tab)
                              .width();
        const int breedte = std::max(Twips::ToPixels(tabBreedte[k]), nodig + 4);
        tab->setGeometry(tabLinks, 0, breedte, Twips::ToPixels(285));
        tab->setCursorPosition(0);
        // Side by side: a tab laid over the end of the one before it would hide that one's last
        // letters.
        tabLinks += breedte;
        boxen_[k] = tab;
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Frame1(%1)").arg(k));
        // The three frames lie on the same spot, so only one may be visible at a time; ZetKeuze
        // sees to that.
        frame->setGeometry(Twips::ToPixels(360), Twips::ToPixels(285), Twips::ToPixels(2655),
                           Twips::ToPixels(1335));
        frames_[k] = frame;
        for (int n = 0; n < 5; ++n) {
            auto* e = new QLineEdit(QString::fromLatin1(entries[n]), frame);
            // For kind 1 and position 2 this is 5 + 3 + 2 = 10, the creditors' "Relatie Posten".
            const int i = 5 * k + 3 + n;
            e->setObjectName(QStringLiteral("Command1(%1)").arg(i));
            e->setReadOnly(true);
            e->setFrame(false);
            e->setGeometry(0, Twips::ToPixels(120 + 240 * n), Twips::ToPixels(2235), Twips::ToPixels(215));
            boxen_[i] = e;
        }
    }
    for (auto* b : boxen_) {
        b->installEventFilter(this);
        // A box whose style sheet changes once it stands in its frame would fall back to the
        // application's font: it holds the screen's font itself, the one its width was measured in.
        b->setFont(font());
        b->setStyleSheet(QString::fromLatin1(normaal));
    }
    // Wide enough for the last tab too when the tabs had to grow beyond their designed widths.
    resize(std::max(Twips::ToPixels(2905), tabLinks + Twips::ToPixels(80)), Twips::ToPixels(1591) + 20);
}

void frmRelatiesMenu::Form_Load() {
    if (QWidget* v = Venster()) v->move(Twips::ToPixels(4000), 0);
    Registry::Instance().RegGet(QStringLiteral("RelatieMenu"));
    // A stored value that is no box reads as the first tab.
    int p = module1ext::RelatieMenuKeuze;
    if (p < 0 || p > 17) p = 0;
    // Key code 0 moves nothing; the call only shows the right frame and marks the boxes. It comes
    // before setFocus because a box in a hidden frame cannot take the keyboard.
    ZetKeuze(p, 0);
    // The chosen box, first in the tab order, gets the keyboard as the window shows, before a
    // key typed behind the opening one is handled.
    boxen_[p]->setFocus();
}

// The style sheet is the only record of the marking, and it is compared as a whole text. A box
// styled other than through Markeer would therefore read as not marked.
bool frmRelatiesMenu::IsMarkering(int index) const {
    return boxen_[index]->styleSheet() == QLatin1String(highlight);
}

void frmRelatiesMenu::Markeer(int index, bool aan) {
    boxen_[index]->setStyleSheet(QString::fromLatin1(aan ? highlight : normaal));
}

// Moves p for Left and Right, then shows the frame of the resulting kind; other key codes leave p
// alone. The new index is returned through p.
void frmRelatiesMenu::ZetKeuze(int& p, int KeyCode) {
    for (int k = 0; k < 3; ++k)
        Markeer(k, false);
    auto verplaats = [&](int naar) {
        p = naar;
        // The frame is shown first, because its boxes cannot get the focus while it is hidden.
        frames_[soortVan(p)]->show();
        boxen_[p]->setFocus();
    };
    if (KeyCode == GridToetsen::vbKeyRight) {
        if (p == 0 || p == 1)
            ++p;
        else if (p >= 3 && p <= 12)
            verplaats(p + 5);
    } else if (KeyCode == GridToetsen::vbKeyLeft) {
        if (p == 1 || p == 2)
            --p;
        else if (p >= 8 && p <= 17)
            verplaats(p - 5);
    }
    // Taken from p after the move, so the frame and the marks below belong to the new box.
    GekozenRelatieSoort = soortVan(p);
    for (int k = 0; k < 3; ++k)
        frames_[k]->setVisible(k == GekozenRelatieSoort);
    Markeer(p, true);
    Markeer(GekozenRelatieSoort, true);
}

// The index is stored before the test for a tab, so a tab is remembered as well, though it opens
// nothing.
void frmRelatiesMenu::Kies(int i) {
    Registry::Instance().RegSave(QStringLiteral("RelatieMenu"), QString::number(i));
    if (i < 3) return;
    Hide();
    // Undoes the index formula: box 9 gives kind (9 - 3) / 5 = 1 and position 6 % 5 = 1, the
    // creditors' ledger card.
    const int kind = (i - 3) / 5;
    GekozenRelatieSoort = kind;
    MenuRoute::Kies(QString::fromLatin1(items[kind][(i - 3) % 5]));
}

void frmRelatiesMenu::Toets(int index, int KeyCode) {
    const int k = GekozenRelatieSoort;
    if (KeyCode >= 'a' && KeyCode <= 'z') KeyCode -= 'a' - 'A';
    switch (KeyCode) {
    case GridToetsen::vbKeyReturn:
        return Kies(index);
    case GridToetsen::vbKeyEscape:
        Unload();
        return;
    case GridToetsen::vbKeyLeft:
    case GridToetsen::vbKeyRight: {
        int p = index;
        ZetKeuze(p, KeyCode);
        return;
    }
    case GridToetsen::vbKeyUp:
        // Up works from the second entry of the visible kind on, and Down below up to the fourth.
        // For kind 1 these are boxes 9 to 12 and 8 to 11, so the focus never leaves the frame and
        // does not wrap around; on a tab both keys do nothing.
        if (index >= 5 * k + 4 && index <= 5 * k + 7) boxen_[index - 1]->setFocus();
        return;
    case GridToetsen::vbKeyDown:
        if (index >= 5 * k + 3 && index <= 5 * k + 6) boxen_[index + 1]->setFocus();
        return;
    case 'D':
    case 'C':
    case 'S': {
        int p = KeyCode == 'D' ? 0 : KeyCode == 'C' ? 1 : 2;
        // 13 is neither arrow, so this only switches the kind. It has to precede the setFocus
        // calls, which need the new frame visible.
        ZetKeuze(p, 13);
        if (KeyCode == 'C') boxen_[8]->setFocus();
        if (KeyCode == 'S') boxen_[13]->setFocus();
        return;
    }
    case GridToetsen::vbKeyF1:
        if (MenuRoute::ToonHelp)
            MenuRoute::ToonHelp(QStringLiteral("KELHELP.chm"), QStringLiteral("RelatiesIndex.htm"));
        return;
    default:
        for (int n = 0; n < 5; ++n)
            if (KeyCode == letters[n]) {
                // The letter counts within the visible kind and runs the entry at once, without
                // Enter.
                const int i = 5 * k + 3 + n;
                boxen_[i]->setFocus();
                return Kies(i);
            }
    }
}

bool frmRelatiesMenu::eventFilter(QObject* watched, QEvent* event) {
    int index = -1;
    for (int i = 0; i < 18; ++i)
        if (watched == boxen_[i]) index = i;
    // Objects that are not menu boxes keep the base form's handling.
    if (index < 0) return Form::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        Toets(index, GridToetsen::KeyCode(*static_cast<QKeyEvent*>(event)));
        // The key stops here whether or not Toets used it, so the line edit does not see it and
        // Tab does not move the focus.
        return true;
    case QEvent::FocusIn:
        // The focused box and the current kind's tab are the highlighted ones.
        for (int i = 0; i < 18; ++i)
            Markeer(i, i == index || i == GekozenRelatieSoort);
        // Passed on, because the line edit still has its own focus handling to do.
        return false;
    case QEvent::MouseButtonPress:
        // An entry is run by the press itself, not by the release.
        if (index >= 3) {
            Kies(index);
        } else {
            int p = index;
            ZetKeuze(p, 0);
            ZetKeuze(p, 0);
            boxen_[index]->setFocus();
        }
        return true;
    default:
        return false;
    }
}
