/*
 * Keeps the table behind the registry's templates: one entry per class, found by a linear search
 * on its type. The entries watch their objects through QPointer, so an object deleted elsewhere
 * reads as null, and a new instance of its class takes over the same slot. ResetAll empties the
 * table in two passes.
 */
#include "shell/FormRegistry.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace {
struct Entry {
    std::type_index key;
    QPointer<QObject> object;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
} // namespace

QObject* FormRegistry::lookup(std::type_index key) {
    for (auto& e : entries())
        if (e.key == key) return e.object.data();
    return nullptr;
}

void FormRegistry::store(std::type_index key, QObject* o) {
    auto& es = entries();
    auto it = std::find_if(es.begin(), es.end(), [&](const Entry& e) { return e.key == key; });
    if (it != es.end())
        it->object = o;
    else
        es.push_back({key, o});
}

QObject* FormRegistry::FindByName(const QString& naam) {
    for (auto& e : entries())
        if (e.object && e.object->objectName() == naam) return e.object.data();
    return nullptr;
}

std::vector<QObject*> FormRegistry::All() {
    std::vector<QObject*> out;
    for (auto& e : entries())
        if (e.object) out.push_back(e.object.data());
    return out;
}

void FormRegistry::ResetAll() {
    auto& es = entries();
    // Screens inside the main window go with their sub-window frame.
    for (auto it = es.rbegin(); it != es.rend(); ++it) {
        QObject* o = it->object.data();
        if (!o || qobject_cast<QMainWindow*>(o)) continue;
        auto* w = qobject_cast<QWidget*>(o);
        if (w)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                delete sub;
                continue;
            }
        delete o;
    }
    // Deleting a frame above took its screen along and turned the entry null, so what is left for
    // this pass is the main windows skipped there.
    for (auto& e : es)
        if (e.object) delete e.object.data();
    es.clear();
}
