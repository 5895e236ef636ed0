// Checkpoints: waiting copies of the planner, one of which plays on after a death.
#include "PlannerParts.h"

using namespace walkplan;

namespace {
// Each return moves the wander's seed on by this (a prime), so no two returns wander alike.
constexpr std::uint64_t RESUME_SEED_STEP = 7919;
}  // namespace

void WalkPlanner::checkpoint() {
    // The saved data as it is now goes with the checkpoint: what the game wrote after it (a death
    // writes the level's time) must not be there when play goes on from it.
    const std::string saved =
        s_.dataDir + ".checkpoint" + std::to_string(checkpoints_.size()) + "-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(saved, ec);
    std::filesystem::copy(s_.dataDir, saved, std::filesystem::copy_options::recursive, ec);
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        // The checkpoint waits, a copy of the whole planner at this frame, until the play after it
        // ends in a death and wakes it; it goes away unwoken when that play is done.
        close(fds[1]);
        int deaths = 0;  // every death so far, along all the lines of play tried
        const bool woken = read(fds[0], &deaths, sizeof deaths) == sizeof deaths;
        close(fds[0]);
        if (!woken) {
            std::filesystem::remove_all(saved, ec);
            _exit(0);
        }
        std::filesystem::remove_all(s_.dataDir, ec);
        std::filesystem::rename(saved, s_.dataDir, ec);
        resumes_ = deaths;
        // Played differently from here on: goblins left alone for a while, another wander, and
        // the choices shaken a little, or the same line of play would die the same way.
        cautiousUntil_ = chunks_ + CAUTIOUS_CHUNKS;
        wanderSeed_ += std::uint64_t(resumes_) * RESUME_SEED_STEP;
        if (s_.verbose)
            std::fprintf(stderr, "frame %lld: went back here (%d), more careful now\n", runner_.nextFrame(), resumes_);
        return;
    }
    close(fds[0]);
    checkpoints_.push_back({pid, fds[1], runner_.nextFrame(), saved});
    // Each waiting copy holds memory; going back further than the oldest few is never worth it.
    if (checkpoints_.size() > MAX_CHECKPOINTS) {
        close(checkpoints_.front().fd);
        checkpoints_.erase(checkpoints_.begin());
    }
}

void WalkPlanner::resumeEarlier() {
    while (!checkpoints_.empty()) {
        const Checkpoint c = checkpoints_.back();
        checkpoints_.pop_back();
        // One just before the death would most likely die the same way.
        if (runner_.nextFrame() - c.frame < BACK_FRAMES && !checkpoints_.empty()) {
            close(c.fd);
            int st = 0;
            waitpid(c.pid, &st, 0);
            continue;
        }
        if (resumes_ >= MAX_RESUMES) break;
        const int deaths = resumes_ + 1;
        if (write(c.fd, &deaths, sizeof deaths) != sizeof deaths) continue;
        close(c.fd);
        for (const Checkpoint& o : checkpoints_) close(o.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
        std::fflush(nullptr);
        // The woken copy finishes the plan and writes the script; this one only hands on its end.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
}
