#pragma once
// Anything whose numeric properties a tween may drive: display objects and sound channels.

namespace rt {

enum class Prop { X, Y, Alpha, ScaleX, ScaleY, Rotation, Volume, Pan, Width, Height };

class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual double tweenGet(Prop p) const = 0;
    virtual void tweenSet(Prop p, double v) = 0;
};

}  // namespace rt
