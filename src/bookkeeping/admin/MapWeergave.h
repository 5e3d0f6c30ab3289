#pragma once
// The folder view of the admin screens: one column of folder names over the whole file system,
// never edited in place. The screen connects its own click and key rules.

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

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

} // namespace MapWeergave
