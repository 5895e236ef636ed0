/*
 * Shows one cell of a sprite sheet at a time and plays lists of frame numbers. drawObject() and
 * createFrames() cut the sheet into framesData; playFrames() takes a list, updateFrame() must be
 * fed elapsed time to advance it, and both show pictures through gotoFrame(). lockState is set by
 * a waiting one-shot play or a timed hold, and cleared when FRAME_COMPLETED or the scheduled call
 * arrives. Removal from the stage ends the per-frame listener, the animation and the hold.
 */
#include "kit/game/GameSprite.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "runtime/Runtime.h"

namespace {
// Owner tag of the sprite's own listeners, so subclasses can register theirs without clashing.
const char kOwnListener = 0;
const void* const OWN = &kOwnListener;
}  // namespace

GameSprite::GameSprite(rt::BitmapDataPtr sheet, double cellWidth, double cellHeight, bool centered)
    : tileSheet(std::move(sheet)), gridWidth(cellWidth), gridHeight(cellHeight) {
    if (centered) align = ALIGN_CC;
    on(rt::ev::ADDED_TO_STAGE, OWN, [this](rt::Event& e) { spriteAdded(e); });
    // Parts made in the constructor cannot be children yet, so they wait in pendingParts_ until
    // the sprite itself is attached. The target check skips added events that bubble up from
    // children.
    on(rt::ev::ADDED, OWN, [this](rt::Event& e) {
        if (e.target != this || pendingParts_.empty()) return;
        auto parts = std::move(pendingParts_);
        pendingParts_.clear();
        for (auto& p : parts) addChild(p);
    });
    if (tileSheet) GameSprite::drawObject();
}

GameSprite::~GameSprite() { cancelHold(); }

void GameSprite::drawObject() {
    removePart(img.get());
    removePart(inner.get());
    img.reset();
    // Despite its name, numRows counts the cells across the sheet: 400 wide with cells of 50 gives
    // 8. A value already set is kept.
    if (numRows == 0 && tileSheet && gridWidth > 0) numRows = int(std::ceil(tileSheet->width() / gridWidth));
    createFrames();
}

void GameSprite::createFrames() {
    const double W = gridWidth, H = gridHeight;
    framesData.clear();
    // Back to 0 so that gotoFrame(1) below is not skipped as the frame already on show.
    currentFrame_ = 0;

    img = std::make_shared<rt::Bitmap>(tileSheet);
    inner = std::make_shared<rt::Shape>();
    inner->graphics.beginFill(0xFF0000);
    inner->graphics.drawRect(-W / 2, -H / 2, W, H);
    inner->graphics.endFill();
    if (align == ALIGN_CC) {
        img->x = -W / 2;
        img->y = -H / 2;
        inner->x = inner->y = 0;
    } else if (align == ALIGN_TL) {
        img->x = img->y = 0;
        inner->x = inner->y = 0;
    } else {
        // Origin at the bottom middle: a 40 x 60 cell puts the picture at (-20, -60) and the
        // centre of inner at (0, -30).
        img->x = -W / 2;
        img->y = -H;
        inner->x = 0;
        inner->y = -H / 2;
    }

    if (tileSheet && W > 0 && H > 0) {
        // Rounding up counts partial cells: a 400 x 130 sheet with 50 x 60 cells has 3 rows of 8,
        // and frame 10 becomes {50, 61, 50, 60}.
        const int rows = int(std::ceil(tileSheet->height() / H));
        const int cols = int(std::ceil(tileSheet->width() / W));
        framesData.reserve(std::size_t(rows) * cols);
        // One unit below the cell's top: the sheets are drawn with their top line spare. The last
        // row's bottom line lies outside the sheet and shows transparent.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) framesData.push_back({c * W, r * H + 1, W, H});
    } else if (tileSheet) {
        std::cerr << "GameSprite: sheet '" << tileSheet->name << "' has no cell size; nothing to show\n";
    }

    addPart(img);
    inner->scaleX = inner->scaleY = 0.5;
    inner->visible = false;
    addPart(inner);
    if (framesData.empty())
        img->setRegion(rt::Rect{0, 0, 0, 0});
    else
        gotoFrame(1);
}

void GameSprite::addPart(const std::shared_ptr<rt::DisplayObject>& part) {
    if (!part) return;
    // Expired while the constructor runs, as no shared_ptr owns the sprite yet; the part is queued
    // instead.
    if (weak_from_this().expired())
        pendingParts_.push_back(part);
    else
        addChild(part);
}

void GameSprite::removePart(rt::DisplayObject* part) {
    if (!part) return;
    if (part->parent() == this) removeChild(part);
    std::erase_if(pendingParts_, [part](const auto& p) { return p.get() == part; });
}

void GameSprite::gotoFrame(int frame) {
    // Frames count from 1, and 0 means none shown yet. A number out of range leaves the picture as
    // it is.
    if (frame <= 0 || frame > int(framesData.size()) || !img) return;
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    img->setRegion(framesData[std::size_t(frame) - 1]);
}

void GameSprite::showAt(int listPos) {
    if (listPos >= 0 && listPos < int(frameList.size())) gotoFrame(frameList[std::size_t(listPos)]);
}

