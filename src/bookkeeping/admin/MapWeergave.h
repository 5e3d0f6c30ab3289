#pragma once
// The folder view of the admin screens: one column of folder names over the whole file system,
// never edited in place. The screen connects its own click and key rules.

#include <QDir>
#include <QScrollBar>

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace MapWeergave {

// Makes the model and the view named "Dir1" on the screen; the screen filters the view's events.
inline QTreeView* Maak(QWidget* scherm, QFileSystemModel*& model) {
    model = new QFileSystemModel(scherm);
    model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    model->setRootPath(QString());
    auto* view = new QTreeView(scherm);
    view->setObjectName(QStringLiteral("Dir1"));
    view->setModel(model);
    for (int c = 1; c < model->columnCount(); ++c)
        view->hideColumn(c);
    view->header()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->installEventFilter(scherm);
    return view;
}

// Puts the name of `map` at the left edge of the view, the branch mark before it in sight. The
// column takes the width of the names in sight, at least the view's.
inline void ToonNaam(QTreeView* view, const QModelIndex& map) {
    view->resizeColumnToContents(0);
    if (view->columnWidth(0) < view->viewport()->width()) view->setColumnWidth(0, view->viewport()->width());
    QScrollBar* h = view->horizontalScrollBar();
    const int links = view->visualRect(map).left() - view->indentation();
    h->setValue(std::clamp(h->value() + links, h->minimum(), h->maximum()));
}

// Shows `map` as the open folder: its parents expanded, its row in the middle and, however deep
// it stands, its name at the left edge (a view whose column does not stretch keeps its names'
// width and scrolls sideways instead of cutting them). The model reads folders in the
// background, so a screen calls this again when the folders above it are read.
inline void Toon(QTreeView* view, const QModelIndex& map) {
    if (!map.isValid()) return;
    for (QModelIndex p = map.parent(); p.isValid(); p = p.parent())
        view->expand(p);
    view->setCurrentIndex(map);
    // A view closed to a single row shows the folder itself; a taller one its neighbours too.
    const bool laag = view->viewport()->height() < 3 * std::max(1, view->visualRect(map).height());
    view->scrollTo(map, laag ? QAbstractItemView::PositionAtTop : QAbstractItemView::PositionAtCenter);
    ToonNaam(view, map);
}

// For a view over folders that may lie deep: the column keeps its names' width and the view
// scrolls sideways to the current folder's name, also as the arrow keys move, without a scroll
// bar over a view closed to a single row. A column stretched to the view's width ends there: a
// deeper folder's row starts past it, its name is not drawn, and an arrow key onto it loses the
// current folder (the view finds no row under the name's middle and clears its choice).
inline void Verbreed(QTreeView* view) {
    view->header()->setStretchLastSection(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [view](const QModelIndex& i) {
                         if (i.isValid()) ToonNaam(view, i);
                     });
}

} // namespace MapWeergave
