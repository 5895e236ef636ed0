/*
 * Turns page views and events into numbered records, keeps the latest ones in memory and, while
 * file output is on, appends each as a JSON line to a log. Both track calls fill a Hit and pass it
 * to record(), which drops it until start() has run, numbers it, formats the line for append() and
 * then stores the hit. append() opens, checks and if need be rotates the log for every line, so no
 * descriptor stays open between calls. Nothing here takes a lock: calls on one tracker must not
 * overlap.
 */
#include "platform/services/AnalyticsTracker.h"

#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace svc {

namespace {

std::string utcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Both parts come from one reading of the clock, so the fraction belongs to the second printed
    // before it.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime() wrote 19 characters, so this starts on its terminator; 7 ms becomes ".007Z".
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(millis));
    return buf;
}

}  // namespace

void AnalyticsTracker::start(std::string accountId, std::string mode, bool visualDebug) {
    accountId_ = std::move(accountId);
    mode_ = std::move(mode);
    visualDebug_ = visualDebug;
    started_ = true;
}

std::filesystem::path AnalyticsTracker::filePath() const { return DataPaths::appFile(FILE_NAME); }

void AnalyticsTracker::trackPageview(std::string_view path) {
    Hit hit;
    hit.type = "pageview";
    hit.path = path;
    record(std::move(hit));
}

void AnalyticsTracker::trackEvent(std::string_view category, std::string_view action, std::string_view label,
                                  std::int32_t value) {
    Hit hit;
    hit.type = "event";
    hit.category = category;
    hit.action = action;
    hit.label = label;
    hit.value = value;
    record(std::move(hit));
}

void AnalyticsTracker::record(Hit hit) {
    if (!started_) return;
    // Hits are counted with file output off too, so the numbers in the log can have gaps.
    hit.sequence = ++sequence_;
    if (fileOutput_) {
        // ordered_json keeps the keys in the order they are added; plain json would sort them.
        nlohmann::ordered_json line{{"seq", hit.sequence}, {"time", utcTimestamp()}, {"type", hit.type}};
        if (hit.type == "pageview") {
            line["path"] = hit.path;
        } else {
            line["category"] = hit.category;
            line["action"] = hit.action;
            line["label"] = hit.label;
            line["value"] = hit.value;
        }
        // Indent -1 keeps the object on one line, and line breaks inside values are escaped, so
        // one hit stays one line. The replace handler swaps invalid UTF-8 for U+FFFD; the default
        // one would throw out of the track call.
        append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    }
    recent_.push_back(std::move(hit));
    if (recent_.size() > RECENT_LIMIT) recent_.pop_front();
}

void AnalyticsTracker::append(const std::string& line) {
    std::string error;
    bool ok = DataPaths::ensureAppFolder(&error);
    if (ok) {
        const auto file = filePath();
        // O_NOFOLLOW: a link put in the log's place must not send lines out of the data folder.
        // O_NONBLOCK: a FIFO in its place must not hold the game until a reader comes.
        // One write() per line on an O_APPEND file: lines never interleave.
        const int flags = O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(file.c_str(), flags, 0644);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            // Only a regular file is written: a FIFO with a reader, a device or a socket is left alone.
            ::close(fd);
            fd = -1;
            errno = EINVAL;
            error = "cannot open " + file.string() + ": not a regular file";
        }
        // The size is that from before this write: a log of 262143 bytes still takes a whole line,
        // and the next call rotates it.
        if (fd >= 0 && st.st_size >= static_cast<off_t>(ROTATE_BYTES)) {
            // The log stays small: the full file becomes the one old copy.
            ::close(fd);
            fd = -1;
            const auto old = std::filesystem::path(file.string() + std::string(OLD_SUFFIX));
            if (::rename(file.c_str(), old.c_str()) == 0)
                fd = ::open(file.c_str(), flags, 0644);
            else
                errno = EIO;
        }
        if (fd < 0) {
            ok = false;
            if (error.empty()) error = "cannot open " + file.string() + ": " + std::strerror(errno);
        } else {
            ssize_t n = ::write(fd, line.data(), line.size());
            // A short write is reported and not continued, as a second write() could land behind
            // another process's line.
            if (n != static_cast<ssize_t>(line.size())) {
                ok = false;
                error = "cannot write " + file.string() + ": " + (n < 0 ? std::strerror(errno) : "short write");
            }
            ::close(fd);
        }
    }
    // The flag is never cleared, so a later success does not bring the message back.
    if (!ok && !writeErrorReported_) {
        writeErrorReported_ = true;
        TraceConsole::trace("analytics not recorded: " + error);
    }
}

}  // namespace svc
