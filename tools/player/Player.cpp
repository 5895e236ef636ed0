#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/LevelLifecycle.h"

namespace {
// How a person reacts: what the screen showed this many frames ago (plus up to REACTION_SPREAD).
constexpr int REACTION_FRAMES = 10;
constexpr int REACTION_SPREAD = 4;
constexpr int DECIDE_EVERY = 3;  // frames between decisions, as a finger does not twitch every frame
constexpr int READ_FRAMES = 60;  // a note or the key's presentation is read this long before Space
constexpr int MAP_WAIT = 60;  // frames on the map before a key starts the level again
constexpr int ANSWER_WAIT = 20;

// The hero's body and moves, as the picture shows them.
constexpr double HALF_WIDTH = 12;
constexpr double HEIGHT = 62;
constexpr double STEP_UP = 4;  // he walks up steps this high without jumping
constexpr double WALL_LOOK = 6;  // a wall this far ahead of his front is jumped
constexpr double GAP_LOOK = 14;  // ground looked for this far ahead of his front
constexpr double SAFE_DROP = 60;  // a drop deeper than this is a gap to jump
constexpr double JUMP_HEIGHT = 120;
constexpr int JUMP_GAP = 30;  // frames between two jumps
constexpr int AIR_COMMIT = 70;  // frames of a jump steered the way it was taken
constexpr double CLIMB_NEAR = 220;  // a ledge's target this near is climbed to
constexpr double LEDGE_LOOK = 250;  // a ledge on the way up is looked for this far each side
constexpr double LEDGE_SLOPE = 16;
constexpr double CLIMB_JUMP = 90;  // jumps for a target this near along when nothing is overhead

// Throwing: stones leave the hand at 45 (crouched 25) above his feet at 350 a second and fall at
// 200 a second squared.
constexpr double HAND = 45, CROUCHED_HAND = 25;
constexpr double STONE_SPEED = 350, STONE_FALL = 200, STONE_SIZE = 10;
constexpr double THROW_RANGE = 230;
constexpr double THROW_NEAR = 25;  // closer than this a throw is not worth stopping for
constexpr int THROW_GAP = 24;  // frames between throws
constexpr double KEEP_AWAY = 55;  // from a goblin's middle to his

// Fire: a fire that comes and goes is waited out; one that always burns is jumped.
constexpr double FIRE_WAIT = 70;  // stops this far before a burning fire
constexpr double FIRE_JUMP_FROM = 45;  // jumps an always-burning fire from this far
constexpr const char* ALWAYS_BURNS = "Fire";

// Targets.
constexpr double VERTICAL_COST = 3;  // a coin 10 up is as far as one 30 along
constexpr double ARRIVE = 6;
constexpr double GOBLIN_REACH = 160, DRUM_REACH = 150;
constexpr double LOW_HEALTH = 2.5;
constexpr int FEW_FIREBALLS = 5;
constexpr long long GIVE_UP_FRAMES = 600;  // not nearer to a target for 10 s: another one
constexpr long long SKIP_FRAMES = 1800;  // left alone for 30 s, twice as long each time again
constexpr double CELL_W = 150, CELL_H = 175;
constexpr double SKIP_CELL = 24;
constexpr long long STALL_FRAMES = 3600;  // a minute with nothing gained: the attempt is given up

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool isCoin(const std::string& k) { return k == "Coin" || k == "BlueCoin"; }
bool isDrum(const std::string& k) { return k == "Drum" || k == "DrumGoblin"; }

// Where a stone thrown toward x lands against the target's height, or false when it falls short.
bool stoneHits(double fromX, double feetY, double hand, const rt::Rect& box) {
    const double dx = std::abs(box.x + box.width / 2 - fromX);
    const double t = dx / STONE_SPEED;
    const double y = feetY - hand + STONE_FALL * t * t / 2;
    if (y > feetY + STONE_SIZE && box.bottom() <= feetY) return false;  // on the ground before it
    return y + STONE_SIZE / 2 >= box.top() && y - STONE_SIZE / 2 <= box.bottom();
}
}  // namespace

