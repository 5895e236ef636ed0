/*
 * Drives app::SettingsKeeper through sequences of update(mute, fullscreen, scale) and compares its
 * saved() copy with what PlayerSettings::load() reads back. The first update sets a baseline and
 * writes nothing; a later one saves when a value differs from what came before. Volumes are not
 * arguments: they reach the keeper through the shared Runtime's sound, so the volume test resets
 * Runtime on both sides.
 */
#include "services/ServiceTestDir.h"

#include "app/SettingsKeeper.h"
#include "runtime/Runtime.h"

namespace {

using svc::PlayerSettings;

class SettingsKeeperTest : public svc::testing::ServiceTestDir {
protected:
    bool fileWritten() const { return std::filesystem::exists(PlayerSettings::filePath()); }
};

TEST_F(SettingsKeeperTest, HowARunStartsIsNotAChoiceAndIsNotWritten) {
    app::SettingsKeeper k(PlayerSettings{});
    k.update(true, true, 4);  // --mute --fullscreen on the command line
    // The values differ from the default settings the keeper was given, so comparing against those
    // instead of the first update would write a file here.
    k.update(true, true, 4);
    EXPECT_FALSE(fileWritten());
}

TEST_F(SettingsKeeperTest, EachChangeDuringTheRunIsSavedAtOnce) {
    struct Step {
        bool mute, fullscreen;
        int scale;
        PlayerSettings expected;
    };
    auto settings = [](bool mute, int scale, bool fullscreen) {
        PlayerSettings s;
        s.mute = mute;
        s.scale = scale;
        s.fullscreen = fullscreen;
        return s;
    };
    // The window size of 2 at the start is never stored, so scale stays 0 until the window changes
    // to 3. The 6 seen in fullscreen leaves that 3 in place.
    const Step steps[] = {
        {false, false, 2, settings(false, 0, false)},  // the start: nothing to save
        {true, false, 2, settings(true, 0, false)},  // M
        {true, false, 3, settings(true, 3, false)},  // the window made larger
        {true, true, 6, settings(true, 3, true)},  // F11: the fullscreen size is no window size
        {true, false, 3, settings(true, 3, false)},  // F11 back
        {false, false, 3, settings(false, 3, false)},  // M again
    };
    app::SettingsKeeper k(PlayerSettings{});
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        k.update(steps[i].mute, steps[i].fullscreen, steps[i].scale);
        EXPECT_EQ(k.saved(), steps[i].expected) << "step " << i;
        if (i == 0) {
            EXPECT_FALSE(fileWritten());
        } else {
            // Reading from disk after each step catches a change that was kept in memory alone.
            EXPECT_EQ(PlayerSettings::load(), steps[i].expected) << "step " << i;
        }
    }
}

TEST_F(SettingsKeeperTest, TheVolumesSetDuringTheRunAreSavedAndTheStartingOnesAreNot) {
    rt::Runtime::reset();
    PlayerSettings start;
    start.musicVolume = 0.3;
    rt::Runtime::get().sound().setPlayerLevels(0.3, 1);  // as the shell applies them at start
    app::SettingsKeeper k(start);
    k.update(false, false, 1);
    k.update(false, false, 1);
    EXPECT_FALSE(fileWritten());
    rt::Runtime::get().sound().setPlayerLevels(0.3, 0.6);  // the options screen's sound slider
    k.update(false, false, 1);
    EXPECT_DOUBLE_EQ(PlayerSettings::load().effectsVolume, 0.6);
    EXPECT_DOUBLE_EQ(PlayerSettings::load().musicVolume, 0.3);
    rt::Runtime::get().sound().setPlayerLevels(0.9, 0.6);
    k.update(false, false, 1);
    EXPECT_DOUBLE_EQ(PlayerSettings::load().musicVolume, 0.9);
    // Keeps the 0.9 and 0.6 levels from leaking into later tests in the same process.
    rt::Runtime::reset();
}

TEST_F(SettingsKeeperTest, AWindowlessRunNeverWritesAWindowSize) {
    PlayerSettings start;
    start.scale = 2;
    app::SettingsKeeper k(start);
    k.update(false, false, 0);
    // The mute change forces a save while the scale is 0, so the stored 2 must survive a real
    // write.
    k.update(true, false, 0);
    EXPECT_EQ(PlayerSettings::load().scale, 2);
    EXPECT_TRUE(PlayerSettings::load().mute);
}

TEST_F(SettingsKeeperTest, ARefusedSaveIsReportedOnceAndTheRunGoesOn) {
    blockDataFolder();
    app::SettingsKeeper k(PlayerSettings{});
    k.update(false, false, 1);
    k.update(true, false, 1);
    k.update(false, false, 1);
    // Two changes follow the baseline, yet one report is allowed. The assertion also stops the
    // test before lines[0] is read from an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings not saved"), std::string::npos) << lines[0];
    EXPECT_FALSE(k.saved().mute);
}

}  // namespace
