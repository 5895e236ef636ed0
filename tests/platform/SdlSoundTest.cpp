#include <SDL_mixer.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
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

namespace plat::testing {
namespace {

// 16-bit mono PCM of a steady tone at `amplitude`, so that the level heard is its peak.
void writeTone(const fs::path& path, int rate, int frames, int amplitude) {
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t data = std::uint32_t(frames) * 2;
    o.write("RIFF", 4);
    u32(36 + data);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(data);
    for (int i = 0; i < frames; ++i) {
        const auto s = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * 441.0 * i / rate)));
        o.write(reinterpret_cast<const char*>(&s), 2);
    }
}

// The loudest sample the mixer has sent to the device since the last reset.
std::atomic<int> g_peak{0};
void notePeak(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    int peak = g_peak.load();
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    g_peak.store(peak);
}

// Plays `name` alone and returns the peak of what was mixed once it has been playing a while.
int mixedPeak(SdlSound& snd, const std::string& name) {
    auto ch = snd.play(name, 0, INT_MAX, 1, 0);
    if (!ch) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    g_peak.store(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const int peak = g_peak.load();
    ch->stop();
    return peak;
}

TEST_F(SdlSoundTest, ThePlayersMusicAndSoundLevelsScaleWhatIsMixed) {
    std::string why;
    auto snd = SdlSound::open(&why);
    if (!snd) GTEST_SKIP() << why;
    writeTone(dir / "snd" / "tone.wav", 22050, 22050 * 2, 16000);
    writeTone(dir / "music" / "song.wav", 22050, 22050 * 2, 16000);
    ASSERT_TRUE(snd->load("tone", (dir / "snd" / "tone.wav").string(), &why)) << why;
    ASSERT_TRUE(snd->load("song", (dir / "music" / "song.wav").string(), &why)) << why;
    Mix_SetPostMix(notePeak, nullptr);

    struct Case {
        const char* sound;
        double music, effects;
        double expected;  // of the peak at full levels
    };
    const Case cases[] = {
        {"tone", 1, 0.25, 0.25},  // the sound level scales sounds...
        {"tone", 0.25, 1, 1},  // ...and the music level does not touch them
        {"song", 0.25, 1, 0.25},  // the music level scales music...
        {"song", 1, 0.5, 1},  // ...and the sound level does not
        {"song", 0, 1, 0},
    };
    for (const char* name : {"tone", "song"}) {
        snd->setPlayerLevels(1, 1);
        const int full = mixedPeak(*snd, name);
        ASSERT_GT(full, 10000) << name << ": nothing mixed at full level";
        for (const Case& c : cases) {
            if (std::string(c.sound) != name) continue;
            snd->setPlayerLevels(c.music, c.effects);
            const int peak = mixedPeak(*snd, name);
            EXPECT_NEAR(double(peak) / full, c.expected, 0.02)
                << name << " at music " << c.music << ", sound " << c.effects << ": " << peak << " of " << full;
        }
    }

    // A change reaches a sound already playing, on top of the game's own volume for it.
    snd->setPlayerLevels(1, 1);
    auto ch = snd->play("tone", 0, INT_MAX, 0.5, 0);
    ASSERT_TRUE(ch);
    const int idx = playingChannel();
    ASSERT_GE(idx, 0);
    EXPECT_EQ(Mix_Volume(idx, -1), MIX_MAX_VOLUME / 2);
    snd->setPlayerLevels(1, 0.5);
    EXPECT_EQ(Mix_Volume(idx, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(ch->volume(), 0.5);  // the game's own value is left alone
    ch->stop();
    Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
}  // namespace plat::testing