int Player::reaction() {
    rng_ = rng_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return REACTION_FRAMES + int((rng_ >> 33) % (REACTION_SPREAD + 1));
}

void Player::hold(const std::string& key, bool down) {
    const bool isDown = held_.count(key) > 0;
    if (down == isDown) return;
    if (down)
        held_.insert(key);
    else
        held_.erase(key);
    out_.push_back((down ? "press " : "release ") + key);
}

void Player::tap(const std::string& key) { out_.push_back("tap " + key); }

void Player::releaseAll() {
    const auto keys = held_;
    for (const auto& k : keys) hold(k, false);
}

bool Player::gaveUp(double& x, double& y) {
    if (!quitting_ || quitNoted_) return false;
    quitNoted_ = true;
    x = quitX_;
    y = quitY_;
    return true;
}

std::vector<std::string> Player::act(const Sight& now, const Ground& ground) {
    out_.clear();
    now_ = now.frame;
    seen_.push_back(now);
    while (int(seen_.size()) > REACTION_FRAMES + REACTION_SPREAD + 1) seen_.pop_front();
    if (now_ % DECIDE_EVERY != 0) return out_;
    delay_ = reaction();
    if (int(seen_.size()) <= delay_) return out_;
    const Sight& s = seen_[seen_.size() - 1 - std::size_t(delay_)];

    if (s.screen != lastScreen_ || s.state != lastState_) {
        lastScreen_ = s.screen;
        lastState_ = s.state;
        stateSince_ = s.frame;
    }
    const long long shown = s.frame - stateSince_;
    if (s.screen == "map") {
        releaseAll();
        if (shown >= MAP_WAIT && now_ - lastTap_ > 2 * MAP_WAIT) {
            tap("Return");
            lastTap_ = now_;
        }
        return out_;
    }
    if (s.screen != "level") {
        releaseAll();
        return out_;
    }
    if (s.state == LevelLifecycle::READING || s.state == LevelLifecycle::PRESENTING ||
        s.state == LevelLifecycle::PAUSED) {
        releaseAll();
        if (shown >= READ_FRAMES && now_ - lastTap_ > READ_FRAMES) {
            tap("Space");
            lastTap_ = now_;
        }
        return out_;
    }
    if (s.state == LevelLifecycle::ASKING) {
        // "Yes" when it is giving up; the question opens on "No", and Left moves to "Yes".
        releaseAll();
        if (shown >= ANSWER_WAIT && now_ - lastTap_ > ANSWER_WAIT) {
            if (quitting_ && !onYes_) {
                tap("Left");
                onYes_ = true;
            } else if (quitting_) {
                tap("Return");
            } else {
                tap("Escape");
            }
            lastTap_ = now_;
        }
        return out_;
    }
    if (s.state == LevelLifecycle::COMPLETED) {
        releaseAll();
        return out_;
    }
    if (s.state != LevelLifecycle::PLAYING || !s.hero || !s.controls) {
        releaseAll();
        if (s.state != LevelLifecycle::PLAYING) {
            // A new attempt starts afresh: nothing it remembers of the last one holds.
            memory_ = {};
            target_ = {};
            skips_.clear();
            quitting_ = false;
            quitNoted_ = false;
            onYes_ = false;
            lastProgress_ = s.frame;
        }
        return out_;
    }
    if (quitting_) {
        releaseAll();
        if (now_ - lastTap_ > 3 * ANSWER_WAIT) {
            tap("Escape");
            lastTap_ = now_;
        }
        return out_;
    }
    play(s, ground);
    return out_;
}

void Player::remember(const Sight& s) {
    // Whatever was remembered inside the window and is not seen there now is gone.
    auto refresh = [&](std::vector<Seen>& known, const std::vector<Seen>& shown) {
        known.erase(std::remove_if(known.begin(), known.end(),
                                   [&](const Seen& k) { return s.view.contains(k.cx(), k.cy()); }),
                    known.end());
        known.insert(known.end(), shown.begin(), shown.end());
    };
    refresh(memory_.items, s.items);
    refresh(memory_.containers, s.containers);
    if (s.doorShown) {
        memory_.doorSeen = s.frame;
        memory_.doorBox = s.doorBox;
    }
    const int c0 = int(std::floor(s.view.x / CELL_W)), c1 = int(std::floor((s.view.right() - 1) / CELL_W));
    const int r0 = int(std::floor(s.view.y / CELL_H)), r1 = int(std::floor((s.view.bottom() - 1) / CELL_H));
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) cellSeen_[{c, r}] = s.frame;
}

