#pragma once
// A browser that opens nothing: it keeps the addresses it was given and
// writes each to the trace console. Serves tests and headless runs.
#include <string>
#include <vector>

#include "platform/services/Browser.h"

namespace svc {

class RecordingBrowser : public Browser {
public:
    void openUrl(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace svc
