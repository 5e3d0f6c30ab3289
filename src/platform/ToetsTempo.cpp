#include "platform/ToetsTempo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>
#include <vector>

namespace platform::ToetsTempo {

namespace {

struct Werk {
    QPointer<QObject> context;
    std::function<void()> werk;
};
std::vector<Werk>& wachtend() {
    static std::vector<Werk> w;
    return w;
}

// Runs the waiting work in the order it was given; work that gives more runs that too.
void VoerUit() {
    while (!wachtend().empty()) {
        Werk w = std::move(wachtend().front());
        wachtend().erase(wachtend().begin());
        if (w.context) w.werk();
    }
}

// The start of the next key or click. It reaches the program's window first (for a key: the
// question whether a control wants it before the shortcuts, then the key itself), and only then
// the control that has the keyboard or lies under the mouse. A release still belongs to the key or
// click that is being handled: the controls finish some keys on it.
bool IsVolgendeInvoer(QObject* o, QEvent::Type t) {
    if (!o->isWindowType()) return false;
    switch (t) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// The toolkit's own handling presses the button and releases it on a timer a tenth of a second
// later, and only the release clicks. A button holds one shortcut, its own, so an unambiguous
// shortcut event that reaches it is its accelerator.
class DirecteSneltoets : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override {
        // What the handled key left to do comes first, before the window picks the control this
        // key goes to.
        if (!wachtend().empty() && IsVolgendeInvoer(o, e->type())) VoerUit();
        if (e->type() != QEvent::Shortcut) return false;
        auto* knop = qobject_cast<QAbstractButton*>(o);
        if (!knop || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
        if (!knop->isEnabled()) return true;
        // As the toolkit does: a check box or radio button taken by its letter gets the keyboard.
        if (knop->isCheckable() && (knop->focusPolicy() & Qt::ClickFocus)) knop->setFocus(Qt::ShortcutFocusReason);
        knop->click();
        return true;
    }
};

} // namespace

void Installeer() {
    static QObject* filter = nullptr;
    if (filter || !qApp) return;
    filter = new DirecteSneltoets;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    // A second application (tests make one per process, a few make several) installs it again.
    QObject::connect(filter, &QObject::destroyed, [] { filter = nullptr; });
}

void NaDezeToets(QObject* context, std::function<void()> werk) {
    Installeer();
    wachtend().push_back({context, std::move(werk)});
    // With no key coming, the work runs when the event loop gets to it.
    if (wachtend().size() == 1 && qApp) QMetaObject::invokeMethod(qApp, &VoerUit, Qt::QueuedConnection);
}

void LaatVensterWerkLopen() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform::ToetsTempo
