#include "app/StateDump.h"

#include <cstdio>

#include "controller/TezrinAndroid.h"
#include "controller/TezrinGame.h"
#include "data/GameData.h"
#include "data/PersistentData.h"
#include "runtime/Runtime.h"
#include "screen/GameOver.h"
#include "screen/GameCompleted.h"
#include "screen/GameMap.h"
#include "screen/Intro.h"

namespace app {

std::string screenOf(const DumpContext& c) {
    if (c.loading || !c.game) return "loading";
    if (c.game->levelStarting()) return "levelStarting";
    if (c.game->level() && c.game->level()->onStage()) return "level";
    if (c.game->gameOverScreen() && c.game->gameOverScreen()->onStage()) return "gameOver";
    if (c.game->intro() && c.game->intro()->mapShown()) return "map";
    return "intro";
}

namespace {

// What the player reads off the map: each spot open or locked, its tick and score text, the arrow.
nlohmann::json mapState(GameMap& map) {
    nlohmann::json spots = nlohmann::json::array();
    for (int i = 0; i < GameMap::LEVELS; ++i) {
        const GameMap::Spot& s = GameMap::spots()[i];
        spots.push_back({{"name", s.name},
                         {"open", map.spot(i).currentFrame() == s.openFrame},
                         {"ticked", map.ticked(i)},
                         {"text", map.spotText(i).parent() ? map.spotText(i).text() : ""}});
    }
    const auto* done = map.gameCompleted();
    return {{"spots", spots},
            {"arrow", map.stageIndex()},
            {"finished", map.isFinished},
            {"gameCompleted", done != nullptr && done->onStage()}};
}
}  // namespace

nlohmann::json stateDump(const DumpContext& c) {
    auto& rt = rt::Runtime::get();
    nlohmann::json d;
    d["frame"] = c.frame;
    d["clockMs"] = rt.clock().now();
    d["screen"] = screenOf(c);
    d["curLevel"] = c.game ? c.game->curLevel() : 0;
    d["mute"] = TezrinGame::mute;
    d["randomDraws"] = rt.random().draws();
    nlohmann::json gd = nlohmann::json::object();
    for (const char* k : {"score", "coins", "lives", "initFireballs", "totalScore", "DesertScore", "CityScore",
                          "ForestScore", "CastleScore", "DesertTime", "CityTime", "ForestTime", "CastleTime"})
        gd[k] = GameData::retrieve(k);
    for (auto& k : GameData::keys()) gd[k] = GameData::retrieve(k);
    d["gameData"] = gd;
    nlohmann::json sd = nlohmann::json::object();
    for (auto& k : PersistentData::knownKeys()) sd[k] = PersistentData::retrieve(k);
    d["savedData"] = sd;
    if (c.game && c.game->level() && c.game->level()->onStage()) {
        nlohmann::json lv = nlohmann::json::object();
        c.game->level()->dumpState(lv);
        d["level"] = lv;
    } else {
        d["level"] = nullptr;
    }
    // Only while the map shows, so that the dumps of other screens keep their hashes.
    if (c.game && c.game->intro() && c.game->intro()->mapShown()) d["map"] = mapState(*c.game->intro()->gameMap);
    // The phone's window: its frame rate and mixer volume, which going to the background and coming
    // back set. Only in the phone variant, so that the desktop's dumps keep their hashes.
    if (dynamic_cast<const TezrinAndroid*>(c.game))
        d["phone"] = {{"frameRate", rt.stage().frameRate},
                      {"volume", rt.sound().globalVolume()},
                      {"active", rt.stage().hasFocus()}};
    d["stateHash"] = stateHash(d);
    return d;
}

std::string stateHash(const nlohmann::json& dump) {
    nlohmann::json copy = dump;
    copy.erase("stateHash");
    std::string text = copy.dump();
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace app
