#pragma once
// The coin sparkle: four pictures where a coin was taken or released, with the coin sound 55 ms
// in unless it is silent; then it asks the level to take it away. A level makes many of them, so
// finished sparkles are kept and handed out again (`make`).
#include <memory>
#include <vector>

#include "kit/game/GameSprite.h"

class World;

class Coin2 : public GameSprite {
public:
    static constexpr double CELL_W = 17, CELL_H = 16;
    static constexpr int INTERVAL = 100;
    static constexpr int SOUND_AT = 55;
    static constexpr const char* SHEET = "coin_sparkle";
    static constexpr const char* SND = "coin";
    static constexpr std::size_t POOL_MAX = 16;

    explicit Coin2(World* level = nullptr, bool silent = false);
    ~Coin2() override;
    // A sparkle ready to be attached: a finished one when there is one, else a new one.
    static std::shared_ptr<Coin2> make(World* level, bool silent = false);
    static void clearPool() { pool().clear(); }
    static std::size_t pooled() { return pool().size(); }

protected:
    void spriteAdded(rt::Event& e) override;
    void frameCompleted(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    static std::vector<std::shared_ptr<Coin2>>& pool();
    World* level_;
    bool silent_;
    bool leaving_ = false;
    rt::TaskId soundCall_ = 0;
};