bool Player::progressed(const Sight& s) {
    const int items = int(s.hasKey) + int(s.hasLamp);
    const bool gained = s.coins > progressCoins_ || items > progressItems_ || cellSeen_.size() > progressCells_ ||
                        s.x > progressX_ + CELL_W;
    if (gained) {
        progressCoins_ = std::max(progressCoins_, s.coins);
        progressItems_ = std::max(progressItems_, items);
        progressCells_ = cellSeen_.size();
        progressX_ = std::max(progressX_, s.x);
        lastProgress_ = s.frame;
    }
    if (s.coins < progressCoins_) {  // a new attempt
        progressCoins_ = s.coins;
        progressItems_ = items;
        progressX_ = s.x;
        lastProgress_ = s.frame;
    }
    return s.frame - lastProgress_ < STALL_FRAMES;
}

// Targets given up on are known by their place to within SKIP_CELL (a spinning coin's box moves).
std::pair<int, int> Player::skipKey(const Target& t) {
    return {int(std::floor(t.x / SKIP_CELL)), int(std::floor(t.y / SKIP_CELL))};
}

bool Player::skipped(const Target& t) const {
    auto it = skips_.find(skipKey(t));
    return it != skips_.end() && now_ < it->second.first;
}

void Player::giveUpOn(const Target& t) {
    auto& sk = skips_[skipKey(t)];
    sk.second = std::min(sk.second + 1, 5);
    sk.first = now_ + (SKIP_FRAMES << (sk.second - 1));
}

Player::Target Player::exploreTarget(const Sight& s) {
    // The cell of the level seen longest ago (never seen first), nearer ones before farther.
    const int cols = int(std::ceil(s.mapWidth / CELL_W)), rows = int(std::ceil(s.mapHeight / CELL_H));
    Target best;
    double bestScore = 1e18;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            Target t{(c + 0.5) * CELL_W, (r + 0.5) * CELL_H, "explore", CELL_W / 2};
            if (skipped(t)) continue;
            auto it = cellSeen_.find({c, r});
            const double age = it == cellSeen_.end() ? 1e7 : double(s.frame - it->second);
            const double d = std::abs(t.x - s.x) + VERTICAL_COST * std::abs(t.y - s.y);
            const double score = d * 20 - age;
            if (age > 600 && score < bestScore) {
                bestScore = score;
                best = t;
            }
        }
    if (best.what.empty()) best = {s.x < s.mapWidth / 2 ? s.mapWidth - CELL_W : CELL_W, s.y, "explore", CELL_W / 2};
    return best;
}

bool Player::chooseTarget(const Sight& s, Target& t) {
    const double feet = s.y - HEIGHT / 2;
    auto cost = [&](double x, double y) { return std::abs(x - s.x) + VERTICAL_COST * std::abs(y - feet); };
    double best = 1e18;
    auto consider = [&](const Seen& o, const std::string& what, double reach, double bias = 0) {
        Target c{o.cx(), o.cy(), what, reach};
        if (skipped(c)) return;
        // The one being fetched keeps its place, so two at the same distance do not take turns.
        const double keep = (target_.what == what && std::hypot(c.x - target_.x, c.y - target_.y) < 30) ? -40 : 0;
        const double d = cost(c.x, c.y) + bias + keep;
        if (d < best) {
            best = d;
            t = c;
        }
    };
    // The key and the door come before anything else once they are there.
    for (const auto& it : memory_.items)
        if (it.kind == "ExitKey") consider(it, "ExitKey", ARRIVE, -1e6);
    if (s.hasKey && s.hasLamp && memory_.doorSeen >= 0)
        consider({"Door", memory_.doorBox, true}, "door", ARRIVE, -1e6);
    if (best < 0) return true;
    const bool wantCoins = s.coins < s.coinsNeeded && !s.hasKey;
    for (const auto& it : memory_.items) {
        if (wantCoins && isCoin(it.kind)) consider(it, "coin", ARRIVE);
        if (it.kind == "Heart" && s.health < LOW_HEALTH) consider(it, "heart", ARRIVE, -200);
        if (it.kind == "Power" && s.fireBalls < FEW_FIREBALLS) consider(it, "power", ARRIVE);
        if (it.kind == "Lamp" && s.hasKey) consider(it, "Lamp", ARRIVE, -1e5);
    }
    if (wantCoins) {
        for (const auto& c : memory_.containers)
            if (isDrum(c.kind) && s.fireBalls > 0) consider(c, "drum", DRUM_REACH, 100);
        // Goblins walk about: only those on the screen are chased.
        for (const auto& g : s.goblins)
            if (g.on) consider(g, "goblin", GOBLIN_REACH, 150);
    }
    return best < 1e17;
}

