#pragma once
// Decodes a PNG file straight into a picture's own pixels (ARGB, straight alpha). A level's artwork
// and collision picture are tens of megabytes each: decoding to a surface first and converting
// would hold two copies at once, exactly while a level starts.
#include <string>

#include "runtime/BitmapData.h"

namespace plat {

class PngDecoder {
public:
    // The picture, or nullptr and the reason.
    static rt::BitmapDataPtr decode(const std::string& path, std::string* reason);
};

}  // namespace plat
