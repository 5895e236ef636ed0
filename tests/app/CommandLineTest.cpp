// The real program, run the way players and scripts run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {
// How a run ended: its exit code, or -1 if it could not be started or did not exit normally, and
// all it printed.
struct Outcome {
    int code;
    std::string output;
};

// Runs the program through the shell, so paths inside `args` must come already quoted. DISPLAY is
// removed and SDL gets its dummy audio driver, so neither a screen nor a sound device is needed.
// popen reads standard output alone; 2>&1 adds the error messages to it.
Outcome runGame(const std::string& args) {
    std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 511 characters arrives in several pieces, and appending them joins it
    // again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    // pclose returns a wait status, and its exit code has a meaning only when WIFEXITED holds.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives each test its own empty data folder, so that runs neither read nor change a player's saves
// and settings. Runs within one test share the folder, which is how a restart is played out.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The single quotes keep a temporary path with spaces in one piece for the shell.
    std::string data() const { return "--data-dir '" + dir.string() + "'"; }
    fs::path dir;
};
}  // namespace

TEST_F(CommandLineTest, MalformedValuesGetOneMessageAndExitCodeTwo) {
    // The values fail in different ways: not a number, below the range, a fraction where a whole
    // number is due, an unknown name, and an option that does not exist.
    const char* cases[] = {"--frames abc", "--frames -3",  "--scale 0",         "--scale x",
                           "--seed 1.5",   "--start Moon", "--renderer vulkan", "--no-such-option"};
    for (const char* c : cases) {
        Outcome r = runGame(std::string("--headless ") + c);
        EXPECT_EQ(r.code, 2) << c << "\n" << r.output;
        EXPECT_NE(r.output.find("tezrin: "), std::string::npos) << c;
    }
}

TEST_F(CommandLineTest, HeadlessScreenshotNeedsNoDisplay) {
    fs::path png = dir / "shot.png";
    Outcome r = runGame("--headless --frames 120 --screenshot '" + png.string() + "' " + data());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type. Width and height follow at bytes 16 and 20, so 24 bytes are enough.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A missing file or one shorter than 24 bytes leaves the stream failed, which stops the test
    // before the bytes are used.
    ASSERT_TRUE(in);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // PNG numbers have the high byte first: 600 is stored as 0, 0, 2, 88, and 2 * 256 + 88 = 600.
    int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 350);
}

