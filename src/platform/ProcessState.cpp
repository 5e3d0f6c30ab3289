#include "platform/ProcessState.h"

#include <algorithm>
#include <vector>

namespace platform::ProcessState {

namespace {
struct Item {
    void (*reset)();
    Fase fase;
};
// Never destroyed: a module may still register while the process's statics go.
std::vector<Item>& items() {
    static auto* v = new std::vector<Item>;
    return *v;
}
} // namespace

bool RegistreerReset(void (*reset)(), Fase fase) {
    if (!reset) return false;
    auto& v = items();
    if (std::any_of(v.begin(), v.end(), [&](const Item& i) { return i.reset == reset; })) return false;
    v.push_back({reset, fase});
    return true;
}

void ResetAll() {
    // A copy: a registration run in the last phase may register further resets.
    const std::vector<Item> lijst = items();
    for (Fase fase : {Fase::Schermen, Fase::Modules, Fase::Diensten, Fase::Registraties})
        for (const Item& i : lijst)
            if (i.fase == fase) i.reset();
}

} // namespace platform::ProcessState
