/*
 * Exercises a sprite that cuts a sheet into cells numbered from 1 and plays lists of those numbers
 * as updateFrame adds milliseconds. Tests read the outcome from currentFrame, timeElapsed and
 * lockState, from pixels that carry the index of their cell, and from counters for the completion
 * event and finished holds. Holding a single picture runs on the runtime's clock instead, which
 * runMs moves on, so each kind of waiting has its own driver.
 */
#include <set>

#include "kit/game/GameSprite.h"
#include "support/RuntimeFixture.h"

using namespace rt;

namespace {

// A sheet whose cells are told apart by colour: every cell has a marker line at its top, a body in
// the middle and a marker line at its bottom, each carrying the cell's index.
constexpr std::uint32_t TOP = 0xFF100000, BODY = 0xFF200000, BOTTOM = 0xFF300000;

// The low bits hold a zero-based index while frames count from 1, so frame 5 shows colours ending
// in 4. H must be at least 3 to leave a body line between the markers.
BitmapDataPtr markedSheet(int cols, int rows, int W, int H) {
    auto s = std::make_shared<BitmapData>(cols * W, rows * H, true, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            std::uint32_t idx = std::uint32_t(r * cols + c);
            // The body colour fills the whole cell, so it has to come before the marker lines or
            // it would wipe them out.
            s->fillRect(Rect{double(c * W), double(r * H), double(W), double(H)}, BODY | idx);
            s->fillRect(Rect{double(c * W), double(r * H), double(W), 1}, TOP | idx);
            s->fillRect(Rect{double(c * W), double(r * H + H - 1), double(W), 1}, BOTTOM | idx);
        }
    return s;
}

// The pixel the shown frame draws at (px, py) of its own picture.
std::uint32_t shownPixel(const GameSprite& s, int px, int py) {
    // Points right of or below the region give 0, just as a transparent pixel does, so a test that
    // expects 0 accepts both. px and py must not be negative.
    const auto& reg = s.img->region();
    if (!reg || px >= reg->width || py >= reg->height) return 0;
    return s.img->bitmapData()->getPixel32(int(reg->x) + px, int(reg->y) + py);
}

// Opens the protected parts that owners reach through subclasses.
class TestSprite : public GameSprite {
public:
    using GameSprite::drawObject;
    using GameSprite::GameSprite;
    using GameSprite::getBitmapFrame;
    using GameSprite::listenEFrame;
    int eFrames = 0;
    int waitsFinished = 0;

protected:
    void eFrame(Event&) override { ++eFrames; }
    void waitFinished() override {
        ++waitsFinished;
        GameSprite::waitFinished();
    }
};

}  // namespace

class GameSpriteTest : public RuntimeTest {
protected:
    // The listener is added after construction, so a signal raised during the first cut would not
    // be counted. The default sheet has 4 x 2 = 8 cells, enough for the highest frame the playing
    // tests show, 7.
    std::shared_ptr<TestSprite> sprite(int cols = 4, int rows = 2, int W = 10, int H = 8) {
        auto s = std::make_shared<TestSprite>(markedSheet(cols, rows, W, H), W, H);
        s->on(GameSprite::FRAME_COMPLETED, [this](Event&) { ++completed; });
        return s;
    }
    int completed = 0;
};

// Cells are 50 by 62 in these cases. expectedNumRows is the number of cells in one row of the
// sheet, not the number of rows: a 120 by 62 sheet has one row and expects 3.
struct CutCase {
    int sheetW, sheetH;
    int expectedFrames, expectedNumRows;
};

class SheetCutTest : public RuntimeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SheetCutTest, CellCountRoundsPartCellsUp) {
    auto sheet = std::make_shared<BitmapData>(GetParam().sheetW, GetParam().sheetH, true, 0);
    auto s = std::make_shared<TestSprite>(sheet, 50, 62);
    EXPECT_EQ(int(s->framesData.size()), GetParam().expectedFrames);
    EXPECT_EQ(s->numRows, GetParam().expectedNumRows);
    EXPECT_EQ(s->currentFrame(), 1);
}

