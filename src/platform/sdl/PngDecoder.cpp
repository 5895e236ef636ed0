#include "platform/sdl/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <limits>

namespace plat {

rt::BitmapDataPtr PngDecoder::decode(const std::string& path, std::string* reason) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const char* what) {
        *reason = std::string(what) + " (" + image.message + ")";
        png_image_free(&image);
        return nullptr;
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) return fail("cannot decode picture");
    // A BitmapData keeps its pixels as 0xAARRGGBB words: B, G, R, A in memory on this machine.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel byte order");
    image.format = PNG_FORMAT_BGRA;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        std::strncpy(image.message, "picture size out of range", sizeof image.message - 1);
        return fail("cannot decode picture");
    }
    auto bd = std::make_shared<rt::BitmapData>(int(image.width), int(image.height), true);
    if (!png_image_finish_read(&image, nullptr, bd->data(), png_int_32(image.width * 4), nullptr))
        return fail("cannot decode picture");
    png_image_free(&image);
    bd->markChanged();
    return bd;
}

}  // namespace plat
