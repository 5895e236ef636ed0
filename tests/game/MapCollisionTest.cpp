/*
 * Runs bodies against terrain pictures and boxes built in code and checks where collision leaves
 * them. A test typically sets a map, puts a body down by its feet, and then either calls one pass
 * and reads the proposed nextX or nextY, or loops over frames that commit each move. Where both
 * passes run, the vertical one comes first, because the side probes depend on the height it
 * corrects. y grows downwards, so a smaller y is higher up.
 */
#include <algorithm>

#include "BodyFixtures.h"
#include "level/CollisionMask.h"
#include "level/MapCollision.h"
#include "game/World.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {
constexpr double DT = 1.0 / 60;
constexpr double GROUND = 150;  // top row of the floor in most fixtures
}  // namespace

class MapCollisionTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // World::step belongs to the class, not to an object, so it would otherwise keep whatever
        // an earlier test left there.
        World::step = 16;
        // The list is copied whenever the callback runs, so a test may fill or change boxes after
        // this point.
        col.setSpecialItems([this](std::vector<SolidBox>& out) { out = boxes; });
        col.explodeProjectile = [this](Mass&) { ++explosions; };
    }
    void useMap(std::initializer_list<Rect> solids, int width = 400, int height = 200) {
        col.setMap(terrain(width, height, solids));
    }
    // A walker the size of the hero, on its feet at (x, y).
    static std::shared_ptr<FixtureBody> walker(BodyKind kind, double x, double y) {
        // The body spans 12 units to each side and 62 up, and its side probes sit at x - 13 and x
        // + 13. Position and proposal start equal, so a single pass begins from a settled state.
        auto b = std::make_shared<FixtureBody>(kind);
        b->standing(24, 62);
        b->x = b->nextX = x;
        b->y = b->nextY = y;
        return b;
    }
    void runYX(Mass& b, int frames) {
        for (int i = 0; i < frames; ++i) col.moveYThenX(b, DT);
    }
    // The hero's order: its horizontal probes see the height the vertical pass just corrected.
    void runHero(Mass& b, int frames) {
        for (int i = 0; i < frames; ++i) {
            col.getNextY(b, DT);
            b.update();
            col.getNextX(b, DT);
            b.update();
        }
    }

    MapCollision col;
    std::vector<SolidBox> boxes;
    int explosions = 0;
};

TEST_F(MapCollisionTest, MaskPacksDrawnPixelsAcrossWordEdges) {
    // Column 64 starts a new word whether words hold 32 or 64 bits, so columns 63 to 65 cover both
    // sides of an edge.
    BitmapData pic(70, 3, true, 0);
    pic.setPixel32(65, 1, 0x01000000);  // barely drawn still counts
    pic.setPixel32(63, 1, 0x00FFFFFF);  // coloured but fully transparent
    pic.setPixel32(0, 2, 0xFF000000);
    CollisionMask m(pic);
    EXPECT_TRUE(m.solidAt(65.7, 1.2));
    EXPECT_FALSE(m.solidAt(64.9, 1.2));
    EXPECT_FALSE(m.solidAt(63.5, 1.5));
    EXPECT_TRUE(m.solidAt(0, 2.99));
    // Pixel (0, 2) is drawn, so merely cutting -0.5 to 0 would answer solid. Negative values have
    // to be turned away or rounded down first.
    EXPECT_FALSE(m.solidAt(-0.5, 2));  // outside is free, not the first column
    EXPECT_FALSE(m.solidAt(65, 3));
    EXPECT_FALSE(m.solidAt(70, 1));
}

TEST_F(MapCollisionTest, BodyFallsOntoFlatGroundAndStaysThere) {
    useMap({{0, GROUND, 400, 50}});
    auto b = walker(BodyKind::Other, 100, 100);
    runYX(*b, 90);
    EXPECT_FALSE(b->isOnAir());
    EXPECT_DOUBLE_EQ(b->getVt(), 0);
    EXPECT_LT(b->y, GROUND);
    EXPECT_GT(b->y, GROUND - 0.2);
    const double rest = b->y;
    runYX(*b, 30);
    EXPECT_NEAR(b->y, rest, 0.2);
}

struct GroundLookCase {
    double y;
    bool falls;
};

class GroundLookTest : public MapCollisionTest, public ::testing::WithParamInterface<GroundLookCase> {};

TEST_P(GroundLookTest, NoFloorWithinFiveUnitsMeansFalling) {
    useMap({{0, GROUND, 400, 50}});
    auto b = walker(BodyKind::Other, 100, GetParam().y);
    col.getNextY(*b, DT);
    EXPECT_EQ(b->isOnAir(), GetParam().falls);
}

