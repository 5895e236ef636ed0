#pragma once
// The real controller, menu and map over stand-in levels, with every interface picture present at
// its catalogue size (filled, so pointer tests hit them) and the screens' sounds defined.
#include <fstream>
#include <nlohmann/json.hpp>

#include "controller/TezrinAndroid.h"
#include "data/LevelNames.h"
#include "data/PersistentData.h"
#include "screen/GameMap.h"
#include "screen/Intro.h"
#include "support/ShellFixture.h"

namespace screens_test {

// A level that reports its end when told to.
class FakeLevel : public LevelBase {
public:
    explicit FakeLevel(std::string n) : name_(std::move(n)) {}
    const std::string& levelName() const override { return name_; }
    void finish(const std::string& how, int score = 0) {
        GameData::store("score", score);
        dispatch(how, true);
    }

private:
    std::string name_;
};

}  // namespace screens_test

class ScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        addAssets();
    }
    // A new program run over the same data folder.
    void restart(bool clearData = false) {
        game.reset();
        rt::Runtime::reset();
        GameData::clear();
        made.clear();
        if (clearData) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        addAssets();
    }
    void addAssets() {
        std::ifstream in(TEZRIN_SOURCE_DIR "/assets/catalogue/ui.json");
        auto rows = nlohmann::json::parse(in);
        for (auto& r : rows) {
            int w = r["size"][0], h = r["size"][1];
            R().assets().addBitmap(r["name"], std::make_shared<rt::BitmapData>(w, h, true, 0xFF808080));
        }
        for (const char* s : {GameMap::MUSIC, "music_gameover", "hover", "splash", TezrinGame::MENU_MUSIC.c_str()})
            sound().define(s, 20000);
    }
    void TearDown() override {
        GameFlags::allowCheat = false;
        ScreenFlow::touchInput = false;
        ShellTest::TearDown();
    }
    // Saved scores Desert, City, Forest, Castle (0: none), then the controller attached and started.
    template <class Controller = TezrinGame>
    void launch(std::array<int, LEVEL_COUNT> saved = {}) {
        for (int i = 0; i < LEVEL_COUNT; ++i)
            if (saved[i] != 0) PersistentData::store(std::string(LEVEL_NAMES[i]) + "Score", saved[i]);
        game = Controller::create();
        std::vector<LevelClass> l;
        for (std::string_view n : LEVEL_NAMES) {
            std::string name(n);
            l.push_back({name, [this, name](LevelHost&) {
                             made.push_back(name);
                             return std::static_pointer_cast<LevelBase>(
                                 std::make_shared<screens_test::FakeLevel>(name));
                         }});
        }
        game->setLevels(l);
        R().stage().addChild(game);
        R().frame();
        // Start-up switches the console off outside the developer's workspace; tests read it.
        svc::TraceConsole::setEnabled(true);
    }
    // Runs frames until the clock has reached `ms` since the start of the run.
    void until(double ms) {
        while (R().clock().now() < ms) R().frame();
    }
    Intro& intro() { return *game->intro(); }
    GameMap& map() { return *game->intro()->gameMap; }
    screens_test::FakeLevel* level() { return static_cast<screens_test::FakeLevel*>(game->level()); }
    void key(int code) {
        R().stage().queueKey(code, true);
        R().frame();
        R().stage().queueKey(code, false);
        R().frame();
    }
    void click(double x, double y) {
        R().stage().queuePointer(rt::Stage::InputType::PointerDown, x, y);
        R().stage().queuePointer(rt::Stage::InputType::PointerUp, x, y);
        R().frame();
    }
    void tap(double x, double y, int id = 3) {
        R().stage().queueTouch(rt::Stage::InputType::TouchBegin, id, x, y);
        R().frame();
        R().stage().queueTouch(rt::Stage::InputType::TouchEnd, id, x, y);
        R().frame();
    }
    // The middle of an object on the stage.
    static rt::Point middle(const rt::DisplayObject& o) {
        rt::Rect b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void clickOn(const rt::DisplayObject& o) {
        auto p = middle(o);
        click(p.x, p.y);
    }
    void tapOn(const rt::DisplayObject& o) {
        auto p = middle(o);
        tap(p.x, p.y);
    }
    bool sawPage(const std::string& path) const {
        for (auto& h : tracker->recent())
            if (h.type == "pageview" && h.path == path) return true;
        return false;
    }
    std::shared_ptr<TezrinGame> game;
    std::vector<std::string> made;
};
