/*
 * Checks when calls to the GA wrapper reach the console and when they reach the tracker's list of
 * recent hits. The cases differ in the state set up first: not initialised, initialised, disabled,
 * or started from a workspace path. Each looks at both ends, the captured `lines` and the
 * `recent()` list of the tracker that the fixture installed.
 */
#include "platform/services/AnalyticsTracker.h"
#include "support/ShellFixture.h"

TEST_F(ShellTest, CallsBeforeInitWriteTheConsoleButSendNothing) {
    GA::trackPageview("/");
    EXPECT_EQ(lines, (std::vector<std::string>{"not inited yet", "trackPageview : /"}));
    EXPECT_TRUE(svc::Services::analytics().recent().empty());
}

TEST_F(ShellTest, EventLinesReadAsTheGameWritesThem) {
    GA::init(nullptr, "AB-12345678-1", "AS3");
    GA::trackEvent("game", "exit", "Desert", 1);
    GA::trackEvent("game", "score", "City", 1530);
    EXPECT_TRUE(sawLine("trackEvent : game | exit | Desert | 1"));
    EXPECT_TRUE(sawLine("trackEvent : game | score | City | 1530"));
    EXPECT_EQ(svc::Services::analytics().recent().size(), 2u);
}

TEST_F(ShellTest, DisableIsFinalAndSilencesEverything) {
    GA::init(nullptr, "AB-12345678-1", "AS3");
    GA::disable();
    GA::trackPageview("/level/Desert");
    GA::trackEvent("game", "settings", "mute", 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(svc::Services::analytics().recent().empty());
}

TEST_F(ShellTest, AWorkspaceRunWritesTheConsoleButSendsNothing) {
    // The environment variable and `programPath` belong to the whole process, so both are put back
    // before the expectations run.
    setenv("TEZRIN_WORKSPACE_PREFIX", "/home/dev/", 1);
    GA::programPath = "/home/dev/workspace/tezrin/build/tezrin";
    rt::Sprite main;
    GA::init(&main, "AB-12345678-1", "AS3");
    GA::trackPageview("/");
    unsetenv("TEZRIN_WORKSPACE_PREFIX");
    GA::programPath.clear();
    EXPECT_TRUE(sawLine("trackPageview : /"));
    EXPECT_TRUE(svc::Services::analytics().recent().empty());
}
