#pragma once
// Every test starts from a fresh runtime: empty stage, clock at 0, seed 1.
#include <gtest/gtest.h>

#include "runtime/Runtime.h"

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Runtime::reset(); }
    void TearDown() override { rt::Runtime::reset(); }
    rt::Runtime& R() { return rt::Runtime::get(); }
    rt::Stage& stage() { return R().stage(); }
    // Runs whole frames of the virtual clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) R().frame();
    }
    void runMs(double ms) {
        double end = R().clock().now() + ms;
        while (R().clock().now() + 1e-9 < end) R().frame();
    }
};
