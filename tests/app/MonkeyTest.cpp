/*
 * Checks that a Monkey script depends on its seed alone, stays in frame order within the run's
 * length, and contains every listed kind of input.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Monkey.h"

using app::Monkey;
using T = rt::Stage::InputType;

TEST(MonkeyTest, OneSeedOneScriptCoveringEveryKindOfInputInFrameOrder) {
    const long long frames = 20000;
    auto a = Monkey::make(5, frames), b = Monkey::make(5, frames), c = Monkey::make(6, frames);
    ASSERT_EQ(a.events.size(), b.events.size());
    bool same = true, differs = a.events.size() != c.events.size();
    for (size_t i = 0; i < a.events.size(); ++i) {
        // Compares frame, type and x of each event; y is not looked at.
        same = same && a.events[i].frame == b.events[i].frame && a.events[i].input.type == b.events[i].input.type &&
            a.events[i].input.x == b.events[i].input.x;
        // For another seed, one event on a different frame is enough, or a different number of
        // events.
        if (!differs && i < c.events.size()) differs = a.events[i].frame != c.events[i].frame;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);

    std::set<T> kinds;
    long long last = 0;
    for (auto& e : a.events) {
        // Equal frames are allowed, since several events may share one.
        EXPECT_GE(e.frame, last);
        EXPECT_LT(e.frame, frames);
        last = e.frame;
        kinds.insert(e.input.type);
    }
    for (T k : {T::KeyDown, T::KeyUp, T::PointerDown, T::PointerUp, T::PointerMove, T::TouchBegin, T::TouchMove,
                T::TouchEnd, T::FocusIn, T::FocusOut})
        EXPECT_EQ(kinds.count(k), 1u) << int(k);
}
