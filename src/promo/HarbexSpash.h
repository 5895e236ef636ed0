#pragma once
// The maker's animated promotion splash: a night-blue field, the building, the label rising with
// its sound, the sun rising over the roof; the whole is one click target that opens the promotion
// site. It calls back 6.5 s after it starts and is gone 1 s later. Switched off, it calls back at
// once and draws nothing.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Bitmap.h"
#include "runtime/DisplayObjectContainer.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class HarbexSpash {
public:
    static constexpr std::uint32_t BACKGROUND = 0x213057;
    static inline const char* SOUND = "splash";
    static inline bool enable = true;

    static void create(rt::DisplayObjectContainer& holder, double width, double height, std::function<void()> onDone,
                       const std::string& source = "");
    static std::shared_ptr<rt::Sprite> layer() { return layer_; }
    static const std::string& address() { return url_; }

private:
    static void later(double seconds, std::function<void()> fn);
    static inline std::weak_ptr<rt::DisplayObject> holder_;
    static inline double width_ = 0, height_ = 0;
    static inline std::function<void()> onDone_;
    static inline std::shared_ptr<rt::Sprite> layer_;
    static inline std::shared_ptr<rt::Shape> background_, sun_;
    static inline std::shared_ptr<rt::Bitmap> building_, label_;
    static inline std::string url_;
};
