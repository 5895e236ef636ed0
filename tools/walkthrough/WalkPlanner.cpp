#include "PlannerParts.h"

using namespace walkplan;

namespace {
// The screens' timings, in frames. The map (and, after the last level, the game-completed
// screen) settles before the plan ends; the map and the menu are left to come up before a key.
constexpr int MAP_SETTLE_FRAMES = 120, MAP_PAUSE_FRAMES = 60;
constexpr long long INTRO_READY_FRAME = 200;  // the menu takes no click before this
constexpr int INTRO_PAUSE_FRAMES = 60;
constexpr const char* PLAY_CLICK = "click 300 155";  // the menu's "Play" button
// Notes and the key's presentation are closed once shown a while, and again a while later if
// the first Space came too soon.
constexpr int NOTE_SHOWN_FRAMES = 40, NOTE_AGAIN_FRAMES = 20;
// The completed level's sum takes about two seconds to come up and listens for the key only
// then: a key goes from the third second on, every two seconds.
constexpr int SUM_SHOWN_FRAMES = 180, SUM_KEY_EVERY = 120, SUM_KEY_AT = 60;
// Menus and the map are looked at every other frame; a joined level is found to the frame.
constexpr int MENU_STEP = 2;

// The shake's hash of the decision, the seed and the candidate: the finaliser of a 64-bit mix
// (the golden ratio's step, two xor-shifts and a multiply), so neighbouring decisions differ.
constexpr std::uint64_t GOLDEN_STEP = 0x9E3779B97F4A7C15ULL, MIX_MUL = 0xFF51AFD7ED558CCDULL;
constexpr int CANDIDATE_SHIFT = 32, MIX_SHIFT = 33;
}  // namespace

void WalkPlanner::tap(const std::string& key) { runner_.input("tap " + key); }

double WalkPlanner::jitter(std::size_t k) const {
    if (chunks_ >= cautiousUntil_) return 0;
    std::uint64_t h = wanderSeed_ ^ (std::uint64_t(chunks_) * GOLDEN_STEP) ^ (std::uint64_t(k) << CANDIDATE_SHIFT);
    h ^= h >> MIX_SHIFT;
    h *= MIX_MUL;
    h ^= h >> MIX_SHIFT;
    return JITTER * double(h % JITTER_STEPS) / JITTER_STEPS;
}

void WalkPlanner::hold(int dir) {
    static const char* names[] = {"Left", "", "Right"};
    if (heldDir_ == dir) return;
    if (heldDir_) runner_.input(std::string("release ") + names[heldDir_ + 1]);
    if (dir) runner_.input(std::string("press ") + names[dir + 1]);
    heldDir_ = dir;
}

void WalkPlanner::wait(int frames) {
    for (int i = 0; i < frames; ++i) runner_.frame();
}

void WalkPlanner::apply(const Move& m, int frames, bool throwStone) {
    for (int f = 0; f < frames; ++f) {
        if (f == 0) hold(m.dir);
        if (throwStone && f == STONE_AT) tap("X");
        if (throwStone && f == FIREBALL_AT && fireAt_) tap("C");
        if (f == m.jumpAt) tap("Z");
        runner_.frame();
    }
}

void WalkPlanner::heroCentre(MainGame& L, double& x, double& y) const { centreOf(*L.getHero(), x, y); }

struct WalkPlanner::Loop {
    int step = MENU_STEP;  // frames between looks at a menu or the map
    std::size_t joined = 0;  // level scripts played so far
    int completed = 0;  // levels completed so far
    bool clickedPlay = false, tappedMap = false, levelDone = false;
    long long onMapSince = -1, stateSince = -1, introSince = -1;
    std::string lastState;
};

enum class WalkPlanner::Outcome { Going, Finished, Failed };

bool WalkPlanner::plan(std::string* error) {
    if (!measureJoined(error)) return false;
    if (!runner_.open({s_.assetDir, s_.dataDir, s_.seed, s_.start, s_.quickPlay}, error)) return false;
    playPrefix();
    Loop lp;
    lp.step = s_.join.empty() ? MENU_STEP : 1;
    while (runner_.nextFrame() < s_.maxFrames) {
        if (runner_.stopped()) {
            if (error) *error = "the game stopped at frame " + std::to_string(runner_.nextFrame());
            return false;
        }
        if (!joinIfDue(lp, error)) return false;
        const Outcome o = onScreen(lp, error);
        if (o != Outcome::Going) return o == Outcome::Finished;
    }
    if (error) *error = "no end within " + std::to_string(s_.maxFrames) + " frames";
    return false;
}

bool WalkPlanner::measureJoined(std::string* error) {
    for (const auto& js : s_.join) {
        if (js.seed != s_.seed) {
            if (error)
                *error = js.path + " was found with seed " + std::to_string(js.seed) + ", this run has " +
                    std::to_string(s_.seed);
            return false;
        }
        LevelSpan span;
        if (!measure(js, span, error)) return false;
        if (s_.verbose)
            std::fprintf(stderr, "%s: %s appears at frame %lld and is completed at %lld\n", js.path.c_str(),
                         js.level.c_str(), span.appeared, span.completed);
        spans_.push_back(span);
    }
    return true;
}

