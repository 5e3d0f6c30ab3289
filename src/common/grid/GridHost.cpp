/*
 * Fallback rules, caption and closing for screens that don't override them.
 */
#include "common/grid/GridHost.h"

#include "shell/Form.h"

#include <QWidget>

const GridRegels& GridHost::SchermRegels() const {
    // Static, because callers receive a reference to it.
    static const GridRegels geen;
    return geen;
}

QString GridHost::HostCaption() const {
    auto* self = const_cast<GridHost*>(this);
    QWidget* w = self->HostWidget();
    return w ? w->windowTitle() : QString();
}

void GridHost::HostUnload() {
    QWidget* w = HostWidget();
    // A Form is unloaded; another widget is only hidden.
    if (auto* form = qobject_cast<Form*>(w))
        form->Unload();
    else if (w)
        w->hide();
}
