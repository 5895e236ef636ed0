#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/DataPaths.h"

namespace svc {
namespace {

class SavedEnv {
public:
    explicit SavedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedEnv() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const char* v) const {
        if (v)
            setenv(name_, v, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

struct RootCase {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    const char* root;
};

TEST(DataPaths, RootComesFromOverrideThenXdgThenHome) {
    SavedEnv xdg("XDG_DATA_HOME"), home("HOME");
    const RootCase cases[] = {
        {"/over", "/xdg", "/home/p", "/over"},
        {nullptr, "/xdg", "/home/p", "/xdg"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share"},
        {nullptr, "", "/home/p", "/home/p/.local/share"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share"},
    };
    for (const auto& c : cases) {
        DataPaths::setDataDirOverride(c.overrideDir ? c.overrideDir : "");
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(DataPaths::root(), std::filesystem::path(c.root)) << (c.xdg ? c.xdg : "(no xdg)");
        EXPECT_EQ(DataPaths::appFolder(), std::filesystem::path(c.root) / "com.orvantis.games.Tezrin");
    }
    DataPaths::setDataDirOverride({});
}

TEST(DataPaths, FolderCreationReportsFailureInsteadOfThrowing) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;

    DataPaths::setDataDirOverride(dir / "new" / "root");
    EXPECT_TRUE(DataPaths::ensureAppFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "root" / "com.orvantis.games.Tezrin"));

    {
        std::FILE* f = std::fopen((dir / "file").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    DataPaths::setDataDirOverride(dir / "file");
    std::string error;
    EXPECT_FALSE(DataPaths::ensureAppFolder(&error));
    EXPECT_NE(error.find("com.orvantis.games.Tezrin"), std::string::npos) << error;

    DataPaths::setDataDirOverride({});
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace svc
