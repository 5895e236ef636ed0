#pragma once
// The promotion icon: a click opens the promotion site, tagged with where the icon stood.
#include <memory>
#include <string>

#include "runtime/Sprite.h"

class IconLink : public rt::Sprite {
public:
    static std::shared_ptr<IconLink> make(const std::string& source = "");
    const std::string& address() const { return url_; }

private:
    std::string url_;
};