// 145 + 5 = 150 is the first floor row and still counts as ground, while 144.5 + 5 = 149.5 lies
// above it and lets the body fall.
INSTANTIATE_TEST_SUITE_P(Heights, GroundLookTest,
                         ::testing::Values(GroundLookCase{146, false}, GroundLookCase{145, false},
                                           GroundLookCase{144.5, true}, GroundLookCase{140, true}));

struct RiseCase {
    int height;
    bool climbs;
};

class RiseTest : public MapCollisionTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(RiseTest, LowRisesAreWalkedUpHigherOnesAreWalls) {
    const int k = GetParam().height;
    useMap({{0, GROUND, 400, 50}, {200, GROUND - k, 200, double(k)}});
    auto b = walker(BodyKind::Hero, 150, GROUND - 0.1);
    b->setDir(Mass::RIGHT);
    runHero(*b, 120);
    if (GetParam().climbs) {
        EXPECT_GT(b->x, 250);
        EXPECT_NEAR(b->y, GROUND - k, 0.2);
        EXPECT_FALSE(b->isOnAir());
    } else {
        // Held with its right probe (one unit outside its side) just short of the wall.
        EXPECT_LT(b->x + 13, 200);
        EXPECT_GT(b->x, 180);
        EXPECT_NEAR(b->y, GROUND, 0.2);
    }
}

// The limit lies between 4 and 5 units. After two seconds a climber is past x 250, well beyond the
// face at 200, while a blocked body stays short of x 187.
INSTANTIATE_TEST_SUITE_P(Rises, RiseTest,
                         ::testing::Values(RiseCase{3, true}, RiseCase{4, true}, RiseCase{5, false},
                                           RiseCase{20, false}));

TEST_F(MapCollisionTest, GentleSlopeIsWalkedUp) {
    BitmapData map = terrain(400, 200, {{0, GROUND, 400, 50}});
    for (int i = 0; i < 80; ++i) {  // 1 up per 2 across
        // This is whole-number division: columns 0 and 1 rise by 1, columns 2 and 3 by 2, and
        // column 79 by 40, which meets the plateau. The whole climb is far above the walkable
        // rise, but no single step exceeds 1.
        const double rise = 1 + i / 2;
        map.fillRect({200.0 + i, GROUND - rise, 1, rise}, 0xFF000000);
    }
    map.fillRect({280, GROUND - 40, 120, 40}, 0xFF000000);
    col.setMap(map);
    auto b = walker(BodyKind::Hero, 150, GROUND - 0.1);
    b->setDir(Mass::RIGHT);
    runHero(*b, 150);
    EXPECT_GT(b->x, 300);
    EXPECT_NEAR(b->y, GROUND - 40, 0.2);
}

struct WallCase {
    BodyKind kind;
    double nextX;
    int flips;
    int explosions;
    bool stopped;
};

class WallReactionTest : public MapCollisionTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallReactionTest, PushedOutOfTheWallThenReactsByKind) {
    useMap({{0, GROUND, 400, 50}, {190, 100, 210, 50}});
    auto b = walker(GetParam().kind, 180, GROUND - 0.1);
    b->vtx = 100;  // 80 after friction: proposes 188, right probe at 201
    col.getNextX(*b, 0.1);
    // Back in half units until the probe is free (176.5), then one more unit.
    EXPECT_DOUBLE_EQ(b->nextX, GetParam().nextX);
    EXPECT_EQ(b->flips, GetParam().flips);
    EXPECT_EQ(explosions, GetParam().explosions);
    EXPECT_EQ(b->getVtx() == 0, GetParam().stopped);
}

// From 188 the body backs up until its probe is at 189.5, just left of column 190. Enemies, items
// and coins flip and end 2 further back, at 173.5. Containers and other bodies keep some speed,
// and the explosion callback runs for the projectile alone.
INSTANTIATE_TEST_SUITE_P(Kinds, WallReactionTest,
                         ::testing::Values(WallCase{BodyKind::Hero, 175.5, 0, 0, true},
                                           WallCase{BodyKind::Enemy, 173.5, 1, 0, true},  // turns: 2 back, speed reset
                                           WallCase{BodyKind::Item, 173.5, 1, 0, true},
                                           WallCase{BodyKind::Coin, 173.5, 1, 0, true},
                                           WallCase{BodyKind::Projectile, 175.5, 0, 1, false},
                                           WallCase{BodyKind::Container, 175.5, 0, 0, false},
                                           WallCase{BodyKind::Other, 175.5, 0, 0, false}));

