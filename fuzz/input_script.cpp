// Any bytes as an input script or replay: accepted in frame order, or refused with a message
// naming the file and line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::InputScript s;
    std::string error;
    if (!s.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", &error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (size_t k = 1; k < s.events.size(); ++k)
        if (s.events[k - 1].frame > s.events[k].frame) std::abort();
    return 0;
}