// For 120 by 130, 120 / 50 = 2.4 gives 3 across and 130 / 62 = 2.1 gives 3 down, hence 9 frames.
// The last sheet is a single line too tall and gains a whole second row.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetCutTest,
                         ::testing::Values(CutCase{120, 130, 9, 3}, CutCase{120, 62, 3, 3}, CutCase{100, 124, 4, 2},
                                           CutCase{50, 63, 2, 1}));

TEST_F(GameSpriteTest, FramesAreNumberedRowByRowAndTakenOneLineBelowTheCell) {
    auto s = sprite(3, 2, 10, 8);
    ASSERT_EQ(s->framesData.size(), 6u);
    // Frame 2: row 0, column 1. Its first line is the cell's second line, its last line the top
    // marker of the cell below.
    s->gotoFrame(2);
    EXPECT_EQ(shownPixel(*s, 0, 0), BODY | 1);
    EXPECT_EQ(shownPixel(*s, 9, 6), BOTTOM | 1);
    EXPECT_EQ(shownPixel(*s, 0, 7), TOP | 4);
    // Frame 6: last row, last column. Nothing lies below it: its last line is transparent.
    s->gotoFrame(6);
    EXPECT_EQ(shownPixel(*s, 0, 0), BODY | 5);
    EXPECT_EQ(shownPixel(*s, 0, 6), BOTTOM | 5);
    EXPECT_EQ(shownPixel(*s, 0, 7), 0u);
    // Every frame is a region of the one sheet.
    EXPECT_EQ(s->img->bitmapData(), s->tileSheet);
}

struct AlignCase {
    const char* align;
    Point frameTopLeft;
    Point boxCentre;
};

class RegistrationTest : public RuntimeTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RegistrationTest, FrameAndHitBoxSitAroundTheOrigin) {
    auto s = std::make_shared<TestSprite>();
    s->tileSheet = markedSheet(2, 1, 50, 62);
    s->gridWidth = 50;
    s->gridHeight = 62;
    s->align = GetParam().align;
    s->drawObject();
    EXPECT_DOUBLE_EQ(s->img->x, GetParam().frameTopLeft.x);
    EXPECT_DOUBLE_EQ(s->img->y, GetParam().frameTopLeft.y);
    // The hit box: the cell scaled by half, around its centre, never drawn.
    Rect box = s->inner->getBounds(s.get());
    EXPECT_DOUBLE_EQ(box.x + box.width / 2, GetParam().boxCentre.x);
    EXPECT_DOUBLE_EQ(box.y + box.height / 2, GetParam().boxCentre.y);
    EXPECT_DOUBLE_EQ(box.width, 25);
    EXPECT_DOUBLE_EQ(box.height, 31);
    EXPECT_FALSE(s->inner->visible);
}

// In the first two cases the box sits on the centre of the 50 by 62 picture, for instance -62 + 31
// = -31. The top-left case differs: the picture's centre is at (25, 31), yet the box stays centred
// on the origin.
INSTANTIATE_TEST_SUITE_P(Aligns, RegistrationTest,
                         ::testing::Values(AlignCase{GameSprite::ALIGN_TC, {-25, -62}, {0, -31}},
                                           AlignCase{GameSprite::ALIGN_CC, {-25, -31}, {0, 0}},
                                           AlignCase{GameSprite::ALIGN_TL, {0, 0}, {0, 0}}));

TEST_F(GameSpriteTest, CentredFlagSelectsCentreRegistration) {
    auto s = std::make_shared<TestSprite>(markedSheet(1, 1, 20, 10), 20, 10, true);
    EXPECT_EQ(s->align, GameSprite::ALIGN_CC);
    EXPECT_DOUBLE_EQ(s->img->y, -5);
}

TEST_F(GameSpriteTest, PartsCutDuringConstructionJoinWhenTheSpriteGetsAParent) {
    auto s = sprite(2, 1, 10, 8);
    auto holder = std::make_shared<Sprite>();
    stage().addChild(holder);
    holder->addChild(s);
    ASSERT_EQ(s->numChildren(), 2);
    EXPECT_EQ(s->getChildAt(0), s->img.get());
    EXPECT_EQ(s->getChildAt(1), s->inner.get());
    EXPECT_TRUE(s->img->onStage());
    EXPECT_DOUBLE_EQ(s->height(), 8);
}

