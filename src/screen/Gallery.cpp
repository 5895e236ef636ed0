/*
 * Shows a catalogue of pictures, one to a page. make() reads the JSON lists, parseCatalogue() and
 * parseRow() turn them into checked pages, and init() builds the parts that stay: board, captions,
 * buttons and listeners. showPage() then empties content_ and fills it for one page, either with a
 * sheet's playing states above the whole numbered sheet or with a single fitted image.
 * enterFrame() passes the elapsed time to the sprites listed in sprites_, so that list has to
 * change together with content_.
 */
#include "screen/Gallery.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kit/TextHelper.h"
#include "runtime/Runtime.h"
#include "runtime/Shape.h"

namespace {

using Json = nlohmann::ordered_json;  // ordered: states show in the order the artist wrote them

constexpr double MARGIN = 10;
// Leaves room for the caption at y 2 and the note at y 22.
constexpr double CONTENT_TOP = 40;
constexpr double BAR_HEIGHT = 34;  // page turners and page index along the bottom
constexpr double OVERVIEW_MIN_HEIGHT = 70;  // the whole sheet, under the playing states
constexpr double OVERVIEW_MAX_SCALE = 4;
constexpr double IMAGE_MAX_SCALE = 4;  // beyond this a tiny picture is only blur or blocks
constexpr double SLOT_GAP = 10, ROW_GAP = 4, LABEL_HEIGHT = 26;
constexpr std::uint32_t TEXT_COLOR = 0x202020;

// Names and notes end up in setHtmlText(), where a bare "<" would be read as the start of a tag.
// "a<b" becomes "a&lt;b". Working character by character keeps the added "&" from being escaped
// again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string joinFrames(const std::vector<int>& frames) {
    std::string s;
    for (int f : frames) s += (s.empty() ? "" : " ") + std::to_string(f);
    return s.empty() ? "(none)" : s;
}

// A JSON string or list throws from get<int>(), and a fraction is cut, so 2.7 counts as 2. Zero
// and negative numbers are refused, with `what` naming the field in the message.
int positiveInt(const Json& v, const char* what) {
    int n = v.get<int>();
    if (n <= 0) throw std::invalid_argument(std::string(what) + " must be positive");
    return n;
}

// Two greys in 8-unit checks: transparent parts of a picture read as such.
rt::BitmapDataPtr checkerboard(int w, int h) {
    auto b = std::make_shared<rt::BitmapData>(w, h, false, 0xFFCCCCCC);
    // Only the lighter checks are drawn, over the darker fill. The rows at y 0 and 16 start at x 8
    // and those at y 8 and 24 start at x 0, which makes the pattern alternate.
    for (int y = 0; y < h; y += 8)
        for (int x = (y / 8) % 2 ? 0 : 8; x < w; x += 16) b->fillRect({double(x), double(y), 8, 8}, 0xFFE6E6E6);
    return b;
}

