#pragma once
// What list and entry screens read and write of the cell being typed in. The grid controller keeps
// the key column's text in its edit box until the cell is left, and writes the box back into the
// cell when it leaves: a rule that reads or fills the current cell goes through the box.

#include "common/grid/LijstScherm.h"

#include <QLineEdit>

namespace GridInvoer {

// The text of that column on the current row: the edit box's while it stands on it.
inline QString Lees(const LijstScherm& s, int kolom) {
    const QLineEdit* box = s.clsmshflexgrid.EditBox();
    if (s.MSHFlexGrid1->Col() == kolom && box && box->isVisible()) return box->text().trimmed();
    return s.MSHFlexGrid1->TextMatrix(s.MSHFlexGrid1->Row(), kolom).trimmed();
}

// Sets that column of the current row, and the edit box when it stands on it.
inline void Zet(LijstScherm& s, int kolom, const QString& tekst) {
    s.MSHFlexGrid1->SetTextMatrix(s.MSHFlexGrid1->Row(), kolom, tekst);
    if (QLineEdit* box = s.clsmshflexgrid.EditBox(); box && s.MSHFlexGrid1->Col() == kolom) box->setText(tekst);
}

} // namespace GridInvoer
