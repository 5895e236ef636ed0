#pragma once
// The small bar above the hero's head. It stays invisible and shows itself for about two seconds
// whenever the health changes, with the red bar sliding to the new value while it is seen.
#include <memory>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class HealthMeter : public rt::Sprite {
public:
    static constexpr double WIDTH = 30, HEIGHT = 4;
    static constexpr double BAR_WIDTH = 28, BAR_HEIGHT = 2;
    static constexpr std::uint32_t BACK_COLOUR = 0xFFFFFF;
    static constexpr std::uint32_t BAR_COLOUR = 0xC0300F;
    static constexpr double SHOWN_ALPHA = 0.8;

    explicit HealthMeter(int maximum);
    // Shows the meter and slides the bar to the new health; a negative value is not shown.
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
