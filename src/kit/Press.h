#pragma once
// The pointer events every control answers, on a screen or in a level. On the phone every finger
// (and the mouse standing in for one) arrives as touch points, so controls answer touches there;
// elsewhere they answer the mouse, which the first finger on a touch screen plays. Answering both
// would take one press twice.
#include "runtime/Event.h"
#include "data/GameValues.h"

namespace press {
// A pointer press on an object.
inline const char* downEvent() { return GameValues::touchInput ? rt::ev::TOUCH_BEGIN : rt::ev::MOUSE_DOWN; }
// The release of a press, sent to the object under the point where it ends.
inline const char* upEvent() { return GameValues::touchInput ? rt::ev::TOUCH_END : rt::ev::MOUSE_UP; }
// A press and release on the same object.
inline const char* clickEvent() { return GameValues::touchInput ? rt::ev::TOUCH_TAP : rt::ev::CLICK; }
}  // namespace press
