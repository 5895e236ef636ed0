#include "platform/services/KeyBindings.h"
#include "platform/services/WindowControl.h"
#include "screen/BackButton.h"
#include "kit/ui/MButton.h"
#include "screen/OptionsScreen.h"
#include "screens/ScreenFixture.h"

namespace {

// A window that only remembers what it was told.
class FakeWindow : public svc::WindowControl {
public:
    bool isFullscreen() const override { return full; }
    void setFullscreen(bool on) override { full = on; }
    int scale() const override { return size; }
    int largestScale() const override { return 3; }
    void setScale(int s) override {
        full = false;
        size = s;
    }
    bool full = false;
    int size = 2;
};

class OptionsTest : public ScreenTest {
protected:
    void TearDown() override {
        svc::KeyBindings::current().restoreDefaults();
        svc::WindowControl::install(nullptr);
        ScreenTest::TearDown();
    }
    OptionsScreen& open() {
        launch();
        runMs(1500);
        clickOn(*intro().optionsBtn);
        auto* o = dynamic_cast<OptionsScreen*>(intro().screenOver());
        EXPECT_NE(o, nullptr);
        return *o;
    }
    const svc::KeyBindings& keys() { return svc::KeyBindings::current(); }
};

TEST_F(OptionsTest, TheMenusOptionsItemOpensTheScreenAndItsBackButtonClosesIt) {
    OptionsScreen& o = open();
    EXPECT_TRUE(sawPage("/options"));
    EXPECT_EQ(o.fullscreenButton(), nullptr);  // no window to change in this run
    clickOn(*o.backButton());
    EXPECT_EQ(intro().screenOver(), nullptr);
    // Escape goes back too.
    runMs(1500);  // the menu's items come back in
    clickOn(*intro().optionsBtn);
    ASSERT_NE(intro().screenOver(), nullptr);
    key(rt::key::ESCAPE);
    EXPECT_EQ(intro().screenOver(), nullptr);
    EXPECT_EQ(intro().quitQuestion(), nullptr);  // that Escape was the screen's, not the menu's
}

TEST_F(OptionsTest, VolumesChangeWhatIsHeardAtOnceInTenthsAndStopAtTheEnds) {
    OptionsScreen& o = open();
    clickOn(o.volumeButton(true, false));
    clickOn(o.volumeButton(true, false));
    EXPECT_DOUBLE_EQ(R().sound().musicLevel(), 0.8);
    EXPECT_DOUBLE_EQ(R().sound().effectsLevel(), 1);
    EXPECT_EQ(o.valueText(true), "80 %");
    clickOn(o.volumeButton(false, true));  // already full
    EXPECT_DOUBLE_EQ(R().sound().effectsLevel(), 1);
    for (int i = 0; i < 12; ++i) clickOn(o.volumeButton(false, false));
    EXPECT_DOUBLE_EQ(R().sound().effectsLevel(), 0);
    EXPECT_EQ(o.valueText(false), "0 %");
    EXPECT_EQ(R().sound().globalVolume(), 1);  // mute is another thing
}

TEST_F(OptionsTest, AKeyButtonTakesTheNextKeyAndRefusesOneInUse) {
    OptionsScreen& o = open();
    clickOn(o.keyButton(svc::KeyBindings::JUMP, 0));
    EXPECT_TRUE(o.waitingForKey());
    EXPECT_EQ(o.message(), "Press a key for Jump (Escape keeps Z)");
    key('K');
    EXPECT_FALSE(o.waitingForKey());
    EXPECT_EQ(keys().keys(svc::KeyBindings::JUMP)[0], 'K');
    EXPECT_EQ(o.keyButton(svc::KeyBindings::JUMP, 0).field().text(), "K");

    // K now jumps: the stone cannot have it, nor the menus' Return; the screen waits on.
    clickOn(o.keyButton(svc::KeyBindings::STONE, 0));
    key('K');
    EXPECT_EQ(o.message(), "K is already used for Jump; press another key (Escape keeps X)");
    key(rt::key::ENTER);
    EXPECT_EQ(o.message(), "Return cannot be used; press another key (Escape keeps X)");
    EXPECT_TRUE(o.waitingForKey());
    EXPECT_EQ(keys().keys(svc::KeyBindings::STONE)[0], 'X');
    key(rt::key::ESCAPE);  // keeps X, and does not close the screen
    EXPECT_FALSE(o.waitingForKey());
    EXPECT_EQ(intro().screenOver(), &o);
    EXPECT_EQ(keys().keys(svc::KeyBindings::STONE)[0], 'X');

    // Backspace clears a second key; the defaults come back whole.
    clickOn(o.keyButton(svc::KeyBindings::FIREBALL, 1));
    key(rt::key::BACKSPACE);
    EXPECT_EQ(keys().keys(svc::KeyBindings::FIREBALL)[1], 0);
    clickOn(o.defaultsButton());
    EXPECT_EQ(keys(), svc::KeyBindings());
    EXPECT_EQ(o.keyButton(svc::KeyBindings::JUMP, 0).field().text(), "Z");
}

TEST_F(OptionsTest, TheKeyboardAloneReachesAKeyButtonAndRebindsIt) {
    OptionsScreen& o = open();
    key(rt::key::ENTER);  // nothing focused: Return changes nothing here
    EXPECT_DOUBLE_EQ(R().sound().musicLevel(), 1);
    key(MenuFocus::TAB);
    EXPECT_EQ(o.focus().focused(), &o.volumeButton(true, false));
    for (int i = 0; i < 4; ++i) key(MenuFocus::TAB);  // past the volumes to Walk left
    EXPECT_EQ(o.focus().focused(), &o.keyButton(svc::KeyBindings::LEFT, 0));
    key(rt::key::ENTER);
    key('J');
    EXPECT_EQ(keys().keys(svc::KeyBindings::LEFT)[0], 'J');
    // The arrows still move the focus on the screen after Left was given away.
    key(rt::key::DOWN);
    EXPECT_EQ(o.focus().focused(), &o.keyButton(svc::KeyBindings::LEFT, 1));
}

TEST_F(OptionsTest, WithAWindowFullscreenAndItsSizeCanBeChanged) {
    FakeWindow w;
    svc::WindowControl::install(&w);
    OptionsScreen& o = open();
    ASSERT_NE(o.fullscreenButton(), nullptr);
    EXPECT_EQ(o.fullscreenButton()->field().text(), "Off");
    clickOn(*o.fullscreenButton());
    EXPECT_TRUE(w.full);
    EXPECT_EQ(o.fullscreenButton()->field().text(), "On");
    clickOn(*o.scaleButton(true));
    EXPECT_EQ(w.size, 3);
    EXPECT_FALSE(w.full);
    clickOn(*o.scaleButton(true));  // 4 does not fit
    EXPECT_EQ(w.size, 3);
    EXPECT_EQ(o.message(), "A larger window does not fit this screen");
    for (int i = 0; i < 4; ++i) clickOn(*o.scaleButton(false));
    EXPECT_EQ(w.size, 1);
}

}  // namespace
