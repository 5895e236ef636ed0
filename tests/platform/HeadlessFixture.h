/*
 * Gives each test its own folder under the system's temporary directory and resets the global
 * runtime before and after it. A test writes its files into dir, calls start(), fills the stage,
 * then renders and reads pixels back. SetUp() does not start the platform, so files can be in
 * place first; until start() has run, platform is null and frame() must not be called.
 */
#pragma once
// A fresh runtime and a headless platform over a temporary asset folder per test, plus small
// writers for fixture pictures and sounds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "runtime/Runtime.h"

namespace plat::testing {

namespace fs = std::filesystem;

// Needs at least w * h pixels, row by row from the top. A failed ASSERT leaves only this helper,
// and the calling test runs on.
inline void writePng(const fs::path& path, int w, int h, const std::vector<std::uint32_t>& argb) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // The surface may pad its rows, so its index steps by pitch, which is in bytes, divided by 4,
    // while argb steps by w.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = argb[size_t(y * w + x)];
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// 16-bit mono PCM of `frames` silent samples.
inline void writeWav(const fs::path& path, int rate, int frames) {
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    // Numbers go out in the machine's byte order, which is the one WAV wants on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t data = std::uint32_t(frames) * 2;
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte start: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's head make 36. With 100 frames, data is 200 and this is 236.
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
    std::vector<char> zeros(data, 0);
    o.write(zeros.data(), std::streamsize(zeros.size()));
}

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string and the final name
        // is read back from it.
        std::string pattern = (fs::temp_directory_path() / "tezrin-plat-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        rt::Runtime::reset();
    }
    void TearDown() override {
        // The platform goes first, so it is not left running over a runtime that has been reset.
        platform.reset();
        rt::Runtime::reset();
        // With an error code, remove_all reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Starts the platform over `assets` (the temp folder unless given).
    void start(const std::string& assets = {}) {
        PlatformOptions o;
        o.headless = true;
        o.assetDir = assets.empty() ? dir.string() : assets;
        std::string err;
        auto p = Platform::create(o, &err);
        ASSERT_TRUE(p) << err;
        // The cast is unchecked and rests on o.headless having been set above.
        platform.reset(static_cast<HeadlessPlatform*>(p.release()));
        ASSERT_TRUE(platform->init(&err)) << err;
    }
    rt::Stage& stage() { return rt::Runtime::get().stage(); }
    // Each call renders a new frame, which counts for tests that watch the renderer's counters.
    // The alpha byte is masked off.
    std::uint32_t frame(int x, int y) {
        platform->render();
        return platform->pixel(x, y) & 0xFFFFFF;
    }

    fs::path dir;
    std::unique_ptr<HeadlessPlatform> platform;
};

}  // namespace plat::testing
