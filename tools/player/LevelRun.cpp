/*
 * Plays one level frame by frame and records how it went, then turns such records into JSON and
 * back, or into Markdown tables. In playLevel the game advances one frame, the hero is read and
 * the result updated, then a Sight of that moment goes to the Player, whose commands are fed in
 * for the coming frame. Health is compared from frame to frame, and a drop is blamed on what
 * whatHurts finds near the hero. That blame is held until the level's state turns to dying, when
 * it becomes the entry for the lost life.
 */
#include "LevelRun.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Player.h"
#include "session/ScriptedRun.h"
#include "Sight.h"
#include "game/HeroBody.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/trap/Trap.h"
#include "level/HitBox.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"

namespace {
constexpr double TOUCH_MARGIN = 4;  // a shot that hit him is often gone in the same frame
// Used on every frame in play to remember what was close, as a fallback cause for a loss of health
// seen on the next one.
constexpr double NEAR_MARGIN = 24;

// The distance is a score: the gap between the boxes plus the rank of the kind of thing.
struct Hurt {
    std::string how;
    double distance = 1e18;
};

// The gap is 0 on an axis where the boxes overlap, so touching boxes give 0. Boxes 30 apart across
// and 40 apart in height give 50.
double gapBetween(const rt::Rect& a, const rt::Rect& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// What is touching him, or closest within `margin`: fires first, then shots, then goblins.
std::optional<Hurt> whatHurts(const MainGame& L, double margin) {
    const auto hb = HitBox::of(*L.getHero());
    if (!hb) return std::nullopt;
    std::optional<Hurt> best;
    // The margin is tested on the bare gap and the rank added afterwards, so the order of kinds is
    // a small handicap and not absolute. A fire 1 away scores 1 and beats a goblin touching him,
    // which scores 2, but a fire 3 away loses to that goblin. On equal scores the first one
    // offered stays.
    auto offer = [&](const std::string& how, const std::optional<rt::Rect>& box, double rank) {
        if (!box) return;
        const double d = gapBetween(*hb, *box);
        if (d > margin) return;
        if (!best || d + rank < best->distance) best = Hurt{how, d + rank};
    };
    for (const auto& t : L.trapList())
        if (t && t->isOn()) offer("fire", HitBox::of(*t), 0);
    for (const auto& b : L.bulletList())
        if (b) offer(b->name, HitBox::of(*b), 1);
    for (const auto& e : L.enemyList())
        if (e) offer(e->name, HitBox::of(*e), 2);
    for (const auto& x : L.explosionList())
        if (x) offer("explosion", HitBox::of(*x), 3);
    return best;
}

// mkdtemp replaces the X's in the string itself, so dir holds the real name afterwards. An empty
// string means that no folder could be made.
std::string scratchFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "tezrin-player-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    return dir;
}
}  // namespace

