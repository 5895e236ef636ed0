#include "app/ManPage.h"

#include <CLI/CLI.hpp>

namespace app {

std::string troffEscape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineStart = i == 0 || text[i - 1] == '\n';
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (lineStart && (c == '.' || c == '\''))
            out += "\\&" + std::string(1, c);
        else
            out += c;
    }
    return out;
}

std::string manPage(const CLI::App& cli, const std::string& version) {
    std::string m;
    m += ".TH TEZRIN 6 \"\" \"tezrin " + version + "\" \"Games\"\n";
    m += ".SH NAME\ntezrin \\- a side\\-scrolling platform game\n";
    m += ".SH SYNOPSIS\n.B tezrin\n[\\fIOPTIONS\\fR]\n";
    m += ".SH DESCRIPTION\n" + troffEscape(cli.get_description()) + "\n.PP\n" +
        troffEscape(
             "Run, jump, crouch and throw stones and fireballs through four scrolling levels "
             "(Desert, City, Forest, Castle). Left and Right walk, Down crouches, Z or A jumps, X or S throws a stone, "
             "C or D a fireball; Space pauses, M switches the sound, F11 fullscreen.") +
        "\n";
    m += ".SH OPTIONS\n";
    // Groups in the order --help shows them; options without a group are help and version.
    std::vector<std::string> groups;
    for (const CLI::Option* opt : cli.get_options()) {
        const std::string& g = opt->get_group();
        if (!g.empty() && std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    auto item = [&](const CLI::Option* opt) {
        std::string names;
        for (const auto& n : opt->get_lnames())
            names += (names.empty() ? "" : ", ") + std::string("\\fB\\-\\-") + troffEscape(n) + "\\fR";
        for (const auto& n : opt->get_snames()) names = "\\fB\\-" + troffEscape(n) + "\\fR, " + names;
        if (opt->get_type_size() != 0) names += " \\fI" + troffEscape(opt->get_type_name()) + "\\fR";
        m += ".TP\n" + names + "\n" + troffEscape(opt->get_description()) + "\n";
    };
    m += ".SS General\n";
    for (const CLI::Option* opt : cli.get_options())
        if (opt->get_group() == "Options") item(opt);
    for (const auto& g : groups) {
        if (g == "Options") continue;
        m += ".SS " + troffEscape(g) + "\n";
        for (const CLI::Option* opt : cli.get_options())
            if (opt->get_group() == g) item(opt);
    }
    m += ".SH ENVIRONMENT\n.TP\n.B TEZRIN_ASSETS\n" +
        troffEscape(
             "The built assets folder, when --assets does not name one. Without either the game looks next to "
             "the program (assets/), then in ../share/tezrin beside it, then in the folder it was installed to.") +
        "\n.TP\n.B XDG_DATA_HOME\n" + troffEscape("Where saved data is kept (default: ~/.local/share).") + "\n";
    m += ".SH FILES\n.TP\n.I $XDG_DATA_HOME/com.orvantis.games.Tezrin/progress.json\n" +
        troffEscape("Best scores and progress.") +
        "\n.TP\n.I $XDG_DATA_HOME/com.orvantis.games.Tezrin/settings.json\n" +
        troffEscape(
             "Sound on or off, window size and fullscreen, as last chosen in the game. A damaged file is kept "
             "under a dated name and the defaults are used.") +
        "\n";
    m += ".SH EXIT STATUS\n" +
        troffEscape(
             "0 on success, 1 when the game cannot run (no display, missing or broken assets), "
             "2 for a malformed command line.") +
        "\n";
    m += ".SH NOTES\n" + troffEscape(cli.get_footer()) + "\n";
    return m;
}

}  // namespace app
