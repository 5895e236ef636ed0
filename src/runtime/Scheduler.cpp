#include "runtime/Scheduler.h"

#include <algorithm>

namespace rt {

TaskId Scheduler::schedule(double dueMs, std::function<void()> fn) {
    TaskId id = nextId_++;
    heap_.push_back(Task{dueMs, id, std::move(fn)});
    std::push_heap(heap_.begin(), heap_.end(), later);
    return id;
}

bool Scheduler::pending(TaskId id) const {
    for (auto& t : dueBuf_)
        if (t.id == id && id != running_ && t.fn)
            return std::find(cancelled_.begin(), cancelled_.end(), id) == cancelled_.end();
    if (std::find(cancelled_.begin(), cancelled_.end(), id) != cancelled_.end()) return false;
    return std::any_of(heap_.begin(), heap_.end(), [id](const Task& t) { return t.id == id; });
}

void Scheduler::cancel(TaskId id) {
    if (pending(id) && std::find(cancelled_.begin(), cancelled_.end(), id) == cancelled_.end())
        cancelled_.push_back(id);
}

void Scheduler::runDue(double nowMs) {
    // Take out everything due now before running any of it: what the calls schedule waits for the
    // next frame, and a call cancelled by an earlier one in this batch is skipped.
    dueBuf_.clear();
    while (!heap_.empty() && heap_.front().due <= nowMs) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        dueBuf_.push_back(std::move(heap_.back()));
        heap_.pop_back();
    }
    for (size_t i = 0; i < dueBuf_.size(); ++i) {
        auto c = std::find(cancelled_.begin(), cancelled_.end(), dueBuf_[i].id);
        if (c != cancelled_.end()) {
            cancelled_.erase(c);
            continue;
        }
        if (!dueBuf_[i].fn) continue;  // dropped by clear() during this batch
        running_ = dueBuf_[i].id;
        std::function<void()> fn = std::move(dueBuf_[i].fn);
        fn();
    }
    running_ = 0;
    dueBuf_.clear();
}

void Scheduler::clear() {
    for (auto& t : dueBuf_) t.fn = nullptr;
    heap_.clear();
    cancelled_.clear();
}

size_t Scheduler::size() const {
    size_t n = 0;
    for (auto& t : heap_)
        if (std::find(cancelled_.begin(), cancelled_.end(), t.id) == cancelled_.end()) ++n;
    return n;
}

}  // namespace rt
