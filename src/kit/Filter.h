#pragma once
// Filter factories; the options map overrides the defaults by key, other keys are ignored.
#include <map>
#include <string>

#include "runtime/BitmapFilter.h"

class Filter {
public:
    using Options = std::map<std::string, double>;
    static rt::BitmapFilter glowFilter(const Options& o = {});
    static rt::BitmapFilter dropShadow(const Options& o = {});
};
