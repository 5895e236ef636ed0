#pragma once
// The plain effect of each pickup on the hero and the door visit. The exit key's presentation,
// the tutorial notes and the door's return are built on top of these by the level.
class MainGame;
class GameItem;

class LevelPickups {
public:
    // Applies a collected item; true when the item leaves the world.
    static bool collect(MainGame& level, GameItem& item);
    // The hero stands in the ready door.
    static void atDoor(MainGame& level);
};
