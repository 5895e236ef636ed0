#pragma once
// Label factory: a single-line field that sizes itself to its text (growing to the right), not
// selectable, with markup enabled.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/TextField.h"

class TextHelper {
public:
    static std::shared_ptr<rt::TextField> createLabel(const std::string& text, double size = 10,
                                                      std::uint32_t color = 0x000000,
                                                      const std::string& font = "Verdana", bool embed = false,
                                                      bool bold = false);
};