TEST_F(MapCollisionTest, EnemyTurnsBackFromAWall) {
    useMap({{0, GROUND, 400, 50}, {190, 100, 210, 50}});
    auto b = walker(BodyKind::Enemy, 180, GROUND - 0.1);
    b->vtx = 100;
    b->setDir(Mass::RIGHT);
    col.getNextX(*b, 0.1);
    EXPECT_EQ(b->getDir(), Mass::LEFT);
    EXPECT_DOUBLE_EQ(b->scaleX, -1);
    EXPECT_DOUBLE_EQ(b->x, 180);  // back where it started this step
}

TEST_F(MapCollisionTest, LeftWallIsTheMirrorImage) {
    useMap({{0, GROUND, 400, 50}, {0, 100, 110, 50}});
    auto b = walker(BodyKind::Hero, 120, GROUND - 0.1);
    b->vtx = -100;
    col.getNextX(*b, 0.1);  // proposes 112, left probe at 99
    // Solid columns end at 109, so a probe at exactly 110 is free. At a right wall column 190
    // itself is solid and the probe must reach 189.5, hence a whole number here and a half there.
    EXPECT_DOUBLE_EQ(b->nextX, 124);  // 123 frees the probe (110), then one more unit
    EXPECT_DOUBLE_EQ(b->getVtx(), 0);
}

// Terrain leaves a body alone while it has no sideways speed; boxes behave differently and push
// out a resting body too.
TEST_F(MapCollisionTest, StandingStillBesideAWallIsNotPushed) {
    useMap({{0, GROUND, 400, 50}, {190, 100, 210, 50}});
    auto b = walker(BodyKind::Hero, 178, GROUND - 0.1);  // right probe at 191, inside the wall
    col.getNextX(*b, DT);
    EXPECT_DOUBLE_EQ(b->nextX, 178);
}

TEST_F(MapCollisionTest, OverhangAtHeadHeightStopsAWalker) {
    // The overhang covers y 80 to 100 and the head is at about 88, so it meets the upper body
    // while the way is clear at the feet.
    useMap({{0, GROUND, 400, 50}, {200, 80, 200, 20}});
    auto b = walker(BodyKind::Hero, 150, GROUND - 0.1);
    b->setDir(Mass::RIGHT);
    runHero(*b, 120);
    EXPECT_LT(b->x + 13, 200);
}

struct SecondProbeCase {
    int pictureHeight;
    bool stopped;
};

class SecondProbeTest : public MapCollisionTest, public ::testing::WithParamInterface<SecondProbeCase> {};

TEST_P(SecondProbeTest, TallPicturesProbeTenUnitsUpShortOnesFive) {
    // A thin ledge 8 to 12 units above the floor: only the 10-unit probe meets it.
    useMap({{0, GROUND, 400, 50}, {200, GROUND - 12, 200, 4}});
    // With the feet at 149.9, 10 units up is 139.9, inside the ledge, and 5 units up is 144.9,
    // below it.
    auto b = walker(BodyKind::Hero, 150, GROUND - 0.1);
    if (GetParam().pictureHeight > 0) b->picture(50, GetParam().pictureHeight);
    b->setDir(Mass::RIGHT);
    runHero(*b, 120);
    EXPECT_EQ(b->x + 13 < 200, GetParam().stopped);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SecondProbeTest,
                         ::testing::Values(SecondProbeCase{62, true}, SecondProbeCase{31, true},
                                           SecondProbeCase{30, false}, SecondProbeCase{0, false}));

TEST_F(MapCollisionTest, CeilingStopsARiseAndHoldsTheHeadBelowIt) {
    useMap({{0, 0, 400, 60}, {0, GROUND, 400, 50}});
    auto b = walker(BodyKind::Hero, 100, 125);
    b->fall();
    // Gravity first adds 500 / 60 = 8.3, so the step is -291.7 / 60 = -4.9 and takes the head from
    // 63 into the ceiling. The body is then set at least one unit below the edge at 60 and stays
    // in the air.
    b->vt = -300;
    col.getNextY(*b, DT);  // head proposed at 58.1
    EXPECT_DOUBLE_EQ(b->getVt(), 0);
    EXPECT_GE(b->nextY + b->tSide, 61);
    EXPECT_LT(b->nextY + b->tSide, 61.2);
    EXPECT_TRUE(b->isOnAir());
}

