// Stand-in levels until the level engine lands: a screen that names the level; C completes it with
// 100 points, F fails it, Escape leaves it. The real list of levels replaces this definition.
#include "LevelClass.h"
#include "TezrinGame.h"
#include "data/GameData.h"
#include "kit/TextHelper.h"
#include "runtime/Runtime.h"
#include "runtime/Shape.h"

namespace {
// The stage key listener set in build() lasts until the destructor, so it can outlive the level's
// time on screen.
class StandInLevel : public LevelBase {
public:
    explicit StandInLevel(std::string name) : name_(std::move(name)) {}
    const std::string& levelName() const override { return name_; }
    void build() {
        // Clears both values, so a level that is failed or left does not show an earlier level's
        // score.
        GameData::store("score", 0);
        GameData::store("coins", 0);
        auto bg = std::make_shared<rt::Shape>();
        bg->graphics.beginFill(0x2a4d69);
        bg->graphics.drawRect(0, 0, 600, 350);
        addChild(bg);
        auto t = TextHelper::createLabel(name_ + "<br/>C: complete   F: fail   Esc: leave", 20, 0xFFFFFF, "_arabolic", true);
        t->x = 150;
        t->y = 140;
        addChild(t);
        rt::Runtime::get().stage().on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) {
            // Keys pressed before the level is added, or after it is removed, are ignored here.
            if (!onStage()) return;
            int k = static_cast<rt::KeyboardEvent&>(e).keyCode;
            if (k == rt::key::C) {
                // Stored before the event is sent, so its handlers can already read them. For
                // Desert the time key is DesertTime.
                GameData::store("score", 100);
                GameData::store(name_ + "Time", 1);
                dispatch(TezrinGame::GAME_COMPLETED, true);
            } else if (k == 'F') {
                dispatch(TezrinGame::GAME_FAILED, true);
            } else if (k == rt::key::ESCAPE) {
                dispatch(TezrinGame::GAME_EXIT, true);
            }
        });
    }
    // The listener holds a raw this, so it must go before the object does.
    ~StandInLevel() override { rt::Runtime::get().stage().offAll(this); }

private:
    std::string name_;
};
}  // namespace

// Weak, so an ordinary definition of gameLevels() linked into the same program wins without a
// duplicate-symbol error.
__attribute__((weak)) std::vector<LevelClass> gameLevels() {
    std::vector<LevelClass> l;
    for (const char* n : {"Desert", "City", "Forest", "Castle"}) {
        std::string name = n;
        // Captures the name by value, as the function is called after the loop's own string is
        // gone.
        l.push_back({name, [name](TezrinGame&) {
                         auto s = std::make_shared<StandInLevel>(name);
                         s->build();
                         return std::static_pointer_cast<LevelBase>(s);
                     }});
    }
    return l;
}
