/*
 * Scrolls the preview from one event filter on the application, which sees a key before the
 * control that has the focus does. ZetToetsHook installs the filter once and afterwards only
 * points it at another screen; VerwijderToetsHook leaves it installed but without a target, so
 * keys pass through.
 */
#include "common/output/Command.h"

#include "common/output/frmPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

namespace Command {

namespace {

class ToetsHook : public QObject {
  public:
    // Becomes null by itself when the preview is destroyed.
    QPointer<frmPreview> scherm;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) return false;
        if (!scherm || !hoortBijScherm(o)) return false;
        // The desktop repeats a held key as release and press pairs; only the presses count.
        if (e->type() == QEvent::KeyRelease && k->isAutoRepeat()) return true;
        // A single tap scrolls on press and on release, 1000 twips together; near an end the value
        // stops at the limit.
        QScrollBar* bar = scherm->vscPreview;
        if (k->key() == Qt::Key_Down)
            bar->setValue(bar->value() + 500 < bar->maximum() ? bar->value() + 500 : bar->maximum());
        else
            bar->setValue(bar->value() - 500 > bar->minimum() ? bar->value() - 500 : bar->minimum());
        return true;
    }

  private:
    bool hoortBijScherm(QObject* o) const {
        // Climbs the parents; an object that is no widget gives false.
        for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
            if (w == scherm) return true;
        return false;
    }
};

ToetsHook* hook = nullptr;

} // namespace

void ZetToetsHook(frmPreview& scherm) {
    if (!qApp) return;
    if (!hook) {
        hook = new ToetsHook;
        qApp->installEventFilter(hook);
    }
    hook->scherm = &scherm;
}

void VerwijderToetsHook() {
    if (hook) hook->scherm = nullptr;
}

void Reset() {
    if (hook) {
        if (qApp) qApp->removeEventFilter(hook);
        delete hook;
        hook = nullptr;
    }
}

} // namespace Command