// At -50 the step is under one unit, from 153 to about 152.2, so a result of 150 or less would
// mean that the feet had been lifted out of the floor.
TEST_F(MapCollisionTest, RisingBodyIgnoresTheFloorUnderItsFeet) {
    useMap({{0, GROUND, 400, 50}});
    auto b = walker(BodyKind::Other, 100, GROUND + 3);  // feet inside the floor
    b->vt = -50;
    col.getNextY(*b, DT);
    EXPECT_GT(b->nextY, GROUND);  // not lifted: only the head is tested on the way up
}

struct EdgeCase {
    double x, vtx;
    double nextX;
};

class SideEdgeTest : public MapCollisionTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SideEdgeTest, WorldSidesPushEveryBodyBackInside) {
    useMap({{0, GROUND, 400, 50}});
    auto b = walker(BodyKind::Hero, GetParam().x, 100);
    b->fall();
    b->vtx = GetParam().vtx;
    col.getNextX(*b, 0.1);
    EXPECT_DOUBLE_EQ(b->nextX, GetParam().nextX);
    EXPECT_DOUBLE_EQ(b->getVtx(), 0);
}

// Both edges leave the probe half a unit inside: 13.5 - 13 = 0.5 and 386.5 + 13 = 399.5. Being in
// the air keeps friction out, so 380 moves by 100 x 0.1 to 390 before it is pushed back.
INSTANTIATE_TEST_SUITE_P(Edges, SideEdgeTest,
                         ::testing::Values(EdgeCase{10, 0, 13.5},  // standing still at the left edge
                                           EdgeCase{14, -50, 13.5},  // walking into it
                                           EdgeCase{390, 0, 386.5},  // the right edge
                                           EdgeCase{380, 100, 386.5}));

struct BoxLandingCase {
    BodyKind kind;
    bool standsOnBox;
};

class BoxLandingTest : public MapCollisionTest, public ::testing::WithParamInterface<BoxLandingCase> {};

