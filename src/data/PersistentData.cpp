#include "data/PersistentData.h"

#include "platform/services/LocalStore.h"

void PersistentData::store(const std::string& key, std::int32_t value) {
    svc::LocalStore s(STORE_NAME);
    // A refused write is not examined: the game-data store keeps the run going.
    s.set(key, value);
}

std::int32_t PersistentData::retrieve(const std::string& key) {
    svc::LocalStore s(STORE_NAME);
    return s.get(key).value_or(0);
}

const std::vector<std::string>& PersistentData::knownKeys() {
    static const std::vector<std::string> k{"totalScore",  "DesertScore", "CityScore",
                                            "ForestScore", "CastleScore", "currentLevel"};
    return k;
}
