/*
 * Checks how events travel through the tree of display objects and how pointer input finds its
 * target. Small trees of sprites are built, some hung on the fixture's stage, and listeners count
 * calls or write down what they saw. Events are either dispatched by hand on an object, or come
 * out of the runtime when a subtree is attached, a frame runs or queued pointer input is
 * processed. Queued input has no effect until frames() runs, so the pointer tests queue first, run
 * a frame, and then look at the counters.
 */
#include <string>
#include <vector>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "support/RuntimeFixture.h"

using namespace rt;

class EventsTest : public RuntimeTest {};

TEST_F(EventsTest, BubblesFromTargetToRootInOrderWithTargetAndCurrentTarget) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    stage().addChild(a);
    a->addChild(b);
    b->addChild(c);
    // One listener call. Both pointers are copied out while the listener runs, because
    // currentTarget changes from object to object as the same event climbs.
    struct Seen {
        std::string who;
        EventDispatcher* target;
        EventDispatcher* current;
    };
    std::vector<Seen> seen;
    // Makes a listener that holds its own copy of the name, since the parameter is gone once log
    // returns; seen is shared by reference, so all four listeners append to one list in call
    // order.
    auto log = [&](std::string who) {
        return [&seen, who](Event& e) { seen.push_back({who, e.target, e.currentTarget}); };
    };
    a->on("ping", log("a"));
    b->on("ping", log("b1"));
    b->on("ping", log("b2"));
    c->on("ping", log("c"));
    Event e("ping", true);
    c->dispatchEvent(e);
    ASSERT_EQ(seen.size(), 4u);
    const std::pair<const char*, EventDispatcher*> expected[] = {
        {"c", c.get()}, {"b1", b.get()}, {"b2", b.get()}, {"a", a.get()}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].who, expected[i].first);
        EXPECT_EQ(seen[i].target, c.get());
        EXPECT_EQ(seen[i].current, expected[i].second);
    }
    seen.clear();
    // The second constructor argument turns bubbling off, so the same dispatch now ends at c: one
    // entry in place of four.
    Event flat("ping", false);
    c->dispatchEvent(flat);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].who, "c");
}

TEST_F(EventsTest, StopPropagationEndsBubblingAfterTheCurrentObject) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
    int aCalls = 0, bCalls = 0;
    // Stopping in the first of b's two listeners shows that the stop works per object, not per
    // listener: bCalls reaches 2 while the parent a gets nothing.
    b->on("x", [&](Event& e) {
        ++bCalls;
        e.stopPropagation();
    });
    b->on("x", [&](Event&) { ++bCalls; });
    a->on("x", [&](Event&) { ++aCalls; });
    Event e("x", true);
    b->dispatchEvent(e);
    EXPECT_EQ(bCalls, 2);  // the rest of b's listeners still run
    EXPECT_EQ(aCalls, 0);
}

TEST_F(EventsTest, OwnerTaggedListenerIsKeptOnceAndListenersMayRemoveThemselves) {
    auto s = std::make_shared<Sprite>();
    int owner = 0, calls = 0;
    // The address of owner serves as a tag; its value is not used. The second on() with the same
    // type and tag hands back the first id and its function is not kept, otherwise calls would
    // jump by 100.
    ListenerId first = s->on("x", &owner, [&](Event&) { ++calls; });
    ListenerId again = s->on("x", &owner, [&](Event&) { calls += 100; });
    EXPECT_EQ(first, again);
    // Declared before the listener and captured by reference, because the id is known only after
    // on() returns; by the time the listener runs it holds the real value.
    ListenerId self = 0;
    self = s->on("x", [&](Event&) {
        ++calls;
        s->off(self);
    });
    s->dispatch("x");
    s->dispatch("x");
    EXPECT_EQ(calls, 3);  // owner listener twice, the self-removing one once
    // The self-removing listener is already gone, so dropping those tagged with owner leaves no
    // listener for "x".
    s->offAll(&owner);
    EXPECT_FALSE(s->hasEventListener("x"));
}

TEST_F(EventsTest, StageNoticesReachEveryObjectOfAnAttachedOrDetachedSubtree) {
    auto screen = std::make_shared<Sprite>(), child = std::make_shared<Sprite>(), leaf = std::make_shared<Sprite>();
    // The subtree is complete before it meets the stage, so a single addChild or removeChild has
    // to notify all three objects.
    screen->addChild(child);
    child->addChild(leaf);
    std::vector<std::string> log;
    for (auto [o, n] : {std::pair{screen.get(), "screen"}, {child.get(), "child"}, {leaf.get(), "leaf"}}) {
        // A std::string copy for the listeners to capture: "+" joined to the plain char pointer n
        // would not compile.
        std::string nm = n;
        o->on(ev::ADDED_TO_STAGE, [&log, nm](Event&) { log.push_back("+" + nm); });
        o->on(ev::REMOVED_FROM_STAGE, [&log, nm](Event&) { log.push_back("-" + nm); });
    }
    EXPECT_FALSE(leaf->onStage());
    stage().addChild(screen);
    EXPECT_TRUE(leaf->onStage());
    stage().removeChild(screen.get());
    EXPECT_FALSE(child->onStage());
    // Parents come before their children both on arrival and on leaving.
    EXPECT_EQ(log, (std::vector<std::string>{"+screen", "+child", "+leaf", "-screen", "-child", "-leaf"}));
    // Reordering among the stage's children is not a new arrival.
    auto other = std::make_shared<Sprite>();
    // This is a real arrival and logs again, which is why the log is cleared before the next
    // addChild. That one finds screen already on the stage and just moves it from index 0 to 1,
    // behind other.
    stage().addChild(screen);
    stage().addChild(other);
    log.clear();
    stage().addChild(screen);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stage().getChildIndex(screen.get()), 1);
}

