// Every data file against the files an attacker or bad luck leaves in its place: deep nesting,
// byte-order marks, values JSON refuses, text that is not UTF-8, cut-off and padded tails, trailing
// text, comments, two objects, 100 MB, a FIFO, a folder, a link. For each: the game reads it without
// crashing or waiting, keeps every value whose text is complete, keeps the damaged bytes aside,
// and its next save reads back.
#include "ServiceTestDir.h"

#include <functional>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/services/LenientJson.h"
#include "platform/services/Leaderboard.h"
#include "platform/services/LocalStore.h"
#include "platform/services/PlayerSettings.h"

namespace svc::testing {
namespace {

constexpr const char* GAME = "com.orvantis.games.Tezrin";
// The file's own braces, around values nested at most as deep as the reader takes.
constexpr int kDeepestFile = LenientJson::MAX_DEPTH + 1;

// One data file: its text is head + members + tail, where members are the good values the
// hostile text must not cost.
struct DataFile {
    const char* name;
    const char* fileName;
    std::string head, members, tail;
    std::string badKey;  // the key a hostile value goes under, beside the good members
    std::size_t cap;
    std::function<bool()> readsTheGoodValues;
    // A new value saved, then read by a fresh reader (with the good values, when they were kept).
    std::function<bool(bool withGoodValues)> savesAndReadsBack;
    std::function<bool()> savesNothingButKeepsForTheRun;  // the file left alone: the new value lives in memory
};

std::vector<DataFile> dataFiles() {
    std::vector<DataFile> files;
    files.push_back({"Progress", "progress.json", R"({"format": 1, "progress": {)",
                     R"("CityScore": 70, "DesertScore": 340)", "}}", "ForestScore", LocalStore::MAX_FILE_BYTES,
                     [] {
                         LocalStore s(GAME);
                         return s.get("CityScore") == 70 && s.get("DesertScore") == 340;
                     },
                     [](bool withGood) {
                         if (!LocalStore(GAME).set("CastleScore", 9)) return false;
                         LocalStore again(GAME);
                         return again.get("CastleScore") == 9 && (!withGood || again.get("CityScore") == 70);
                     },
                     [] {
                         LocalStore s(GAME);
                         return !s.set("CastleScore", 9) && s.get("CastleScore") == 9;
                     }});
    files.push_back({"Settings", "settings.json", R"({"format": 1, "settings": {)",
                     R"("mute": true, "scale": 3, "musicVolume": 0.25, "effectsVolume": 0.5)", "}}", "fullscreen",
                     PlayerSettings::MAX_FILE_BYTES,
                     [] {
                         auto s = PlayerSettings::load();
                         return s.mute && s.scale == 3 && s.musicVolume == 0.25 && s.effectsVolume == 0.5;
                     },
                     [](bool withGood) {
                         auto s = PlayerSettings::load();
                         s.fullscreen = true;
                         if (!s.save()) return false;
                         auto again = PlayerSettings::load();
                         return again.fullscreen && (!withGood || (again.mute && again.scale == 3));
                     },
                     [] {
                         PlayerSettings s;
                         s.fullscreen = true;
                         return !s.save();
                     }});
    files.push_back({"Leaderboard", "leaderboard.json", R"({"format": 1, "boards": {)",
                     R"("b1": [{"player": "Ana", "score": 300, "order": 1, "time": ""},)"
                     R"( {"player": "Bo", "score": 200, "order": 2, "time": ""}])",
                     "}}", "b2", Leaderboard::MAX_FILE_BYTES,
                     [] {
                         auto top = Leaderboard().top("b1", 10);
                         return top.size() == 2 && top[0].player == "Ana" && top[1].player == "Bo";
                     },
                     [](bool withGood) {
                         if (!Leaderboard().submit("b1", "Cy", 250)) return false;
                         auto top = Leaderboard().top("b1", 10);
                         if (!withGood) return top.size() == 1 && top[0].player == "Cy";
                         return top.size() == 3 && top[0].player == "Ana" && top[1].player == "Cy" &&
                             top[2].player == "Bo";
                     },
                     [] {
                         Leaderboard board;
                         return !board.submit("b1", "Cy", 250) && board.top("b1", 10).size() == 1;
                     }});
    return files;
}

enum class Outcome {
    Clean,  // read whole, nothing said, nothing kept aside
    Repaired,  // the good values read, the damaged bytes kept aside, one line
    SetAside,  // nothing readable: the whole file kept aside, one line, a fresh start
    LeftAlone,  // not a file to read: left where it is, one line, nothing saved over it
};

struct Hostile {
    const char* name;
    Outcome outcome;
    // Writes the hostile file at path, given the data file's parts.
    std::function<void(const std::filesystem::path&, const DataFile&)> make;
};

std::string nested(char open, char close, int depth) { return std::string(depth, open) + std::string(depth, close); }
std::string deepObject(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    return s + std::string(depth, '}');
}

void put(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
std::string good(const DataFile& f) { return f.head + f.members + f.tail; }
std::string withBad(const DataFile& f, const std::string& raw) {
    return f.head + "\"" + f.badKey + "\": " + raw + ", " + f.members + f.tail;
}
// The good members, then one more the file ends inside.
std::string cutOff(const DataFile& f) { return f.head + f.members + ", \"" + f.badKey + "\": [{\"pl"; }

std::vector<Hostile> hostiles() {
    auto bad = [](std::string raw) {
        return [raw](const std::filesystem::path& p, const DataFile& f) { put(p, withBad(f, raw)); };
    };
    return {
        {"Good", Outcome::Clean, [](const auto& p, const DataFile& f) { put(p, good(f)); }},
        {"ByteOrderMark", Outcome::Clean, [](const auto& p, const DataFile& f) { put(p, "\xEF\xBB\xBF" + good(f)); }},
        // As deep as the file's cap allows, up to 150,000 (past what the stack takes by recursion).
        {"DeepArray", Outcome::Repaired,
         [](const auto& p, const DataFile& f) {
             put(p, withBad(f, nested('[', ']', int(std::min<std::size_t>(150000, (f.cap - 200) / 2)))));
         }},
        {"DeepObject", Outcome::Repaired,
         [](const auto& p, const DataFile& f) {
             put(p, withBad(f, deepObject(int(std::min<std::size_t>(100000, (f.cap - 200) / 6)))));
         }},
        {"DeepArrayAtTop", Outcome::Repaired,
         [](const auto& p, const DataFile& f) {
             // Beside the known keys: progress keeps such keys, the others ignore them, none may crash.
             const int depth = int(std::min<std::size_t>(150000, (f.cap - 200) / 2));
             put(p, "{\"deep\": " + nested('[', ']', depth) + ", " + good(f).substr(1));
         }},
        {"NaN", Outcome::Repaired, bad("NaN")},
        {"Infinity", Outcome::Repaired, bad("Infinity")},
        {"MinusInfinity", Outcome::Repaired, bad("-Infinity")},
        {"Overflow1e400", Outcome::Repaired, bad("1e400")},
        {"TextNotUtf8", Outcome::Repaired, bad("\"\xff\xfe\"")},
        {"KeyNotUtf8", Outcome::Repaired,
         [](const auto& p, const DataFile& f) { put(p, f.head + "\"k\xc3\x28\": 1, " + f.members + f.tail); }},
        {"Truncated", Outcome::Repaired, [](const auto& p, const DataFile& f) { put(p, cutOff(f)); }},
        {"NulPadded", Outcome::Repaired,
         [](const auto& p, const DataFile& f) { put(p, cutOff(f) + std::string(4096, '\0')); }},
        {"NulsAfterTheObject", Outcome::Repaired,
         [](const auto& p, const DataFile& f) { put(p, good(f) + std::string(512, '\0')); }},
        {"TrailingGarbage", Outcome::Repaired,
         [](const auto& p, const DataFile& f) { put(p, good(f) + "\ngarbage ]]} \x01"); }},
        {"Comment", Outcome::Repaired,
         [](const auto& p, const DataFile& f) { put(p, f.head + "/* edited by hand */ " + f.members + f.tail); }},
        {"TwoObjects", Outcome::Repaired, [](const auto& p, const DataFile& f) { put(p, good(f) + "\n" + good(f)); }},
        {"NothingButAnOpening", Outcome::SetAside, [](const auto& p, const DataFile&) { put(p, "{\"form"); }},
        {"Binary", Outcome::SetAside,
         [](const auto& p, const DataFile&) {
             put(p,
                 std::string("\x7f"
                             "ELF\x00\x01\x02\xff",
                             8));
         }},
        {"Size100MB", Outcome::SetAside,
         [](const auto& p, const DataFile& f) {
             put(p, good(f));
             std::filesystem::resize_file(p, 100u << 20);  // sparse: quick to make, costly only to read
         }},
        {"Fifo", Outcome::LeftAlone,
         [](const auto& p, const DataFile&) {
             std::filesystem::create_directories(p.parent_path());
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         }},
        {"Folder", Outcome::LeftAlone,
         [](const auto& p, const DataFile&) { std::filesystem::create_directories(p / "inside"); }},
        {"Link", Outcome::LeftAlone,
         [](const auto& p, const DataFile& f) {
             // Even to a good file: nothing in the data folder is read or written through a link.
             put(p.parent_path().parent_path() / "elsewhere.json", good(f));
             std::filesystem::create_directories(p.parent_path());
             std::filesystem::create_symlink(p.parent_path().parent_path() / "elsewhere.json", p);
         }},
    };
}

struct Case {
    DataFile file;
    Hostile hostile;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.file.name << "/" << c.hostile.name; }

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& f : dataFiles())
        for (const auto& h : hostiles()) out.push_back({f, h});
    return out;
}

class HostileFileTest : public ServiceTestDir, public ::testing::WithParamInterface<Case> {
protected:
    std::string said() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    std::vector<std::string> asideCopies() const {
        std::vector<std::string> out;
        for (const auto& n : namesIn(app()))
            if (n.find(".corrupt-") != std::string::npos) out.push_back(n);
        return out;
    }
};

TEST_P(HostileFileTest, StartsKeepsWhatIsReadableAndSavesAgain) {
    const DataFile& f = GetParam().file;
    const Hostile& h = GetParam().hostile;
    const auto path = app() / f.fileName;
    h.make(path, f);
    ASSERT_FALSE(HasFatalFailure());
    // What the hostile file was, to compare the copy kept aside with.
    std::string original;
    std::uintmax_t originalSize = 0;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) {
        originalSize = std::filesystem::file_size(path);
        if (originalSize < (1u << 20)) original = readFile(path);
    }