void Player::steer(const Sight& s, const Target& t, const Ground& ground, double px) {
    const double dx = t.x - px;
    dir_ = std::abs(dx) > std::max(ARRIVE, t.reach) ? int(sign(dx)) : 0;
    if (t.reach > ARRIVE && std::abs(dx) <= t.reach && std::abs(t.y - (s.y - HEIGHT / 2)) > HEIGHT)
        dir_ = int(sign(dx));  // within throwing distance, but not at its height: go on
    const bool canJump = !s.onAir && now_ - lastJump_ >= JUMP_GAP;
    auto solid = [&](double x, double y) {
        if (!s.view.contains(x, y)) return false;
        for (const auto& c : s.containers)
            if (c.box.contains(x, y)) return true;
        return ground(x, y);
    };
    // The way up or down first: it may turn him, also in the air.
    climb(s, t, solid, px);
    descend(s, t, solid, px);
    if (!canJump) {
        jump_ = false;
        return;
    }
    if (jump_) return;
    if (dir_ != 0) {
        const double front = px + dir_ * HALF_WIDTH;
        // A wall or a step too high to walk, between his knees and his head.
        for (double y = s.y - STEP_UP - 2; y > s.y - HEIGHT + 8; y -= 4)
            if (solid(front + dir_ * WALL_LOOK, y)) {
                jump_ = true;
                return;
            }
        // A gap: no ground ahead within a safe drop, and the target not down there.
        bool ground_ahead = false;
        for (double y = s.y - 2; y < s.y + SAFE_DROP && !ground_ahead; y += 3)
            ground_ahead = solid(front + dir_ * GAP_LOOK, y);
        if (!ground_ahead && t.y < s.y + SAFE_DROP / 2) {
            jump_ = true;
            return;
        }
    }
}

void Player::descend(const Sight& s, const Target& t, const std::function<bool(double, double)>& solid, double px) {
    // Something to fetch below the floor he stands on: walk to the nearest place the floor ends
    // (an edge, the top of a stair) and go down there.
    if (t.y < s.y + HEIGHT / 2 || std::abs(t.x - px) > CLIMB_NEAR) {
        downDir_ = 0;
        return;
    }
    if (s.onAir) return;
    // Once it has chosen a way down it keeps to it until he is down, or it would turn at every
    // step of a stair.
    if (downDir_ != 0 && s.y < downFrom_ + HEIGHT / 2 && !solid(px + downDir_ * (HALF_WIDTH + WALL_LOOK), s.y - HEIGHT / 2)) {
        dir_ = downDir_;
        return;
    }
    downDir_ = 0;
    auto floorAt = [&](double x) { return solid(x, s.y + 3) || solid(x, s.y + 8); };
    const bool right = floorAt(px + HALF_WIDTH), left = floorAt(px - HALF_WIDTH);
    if (!right || !left) {  // at an edge or on a stair already: on down that way
        if (dir_ == 0) dir_ = right ? -1 : 1;
        downDir_ = dir_;
        downFrom_ = s.y;
        return;
    }
    const int first = t.x >= px ? 1 : -1;
    bool walled[2] = {false, false};  // a wall on that side before any way down
    for (double off = HALF_WIDTH; off < CLIMB_NEAR * 2; off += HALF_WIDTH / 2)
        for (int side : {first, -first}) {
            const double x = px + side * off;
            bool& wall = walled[side > 0];
            if (wall || !s.view.contains(x, s.y)) continue;
            wall = solid(x, s.y - HEIGHT / 2);
            if (!wall && !floorAt(x)) {
                dir_ = downDir_ = side;
                downFrom_ = s.y;
                return;
            }
        }
}

