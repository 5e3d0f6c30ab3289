#include "shell/MousewheelExt.h"

#include "shell/SchermNamen.h"
#include "shell/module1ext.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>

namespace MousewheelExt {

namespace {

// Catches wheel messages for the hooked screen and its children before the widgets scroll.
class WielFilter : public QObject {
  public:
    bool eventFilter(QObject* o, QEvent* e) override;
};

QPointer<QWidget> gehaakt;
QPointer<QWidget> wielGebied; // a grid screen's grid
bool alleenGebied = false;    // the wheel acts over wielGebied only
const void* eigenaar = nullptr;
std::function<void(int)> regel;
WielFilter* filter = nullptr;

// A grid screen takes the wheel over its grid only (the grid, its viewport and what lies on it);
// another screen takes it anywhere over the screen.
bool HoortBijGehaakt(QObject* o) {
    QWidget* gebied = alleenGebied ? wielGebied.data() : gehaakt.data();
    for (auto* w = qobject_cast<QWidget*>(o); w && gebied; w = w->parentWidget())
        if (w == gebied) return true;
    return false;
}

bool WielFilter::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Wheel && gehaakt && HoortBijGehaakt(o)) {
        const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (delta != 0) MuisWielGedraaid(delta);
        return true;
    }
    return false;
}

void Installeer() {
    if (!filter && qApp) {
        filter = new WielFilter;
        qApp->installEventFilter(filter);
    }
}

} // namespace

void Hook(QWidget* form, std::function<void(int)> scroller, QWidget* gebied, const void* wie) {
    UnHook();
    gehaakt = form;
    wielGebied = gebied;
    alleenGebied = gebied != nullptr;
    eigenaar = wie;
    regel = std::move(scroller);
    Installeer();
}

void UnHook() {
    gehaakt = nullptr;
    wielGebied = nullptr;
    alleenGebied = false;
    eigenaar = nullptr;
    regel = nullptr;
}

QWidget* GehaakteForm() {
    return gehaakt;
}

const void* GehaakteEigenaar() {
    return eigenaar;
}

void MuisWielGedraaid(int delta) {
    using namespace module1ext;
    if (HuidigeMenuKnop == MenuCode::BTWPerGrootboekrekening ||
        HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen)
        HuidigeActie.clear();
    if (HuidigeActie == "Wijzigen" || HuidigeActie == "Invoeren") return;
    if (regel) regel(delta);
}

void Reset() {
    UnHook();
    if (filter) {
        if (qApp) qApp->removeEventFilter(filter);
        delete filter;
        filter = nullptr;
    }
}

} // namespace MousewheelExt
