/*
 * Checks how PlayerSettings is saved to and loaded from settings.json, which shares a folder with
 * the progress file. Most tests write a file, by save() or by hand, call the static load() and
 * compare the result with a default object. Damage to the whole file costs all settings and moves
 * the file aside, while one bad value costs only that setting. The key bindings are judged as a
 * set, because two actions must not share a key.
 */
#include "ServiceTestDir.h"

#include "platform/services/LocalStore.h"
#include "platform/services/PlayerSettings.h"

namespace svc::testing {
namespace {

class PlayerSettingsTest : public ServiceTestDir {
protected:
    std::filesystem::path settingsFile() const { return app() / "settings.json"; }
};

TEST_F(PlayerSettingsTest, WhatWasSavedIsWhatTheNextRunReads) {
    PlayerSettings s;
    s.mute = true;
    s.scale = 3;
    s.fullscreen = true;
    s.musicVolume = 0.25;
    s.effectsVolume = 0.5;
    std::string error;
    ASSERT_TRUE(s.save(&error)) << error;
    EXPECT_EQ(PlayerSettings::load(), s);
    EXPECT_TRUE(lines.empty());
}

// Both kinds of file are written to show that neither save disturbs the other. The expected names
// are in sorted order, as namesIn returns them.
TEST_F(PlayerSettingsTest, LivesBesideTheProgressFileAndLeavesNoTemporaryBehind) {
    LocalStore(std::string(LocalStore::GAME_STORE_NAME)).set("totalScore", 5);
    PlayerSettings s;
    s.mute = true;
    ASSERT_TRUE(s.save());
    EXPECT_EQ(namesIn(app()), (std::vector<std::string>{"progress.json", "settings.json"}));
}

TEST_F(PlayerSettingsTest, NoFileMeansTheDefaultsAndNothingWritten) {
    EXPECT_EQ(PlayerSettings::load(), PlayerSettings{});
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    EXPECT_TRUE(lines.empty());
}

struct Damaged {
    const char* name;
    // A std::string because one case begins with a zero byte, which would end a plain C string at
    // once.
    std::string text;
};

class DamagedSettings : public PlayerSettingsTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedSettings, IsMovedAsideWithOneLineAndTheDefaultsApply) {
    writeFile(settingsFile(), GetParam().text);
    EXPECT_EQ(PlayerSettings::load(), PlayerSettings{});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings.json"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    auto names = namesIn(app());
    // settings.json is gone by now, so the single remaining name must be the copy set aside.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readFile(app() / names[0]), GetParam().text) << "the damaged file is kept as it was";

    // The next save starts a good file; the kept copy stays.
    PlayerSettings s;
    s.mute = true;
    ASSERT_TRUE(s.save());
    EXPECT_TRUE(PlayerSettings::load().mute);
    // The two names are the kept copy and the new settings.json. Loading the good file must not
    // set anything aside.
    EXPECT_EQ(namesIn(app()).size(), 2u);
}

// The binary text needs its explicit length of 10, three raw bytes and seven letters, because it
// starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettings,
                         ::testing::Values(Damaged{"Truncated", R"({"format": 1, "settings": {"mute": tr)"},
                                           Damaged{"NotAnObject", "[true, 2]"},
                                           Damaged{"SettingsNotAnObject", R"({"format": 1, "settings": "muted"})"},
                                           Damaged{"Binary", std::string("\x00\xff\x13garbage", 10)}),
                         [](const auto& p) { return std::string(p.param.name); });

// Text for mute, 40 for scale and 2.5 for musicVolume each fall back to that field's default:
// false, 0 and 1.0. The scale shows that a bad value is not pulled to the nearest allowed one.
TEST_F(PlayerSettingsTest, AnOddValueIsDroppedAloneAndTheOthersKept) {
    writeFile(settingsFile(), R"({"format": 1, "settings": {"mute": "yes", "scale": 40, "fullscreen": true,
                                  "musicVolume": 2.5, "effectsVolume": 0.3}})");
    PlayerSettings s = PlayerSettings::load();
    EXPECT_FALSE(s.mute);
    EXPECT_EQ(s.scale, 0);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_DOUBLE_EQ(s.musicVolume, 1.0);
    EXPECT_DOUBLE_EQ(s.effectsVolume, 0.3);
}

// save() reports a refusal through its return value and fills the caller's string. The string is
// optional, as other tests call save() without it.
TEST_F(PlayerSettingsTest, ASaveTheDeviceRefusesSaysSo) {
    blockDataFolder();
    PlayerSettings s;
    s.mute = true;
    std::string error;
    EXPECT_FALSE(s.save(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace svc::testing

namespace svc::testing {
namespace {

TEST_F(PlayerSettingsTest, TheKeysComeBackAsSavedAndASetThatDoesNotFitGivesTheDefaults) {
    PlayerSettings s;
    // The arguments are the action, the slot and the key code. One bind uses slot 0 and the other
    // slot 1, so both slots must survive the save.
    ASSERT_TRUE(s.keys.bind(svc::KeyBindings::JUMP, 0, 'K'));
    ASSERT_TRUE(s.keys.bind(svc::KeyBindings::SOUND, 1, 'N'));
    ASSERT_TRUE(s.save());
    EXPECT_EQ(PlayerSettings::load().keys, s.keys);

    // Z for both jump and stone: the keys go back to their defaults, the other settings stay.
    writeFile(PlayerSettings::filePath(), R"({"format": 1, "settings": {"mute": true,
        "keys": {"jump": [90, 65], "stone": [90, 83]}}})");
    // Drops earlier lines so that the count below covers this one load.
    lines.clear();
    PlayerSettings loaded = PlayerSettings::load();
    EXPECT_EQ(loaded.keys, svc::KeyBindings());
    // Rejecting the keys must not reject the rest of the file, unlike damage to the file as a
    // whole.
    EXPECT_TRUE(loaded.mute);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("default keys"), std::string::npos) << lines[0];
    // A missing action keeps its default; a malformed one is reported.
    writeFile(PlayerSettings::filePath(), R"({"format": 1, "settings": {"keys": {"pause": [80, 0]}}})");
    // 80 is the code of P. The file lists only pause, and the next check shows that jump still has
    // its default Z.
    EXPECT_EQ(PlayerSettings::load().keys.keys(svc::KeyBindings::PAUSE)[0], 80);
    EXPECT_EQ(PlayerSettings::load().keys.keys(svc::KeyBindings::JUMP)[0], 'Z');
    writeFile(PlayerSettings::filePath(), R"({"format": 1, "settings": {"keys": {"pause": "P"}}})");
    lines.clear();
    // The keys of pause are given as text instead of a list, which brings back the default keys
    // with one console line.
    EXPECT_EQ(PlayerSettings::load().keys, svc::KeyBindings());
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace svc::testing
