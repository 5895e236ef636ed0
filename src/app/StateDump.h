#pragma once
// The state of a run as JSON: what tests, replays and reviewers compare.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class TezrinGame;
class TezrinPreloader;

namespace app {

struct DumpContext {
    long long frame = 0;
    const TezrinGame* game = nullptr;
    bool loading = true;
};

nlohmann::json stateDump(const DumpContext& c);
// The dump's name for what is on screen: "loading", "levelStarting", "level", "gameOver", "map" or
// "intro".
std::string screenOf(const DumpContext& c);
// FNV-1a over the dump's text (without the hash itself): equal states, equal hashes.
std::string stateHash(const nlohmann::json& dump);

}  // namespace app
