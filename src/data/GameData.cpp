/*
 * Keeps the numbers in one process-wide map that the first store creates; before that, a read
 * gives 0, a clear does nothing and the key list is empty.
 */
#include "data/GameData.h"

std::unique_ptr<std::map<std::string, svc::GuardedNumber>>& GameData::map() {
    // Returned by reference so that store can fill the empty pointer.
    static std::unique_ptr<std::map<std::string, svc::GuardedNumber>> m;
    return m;
}

void GameData::store(const std::string& key, std::int32_t value) {
    if (!map()) map() = std::make_unique<std::map<std::string, svc::GuardedNumber>>();
    map()->insert_or_assign(key, svc::GuardedNumber(value));
}

std::int32_t GameData::retrieve(const std::string& key) {
    if (!map()) return 0;
    auto it = map()->find(key);
    return it == map()->end() ? 0 : it->second.value();
}

void GameData::clear() {
    if (map()) map()->clear();
}

std::vector<std::string> GameData::keys() {
    std::vector<std::string> k;
    if (map())
        for (auto& [name, v] : *map()) k.push_back(name);
    return k;
}
