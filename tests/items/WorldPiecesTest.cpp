// Containers, scenery, fire traps, effects, the door's schedule and a loose coin's bounces.
#include <cmath>

#include "access/LevelAccess.h"
#include "game/HurtsHero.h"
#include "game/item/Coin.h"
#include "game/item/Coin2.h"
#include "game/item/Explosion.h"
#include "game/item/SpringBox.h"
#include "game/item/WaterFountain.h"
#include "game/trap/fire/Fire.h"
#include "game/trap/fire/Fire2.h"
#include "items/ItemsFixture.h"
#include "level/EnemyObjects.h"

namespace itemtest {
namespace {

// --- Containers ---

struct DrumCase {
    // Labels the case in failure messages and in the generated test name. It does not choose a
    // kind of shot: both cases fire the same heroShot and differ in its damage.
    const char* shot;
    double damage;
    // Its length sets how many hits come before the breaking one: {2, 1} means the third hit
    // breaks the drum, {1} means the second does.
    std::vector<int> healthAfter;  // after each hit that leaves the drum standing
};

// ItemsTest is a plain fixture that the TEST_F cases here share, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class DrumHits : public ItemsTest, public ::testing::WithParamInterface<DrumCase> {};

TEST_P(DrumHits, BreaksAtTheCountedHitAndLetsNothingHitItAgain) {
    const DrumCase& c = GetParam();
    auto& L = start();
    auto drum = container("Drum", 500);
    // Counted after the drum is placed, so the later difference is just what breaking it releases.
    const auto items = L.itemList().size();
    for (int expected : c.healthAfter) {
        auto shot = heroShot(480, FLOOR - 15);
        shot->damage = c.damage;
        shot->setVtx(300);
        // hit() is called directly and the loop runs no frames itself, so the count does not
        // depend on the shot's flight reaching the drum.
        drum->hit(*shot);
        EXPECT_EQ(drum->getHealth(), expected) << c.shot;
        EXPECT_TRUE(L.getSpecialItemList().holds(drum.get()));
    }
    auto last = heroShot(480, FLOOR - 15);
    last->damage = c.damage;
    drum->hit(*last);
    // The local shared pointer keeps the drum alive after the level drops it, which is why its
    // parent can still be asked for.
    EXPECT_FALSE(L.getSpecialItemList().holds(drum.get()));
    EXPECT_EQ(drum->parent(), nullptr);
    EXPECT_EQ(L.itemList().size(), items + 5);  // the default drum holds five coins
    L.itemList().forEach([](const std::shared_ptr<GameItem>& it) {
        if (it->name == "Coin") {
            EXPECT_FALSE(it->fixed);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Shots, DrumHits,
                         ::testing::Values(DrumCase{"Stone", 0.5, {2, 1}}, DrumCase{"FireBall", 1.5, {1}}),
                         [](const auto& p) { return std::string(p.param.shot); });

// Here the level's own frames find the hits, unlike the direct hit() calls above. At 0.5 damage
// the third shot breaks the drum, so the fourth must pass through the empty place without
// exploding.
TEST_F(ItemsTest, AFlyingShotThroughTheLevelBreaksTheDrumOnlyOnce) {
    auto& L = start();
    auto drum = container("Drum", 500);
    for (int i = 0; i < 4; ++i) {
        auto shot = heroShot(500, FLOOR - 15);
        shot->damage = 0.5;
        frames(1);
    }
    EXPECT_FALSE(L.getSpecialItemList().holds(drum.get()));
    // An ASSERT, since the next line indexes the list. One bullet left also means that the three
    // shots which hit were taken out.
    ASSERT_EQ(L.heroBulletList().size(), 1u);  // the fourth found nothing to hit
    EXPECT_EQ(dynamic_cast<leveltest::TestShot&>(*L.heroBulletList()[0]).explosions, 0);
}

TEST_F(ItemsTest, ADrumHitFromItsRightMovesLeft) {
    start();
    auto drum = container("Drum", 500);
    frames(2);
    auto shot = heroShot(520, FLOOR - 15);
    shot->setVtx(-300);
    drum->hit(*shot);
    EXPECT_LT(drum->getVtx(), 0);
    // Taken after the hit but before any frame runs, so the distance covers the whole slide.
    const double x0 = drum->x;
    frames(20);
    EXPECT_LT(drum->x, x0);
    EXPECT_GT(drum->x, x0 - 5);  // about 2.6 units in all
}

TEST_F(ItemsTest, AZeroCoinDrumReleasesOnlyItsSparkle) {
    auto& L = start();
    auto drum = container("Drum", 500, {0});
    const auto items = L.itemList().size(), temps = L.tmpItems().size();
    auto shot = heroShot(480, FLOOR - 15);
    // One hit is enough at this damage; the counts taken above would otherwise have to span
    // several hits.
    shot->damage = 5;
    drum->hit(*shot);
    EXPECT_FALSE(L.getSpecialItemList().holds(drum.get()));
    EXPECT_EQ(L.itemList().size(), items);
    EXPECT_EQ(L.tmpItems().size(), temps + 1);
    EXPECT_EQ(L.tmpItems().back()->name, "Coin2");
}

TEST_F(ItemsTest, AGoblinDrumReleasesTwoGreenGoblinsOneToEachSide) {
    auto& L = start();
    int made = 0;
    // The goblins are their own kind; here any enemy stands for them. The registry outlives the
    // test: the game's own goblin goes back in at the end, so no later test makes this stand-in
    // (or counts into this test's gone `made`).
    WorldObjectRegistry::add("GreenGoblin", [&made](World& l, const PlacementRow&) {
        ++made;
        return std::make_shared<leveltest::TestGoblin>(&l);
    });
    // A destructor restores the registry even when the ASSERT below returns early. Since `back` is
    // declared after `made`, it is destroyed first, and the lambda is replaced while its captured
    // counter still exists.
    struct GameGoblinsBack {
        ~GameGoblinsBack() { EnemyObjects::registerAll(); }
    } back;
    auto drum = container("DrumGoblin", 500);
    const auto enemies = L.enemyList().size();
    auto shot = heroShot(480, FLOOR - 15);
    shot->damage = 5;
    drum->hit(*shot);
    EXPECT_EQ(made, 2);
    ASSERT_EQ(L.enemyList().size(), enemies + 2);
    // New enemies are appended, so the old count is the index of the first goblin, the one sent
    // left, and the next index is the one sent right.
    auto a = L.enemyList()[enemies], b = L.enemyList()[enemies + 1];
    EXPECT_EQ(a->getVtx(), -200);
    EXPECT_EQ(a->getDir(), "left");
    EXPECT_EQ(b->getVtx(), 200);
    EXPECT_EQ(b->getDir(), "right");
    EXPECT_EQ(a->getVt(), -300);
}

TEST_F(ItemsTest, ASpringBoxLaunchesTheHeroAndHopsItselfButIgnoresStones) {
    auto& L = start();
    auto box = std::dynamic_pointer_cast<SpringBox>(container("SpringBox", 300));
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->period(), 5700);
    EXPECT_LT(box->period(), 6700);
    putHero(300, FLOOR - 23.75);
    frames(10);
    // The same kind of shot that pushes a drum must leave the box's sideways speed at zero.
    auto stone = heroShot(280, FLOOR - 10);
    stone->setVtx(300);
    box->hit(*stone);
    EXPECT_EQ(box->getVtx(), 0);
    // Called by hand, because waiting for the box's own period would take at least 5.7 s.
    box->spring();
    EXPECT_TRUE(box->isSpringing());
    EXPECT_EQ(box->getVt(), -200);
    // Upward speeds are negative, so the fastest launch is the minimum. Three frames are sampled
    // because the peak need not fall in the first, and the tolerance of 10 allows for some loss of
    // speed before the sample.
    double fastest = 0;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        fastest = std::min(fastest, hero->getVt());
    }
    EXPECT_NEAR(fastest, -500, 10);
    runMs(750);
    EXPECT_FALSE(box->isSpringing());
    (void)L;
}

TEST_F(ItemsTest, TheFountainSoundFollowsTheWindow) {
    auto& L = start();
    auto& sound = dynamic_cast<rt::NullSoundSystem&>(R().sound());
    sound.define(WaterFountain::SND, 3000);
    auto f = std::make_shared<WaterFountain>();
    f->x = 450;
    f->y = FLOOR;
    // The fountain goes both into the accessories list and into the display tree; the last step of
    // the test takes it out of the tree alone.
    LevelAccess::accessories(L).push_back(f);
    L.addChild(f);
    frames(2);  // the camera has found the hero
    ASSERT_TRUE(f->soundPlaying());
    // The expected pans fit (x - 300) / 300, the offset from the middle of a 600-wide window: 450
    // gives 0.5 and 150 gives -0.5.
    EXPECT_NEAR(f->channel()->pan(), 0.5, 0.01);
    f->x = 2000;  // out of the window
    frames(1);
    EXPECT_FALSE(f->soundPlaying());
    f->x = 150;
    frames(1);
    ASSERT_TRUE(f->soundPlaying());
    // A second play, not a resumed one: leaving the window ended the first.
    EXPECT_EQ(sound.playCount(WaterFountain::SND), 2u);
    EXPECT_NEAR(f->channel()->position(), 0, 20);  // from the start again
    EXPECT_NEAR(f->channel()->pan(), -0.5, 0.01);
    // No frame runs after this, so removal itself has to stop the sound.
    L.removeChild(f.get());
    EXPECT_FALSE(f->soundPlaying());
}

// --- Fire traps ---

TEST_F(ItemsTest, AFireBurnsAndThrowsUpAFallingHero) {
    auto& L = start();
    auto fire = std::make_shared<Fire>(&L, 60, 30, 25);
    fire->x = 300;
    fire->y = FLOOR;
    // Positive speed is downward; the touch must turn the fall into a rise of 300.
    hero->setVt(100);
    fire->touchHero(*hero);
    EXPECT_EQ(hero->getVt(), -300);
    EXPECT_EQ(hero->hurts, 1);
    EXPECT_TRUE(hero->burnt);
    EXPECT_EQ(fire->getDamage(), 20);
}

TEST_F(ItemsTest, FireDotsRiseBetweenHalfAndTheWholeHeightAtOneToFourUnits) {
    start();
    // The 30 is the width the dots spread over, 15 to either side, and the 25 is the full height
    // they may rise to.
    Fire fire(nullptr, 60, 30, 25);
    for (const auto& d : fire.dots()) {
        EXPECT_GE(d->dotHeight, 12.5);
        EXPECT_LE(d->dotHeight, 25);
        EXPECT_GE(d->dotSpeed, 1);
        EXPECT_LT(d->dotSpeed, 4);
        EXPECT_GE(d->x, -15);
        EXPECT_LE(d->x, 15);
        EXPECT_GE(d->frame(), 1);
        EXPECT_LE(d->frame(), 3);
    }
    for (int i = 0; i < 200; ++i) {
        fire.animate();
        // Up is negative. A dot may pass the full height of 25 by less than one step of 4, hence
        // the limit of -29.
        for (const auto& d : fire.dots()) ASSERT_GE(d->y, -25 - 4);
    }
}

TEST_F(ItemsTest, APausedFireDoesNotAnimate) {
    start();
    Fire fire(nullptr, 60, 30, 25);
    const double y0 = fire.dots()[0]->y;
    fire.pause();
    fire.animate();
    EXPECT_EQ(fire.dots()[0]->y, y0);
    // Movement after resuming shows that the unchanged position above came from the pause and not
    // from a dot that stands still anyway.
    fire.resume();
    fire.animate();
    EXPECT_NE(fire.dots()[0]->y, y0);
}

struct CycleCase {
    double atSec;
    bool on;
};

TEST_F(ItemsTest, Fire2FromCountFiveFollowsItsCycle) {
    auto& L = start();
    auto fire = std::make_shared<Fire2>(&L, 60, 10, 120);
    fire->setCount(5);
    const std::vector<CycleCase> cases = {{0.5, true},  {1.5, false}, {2.5, true},  {5.5, true},   {6.5, false},
                                          {8.5, false}, {9.5, true},  {12.5, true}, {13.5, false}, {15.5, false}};
    double now = 0;
    for (const auto& c : cases) {
        // Runs just the time since the previous case, so the table must stay in ascending order.
        runMs((c.atSec - now) * 1000);
        now = c.atSec;
        EXPECT_EQ(fire->isOn(), c.on) << "at " << c.atSec << " s";
        // Cleared so that the count reflects this one touch and nothing from earlier cases.
        hero->hurts = 0;
        fire->touchHero(*hero);
        EXPECT_EQ(hero->hurts, c.on ? 1 : 0) << "at " << c.atSec << " s";
    }
}

// --- Effects ---

struct BlastCase {
    double atSec;
    bool hurts;
};

class MeteorBlast : public ItemsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(MeteorBlast, HurtsForItsFirstOnePointSixSeconds) {
    const BlastCase& c = GetParam();
    auto& L = start();
    // Ages the level before the blast exists. In the 1.5 s case the level is about 2.95 s old when
    // the hero steps in, yet harm is expected, so the time must count from the blast's making.
    runMs(c.atSec * 1000 - 50);
    auto blast = std::make_shared<game::Explosion>();
    // Made now, the blast is walked into at the given time.
    putHero(2000, FLOOR);
    frames(1);
    L.addExplosion(blast, 600, FLOOR - 10);
    runMs(c.atSec * 1000);
    putHero(600, FLOOR);
    hero->hurts = 0;
    // One frame lets the level itself find the hero inside the blast; he was kept far off at 2000
    // until now.
    frames(1);
    EXPECT_EQ(hero->hurts > 0, c.hurts) << "at " << c.atSec << " s";
}

INSTANTIATE_TEST_SUITE_P(Times, MeteorBlast,
                         ::testing::Values(BlastCase{0.2, true}, BlastCase{0.8, true}, BlastCase{1.5, true},
                                           BlastCase{1.65, false}, BlastCase{2.0, false}));

TEST_F(ItemsTest, ARocketsBlastShowsButHurtsNobody) {
    auto& L = start();
    auto blast = std::make_shared<game::Explosion>();
    // A rocket leaves its blast as a plain effect, not as a harmful one.
    L.addAcc(blast, 300, FLOOR - 10);
    hero->hurts = 0;
    frames(30);
    EXPECT_EQ(hero->hurts, 0);
    EXPECT_NE(blast->parent(), nullptr);
    // With the 30 frames above this makes about 2.4 s, past the end of the blast's pictures.
    runMs(1900);
    EXPECT_EQ(blast->parent(), nullptr);
}

TEST_F(ItemsTest, AMeteorBlastLeavesTheLevelAfterItsPicturesFaded) {
    auto& L = start();
    auto blast = std::make_shared<game::Explosion>();
    L.addExplosion(blast, 600, FLOOR - 10);
    // Harm has ended at 1.6 s, but the blast stays listed until its pictures are done, between 1.8
    // and 1.9 s.
    runMs(1800);
    EXPECT_TRUE(L.explosionList().holds(blast.get()));
    runMs(100);
    EXPECT_FALSE(L.explosionList().holds(blast.get()));
    EXPECT_EQ(blast->parent(), nullptr);
}

struct SparkleCase {
    bool silent;
    std::size_t plays;
};

class Sparkle : public ItemsTest, public ::testing::WithParamInterface<SparkleCase> {};

TEST_P(Sparkle, PlaysFourPicturesWithTheCoinSoundUnlessSilent) {
    auto& L = start();
    auto& sound = dynamic_cast<rt::NullSoundSystem&>(R().sound());
    sound.define(Coin2::SND, 200);
    auto s = Coin2::make(&L, GetParam().silent);
    L.addTempItems(s);
    // 350 ms falls within the last picture and 450 ms after it, so the two checks bracket the
    // sparkle's end.
    runMs(350);
    EXPECT_TRUE(L.tmpItems().holds(s.get()));
    EXPECT_EQ(s->currFrameListId, 3);  // the fourth picture
    runMs(100);
    EXPECT_FALSE(L.tmpItems().holds(s.get()));
    EXPECT_EQ(sound.playCount(Coin2::SND), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Sound, Sparkle, ::testing::Values(SparkleCase{false, 1}, SparkleCase{true, 0}),
                         [](const auto& p) { return p.param.silent ? "Silent" : "Heard"; });

TEST_F(ItemsTest, FinishedSparklesAreHandedOutAgain) {
    auto& L = start();
    auto a = Coin2::make(&L);
    L.addTempItems(a);
    Coin2* first = a.get();
    // The test gives up its own reference and keeps the bare address, which is compared later but
    // never dereferenced.
    a.reset();
    runMs(500);
    L.eFrame();  // the frame's sweep lets go of the finished sparkle
    auto b = Coin2::make(&L);
    EXPECT_EQ(b.get(), first);
}

// --- The door and a loose coin ---

TEST_F(ItemsTest, TheDoorKeepsItsScheduleWhileTheGameIsPaused) {
    auto& L = start();
    int ready = 0;
    L.on(DoorBase::DOOR_READY, [&ready](rt::Event&) { ++ready; });
    L.pauseAllObjects();
    // The waits add up to 1.9, 2.6, 5.1 and 5.4 s, all with the objects paused.
    runMs(1900);
    EXPECT_EQ(L.door()->alpha, 0);
    runMs(700);
    EXPECT_GT(L.door()->alpha, 0.5);
    runMs(2500);  // 5.1 s: opening
    EXPECT_TRUE(L.door()->playing());
    EXPECT_EQ(ready, 0);
    runMs(300);
    EXPECT_EQ(ready, 1);
    // The event and isReady() are separate: DOOR_READY has fired by 5.4 s while the door still
    // reports that it is not ready.
    EXPECT_FALSE(L.door()->isReady());
}

TEST_F(ItemsTest, TheDoorOpensAtFiveSecondsOverEightPicturesOf120Ms) {
    auto& L = start(300);  // the door in view: loose items off the screen hang still
    runMs(4950);
    EXPECT_FALSE(L.door()->playing());
    runMs(100);
    ASSERT_TRUE(L.door()->playing());
    runMs(850);  // 5.9 s: the last of 960 ms of pictures
    EXPECT_TRUE(L.door()->playing());
    // Now 6.05 s. Eight pictures of 120 ms from 5 s end at 5.96 s, so the door has stopped and is
    // back on its first frame.
    runMs(150);
    EXPECT_FALSE(L.door()->playing());
    EXPECT_EQ(L.door()->currentFrame(), 1);
}

struct BounceCase {
    // A launch of 250 is where the cap begins to matter: 0.8 * 240 = 192 stays below 200, while
    // 0.8 * 300 = 240 is cut to it.
    double launch;
    bool capped;  // the first rebound is held at 200
};

class LooseCoin : public ItemsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(LooseCoin, ReboundsKeepFourFifthsOfTheLandingCappedAt200) {
    auto& L = start(100);
    auto coin = std::make_shared<Coin>(&L, true);
    L.addItem(coin, 600, FLOOR);
    coin->setSpeed(GetParam().launch, M_PI / 2);
    std::vector<double> landings, rebounds;
    double last = coin->getVt();
    // The limit of 600 frames, 10 s, makes a coin that stops bouncing fail the ASSERT below
    // instead of looping forever.
    for (int i = 0; i < 600 && rebounds.size() < 3; ++i) {
        frames(1);
        // A change from falling to rising between two frames marks a bounce; `last` still holds
        // the speed from the frame before, so it must be updated after this check.
        if (last > 0 && coin->getVt() < 0) {
            landings.push_back(last);
            rebounds.push_back(-coin->getVt());
        }
        last = coin->getVt();
    }
    ASSERT_EQ(rebounds.size(), 3u);
    if (GetParam().capped)
        EXPECT_DOUBLE_EQ(rebounds[0], 200);
    else
        EXPECT_LT(rebounds[0], 200);
    // The landing speed is the fall speed of the frame before plus that frame's gravity.
    for (std::size_t k = 0; k < rebounds.size(); ++k)
        EXPECT_NEAR(rebounds[k], std::min(200.0, 0.8 * (landings[k] + 500.0 / 60)), 1) << "bounce " << k;
}

INSTANTIATE_TEST_SUITE_P(Launch, LooseCoin, ::testing::Values(BounceCase{240, false}, BounceCase{300, true}));

}  // namespace
}  // namespace itemtest
