// The preview's page tabs on their own, at a size no report test reaches: every tab lies right
// after the one before whatever its number of digits, its text fits in it, a click on it chooses it
// and the strip brings the chosen tab into view.
#include "common/output/PaginaTabs.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(PaginaTabsTest, EveryTabLiesAfterTheOneBeforeHoldsItsTextAndIsChosenByAClick) {
    QWidget venster;
    venster.resize(900, 200);
    auto* strook = new PaginaTabs(&venster);
    strook->setGeometry(10, 100, 880, strook->sizeHint().height());
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    EXPECT_EQ(strook->count(), 1);
    EXPECT_EQ(strook->tabText(0), "Page 1");

    const int n = 123456;
    strook->ZetAantal(n);
    ASSERT_EQ(strook->count(), n);
    EXPECT_EQ(strook->currentIndex(), 0);
    EXPECT_EQ(strook->tabText(n - 1), "Page 123456");
    EXPECT_EQ(strook->tabText(n), "");
    auto* links = strook->findChild<QToolButton*>("ScrollLeftButton");
    ASSERT_NE(links, nullptr);
    ASSERT_TRUE(links->isVisible());
    const QFontMetrics fm = strook->fontMetrics();
    QSignalSpy gekozen(strook, &PaginaTabs::currentChanged);
    // Around each change in the number of digits, and the last tab.
    for (int tab : {1, 8, 9, 10, 98, 99, 100, 998, 999, 1000, 9999, 10000, 99999, 100000, n - 1}) {
        strook->setCurrentIndex(tab);
        ASSERT_EQ(strook->currentIndex(), tab);
        const QRect r = strook->tabRect(tab), ervoor = strook->tabRect(tab - 1);
        EXPECT_GE(r.left(), 0) << tab;
        EXPECT_LE(r.right(), links->x()) << tab << " is under the arrows";
        EXPECT_EQ(ervoor.right() + 1, r.left()) << tab;
        EXPECT_GT(r.width(), fm.horizontalAdvance(strook->tabText(tab))) << tab;
        EXPECT_EQ(strook->tabAt(r.center()), tab);
        EXPECT_EQ(strook->tabAt(QPoint(r.left(), r.center().y())), tab);
        EXPECT_EQ(strook->tabAt(QPoint(r.left() - 1, r.center().y())), tab - 1);
        // The user clicks the tab before it, which is at least partly in view.
        if (ervoor.right() >= 0) {
            QTest::mouseClick(strook, Qt::LeftButton, {}, QPoint(std::max(0, ervoor.left()) + 1, r.center().y()));
            EXPECT_EQ(strook->currentIndex(), tab - 1);
            ASSERT_FALSE(gekozen.isEmpty());
            EXPECT_EQ(gekozen.last().at(0).toInt(), tab - 1);
        }
    }
    // Right with the focus on the strip goes to the next tab and stops at the last.
    strook->setFocus();
    strook->setCurrentIndex(n - 2);
    QTest::keyClick(strook, Qt::Key_Right);
    EXPECT_EQ(strook->currentIndex(), n - 1);
    QTest::keyClick(strook, Qt::Key_Right);
    EXPECT_EQ(strook->currentIndex(), n - 1);
    QTest::keyClick(strook, Qt::Key_Left);
    EXPECT_EQ(strook->currentIndex(), n - 2);

    // Fewer tabs: a chosen tab that went becomes the last, which is in view; one that stays stays.
    strook->ZetAantal(50);
    EXPECT_EQ(strook->currentIndex(), 49);
    EXPECT_EQ(gekozen.last().at(0).toInt(), 49);
    EXPECT_GE(strook->tabRect(49).left(), 0);
    EXPECT_LE(strook->tabRect(49).right(), strook->width());
    strook->setCurrentIndex(3);
    strook->ZetAantal(n);
    EXPECT_EQ(strook->currentIndex(), 3);
    EXPECT_EQ(strook->tabAt(strook->tabRect(3).center()), 3);
}
