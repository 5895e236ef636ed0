#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

namespace {
// CLI11's own range check prints the whole double range; say plainly what is wanted.
CLI::Validator wholeNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18)
                return "expects a whole number of 0 or more, got '" + s + "'";
            return {};
        },
        "N");
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Tezrin: a side-scrolling platform game.", "tezrin"};
    cli.set_version_flag("--version", std::string("tezrin ") + TEZRIN_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window: software rendering, no sound, virtual clock, as fast as possible");
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(wholeNumber());
    cli.add_option("--seed", o.seed, "Seed of the random source (default: 1 headless, the time otherwise)")->check(wholeNumber());
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE (%d in the name: the frame number)");
    cli.add_option("--screenshot-at", o.screenshotAt, "Also write the screenshot at frame N (repeatable)")->check(wholeNumber());
    cli.add_option("--data-dir", o.dataDir, "Keep saved data in DIR instead of the XDG data home");
    cli.add_option("--assets", o.assetDir, "The built assets folder (default: next to the program, or $TEZRIN_ASSETS)");
    cli.add_option("--start", o.start, "Go straight into a level")->check(CLI::IsMember({"Desert", "City", "Forest", "Castle"}));
    cli.add_flag("--mute", o.mute, "Start with the sound off");
    cli.add_flag("--phone", o.phone, "Run the phone variant: touch controls, stretched picture");
    cli.add_option("--scale", o.scale, "Window size as a multiple of 600 x 350")->check(CLI::Range(1, 16));
    cli.add_option("--renderer", o.renderer,
                   "Drawing back end: auto (GL with a graphics driver, else software), gl, gles or software")
        ->check(CLI::IsMember({"auto", "gl", "gles", "software"}));
    cli.add_flag("--fullscreen", o.fullscreen, "Start in desktop fullscreen (F11 toggles)");
    cli.add_flag("--debug", o.debug, "Draw the collision map and hit boxes; arrow keys pan a free camera; frame rate and frame time in the title");
    cli.add_flag("--quick-play", o.quickPlay, "Exit key after 2 coins, lamp near the start, door stays");
    cli.add_flag("--allow-cheat", o.allowCheat, "Show the level map's cheat button");
    cli.add_flag("--follow-mouse", o.followMouse, "The camera follows the pointer");
    auto* input = cli.add_option("--input", o.input, "Scripted input: one command a line (see the README)");
    auto* replay = cli.add_option("--replay", o.replay, "Play back a replay written by --record");
    input->excludes(replay);
    cli.add_option("--record", o.record, "Write what the player does (and the clock) to FILE, for --replay");
    cli.add_option("--dump-state", o.dumpState, "Write the state of the run as JSON to FILE at the end");
    cli.add_option("--dump-every", o.dumpEvery, "With --dump-state: one JSON line every N frames, then the end state")->check(wholeNumber());
    cli.add_flag("--gallery", o.gallery, "Review the art: every picture and sheet, its states animating (Left/Right to page)");
    cli.add_option("--gallery-page", o.galleryPage, "Open the gallery at page N")->check(wholeNumber());
    cli.footer(
        "Scripts and replays: '#' comments; 'seed N', 'start LEVEL', then 'at F press|release|tap KEY',\n"
        "'at F click X Y', 'at F pointer X Y', 'at F mouse down|up X Y', 'at F touch ID begin|move|end X Y',\n"
        "'at F focus lost|gained'. Keys: Left Right Down Up Z X C A S D Space M Escape Return Back, letters, digits.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::puts(e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tezrin: %s\nRun 'tezrin --help' for the options.\n", e.what());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
