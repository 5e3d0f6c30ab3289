#pragma once
// Clicks a child window's title bar where an ordinary frame of its size has its close button,
// as the desktop hands the click to the main window. A home screen has no control box: the
// click must leave it open.

#include "shell/MDIForm1.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>

// False when the style gives an ordinary frame no close button or the main window has no window.
inline bool KlikOpDeSluitknopPlek(QMdiSubWindow& sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(&sub);
    opt.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    opt.subControls = QStyle::SC_All;
    const int rand = sub.contentsMargins().left();
    opt.rect = QRect(rand, rand, sub.width() - 2 * rand,
                     sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, &sub));
    const QRect kruis =
        sub.style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, &sub);
    QWindow* venster = MDIForm1::Instance().windowHandle();
    if (!kruis.isValid() || !venster) return false;
    const QPoint plek = sub.mapTo(&MDIForm1::Instance(), kruis.center());
    QTest::mouseMove(venster, plek);
    QTest::mouseClick(venster, Qt::LeftButton, {}, plek);
    QApplication::processEvents();
    return true;
}