// Breaks of the catalogue's own rules throw invalid_argument, while a missing or mistyped field
// throws from the JSON library; parseCatalogue() catches both and adds the row number. The name
// and kind are required, and a sheet needs a cell size as well.
Gallery::Page parseRow(const Json& row) {
    if (!row.is_object()) throw std::invalid_argument("not an object");
    Gallery::Page p;
    p.name = row.at("name").get<std::string>();
    if (p.name.empty()) throw std::invalid_argument("empty name");
    p.kind = row.at("kind").get<std::string>();
    if (p.kind != "sheet" && p.kind != "image")
        throw std::invalid_argument("kind \"" + p.kind + "\" is neither sheet nor image");
    p.cut = row.value("cut", std::string("shifted"));
    if (p.cut != "shifted" && p.cut != "exact")
        throw std::invalid_argument("cut \"" + p.cut + "\" is neither shifted nor exact");
    p.note = row.value("note", std::string());
    if (row.contains("size")) {
        const Json& size = row.at("size");
        if (!size.is_array() || size.size() != 2) throw std::invalid_argument("size must be [width, height]");
        p.width = positiveInt(size[0], "size");
        p.height = positiveInt(size[1], "size");
    }
    if (row.contains("cell")) {
        const Json& cell = row.at("cell");
        if (!cell.is_array() || cell.size() != 2) throw std::invalid_argument("cell must be [width, height]");
        p.cellWidth = positiveInt(cell[0], "cell");
        p.cellHeight = positiveInt(cell[1], "cell");
    }
    // A sheet that leaves this out has 0 frames, so its overview gets no grid and no numbers.
    p.frames = row.value("frames", p.isSheet() ? 0 : 1);
    if (p.frames < 0) throw std::invalid_argument("frames must not be negative");
    if (row.contains("perRow")) p.perRow = positiveInt(row.at("perRow"), "perRow");
    if (row.contains("exactFrames"))
        for (const Json& f : row.at("exactFrames")) p.exactFrames.push_back(positiveInt(f, "exactFrames"));
    if (row.contains("states")) {
        const Json& states = row.at("states");
        if (!states.is_object()) throw std::invalid_argument("states must map names to frame lists");
        for (auto it = states.begin(); it != states.end(); ++it) {
            if (!it.value().is_array()) throw std::invalid_argument("state " + it.key() + " is not a frame list");
            Gallery::State s{it.key(), {}};
            for (const Json& f : it.value()) s.frames.push_back(positiveInt(f, "a frame number"));
            p.states.push_back(std::move(s));
        }
    }
    if (p.isSheet()) {
        if (p.cellWidth == 0) throw std::invalid_argument("a sheet needs a cell size");
        // A sheet 200 wide with cells 48 wide has 4 to a row. The lower limit of 1 covers a sheet
        // narrower than its cell, because buildSheetOverview() divides by perRow. Without a size
        // the cells are taken as a single column.
        if (p.perRow == 0) p.perRow = p.width > 0 ? std::max(1, p.width / p.cellWidth) : 1;
    }
    return p;
}

}  // namespace

// The order here is also the page order: the pages of the first file come before those of the
// second.
const std::vector<std::string>& Gallery::catalogueFiles() {
    static const std::vector<std::string> files{"characters.json", "ui.json"};
    return files;
}

// All or nothing: rows collect in `parsed` and join `pages` only once the last one has passed, so
// a bad row leaves `pages` as it was. `error` may be null. The file name goes into the messages
// and is kept in each page for the caption.
bool Gallery::parseCatalogue(const std::string& fileName, const std::string& text, std::vector<Page>& pages,
                             std::string* error) {
    auto fail = [&](const std::string& msg) {
        if (error) *error = fileName + ": " + msg;
        return false;
    };
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_array()) return fail("expected a list of pictures");
    std::vector<Page> parsed;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const Json& row = doc[i];
        std::string which = "row " + std::to_string(i + 1);
        // The name is added only if it is there and is a string, so building the message cannot
        // itself throw over the row's type. An error then reads like "row 3 (hero): ...".
        if (row.is_object() && row.contains("name") && row["name"].is_string())
            which += " (" + row["name"].get<std::string>() + ")";
        try {
            parsed.push_back(parseRow(row));
        } catch (const Json::exception& e) {
            return fail(which + ": " + e.what());
        } catch (const std::exception& e) {
            return fail(which + ": " + e.what());
        }
        parsed.back().catalogue = fileName;
    }
    pages.insert(pages.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    return true;
}

// Returns null if a file cannot be read, a row is bad or there are no pages at all, with the
// reason in `error` when one is given.
std::shared_ptr<Gallery> Gallery::make(const std::string& catalogueDir, std::string* error, int startPage) {
    std::vector<Page> pages;
    for (const auto& file : catalogueFiles()) {
        const std::string path = catalogueDir + "/" + file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // An empty file gets past this check and is reported by the parser as invalid JSON.
        if (!in || in.bad()) {
            if (error) *error = path + ": cannot be read";
            return nullptr;
        }
        if (!parseCatalogue(path, text.str(), pages, error)) return nullptr;
    }
    if (pages.empty()) {
        if (error) *error = catalogueDir + ": the catalogues list no pictures";
        return nullptr;
    }
    auto g = std::make_shared<Gallery>(std::move(pages), startPage);
    g->init();
    return g;
}

Gallery::Gallery(std::vector<Page> pages, int startPage) : pages_(std::move(pages)) {
    // C++ keeps the sign of a remainder, hence the second step: with 12 pages, -1 gives -1, then
    // 11, the last page. The minimum of 1 avoids a division by zero for an empty list.
    const int n = std::max(1, pageCount());
    page_ = ((startPage % n) + n) % n;
}

