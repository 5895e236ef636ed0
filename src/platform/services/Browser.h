#pragma once
// Opens a web address in the system's web browser.
#include <string>

namespace svc {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace svc
