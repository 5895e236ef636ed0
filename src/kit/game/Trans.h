#pragma once
// Cross-fade through black between two screens of one container: 0.5 s to black, swap, 0.5 s back.
// One transition at a time (class-level state).
#include <memory>

#include "runtime/DisplayObjectContainer.h"
#include "runtime/Shape.h"

class Trans {
public:
    static void change(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& leaving,
                       const rt::DisplayObjectPtr& coming);
    static bool running() { return cover_ != nullptr; }

private:
    static void changeScreen();
    static void finished();
    static inline std::weak_ptr<rt::DisplayObject> container_;
    static inline rt::DisplayObjectPtr leaving_, coming_;
    static inline std::shared_ptr<rt::Shape> cover_;
};
