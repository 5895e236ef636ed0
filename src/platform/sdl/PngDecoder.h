#pragma once
// Decodes a PNG file straight into a picture's own pixels (ARGB, straight alpha). A level's artwork
// and collision picture are tens of megabytes each: decoding to a surface first and converting
// would hold two copies at once, exactly while a level starts.
#include <cstddef>
#include <string>

#include "runtime/BitmapData.h"

namespace plat {

class PngDecoder {
public:
    // The picture, or nullptr and the reason.
    static rt::BitmapDataPtr decode(const std::string& path, std::string* reason);
    // Hands whole pages of zero bytes inside [data, data + bytes) back to the system (Linux; the
    // memory must be private and anonymous, as the heap is). They read as zero again, and are
    // given fresh when written. Returns how many bytes were given back.
    static std::size_t releaseZeroPages(void* data, std::size_t bytes);
};

}  // namespace plat
