// Scripts played as they stand: a prefix, and the level scripts of a whole-game run.
#include "PlannerParts.h"

using namespace walkplan;

namespace {
// A level script's completed screen comes within this many frames of its last line, and a level
// started from the map appears within as many frames of the key.
constexpr long long COMPLETED_WITHIN = 600;
constexpr int APPEARS_WITHIN = 600;
const std::string PRESS = "press ", RELEASE = "release ";
}  // namespace

void WalkPlanner::playPrefix() {
    for (const std::string& line : s_.prefix) {
        std::string command;
        if (!feedLine(runner_, line, 0, command)) continue;
        // The planner must know which direction the prefix left held.
        if (command == "press Left") heldDir_ = -1;
        if (command == "press Right") heldDir_ = 1;
        if ((command == "release Left" && heldDir_ < 0) || (command == "release Right" && heldDir_ > 0)) heldDir_ = 0;
    }
    if (!s_.prefix.empty()) runner_.frame();
}

bool WalkPlanner::measure(const Settings::LevelScript& js, LevelSpan& span, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        if (error) *error = "no pipe";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        LevelSpan found;
        {
            const std::string dir = s_.dataDir + "/measure";
            std::filesystem::create_directories(dir);
            ScriptedRun r;
            std::string why;
            if (r.open({s_.assetDir, dir, js.seed, js.level, false}, &why)) {
                std::size_t next = 0;
                const long long last = js.lines.empty() ? 0 : lineFrame(js.lines.back());
                while (r.nextFrame() <= last + COMPLETED_WITHIN && found.completed < 0 && !r.stopped()) {
                    while (next < js.lines.size() && lineFrame(js.lines[next]) == r.nextFrame()) {
                        std::string command;
                        feedLine(r, js.lines[next++], 0, command);
                    }
                    r.frame();
                    if (MainGame* L = r.level()) {
                        if (found.appeared < 0) found.appeared = r.nextFrame();
                        if (L->lifecycle().state() == LevelLifecycle::COMPLETED) found.completed = r.nextFrame();
                    }
                }
            }
        }
        const bool ok = write(fds[1], &found, sizeof found) == ssize_t(sizeof found);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], &span, sizeof span) == ssize_t(sizeof span);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (!got || span.appeared < 0 || span.completed < 0) {
        if (error) *error = js.path + ": played alone, " + js.level + " is never completed";
        return false;
    }
    return true;
}

bool WalkPlanner::playJoined(std::size_t k, std::string* error) {
    const auto& js = s_.join[k];
    const LevelSpan& span = spans_[k];
    const long long shift = runner_.nextFrame() - span.appeared;
    if (s_.verbose)
        std::fprintf(stderr, "frame %lld: %s from %s, its frames shifted by %lld\n", runner_.nextFrame(),
                     js.level.c_str(), js.path.c_str(), shift);
    std::set<std::string> down;
    for (const std::string& line : js.lines) {
        const long long at = lineFrame(line);
        if (at < span.appeared) continue;  // before the level (none in a script that starts with it)
        if (at >= span.completed) break;  // the rest is the way back to the menu, which differs here
        std::string command;
        feedLine(runner_, line, shift, command);
        if (command.rfind(PRESS, 0) == 0) down.insert(command.substr(PRESS.size()));
        if (command.rfind(RELEASE, 0) == 0) down.erase(command.substr(RELEASE.size()));
    }
    while (runner_.nextFrame() < span.completed + shift && !runner_.stopped()) runner_.frame();
    MainGame* L = runner_.level();
    if (!L || L->lifecycle().state() != LevelLifecycle::COMPLETED) {
        if (error)
            *error = js.path + " does not complete " + js.level + " here: at frame " +
                std::to_string(runner_.nextFrame()) + " it is " + (L ? L->lifecycle().state() : "gone");
        return false;
    }
    // A key still held would walk the hero out of the next level's door; alone, that never happened.
    for (const std::string& key : down) runner_.input(RELEASE + key);
    heldDir_ = 0;
    return true;
}

int WalkPlanner::alignStart(long long appearedAlone) {
    constexpr int CYCLE = 3;
    for (int k = 0; k < CYCLE; ++k) {
        pid_t pid = 0;
        int fd = -1;
        const bool started = forkValue(
            [&] {
                wait(k);
                tap("Q");
                for (int f = 0; f < APPEARS_WITHIN; ++f) {
                    runner_.frame();
                    if (MainGame* L = runner_.level(); L && L->lifecycle().state() != LevelLifecycle::COMPLETED)
                        return double(runner_.nextFrame());
                }
                return -1.0;
            },
            pid, fd);
        if (!started) return 0;
        const double appeared = childValue(pid, fd, -1);
        if (appeared >= 0 && (static_cast<long long>(appeared) - appearedAlone) % CYCLE == 0) return k;
    }
    return 0;
}
