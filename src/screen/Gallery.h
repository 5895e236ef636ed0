#pragma once
// The art review screen: one page per picture of the picture catalogues, drawn by the game's own
// renderer. A sheet shows every state playing side by side (as the game plays them: looped, 75 ms
// a picture) and the whole sheet small with each cell's frame number; an image is fitted to the
// window. Left/Right (or the on-screen "<" ">") turn one page, Down/Up jump ten forward/back;
// paging wraps at both ends.
#include <memory>
#include <string>
#include <vector>

#include "kit/game/GameSprite.h"
#include "runtime/Bitmap.h"
#include "runtime/Sprite.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"
#include "kit/ui/MButton.h"

class Gallery : public rt::Sprite {
public:
    struct State {
        std::string name;
        std::vector<int> frames;
    };
    // One catalogue row.
    struct Page {
        std::string catalogue;  // the file it came from, e.g. "ui.json"
        std::string name, kind, cut, note;
        int cellWidth = 0, cellHeight = 0, perRow = 0, frames = 0;
        int width = 0, height = 0;  // the picture's size as the catalogue gives it (0 when absent)
        std::vector<State> states;  // in catalogue order
        std::vector<int> exactFrames;  // frames read at their cell's exact position on a shifted sheet
        bool isSheet() const { return kind == "sheet"; }
    };

    // The picture catalogues, in page order.
    static const std::vector<std::string>& catalogueFiles();
    // Reads the picture catalogues in catalogueDir. nullptr and a message naming the file when one
    // is missing or malformed.
    static std::shared_ptr<Gallery> make(const std::string& catalogueDir, std::string* error, int startPage = 0);
    // Adds the rows of one catalogue's text to `pages`; false and a message naming `fileName` when
    // the text is not a list of well-formed rows (nothing is added then).
    static bool parseCatalogue(const std::string& fileName, const std::string& text, std::vector<Page>& pages,
                               std::string* error);

    // `startPage` counts from 0 and wraps like paging does.
    Gallery(std::vector<Page> pages, int startPage);
    ~Gallery() override;

    int pageCount() const { return int(pages_.size()); }
    int page() const { return page_; }
    const Page& pageInfo(int index) const { return pages_.at(std::size_t(index)); }
    void showPage(int index);
    void turn(int by) { showPage(page_ + by); }

    // What the current page shows (tests and screenshots read these).
    const std::vector<std::shared_ptr<GameSprite>>& stateSprites() const { return sprites_; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }
    const rt::TextField& caption() const { return *caption_; }
    const rt::TextField& pageLabel() const { return *pageLabel_; }
    MButton& previousButton() { return *prev_; }
    MButton& nextButton() { return *next_; }

    static constexpr int FRAME_INTERVAL_MS = GameSprite::DEFAULT_INTERVAL;
    static constexpr int SMALL_CELL = 64;  // cells up to this size are shown twice as large
    static constexpr int PAGE_JUMP = 10;

private:
    void init();
    void buildSheet(const Page& p);
    void buildImage(const Page& p);
    void buildSheetOverview(const Page& p, const rt::BitmapDataPtr& sheet, double top, double bottom);
    std::shared_ptr<GameSprite> stateSprite(const Page& p, const rt::BitmapDataPtr& sheet, const State& s) const;
    void keyDown(int code);
    void enterFrame();
    void listenKeys();
    void stopKeys();

    std::vector<Page> pages_;
    int page_ = 0;
    bool built_ = false;
    std::shared_ptr<rt::Sprite> content_;
    std::shared_ptr<rt::TextField> caption_, note_, pageLabel_;
    std::shared_ptr<MButton> prev_, next_;
    std::vector<std::shared_ptr<GameSprite>> sprites_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::weak_ptr<rt::Stage> keyStage_;
    double lastTime_ = 0, carryMs_ = 0;
};
