#include <SDL_mixer.h>

#include <climits>
#include <thread>

#include "HeadlessFixture.h"
#include "platform/sdl/SdlSound.h"

namespace plat::testing {
namespace {

int playingChannel() {
    for (int i = 0; i < SdlSound::CHANNELS; ++i)
        if (Mix_Playing(i)) return i;
    return -1;
}

class SdlSoundTest : public HeadlessFixture {};

TEST_F(SdlSoundTest, VolumesOffsetsAndCompletion) {
    std::string why;
    auto snd = SdlSound::open(&why);
    if (!snd) GTEST_SKIP() << why;
    writeWav(dir / "long.wav", 22050, 22050 * 5);
    writeWav(dir / "blip.wav", 22050, 1100);  // 50 ms
    ASSERT_TRUE(snd->load("long", (dir / "long.wav").string(), &why)) << why;
    ASSERT_TRUE(snd->load("blip", (dir / "blip.wav").string(), &why)) << why;
    EXPECT_NEAR(snd->lengthMs("long"), 5000, 1);
    EXPECT_FALSE(snd->load("none", (dir / "missing.wav").string(), &why));

    // Volume scales with the global volume, at any time.
    snd->setGlobalVolume(0.5);
    auto ch = snd->play("long", 1000, INT_MAX, 0.5, 3);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->pan(), 1);
    int idx = playingChannel();
    ASSERT_GE(idx, 0);
    EXPECT_EQ(Mix_Volume(idx, -1), MIX_MAX_VOLUME / 4);
    ch->setVolume(1);
    EXPECT_EQ(Mix_Volume(idx, -1), MIX_MAX_VOLUME / 2);
    snd->setGlobalVolume(0);
    EXPECT_EQ(Mix_Volume(idx, -1), 0);
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(playingChannel(), -1);

    // An offset past the end plays nothing.
    EXPECT_FALSE(snd->play("long", 6000, 1, 1, 0));
    EXPECT_FALSE(snd->play("nothing", 0, 1, 1, 0));

    // A finished sound reports once, from update() on the game's thread.
    auto blip = snd->play("blip", 0, 1, 1, 0);
    ASSERT_TRUE(blip);
    int completes = 0;
    blip->on(rt::ev::SOUND_COMPLETE, [&](rt::Event&) { ++completes; });
    for (int i = 0; i < 300 && completes == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        snd->update();
    }
    snd->update();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(blip->playing());
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

TEST_F(SdlSoundTest, MusicIsCheckedAtLoadAndDecodedWhenItFirstPlays) {
    std::string why;
    auto snd = SdlSound::open(&why);
    if (!snd) GTEST_SKIP() << why;
    std::filesystem::create_directories(dir / "music");
    writeWav(dir / "music" / "track.wav", 22050, 22050 * 3);
    ASSERT_TRUE(snd->load("track", (dir / "music" / "track.wav").string(), &why)) << why;
    EXPECT_NEAR(snd->lengthMs("track"), 3000, 1);  // known before any decoding
    // A broken track stops the start-up, as any broken asset does.
    std::ofstream(dir / "music" / "broken.wav") << "RIFF, but no";
    EXPECT_FALSE(snd->load("broken", (dir / "music" / "broken.wav").string(), &why));
    auto ch = snd->play("track", 50, INT_MAX, 1, 0);
    ASSERT_TRUE(ch);
    EXPECT_GE(playingChannel(), 0);
    ch->stop();
}

}  // namespace
}  // namespace plat::testing
