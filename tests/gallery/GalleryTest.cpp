/*
 * Checks the picture gallery from catalogue files to what stands on the stage. Most tests write a
 * small characters.json and ui.json into a folder of their own, open a gallery on it and read its
 * page, labels and sprites; two use the built catalogues instead. Keys and pointer presses are
 * queued on the stage and take effect when a frame runs, so a gallery must be on the stage before
 * it can be paged by them. Tests that need a picture of known size register a bitmap under the
 * catalogue row's name before opening the gallery.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "screen/Gallery.h"
#include "support/RuntimeFixture.h"

namespace fs = std::filesystem;

namespace {

// A catalogue folder of its own per test, written from the given texts.
std::string writeCatalogues(const std::string& test, const std::string& characters, const std::string& ui) {
    fs::path dir = fs::path(TEZRIN_BINARY_DIR) / "gallery-fixtures" / test;
    // Clears what an earlier run or an earlier case left, as several tests write to the same
    // folder again and again. A stale file would otherwise stand in for one that is meant to be
    // missing.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // An empty text writes no file at all, which lets a test leave a catalogue out.
    if (!characters.empty()) std::ofstream(dir / "characters.json") << characters;
    if (!ui.empty()) std::ofstream(dir / "ui.json") << ui;
    return dir.string();
}

// A 4 x 2 sheet of 10 x 10 cells.
const char* kWalker =
    R"([{"name": "walker", "kind": "sheet", "cell": [10, 10], "perRow": 4, "frames": 8, "size": [40, 20],
         "states": {"walk": [1, 2, 3, 4], "still": [3], "turn": [6, 5]}}])";
const char* kOneImage = R"([{"name": "backdrop", "kind": "image", "size": [1200, 400]}])";

}  // namespace

class GalleryTest : public RuntimeTest {
protected:
    // Uses EXPECT because the fatal ASSERT macros cannot return from a function with a result. The
    // caller must check the pointer itself before using it.
    std::shared_ptr<Gallery> open(const std::string& dir, int start = 0) {
        std::string err;
        auto g = Gallery::make(dir, &err, start);
        EXPECT_TRUE(g) << err;
        return g;
    }
    // Queues the key going down and up, then runs the one frame that delivers both.
    void press(int code) {
        stage().queueKey(code, true);
        stage().queueKey(code, false);
        R().frame();
    }
};

TEST_F(GalleryTest, BuiltCataloguesGiveOnePagePerPictureInCatalogueOrder) {
    std::vector<std::string> expected;
    // The gallery lists the characters first and the ui pictures after them, so the expected names
    // are gathered in that order.
    for (const char* file : {"characters.json", "ui.json"}) {
        std::ifstream in(std::string(TEZRIN_SOURCE_DIR) + "/assets/catalogue/" + file);
        for (auto& row : nlohmann::json::parse(in)) expected.push_back(row.at("name").get<std::string>());
    }
    auto g = open(TEZRIN_ASSET_DIR "/catalogue");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->pageCount(), int(expected.size()));
    for (int i = 0; i < g->pageCount(); ++i) EXPECT_EQ(g->pageInfo(i).name, expected[std::size_t(i)]) << "page " << i;
    EXPECT_EQ(g->pageLabel().text(), "1 / " + std::to_string(expected.size()));
}

TEST_F(GalleryTest, EveryBuiltPageShowsItsStates) {
    auto g = open(TEZRIN_ASSET_DIR "/catalogue");
    ASSERT_TRUE(g);
    stage().addChild(g);
    for (int i = 0; i < g->pageCount(); ++i) {
        g->showPage(i);
        const auto& p = g->pageInfo(i);
        EXPECT_EQ(g->page(), i);
        EXPECT_NE(g->caption().text().find(p.name), std::string::npos) << p.name;
        // A sheet page has one sprite per state and no picture; an image page is the other way
        // round. As one gallery goes through all the pages, this also shows that showPage clears
        // away what the page before had put up.
        if (p.isSheet()) {
            EXPECT_EQ(g->stateSprites().size(), p.states.size()) << p.name;
            EXPECT_FALSE(g->picture()) << p.name;
        } else {
            EXPECT_TRUE(g->stateSprites().empty()) << p.name;
            EXPECT_TRUE(g->picture()) << p.name;
        }
    }
}

TEST_F(GalleryTest, PagingWrapsAtBothEnds) {
    std::string rows = "[";
    for (int i = 0; i < 25; ++i)
        rows += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) + R"(", "kind": "image"})";
    rows += "]";
    const auto dir = writeCatalogues("paging", rows, "[]");
    // LEFT and RIGHT move by one page, UP and DOWN by ten, all wrapping over 25 pages: 20 + 10 =
    // 30 gives page 5, and 2 - 10 = -8 gives 17. SPACE is there as a key that must change nothing.
    struct Case {
        int start, key, expected;
    } cases[] = {
        {0, rt::key::LEFT, 24}, {24, rt::key::RIGHT, 0}, {3, rt::key::RIGHT, 4},
        {3, rt::key::LEFT, 2},  {20, rt::key::DOWN, 5},  {2, rt::key::UP, 17},
        {5, rt::key::DOWN, 15}, {12, rt::key::UP, 2},    {7, rt::key::SPACE, 7},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh runtime, so the gallery of the case before is no longer on the
        // stage to receive the key.
        rt::Runtime::reset();
        auto g = open(dir, c.start);
        ASSERT_TRUE(g);
        stage().addChild(g);
        ASSERT_EQ(g->page(), c.start);
        press(c.key);
        EXPECT_EQ(g->page(), c.expected) << "from " << c.start << " key " << c.key;
        EXPECT_EQ(g->pageLabel().text(), std::to_string(c.expected + 1) + " / 25");
        EXPECT_EQ(g->pageInfo(g->page()).name, "p" + std::to_string(c.expected));
    }
    // A start page out of range wraps the same way.
    EXPECT_EQ(open(dir, -1)->page(), 24);
    // 26 - 25 = 1, so a start page past the end counts on from the first page and is not clamped
    // to the last.
    EXPECT_EQ(open(dir, 26)->page(), 1);
}

TEST_F(GalleryTest, OnScreenButtonsTurnPages) {
    auto g = open(writeCatalogues("buttons", kWalker, kOneImage), 0);
    ASSERT_TRUE(g);
    stage().addChild(g);
    // Presses a point 12 below the button's origin. The hit test comes first to prove that the
    // button itself is on top there; otherwise a click swallowed by something else would look like
    // a paging fault.
    auto click = [&](MButton& b) {
        const double x = b.x, y = b.y + 12;
        ASSERT_EQ(stage().hitTarget(x, y), &b);
        stage().queuePointer(rt::Stage::InputType::PointerDown, x, y);
        stage().queuePointer(rt::Stage::InputType::PointerUp, x, y);
        R().frame();
    };
    click(g->nextButton());
    EXPECT_EQ(g->page(), 1);
    // There are only two pages, so a second step forward returns to the first, and one step back
    // from there lands on the second.
    click(g->nextButton());
    EXPECT_EQ(g->page(), 0);
    click(g->previousButton());
    EXPECT_EQ(g->page(), 1);
}

TEST_F(GalleryTest, KeysStopReachingItOffStage) {
    auto g = open(writeCatalogues("offstage", kWalker, kOneImage), 0);
    ASSERT_TRUE(g);
    stage().addChild(g);
    // The test's own pointer keeps the gallery alive, so it still exists when the key is pressed
    // and must ignore it because it is off the stage.
    stage().removeChild(g.get());
    press(rt::key::RIGHT);
    EXPECT_EQ(g->page(), 0);
    // Putting it back must restore the keys exactly once. With two pages, a key handled twice
    // would go from 0 to 1 and back to 0, and the last check would fail.
    stage().addChild(g);
    press(rt::key::RIGHT);
    EXPECT_EQ(g->page(), 1);
}

TEST_F(GalleryTest, MalformedCatalogueIsReportedByFileName) {
    // file and detail are pieces of text that must both occur in the message. Rows are counted
    // from 1 and followed by the name if there is one, so a fault in the second row, named b,
    // reads "row 2 (b)".
    struct Case {
        const char* what;
        std::string characters, ui, file, detail;
    } cases[] = {
        {"not JSON", "[{\"name\": ", kOneImage, "characters.json", "not valid JSON"},
        {"not a list", kWalker, R"({"name": "x"})", "ui.json", "list"},
        {"row without a name", kWalker, R"([{"kind": "image"}])", "ui.json", "row 1"},
        {"cell of the wrong type", R"([{"name": "a", "kind": "sheet", "cell": ["ten", 10]}])", kOneImage,
         "characters.json", "row 1 (a)"},
        {"sheet without a cell", R"([{"name": "a", "kind": "image"}, {"name": "b", "kind": "sheet"}])", kOneImage,
         "characters.json", "row 2 (b)"},
        {"unknown kind", R"([{"name": "a", "kind": "movie"}])", kOneImage, "characters.json", "movie"},
        {"frame number zero", R"([{"name": "a", "kind": "sheet", "cell": [5, 5], "states": {"s": [0]}}])", kOneImage,
         "characters.json", "row 1 (a)"},
        {"missing file", kWalker, "", "ui.json", "cannot be read"},
        {"nothing to show", "[]", "[]", "", "no pictures"},
    };
    for (const auto& c : cases) {
        std::string err;
        // make reports a bad catalogue by returning null and filling in err, so both are checked
        // for each case.
        auto g = Gallery::make(writeCatalogues("malformed", c.characters, c.ui), &err);
        EXPECT_FALSE(g) << c.what;
        EXPECT_NE(err.find(c.file), std::string::npos) << c.what << ": " << err;
        EXPECT_NE(err.find(c.detail), std::string::npos) << c.what << ": " << err;
    }
}

TEST_F(GalleryTest, StatesPlayTheirFramesInALoopAtTheGamePace) {
    // Registered under the row's name and in the size the row gives: four cells of 10 across and
    // two down.
    R().assets().addBitmap("walker", std::make_shared<rt::BitmapData>(40, 20));
    auto g = open(writeCatalogues("animation", kWalker, kOneImage), 0);
    ASSERT_TRUE(g);
    stage().addChild(g);
    const auto& sprites = g->stateSprites();
    ASSERT_EQ(sprites.size(), 3u);
    // The sprites follow the order in which the states are written, walk, still, turn, and not the
    // alphabet. Each list begins with the frame shown before any time has passed.
    std::vector<int> walk{sprites[0]->currentFrame()}, turn{sprites[2]->currentFrame()};
    // 24 frames of 1000/60 ms are 400 ms: five pictures on at 75 ms each.
    for (int i = 0; i < 24; ++i) {
        R().frame();
        // Only changes are noted, so a picture held for several frames gives one entry. 400 / 75
        // is a little over 5, so five changes follow the starting picture and each list ends with
        // six entries, enough to show the loop starting over.
        if (sprites[0]->currentFrame() != walk.back()) walk.push_back(sprites[0]->currentFrame());
        if (sprites[2]->currentFrame() != turn.back()) turn.push_back(sprites[2]->currentFrame());
    }
    EXPECT_EQ(walk, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(turn, (std::vector<int>{6, 5, 6, 5, 6, 5}));
    // A state with a single frame stays on it while the others move.
    EXPECT_EQ(sprites[1]->currentFrame(), 3);
}

TEST_F(GalleryTest, SheetCellsAreCutAsTheCatalogueSays) {
    // Frame 1 in the top row, frame 6 in the second: a shifted cut reads one unit lower.
    struct Case {
        // Spliced into the row below as further JSON fields. With four cells to a row, frame 6
        // begins at y 10, or 11 when shifted. The last case shows that exactFrames exempts only
        // the frames it names: frame 6 is back at 10 while frame 1 keeps its shift.
        const char* extra;
        double frame1Y, frame6Y;
    } cases[] = {
        {R"("cut": "shifted")", 1, 11},
        {R"("cut": "exact")", 0, 10},
        {R"("cut": "shifted", "exactFrames": [6])", 1, 10},
    };
    R().assets().addBitmap("cells", std::make_shared<rt::BitmapData>(40, 20));
    for (const auto& c : cases) {
        const std::string rows =
            std::string(R"([{"name": "cells", "kind": "sheet", "cell": [10, 10], "perRow": 4, "frames": 8, )") +
            c.extra + R"(, "states": {"first": [1], "sixth": [6]}}])";
        auto g = open(writeCatalogues("cut", rows, kOneImage), 0);
        ASSERT_TRUE(g);
        const auto& sprites = g->stateSprites();
        ASSERT_EQ(sprites.size(), 2u);
        // The region may be unset, so it is tested before the lines below look inside it.
        ASSERT_TRUE(sprites[0]->img->region() && sprites[1]->img->region());
        EXPECT_EQ(sprites[0]->img->region()->y, c.frame1Y) << c.extra;
        EXPECT_EQ(sprites[1]->img->region()->y, c.frame6Y) << c.extra;
    }
}

TEST_F(GalleryTest, SmallCellsAreShownTwiceAsLarge) {
    struct Case {
        int cell;
        // 64 is the largest cell still doubled and 65 the first shown at its own size. No bitmap
        // is registered here, so the scale has to follow from the cell size in the catalogue.
        double scale;
    } cases[] = {{10, 2}, {64, 2}, {65, 1}, {100, 1}};
    for (const auto& c : cases) {
        const std::string n = std::to_string(c.cell);
        const std::string rows =
            R"([{"name": "s", "kind": "sheet", "cell": [)" + n + "," + n + R"(], "states": {"a": [1]}}])";
        auto g = open(writeCatalogues("scale", rows, kOneImage), 0);
        ASSERT_TRUE(g);
        ASSERT_EQ(g->stateSprites().size(), 1u);
        EXPECT_EQ(g->stateSprites()[0]->scaleX, c.scale) << "cell " << c.cell;
    }
}

TEST_F(GalleryTest, StatesStayInsideTheWindow) {
    struct Case {
        // Different ways to run out of room: many large cells, one very wide cell, cells just
        // small enough to be doubled, and a great number of small ones. The thirty cells of 40,
        // doubled to 80, would make a single row 2400 long.
        int cellW, cellH, states;
    } cases[] = {{100, 100, 12}, {600, 40, 1}, {50, 62, 9}, {40, 40, 30}};
    for (const auto& c : cases) {
        rt::Runtime::reset();
        std::string states;
        for (int i = 0; i < c.states; ++i)
            states += std::string(i ? "," : "") + "\"state_" + std::to_string(i) + "\": [1]";
        const std::string rows = R"([{"name": "big", "kind": "sheet", "cell": [)" + std::to_string(c.cellW) + "," +
            std::to_string(c.cellH) + R"(], "states": {)" + states + "}}]";
        // Large enough for twelve cells, so the frame 1 that each state uses lies inside the
        // bitmap.
        R().assets().addBitmap("big", std::make_shared<rt::BitmapData>(c.cellW * 4, c.cellH * 3));
        auto g = open(writeCatalogues("crowded", rows, kOneImage), 0);
        ASSERT_TRUE(g);
        stage().addChild(g);
        ASSERT_EQ(g->stateSprites().size(), std::size_t(c.states));
        for (const auto& s : g->stateSprites()) {
            // The bounds are compared with the stage's size, so they have to take in the sprite's
            // place and its scale, not just the cell.
            auto b = s->img->getBounds(nullptr);
            const std::string which = std::to_string(c.cellW) + "x" + std::to_string(c.cellH);
            EXPECT_GE(b.x, 0) << which;
            EXPECT_LE(b.x + b.width, stage().stageWidth) << which;
            EXPECT_GE(b.y, 0) << which;
            EXPECT_LE(b.y + b.height, stage().stageHeight) << which;
        }
    }
}

TEST_F(GalleryTest, ImageIsFittedToTheWindow) {
    R().assets().addBitmap("backdrop", std::make_shared<rt::BitmapData>(1200, 400));
    // Page 1 is the image: the characters' single sheet takes page 0 and the ui catalogue follows
    // it.
    auto g = open(writeCatalogues("image", kWalker, kOneImage), 1);
    ASSERT_TRUE(g);
    stage().addChild(g);
    ASSERT_TRUE(g->picture());
    // The picture is three times as wide as it is high, so the width is expected to be the side
    // that limits the fit. That is why the last check measures the width and not the height.
    auto b = g->picture()->getBounds(nullptr);
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.x + b.width, stage().stageWidth);
    EXPECT_LE(b.y + b.height, stage().stageHeight);
    // Fitted, not merely shrunk: it fills the window's width but for the margins.
    EXPECT_GT(b.width, stage().stageWidth * 0.9);
}
