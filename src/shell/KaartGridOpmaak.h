#pragma once
// Draws a block of a grid's cells in a font size of their own, as the card grids of the home
// screen show their values a little smaller than the captions. Installed on the block's columns;
// the rows outside the block keep the grid's font.
//
// Shell conventions:
// - Card grids: `module1ext::MaakGridOp` draws the value cells 1.5 points smaller through a
//   `KaartGridOpmaak` item delegate on their columns (the grid keeps one font of its own).

#include <QStyledItemDelegate>

class KaartGridOpmaak : public QStyledItemDelegate {
    Q_OBJECT
  public:
    KaartGridOpmaak(int eersteRij, int laatsteRij, double puntGrootte, QObject* parent);

    // Public so that what a cell is drawn with can be read back.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    int eersteRij_;
    int laatsteRij_;
    double puntGrootte_;
};
