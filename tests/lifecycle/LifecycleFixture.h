#pragma once
// A small level brought to any state of its life through its real steps, with the flow events it
// sends counted at the stage.
#include <map>
#include <string>

#include "data/GameData.h"
#include "data/GameValues.h"
#include "game/Panel.h"
#include "game/item/DoorBase.h"
#include "level/LevelLifecycle.h"
#include "level/LevelFixture.h"

namespace lifetest {

using L = LevelLifecycle;

class LifecycleTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        GameData::clear();
        GameData::store("lives", 3);
        GameValues::mute = false;
        for (const char* e : {FlowEvents::GAME_COMPLETED, FlowEvents::GAME_FAILED, FlowEvents::GAME_EXIT})
            stage().on(e, [this, e](rt::Event&) { ++sent[e]; });
    }
    void TearDown() override {
        GameValues::touchInput = false;
        GameValues::mute = false;
        LevelTest::TearDown();
    }
    // Start screen over, world built, the hero out of the door and the keyboard connected.
    MainGame& playing() {
        make(1200, 700);
        attach();
        level->door()->dispatch(DoorBase::DOOR_READY, true);
        runMs(1100);
        return *level;
    }
    void key(int code) {
        stage().queueKey(code, true);
        stage().queueKey(code, false);
        frames(1);
    }
    void click(double sx, double sy) {
        stage().queuePointer(rt::Stage::InputType::PointerDown, sx, sy);
        stage().queuePointer(rt::Stage::InputType::PointerUp, sx, sy);
        frames(1);
    }
    // A finger put down and lifted on the middle of an object, as the phone's touch screen sends it.
    void tapOn(const rt::DisplayObject& o) {
        const rt::Rect b = o.getBounds(nullptr);
        const double sx = b.x + b.width / 2, sy = b.y + b.height / 2;
        stage().queueTouch(rt::Stage::InputType::TouchBegin, 1, sx, sy);
        stage().queueTouch(rt::Stage::InputType::TouchEnd, 1, sx, sy);
        frames(1);
    }
    const std::string& state() const { return level->lifecycle().state(); }
    Panel& panel() const { return *level->getPanel(); }

    std::map<std::string, int> sent;
};

}  // namespace lifetest
