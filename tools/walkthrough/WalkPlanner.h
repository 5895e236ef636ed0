#pragma once
// Finds the inputs that play a level (or the whole game) to its end, by trying short moves ahead
// of the real game: at every decision the process forks once per candidate, each child plays its
// candidate for a few frames and reports how close the hero came to his next target (nearest coin
// until the key is due, then the exit key, the lamp, the door), and the parent plays the best.
#include <cstdint>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DistanceField.h"
#include "game/item/GameItem.h"
#include "ReachGraph.h"
#include "session/ScriptedRun.h"

class HeroBody;
class MainGame;

class WalkPlanner {
public:
    struct Settings {
        std::string assetDir, dataDir, start;  // start: a level, or empty for the whole game from the menu
        std::uint64_t seed = 1;
        int levels = 1;  // levels to complete before stopping
        long long maxFrames = 60000;
        int jobs = 6;
        bool verbose = false;
        bool quickPlay = false;  // the game's --quick-play: the key after two coins
        std::string progressPath;  // the script so far is written here now and then
        // Lines ("at F ...") played first, as they stand, before planning goes on from there.
        std::vector<std::string> prefix;
        // Whole game: one level's script ("at F ..." lines, found with `start LEVEL` and this run's
        // seed) per level, in order, replayed instead of planned. Each level draws from its own
        // random stream, so a level's inputs play the same from the map as they did on their own.
        struct LevelScript {
            std::string path, level;
            std::uint64_t seed = 1;
            std::vector<std::string> lines;
        };
        std::vector<LevelScript> join;
    };
    explicit WalkPlanner(Settings s) : s_(std::move(s)) {}
    // Before any distance to the target is measured, and before the first checkpoint or graph
    // exploration (so the first comes at once).
    static constexpr double NOT_NEARED = 1e18;
    static constexpr int LONG_AGO = -1000;
    // True when every level was completed and the map is back; the script is kept either way.
    bool plan(std::string* error);
    std::string script() const { return runner_.script(); }

private:
    struct Move {
        int dir = 0;  // -1 left, +1 right, 0 none
        int jumpAt = -1;  // frame of the chunk the jump key goes down; -1 none
    };
    struct Target {
        // What he is after: a coin (or what holds coins) until the key is due, then the way out.
        enum class Kind { None, Coin, Heart, Enemy, Container, Wander, ExitKey, Lamp, Door };
        double x = 0, y = 0;
        Kind kind = Kind::None;
        rt::Rect box;
        // The exit key, the lamp and the door are never given up on: the level ends only through them.
        bool neededToFinish() const { return kind == Kind::ExitKey || kind == Kind::Lamp || kind == Kind::Door; }
        const char* name() const {
            static const char* names[] = {"",       "coin",    "heart", "enemy", "container",
                                          "wander", "ExitKey", "Lamp",  "door"};
            return names[int(kind)];
        }
    };
    // The main loop (WalkPlanner.cpp), a screen at a time: what it has done so far is in Loop, and
    // each step says whether the loop goes on, ends with every level done, or fails (with the
    // message set).
    struct Loop;
    enum class Outcome;
    // Plays each joined level script alone first, to learn its frames.
    bool measureJoined(std::string* error);
    // A joined level's script, played once that level has appeared; false when it does not fit.
    bool joinIfDue(Loop& lp, std::string* error);
    Outcome onScreen(Loop& lp, std::string* error);
    Outcome onMap(Loop& lp);
    Outcome offLevel(Loop& lp, const std::string& screen, std::string* error);
    Outcome inLevel(Loop& lp, std::string* error);
    Outcome playing(Loop& lp, std::string* error);
    Outcome died(MainGame& L, std::string* error);

    // Keys and frames (WalkPlanner.cpp, LookAhead.cpp).
    void apply(const Move& m, int frames, bool throwStone);
    // Plays one move of the reach graph until he lands; the frames it took.
    int applyEdge(const ReachGraph::Move& m, bool throwStone);
    // Lets go of the keys until he stands still (the graph's moves start from rest); frames taken.
    int settle();
    void wait(int frames);
    // Holds Left (-1), Right (1) or neither (0), releasing the one held before.
    void hold(int dir);
    void tap(const std::string& key);
    // For a while after going back to a checkpoint: a small deterministic shake of candidate k's
    // score, different at each return; 0 otherwise.
    double jitter(std::size_t k) const;
    void heroCentre(MainGame& L, double& x, double& y) const;

