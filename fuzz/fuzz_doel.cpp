// One libFuzzer target; FUZZ_DOEL names the reader (see Doelen.h).
#include "Doelen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzDoelen::FUZZ_DOEL(data, size);
}
