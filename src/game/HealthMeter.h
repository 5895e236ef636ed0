#pragma once
// The bar above the hero's head: always shown while he is in play, so the player knows how many
// hits he has left; at a change of health it lights up fully and the red bar slides to the new
// value.
#include <memory>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class HealthMeter : public rt::Sprite {
public:
    static constexpr double WIDTH = 34, HEIGHT = 7;
    static constexpr double BAR_WIDTH = 32, BAR_HEIGHT = 5;
    static constexpr std::uint32_t EDGE_COLOUR = 0x3B2210;
    static constexpr std::uint32_t BACK_COLOUR = 0xFFFFFF;
    static constexpr std::uint32_t BAR_COLOUR = 0xC0300F;
    static constexpr double SHOWN_ALPHA = 0.8, LIT_ALPHA = 1;

    explicit HealthMeter(int maximum);
    // Lights the meter up and slides the bar to the new health; a negative value is not shown.
    void update(double health);

    int maximum() const { return max_; }
    // The bar's full width is BAR_WIDTH; this is where it is heading.
    double targetWidth() const { return target_; }
    const std::shared_ptr<rt::Shape>& bar() const { return bar_; }

private:
    int max_;
    double target_ = BAR_WIDTH;
    std::shared_ptr<rt::Shape> back_, bar_;
};
