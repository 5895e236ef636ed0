#pragma once
// The exit key, one of the two mission items. The level makes it when the hero has collected
// enough coins; it is flung up and can be caught from 2 s after it was made.
#include "game/item/GameItem.h"
#include "kit/Delayer.h"

class ExitKey : public GameItem {
public:
    static constexpr const char* SHEET = "exit_key";
    static constexpr int READY_AFTER = 2000;
    static constexpr double THROW_UP = 200;
    static constexpr double THROW_SIDE = 200;  // sideways speed drawn from [-200, 200)
    static constexpr const char* KIND = "ExitKey";

    explicit ExitKey(World* level = nullptr);
    ~ExitKey() override;
    Role role() const override { return Role::ExitKey; }
    bool collect(HeroBody& hero) override;

private:
    Delayer::Handle readyCall_ = 0;
};
