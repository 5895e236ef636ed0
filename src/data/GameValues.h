#pragma once
// Program-wide values of the controller that the rest of the game reads: the window's size in
// units, the sound flag, whether pointer input arrives as touch points (the phone build) and how
// much health a coin gives. They live here so that world objects and screens need not know the
// controller.
struct GameValues {
    static constexpr int gameWidth = 600;
    static constexpr int gameHeight = 350;
    static inline bool mute = false;
    static inline bool touchInput = false;
    static constexpr double COIN_TO_HEALTH = 0.1;
};

// The screen-flow events: a screen or a level sends them up the display tree to the controller.
struct FlowEvents {
    static inline const char* const START_LEVEL = "startLevel";
    static inline const char* const BACK_To_MENU = "backToMenu";
    static inline const char* const GAME_COMPLETED = "gameCompleted";
    static inline const char* const GAME_FAILED = "gameFailed";
    static inline const char* const GAME_EXIT = "gameExit";
    static inline const char* const GAME_OVER_MAIN_MENU = "gameOverMainMenu";
    // The pause box asks for the options screen; world objects know no screens.
    static inline const char* const OPEN_OPTIONS = "openOptions";
};
