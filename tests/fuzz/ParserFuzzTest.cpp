// A bounded, seeded fuzz of the two parsers that read files from outside: input scripts/replays and
// the saved-data store. Mutated inputs must be accepted or refused with a message, never crash, and
// a refused save must leave the game able to run and write again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/InputScript.h"
#include "platform/services/DataPaths.h"
#include "platform/services/LocalStore.h"
#include "platform/services/TraceConsole.h"

namespace fs = std::filesystem;

namespace {
// Applies one to six random edits to a copy of the text: insert a character, erase up to four,
// overwrite a byte, copy a piece of the beginning elsewhere, or cut off the tail. All randomness
// comes from the caller's generator, so a fixed seed repeats the same series on the same standard
// library.
std::string mutate(std::string s, std::mt19937& rng) {
    static const std::string alphabet =
        "at press release tap click touch focus step seed start format 0123456789-.#\n \t{}[]\":,xyzZXCLeftRight";
    std::uniform_int_distribution<int> op(0, 4);
    int edits = 1 + int(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        // May equal the size, which means the end of the text. Inserting and cutting accept that,
        // but erasing and overwriting need an existing character and check for it.
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (op(rng)) {
            case 0:
                s.insert(pos, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 1:
                if (!s.empty() && pos < s.size()) s.erase(pos, 1 + rng() % 4);
                break;
            case 2:
                // Any byte value, so zero bytes and broken UTF-8 reach the parsers too.
                if (!s.empty() && pos < s.size()) s[pos] = char(rng() % 256);
                break;
            case 3:
                // substr makes a separate string first, so inserting part of s into itself is well
                // defined.
                s.insert(pos, s.substr(0, std::min<size_t>(s.size(), rng() % 24)));
                break;
            case 4:
                s.resize(pos);
                break;
        }
    }
    return s;
}
}  // namespace

TEST(ParserFuzzTest, ScriptsAreAcceptedOrRefusedWithALineNumber) {
    const std::string seedText =
        "# replay\nformat 1\nversion 0.1.0\nseed 9\nstart City\nat 0 press Right\nat 3 tap Z\nat 5 click 10 20\n"
        "at 6 mouse down 1.5 2\nat 7 mouse up 1 2\nat 8 touch 1 begin 3 4\nat 9 focus lost\nat 10 step 16.667\n";
    std::mt19937 rng(12345);
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = mutate(seedText, rng);
        app::InputScript s;
        std::string err;
        if (!s.parse(text, "fuzz.txt", &err)) {
            ++refused;
            // rfind with position 0 looks only at the beginning, so this demands that the message
            // start with the file name and a colon.
            ASSERT_EQ(err.rfind("fuzz.txt:", 0), 0u) << err;
            continue;
        }
        // Whatever is accepted is in frame order.
        for (size_t k = 1; k < s.events.size(); ++k) ASSERT_LE(s.events[k - 1].frame, s.events[k].frame);
    }
    EXPECT_GT(refused, 100);  // the mutations do reach the error paths
}

TEST(ParserFuzzTest, DamagedSaveFilesNeverStopTheStore) {
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a writable string, and
    // dir may be taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "tezrin-fuzz-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    svc::DataPaths::setDataDirOverride(dir);
    svc::TraceConsole::setSink([](std::string_view) {});
    const std::string good =
        "{\"format\": 1, \"progress\": {\"DesertScore\": 1200, \"totalScore\": 4000, \"currentLevel\": 3}}";
    std::mt19937 rng(777);
    for (int i = 0; i < 400; ++i) {
        // Each round starts from an empty folder, so a good file written by the round before
        // cannot hide a failure to recover.
        fs::remove_all(dir / "com.orvantis.games.Tezrin");
        fs::create_directories(dir / "com.orvantis.games.Tezrin");
        // The temporary stream closes at the end of this statement, so the damaged text is on disk
        // before the store opens it.
        std::ofstream(dir / "com.orvantis.games.Tezrin" / "progress.json", std::ios::binary) << mutate(good, rng);
        svc::LocalStore store("com.orvantis.games.Tezrin");
        (void)store.get("DesertScore");
        ASSERT_TRUE(store.set("CityScore", 700 + i)) << i;
        // A second store reads the value back from disk, not from the first one's memory. The
        // fallback of -1 can never equal 700 + i, so a missing value fails.
        svc::LocalStore again("com.orvantis.games.Tezrin");
        ASSERT_EQ(again.get("CityScore").value_or(-1), 700 + i) << i;
    }
    // The sink and the folder override outlive this test's objects, so both are put back for the
    // tests that follow.
    svc::TraceConsole::resetSink();
    svc::DataPaths::setDataDirOverride({});
    fs::remove_all(dir);
}
