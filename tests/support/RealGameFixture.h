#pragma once
// The whole game on the headless platform with the built assets and a data folder of its own, for
// tests that play it as the window does; skipped when the assets were not built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controller/TezrinGame.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "runtime/Runtime.h"

// The headless platform over the built assets, every one loaded; none (and why) when they are not.
inline std::unique_ptr<plat::Platform> headlessWithBuiltAssets(std::string& err) {
    plat::PlatformOptions o;
    o.headless = true;
    o.assetDir = TEZRIN_ASSET_DIR;
    auto platform = plat::Platform::create(o, &err);
    if (!platform || !platform->init(&err) || !platform->loader().loadAll()) return nullptr;
    return platform;
}

class RealGameTest : public ::testing::Test {
protected:
    // `tag` names the test's data folder, one per process.
    explicit RealGameTest(const std::string& tag) : tag_(tag) {}
    void SetUp() override {
        rt::Runtime::reset();
        dataDir = std::filesystem::temp_directory_path() / ("tezrin-" + tag_ + "-" + std::to_string(::getpid()));
        svc::DataPaths::setDataDirOverride(dataDir);
        std::string err;
        platform = headlessWithBuiltAssets(err);
        if (!platform) GTEST_SKIP() << "no built assets: " << err;
    }
    void TearDown() override {
        game.reset();
        rt::Runtime::reset();
        platform.reset();
        svc::DataPaths::setDataDirOverride({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<TezrinGame> game;

private:
    std::string tag_;
};
