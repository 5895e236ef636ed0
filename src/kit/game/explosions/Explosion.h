#pragma once
// A reusable blast: a few flashing blast pictures, a fan of debris thrown upwards, an invisible
// damage circle that grows and shrinks, and a sound. It goes off when attached to the display tree
// and takes itself away when the last blast picture has faded.
//
// The damage circle is the sprite's hit box (`inner`), so overlap tests see it grow and shrink.
#include <memory>
#include <vector>

#include "kit/game/GameSprite.h"
#include "runtime/Bitmap.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

namespace explosions {

class Explosion : public GameSprite {
public:
    static constexpr const char* EXPLOSION_FINISHED = "explosionFinised";
    static constexpr const char* BLAST_PICTURE = "explosion_blast";
    static constexpr const char* DEBRIS_PICTURE = "explosion_debris";
    static constexpr const char* SND_EXPLOSION = "explosion";
    static constexpr double AREA_TIME = 0.8;
    static constexpr double BLAST_TIME = 0.8;
    static constexpr double BLAST_STAGGER = 0.08;
    static constexpr double BLAST_START_SCALE = 0.2;
    static constexpr double DEBRIS_TIME = 1.5;

    explicit Explosion(bool withSound = true);

    int numCircle = 4;
    double devPos = 10;
    int numParticle = 10;
    double particleDist = 100;
    double range = 50;
    double debrisAngle = 3.141592653589793;
    bool sound = true;

    std::shared_ptr<rt::Shape> area;
    const std::vector<std::shared_ptr<rt::Sprite>>& blasts() const { return holders_; }
    bool exploded() const { return exploded_; }

protected:
    void spriteAdded(rt::Event& e) override;
    // The last blast has faded.
    virtual void finished();
    void explode();

private:
    std::vector<std::shared_ptr<rt::Sprite>> holders_;
    std::vector<std::shared_ptr<rt::Bitmap>> debris_;
    bool exploded_ = false;
};

}  // namespace explosions
