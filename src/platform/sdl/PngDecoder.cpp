#include "platform/sdl/PngDecoder.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace plat {

std::size_t PngDecoder::releaseZeroPages(void* data, std::size_t bytes) {
#if defined(__linux__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    if (page == 0 || (page & (page - 1)) != 0) return 0;
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + bytes) & ~(page - 1);
    std::size_t released = 0;
    std::uintptr_t run = 0;  // start of the current stretch of zero pages
    auto give = [&](std::uintptr_t upTo) {
        if (run && upTo > run && madvise(reinterpret_cast<void*>(run), upTo - run, MADV_DONTNEED) == 0)
            released += upTo - run;
        run = 0;
    };
    for (std::uintptr_t p = begin; p < end; p += page) {
        const auto* w = reinterpret_cast<const std::uint64_t*>(p);
        std::uint64_t any = 0;
        for (std::size_t i = 0; i < page / 8; ++i) any |= w[i];
        if (any == 0) {
            if (!run) run = p;
        } else {
            give(p);
        }
    }
    give(end);
    return released;
#else
    (void)data;
    (void)bytes;
    return 0;
#endif
}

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
    // Transparent stretches of artwork and sheets (the sky above a level, the gaps between frames)
    // need not be held: a fifth of Forest's artwork and backdrops is such pages.
    releaseZeroPages(bd->data(), std::size_t(bd->width()) * std::size_t(bd->height()) * 4);
    bd->markChanged();
    return bd;
}

}  // namespace plat