    switch (h.outcome) {
        case Outcome::Clean:
            EXPECT_TRUE(f.readsTheGoodValues());
            EXPECT_TRUE(lines.empty()) << said();
            EXPECT_TRUE(asideCopies().empty());
            break;
        case Outcome::Repaired: {
            EXPECT_TRUE(f.readsTheGoodValues());
            ASSERT_LE(lines.size(), 1u) << said();
            auto copies = asideCopies();
            // Keys beside the known ones are no damage to a file that does not keep them.
            if (!copies.empty() || !lines.empty()) {
                ASSERT_EQ(copies.size(), 1u);
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_NE(lines[0].find(copies[0]), std::string::npos) << said();
                EXPECT_EQ(readFile(app() / copies[0]), original) << "the damaged bytes are kept as they were";
            } else {
                EXPECT_NE(std::string(h.name), "Truncated") << "a cut-off file is always damage";
            }
            EXPECT_TRUE(f.readsTheGoodValues()) << "the repaired file reads the same";
            break;
        }
        case Outcome::SetAside: {
            ASSERT_EQ(lines.size(), 0u);
            f.readsTheGoodValues();
            EXPECT_EQ(lines.size(), 1u) << said();
            auto copies = asideCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(std::filesystem::file_size(app() / copies[0]), originalSize);
            if (!original.empty()) {
                EXPECT_EQ(readFile(app() / copies[0]), original);
            }
            break;
        }
        case Outcome::LeftAlone: {
            const auto before = std::filesystem::symlink_status(path).type();
            EXPECT_FALSE(f.readsTheGoodValues());
            EXPECT_EQ(lines.size(), 1u) << said();
            EXPECT_TRUE(f.savesNothingButKeepsForTheRun());
            EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << "never saved over";
            return;
        }
    }
    ASSERT_TRUE(f.savesAndReadsBack(h.outcome != Outcome::SetAside));
    // What was saved is within the reader's cap and reads as a whole, plain object.
    const std::string saved = readFile(path);
    EXPECT_LE(saved.size(), f.cap);
    auto doc = nlohmann::json::parse(saved, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << saved.substr(0, 200);
    EXPECT_LE(LenientJson::depth(saved), kDeepestFile);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFileTest, ::testing::ValuesIn(cases()),
                         [](const auto& p) { return std::string(p.param.file.name) + "_" + p.param.hostile.name; });

// The app folder itself may be a link (a player keeping it elsewhere): followed on purpose, while
// the files inside never are (the Link rows above).
using LinkedFolderTest = ServiceTestDir;
TEST_F(LinkedFolderTest, ALinkInPlaceOfTheAppFolderIsFollowed) {
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::create_symlink(dir / "elsewhere", app());
    ASSERT_TRUE(LocalStore(GAME).set("CityScore", 70));
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 70);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "elsewhere" / "progress.json"));
    EXPECT_TRUE(lines.empty());
}

