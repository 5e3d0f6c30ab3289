#pragma once
// What the grid-rule tests of the bookkeeping screens share: a column of a list read back, and a
// header click as the mouse gives it.

#include "platform/FlexGrid.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// The texts of column `kolom` in the list's rows (the header left out).
inline QStringList GridKolomTeksten(const platform::FlexGrid& g, int kolom) {
    QStringList k;
    for (int r = 1; r < g.Rows(); ++r)
        k << g.TextMatrix(r, kolom);
    return k;
}

// A click on the header cell of a column, as the mouse gives it.
inline void KlikKop(platform::FlexGrid& g, int kolom) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(0, kolom).center());
    QApplication::processEvents();
}

// A header click on a list that sorts nothing by it: the list keeps its order and its row. Two
// clicks, as a second click on a sorting header turns its order.
inline void KopKlikSorteertNiet(platform::FlexGrid& g, int kolom, const char* naam) {
    const QStringList volgorde = GridKolomTeksten(g, 0);
    const int rij = g.Row();
    KlikKop(g, kolom);
    KlikKop(g, kolom);
    EXPECT_EQ(GridKolomTeksten(g, 0), volgorde) << naam << ": a header click sorts nothing";
    EXPECT_EQ(g.Row(), rij) << naam;
}
