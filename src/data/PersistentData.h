#pragma once
// Numbers kept on the device between runs (best scores, total, map progress), in the local store
// "com.orvantis.games.Tezrin" under "progress". Every call opens the store anew and every store
// writes through at once; a key never stored reads 0.
#include <cstdint>
#include <string>
#include <vector>

class PersistentData {
public:
    static inline const std::string STORE_NAME = "com.orvantis.games.Tezrin";
    static void store(const std::string& key, std::int32_t value);
    static std::int32_t retrieve(const std::string& key);
    // The keys the game writes (state dumps list them).
    static const std::vector<std::string>& knownKeys();
};
