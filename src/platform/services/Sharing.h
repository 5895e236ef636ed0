#pragma once
// Hands a title and a text to the platform's text-sharing service.
#include <string>

namespace svc {

class Sharing {
public:
    virtual ~Sharing() = default;
    virtual void share(const std::string& title, const std::string& text) = 0;
};

}  // namespace svc
