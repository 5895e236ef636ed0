#pragma once
// Easing curves of the tween engine; t runs from 0 to 1.
#include <cmath>

namespace rt {

enum class Ease { Linear, OutExpo, OutCubic, OutSine };

inline double ease(Ease e, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::OutCubic: {
            double u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutSine:
            return std::sin(t * M_PI / 2);
    }
    return t;
}

}  // namespace rt