TEST_F(GameSpriteTest, CuttingAgainReplacesThePictureInsteadOfAddingOne) {
    auto s = sprite(2, 1, 10, 8);
    stage().addChild(s);
    int children = s->numChildren();
    s->tileSheet = markedSheet(5, 1, 10, 8);
    // The count of 2 cells per row belongs to the old sheet, so it is cleared before the new one,
    // with 5 in its row, is cut.
    s->numRows = 0;
    s->drawObject();
    EXPECT_EQ(s->numChildren(), children);
    EXPECT_EQ(s->framesData.size(), 5u);
    EXPECT_EQ(s->img->bitmapData(), s->tileSheet);
}

TEST_F(GameSpriteTest, SeventyFiveMsIntervalCarriesTheRemainder) {
    auto s = sprite();
    s->playFrames({1, 2, 3}, true);
    for (int call = 1; call <= 4; ++call) {
        s->updateFrame(16);
        EXPECT_EQ(s->currentFrame(), 1) << "call " << call;
    }
    s->updateFrame(16);
    EXPECT_EQ(s->currentFrame(), 2);
    EXPECT_EQ(s->timeElapsed, 5);
    // 5 carried: the next change needs 70 more, i.e. 5 more calls (5 + 80 = 85).
    for (int call = 1; call <= 4; ++call) s->updateFrame(16);
    EXPECT_EQ(s->currentFrame(), 2);
    s->updateFrame(16);
    EXPECT_EQ(s->currentFrame(), 3);
    EXPECT_EQ(s->timeElapsed, 10);
}

TEST_F(GameSpriteTest, ShortIntervalMovesOnePositionPerCallAndCarriesTheRest) {
    auto s = sprite();
    s->interval = 10;
    s->playFrames({1, 2, 3, 4, 5}, true);
    // The rest is the remainder of a division, not of a single subtraction: 6 + 16 = 22 leaves 2
    // and not 12, although the list moves on by one place.
    const int carried[] = {6, 2, 8, 4};
    for (int call = 1; call <= 4; ++call) {
        s->updateFrame(16);
        EXPECT_EQ(s->currentFrame(), call + 1);
        EXPECT_EQ(s->timeElapsed, carried[call - 1]);
    }
}

TEST_F(GameSpriteTest, ALongCallStillChangesOnlyOnePicture) {
    auto s = sprite();
    s->playFrames({1, 2, 3, 4}, true);
    s->updateFrame(1000);
    EXPECT_EQ(s->currentFrame(), 2);
    // 13 whole intervals fit into 1000 ms, but 12 of them are dropped and 25 ms remain, so a stall
    // does not make the animation race.
    EXPECT_EQ(s->timeElapsed, 1000 % 75);
}

// Starting a list shows its first picture at once but keeps the time already gathered. The 70 ms
// from the first list plus 5 equal the interval exactly, and that is enough for a change.
TEST_F(GameSpriteTest, AccumulatedTimeCarriesIntoTheNextList) {
    auto s = sprite();
    s->playFrames({1, 2}, true);
    s->updateFrame(70);
    s->playFrames({5, 6}, true);
    EXPECT_EQ(s->currentFrame(), 5);
    s->updateFrame(5);
    EXPECT_EQ(s->currentFrame(), 6);
}

TEST_F(GameSpriteTest, PlainPlayRepeatsForEverWithoutSignal) {
    auto s = sprite();
    s->playFrames({1, 2, 3});
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        s->updateFrame(75);
        seen.push_back(s->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(s->lockState);
}

// The first picture shows at once, so a list of three needs two intervals to reach its end and a
// third before the signal. The last picture thus gets its full 75 ms.
TEST_F(GameSpriteTest, WaitedPlayLocksThenSignalsOnceAndRestsOnItsLastPicture) {
    auto s = sprite();
    s->playFrames({1, 2, 3}, false, true);
    EXPECT_TRUE(s->lockState);
    s->updateFrame(75);
    s->updateFrame(75);
    EXPECT_EQ(s->currentFrame(), 3);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s->lockState);
    s->updateFrame(75);  // the n-th advance ends it
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->lockState);
    EXPECT_FALSE(s->playing());
    for (int i = 0; i < 5; ++i) s->updateFrame(75);
    EXPECT_EQ(s->currentFrame(), 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(GameSpriteTest, LoopWinsOverWait) {
    auto s = sprite();
    s->playFrames({1, 2}, true, true);
    EXPECT_FALSE(s->lockState);
    for (int i = 0; i < 6; ++i) s->updateFrame(75);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s->playing());
}