void Player::climb(const Sight& s, const Target& t, const std::function<bool(double, double)>& solid, double px) {
    // Something to fetch up on a ledge: from below it, walk out to where nothing is overhead, then
    // jump and steer onto it.
    const double head = s.y - HEIGHT;
    if (t.y > head + HEIGHT / 2 || std::abs(t.x - px) > CLIMB_NEAR) return;
    if (t.y < head - JUMP_HEIGHT) {
        // Higher than a jump: first onto the ledge on the screen that is a jump up, nearest the target.
        Target step;
        double bestGap = 1e18;
        // The ground slopes: a ledge a little more than a jump above his feet here may be a jump
        // above the ground beside it.
        for (double x = px - LEDGE_LOOK; x <= px + LEDGE_LOOK; x += HALF_WIDTH) {
            for (double y = s.y - STEP_UP * 4; y > s.y - JUMP_HEIGHT - LEDGE_SLOPE; y -= 4) {
                if (!solid(x, y) || solid(x, y - 4)) continue;
                bool room = true;
                for (double up = y - 4; up > y - HEIGHT && room; up -= 8) room = !solid(x, up);
                if (room && std::abs(x - t.x) < bestGap) {
                    bestGap = std::abs(x - t.x);
                    step = {x, y - HEIGHT / 2, "ledge", ARRIVE};
                }
                break;
            }
        }
        if (step.what.empty()) return;
        climb(s, step, solid, px);
        if (!jump_ && std::abs(step.x - px) > CLIMB_JUMP / 2) dir_ = int(sign(step.x - px));
        return;
    }
    auto clear = [&](double x) {
        for (double y = head - 2; y > t.y; y -= 4)
            if (solid(x, y)) return false;
        return true;
    };
    if (clear(px) && clear(px + HALF_WIDTH) && clear(px - HALF_WIDTH)) {
        if (std::abs(t.x - px) < CLIMB_JUMP) {
            jump_ = true;
            dir_ = int(sign(t.x - px));
        }
        return;
    }
    // The nearest place beside the ledge with open sky over it, the side of the target first.
    const int first = t.x >= px ? 1 : -1;
    for (double off = HALF_WIDTH; off < CLIMB_NEAR; off += HALF_WIDTH)
        for (int side : {first, -first}) {
            const double x = px + side * off;
            if (clear(x) && clear(x + side * HALF_WIDTH)) {
                dir_ = side;
                return;
            }
        }
}

void Player::avoidFire(const Sight& s, double px) {
    for (const auto& f : s.fires) {
        const bool always = f.kind == ALWAYS_BURNS;
        if (!always && !f.on) continue;
        // Only a fire at his height, on his way.
        if (f.box.bottom() < s.y - HEIGHT || f.box.top() > s.y + SAFE_DROP) continue;
        const double gap = dir_ > 0 ? f.box.left() - (px + HALF_WIDTH) : (px - HALF_WIDTH) - f.box.right();
        if (dir_ == 0 || gap < -HALF_WIDTH) continue;
        if (always) {
            if (gap < FIRE_JUMP_FROM && !s.onAir) jump_ = true;
        } else if (gap < FIRE_WAIT && !s.onAir) {
            dir_ = 0;  // wait until it goes out
            jump_ = false;
        }
    }
}

