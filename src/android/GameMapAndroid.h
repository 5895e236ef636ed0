#pragma once
// The phone's level map: a tap on an open spot starts that level, a locked spot does nothing, and
// the Back key returns to the main menu. No arrow, no leaderboard buttons, no promotion icon; keys
// never start a level.
#include "screen/GameMap.h"

class GameMapAndroid : public GameMap {
public:
    using GameMap::GameMap;
    static std::shared_ptr<GameMapAndroid> make(Intro& intro);
    void kDown(int) override {}

protected:
    void build() override;
    bool desktopSpots() const override { return false; }

private:
    void tapped(int i);
    void listenBack();
    void backKey(rt::Event& e);
};
