#include "app/Monkey.h"

#include <algorithm>
#include <random>

namespace app {

namespace {
// Every key the game reads, the arrows and fire keys more often than the ones that leave a screen.
constexpr int KEYS[] = {rt::key::LEFT,  rt::key::RIGHT,  rt::key::UP,    rt::key::DOWN, rt::key::LEFT,
                        rt::key::RIGHT, rt::key::UP,     rt::key::SPACE, rt::key::Z,    rt::key::X,
                        rt::key::C,     rt::key::A,      rt::key::S,     rt::key::D,    rt::key::M,
                        rt::key::ENTER, rt::key::ESCAPE, rt::key::BACK,  'Q',           '1'};
}  // namespace

InputScript Monkey::make(std::uint64_t seed, long long frames) {
    using T = rt::Stage::InputType;
    std::mt19937_64 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
    // A little outside the window too: the platform can report points there.
    auto coordX = [&] { return double(between(-20, 620)); };
    auto coordY = [&] { return double(between(-20, 370)); };

    InputScript s;
    auto add = [&](long long frame, rt::Stage::Input in) {
        if (frame < frames) s.events.push_back({frame, in});
    };
    for (long long f = 0; f < frames; ++f) {
        if (chance(0.06)) {
            const int key = KEYS[between(0, std::size(KEYS) - 1)];
            add(f, {T::KeyDown, key, 0, 0});
            add(f + between(0, 90), {T::KeyUp, key, 0, 0});
        }
        if (chance(0.015)) {
            const double x = coordX(), y = coordY();
            add(f, {T::PointerDown, 0, x, y});
            add(f + between(0, 20), {T::PointerUp, 0, x + double(between(-15, 15)), y + double(between(-15, 15))});
        }
        if (chance(0.02)) add(f, {T::PointerMove, 0, coordX(), coordY()});
        if (chance(0.02)) {
            // A finger: down, a few moves, up (now and then never lifted, as when a touch is lost).
            const int id = int(between(0, 3));
            double x = coordX(), y = coordY();
            add(f, {T::TouchBegin, id, x, y});
            long long at = f;
            for (long long m = between(0, 6); m > 0; --m) {
                at += between(1, 10);
                x += double(between(-40, 40));
                y += double(between(-40, 40));
                add(at, {T::TouchMove, id, x, y});
            }
            if (!chance(0.05)) add(at + between(0, 10), {T::TouchEnd, id, x, y});
        }
        if (chance(0.0008)) {
            add(f, {T::FocusOut, 0, 0, 0});
            add(f + between(1, 240), {T::FocusIn, 0, 0, 0});
        }
    }
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    s.seed = seed;
    return s;
}

}  // namespace app