// The key listener sits on the stage and captures this object, so it has to be taken off before
// the gallery goes.
Gallery::~Gallery() { stopKeys(); }

void Gallery::init() {
    auto& stage = rt::Runtime::get().stage();
    const double W = stage.stageWidth, H = stage.stageHeight;
    addChild(std::make_shared<rt::Bitmap>(checkerboard(int(W), int(H))));

    content_ = std::make_shared<rt::Sprite>();
    addChild(content_);

    caption_ = TextHelper::createLabel("", 14, TEXT_COLOR, "_arabolic", true);
    caption_->x = MARGIN;
    caption_->y = 2;
    addChild(caption_);
    note_ = TextHelper::createLabel("", 9, 0x404040, "_CMONNEAR", true);
    note_->x = MARGIN;
    note_->y = 22;
    addChild(note_);

    pageLabel_ = TextHelper::createLabel("", 14, TEXT_COLOR, "_arabolic", true);
    pageLabel_->y = H - BAR_HEIGHT + 8;
    addChild(pageLabel_);
    prev_ = MButton::make("<", TEXT_COLOR, 20);
    prev_->x = 24;
    prev_->y = H - BAR_HEIGHT;
    next_ = MButton::make(">", TEXT_COLOR, 20);
    next_->x = W - 24;
    next_->y = H - BAR_HEIGHT;
    addChild(prev_);
    addChild(next_);
    prev_->on(rt::ev::CLICK, this, [this](rt::Event&) { turn(-1); });
    next_->on(rt::ev::CLICK, this, [this](rt::Event&) { turn(1); });

    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        // showPage() adds children itself, so an event of theirs that reached this listener would
        // otherwise start the page again from within.
        if (e.target != this) return;
        listenKeys();
        // Sprites stop playing when they leave the stage: coming back starts the page afresh.
        showPage(page_);
    });
    on(rt::ev::REMOVED_FROM_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) stopKeys();
    });
    on(rt::ev::ENTER_FRAME, this, [this](rt::Event&) { enterFrame(); });
    // Must be set before the call below, because showPage() returns at once until the fixed parts
    // exist.
    built_ = true;
    showPage(page_);
}

void Gallery::listenKeys() {
    auto stage = rt::Runtime::get().stagePtr();
    stage->on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) { keyDown(static_cast<rt::KeyboardEvent&>(e).keyCode); });
    // Remembers the stage that was used, so that stopKeys() takes the listener off that same one.
    // The weak pointer does not keep the stage alive.
    keyStage_ = stage;
}

// Can be called repeatedly: after the first call the pointer is empty, and a stage that is already
// gone is skipped.
void Gallery::stopKeys() {
    if (auto s = keyStage_.lock()) s->off(rt::ev::KEY_DOWN, this);
    keyStage_.reset();
}

void Gallery::keyDown(int code) {
    switch (code) {
        case rt::key::LEFT:
            turn(-1);
            break;
        case rt::key::RIGHT:
            turn(1);
            break;
        case rt::key::UP:
            turn(-PAGE_JUMP);
            break;
        case rt::key::DOWN:
            turn(PAGE_JUMP);
            break;
        default:
            break;
    }
}

void Gallery::enterFrame() {
    // The clock moves by fractions of a millisecond; the sprites count whole ones, so the rest is
    // carried to the next frame and the pictures keep the game's pace over any run.
    const double now = rt::Runtime::get().clock().now();
    // Frames of 16.7 ms pass on 16 and carry 0.7, then make 17.4, pass on 17 and carry 0.4. A
    // clock that steps back adds nothing.
    carryMs_ += std::max(0.0, now - lastTime_);
    lastTime_ = now;
    const int ms = int(carryMs_);
    carryMs_ -= ms;
    if (ms <= 0) return;
    for (auto& s : sprites_) s->updateFrame(ms);
}

