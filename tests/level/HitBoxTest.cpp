// A hit box is measured again whenever anything it depends on changed: a box kept from before a
// move would let contacts happen where the object no longer is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "level/HitBox.h"
#include "runtime/Sprite.h"
#include "support/RuntimeFixture.h"

namespace {

// A sprite whose `inner` box is 20 wide and 40 high and stands on the origin, centred across it.
// Placed at (300, 200), it covers x 290 to 310 and y 160 to 200 in its parent's space.
class Boxed : public GameSprite {
public:
    Boxed() {
        inner = std::make_shared<rt::Shape>();
        inner->graphics.beginFill(0);
        inner->graphics.drawRect(-10, -40, 20, 40);
        inner->graphics.endFill();
        addChild(inner);
    }
};

// The box as the display tree gives it, measured from scratch.
std::optional<rt::Rect> fromTheTree(const GameSprite& s) {
    // `BoxDropped` leaves `inner` null, and `BoxTakenOff` leaves it held but without a parent.
    // Both mean no box, and null has to be ruled out before the parent is asked for.
    if (!s.inner || s.inner->parent() != &s) return std::nullopt;
    const rt::Rect local = s.inner->getBounds(&s);
    if (local.isEmpty()) return std::nullopt;
    // The sprite's own matrix leads only into its parent's space, so the world's scroll stays out:
    // the left edge comes to 290, not -944.5.
    const rt::Rect world = s.localMatrix().applyRect(local);
    // Emptiness is tested again after the transform: with `scaleY` 0 the local box is still 20 x
    // 40, and only here does its height become 0.
    if (world.isEmpty()) return std::nullopt;
    return world;
}

// One way to make a remembered box out of date. `apply` works on the sprite in place, after its
// box has been measured once.
struct Change {
    std::string name;
    std::function<void(Boxed&)> apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class HitBoxChange : public RuntimeTest, public ::testing::WithParamInterface<Change> {};

TEST_P(HitBoxChange, IsMeasuredAgain) {
    auto world = std::make_shared<rt::Sprite>();
    world->x = -1234.5;  // a scrolled camera: the box is in the world's space, not the stage's
    auto s = std::make_shared<Boxed>();
    world->addChild(s);
    s->x = 300;
    s->y = 200;
    // This call must come before the change: without an earlier measurement there would be nothing
    // stale to return, and every case would pass trivially.
    const auto before = HitBox::of(*s);  // remembered
    ASSERT_TRUE(before);
    GetParam().apply(*s);
    const auto after = HitBox::of(*s), expected = fromTheTree(*s);
    ASSERT_EQ(after.has_value(), expected.has_value());
    // Cases that end without a box are finished here, since both sides agree that there is none.
    if (!expected) return;
    EXPECT_NEAR(after->x, expected->x, 1e-9);
    EXPECT_NEAR(after->y, expected->y, 1e-9);
    EXPECT_NEAR(after->width, expected->width, 1e-9);
    EXPECT_NEAR(after->height, expected->height, 1e-9);
    // One differing number is enough: `MovedAcross` changes only x, from 290 to 290.25.
    EXPECT_FALSE(after->x == before->x && after->y == before->y && after->width == before->width &&
                 after->height == before->height)
        << "the change must move the box, or the case shows nothing";
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HitBoxChange,
                         ::testing::Values(Change{"MovedAcross", [](Boxed& s) { s.x += 0.25; }},
                                           Change{"MovedDown", [](Boxed& s) { s.y -= 7; }},
                                           Change{"Flipped",
                                                  [](Boxed& s) {
                                                      s.inner->x = 5;  // off-centre, so a flip shows
                                                      // Measures again with the box off-centre, at 295 to
                                                      // 315, so that the flip alone makes it stale. The
                                                      // flipped box lies at 285 to 305.
                                                      HitBox::of(s);
                                                      s.scaleX = -1;
                                                  }},
                                           Change{"Scaled", [](Boxed& s) { s.scaleY = 0.5; }},
                                           Change{"Turned", [](Boxed& s) { s.rotation = 90; }},
                                           Change{"BoxMoved", [](Boxed& s) { s.inner->y = 10; }},
                                           Change{"BoxScaled", [](Boxed& s) { s.inner->scaleX = 2; }},
                                           Change{"BoxRedrawn",
                                                  [](Boxed& s) {
                                                      // Without clearing, the smaller rectangle would lie
                                                      // inside the old one and the bounds would stay 20 x
                                                      // 40.
                                                      s.inner->graphics.clear();
                                                      s.inner->graphics.beginFill(0);
                                                      s.inner->graphics.drawRect(-10, -20, 20, 20);
                                                      s.inner->graphics.endFill();
                                                  }},
                                           Change{"BoxReplacedByOneDrawnTheSameWay",
                                                  [](Boxed& s) {
                                                      // Same commands, so the same drawing version, but another size.
                                                      s.removeChild(s.inner.get());
                                                      // The old shape is detached first, while `inner`
                                                      // still points to it. The new one gives a 60 x 60
                                                      // box from (270, 140).
                                                      s.inner = std::make_shared<rt::Shape>();
                                                      s.inner->graphics.beginFill(0);
                                                      s.inner->graphics.drawRect(-30, -60, 60, 60);
                                                      s.inner->graphics.endFill();
                                                      s.addChild(s.inner);
                                                  }},
                                           Change{"BoxTakenOff", [](Boxed& s) { s.removeChild(s.inner.get()); }},
                                           Change{"BoxDropped", [](Boxed& s) { s.inner.reset(); }},
                                           Change{"SquashedFlat", [](Boxed& s) { s.scaleY = 0; }}),
                         [](const ::testing::TestParamInfo<Change>& i) { return i.param.name; });

}  // namespace
