/*
 * Builds the --help text and the manual page from one CLI11 App, so both show the options, groups
 * and descriptions the parser itself holds. helpText() sets two columns for a terminal with
 * fill(), while manPage() writes troff source and passes its wording through troffEscape(); both
 * name arguments through argumentName(). Options keep the order in which the App lists them, and a
 * group stands where its first option does. The group called "Options" is set apart: last in the
 * help, first in the manual.
 */
#include "app/ManPage.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace app {

std::string argumentName(const CLI::Option& opt) {
    // A type size of 0 marks a flag, which takes no argument.
    if (opt.get_type_size() == 0) return {};
    // CLI11 appends its checks' descriptions ("N:INT in [1 - 16]"); the text says what is wanted.
    std::string name = opt.get_type_name();
    // "INT:INT in [1 - 16]" becomes "INT" and then "N". Without a colon find gives npos and the
    // name stays whole; one not listed below is shown as it is.
    name = name.substr(0, name.find(':'));
    if (name == "INT" || name == "UINT" || name == "FLOAT") return "N";
    if (name == "TEXT") return "VALUE";
    return name;
}

namespace {

// The words of text filled into lines of at most `width` columns: the first goes on from
// `firstColumn`, every later one (a line of the text's own too) starts `indent` spaces in.
std::string fill(const std::string& text, std::size_t indent, std::size_t width, std::size_t firstColumn) {
    std::string out;
    std::size_t column = firstColumn;
    std::size_t i = 0;
    // True while the current line has no word from this text yet, so the first word gets no space
    // before it: the caller has already padded up to firstColumn.
    bool lineStart = true;
    while (i < text.size()) {
        // Runs of spaces shrink to one, which is put back before the next word.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == '\n') {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineStart = true;
            ++i;
            continue;
        }
        std::size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        // With width 79 and column 75, a word of 3 ends at 79 and stays, while one of 4 moves
        // down. A word wider than the whole line is never split: at a line start it is written as
        // it is.
        if (!lineStart && column + 1 + word.size() > width) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
        // Stops on the separator, not past it, so that a line break is seen by the next round.
        i = end;
    }
    return out;
}

}  // namespace

std::string helpText(const CLI::App& cli) {
    constexpr std::size_t WIDTH = 79, MAX_NAMES = 28;
    auto names = [](const CLI::Option* opt) {
        std::string s;
        for (const auto& n : opt->get_snames()) s += (s.empty() ? "-" : ", -") + n;
        // Four spaces take the place of "-x, ", so the long names line up whether or not there is
        // a short one.
        s = s.empty() ? "    " : s + ", ";
        bool first = true;
        for (const auto& n : opt->get_lnames()) {
            s += (first ? "--" : ", --") + n;
            first = false;
        }
        const std::string arg = argumentName(*opt);
        if (!arg.empty()) s += " " + arg;
        return "  " + s;
    };
    std::vector<const CLI::Option*> shown;
    // An option with an empty group is hidden, as CLI11 does in its own help.
    for (const CLI::Option* opt : cli.get_options())
        if (!opt->get_group().empty()) shown.push_back(opt);
    std::size_t column = 0;
    // Names over MAX_NAMES do not push the descriptions further right. If the widest is 24 the
    // column is 26 after the gap; if it is 40, the column is 30.
    for (const CLI::Option* opt : shown) column = std::max(column, std::min(names(opt).size(), MAX_NAMES));
    column += 2;

    std::string h = "Usage: " + cli.get_name() + " [OPTION]...\n" + fill(cli.get_description(), 0, WIDTH, 0) + "\n";
    auto list = [&](const CLI::Option* opt) {
        std::string n = names(opt);
        // At least two spaces must part name and description. With column 30 a name of 28 fits;
        // one of 29 gets its description on the next line, at the same column.
        if (n.size() + 2 > column) n += "\n" + std::string(column, ' ');
        else n += std::string(column - n.size(), ' ');
        h += n + fill(opt->get_description(), column, WIDTH, column) + "\n";
    };
    // Groups in the order of their first option; CLI11's own group (help, version) comes last.
    std::vector<std::string> groups;
    for (const CLI::Option* opt : shown)
        if (opt->get_group() != "Options" &&
            std::find(groups.begin(), groups.end(), opt->get_group()) == groups.end())
            groups.push_back(opt->get_group());
    for (const auto& g : groups) {
        h += "\n" + g + ":\n";
        for (const CLI::Option* opt : shown)
            if (opt->get_group() == g) list(opt);
    }
    h += "\n";
    for (const CLI::Option* opt : shown)
        if (opt->get_group() == "Options") list(opt);
    if (!cli.get_footer().empty()) h += "\n" + fill(cli.get_footer(), 0, WIDTH, 0) + "\n";
    return h;
}

std::string troffEscape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // At the start of a line '.' and the apostrophe begin a troff request, and the text would
        // be lost. The zero-width "\&" in front prevents that: ".5" becomes "\&.5". The start of
        // text counts as a line start, because callers often put it there.
        const bool lineStart = i == 0 || text[i - 1] == '\n';
        // A bare backslash would begin an escape. A bare '-' may be set as a typographic hyphen,
        // which breaks searching for an option or copying it.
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
    // version goes unescaped into a quoted argument, so it must hold no double quote or backslash.
    m += ".TH TEZRIN 6 \"\" \"tezrin " + version + "\" \"Games\"\n";
    m += ".SH NAME\ntezrin \\- a side\\-scrolling platform game\n";
    m += ".SH SYNOPSIS\n.B tezrin\n[\\fIOPTION\\fR]...\n";
    // Only wording goes through troffEscape(). The requests and font changes around it must stay
    // outside, or they would be printed as text.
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
        // Short names are put in front, so "h" and "help" come out as -h, --help.
        for (const auto& n : opt->get_snames()) names = "\\fB\\-" + troffEscape(n) + "\\fR, " + names;
        if (const std::string arg = argumentName(*opt); !arg.empty()) names += " \\fI" + troffEscape(arg) + "\\fR";
        // .TP takes the next line as the tag and indents what follows, so names must stay on one
        // line.
        m += ".TP\n" + names + "\n" + troffEscape(opt->get_description()) + "\n";
    };
    m += ".SS General\n";
    for (const CLI::Option* opt : cli.get_options())
        if (opt->get_group() == "Options") item(opt);
    for (const auto& g : groups) {
        // Already written under General; it is in groups because the loop above collects each
        // non-empty one.
        if (g == "Options") continue;
        m += ".SS " + troffEscape(g) + "\n";
        for (const CLI::Option* opt : cli.get_options())
            if (opt->get_group() == g) item(opt);
    }
    // The search order told here repeats that of findAssets() and has to change with it.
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