// Builds the page anew each time, even if it is the one already shown. The index may lie outside
// the list and wraps at both ends.
void Gallery::showPage(int index) {
    const int n = pageCount();
    if (n == 0 || !built_) return;
    page_ = ((index % n) + n) % n;
    const Page& p = pages_[std::size_t(page_)];

    content_->removeChildren();
    // These go together with the children; otherwise enterFrame() would go on playing sprites that
    // are no longer on the page.
    sprites_.clear();
    picture_.reset();
    // Without this the time since the last served frame, such as a spell off the stage, would
    // reach the new sprites as one big step.
    lastTime_ = rt::Runtime::get().clock().now();
    carryMs_ = 0;

    std::string text = "<b>" + escape(p.name) + "</b>   " + p.kind + "   ";
    if (p.cellWidth > 0)
        text += "cell " + std::to_string(p.cellWidth) + " x " + std::to_string(p.cellHeight);
    else
        text += "size " + std::to_string(p.width) + " x " + std::to_string(p.height);
    text += "   " + std::to_string(p.frames) + (p.frames == 1 ? " frame" : " frames");
    if (p.isSheet() && p.cut == "exact") text += "   exact cut";
    // Cuts the folder off, so "data/ui.json" shows as "ui.json". Without a slash, npos + 1 wraps
    // to 0 and the whole name stays.
    text += "   (" + escape(p.catalogue.substr(p.catalogue.find_last_of('/') + 1)) + ")";
    caption_->setHtmlText(text);

    auto& assets = rt::Runtime::get().assets();
    std::string note = p.note;
    // A warning goes in front of the catalogue's own note and does not replace it. Sizes are
    // compared only if the row gave one.
    if (!assets.hasBitmap(p.name)) {
        note = "picture not loaded: a placeholder is shown" + (note.empty() ? "" : "   " + note);
    } else if (auto b = assets.bitmap(p.name); p.width > 0 && (b->width() != p.width || b->height() != p.height)) {
        note = "the picture is " + std::to_string(b->width()) + " x " + std::to_string(b->height()) +
            ", the catalogue says " + std::to_string(p.width) + " x " + std::to_string(p.height) +
            (note.empty() ? "" : "   " + note);
    }
    note_->setHtmlText(escape(note));

    pageLabel_->setText(std::to_string(page_ + 1) + " / " + std::to_string(n));
    // The text has to be set first, since the centring reads the label's width.
    pageLabel_->x = (rt::Runtime::get().stage().stageWidth - pageLabel_->width()) / 2;

    if (p.isSheet())
        buildSheet(p);
    else
        buildImage(p);
}

std::shared_ptr<GameSprite> Gallery::stateSprite(const Page& p, const rt::BitmapDataPtr& sheet, const State& s) const {
    auto sprite = std::make_shared<GameSprite>(sheet, p.cellWidth, p.cellHeight);
    // The sprite cuts every cell one unit down; an exact sheet, and the exact cells of a shifted
    // one, are read at their grid position instead, as the game reads them.
    auto& cells = sprite->framesData;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Frame numbers start at 1 and the cells at 0: an exact frame 3 moves cells[2] up by one.
        const int frame = int(i) + 1;
        if (p.cut == "exact" || std::find(p.exactFrames.begin(), p.exactFrames.end(), frame) != p.exactFrames.end())
            cells[i].y -= 1;
    }
    // The image may still show the region from before the shift, so the current cell is applied
    // again. A current frame of 0 falls back to the first cell.
    if (!cells.empty() && sprite->img)
        sprite->img->setRegion(cells[std::size_t(std::max(1, sprite->currentFrame())) - 1]);
    sprite->interval = FRAME_INTERVAL_MS;
    sprite->playFrames(s.frames, true);
    return sprite;
}

