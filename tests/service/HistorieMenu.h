#pragma once
// The home screen's visit history as a user works it: a click on a line, then an entry of the
// pop-up that the click opens.

#include "support/WachtTot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

// The pop-up open now, or null.
inline QMenu* OpenPopup() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

// Clicks line `regel` of `lijst` and, when the pop-up opens, clicks its entry `item` (an empty
// `item` closes the pop-up with Escape). False when no pop-up opened or it has no such entry.
inline bool KiesInHistorie(QTreeWidget* lijst, int regel, const QString& item) {
    QTreeWidgetItem* r = lijst->topLevelItem(regel);
    if (!r) return false;
    lijst->scrollToItem(r);
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(r).center());
    QMenu* menu = nullptr;
    if (!WachtTot([&] { return (menu = OpenPopup()) != nullptr; }, 2000)) return false;
    if (item.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        const bool dicht = WachtTot([] { return OpenPopup() == nullptr; }, 2000);
        if (!QApplication::activeWindow() || qobject_cast<QMenu*>(QApplication::activeWindow()))
            QApplication::setActiveWindow(lijst->window());
        return dicht;
    }
    for (QAction* a : menu->actions())
        if (a->text() == item && a->isVisible() && a->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QApplication::processEvents();
            // The window manager gives the keyboard back to the main window when a pop-up
            // closes; the offscreen platform leaves the closed pop-up active.
            if (!QApplication::activeWindow() || qobject_cast<QMenu*>(QApplication::activeWindow()))
                QApplication::setActiveWindow(lijst->window());
            QApplication::processEvents();
            return true;
        }
    menu->hide();
    return false;
}
