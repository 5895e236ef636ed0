#pragma once
// Calls due at a clock time, served between input and tweens in every frame, in the order they
// fall due (ties in the order they were scheduled). A call scheduled while the scheduler runs waits
// for the next frame even if it is already due, so a zero-delay repeat cannot stall a frame.
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

using TaskId = std::uint64_t;

class Scheduler {
public:
    TaskId schedule(double dueMs, std::function<void()> fn);
    void cancel(TaskId id);
    bool pending(TaskId id) const;
    void runDue(double nowMs);
    void clear();
    size_t size() const;

private:
    struct Task {
        double due;
        TaskId id;  // increasing: doubles as the tie-break order
        std::function<void()> fn;
    };
    static bool later(const Task& a, const Task& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }
    std::vector<Task> heap_;
    std::vector<TaskId> cancelled_;
    std::vector<Task> dueBuf_;  // reused: serving due calls allocates nothing
    TaskId running_ = 0;
    TaskId nextId_ = 1;
};

}  // namespace rt