bool WalkPlanner::joinIfDue(Loop& lp, std::string* error) {
    // The level before stays on stage through its completed screen: only a new one is joined.
    if (lp.joined >= s_.join.size() || std::size_t(lp.completed) != lp.joined || !runner_.level() ||
        runner_.level()->lifecycle().state() == LevelLifecycle::COMPLETED)
        return true;
    const auto& js = s_.join[lp.joined];
    if (runner_.level()->levelName() != js.level) {
        if (error)
            *error = "level " + std::to_string(lp.joined + 1) + " is " + runner_.level()->levelName() + ", " + js.path +
                " plays " + js.level;
        return false;
    }
    if (!playJoined(lp.joined++, error)) return false;
    lp.levelDone = false;
    lp.lastState.clear();
    return true;
}

WalkPlanner::Outcome WalkPlanner::onScreen(Loop& lp, std::string* error) {
    const std::string screen = runner_.screen();
    if (screen == "map") return onMap(lp);
    lp.onMapSince = -1;
    if (screen != "level") return offLevel(lp, screen, error);
    return inLevel(lp, error);
}

WalkPlanner::Outcome WalkPlanner::onMap(Loop& lp) {
    if (lp.onMapSince < 0) lp.onMapSince = runner_.nextFrame();
    if (lp.completed >= s_.levels) {
        wait(MAP_SETTLE_FRAMES);
        return Outcome::Finished;
    }
    if (!lp.tappedMap && runner_.nextFrame() - lp.onMapSince >= MAP_PAUSE_FRAMES) {
        if (lp.joined < s_.join.size() && std::size_t(lp.completed) == lp.joined)
            wait(alignStart(spans_[lp.joined].appeared));
        tap("Q");
        lp.tappedMap = true;
    }
    wait(lp.step);
    return Outcome::Going;
}

WalkPlanner::Outcome WalkPlanner::offLevel(Loop& lp, const std::string& screen, std::string* error) {
    // The menu: "Play" opens the map. A level started from the command line returns here
    // when it is done, since its map was never opened.
    if (screen == "intro") {
        if (lp.introSince < 0) lp.introSince = runner_.nextFrame();
        if (!lp.clickedPlay && runner_.nextFrame() >= INTRO_READY_FRAME &&
            runner_.nextFrame() - lp.introSince >= INTRO_PAUSE_FRAMES) {
            runner_.input(PLAY_CLICK);
            lp.clickedPlay = true;
        }
    } else {
        lp.introSince = -1;
    }
    if (screen == "gameOver") {
        resumeEarlier();
        if (error) *error = "the game ended at frame " + std::to_string(runner_.nextFrame());
        return Outcome::Failed;
    }
    wait(lp.step);
    return Outcome::Going;
}

WalkPlanner::Outcome WalkPlanner::inLevel(Loop& lp, std::string* error) {
    lp.tappedMap = false;
    lp.clickedPlay = false;
    lp.introSince = -1;
    MainGame& L = *runner_.level();
    const std::string state = L.lifecycle().state();
    if (state != lp.lastState) {
        lp.lastState = state;
        lp.stateSince = runner_.nextFrame();
        if (s_.verbose)
            std::fprintf(stderr, "frame %lld: %s %s\n", runner_.nextFrame(), L.levelName().c_str(), state.c_str());
    }
    if (state == LevelLifecycle::PLAYING) return playing(lp, error);
    if (state == LevelLifecycle::DYING) return died(L, error);
    if (state == LevelLifecycle::READING || state == LevelLifecycle::PRESENTING || state == LevelLifecycle::PAUSED) {
        // Notes and the key's presentation close with Space once they have been shown a while.
        if (runner_.nextFrame() - lp.stateSince >= NOTE_SHOWN_FRAMES) {
            tap("Space");
            lp.stateSince = runner_.nextFrame() + NOTE_AGAIN_FRAMES;
        }
    } else if (state == LevelLifecycle::COMPLETED) {
        if (!lp.levelDone) {
            ++lp.completed;
            lp.levelDone = true;
        }
        if (const long long since = runner_.nextFrame() - lp.stateSince;
            since >= SUM_SHOWN_FRAMES && since % SUM_KEY_EVERY == SUM_KEY_AT)
            tap("Q");
    }
    wait(1);
    return Outcome::Going;
}

WalkPlanner::Outcome WalkPlanner::playing(Loop& lp, std::string* error) {
    lp.levelDone = false;
    if (!runner_.level()->playerInput().keyboardConnected()) {
        wait(1);
        return Outcome::Going;
    }
    if (chunks_ - lastCheckpoint_ >= CHECKPOINT_CHUNKS) {
        lastCheckpoint_ = chunks_;
        checkpoint();
    }
    if (!playChunk()) {
        if (error) *error = "cannot start the look-ahead processes";
        return Outcome::Failed;
    }
    return Outcome::Going;
}

WalkPlanner::Outcome WalkPlanner::died(MainGame& L, std::string* error) {
    double x = 0, y = 0;
    if (L.getHero()) heroCentre(L, x, y);
    if (s_.verbose) std::fprintf(stderr, "frame %lld: died near %.0f,%.0f; going back\n", runner_.nextFrame(), x, y);
    resumeEarlier();  // returns only when there is nothing to go back to
    if (error)
        *error = "the hero died in " + L.levelName() + " at frame " + std::to_string(runner_.nextFrame()) + " near " +
            std::to_string(int(x)) + "," + std::to_string(int(y));
    return Outcome::Failed;
}
