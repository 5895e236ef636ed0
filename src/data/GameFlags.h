#pragma once
// Development switches of the whole program; all off in a release. The application controller sets
// them from its command line at start-up.
struct GameFlags {
    static inline bool debug = false;  // show the collision picture and every hit box
    static inline bool quickPlay = false;  // short levels for trying them out
    static inline bool allowCheat = false;  // the level map offers its cheat button
    static inline bool followMouse = false;  // the camera follows the pointer instead of the hero
};
