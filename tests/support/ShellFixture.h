/*
 * Gives each test a fresh runtime, a temporary data folder and its own analytics tracker, and
 * gathers console output in `lines`. `SetUp` points the shared services at these and resets static
 * state such as the mute flag. `TearDown` detaches them before the members are destroyed, since
 * the sink and the services would otherwise refer to a fixture that is gone.
 */
#pragma once
// A fresh runtime, data folder, stores, analytics wrapper and console for every shell test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/TezrinGame.h"
#include "data/GameData.h"
#include "kit/Delayer.h"
#include "kit/analytics/GA.h"
#include "kit/game/Trans.h"
#include "platform/services/AnalyticsTracker.h"
#include "platform/services/DataPaths.h"
#include "platform/services/Services.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-shell-XXXXXX").string();
        // `mkdtemp` writes the final name over the X's in the string's own buffer, so `dir` can be
        // set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        svc::DataPaths::setDataDirOverride(dir);
        svc::Services::resetToDefaults();
        tracker = std::make_unique<svc::AnalyticsTracker>();
        tracker->setFileOutput(false);
        svc::Services::setAnalytics(tracker.get());
        svc::TraceConsole::setEnabled(true);
        svc::TraceConsole::setSink([this](std::string_view l) { lines.emplace_back(l); });
        GameData::clear();
        GA::resetForTests();
        Delayer::cleanUp();
        TezrinGame::mute = false;
        sound().define(TezrinGame::MENU_MUSIC, 30000);
    }
    void TearDown() override {
        Delayer::cleanUp();
        rt::Runtime::reset();
        svc::TraceConsole::resetSink();
        svc::DataPaths::setDataDirOverride({});
        svc::Services::setAnalytics(nullptr);
        // With an error code, a failed removal does not throw.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    rt::Runtime& R() { return rt::Runtime::get(); }
    // The cast holds only while the runtime's sound system is a NullSoundSystem.
    rt::NullSoundSystem& sound() { return static_cast<rt::NullSoundSystem&>(R().sound()); }
    void runMs(double ms) {
        double end = R().clock().now() + ms;
        while (R().clock().now() + 1e-9 < end) R().frame();
    }
    bool sawLine(const std::string& l) const {
        for (auto& x : lines)
            if (x == l) return true;
        return false;
    }

    std::unique_ptr<svc::AnalyticsTracker> tracker;
    std::filesystem::path dir;
    std::vector<std::string> lines;
};
