#pragma once
// One process-wide instance per form class, created on first use and reachable by every
// screen, as the original's forms were. A form's public values outlive its window: Unload
// hides a form, only ResetAll (tests, process end) destroys the instances.
//
// Shell conventions:
// - One instance per form class: `FormRegistry::Get<frmX>()` creates on first use;
//   `FormRegistry::Find<frmX>()` never creates. `MDIForm1::Instance()` is the main window.

#include <QObject>
#include <QPointer>
#include <typeindex>
#include <vector>

class FormRegistry {
public:
    template <class T> static T& Get() {
        const std::type_index key(typeid(T));
        if (QObject* o = lookup(key)) return *static_cast<T*>(o);
        T* created = new T();
        store(key, created);
        return *created;
    }

    // The instance when one was created, else nullptr (never creates).
    template <class T> static T* Find() { return static_cast<T*>(lookup(std::type_index(typeid(T)))); }

    // The instance whose objectName is `naam` when one was created, else nullptr (never creates).
    static QObject* FindByName(const QString& naam);

    // Every instance alive, in order of creation.
    static std::vector<QObject*> All();

    // Destroys every instance: screens first, the main window last.
    static void ResetAll();

private:
    static QObject* lookup(std::type_index key);
    static void store(std::type_index key, QObject* o);
};
