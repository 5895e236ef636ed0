#pragma once
// What a player at the screen sees in one frame: the hero, and the goblins, coins, containers,
// fires and flying shots inside the window, with the boxes they are drawn in. Nothing off the
// window and nothing the picture does not show (a goblin's health, a drum's contents, where the
// door will come back) is in here.
#include <string>
#include <vector>

#include "runtime/Geometry.h"

class MainGame;

struct Seen {
    std::string kind;  // the class name: "Coin", "GreenGoblin", "Drum", "Fire2", "Knife" ...
    rt::Rect box;  // world units
    bool on = true;  // a fire burning now; a goblin still fighting (not in its death)
    double cx() const { return box.x + box.width / 2; }
    double cy() const { return box.y + box.height / 2; }
};

struct Sight {
    long long frame = 0;
    std::string screen;  // as ScriptedRun::screen
    std::string state;  // the level's lifecycle state, "" outside a level
    bool controls = false;  // the hero is out of the door and answers the keys
    rt::Rect view;  // the window, in world units
    double mapWidth = 0, mapHeight = 0;
    int coinsNeeded = 0;  // the start screen and the panel say it

    bool hero = false;
    double x = 0, y = 0;  // his feet
    double vx = 0;  // units per second
    rt::Rect heroBox;
    bool onAir = false, crouched = false, hurt = false;
    int facing = 1;  // +1 right, -1 left
    double health = 0;
    int coins = 0, fireBalls = 0;
    bool hasKey = false, hasLamp = false;

    std::vector<Seen> goblins, items, containers, fires, shots;
    bool doorShown = false;
    rt::Rect doorBox;
};

// Looks at the level as it is drawn now.
Sight look(const MainGame& level, long long frame, const std::string& screen, bool controls);
