#pragma once
// The pointer events a screen's buttons answer. On the phone every finger (and the mouse standing
// in for one) arrives as touch points, so buttons answer touches there and mouse events elsewhere;
// answering both would take one mouse press on the phone twice.
#include "runtime/Event.h"
#include "data/GameValues.h"

namespace press {
// A pointer press on an object.
inline const char* downEvent() { return GameValues::touchInput ? rt::ev::TOUCH_BEGIN : rt::ev::MOUSE_DOWN; }
// A press and release on the same object.
inline const char* clickEvent() { return GameValues::touchInput ? rt::ev::TOUCH_TAP : rt::ev::CLICK; }
}  // namespace press