LevelResult playLevel(const LevelRunSettings& s) {
    LevelResult r;
    r.level = s.level;
    r.seed = s.seed;
    const std::string data = scratchFolder();
    if (data.empty()) {
        r.error = "no scratch folder";
        return r;
    }
    {
        // Lives in this inner block so that, after a played run, the game is destroyed before its
        // data folder is removed below.
        ScriptedRun game;
        std::string why;
        if (!game.open({s.assetDir, data, s.seed, s.level, false}, &why)) {
            r.error = why;
            std::filesystem::remove_all(data);
            return r;
        }
        Player player(s.seed);
        std::string lastState;
        double lastHealth = 1e9;
        Hurt lastHurt;
        std::optional<Hurt> nearLastFrame;
        int stalls = 0;
        bool started = false;
        double heroX = 0, heroY = 0;
        int coins = 0;
        while (game.nextFrame() < s.maxFrames) {
            game.frame();
            if (game.stopped()) {
                r.error = "the game stopped at frame " + std::to_string(game.nextFrame());
                break;
            }
            const std::string screen = game.screen();
            if (screen == "gameOver") break;
            MainGame* L = game.level();
            const std::string state = L ? L->lifecycle().state() : "";
            // The hero is read only while he is a child of this level and it is being played, so
            // heroX, heroY and coins keep their last values from play once he starts dying.
            const bool inPlay = L && L->getHero() && L->getHero()->parent() == L && state == LevelLifecycle::PLAYING;
            if (inPlay) {
                const HeroBody& h = *L->getHero();
                // Done once for the whole run and not for each life, so startX is where the first
                // life began.
                if (!started) {
                    started = true;
                    r.width = L->settings().mapWidth;
                    r.coinsNeeded = L->settings().numCoinsToGetKey;
                    r.startX = r.furthestX = h.x;
                }
                heroX = h.x;
                heroY = h.y;
                coins = h.getCoins();
                r.furthestX = std::max(r.furthestX, h.x);
                r.bestCoins = std::max(r.bestCoins, coins);
                // Once true these stay true, even if a later life ends without the item.
                r.key = r.key || h.hasItem("ExitKey");
                r.lamp = r.lamp || h.hasItem("Lamp");
                if (h.getHealth() < lastHealth - 1e-9) {
                    // What touches him now is the best evidence. Failing that, the thing
                    // remembered from the frame before is blamed, since a shot may have vanished
                    // on hitting him.
                    auto cause = whatHurts(*L, TOUCH_MARGIN);
                    if (!cause) cause = nearLastFrame;
                    lastHurt = cause ? *cause : Hurt{"unknown"};
                }
                // Tested after the loss of health, so reaching the bottom of the map overrides a
                // cause found in the same frame.
                if (h.y >= L->settings().mapHeight - 1) lastHurt = Hurt{"fall"};
                lastHealth = h.getHealth();
                // Refreshed last: the check above needs the value from the frame before.
                nearLastFrame = whatHurts(*L, NEAR_MARGIN);
            }
            // Acts on changes of state only, so a dying state that lasts many frames adds one
            // entry.
            if (L && state != lastState) {
                if (state == LevelLifecycle::DYING)
                    r.ends.push_back({lastHurt.how.empty() ? "unknown" : lastHurt.how, heroX, heroY, game.nextFrame(),
                                      coins});
                if (state == LevelLifecycle::COMPLETED) r.completed = true;
                // A new life must not inherit the health or the blame of the one before.
                if (state == LevelLifecycle::STARTING) {
                    lastHealth = 1e9;
                    lastHurt = {};
                }
                lastState = state;
            }
            if (r.completed) break;
            Sight sight;
            if (L) {
                const bool controls = L->playerInput().keyboardConnected();
                sight = look(*L, game.nextFrame(), screen, controls);
            } else {
                // With no level on stage the player still gets the frame and the screen, which is
                // enough for it to press a key on the map.
                sight.frame = game.nextFrame();
                sight.screen = screen;
            }
            auto ground = [L](double x, double y) { return L && !L->isEmptyPoint(x, y); };
            for (const auto& command : player.act(sight, ground)) game.input(command);
            double sx = 0, sy = 0;
            // gaveUp answers true once for each attempt given up, so a stall is counted once
            // however long leaving takes. With maxStalls at 3, the first two let the run go on and
            // the third ends it.
            if (player.gaveUp(sx, sy)) {
                r.ends.push_back({"stall", sx, sy, game.nextFrame(), coins});
                if (++stalls >= s.maxStalls) break;
            }
        }
        r.frames = game.nextFrame();
        // The loop can also end by a break, so the limit is tested again before the run is put
        // down as out of frames.
        if (!r.completed && game.nextFrame() >= s.maxFrames)
            r.ends.push_back({"frames ran out", heroX, heroY, game.nextFrame(), coins});
        if (!s.scriptPath.empty()) {
            std::ofstream f(s.scriptPath);
            f << "# Played by tools/player (tezrin_player).\n" << game.script();
            // Catches a file that could not be opened as well, because writing to such a stream
            // leaves it failed.
            if (!f) r.error = s.scriptPath + ": cannot be written";
        }
    }
    std::filesystem::remove_all(data);
    return r;
}

