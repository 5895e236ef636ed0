/*
 * Checks whole-file replacement, setting a damaged file aside under a dated name, and reads that
 * tell a missing file from one that can't be read. The tests inspect the folder as well as the
 * text, since a leftover temporary file would show only there.
 */
#include "ServiceTestDir.h"

#include <ctime>
#include <set>

#include "platform/services/AtomicFile.h"

namespace svc::testing {
namespace {

using AtomicFileTest = ServiceTestDir;

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndCreatesTheFolder) {
    const auto file = dir / "a" / "b" / "data.json";
    ASSERT_TRUE(AtomicFile::write(file, "a long first text"));
    // Shorter than the first text, so any tail left from the old content would show.
    ASSERT_TRUE(AtomicFile::write(file, "short"));
    EXPECT_EQ(readFile(file), "short");
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"data.json"});
}

TEST_F(AtomicFileTest, AFailedWriteLeavesNoTemporaryFile) {
    // A folder with content sits under the target name: the final rename fails.
    const auto file = dir / "data.json";
    // Writing a file below it turns data.json into a non-empty folder, which a file can't be
    // renamed onto.
    writeFile(file / "keep", "x");
    std::string error;
    EXPECT_FALSE(AtomicFile::write(file, "text", &error));
    EXPECT_NE(error.find("data.json"), std::string::npos) << error;
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"data.json"});
    EXPECT_EQ(readFile(file / "keep"), "x");
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCopy) {
    const auto file = dir / "progress.json";
    // Occupy the dated names of the next few seconds so the move must count on.
    std::set<std::string> taken;
    // Five names, for now to now + 4 seconds, leave room for the clock to tick before moveAside()
    // picks its own stamp.
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 5; ++s) {
        std::time_t t = now + s;
        std::tm local{};
        // The stamps must be in local time and in this exact format to collide with the names
        // moveAside() makes.
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string name = "progress.json.corrupt-" + std::string(stamp);
        writeFile(dir / name, "older " + std::to_string(s));
        taken.insert(name);
    }
    writeFile(file, "damaged");

    auto moved = AtomicFile::moveAside(file);
    ASSERT_TRUE(moved.has_value());
    const std::string name = moved->filename().string();
    EXPECT_EQ(taken.count(name), 0u);
    // The dated name was taken, so a counter starting at 2 is added to it.
    EXPECT_EQ(name.substr(name.size() - 2), "-2");
    EXPECT_EQ(readFile(*moved), "damaged");
    EXPECT_FALSE(std::filesystem::exists(file));
    int s = 0;
    // The set sorts by name, and fixed-width stamps sort by time, so the s-th name holds "older
    // s".
    for (const auto& older : taken) EXPECT_EQ(readFile(dir / older), "older " + std::to_string(s++));
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
    EXPECT_EQ(AtomicFile::read(dir / "none").status, AtomicFile::ReadStatus::Missing);
    std::filesystem::create_directories(dir / "folder");
    auto result = AtomicFile::read(dir / "folder");
    EXPECT_EQ(result.status, AtomicFile::ReadStatus::Failed);
    EXPECT_FALSE(result.error.empty());
    // The length is given because a plain C string would end at the zero byte and lose the "b".
    writeFile(dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(AtomicFile::read(dir / "f").text, std::string("a\0b", 3));
}

}  // namespace
}  // namespace svc::testing
