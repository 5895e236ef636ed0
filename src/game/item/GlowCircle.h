#pragma once
// A soft circle of a random colour, added onto what is behind it: the power-up and the heart
// burst are made of these.
#include <cstdint>
#include <memory>

#include "runtime/Runtime.h"
#include "runtime/Shape.h"

namespace glow {

inline std::shared_ptr<rt::Shape> circle() {
    auto c = std::make_shared<rt::Shape>();
    const auto colour = std::uint32_t(rt::uniform() * 0xFFFFFF);
    const double radius = 5 + rt::uniform() * 5;
    c->graphics.beginFill(colour);
    c->graphics.drawCircle(-5, -4, radius);
    c->graphics.endFill();
    c->blendMode = rt::BlendMode::Add;
    rt::BitmapFilter blur;
    blur.type = rt::BitmapFilter::Type::Blur;
    blur.blurX = blur.blurY = 5;
    blur.quality = 3;
    c->filters.push_back(blur);
    return c;
}

}  // namespace glow
