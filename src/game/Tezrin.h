#pragma once
// The player's body. One ordered horizontal step (moveX) and a small state machine that picks the
// picture; counters of lives, coins and fireballs; health with a meter above the head; a shield
// after every hurt; two throws that ask the level for the projectile 100 ms into the gesture.
//
// Index: tuning constants - states - counters - controls - physics feedback - contacts - timers.
#include <functional>
#include <memory>
#include <string>

#include "game/HealthMeter.h"
#include "game/HeroBody.h"
#include "kit/Delayer.h"
#include "runtime/Timer.h"

class Tezrin : public HeroBody {
public:
    // --- Tuning ---
    static constexpr double CELL_W = 50, CELL_H = 62;
    static constexpr double BODY_W = 24, BODY_H = 62;
    static constexpr double ACCELERATION = 300;
    static constexpr double MAX_SPEED = 100;
    static constexpr double JUMP_SPEED = 350;
    static constexpr double FRICTION = 0;  // stops at once on the ground
    static constexpr double HURT_FRICTION = 0.8;  // slides while knocked back
    static constexpr double ATTACKED_SPEED = 500;
    static constexpr double AIR_KNOCK_BACK = 0.3;
    static constexpr double AIR_DRAG = 0.5;  // per step, airborne without a direction
    static constexpr double STOP_BELOW = 1;
    static constexpr int INTERVAL = 180;  // two updates per game frame: 90 ms a picture
    static constexpr int THROW_DELAY = 100;
    static constexpr int FIREBALL_SOUND_OFFSET = 20;
    static constexpr int FOOTSTEP_PAUSE = 300;
    static constexpr int HURT_TIME = 500;
    static constexpr int SHIELD_TIME = 3000;
    static constexpr int BLINK_TIME = 60;
    static constexpr double BLINK_ALPHA = 0.5;
    static constexpr double INTRO_SPEED = 120;
    static constexpr int INTRO_TIME = 1000;
    static constexpr double METER_Y = -60;
    // Hit boxes: the cut box (the whole cell, centred half a cell up) rescaled.
    static constexpr double STAND_SCALE_X = 0.5, STAND_SCALE_Y = 0.8;
    static constexpr double DROOP_SCALE_X = 0.5, DROOP_SCALE_Y = 0.4, DROOP_CENTRE = 22;

    // --- States ---
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* WALK = "walk";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* FALL = "fall";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* ATTACKED = "attacked";
    static constexpr const char* DROOP = "droop";
    static constexpr const char* INTRO = "intro";
    static constexpr const char* DIE = "die";
    static constexpr const char* BURNT = "burnt";

    static constexpr const char* SHEET = "hero";
    static constexpr const char* SND_FOOTSTEP = "footstep";
    static constexpr const char* SND_THROW = "throw";
    static constexpr const char* SND_HURT = "hurt";

    explicit Tezrin(World* level = nullptr);
    ~Tezrin() override;

    // --- Counters ---
    void addCoin(int n = 0) override;
    void addHealth(double amount) override;
    bool isActive() const override { return true; }
    bool isShielded() const override { return transparent; }
    const std::string& getState() const override { return state; }

    // --- Controls ---
    // Also applied from moveX when the level set the direction through the plain body call.
    void setDir(const std::string& dir = "");
    void droop(bool down) override;
    void attack() override;
    void attackFireBall() override;
    void intro() override;
    void stopMoving();

    // --- Physics feedback ---
    void fall() override;
    void landed(double t) override;
    void moveX() override;

    // --- Contacts ---
    void touchEnemy(HurtsHero& source, bool burn = false) override;

    // Runs for 500 ms after a non-fatal hurt; the level ignores the controls meanwhile.
    std::unique_ptr<rt::Timer> attackedTimer;
    bool hurting() const override { return attackedTimer != nullptr; }

    HealthMeter& healthMeter() { return *meter_; }
    const std::shared_ptr<rt::Shape>& normalInner() const { return normalInner_; }
    const std::shared_ptr<rt::Shape>& droopInner() const { return droopInner_; }
    double getFriction() const { return friction; }
    const std::string& wantedDir() const { return moveDir; }

    // What the hero asks of the level; wired to the owning level when there is one.
    std::function<void()> addStoneToLevel, addFireBallToLevel, heroDieInLevel;

protected:
    void changeState(const std::string& request);
    void shield();
    void spriteAdded(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

    std::string state;
    bool transparent = false;

private:
    void applyFacing();
    void endHurt();
    void endShield();
    void playSound(const char* name, double startMs = 0);
    void later(int ms, void (Tezrin::*call)());
    void throwStone();
    void throwFireBall();
    void endIntro();

    std::shared_ptr<HealthMeter> meter_;
    std::shared_ptr<rt::Shape> normalInner_, droopInner_;
    std::unique_ptr<rt::Timer> shieldTimer_, blinkTimer_;
    Delayer::Handle footstepPause_ = 0;
    Delayer::Handle introEnd_ = 0;
    std::string facingDir_;  // the direction last accepted; kept through the hurt period
};