TEST_F(GameSpriteTest, PlayAndStopRestsOnTheLastPictureSilently) {
    auto s = sprite();
    s->playFramesAndStop({1, 2, 3, 4});
    EXPECT_FALSE(s->lockState);
    for (int i = 0; i < 10; ++i) s->updateFrame(75);
    EXPECT_EQ(s->currentFrame(), 4);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(s->playing());
}

// The stopping list is cut off on its second picture, before it ends by itself. If its stop
// setting outlived it, the next list would halt on 2 instead of wrapping.
TEST_F(GameSpriteTest, RepeatingPlayAfterACutShortStoppingPlayRepeats) {
    auto s = sprite();
    s->playFramesAndStop({1, 2, 3, 4});
    s->updateFrame(75);
    s->singleFrame(5);
    s->playFrames({1, 2});
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        s->updateFrame(75);
        seen.push_back(s->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_TRUE(s->playing());
}

// Ending the waited play releases its lock, so the hold has to take its own afterwards, or the
// sprite would be unlocked while picture 6 is held.
TEST_F(GameSpriteTest, HeldPictureDuringAWaitedPlayEndsThatPlayFirstThenLocksForTheHold) {
    auto s = sprite();
    s->playFrames({1, 2, 3}, false, true);
    s->updateFrame(75);
    s->singleFrame(6, true, 800);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(s->lockState);
    EXPECT_EQ(s->currentFrame(), 6);
    EXPECT_TRUE(s->holding());
    // No updateFrame call is made and the sprite is on no stage, so the runtime clock alone ends
    // the hold, at 780 + 20 = 800 ms.
    runMs(780);
    EXPECT_TRUE(s->lockState);
    runMs(20);
    EXPECT_FALSE(s->lockState);
    EXPECT_FALSE(s->holding());
    EXPECT_EQ(s->currentFrame(), 6);
}

// The second hold starts at 500 ms and ends at 1300, so the lock is still on at 1000 and gone at
// 1320. Replacing a hold counts as finishing it, hence the count of 1 at once.
TEST_F(GameSpriteTest, ASecondHoldEndsTheFirstAndRunsItsOwnTime) {
    auto s = sprite();
    s->singleFrame(2, true, 800);
    runMs(500);
    s->singleFrame(3, true, 800);
    EXPECT_EQ(s->waitsFinished, 1);
    runMs(500);  // the first hold would have ended here
    EXPECT_TRUE(s->lockState);
    runMs(320);
    EXPECT_FALSE(s->lockState);
    EXPECT_EQ(s->waitsFinished, 2);
}

// Even a looping list signals completion when it is cut off, so a listener cannot take the event
// as proof that the last picture was reached.
TEST_F(GameSpriteTest, SingleFrameWithoutHoldStopsTheListAndDoesNotLock) {
    auto s = sprite();
    s->playFrames({1, 2, 3}, true);
    s->singleFrame(7);
    EXPECT_FALSE(s->playing());
    EXPECT_FALSE(s->lockState);
    EXPECT_EQ(s->currentFrame(), 7);
    EXPECT_EQ(completed, 1);  // stopping always signals
    s->updateFrame(500);
    EXPECT_EQ(s->currentFrame(), 7);
}

TEST_F(GameSpriteTest, FrameZeroLeavesThePictureUnchanged) {
    auto s = sprite();
    s->gotoFrame(3);
    s->gotoFrame(0);
    EXPECT_EQ(s->currentFrame(), 3);
    s->singleFrame(0);
    EXPECT_EQ(s->currentFrame(), 3);
    EXPECT_EQ(shownPixel(*s, 0, 0), BODY | 2);
}

TEST_F(GameSpriteTest, EmptyListDoesNothing) {
    auto s = sprite();
    s->gotoFrame(4);
    s->playFrames({}, true);
    s->updateFrame(1000);
    EXPECT_EQ(s->currentFrame(), 4);
    EXPECT_EQ(s->timeElapsed, 0);
}

// currFrameListId is a zero-based position, and as the list holds 1 to 4 in order, the frame is
// that position plus one. With equally likely starts, 400 tries practically cannot miss one.
TEST_F(GameSpriteTest, RandomStartReachesEveryPositionAndNoOther) {
    auto s = sprite();
    std::set<int> starts;
    for (int i = 0; i < 400; ++i) {
        s->playFrames({1, 2, 3, 4}, true, false, true);
        ASSERT_GE(s->currFrameListId, 0);
        ASSERT_LT(s->currFrameListId, 4);
        EXPECT_EQ(s->currentFrame(), s->currFrameListId + 1);
        starts.insert(s->currFrameListId);
    }
    EXPECT_EQ(starts.size(), 4u);
}

// Leaving the stage during a waited play ends it with a signal, while a hold is dropped without a
// call to waitFinished. Running 200 ms past the 100 ms hold shows that no timer fires late.
TEST_F(GameSpriteTest, DetachingDuringAWaitedPlaySignalsAndDropsTheHold) {
    auto s = sprite();
    stage().addChild(s);
    s->playFrames({1, 2, 3}, false, true);
    s->updateFrame(75);
    stage().removeChild(s.get());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s->lockState);

    stage().addChild(s);
    s->singleFrame(2, true, 100);
    stage().removeChild(s.get());
    EXPECT_FALSE(s->holding());
    runMs(200);
    EXPECT_EQ(s->waitsFinished, 0);
}

