/*
 * Builds one CLI11 parser whose options are bound to the fields of the caller's Options, then runs
 * it over argv. Validators test the text of a value and describe what was expected, and exclusions
 * between options are declared on the option objects themselves. Every outcome leaves through
 * parseOptions: help, version and the manual page print to standard output and return 0, a parse
 * error goes to standard error and returns 2, and an empty result tells the caller to go on. The
 * full list must be declared before parsing, since the help and manual texts are made from it.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/ManPage.h"
#include "data/LevelNames.h"

namespace app {

namespace {
// CLI11's own range check prints the whole double range; say plainly what is wanted.
CLI::Validator wholeNumber() {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // message.
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // The digit test also refuses signs, so the -1 that Options uses for "no frame limit"
            // cannot be typed. At most 18 digits pass, so the largest value is 999999999999999999,
            // which fits a long long and cannot overflow when CLI11 converts it.
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18)
                return "expects a whole number of 0 or more, got '" + s + "'";
            return {};
        },
        "N");
}
// Every seed a run can use and --record can write: the whole unsigned 64-bit range.
CLI::Validator seedNumber() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE
            // would refuse a good seed. The length test alone is not enough: 18446744073709551616
            // has 20 digits like the maximum, and it is ERANGE that turns it away.
            errno = 0;
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 20 ||
                (std::strtoull(s.c_str(), nullptr, 10), errno == ERANGE))
                return "expects a whole number from 0 to 18446744073709551615, got '" + s + "'";
            return {};
        },
        "N");
}
}  // namespace

// Options not named in argv keep the defaults set in the struct. The parser holds references to
// the fields of o, so nothing is copied over after the parse.
std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Tezrin: a side-scrolling platform game.", "tezrin"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    cli.set_version_flag("-V,--version", std::string("tezrin ") + TEZRIN_VERSION, "Show the version and exit");
    // Players' options first; the rest is for testing and making the game.
    const std::string play = "Playing", dev = "Development";
    cli.add_option("--start", o.start, "Go straight into LEVEL: " + levelNamesText())
        ->check(CLI::IsMember(levelNames()))
        ->type_name("LEVEL")
        ->group(play);
    cli.add_flag("--mute", o.mute,
                 "Start with the sound off for this run (M in the game switches it and is remembered)")
        ->group(play);
    // The range starts at 1, which leaves the default 0 free to mean "not given". N = 2 asks for
    // 1200 x 700.
    cli.add_option("--scale", o.scale,
                   "Window of N times 600 x 350 for this run, N from 1 to 16 (default: the remembered "
                   "size, else the largest that fits the desktop)")
        ->check(CLI::Range(1, 16))
        ->type_name("N")
        ->group(play);
    // The pointer is kept for two later uses: the exclusion with --windowed and the count that
    // fills fullscreenGiven.
    auto* fullscreen =
        cli.add_flag("--fullscreen", o.fullscreen,
                     "Start in desktop fullscreen (F11 or Alt+Enter toggles it and is remembered)")
            ->group(play);
    cli.add_flag("--windowed", o.windowed, "Start in a window this run, even if fullscreen was remembered")
        ->excludes(fullscreen)
        ->group(play);
    // The names are matched exactly, so "GL" is refused where "gl" is accepted.
    cli.add_option("--renderer", o.renderer,
                   "Drawing back end: auto (GL with a graphics driver, else software), gl, gles or software")
        ->check(CLI::IsMember({"auto", "gl", "gles", "software"}))
        ->type_name("NAME")
        ->group(play);
    cli.add_option("--data-dir", o.dataDir,
                   "Keep saved data, settings and the analytics log in DIR/com.orvantis.games.Tezrin/ instead of the "
                   "XDG folders; --headless, --input, --replay and --monkey runs without it use a fresh temporary "
                   "folder, removed at the end")
        ->type_name("DIR")
        ->group(play);
    cli.add_option("--assets", o.assetDir,
                   "The built assets folder (default: $TEZRIN_ASSETS, else found next to the program or where it was "
                   "installed)")
        ->type_name("DIR")
        ->group(play);
    cli.add_flag("--headless", o.headless,
                 "Run without a window: software rendering, no sound, virtual clock, as fast as possible")
        ->group(dev);
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(wholeNumber())->group(dev);
    // The field is optional, so --seed 0 stays distinct from no seed at all.
    cli.add_option("--seed", o.seed, "Seed of the random source (default: 1 headless, the time otherwise)")
        ->check(seedNumber())
        ->group(dev);
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to FILE (%d in the name: the frame number)")
        ->type_name("FILE")
        ->group(dev);
    // The target is a vector: --screenshot-at 10 --screenshot-at 20 leaves {10, 20}, and each
    // value goes through the check.
    cli.add_option("--screenshot-at", o.screenshotAt, "Also write the screenshot at frame N (repeatable)")
        ->check(wholeNumber())
        ->group(dev);
    cli.add_flag("--phone", o.phone, "Run the phone variant: touch controls, stretched picture")->group(dev);
    cli.add_flag("--debug", o.debug,
                 "Draw the collision map and hit boxes; arrow keys pan a free camera; frame rate and frame time in the "
                 "title; the trace console on")
        ->group(dev);
    cli.add_flag("--trace", o.trace, "Write the trace console (analytics calls, adverts, services) to standard error")
        ->group(dev);
    cli.add_flag("--quick-play", o.quickPlay, "Exit key after 2 coins, lamp near the start, door stays")->group(dev);
    cli.add_flag("--allow-cheat", o.allowCheat, "Show the level map's cheat button")->group(dev);
    cli.add_flag("--follow-mouse", o.followMouse, "The camera follows the pointer")->group(dev);
    auto* input = cli.add_option("--input", o.input, "Scripted input: one command a line (see the README)")
                      ->type_name("FILE")
                      ->group(dev);
    auto* replay =
        cli.add_option("--replay", o.replay, "Play back a replay written by --record")->type_name("FILE")->group(dev);
    // Input, replay and monkey each supply the input of a run, so each of the three pairs is
    // excluded; giving two of them ends in the parse error below.
    input->excludes(replay);
    auto* monkey = cli.add_option("--monkey", o.monkey,
                                  "Random input (keys, clicks, touches, focus) from SEED, for --frames frames")
                       ->check(seedNumber())
                       ->type_name("SEED")
                       ->group(dev);
    monkey->excludes(input);
    monkey->excludes(replay);
    cli.add_option("--record", o.record, "Write what the player does (and the clock) to FILE, for --replay")
        ->type_name("FILE")
        ->group(dev);
    cli.add_option("--dump-state", o.dumpState, "Write the state of the run as JSON to FILE at the end")
        ->type_name("FILE")
        ->group(dev);
    cli.add_option("--dump-every", o.dumpEvery, "With --dump-state: one JSON line every N frames, then the end state")
        ->check(wholeNumber())
        ->group(dev);
    cli.add_flag("--gallery", o.gallery,
                 "Review the art: every picture and sheet, its states animating (Left/Right to page)")
        ->group(dev);
    cli.add_option("--gallery-page", o.galleryPage, "Open the gallery at page N")->check(wholeNumber())->group(dev);
    cli.footer(
        "Scripts and replays: '#' comments; 'seed N', 'start LEVEL', then\n"
        "'at F press|release|tap KEY', 'at F click X Y', 'at F pointer X Y',\n"
        "'at F mouse down|up X Y', 'at F touch ID begin|move|end X Y',\n"
        "'at F focus lost|gained', 'at F step MS', 'at F end' (limits: see the README).\n"
        "Keys: Left Right Down Up Space Escape Return Back, and the letters and digits.");
    // For the build: the manual page from this same list. No group keeps it out of --help.
    bool man = false;
    // Kept in a local instead of Options, because the request is answered here and never reaches
    // the game.
    cli.add_flag("--man-page", man, "Print the manual page")->group("");
    cli.add_flag("--draw-every-frame", o.drawEveryFrame, "Headless: draw every frame, looked at or not")->group("");
    // CLI11 derives its help and version exceptions from ParseError, so they must be caught first;
    // with the general handler on top, --help would print an error and return 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::fputs(helpText(cli).c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::puts(e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tezrin: %s\nRun 'tezrin --help' for the options.\n", e.what());
        return 2;
    }
    // Counts appearances, not the value: --fullscreen=false leaves fullscreen false but sets this
    // to true, so the caller can tell a refusal from silence.
    o.fullscreenGiven = fullscreen->count() > 0;
    // Reached after a successful parse, so a bad value beside --man-page still returns 2 and
    // prints no page.
    if (man) {
        std::fputs(manPage(cli, TEZRIN_VERSION).c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
