/*
 * Changes the font size for one range of rows, after the base class has filled in the style.
 */
#include "shell/KaartGridOpmaak.h"

KaartGridOpmaak::KaartGridOpmaak(int eersteRij, int laatsteRij, double puntGrootte, QObject* parent)
    : QStyledItemDelegate(parent), eersteRij_(eersteRij), laatsteRij_(laatsteRij), puntGrootte_(puntGrootte) {
}

void KaartGridOpmaak::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Both bounds are included: 1 and 3 cover rows 1, 2 and 3.
    if (index.row() >= eersteRij_ && index.row() <= laatsteRij_ && puntGrootte_ > 0)
        option->font.setPointSizeF(puntGrootte_);
}