TEST_F(EventsTest, EnterFrameReachesOnlyObjectsOnStageAndSurvivesRemovalDuringTheWalk) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), off = std::make_shared<Sprite>();
    stage().addChild(a);
    stage().addChild(b);
    int aN = 0, bN = 0, offN = 0;
    a->on(ev::ENTER_FRAME, [&](Event&) {
        ++aN;
        stage().removeChild(b.get());  // b leaves before its turn
        // Drops the test's own reference as well, so the frame walk has to cope with b leaving
        // both the stage and the test in mid-walk. In frames two and three b is null, and
        // removeChild is called with a null pointer.
        b.reset();
    });
    b->on(ev::ENTER_FRAME, [&](Event&) { ++bN; });
    off->on(ev::ENTER_FRAME, [&](Event&) { ++offN; });
    frames(3);
    EXPECT_EQ(aN, 3);
    EXPECT_EQ(bN, 0);
    EXPECT_EQ(offN, 0);
}

TEST_F(EventsTest, PointerClickNeedsPressAndReleaseOnTheSameObjectAndHitsTopMost) {
    auto bottom = std::make_shared<Sprite>(), top = std::make_shared<Sprite>();
    bottom->graphics.beginFill(0xFF0000);
    bottom->graphics.drawRect(0, 0, 100, 100);
    top->graphics.beginFill(0x00FF00);
    // Covers 50 to 150 on both axes and bottom covers 0 to 100, so they overlap from 50 to 100.
    // The point 120,120 used below lies in top alone.
    top->graphics.drawRect(50, 50, 100, 100);
    stage().addChild(bottom);
    stage().addChild(top);
    int bottomClicks = 0, topClicks = 0;
    bottom->on(ev::CLICK, [&](Event&) { ++bottomClicks; });
    top->on(ev::CLICK, [&](Event&) { ++topClicks; });
    // Press and release are queued together and both handled within one frame.
    auto click = [&](double x1, double y1, double x2, double y2) {
        stage().queuePointer(Stage::InputType::PointerDown, x1, y1);
        stage().queuePointer(Stage::InputType::PointerUp, x2, y2);
        frames(1);
    };
    click(60, 60, 60, 60);  // overlap: top wins
    click(10, 10, 10, 10);  // only bottom
    click(10, 10, 120, 120);  // pressed on bottom, released on top: nothing
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(bottomClicks, 1);
}

// A container that takes no pointer input (a slash drawn over a button, a decoration) lets presses
// through to what lies below it, unless a child of its own takes them.
TEST_F(EventsTest, AContainerThatTakesNoPointerInputLetsItThroughToWhatLiesBelow) {
    // Both have the same square and over is added to the stage last, so without the settings below
    // it would take each press meant for button.
    auto button = std::make_shared<Sprite>(), over = std::make_shared<Sprite>();
    button->graphics.beginFill(0xFF0000);
    button->graphics.drawRect(0, 0, 100, 100);
    over->graphics.beginFill(0x00FF00);
    over->graphics.drawRect(0, 0, 100, 100);
    auto picture = std::make_shared<Shape>();  // drawn inside the overlay, as a slash picture is
    picture->graphics.beginFill(0x0000FF);
    picture->graphics.drawRect(0, 0, 100, 100);
    over->addChild(picture);
    auto knob = std::make_shared<Sprite>();  // a child that takes input of its own
    knob->graphics.beginFill(0xFFFFFF);
    knob->graphics.drawRect(80, 80, 20, 20);
    over->addChild(knob);
    stage().addChild(button);
    stage().addChild(over);

    EXPECT_EQ(stage().hitTarget(10, 10), over.get());  // as long as it takes input, it is the target
    over->mouseEnabled = false;
    // The picture inside over also covers this point, but it is a Shape and does not take the
    // press for itself, so the button below gets it.
    EXPECT_EQ(stage().hitTarget(10, 10), button.get());
    EXPECT_EQ(stage().hitTarget(90, 90), knob.get());
    // With its children shut out too, over is passed through even where knob (80 to 100) lies.
    over->mouseChildren = false;
    EXPECT_EQ(stage().hitTarget(90, 90), button.get());
    // Repeats the check with a real queued press, so that hitTarget and the actual delivery are
    // seen to agree.
    int presses = 0;
    button->on(ev::MOUSE_DOWN, [&](Event&) { ++presses; });
    stage().queuePointer(Stage::InputType::PointerDown, 10, 10);
    frames(1);
    EXPECT_EQ(presses, 1);
}
