#pragma once
// What a world object may ask of the level that owns it. The level engine implements this; bodies
// keep a plain pointer to it (`Mass::main`), which the level outlives. World objects never name the
// level's concrete type: everything they need of it is here.
//
//   level-wide values     - step, mode (a new level finds them as the previous one left them)
//   the hero              - getHero, heroDie
//   shots                 - addFireBall, addStone, addEnemyBullet
//   joining the world     - addEnemy, addItem (loose collectibles), create (any kind by class name)
//   effects               - addAcc, addExplosion, addTempItems/removeTempItems,
//                           addOtherItem/removeOtherItem
//   terrain and view      - isEmptyPoint, hitTestSpecialItems, getSpecialItemList, onTheScreen
//   points                - addPoint
//   leaving the level     - backToMain (the exit question), backToMainConfirm (its answer)
//   the end               - gameOver
//
// A removal asked for during a frame takes the object out of the level's collection after the
// frame's passes; from the call on, no pass visits it again.
#include <memory>
#include <string>
#include <vector>

#include "kit/game/WorldList.h"

class HeroBody;
class Bullet;
class Enemy;
class GameItem;
class GameSprite;
class Mass;
class SpecialItem;
namespace rt {
class DisplayObject;
}

class World {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* HELP = "help";
    // A slow frame counts as this long at most, so bodies never move farther than the collision
    // passes can correct; below ~15 fps the game slows down instead.
    static constexpr int MAX_STEP = 67;

    static inline int step = 0;  // this frame's duration in ms, 0..MAX_STEP
    static inline std::string mode = PLAY;

    virtual ~World() = default;

    // --- The hero ---
    // None before the hero is made and after the level let him go.
    virtual HeroBody* getHero() const = 0;
    // The hero's death sequence (the hero has already played his own part of it).
    virtual void heroDie() = 0;

    // --- Shots ---
    // The hero's shots, from where he stands.
    virtual void addFireBall() = 0;
    virtual void addStone() = 0;
    // An enemy's projectile at (px, py); it joins the projectiles that can hurt the hero.
    virtual void addEnemyBullet(const std::shared_ptr<Bullet>& bullet, double px, double py) = 0;

    // --- Joining the world ---
    // An enemy that appears during play (out of a container), told who the hero is.
    virtual void addEnemy(const std::shared_ptr<Enemy>& enemy, double px, double py) = 0;
    // A collectible that appears during play (dropped coins, the exit key).
    virtual void addItem(const std::shared_ptr<GameItem>& item, double px, double py) = 0;
    // Makes any kind by its class name, as the placement tables do; none for an unknown name.
    virtual std::shared_ptr<rt::DisplayObject> create(const std::string& cls, double px, double py,
                                                      const std::vector<double>& args = {}) = 0;

    // --- Effects ---
    // Attached at (px, py) and kept in no collection: it animates and takes itself away.
    virtual void addAcc(const std::shared_ptr<rt::DisplayObject>& item, double px, double py) = 0;
    // A blast that hurts the hero on contact until it asks to be removed ("removeExplosion").
    virtual void addExplosion(const std::shared_ptr<GameSprite>& blast, double px, double py) = 0;
    // Short-lived animated sprites, advanced by the level's step.
    virtual void addTempItems(const std::shared_ptr<GameSprite>& sprite) = 0;
    virtual void removeTempItems(GameSprite* sprite) = 0;
    // Short-lived bodies moved by the body rules, never tested for contact.
    virtual void addOtherItem(const std::shared_ptr<Mass>& body) = 0;
    virtual void removeOtherItem(Mass* body) = 0;

    // --- Terrain and view ---
    // A world point where the terrain is not drawn (outside the map counts as empty).
    virtual bool isEmptyPoint(double px, double py) const = 0;
    // Whether a world point lies inside a container's box.
    virtual bool hitTestSpecialItems(double px, double py) = 0;
    virtual const WorldList<SpecialItem>& getSpecialItemList() const = 0;
    // Inside the window widened on every side by `margin` of the window (plus a fixed edge).
    virtual bool onTheScreen(const rt::DisplayObject& obj, double margin = 0) const = 0;

    // --- The end ---
    // Ends the attempt: completed (the hero walked into the door with the key and the lamp) or not.
    virtual void gameOver(bool completed, bool silent = false) = 0;

    // --- Points ---
    // Adds to the level's score and shows the number floating up from (px, py).
    virtual void addPoint(int points, double px, double py) = 0;

    // --- Leaving the level ---
    // Opens the question whether to leave the level (the panel's exit button).
    virtual void backToMain() {}
    // The question's answer: yes leaves the level, no goes back to play.
    virtual void backToMainConfirm(bool yes) {}

    // Start of every frame: measure how long the last one took (whole ms, clamped) and set
    // `timePassed`, `dTime` and `step`. The first frame after the loop starts has a step of 0.
    void measureFrame(double clockMs);

    double lastTime = 0;  // clock reading at the previous frame, 0 before the first
    int timePassed = 0;  // this frame, ms
    double dTime = 0;  // this frame, seconds: the time given to bodies and collision passes
};