void Player::attack(const Sight& s, double px) {
    if (s.onAir) return;
    // Too close to a goblin at his height: step back first, a throw needs room.
    for (const auto& g : s.goblins) {
        const double dx = g.cx() - px;
        if (g.on && std::abs(dx) < KEEP_AWAY && g.box.bottom() > s.y - HEIGHT && g.box.top() < s.y) {
            dir_ = dx > 0 ? -1 : 1;
            return;
        }
    }
    if (now_ - lastThrow_ < THROW_GAP) return;
    const Seen* best = nullptr;
    bool low = false;
    double bestD = 1e18;
    auto aim = [&](const Seen& o) {
        const double dx = o.cx() - px;
        if (std::abs(dx) > THROW_RANGE || std::abs(dx) < 1) return;
        const bool standing = stoneHits(px, s.y, HAND, o.box);
        const bool crouched = stoneHits(px, s.y, CROUCHED_HAND, o.box);
        if (!standing && !crouched) return;
        if (std::abs(dx) < bestD) {
            bestD = std::abs(dx);
            best = &o;
            low = !standing;
        }
    };
    for (const auto& g : s.goblins)
        if (g.on) aim(g);
    // Drums break under fireballs only.
    if (s.coins < s.coinsNeeded && !s.hasKey && s.fireBalls > 0)
        for (const auto& c : s.containers)
            if (isDrum(c.kind)) aim(c);
    if (!best) return;
    const int toward = int(sign(best->cx() - px));
    if (toward != s.facing) {
        dir_ = toward;  // turn to it first
        return;
    }
    if (bestD < THROW_NEAR && !low) {
        throwStone_ = true;
        return;
    }
    if (low && !s.crouched) {
        crouch_ = true;  // down first; the throw follows when he is down
        dir_ = 0;
        return;
    }
    crouch_ = low;
    if (low) dir_ = 0;
    const bool tough = best->kind.rfind("Fat", 0) == 0 || best->kind == "BazzokaGoblin" || isDrum(best->kind);
    (tough && s.fireBalls > 0 ? throwFire_ : throwStone_) = true;
}

void Player::play(const Sight& s, const Ground& ground) {
    remember(s);
    if (!progressed(s)) {
        quitting_ = true;
        quitX_ = s.x;
        quitY_ = s.y;
        releaseAll();
        tap("Escape");
        lastTap_ = now_;
        return;
    }
    const double px = s.x + s.vx * double(delay_) / 60;  // where he has walked to since
    Target t;
    if (!chooseTarget(s, t)) t = exploreTarget(s);
    if (t.what != target_.what || std::hypot(t.x - target_.x, t.y - target_.y) > 30) {
        bestDist_ = 1e18;
        bestAt_ = s.frame;
    }
    target_ = t;
    const double d = std::hypot(t.x - s.x, t.y - (s.y - HEIGHT / 2));
    if (d < bestDist_ - 8) {
        bestDist_ = d;
        bestAt_ = s.frame;
    } else if (s.frame - bestAt_ > GIVE_UP_FRAMES) {
        giveUpOn(t);
        target_ = {};
        bestDist_ = 1e18;
        bestAt_ = s.frame;
    }
    dir_ = 0;
    jump_ = crouch_ = throwStone_ = throwFire_ = false;
    steer(s, t, ground, px);
    attack(s, px);
    avoidFire(s, px);
    if (crouch_) dir_ = 0;
    // A jump is steered the way it was taken: second thoughts in the air land nowhere.
    if (s.onAir && now_ - lastJump_ < AIR_COMMIT) dir_ = jumpDir_;
    if (debug_)
        std::fprintf(stderr, "%lld: at %.0f,%.0f (%s%s) target %s %.0f,%.0f: %s%s%s\n", now_, px, s.y,
                     s.onAir ? "air" : "ground", s.crouched ? ", down" : "", t.what.c_str(), t.x, t.y,
                     dir_ < 0 ? "left" : dir_ > 0 ? "right" : "stand", jump_ ? ", jump" : "",
                     throwStone_ || throwFire_ ? ", throw" : "");
    hold("Down", crouch_);
    hold("Left", dir_ < 0);
    hold("Right", dir_ > 0);
    if (jump_ && !crouch_) {
        tap("Z");
        lastJump_ = now_;
        jumpDir_ = dir_;
    }
    if ((throwStone_ || throwFire_) && (!crouch_ || s.crouched)) {
        tap(throwFire_ ? "C" : "X");
        lastThrow_ = now_;
    }
}
