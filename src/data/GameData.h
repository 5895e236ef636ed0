#pragma once
// Numbers of the current run, in memory: text keys to 32-bit integers, 0 for a key never stored.
// Each value sits in a guarded number holder.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/GuardedNumber.h"

class GameData {
public:
    static void store(const std::string& key, std::int32_t value);
    static std::int32_t retrieve(const std::string& key);
    static void clear();
    // Every key stored so far (state dumps list them).
    static std::vector<std::string> keys();

private:
    static std::unique_ptr<std::map<std::string, svc::GuardedNumber>>& map();
};
