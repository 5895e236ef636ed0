#pragma once
// A red goblin that waits buried in the sand, out of reach of every shot, and rises when the hero
// comes near on its own level.
#include "game/enemy/RedGoblin.h"

class SandGoblin : public RedGoblin {
public:
    static constexpr const char* HIDE = "hide";
    static constexpr const char* SHOW = "show";
    static constexpr int GRAINS = 6;

    explicit SandGoblin(World* level = nullptr);
    void hit(Mass& by) override;
    bool hidden() const { return state == HIDE; }

protected:
    void attackOrNot() override;
    void moveHorz() override;
    void changeState(const std::string& s, bool force = false) override;
    void showState(const std::string& s) override;
    void hide();
    void show();
};
