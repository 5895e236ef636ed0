#pragma once
// A picture of a display object: its width and height, transparent where it draws nothing.
#include "runtime/BitmapData.h"
#include "runtime/DisplayObject.h"

class Utility {
public:
    static rt::BitmapDataPtr getBitmap(rt::DisplayObject& obj);
};