// The keys here have to match those in fromJson, which replaces a key it does not find with a
// default instead of reporting it.
nlohmann::json toJson(const LevelResult& r) {
    nlohmann::json ends = nlohmann::json::array();
    for (const auto& e : r.ends)
        ends.push_back({{"how", e.how}, {"x", e.x}, {"y", e.y}, {"frame", e.frame}, {"coins", e.coins}});
    return {{"level", r.level},         {"seed", r.seed},           {"frames", r.frames},
            {"width", r.width},         {"startX", r.startX},       {"furthestX", r.furthestX},
            {"bestCoins", r.bestCoins}, {"coinsNeeded", r.coinsNeeded}, {"key", r.key},
            {"lamp", r.lamp},           {"completed", r.completed}, {"ends", ends},
            {"error", r.error}};
}

LevelResult fromJson(const nlohmann::json& j) {
    LevelResult r;
    r.level = j.value("level", "");
    r.seed = j.value("seed", std::uint64_t(1));
    // The type of the default decides the type read: 0LL keeps the count 64 bits wide, and the 0.0
    // below keeps fractions that a plain 0 would cut off.
    r.frames = j.value("frames", 0LL);
    r.width = j.value("width", 0.0);
    r.startX = j.value("startX", 0.0);
    r.furthestX = j.value("furthestX", 0.0);
    r.bestCoins = j.value("bestCoins", 0);
    r.coinsNeeded = j.value("coinsNeeded", 0);
    r.key = j.value("key", false);
    r.lamp = j.value("lamp", false);
    r.completed = j.value("completed", false);
    r.error = j.value("error", "");
    if (j.contains("ends"))
        for (const auto& e : j["ends"])
            r.ends.push_back({e.value("how", ""), e.value("x", 0.0), e.value("y", 0.0), e.value("frame", 0LL),
                              e.value("coins", 0)});
    return r;
}

std::string markdown(const std::vector<LevelResult>& results) {
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    std::string out =
        "| Level | Seed | Frames | Furthest x | Of width | Coins | Key | Lamp | Completed | Lives lost | Stalls |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    char line[512];
    for (const auto& r : results) {
        if (!r.error.empty()) {
            // The row of bars at the end fills the remaining columns with empty cells.
            std::snprintf(line, sizeof line, "| %s | %llu | not played: %s |||||||||\n", r.level.c_str(),
                          (unsigned long long)r.seed, r.error.c_str());
            out += line;
            continue;
        }
        // Whatever is neither a stall nor the end of the frames counts as a life lost, "unknown"
        // included. Ends of fire, stall, fall and "frames ran out" give two lives and one stall.
        int deaths = 0, stalls = 0;
        for (const auto& e : r.ends) {
            if (e.how == "stall")
                ++stalls;
            else if (e.how != "frames ran out")
                ++deaths;
        }
        // A width of 0 means the hero was never seen in play, and the share is then printed as 0
        // instead of dividing by it.
        std::snprintf(line, sizeof line, "| %s | %llu | %lld | %.0f | %.0f %% | %d / %d | %s | %s | %s | %d | %d |\n",
                      r.level.c_str(), (unsigned long long)r.seed, r.frames, r.furthestX,
                      r.width > 0 ? 100 * r.furthestX / r.width : 0.0, r.bestCoins, r.coinsNeeded, yes(r.key),
                      yes(r.lamp), yes(r.completed), deaths, stalls);
        out += line;
    }
    out += "\n| Level | Seed | Attempt | Ended by | At x, y | Frame | Coins |\n|---|---|---|---|---|---|---|\n";
    for (const auto& r : results) {
        int n = 0;
        for (const auto& e : r.ends) {
            std::snprintf(line, sizeof line, "| %s | %llu | %d | %s | %.0f, %.0f | %lld | %d |\n", r.level.c_str(),
                          (unsigned long long)r.seed, ++n, e.how.c_str(), e.x, e.y, e.frame, e.coins);
            out += line;
        }
        // Completing the level adds nothing to ends, so it gets a row of its own, numbered after
        // them: with two entries in ends it is attempt 3.
        if (r.completed) {
            std::snprintf(line, sizeof line, "| %s | %llu | %d | completed | | %lld | %d |\n", r.level.c_str(),
                          (unsigned long long)r.seed, n + 1, r.frames, r.bestCoins);
            out += line;
        }
    }
    return out;
}