TEST_F(GameSpriteTest, DisplayFrameHookRunsOnlyWhileAttached) {
    auto s = sprite();
    stage().addChild(s);
    s->listenEFrame();
    frames(3);
    EXPECT_EQ(s->eFrames, 3);
    stage().removeChild(s.get());
    stage().addChild(s);
    frames(3);
    EXPECT_EQ(s->eFrames, 3);  // detaching unsubscribed it
}

// Unlike the displayed frame, which starts one line lower, the copy begins with the cell's own top
// marker and ends with its bottom marker.
TEST_F(GameSpriteTest, CellCopyUsesTheExactGridAndIsARealCopy) {
    auto s = sprite(3, 2, 10, 8);
    auto cell = s->getBitmapFrame(5);  // row 1, column 1
    ASSERT_TRUE(cell->bitmapData());
    ASSERT_NE(cell->bitmapData(), s->tileSheet);
    EXPECT_EQ(cell->bitmapData()->width(), 10);
    EXPECT_EQ(cell->bitmapData()->height(), 8);
    EXPECT_EQ(cell->bitmapData()->getPixel32(0, 0), TOP | 4);
    EXPECT_EQ(cell->bitmapData()->getPixel32(0, 7), BOTTOM | 4);
    s->tileSheet->fillRect(s->tileSheet->rect(), 0);
    EXPECT_EQ(cell->bitmapData()->getPixel32(3, 3), BODY | 4);
}

// Row 1, column 0 starts at sheet pixel (0, 8), which is the fourth cell drawn, index 3. With the
// true 3 cells per row, frame 3 would give index 2.
TEST_F(GameSpriteTest, CellCopyFollowsTheGivenCellsPerRow) {
    auto s = sprite(3, 2, 10, 8);
    s->numRows = 2;  // read as two cells per row: frame 3 is row 1, column 0
    auto cell = s->getBitmapFrame(3);
    EXPECT_EQ(cell->bitmapData()->getPixel32(0, 0), TOP | 3);
}

// An unset name gives an empty optional rather than 0, so callers can tell a missing value from a
// stored zero.
TEST_F(GameSpriteTest, PropsAnswerNothingForUnknownNames) {
    auto s = sprite();
    EXPECT_FALSE(s->getProp("devY").has_value());
    s->setProp("devY", -3.5);
    ASSERT_TRUE(s->getProp("devY").has_value());
    EXPECT_DOUBLE_EQ(*s->getProp("devY"), -3.5);
}