TEST_P(BoxLandingTest, HeroCoinsAndEnemiesLandOnContainers) {
    useMap({{0, GROUND, 400, 50}});
    // The box's top at 120 is where the accepted kinds land; the others pass through to the floor.
    // The value 150 is the box's own y, which matters when the falling body is itself a container.
    boxes.push_back({{200, 120, 40, 30}, 150, nullptr, false});
    auto b = walker(GetParam().kind, 220, 80);
    runYX(*b, 60);
    EXPECT_FALSE(b->isOnAir());
    EXPECT_NEAR(b->y, GetParam().standsOnBox ? 120 : GROUND, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxLandingTest,
                         ::testing::Values(BoxLandingCase{BodyKind::Hero, true}, BoxLandingCase{BodyKind::Coin, true},
                                           BoxLandingCase{BodyKind::Enemy, true}, BoxLandingCase{BodyKind::Item, false},
                                           BoxLandingCase{BodyKind::Projectile, false},
                                           BoxLandingCase{BodyKind::Other, false}));

TEST_F(MapCollisionTest, ContainersGiveNoCeiling) {
    useMap({{0, 180, 400, 20}});
    boxes.push_back({{200, 60, 40, 30}, 90, nullptr, false});
    auto b = walker(BodyKind::Hero, 220, 179.9);
    b->jump(3);  // 300 up
    for (int i = 0; i < 16; ++i) {
        col.getNextY(*b, DT);
        b->y = b->nextY;
    }
    // Gravity alone accounts for this speed: -300 + 133.3 = -166.7. A ceiling hit on the way would
    // have set it to 0 and broken the sum.
    EXPECT_NEAR(b->getVt(), -300 + 500 * 16 * DT, 1e-9);
    EXPECT_LT(b->y + b->tSide, 60);  // the head passed through the box
}

TEST_F(MapCollisionTest, SpringingBoxLaunchesWhatLandsOnIt) {
    useMap({{0, GROUND, 400, 50}});
    boxes.push_back({{200, 120, 40, 30}, 150, nullptr, true});
    auto b = walker(BodyKind::Hero, 220, 110);
    // The loop ends at the first upward speed, so the launch value is read before gravity changes
    // it. The limit of 30 keeps a missing launch from looping forever.
    for (int i = 0; i < 30 && b->getVt() >= 0; ++i) col.moveYThenX(*b, DT);
    EXPECT_DOUBLE_EQ(b->getVt(), -500);
    runYX(*b, 10);
    EXPECT_LT(b->y, 80);

    boxes[0].springing = false;
    auto c = walker(BodyKind::Hero, 220, 110);
    runYX(*c, 30);
    EXPECT_DOUBLE_EQ(c->getVt(), 0);
    EXPECT_NEAR(c->y, 120, 0.2);
}

struct BoxSideCase {
    BodyKind kind;
    bool blocked;
};

class BoxSideTest : public MapCollisionTest, public ::testing::WithParamInterface<BoxSideCase> {};

TEST_P(BoxSideTest, ContainersAreWallsForHeroCoinsAndEnemiesOnly) {
    useMap({{0, GROUND, 400, 50}});
    boxes.push_back({{200, 110, 40, 40}, 150, nullptr, false});
    auto b = walker(GetParam().kind, 150, GROUND - 0.1);
    b->vtx = 100;
    b->fall();  // no friction, no steering: a steady push to the right
    int frames = 0;
    // Unhindered, 60 frames at 100 units a second carry the body from 150 to 250, right through
    // the box. Blocked kinds must stay short of 187 even though their speed is given back after
    // each stop.
    for (; frames < 60; ++frames) {
        col.getNextX(*b, DT);
        b->x = b->nextX;
        if (b->getVtx() == 0) b->vtx = 100;  // keep pushing after a reaction
    }
    EXPECT_EQ(b->x + 13 < 200, GetParam().blocked);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxSideTest,
                         ::testing::Values(BoxSideCase{BodyKind::Hero, true}, BoxSideCase{BodyKind::Enemy, true},
                                           BoxSideCase{BodyKind::Coin, true}, BoxSideCase{BodyKind::Projectile, false},
                                           BoxSideCase{BodyKind::Item, false}));

// A body at rest is moved just far enough, without the extra unit that terrain adds: the right
// probe stops at 199.5, giving 199.5 - 13 = 186.5. On the other side a probe at 240 is already
// free, giving 253.
TEST_F(MapCollisionTest, StandingStillAgainstABoxIsPushedOut) {
    useMap({{0, GROUND, 400, 50}});
    boxes.push_back({{200, 110, 40, 40}, 150, nullptr, false});
    auto right = walker(BodyKind::Hero, 190, GROUND - 0.1);  // right probe at 203
    col.getNextX(*right, DT);
    EXPECT_DOUBLE_EQ(right->nextX, 186.5);
    auto left = walker(BodyKind::Hero, 250, GROUND - 0.1);  // left probe at 237
    col.getNextX(*left, DT);
    EXPECT_DOUBLE_EQ(left->nextX, 253);  // the box ends before x 240
}

// lowerBoxY is measured against the drum's y of 100 before the step and has to be greater, meaning
// further down. An equal y does not count, so a container whose own box is in the list cannot rest
// on itself.
struct StackCase {
    double lowerBoxY;
    bool rests;
};

class ContainerStackTest : public MapCollisionTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ContainerStackTest, ContainerRestsOnlyOnAContainerLowerThanItself) {
    useMap({{0, GROUND, 400, 50}});
    auto drum = std::make_shared<FixtureBody>(BodyKind::Container);
    drum->standing(35, 30);
    drum->x = drum->nextX = 220;
    drum->y = drum->nextY = 100;
    boxes.push_back({{200, 120, 40, 30}, GetParam().lowerBoxY, nullptr, false});
    col.getNextY(*drum, 0.3);  // proposes 100 + 150 x 0.3 = 145: feet inside the other box
    if (GetParam().rests) {
        EXPECT_FALSE(drum->isOnAir());
        EXPECT_NEAR(drum->nextY, 120, 0.11);
    } else {
        EXPECT_GT(drum->nextY, 140);
    }
}

INSTANTIATE_TEST_SUITE_P(Stacks, ContainerStackTest,
                         ::testing::Values(StackCase{150, true}, StackCase{100, false}, StackCase{90, false}));

TEST_F(MapCollisionTest, PointTestsForEnemiesSeeTerrainAndContainers) {
    useMap({{0, GROUND, 400, 50}});
    boxes.push_back({{200, 110, 40, 40}, 150, nullptr, false});
    EXPECT_TRUE(col.hitTestMap(10, GROUND));
    EXPECT_FALSE(col.hitTestMap(10, GROUND - 0.5));
    // This height is inside the floor, so it is the negative x that makes the point free: outside
    // the map counts as empty.
    EXPECT_FALSE(col.hitTestMap(-1, GROUND + 5));
    EXPECT_TRUE(col.hitTestSpecialItems(200, 110));
    EXPECT_FALSE(col.hitTestSpecialItems(240, 110));  // right and bottom edges are outside the box
}
