// The lenient scan takes any bytes: every member it gives lies inside the text, a value it
// parses nests no deeper than the limit, and nothing recurses with the input's depth.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/JsonFile.h"
#include "platform/services/LenientJson.h"

using svc::LenientJson;

namespace {
bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto object = LenientJson::object(text)) {
        for (const auto& m : object->members) {
            if (!inside(m.rawKey, text) || !inside(m.rawValue, text)) std::abort();
            if (m.cutOff && object->damage.empty()) std::abort();  // a cut-off value is always damage
            if (auto v = LenientJson::value(m.rawValue)) {
                if (LenientJson::depth(m.rawValue) > LenientJson::MAX_DEPTH) std::abort();
                (void)v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
            if (m.cutOff) (void)LenientJson::object(m.rawValue);
        }
    }
    (void)LenientJson::members(text);
    (void)svc::JsonFile::notObjectProblem(text);
    return 0;
}
