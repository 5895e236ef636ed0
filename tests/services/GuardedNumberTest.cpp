/*
 * Checks a guarded integer: it counts and wraps like a 32-bit int, does not show its plain value
 * in its own bytes, and recovers its last good value after one of its stored copies is changed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "platform/services/GuardedNumber.h"

namespace svc {
namespace {

struct Step {
    const char* what;
    std::function<void(GuardedNumber&)> apply;
    std::int32_t expected;
};

TEST(GuardedNumber, SetAndAddLikeA32BitInt) {
    GuardedNumber n(5);
    EXPECT_EQ(n.value(), 5);
    const Step steps[] = {
        {"add", [](GuardedNumber& g) { g.add(10); }, 15},
        {"add negative", [](GuardedNumber& g) { g.add(-40); }, -25},
        {"set", [](GuardedNumber& g) { g.set(INT_MAX); }, INT_MAX},
        {"add wraps", [](GuardedNumber& g) { g.add(1); }, INT_MIN},
        {"set zero", [](GuardedNumber& g) { g.set(0); }, 0},
    };
    // All steps act on the same n, so their order matters: 5 + 10 = 15, then 15 - 40 = -25.
    for (const auto& s : steps) {
        s.apply(n);
        EXPECT_EQ(n.value(), s.expected) << s.what;
    }
    EXPECT_FALSE(n.tampered());
    GuardedNumber copy = n;
    copy.add(3);
    EXPECT_EQ(copy.value(), 3);
    EXPECT_EQ(n.value(), 0);
}

TEST(GuardedNumber, ThePlainValueIsNotInMemory) {
    for (std::int32_t v : {123456, -98765, 3400}) {
        GuardedNumber n(v);
        unsigned char bytes[sizeof n];
        std::memcpy(bytes, &n, sizeof n);
        // Tries every byte offset, not just aligned ones; the bound keeps the last comparison
        // inside the object.
        for (std::size_t i = 0; i + sizeof v <= sizeof n; ++i)
            EXPECT_NE(std::memcmp(bytes + i, &v, sizeof v), 0) << v << " found at byte " << i;
        EXPECT_EQ(n.value(), v);
    }
}

TEST(GuardedNumber, AChangedCopyIsDetectedAndTheLastGoodValueKept) {
    for (int copy = 0; copy < GuardedNumber::COPIES; ++copy) {
        GuardedNumber n(700);
        n.add(50);
        n.overwriteRawCopy(copy, 999999u);
        EXPECT_EQ(n.value(), 750) << "copy " << copy;
        EXPECT_TRUE(n.tampered());
        // Repaired: a second change of another copy is caught the same way.
        n.overwriteRawCopy((copy + 1) % GuardedNumber::COPIES, 12345u);
        EXPECT_EQ(n.value(), 750) << "copy " << copy;
        n.add(1);
        EXPECT_EQ(n.value(), 751);
    }
}

}  // namespace
}  // namespace svc
