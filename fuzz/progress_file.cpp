// Any bytes as progress.json: the store reads them without crashing, saves a value, and what it
// saved is within the cap and reads back with that value.
#include <cstdint>
#include <cstdlib>

#include "FuzzDir.h"
#include "platform/services/LenientJson.h"
#include "platform/services/LocalStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::freshFile("progress.json", data, size);
    svc::LocalStore store("com.orvantis.games.Tezrin");
    const auto before = store.get("CityScore");
    if (!store.set("FuzzScore", 4242)) {
        // Only a file of another format is never saved over; it must stay as it was.
        if (fuzz::readAll(file).size() != size) std::abort();
        return 0;
    }
    const std::string saved = fuzz::readAll(file);
    if (saved.size() > svc::LocalStore::MAX_FILE_BYTES) std::abort();
    if (svc::LenientJson::depth(saved) > svc::LenientJson::MAX_DEPTH + 1) std::abort();
    svc::LocalStore again("com.orvantis.games.Tezrin");
    if (again.get("FuzzScore") != 4242 || again.get("CityScore") != before) std::abort();
    return 0;
}