TEST_F(CommandLineTest, AMissingAssetFolderNamesItAndExitsWithOne) {
    // The folder is never created; its name is what the message is searched for below.
    Outcome r = runGame("--headless --frames 2 --assets '" + (dir / "nothing").string() + "' " + data());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("nothing"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, AnUndecodablePictureNamesTheFileAndExitsWithOne) {
    // A copy of the real assets with one picture broken.
    fs::path assets = dir / "assets";
    fs::copy(TEZRIN_ASSET_DIR, assets, fs::copy_options::recursive);
    // The temporary stream is closed at the end of the statement, so the broken file is complete
    // on disk before the program starts.
    std::ofstream(assets / "img" / "coin.png", std::ios::trunc) << "not a picture";
    Outcome r = runGame("--headless --frames 2 --assets '" + assets.string() + "' " + data());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("coin.png"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    fs::path app = dir / "com.orvantis.games.Tezrin";
    fs::create_directories(app);
    std::ofstream(app / "progress.json") << "{\"progress\": {\"DesertScore\": 12";  // cut off mid-write
    Outcome r = runGame("--headless --frames 5 " + data());
    EXPECT_EQ(r.code, 0) << r.output;
    // The new name goes on after "corrupt-", so the folder is searched for names that begin with
    // the prefix; rfind with position 0 matches at the start alone.
    bool movedAside = false;
    for (auto& e : fs::directory_iterator(app))
        if (e.path().filename().string().rfind("progress.json.corrupt-", 0) == 0) {
            movedAside = true;
            std::ifstream in(e.path());
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            // The damaged text must survive byte for byte, not just the file name.
            EXPECT_EQ(kept, "{\"progress\": {\"DesertScore\": 12");
        }
    EXPECT_TRUE(movedAside);
}

namespace {
// A file that cannot be opened gives an empty string, so a search for text in a missing dump fails
// as a plain expectation.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

TEST_F(CommandLineTest, MuteInTheGameIsStillOnAfterARestart) {
    // M during play (the level takes a while to hand over control), then a fresh start.
    fs::path script = dir / "mute.txt";
    // The run lasts 720 frames, so it goes on a little after the key press before it ends.
    std::ofstream(script) << "at 700 tap M\n";
    // City: the desert's first note would be open at that moment.
    Outcome first = runGame("--headless --start City --frames 720 --input '" + script.string() + "' " + data());
    ASSERT_EQ(first.code, 0) << first.output;
    fs::path dump = dir / "state.json";
    // The same data folder is the only link between the two runs: no mute option is given here, so
    // the state must come from what the first run saved.
    Outcome second = runGame("--headless --frames 2 --dump-state '" + dump.string() + "' " + data());
    ASSERT_EQ(second.code, 0) << second.output;
    EXPECT_NE(fileText(dump).find("\"mute\": true"), std::string::npos) << fileText(dump);
    // Reading the saved settings back must not print a message.
    EXPECT_TRUE(second.output.empty()) << second.output;
}

TEST_F(CommandLineTest, ACorruptSettingsFileIsMovedAsideAndTheDefaultsApply) {
    fs::path app = dir / "com.orvantis.games.Tezrin";
    fs::create_directories(app);
    // The value breaks off inside "true", so the file cannot be read as JSON.
    std::ofstream(app / "settings.json") << "{\"settings\": {\"mute\": tr";
    fs::path dump = dir / "state.json";
    Outcome r = runGame("--headless --frames 3 --dump-state '" + dump.string() + "' " + data());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("settings.json"), std::string::npos) << "one line says what happened:\n" << r.output;
    EXPECT_NE(fileText(dump).find("\"mute\": false"), std::string::npos);
    int kept = 0;
    for (auto& e : fs::directory_iterator(app))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(fileText(e.path()), "{\"settings\": {\"mute\": tr");
        }
    // One bad file leaves exactly one copy, and the loop above has checked that its text is
    // unchanged.
    EXPECT_EQ(kept, 1);
}

TEST_F(CommandLineTest, TheTraceConsoleIsOffUnlessAskedFor) {
    struct Case {
        const char* args;
        bool traced;
    };
    // The empty case proves the silence; the other two show that either switch alone turns the
    // trace on.
    for (const Case& c : {Case{"", false}, Case{"--trace", true}, Case{"--debug", true}}) {
        Outcome r = runGame(std::string("--headless --frames 3 ") + c.args + " " + data());
        ASSERT_EQ(r.code, 0) << r.output;
        // Comparing with c.traced checks both directions: the text must be there when asked for
        // and absent otherwise.
        EXPECT_EQ(r.output.find("trackPageview") != std::string::npos, c.traced) << c.args << "\n" << r.output;
    }
}

TEST_F(CommandLineTest, AWindowWithNoDisplaySaysSoInOneLineAndExitsWithOne) {
    // runGame() does not fit here, since it leaves WAYLAND_DISPLAY and SDL_VIDEODRIVER set and
    // either could still give the program a way to open a window. --headless is left out so that a
    // window is really asked for.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" TEZRIN_EXE
                      "' --frames 3 " +
        data() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = pclose(p);
    // A crash would also end the run, so a normal exit is required before the code is compared.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    // Standard error is merged in, so one newline means a single line over both streams.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

TEST_F(CommandLineTest, HelpPutsThePlayersOptionsBeforeTheDevelopmentSwitches) {
    Outcome r = runGame("--help");
    ASSERT_EQ(r.code, 0);
    const auto playing = r.output.find("Playing:"), development = r.output.find("Development:");
    ASSERT_NE(playing, std::string::npos) << r.output;
    ASSERT_NE(development, std::string::npos) << r.output;
    EXPECT_LT(playing, development);
    for (const char* player : {"--mute", "--scale", "--fullscreen", "--start"}) {
        // The two spaces in front find the option where its own entry starts, not a mention inside
        // another option's text. If it is missing, npos is not below `development`, and the check
        // fails.
        auto at = r.output.find(std::string("  ") + player);
        EXPECT_TRUE(at > playing && at < development) << player;
    }
    for (const char* dev : {"--headless", "--trace", "--debug", "--record"})
        EXPECT_GT(r.output.find(std::string("  ") + dev), development) << dev;
}

TEST_F(CommandLineTest, HelpFitsEightyColumnsAndNamesEachValueOnce) {
    Outcome r = runGame("--help");
    ASSERT_EQ(r.code, 0);
    std::size_t line = 0, start = 0;
    // Each pass measures one line without its newline; a limit of 79 leaves the last of 80 columns
    // free.
    for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos; start = end + 1, ++line)
        EXPECT_LE(end - start, 79u) << "line " << line << ": " << r.output.substr(start, end - start);
    // An option's value is one plain word, not the parser's type and checks.
    for (const char* shown : {"--scale N ", "--start LEVEL ", "--frames N ", "--seed N ", "--data-dir DIR "})
        EXPECT_NE(r.output.find(shown), std::string::npos) << shown << "\n" << r.output;
    for (const char* clutter : {"INT", "UINT", "TEXT", "Excludes", ":{"})
        EXPECT_EQ(r.output.find(clutter), std::string::npos) << clutter << "\n" << r.output;
    EXPECT_NE(r.output.find("-V, --version"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, DashCapitalVPrintsTheVersionAsVersionDoes) {
    Outcome shortForm = runGame("-V"), longForm = runGame("--version");
    EXPECT_EQ(shortForm.code, 0);
    EXPECT_EQ(longForm.code, 0);
    EXPECT_EQ(shortForm.output, longForm.output);
    // regex_match must cover the whole output, so a second line or a missing final newline fails.
    EXPECT_TRUE(std::regex_match(longForm.output, std::regex("tezrin [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << longForm.output;
}

TEST_F(CommandLineTest, TheManualPageListsExactlyTheOptionsHelpShows) {
    Outcome help = runGame("--help"), man = runGame("--man-page");
    ASSERT_EQ(help.code, 0);
    ASSERT_EQ(man.code, 0);
    std::set<std::string> inHelp, inMan;
    // The manual page sets options in bold with escaped hyphens, so --data-dir stands there as
    // \fB\-\-data\-dir\fR and needs a pattern of its own. Sets are used because an option may be
    // mentioned more than once.
    std::regex helpOption(R"(--([a-z][a-z-]*))"), manOption(R"(\\fB\\-\\-((?:[a-z]|\\-)+)\\fR)");
    // A match with another hyphen right before it is part of a longer run of hyphens and is
    // skipped. Position 0 is tested first, since there is no character before it to read.
    for (std::sregex_iterator i(help.output.begin(), help.output.end(), helpOption), end; i != end; ++i)
        if ((*i).position() == 0 || help.output[(*i).position() - 1] != '-') inHelp.insert((*i)[1]);
    for (std::sregex_iterator i(man.output.begin(), man.output.end(), manOption), end; i != end; ++i)
        inMan.insert(std::regex_replace((*i)[1].str(), std::regex(R"(\\-)"), "-"));
    // Without a minimum, two patterns that matched nothing would give equal empty sets and pass.
    EXPECT_GT(inHelp.size(), 20u);
    EXPECT_EQ(inHelp, inMan);
    EXPECT_EQ(inHelp.count("man-page"), 0u) << "the build's own switch stays out of --help";
}