void Gallery::buildSheet(const Page& p) {
    auto& stage = rt::Runtime::get().stage();
    const double W = stage.stageWidth, H = stage.stageHeight;
    const double bottom = H - BAR_HEIGHT;
    // Keeps back the overview's minimum height and a gap of 4. On a stage 400 high, bottom is 366
    // and the states get 366 - 70 - 4 - 40 = 252.
    const double areaW = W - 2 * MARGIN, areaH = bottom - OVERVIEW_MIN_HEIGHT - 4 - CONTENT_TOP;
    auto sheet = rt::Runtime::get().assets().bitmap(p.name);

    struct Slot {
        std::shared_ptr<rt::TextField> name, frames;
        double width = 0;
    };
    std::vector<Slot> slots;
    for (const auto& s : p.states) {
        Slot slot{TextHelper::createLabel(escape(s.name), 10, TEXT_COLOR, "_arabolic", true),
                  TextHelper::createLabel(joinFrames(s.frames), 8, 0x404040, "_CMONNEAR", true), 0};
        // The wider of the two labels can make a slot wider than its cell, so long frame lists
        // reduce how many fit in a row.
        slot.width = std::max(slot.name->width(), slot.frames->width());
        slots.push_back(std::move(slot));
    }

    // Rows of slots, left to right; the largest scale whose rows fit the area wins (twice the size
    // for small cells when there is room).
    const bool small = std::max(p.cellWidth, p.cellHeight) <= SMALL_CELL;
    std::vector<double> scales{small ? 2.0 : 1.0, 1.5, 1, 0.75, 0.5, 0.375, 0.25};
    // For large cells the list starts at 1, and this drops the 1.5. The first entry is never
    // greater than itself, so it stays in place while the test reads it.
    std::erase_if(scales, [&](double s) { return s > scales.front(); });
    // If no scale fits, this smallest one is used, and `rows` still holds the layout of the last
    // pass, which was made for the same scale.
    double scale = scales.back();
    std::vector<std::vector<std::size_t>> rows;
    for (double s : scales) {
        rows.clear();
        double slotX = 0;
        bool fits = p.cellWidth * s <= areaW;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const double w = std::max(p.cellWidth * s, slots[i].width);
            fits = fits && w <= areaW;
            // With 300 to fill and slots 120 wide, the third would end at 260 + 120 = 380 and
            // starts a new row. A slot wider than the whole area stays first in its row, as slotX
            // is 0 there, so no empty row is left before it.
            if (rows.empty() || (slotX > 0 && slotX + w > areaW)) {
                rows.emplace_back();
                slotX = 0;
            }
            rows.back().push_back(i);
            slotX += w + SLOT_GAP;
        }
        const double rowH = p.cellHeight * s + LABEL_HEIGHT;
        // Rows have one gap fewer than their number: two rows of 64-high cells at scale 1 need 2 *
        // 90 + 4 = 184. The size is unsigned, so no rows at all must be handled apart or the
        // subtraction would wrap.
        if (fits && double(rows.size()) * rowH + double(rows.size() > 0 ? rows.size() - 1 : 0) * ROW_GAP <= areaH) {
            scale = s;
            break;
        }
    }
    if (rows.empty() && !slots.empty()) rows.push_back({});

    auto boxes = std::make_shared<rt::Shape>();
    boxes->graphics.lineStyle(1, 0x7080A0, 0.6);
    content_->addChild(boxes);
    const double cellW = p.cellWidth * scale, cellH = p.cellHeight * scale, rowH = cellH + LABEL_HEIGHT;
    double rowY = CONTENT_TOP;
    for (const auto& row : rows) {
        double rowW = 0;
        for (std::size_t i : row) rowW += std::max(cellW, slots[i].width) + SLOT_GAP;
        // rowW includes a gap after the last slot, which is taken off before centring. Two slots
        // of 120 in an area of 300 take 250 and start 25 in from the margin. A row that is too
        // wide starts at the margin.
        double slotX = MARGIN + std::max(0.0, (areaW - (rowW - SLOT_GAP)) / 2);
        for (std::size_t i : row) {
            const double w = std::max(cellW, slots[i].width), cx = slotX + w / 2;
            boxes->graphics.drawRect(cx - cellW / 2 - 0.5, rowY - 0.5, cellW + 1, cellH + 1);
            auto sprite = stateSprite(p, sheet, p.states[i]);
            sprite->scaleX = sprite->scaleY = scale;
            sprite->x = cx;  // the sprite's origin is the bottom centre of its cell
            sprite->y = rowY + cellH;
            content_->addChild(sprite);
            // enterFrame() advances only what is in this list, so a sprite left out would stand
            // still.
            sprites_.push_back(sprite);
            slots[i].name->x = cx - slots[i].name->width() / 2;
            slots[i].name->y = rowY + cellH + 1;
            slots[i].frames->x = cx - slots[i].frames->width() / 2;
            // The offsets of 1 and 14 place both labels inside the LABEL_HEIGHT counted for each
            // row.
            slots[i].frames->y = rowY + cellH + 14;
            content_->addChild(slots[i].name);
            content_->addChild(slots[i].frames);
            slotX += w + SLOT_GAP;
        }
        rowY += rowH + ROW_GAP;
    }
    // The whole sheet takes what the states leave.
    buildSheetOverview(p, sheet, std::max(rowY + 4, CONTENT_TOP), bottom);
}