    // The look-ahead (LookAhead.cpp).
    // One decision: a graph move when one keeps to the plan, else the best pair of short moves.
    bool playChunk();
    // A level seen for the first time: its distance field, its reach graph and a clean slate.
    void enterLevel(MainGame& L);
    // Now and then, with --verbose: where he is, and the script so far in progressPath.
    void reportProgress(MainGame& L);
    // Aims the field and the graph at a target that is new or has moved.
    void aimAt(MainGame& L, const Target& t);
    // What he had when a look-ahead began: each child's gains are counted from it.
    struct HeroStart;
    HeroStart heroStart(MainGame& L) const;
    // Standing on the reach graph with a way to the target: tries the best few of its moves from
    // here in look-ahead children (each played out and left to come to rest) and plays the one that
    // really got furthest. False when none did better than standing, so the short moves take over.
    bool followGraph(MainGame& L, bool stone);
    struct GraphCandidate;
    struct GraphRound;
    // The graph's moves from the place, nearest to the plan first, the best few.
    std::vector<GraphCandidate> graphCandidates(std::size_t here) const;
    // Fatal moves count again after a while: a goblin that made one fatal may have gone.
    void unblockNowAndThen();
    bool tryGraphMoves(MainGame& L, std::size_t here, const std::vector<GraphCandidate>& cands, bool stone,
                       const HeroStart& start, GraphRound& round);
    double playGraphMove(std::size_t edge, bool stone, const HeroStart& start);  // in the child
    // What a graph move that left him alive was worth where he came to rest.
    double graphMoveWorth(MainGame& l, int elapsed, const HeroStart& start);
    void takeGraphResult(GraphRound& r, std::size_t edge, double v);
    // No graph move kept to the plan: again and again, and the target is given up on.
    void missedPlan();
    // The short moves: every pair of them two chunks deep, and the graph's moves from where he
    // stands, each played out in a child; the best is played here. False when no child starts.
    struct ShortCandidate;
    struct ShortRound;
    static const std::vector<Move>& shortMoves();
    bool playShortMoves(MainGame& L, bool stone);
    std::vector<ShortCandidate> shortCandidates(MainGame& L) const;
    double playShortMove(const ShortCandidate& c, bool stone, const HeroStart& start);  // in the child
    void takeShortResult(ShortRound& r, const ShortCandidate& c, double v);
    // Plays on with no key down while he is in the air, a few half chunks at most; the frames taken.
    int comeDown();
    // A short move's worth where it left him: gains against the way still to go.
    double score(MainGame& L, const HeroStart& start);

    // What to go after (Targets.cpp).
    // The next target, false when there is none (the key not yet out, say).
    bool chooseTarget(MainGame& L, Target& t);
    // Notes the decision at which he last gained something (a coin, a kill, an item).
    void noteGain(const HeroBody& h);
    // Nothing gained for a long while: explores again and picks a far standing place to walk to.
    bool wanderAway(MainGame& L, Target& t);
    bool nearestHeart(MainGame& L, double hx, double hy, Target& t);
    // While the key needs coins: the nearest coin, goblin or container by the way there.
    bool coinTarget(MainGame& L, double hx, double hy, Target& t);
    bool coinStillThere(MainGame& L) const;
    // The place nearest to him of those considered, and how far it is.
    struct Nearest;
    void consider(Nearest& n, double x, double y, const rt::Rect& box, Target::Kind what, double detour) const;
    // The first item of the role on the level (the exit key, the lamp).
    bool itemTarget(MainGame& L, GameItem::Role role, Target::Kind kind, Target& t);
    // How far he is from the target: frames along the reach graph, in the field's units.
    double distance(MainGame& L);
    // Counts his visits, explores again when he is off the graph, gives up on a target not neared.
    void afterMove();
    void avoidTraps(MainGame& L);
    bool skippedAt(double x, double y) const;
    // Goblins near a place (counting one standing there).
    int crowdAt(MainGame& L, double x, double y) const;
    bool enemyNear(MainGame& L);  // also decides whether a fireball goes too (fireAt_)

    // Checkpoints (Checkpoints.cpp).
    // Leaves a copy of the planner waiting at this frame (a forked process).
    void checkpoint();
    // After a death: wakes the latest checkpoint far enough back, hands on its exit status and
    // ends this process. Returns only when there is none (or too many deaths).
    void resumeEarlier();
    struct Checkpoint {
        int pid, fd;
        long long frame;
        std::string saved;
    };

    // Scripts played as they stand (Joining.cpp).
    void playPrefix();
    // The frames of a level script, started alone: when the level appeared and when it was
    // completed (-1 when it never was). Found in a forked child, before this process opens the game.
    struct LevelSpan {
        long long appeared = -1, completed = -1;
    };
    bool measure(const Settings::LevelScript& js, LevelSpan& span, std::string* error);
    // Plays level script k from the frame the level appeared here, shifted to this run's frames,
    // until that level is completed; keys it left down are let go.
    bool playJoined(std::size_t k, std::string* error);
    // Frames to wait on the map before the key that starts the next level, so that the level
    // appears in the same place of the clock's three-frame cycle as it did alone (whole
    // milliseconds: 16, 17, 17): the physics steps by them, so another place plays differently.
    int alignStart(long long appearedAlone);

    std::vector<LevelSpan> spans_;
    std::vector<Checkpoint> checkpoints_;
    int lastCheckpoint_ = LONG_AGO, resumes_ = 0, cautiousUntil_ = 0;
    Settings s_;
    ScriptedRun runner_;
    std::unique_ptr<DistanceField> field_;
    ReachGraph graph_;
    int offGraph_ = 0;  // chunks in a row he stood where the reach graph has no place
    int lastBuild_ = LONG_AGO;
    std::vector<double> aim_;  // frames from each standing place to the target
    std::string fieldLevel_;
    Target target_;
    // Places given up on in this level, and the chunk count when: tried again after a while, since
    // a goblin or a container in the way may be gone by then.
    std::map<std::pair<int, int>, int> skipped_;
    std::vector<int> visits_;
    int heldDir_ = 0;
    int startEnemies_ = 0;
    bool fireAt_ = false;
    int chaseChunks_ = 0;  // chunks spent chasing goblins since one was last caught
    int noChaseUntil_ = 0;  // chunk count before which goblins are not chased
    int chunks_ = 0;
    long long lastProgress_ = 0;
    int missedPlan_ = 0;  // look-aheads in a row in which no move of the graph kept to its plan
    int lastUnblock_ = 0;
    long long lastGain_ = -1;
    int gainChunk_ = 0, wanderUntil_ = 0;
    std::uint64_t wanderSeed_ = 1;  // the wander's and the shake's random stream, moved on at each return
    std::map<std::pair<int, int>, int> skipCount_;  // how often each place was given up on
    double bestDist_ = NOT_NEARED;
    int sinceBetter_ = 0;
};
