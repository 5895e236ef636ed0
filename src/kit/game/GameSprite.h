#pragma once
// A picture that shows one cell of a sprite sheet at a time.
//
//  - the sheet is cut once into numbered frames (1, 2, ... row by row); each frame is a region of the
//    one sheet picture, taken one unit below the top of its cell (the sheets are drawn for that shift);
//  - `align` places the shown frame around the origin; `inner` is the invisible hit box;
//  - frame lists play at `interval` ms per picture, driven by the owner through updateFrame();
//  - a waited play locks the sprite (`lockState`) until "frameCompleted"; a held single picture locks
//    it until its hold timer fires.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Bitmap.h"
#include "runtime/BitmapData.h"
#include "runtime/Scheduler.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class GameSprite : public rt::Sprite {
public:
    static constexpr const char* ALIGN_TC = "top_center";
    static constexpr const char* ALIGN_TL = "top_left";
    static constexpr const char* ALIGN_CC = "center_center";
    static constexpr const char* FRAME_COMPLETED = "frameCompleted";
    static constexpr int DEFAULT_INTERVAL = 75;
    // Written by the level when it pauses and resumes; nothing in here reads it.
    static inline std::string mode = "play";

    explicit GameSprite(rt::BitmapDataPtr sheet = nullptr, double cellWidth = 0, double cellHeight = 0,
                        bool centered = false);
    ~GameSprite() override;

    rt::BitmapDataPtr tileSheet;
    double gridWidth = 0, gridHeight = 0;
    int numRows = 0;  // cells per sheet row (read by getBitmapFrame only)
    std::string align = ALIGN_TC;

    std::vector<rt::Rect> framesData;  // frame n is framesData[n - 1], a region of tileSheet
    std::shared_ptr<rt::Bitmap> img;
    std::shared_ptr<rt::Shape> inner;  // the hit box; may be replaced (or dropped) by subclasses
    int interval = DEFAULT_INTERVAL;

    void playFrames(const std::vector<int>& list, bool loop = false, bool wait = false, bool randomStart = false);
    void playFramesAndStop(const std::vector<int>& list);
    void singleFrame(int frame, bool hold = false, int holdTime = 0);
    void updateFrame(int ms);
    void gotoFrame(int frame);

    void setProp(const std::string& key, double value) { props[key] = value; }
    std::optional<double> getProp(const std::string& key) const;

    bool lockState = false;
    // Which collection of a level holds the sprite (none: not held); a sprite let go during a frame
    // stays in its list until the level sweeps it (`sweepIn`), so membership is a field, not a search.
    const void* heldBy = nullptr;
    const void* sweepIn = nullptr;
    // The hit box in the parent's space as last measured, with what it was measured from: contact
    // tests ask for it many times a frame and it changes only when the sprite or its box moves.
    struct HitBoxMemo {
        std::uint64_t boxId = 0, boxVersion = 0;  // 0: nothing measured yet
        double from[10] = {};
        std::optional<rt::Rect> box;
    };
    mutable HitBoxMemo hitBoxMemo;
    std::vector<int> frameList;  // empty while nothing plays
    int currFrameListId = 0;
    int timeElapsed = 0;  // carried from one list to the next

    int currentFrame() const { return currentFrame_; }  // 0 before the first picture
    bool playing() const { return !frameList.empty(); }
    bool holding() const { return waitTime != 0; }

protected:
    virtual void drawObject();
    void createFrames();
    void stopFrame();
    virtual void frameCompleted(rt::Event& e);
    virtual void waitFinished();
    std::shared_ptr<rt::Bitmap> getBitmap(const rt::BitmapData& picture, const rt::Rect& rect) const;
    std::shared_ptr<rt::Bitmap> getBitmapFrame(int frame) const;

    virtual void embedPicture() {}
    virtual void eFrame(rt::Event& e) {}
    virtual void spriteAdded(rt::Event& e);
    virtual void spriteRemoved(rt::Event& e);
    // Attaches a part of the picture (frame holder, hit boxes, meters). A sprite that is still being
    // constructed has no owner yet and the display tree cannot announce a child joining it; such
    // parts are attached, in order, when the sprite itself gets a parent.
    void addPart(const std::shared_ptr<rt::DisplayObject>& part);
    void removePart(rt::DisplayObject* part);
    // Subscribes eFrame to the display frame; undone automatically on detach.
    void listenEFrame();
    void stopEFrame();

    bool loop = false, wait = false, stopAfterPlay = false;
    rt::TaskId waitTime = 0;  // the hold timer, 0 when none runs
    std::map<std::string, double> props;

private:
    void showAt(int listPos);
    void cancelHold();
    int currentFrame_ = 0;
    rt::Scheduler* holdScheduler_ = nullptr;
    std::vector<std::shared_ptr<rt::DisplayObject>> pendingParts_;
};
