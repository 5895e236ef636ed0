#include "PlannerParts.h"

using namespace walkplan;

void WalkPlanner::tap(const std::string& key) { runner_.input("tap " + key); }

double WalkPlanner::jitter(std::size_t k) const {
    if (chunks_ >= cautiousUntil_) return 0;
    std::uint64_t h = wanderSeed_ ^ (std::uint64_t(chunks_) * 0x9E3779B97F4A7C15ULL) ^ (std::uint64_t(k) << 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return JITTER * double(h % 1000) / 1000;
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

bool WalkPlanner::plan(std::string* error) {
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
    if (!runner_.open({s_.assetDir, s_.dataDir, s_.seed, s_.start, s_.quickPlay}, error)) return false;
    playPrefix();
    // Joined levels are found to the frame: the loop looks at every frame instead of every other.
    const int step = s_.join.empty() ? 2 : 1;
    std::size_t joined = 0;
    int completed = 0;
    bool clickedPlay = false, tappedMap = false, levelDone = false;
    long long onMapSince = -1, stateSince = -1, introSince = -1;
    std::string lastState;
    while (runner_.nextFrame() < s_.maxFrames) {
        if (runner_.stopped()) {
            if (error) *error = "the game stopped at frame " + std::to_string(runner_.nextFrame());
            return false;
        }
        // The level before stays on stage through its completed screen: only a new one is joined.
        if (joined < s_.join.size() && std::size_t(completed) == joined && runner_.level() &&
            runner_.level()->lifecycle().state() != LevelLifecycle::COMPLETED) {
            if (runner_.level()->levelName() != s_.join[joined].level) {
                if (error)
                    *error = "level " + std::to_string(joined + 1) + " is " + runner_.level()->levelName() + ", " +
                        s_.join[joined].path + " plays " + s_.join[joined].level;
                return false;
            }
            if (!playJoined(joined++, error)) return false;
            levelDone = false;
            lastState.clear();
        }
        const std::string screen = runner_.screen();
        if (screen == "map") {
            if (onMapSince < 0) onMapSince = runner_.nextFrame();
            if (completed >= s_.levels) {
                wait(120);  // the map (and, after the last level, the game-completed screen) settles
                return true;
            }
            if (!tappedMap && runner_.nextFrame() - onMapSince >= 60) {
                if (joined < s_.join.size() && std::size_t(completed) == joined)
                    wait(alignStart(spans_[joined].appeared));
                tap("Q");
                tappedMap = true;
            }
            wait(step);
            continue;
        }
        onMapSince = -1;
        if (screen != "level") {
            // The menu: "Play" opens the map. A level started from the command line returns here
            // when it is done, since its map was never opened.
            if (screen == "intro") {
                if (introSince < 0) introSince = runner_.nextFrame();
                if (!clickedPlay && runner_.nextFrame() >= 200 && runner_.nextFrame() - introSince >= 60) {
                    runner_.input("click 300 155");
                    clickedPlay = true;
                }
            } else {
                introSince = -1;
            }
            if (screen == "gameOver") {
                resumeEarlier();
                if (error) *error = "the game ended at frame " + std::to_string(runner_.nextFrame());
                return false;
            }
            wait(step);
            continue;
        }
        tappedMap = false;
        clickedPlay = false;
        introSince = -1;
        MainGame& L = *runner_.level();
        const std::string state = L.lifecycle().state();
        if (state != lastState) {
            lastState = state;
            stateSince = runner_.nextFrame();
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: %s %s\n", runner_.nextFrame(), L.levelName().c_str(), state.c_str());
        }
        if (state == LevelLifecycle::PLAYING) {
            levelDone = false;
            if (!L.playerInput().keyboardConnected()) {
                wait(1);
                continue;
            }
            if (chunks_ - lastCheckpoint_ >= CHECKPOINT_CHUNKS) {
                lastCheckpoint_ = chunks_;
                checkpoint();
            }
            if (!playChunk()) {
                if (error) *error = "cannot start the look-ahead processes";
                return false;
            }
        } else if (state == LevelLifecycle::READING || state == LevelLifecycle::PRESENTING ||
                   state == LevelLifecycle::PAUSED) {
            // Notes and the key's presentation close with Space once they have been shown a while.
            if (runner_.nextFrame() - stateSince >= 40) {
                tap("Space");
                stateSince = runner_.nextFrame() + 20;
            }
            wait(1);
        } else if (state == LevelLifecycle::COMPLETED) {
            if (!levelDone) {
                ++completed;
                levelDone = true;
            }
            // The sum takes about two seconds to come up and listens for the key only then.
            if (const long long since = runner_.nextFrame() - stateSince; since >= 180 && since % 120 == 60) tap("Q");
            wait(1);
        } else if (state == LevelLifecycle::DYING) {
            double x = 0, y = 0;
            if (L.getHero()) heroCentre(L, x, y);
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: died near %.0f,%.0f; going back\n", runner_.nextFrame(), x, y);
            resumeEarlier();  // returns only when there is nothing to go back to
            if (error)
                *error = "the hero died in " + L.levelName() + " at frame " + std::to_string(runner_.nextFrame()) +
                    " near " + std::to_string(int(x)) + "," + std::to_string(int(y));
            return false;
        } else {
            wait(1);
        }
    }
    if (error) *error = "no end within " + std::to_string(s_.maxFrames) + " frames";
    return false;
}
