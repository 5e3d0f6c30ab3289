// A benchmark runs from its own folder; the modules it prints or goes on the network through are
// in the products' folder. Named before main, as every benchmark's main differs.
#include "platform/Modules.h"

namespace {
const bool modulemap = [] {
    platform::Modules::ZetMap(QStringLiteral(SUITE_MODULE_MAP));
    return true;
}();
} // namespace
