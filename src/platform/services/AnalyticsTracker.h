#pragma once
// The web-analytics tracker, kept local: every page view and event becomes
// one JSON line appended to <app folder>/analytics.jsonl (when file output is
// on, the default). Nothing goes over the network.
//
//   {"seq":1,"time":"2024-05-01T12:00:00.123Z","type":"pageview","path":"/"}
//   {"seq":2,"time":"...","type":"event","category":"game","action":"exit","label":"Desert","value":1}
//
// The log never grows past ROTATE_BYTES (one older copy is kept), and a link
// in its place is never followed: only a regular file is written, and a FIFO
// in its place is never waited on.
//
// No call ever fails visibly: the first write error writes one console line,
// later ones are dropped without a word. Calls before start() are ignored.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace svc {

class AnalyticsTracker {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::size_t RECENT_LIMIT = 64;
    // Once the log reaches this size it is renamed to "<log>.1" (replacing an
    // older one) and a new log starts.
    static constexpr std::size_t ROTATE_BYTES = 256 * 1024;
    static constexpr std::string_view OLD_SUFFIX = ".1";

    struct Hit {
        std::uint64_t sequence = 0;
        std::string type;  // "pageview" or "event"
        std::string path;
        std::string category;
        std::string action;
        std::string label;
        std::int32_t value = 0;
    };

    void start(std::string accountId, std::string mode, bool visualDebug = false);
    bool started() const { return started_; }
    const std::string& accountId() const { return accountId_; }
    const std::string& mode() const { return mode_; }
    bool visualDebug() const { return visualDebug_; }

    void trackPageview(std::string_view path);
    void trackEvent(std::string_view category, std::string_view action, std::string_view label, std::int32_t value);

    void setFileOutput(bool on) { fileOutput_ = on; }
    bool fileOutput() const { return fileOutput_; }
    std::filesystem::path filePath() const;

    // The last RECENT_LIMIT hits, oldest first.
    const std::deque<Hit>& recent() const { return recent_; }

private:
    void record(Hit hit);
    void append(const std::string& line);

    bool started_ = false;
    std::string accountId_;
    std::string mode_;
    bool visualDebug_ = false;
    bool fileOutput_ = true;
    bool writeErrorReported_ = false;
    std::uint64_t sequence_ = 0;
    std::deque<Hit> recent_;
};

}  // namespace svc
