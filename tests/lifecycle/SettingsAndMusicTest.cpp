// What the player's settings send to the analytics tracker from inside a real level (pause,
// resume, the sound by M and by the panel's button), and the level music's 2 s fade-in each time
// play comes back.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/analytics/GA.h"
#include "lifecycle/LifecycleFixture.h"
#include "platform/services/AnalyticsTracker.h"
#include "platform/services/Services.h"
#include "runtime/Sound.h"

namespace lifetest {
namespace {

class LevelSettingsTest : public LifecycleTest {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        tracker = std::make_unique<svc::AnalyticsTracker>();
        tracker->setFileOutput(false);
        svc::Services::setAnalytics(tracker.get());
        GA::resetForTests();
        GA::init(nullptr, "AB-12345678-1", "AS3");
    }
    void TearDown() override {
        LifecycleTest::TearDown();
        GA::resetForTests();
        svc::Services::setAnalytics(nullptr);
        tracker.reset();
    }
    // The settings events the tracker holds, as "action label".
    std::vector<std::string> settings() const {
        std::vector<std::string> r;
        for (const auto& h : tracker->recent())
            if (h.type == "event" && h.category == "game" && h.action == "settings") r.push_back(h.label);
        return r;
    }
    // The small fixture has no pictures to hit: the button is pressed where its press arrives.
    void pressSoundButton() { panel().soundButton().dispatch(rt::ev::MOUSE_DOWN); }
    std::unique_ptr<svc::AnalyticsTracker> tracker;
};

struct SettingsCase {
    const char* name;
    std::vector<int> keys;  // pressed in turn; 0 is a press of the panel's sound button
    std::vector<std::string> events;
};
class SettingsEventsTest : public LevelSettingsTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsEventsTest, EachSettingSendsItsOwnEvent) {
    const SettingsCase& c = GetParam();
    playing();
    ASSERT_TRUE(settings().empty());
    for (int k : c.keys) {
        if (k)
            key(k);
        else
            pressSoundButton();
        runMs(100);
    }
    EXPECT_EQ(settings(), c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsEventsTest,
    ::testing::Values(SettingsCase{"Pause", {rt::key::SPACE}, {"pause"}},
                      SettingsCase{"PauseThenResume", {rt::key::SPACE, rt::key::SPACE}, {"pause", "resume"}},
                      SettingsCase{"MuteByM", {rt::key::M}, {"mute"}},
                      SettingsCase{"MuteAndUnmuteByM", {rt::key::M, rt::key::M}, {"mute", "unmute"}},
                      SettingsCase{"MuteByTheButtonThenM", {0, rt::key::M}, {"mute", "unmute"}}),
    [](const auto& p) { return std::string(p.param.name); });

// The level music starts again from its offset at volume 0 and reaches its volume 2 s later.
enum class Pause { PauseBox, Note };
class MusicFadeTest : public LifecycleTest, public ::testing::WithParamInterface<Pause> {
protected:
    static constexpr const char* TRACK = "music_test_level";
    static constexpr double OFFSET = 1500, VOLUME = 0.4;
    MainGame& playingWithMusic() {
        static_cast<rt::NullSoundSystem&>(R().sound()).define(TRACK, 60000);
        make(1200, 700);
        level->settings().bgSnd = TRACK;
        level->settings().bgSndOffset = OFFSET;
        level->settings().bgSndVol = VOLUME;
        attach();
        level->door()->dispatch(DoorBase::DOOR_READY, true);
        runMs(3000);
        return *level;
    }
};

TEST_P(MusicFadeTest, TheMusicFadesInOverTwoSecondsWhenPlayComesBack) {
    MainGame& G = playingWithMusic();
    const auto& music = G.lifecycle().music();
    ASSERT_NE(music.channel(), nullptr);
    EXPECT_DOUBLE_EQ(music.channel()->volume(), VOLUME);
    if (GetParam() == Pause::PauseBox)
        key(rt::key::SPACE);
    else
        G.lifecycle().showHelp("A sign", "Read me");
    runMs(1500);  // faded out and let go
    EXPECT_EQ(music.channel(), nullptr);

    key(rt::key::SPACE);  // closes the box or the note alike
    ASSERT_EQ(state(), L::PLAYING);
    const auto channel = music.channel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->soundName(), TRACK);
    EXPECT_NEAR(channel->position(), OFFSET, 50);  // from the track's own start point again
    EXPECT_LT(channel->volume(), 0.1 * VOLUME);
    runMs(1000);
    EXPECT_GT(channel->volume(), 0.1 * VOLUME);
    EXPECT_LT(channel->volume(), VOLUME);  // still rising half way through
    runMs(1100);
    EXPECT_DOUBLE_EQ(channel->volume(), VOLUME);
    EXPECT_EQ(music.channel(), channel);
}

INSTANTIATE_TEST_SUITE_P(Resumes, MusicFadeTest, ::testing::Values(Pause::PauseBox, Pause::Note), [](const auto& p) {
    return std::string(p.param == Pause::PauseBox ? "PauseBox" : "ClosedNote");
});

}  // namespace
}  // namespace lifetest