// One value the JSON reader refuses, in any one key of settings.json, costs that key only.
using SettingsValueTest = ServiceTestDir;
TEST_F(SettingsValueTest, EachSettingSurvivesABadValueInAnyOther) {
    const std::vector<std::pair<std::string, std::string>> good = {
        {"mute", "true"}, {"scale", "3"}, {"fullscreen", "true"}, {"musicVolume", "0.25"}, {"effectsVolume", "0.5"}};
    const char* bad[] = {"1e400", "NaN", "Infinity", "-Infinity", "\"\xff\"", "tru"};
    for (std::size_t broken = 0; broken < good.size(); ++broken) {
        for (const char* value : bad) {
            std::filesystem::remove_all(app());
            std::string members;
            for (std::size_t i = 0; i < good.size(); ++i)
                members += (i ? ", \"" : "\"") + good[i].first + "\": " + (i == broken ? value : good[i].second);
            writeFile(app() / "settings.json", R"({"format": 1, "settings": {)" + members + "}}");
            PlayerSettings s = PlayerSettings::load();
            const PlayerSettings defaults;
            const std::string& key = good[broken].first;
            EXPECT_EQ(s.mute, key == "mute" ? defaults.mute : true) << key << " = " << value;
            EXPECT_EQ(s.scale, key == "scale" ? defaults.scale : 3) << key << " = " << value;
            EXPECT_EQ(s.fullscreen, key == "fullscreen" ? defaults.fullscreen : true) << key << " = " << value;
            EXPECT_EQ(s.musicVolume, key == "musicVolume" ? defaults.musicVolume : 0.25) << key << " = " << value;
            EXPECT_EQ(s.effectsVolume, key == "effectsVolume" ? defaults.effectsVolume : 0.5) << key << " = " << value;
            // Put back at once: the next start reads the same without a word.
            EXPECT_EQ(PlayerSettings::load(), s) << key << " = " << value;
        }
    }
}

}  // namespace
}  // namespace svc::testing