void GameSprite::playFrames(const std::vector<int>& list, bool loop_, bool wait_, bool randomStart) {
    loop = loop_;
    wait = wait_;
    stopAfterPlay = false;
    frameList = list;
    currFrameListId = 0;
    if (randomStart && !frameList.empty()) {
        const int n = int(frameList.size());
        // ceil(r n - 1) spreads r over 0..n-1; r == 0 exactly would give -1.
        currFrameListId = std::clamp(int(std::ceil(rt::uniform() * n - 1)), 0, n - 1);
    }
    showAt(currFrameListId);
    if (!loop && wait) {
        on(FRAME_COMPLETED, OWN, [this](rt::Event& e) { frameCompleted(e); });
        lockState = true;
    }
}

void GameSprite::playFramesAndStop(const std::vector<int>& list) {
    playFrames(list);
    // Has to follow playFrames(), which clears it.
    stopAfterPlay = true;
}

void GameSprite::updateFrame(int ms) {
    if (frameList.empty()) return;
    timeElapsed += ms;
    if (timeElapsed < interval) return;
    // Keeps the remainder: interval 100 with 130 elapsed leaves 30 towards the next picture. An
    // interval of 0 steps on each call and must not reach the modulo.
    timeElapsed = interval > 0 ? timeElapsed % interval : 0;
    ++currFrameListId;  // one picture per call, however long the call was
    if (currFrameListId >= int(frameList.size())) {
        if (stopAfterPlay) {
            // This ending sends no FRAME_COMPLETED; the last picture stays, and the emptied list
            // makes later calls return at once.
            currFrameListId = int(frameList.size()) - 1;
            stopAfterPlay = false;
            frameList.clear();
            return;
        }
        currFrameListId = 0;
        if (!loop && wait) {
            stopFrame();
            return;
        }
    }
    showAt(currFrameListId);
}

void GameSprite::stopFrame() {
    // Cleared before the event goes out, so a handler can start a new list without losing it. The
    // event is sent even if nothing was playing.
    frameList.clear();
    dispatch(FRAME_COMPLETED, false);
}

void GameSprite::frameCompleted(rt::Event&) {
    lockState = false;
    off(FRAME_COMPLETED, OWN);
}

void GameSprite::singleFrame(int frame, bool hold, int holdTime) {
    stopFrame();
    gotoFrame(frame);
    if (!hold) return;
    // An older hold left pending would unlock the sprite in the middle of this one.
    if (waitTime) waitFinished();
    auto& rtm = rt::Runtime::get();
    holdScheduler_ = &rtm.scheduler();
    // At time 5000 a hold of 300 ends at 5300 and a hold of 0 at 5001. The call captures this, so
    // the destructor and removal from the stage both cancel it.
    waitTime = rtm.scheduler().schedule(rtm.clock().now() + std::max(1, holdTime), [this] { waitFinished(); });
    lockState = true;
}

void GameSprite::waitFinished() {
    cancelHold();
    lockState = false;
}

void GameSprite::cancelHold() {
    // waitTime is the id of the scheduled call, not a duration; 0 means no hold is pending.
    if (!waitTime) return;
    // A runtime reset drops every pending call; only cancel in the scheduler that holds ours.
    auto& s = rt::Runtime::get().scheduler();
    if (&s == holdScheduler_) s.cancel(waitTime);
    waitTime = 0;
    holdScheduler_ = nullptr;
}

std::optional<double> GameSprite::getProp(const std::string& key) const {
    auto it = props.find(key);
    if (it == props.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<rt::Bitmap> GameSprite::getBitmap(const rt::BitmapData& picture, const rt::Rect& rect) const {
    // The pixels are copied, so later changes to the source picture do not show in the result.
    auto copy = std::make_shared<rt::BitmapData>(int(std::round(rect.width)), int(std::round(rect.height)), true, 0);
    copy->copyPixels(picture, rect, 0, 0);
    return std::make_shared<rt::Bitmap>(copy);
}

std::shared_ptr<rt::Bitmap> GameSprite::getBitmapFrame(int frame) const {
    if (!tileSheet || numRows <= 0 || frame <= 0) return std::make_shared<rt::Bitmap>();
    // With 8 cells across, frame 10 is row 1, col 1.
    const int row = (frame - 1) / numRows, col = (frame - 1) % numRows;
    return getBitmap(*tileSheet, {col * gridWidth, row * gridHeight, gridWidth, gridHeight});
}

void GameSprite::spriteAdded(rt::Event&) {
    on(rt::ev::REMOVED_FROM_STAGE, OWN, [this](rt::Event& e) { spriteRemoved(e); });
}

void GameSprite::spriteRemoved(rt::Event&) {
    stopEFrame();
    stopFrame();
    cancelHold();
}

// spriteRemoved() ends this listener and spriteAdded() does not restart it, so a sprite put back
// on the stage needs this call again.
void GameSprite::listenEFrame() {
    on(rt::ev::ENTER_FRAME, OWN, [this](rt::Event& e) { eFrame(e); });
}

void GameSprite::stopEFrame() { off(rt::ev::ENTER_FRAME, OWN); }
