#pragma once
// What the screens may ask of the application controller: the flows they trigger and the few
// program-wide values they read. Screens hold a ScreenFlow&, never the controller's own type, so the
// controller can include every screen without the screens including it back.
#include <string>
#include <vector>

#include "data/GameValues.h"
#include "platform/services/GuardedNumber.h"

namespace rt {
class EventDispatcher;
}

class ScreenFlow {
public:
    // Screen-flow events: each bubbles from its sender up to the controller and carries no data.
    static inline const std::string START_LEVEL = FlowEvents::START_LEVEL;
    static inline const std::string BACK_To_MENU = FlowEvents::BACK_To_MENU;
    static inline const std::string GAME_COMPLETED = FlowEvents::GAME_COMPLETED;
    static inline const std::string GAME_FAILED = FlowEvents::GAME_FAILED;
    static inline const std::string GAME_EXIT = FlowEvents::GAME_EXIT;
    static inline const std::string GAME_OVER_MAIN_MENU = FlowEvents::GAME_OVER_MAIN_MENU;
    static inline const std::string SCORE_SERVICE_FAILED = "scoreServiceFailed";

    static constexpr int gameWidth = GameValues::gameWidth;
    static constexpr int gameHeight = GameValues::gameHeight;
    // Sound is muted: the global mixer volume is 0.
    static inline bool& mute = GameValues::mute;
    // The phone build: every finger, and the mouse standing in for one, arrives as touch points, so
    // screens answer taps instead of clicks.
    static inline bool& touchInput = GameValues::touchInput;
    // Sum of the four best scores as the level map last counted it.
    static svc::GuardedNumber& totalScore();

    virtual ~ScreenFlow() = default;
    virtual void setCurLevel(int index) = 0;
    virtual int curLevel() const = 0;
    // The names of the levels in play order (Desert, City, Forest, Castle).
    virtual std::vector<std::string> levelNames() const = 0;
    virtual void playBgSound() = 0;
    virtual void stopBgSound() = 0;
    virtual void connectToScoreService() = 0;
    // Where the controller announces SCORE_SERVICE_FAILED.
    virtual rt::EventDispatcher& flowEvents() = 0;
};
