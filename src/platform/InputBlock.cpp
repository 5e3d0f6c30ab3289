/*
 * Swallows user input for the whole application through one event filter, whose existence is
 * itself the blocked state. Block creates and installs the filter or removes and deletes it,
 * IsBlocked tests the pointer, and eventFilter drops the event types isUserInput lists.
 */
#include "platform/InputBlock.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

namespace {
InputBlock*& filter() {
    static InputBlock* f = nullptr;
    return f;
}

bool isUserInput(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}
} // namespace

void InputBlock::Block(bool blocked) {
    InputBlock*& f = filter();
    // Calls do not nest: a second Block(true) changes nothing, and a single Block(false) releases
    // the input however many came before.
    if (blocked && !f) {
        auto* app = QCoreApplication::instance();
        // Without an application object nothing is installed, so IsBlocked stays false.
        if (!app) return;
        f = new InputBlock;
        app->installEventFilter(f);
    } else if (!blocked && f) {
        if (auto* app = QCoreApplication::instance()) app->removeEventFilter(f);
        delete f;
        f = nullptr;
    }
}

bool InputBlock::IsBlocked() {
    return filter() != nullptr;
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

} // namespace platform