void Gallery::buildSheetOverview(const Page& p, const rt::BitmapDataPtr& sheet, double top, double bottom) {
    const double W = rt::Runtime::get().stage().stageWidth;
    const double sw = std::max(1, sheet->width()), sh = std::max(1, sheet->height());
    // The tightest limit wins: a 256 x 128 sheet on a stage 640 wide with 70 of height has 4, 2.42
    // and 0.55 to choose from, so the height decides. The minimum size of 1 above keeps an empty
    // picture from dividing by zero.
    const double s = std::min({OVERVIEW_MAX_SCALE, (W - 2 * MARGIN) / sw, (bottom - top) / sh});
    const double left = std::round((W - sw * s) / 2);

    auto whole = std::make_shared<rt::Bitmap>(sheet);
    whole->scaleX = whole->scaleY = s;
    // Smoothed only when shrunk, so an enlarged sheet keeps hard pixel edges for checking the cut.
    whole->smoothing = s < 1;
    whole->x = left;
    whole->y = top;
    content_->addChild(whole);

    // The cut grid and each frame's number in its cell's corner.
    auto grid = std::make_shared<rt::Shape>();
    grid->graphics.lineStyle(1, 0x3060FF, 0.7);
    auto tags = std::make_shared<rt::Shape>();
    content_->addChild(grid);
    content_->addChild(tags);
    const double cw = p.cellWidth * s, ch = p.cellHeight * s;
    for (int f = 1; f <= p.frames; ++f) {
        // Frames run left to right, then down: with 4 to a row, frame 6 is in column 1 of row 1,
        // both counted from 0.
        const double cellX = left + ((f - 1) % p.perRow) * cw, cellY = top + ((f - 1) / p.perRow) * ch;
        grid->graphics.drawRect(cellX, cellY, cw, ch);
        auto label = TextHelper::createLabel(std::to_string(f), 8, 0xFFFFFF, "_CMONNEAR", true);
        label->x = cellX + 1;
        label->y = cellY;
        tags->graphics.beginFill(0x000000, 0.55);
        // The dark patch behind the number is capped so that it ends no lower than the cell, even
        // when the sheet is shown small.
        tags->graphics.drawRect(cellX + 1, cellY + 1, label->width(), std::min(ch - 1, label->height() - 2));
        tags->graphics.endFill();
        content_->addChild(label);
    }
}

void Gallery::buildImage(const Page& p) {
    auto& stage = rt::Runtime::get().stage();
    const double W = stage.stageWidth, H = stage.stageHeight;
    const double areaW = W - 2 * MARGIN, areaH = H - BAR_HEIGHT - CONTENT_TOP;
    auto data = rt::Runtime::get().assets().bitmap(p.name);
    const double w = std::max(1, data->width()), h = std::max(1, data->height());
    // On a 640 x 480 stage the area is 620 x 406, so a 32 x 32 picture is held at scale 4 rather
    // than 12.7. It then measures 128 and lands at x 256, y 179.
    const double s = std::min({IMAGE_MAX_SCALE, areaW / w, areaH / h});
    picture_ = std::make_shared<rt::Bitmap>(data);
    picture_->scaleX = picture_->scaleY = s;
    picture_->smoothing = s < 1;
    // Rounded so that the picture starts on a whole unit even when the space left over is odd.
    picture_->x = std::round((W - w * s) / 2);
    picture_->y = std::round(CONTENT_TOP + (areaH - h * s) / 2);

    auto frame = std::make_shared<rt::Shape>();
    frame->graphics.lineStyle(1, 0x7080A0, 0.6);
    frame->graphics.drawRect(picture_->x - 0.5, picture_->y - 0.5, w * s + 1, h * s + 1);
    content_->addChild(frame);
    content_->addChild(picture_);
}
