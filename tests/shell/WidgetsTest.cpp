/*
 * Tests parts of the screen on the display list: the cross-fade between screens, the preloader and
 * two kinds of button. The timed cases advance the clock in steps and look in between, so they pin
 * down the order of events as well as the end state. The preloader tests replace the shared
 * `Preloader::contentComplete` hook and finish by setting one that returns true.
 */
#include "runtime/Stage.h"
#include "screen/ImageButton.h"
#include "kit/ui/MButton.h"
#include "support/ShellFixture.h"
#include "utility/TezrinPreloader.h"

TEST_F(ShellTest, TransitionKeepsTheLeavingScreenUntilBlackThenSwapsUnderTheCover) {
    auto box = std::make_shared<rt::Sprite>();
    auto leaving = std::make_shared<rt::Sprite>(), coming = std::make_shared<rt::Sprite>();
    leaving->graphics.beginFill(0xFF0000);
    leaving->graphics.drawRect(0, 0, 600, 350);
    box->addChild(leaving);
    R().stage().addChild(box);
    Trans::change(*box, leaving, coming);
    // The cover lies on top of everything in the box, so it is the last child.
    auto* cover = box->getChildAt(box->numChildren() - 1);
    runMs(250);
    EXPECT_NEAR(cover->alpha, 0.5, 0.02);  // linear to black
    EXPECT_EQ(leaving->parent(), box.get());
    EXPECT_EQ(coming->parent(), nullptr);
    // Half black at 250 ms puts full black near 500, so 520 ms is just past the swap.
    runMs(270);
    EXPECT_EQ(leaving->parent(), nullptr);
    // The last slot is the cover's; the one before it is directly underneath.
    EXPECT_EQ(box->getChildIndex(coming.get()), box->numChildren() - 2);
    runMs(600);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(box->getChildAt(0), coming.get());
}

TEST_F(ShellTest, ProgressBarHiddenBelowTwelveUnits) {
    auto pre = std::make_shared<TezrinPreloader>();
    // Reports the content as unfinished, so the preloader does not move on while the test sets the
    // bar by hand.
    Preloader::contentComplete = [] { return false; };
    R().stage().addChild(pre);
    pre->start();
    // A full bar is 580 units wide, so 12 / 580 is the smallest fraction that shows it. Taking off
    // 1e-6 leaves 11.99942 units, which stays hidden. At 1.7 the width stops at 580.
    const std::pair<double, bool> cases[] = {
        {0.01, false}, {12.0 / 580 - 1e-6, false}, {12.0 / 580, true}, {0.5, true}, {1.7, true}};
    for (auto [fraction, shown] : cases) {
        pre->updateProgressBar(fraction);
        EXPECT_EQ(pre->bar()->visible, shown) << fraction;
        EXPECT_NEAR(pre->bar()->width(), 580 * std::min(1.0, fraction), 1e-6);
    }
    Preloader::contentComplete = [] { return true; };
}

TEST_F(ShellTest, WithAdvertsOffTheControllerComesInTheFrameTheLastContentArrives) {
    bool arrived = false;
    Preloader::contentComplete = [&] { return arrived; };
    int made = 0;
    Preloader::registerClass("TezrinGame", [&] {
        ++made;
        return std::make_shared<rt::Sprite>();
    });
    R().assets().addBitmap("preloader_bar", std::make_shared<rt::BitmapData>(580, 16, true, 0xFFFFFFFF));
    auto pre = std::make_shared<TezrinPreloader>();
    R().stage().addChild(pre);
    pre->start();
    R().frame();
    R().frame();
    EXPECT_EQ(made, 0);
    arrived = true;
    R().frame();
    EXPECT_EQ(made, 1);
    EXPECT_NE(pre->main(), nullptr);
    EXPECT_EQ(pre->numChildren(), 1);  // the loading look is gone
    EXPECT_FALSE(R().assets().hasBitmap("preloader_bar"));  // and its pictures with it
    // The hook above refers to a local variable of this test and must not outlive it.
    Preloader::contentComplete = [] { return true; };
}

TEST_F(ShellTest, ImageButtonDraggedOffShowsItsUpPictureAgain) {
    auto up = std::make_shared<rt::BitmapData>(40, 20, true, 0xFF0000FF);
    auto down = std::make_shared<rt::BitmapData>(30, 10, true, 0xFF00FF00);
    auto b = ImageButton::make(up, down);
    R().stage().addChild(b);
    R().stage().queuePointer(rt::Stage::InputType::PointerDown, 10, 10);
    R().frame();
    EXPECT_TRUE(b->showingDown());
    // This point is outside the 40 by 20 picture. The move alone brings the up picture back, with
    // no release.
    R().stage().queuePointer(rt::Stage::InputType::PointerMove, 200, 200);
    R().frame();
    EXPECT_FALSE(b->showingDown());
}

TEST_F(ShellTest, TextButtonStaysCentredOnItsOriginEvenWhenWiderThanItsBox) {
    for (const char* label : {"Play", "A label much longer than two hundred units of text"}) {
        auto b = MButton::make(label);
        rt::TextField& f = b->field();
        // The left edge plus half the width is the field's centre, which must lie on the button's
        // origin for short and long labels alike.
        EXPECT_NEAR(f.x + f.boxWidth() / 2, 0, 1e-6) << label;
        EXPECT_EQ(f.y, 2);
    }
}
