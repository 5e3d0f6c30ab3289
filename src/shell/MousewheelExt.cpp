#include "common/grid/MousewheelExt.h"

#include "common/grid/clsFlexgridTest.h"
#include "platform/FlexGrid.h"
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
QPointer<clsFlexgridTest> controller;
std::function<void(int)> eigenRegel;
WielFilter* filter = nullptr;

// A grid screen takes the wheel over its grid only (the grid, its viewport and what lies on it);
// a screen with a rule of its own takes it anywhere over the screen.
bool HoortBijGehaakt(QObject* o) {
    QWidget* gebied = gehaakt;
    if (!eigenRegel) gebied = controller ? controller->FlexGridControl() : nullptr;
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

void Hook(QWidget* form, clsFlexgridTest* c) {
    UnHook();
    gehaakt = form;
    controller = c;
    Installeer();
}

void Hook(QWidget* form, std::function<void(int)> scroller) {
    UnHook();
    gehaakt = form;
    eigenRegel = std::move(scroller);
    Installeer();
}

void UnHook() {
    gehaakt = nullptr;
    controller = nullptr;
    eigenRegel = nullptr;
}

QWidget* GehaakteForm() {
    return gehaakt;
}

clsFlexgridTest* GehaakteController() {
    return controller;
}

void MuisWielGedraaid(int delta) {
    using namespace module1ext;
    if (HuidigeMenuKnop == MenuCode::BTWPerGrootboekrekening ||
        HuidigeMenuKnop == MenuCode::InstellingenGrootboekrekeningen)
        HuidigeActie.clear();
    if (HuidigeActie == "Wijzigen" || HuidigeActie == "Invoeren") return;
    if (eigenRegel) {
        eigenRegel(delta);
        return;
    }
    if (!controller || !controller->FlexGridControl()) return;
    // The key may let the host re-attach the controller or drop the grid: only the same, living
    // grid gets its column back.
    const QPointer<platform::FlexGrid> grid = controller->FlexGridControl();
    const int kolom = grid->Col();
    controller->blnKeyCode = true;
    controller->Tb_KeyDown(delta > 0 ? 38 : 40, 0); // one row per message, whatever the delta
    if (grid && controller && controller->FlexGridControl() == grid) {
        grid->SetCol(kolom);
        controller->blnKeyCode = false;
        controller->Muis();
    }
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
