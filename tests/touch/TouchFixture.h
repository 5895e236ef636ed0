#pragma once
// Touch-control tests: a fresh runtime, the phone build's touch input, and plain pictures of the
// real sizes (pad 100, knob 44, buttons 64). Every cell of the pad sheet has its own colour, so a
// test can tell which cell a tile was cut from.
#include <cstdint>

#include "data/GameValues.h"
#include "controller/TezrinAndroid.h"
#include "runtime/BitmapData.h"
#include "support/RuntimeFixture.h"

class TouchTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameValues::touchInput = true;
        auto& a = R().assets();
        a.addBitmap("pad", solid(100, 100, 0xFF808080u));
        a.addBitmap("joystick", solid(100, 100, 0xFF404040u));
        a.addBitmap("joystick_knob", solid(44, 44, 0xFFFFFFFFu));
        a.addBitmap("button_a", solid(64, 64, 0xFFFF0000u));
        a.addBitmap("button_b", solid(64, 64, 0xFF00FF00u));
        a.addBitmap("button_c", solid(64, 64, 0xFF0000FFu));
        auto sheet = std::make_shared<rt::BitmapData>(400, 300, true, 0);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                sheet->fillRect({col * 100.0, row * 100.0, 100, 100}, cellColour(row, col));
        a.addBitmap("pad_tiles", sheet);
    }
    void TearDown() override {
        GameValues::touchInput = false;
        RuntimeTest::TearDown();
    }
    static std::uint32_t cellColour(int row, int col) {
        return 0xFF000000u | std::uint32_t((row * 4 + col + 1) * 0x10);
    }
    static rt::BitmapDataPtr solid(int w, int h, std::uint32_t argb) {
        return std::make_shared<rt::BitmapData>(w, h, true, argb);
    }

    // Input as the platform queues it, dispatched at once.
    void touch(rt::Stage::InputType t, int id, double x, double y) {
        stage().queueTouch(t, id, x, y);
        stage().dispatchQueuedInput();
    }
    void begin(int id, double x, double y) { touch(rt::Stage::InputType::TouchBegin, id, x, y); }
    void move(int id, double x, double y) { touch(rt::Stage::InputType::TouchMove, id, x, y); }
    void end(int id, double x, double y) { touch(rt::Stage::InputType::TouchEnd, id, x, y); }
    void mouse(rt::Stage::InputType t, double x, double y) {
        stage().queuePointer(t, x, y);
        stage().dispatchQueuedInput();
    }
};
