/*
 * Checks which folders DataPaths picks for saves, settings, the log and pictures, and how old
 * files are moved to their new folders. What it picks depends on process-wide state: the XDG and
 * HOME environment variables and the data folder override. Tests therefore hold each variable they
 * change in a SavedEnv, which restores it on leaving scope, and clear the override by setting an
 * empty path. Tests that need real files work in a fresh mkdtemp folder and delete it at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/services/DataPaths.h"

namespace svc {
namespace {

// Restores the variable in its destructor, so a test may change it freely, even when an ASSERT
// returns early. The environment belongs to the whole process, so tests using this must not run on
// parallel threads.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        // An unset variable leaves value_ empty, which is not the same as a variable set to "".
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null removes the variable, while "" leaves it set but empty; the case tables use both.
    void set(const char* v) const {
        if (v)
            setenv(name_, v, 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> value_;
};

// The first three fields are inputs, where null means not given, and root is the expected answer.
struct RootCase {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    const char* root;
};

TEST(DataPaths, RootComesFromOverrideThenXdgThenHome) {
    SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
    // An empty or relative XDG_DATA_HOME counts as unset: "relative/xdg" with HOME /home/p gives
    // /home/p/.local/share.
    const RootCase cases[] = {
        {"/over", "/xdg", "/home/p", "/over"},
        {nullptr, "/xdg", "/home/p", "/xdg"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share"},
        {nullptr, "", "/home/p", "/home/p/.local/share"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share"},
    };
    for (const auto& c : cases) {
        // Set again for every row, so that "/over" from the first row does not decide the later
        // ones. Null becomes "" because neither a path nor a string can be built from a null
        // pointer.
        DataPaths::setDataDirOverride(c.overrideDir ? c.overrideDir : "");
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(DataPaths::root(), std::filesystem::path(c.root)) << (c.xdg ? c.xdg : "(no xdg)");
        EXPECT_EQ(DataPaths::appFolder(), std::filesystem::path(c.root) / "com.orvantis.games.Tezrin");
    }
    // SavedEnv does not cover the override, which would otherwise carry over into the next test of
    // the same process.
    DataPaths::setDataDirOverride({});
}

TEST(DataPaths, FolderCreationReportsFailureInsteadOfThrowing) {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir may only
    // be taken from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;

    // Neither "new" nor "root" exists yet, so the whole chain of parents has to be created.
    DataPaths::setDataDirOverride(dir / "new" / "root");
    EXPECT_TRUE(DataPaths::ensureAppFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "root" / "com.orvantis.games.Tezrin"));

    {
        std::FILE* f = std::fopen((dir / "file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // A regular file as the root makes creating a folder below it fail for every user, which
    // removing write permission would not do for root.
    DataPaths::setDataDirOverride(dir / "file");
    std::string error;
    EXPECT_FALSE(DataPaths::ensureAppFolder(&error));
    EXPECT_NE(error.find("com.orvantis.games.Tezrin"), std::string::npos) << error;

    DataPaths::setDataDirOverride({});
    std::filesystem::remove_all(dir);
}

TEST(DataPaths, SettingsAndTheLogHaveTheirOwnXdgHomesUnlessAFolderIsGiven) {
    SavedEnv config("XDG_CONFIG_HOME"), state("XDG_STATE_HOME"), home("HOME");
    struct Case {
        const char* overrideDir;
        const char* config;
        const char* state;
        const char* configFolder;
        const char* stateFolder;
    };
    const Case cases[] = {
        {nullptr, "/cfg", "/st", "/cfg/tezrin", "/st/tezrin"},
        {nullptr, nullptr, nullptr, "/home/p/.config/tezrin", "/home/p/.local/state/tezrin"},
        {nullptr, "rel", "", "/home/p/.config/tezrin", "/home/p/.local/state/tezrin"},
        // One folder for the whole run: everything beside the saves.
        {"/over", "/cfg", "/st", "/over/com.orvantis.games.Tezrin", "/over/com.orvantis.games.Tezrin"},
    };
    // Fixed for all rows, as the second and third fall back to folders under HOME.
    home.set("/home/p");
    for (const auto& c : cases) {
        DataPaths::setDataDirOverride(c.overrideDir ? c.overrideDir : "");
        config.set(c.config);
        state.set(c.state);
        EXPECT_EQ(DataPaths::configFolder(), std::filesystem::path(c.configFolder)) << (c.config ? c.config : "-");
        EXPECT_EQ(DataPaths::stateFolder(), std::filesystem::path(c.stateFolder)) << (c.state ? c.state : "-");
    }
    DataPaths::setDataDirOverride({});
}

TEST(DataPaths, FilesFromTheOldPlaceMoveOverOnceAndNothingIsLost) {
    SavedEnv data("XDG_DATA_HOME"), config("XDG_CONFIG_HOME"), state("XDG_STATE_HOME");
    std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-move-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    data.set((dir / "data").c_str());
    config.set((dir / "config").c_str());
    state.set((dir / "state").c_str());
    DataPaths::setDataDirOverride({});
    // Creates the parent folders first, since ofstream does not. The temporary stream closes at
    // the end of its statement, so the text is written out before DataPaths looks.
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    };
    // A missing file reads as an empty string, so comparing with non-empty text also proves the
    // file exists.
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto old = dir / "data" / "com.orvantis.games.Tezrin";
    write(old / "settings.json", R"({"format": 1, "settings": {"mute": true}})");
    write(old / "analytics.jsonl", "{\"seq\":1}\n{\"seq\":2}\n");
    write(old / "progress.json", R"({"format": 1, "progress": {}})");

    EXPECT_TRUE(DataPaths::moveOldFiles().empty());
    EXPECT_EQ(read(dir / "config" / "tezrin" / "settings.json"), R"({"format": 1, "settings": {"mute": true}})");
    EXPECT_EQ(read(dir / "state" / "tezrin" / "analytics.jsonl"), "{\"seq\":1}\n{\"seq\":2}\n");
    EXPECT_FALSE(std::filesystem::exists(old / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(old / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(old / "progress.json"));  // the saves stay where they are

    // An old file turning up again after the move does not overwrite the newer one, nor is it lost.
    write(old / "settings.json", "older");
    // Leaving the old file in place here is not reported as a problem.
    EXPECT_TRUE(DataPaths::moveOldFiles().empty());
    EXPECT_EQ(read(old / "settings.json"), "older");
    EXPECT_EQ(read(dir / "config" / "tezrin" / "settings.json"), R"({"format": 1, "settings": {"mute": true}})");

    // A new place that cannot be made: the file stays, and the console says so.
    std::filesystem::remove(old / "settings.json");
    std::filesystem::remove_all(dir / "state");
    write(dir / "state", "a file where the folder should be");
    write(old / "analytics.jsonl", "kept");
    auto problems = DataPaths::moveOldFiles();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("stays where it is"), std::string::npos) << problems[0];
    EXPECT_EQ(read(old / "analytics.jsonl"), "kept");

    // With a folder given for the run nothing moves.
    write(old / "settings.json", "given");
    // This override makes the old folder the app folder of the run. analytics.jsonl is still there
    // and its new place still blocked, so an attempted move would report a problem again; the
    // empty list shows none was tried.
    DataPaths::setDataDirOverride(dir / "data");
    EXPECT_TRUE(DataPaths::moveOldFiles().empty());
    EXPECT_EQ(read(old / "settings.json"), "given");
    DataPaths::setDataDirOverride({});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace svc

namespace svc {
namespace {

TEST(DataPaths, PicturesGoWhereTheDesktopKeepsThemElseBesideTheSaves) {
    SavedEnv pictures("XDG_PICTURES_DIR"), config("XDG_CONFIG_HOME"), home("HOME");
    std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-pics-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    home.set("/home/p");
    // user-dirs.dirs is looked up in XDG_CONFIG_HOME, so the test can write its own.
    config.set(dir.c_str());
    DataPaths::setDataDirOverride({});
    pictures.set("/pics");
    EXPECT_EQ(DataPaths::picturesFolder(), std::filesystem::path("/pics"));
    // Unset, so that the next answers have to come from user-dirs.dirs.
    pictures.set(nullptr);
    // The comment and the desktop entry must be skipped, and $HOME expanded: "$HOME/Bilder"
    // becomes /home/p/Bilder.
    std::ofstream(dir / "user-dirs.dirs") << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                             "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(DataPaths::picturesFolder(), std::filesystem::path("/home/p/Bilder"));
    // Opening the stream truncates the file, leaving this one absolute path. The changed answer
    // shows that the file is read again on each call.
    std::ofstream(dir / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";
    EXPECT_EQ(DataPaths::picturesFolder(), std::filesystem::path("/srv/shots"));
    std::filesystem::remove(dir / "user-dirs.dirs");
    EXPECT_EQ(DataPaths::picturesFolder(), DataPaths::appFolder());

    // Names by the local time, never over an earlier picture.
    const std::time_t when = 1714564800;
    const auto first = DataPaths::screenshotFile(dir, when);
    EXPECT_EQ(first.parent_path(), dir);
    // Only the start of the name is compared, because the rest depends on the time zone of the
    // machine.
    EXPECT_EQ(first.filename().string().rfind("tezrin-20", 0), 0u) << first;
    // The file has to exist before the second call, which gets the same time and must then put
    // "-2" before the extension.
    std::ofstream(first) << "taken";
    const auto second = DataPaths::screenshotFile(dir, when);
    EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.png");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace svc
