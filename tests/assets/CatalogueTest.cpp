// Checks every built picture of every asset catalogue against its row: the file is a PNG of the
// listed size, a whole grid of its cells, holds the frames its states show, and each of those frames
// has something drawn where the game cuts it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/PictureFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Row {
    std::string catalogue;  // file name of the catalogue, for messages
    json data;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.catalogue << ": " << row.data.value("name", std::string("unnamed"));
}

std::vector<Row> loadRows() {
    std::vector<Row> rows;
    const fs::path dir = fs::path(TEZRIN_SOURCE_DIR) / "assets" / "catalogue";
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        json all = json::parse(in, nullptr, false);
        if (!all.is_array()) continue;  // reported by CataloguesAreArraysWithUniqueNamesAndFiles
        for (auto& row : all) {
            const std::string kind = row.value("kind", std::string());
            if (kind == "sheet" || kind == "image") rows.push_back({file.filename().string(), row});
        }
    }
    return rows;
}

std::string builtPath(const json& row) {
    return std::string(TEZRIN_ASSET_DIR) + "/" + row.value("file", std::string());
}

// Width and height from the PNG signature and IHDR chunk; {0, 0} when the file is not a PNG.
std::array<std::uint32_t, 2> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR")
        return {0, 0};
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 | std::uint32_t(head[at + 2]) << 8 |
            head[at + 3];
    };
    return {be32(16), be32(20)};
}

// The cell size: the row's cell, else its size (a single picture), else the file's own size.
std::array<int, 2> cellOf(const json& row, std::array<std::uint32_t, 2> file) {
    for (const char* key : {"cell", "size"})
        if (row.contains(key) && row[key].is_array() && row[key].size() == 2)
            return {row[key][0].get<int>(), row[key][1].get<int>()};
    return {int(file[0]), int(file[1])};
}

std::vector<int> framesShown(const json& row) {
    std::vector<int> frames;
    if (row.contains("states") && row["states"].is_object())
        for (const auto& [state, list] : row["states"].items())
            for (const auto& f : list) frames.push_back(f.get<int>());
    if (frames.empty()) frames.push_back(1);
    return frames;
}

// Whether the game reads this frame at its exact grid position rather than one line lower.
bool readExactly(const json& row, int frame) {
    if (row.value("kind", std::string()) == "image" || row.value("cut", std::string()) == "exact") return true;
    if (row.contains("exactFrames"))
        for (const auto& f : row["exactFrames"])
            if (f.get<int>() == frame) return true;
    return false;
}

using testpic::loadRgba;
using testpic::Surface;

int opaquePixels(const SDL_Surface* s, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(s->h, y0 + h); ++y) {
        const auto* line = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = std::max(0, x0); x < std::min(s->w, x0 + w); ++x) count += line[x * 4 + 3] >= 128;
    }
    return count;
}

class CatalogueRowTest : public ::testing::TestWithParam<Row> {};

// The game loads a picture by its name and every asset from its file, so two pictures may not share
// a name (a sound may share one: it lives apart) and no two rows may share a file.
TEST(CatalogueTest, CataloguesAreArraysWithUniqueNamesAndFiles) {
    const fs::path dir = fs::path(TEZRIN_SOURCE_DIR) / "assets" / "catalogue";
    std::map<std::string, std::string> names, files;
    int catalogues = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++catalogues;
        std::ifstream in(entry.path());
        const json all = json::parse(in, nullptr, false);
        const std::string cat = entry.path().filename().string();
        ASSERT_TRUE(all.is_array()) << cat << " is not a JSON array";
        for (const auto& row : all) {
            const std::string name = row.value("name", std::string());
            const std::string file = row.value("file", std::string());
            const std::string kind = row.value("kind", std::string());
            EXPECT_FALSE(name.empty()) << cat << ": a row without a name";
            if (kind == "sheet" || kind == "image") {
                EXPECT_TRUE(names.emplace(name, cat).second)
                    << "picture '" << name << "' in " << cat << " and " << names[name];
            }
            if (!file.empty()) {
                EXPECT_TRUE(files.emplace(file, cat).second)
                    << "file '" << file << "' in " << cat << " and " << files[file];
            }
        }
    }
    EXPECT_GT(catalogues, 0);
}

TEST_P(CatalogueRowTest, BuiltFileIsAPngThatIsAWholeGridOfItsCells) {
    const json& row = GetParam().data;
    const std::string path = builtPath(row);
    ASSERT_TRUE(fs::exists(path)) << path << " was not built";
    const auto size = pngSize(path);
    ASSERT_GT(size[0], 0u) << path << " is not a PNG file";
    if (row.contains("size")) {
        EXPECT_EQ(size[0], row["size"][0].get<std::uint32_t>());
        EXPECT_EQ(size[1], row["size"][1].get<std::uint32_t>());
    }
    const auto cell = cellOf(row, size);
    ASSERT_GT(cell[0], 0);
    ASSERT_GT(cell[1], 0);
    EXPECT_EQ(size[0] % cell[0], 0u) << "width " << size[0] << " is not a whole number of " << cell[0] << "-wide cells";
    EXPECT_EQ(size[1] % cell[1], 0u) << "height " << size[1] << " is not a whole number of " << cell[1]
                                     << "-high cells";
    if (row.contains("perRow")) {
        EXPECT_EQ(int(size[0]) / cell[0], row["perRow"].get<int>()) << "cells per row";
    }
}

TEST_P(CatalogueRowTest, HoldsEveryFrameItsStatesShow) {
    const json& row = GetParam().data;
    const auto size = pngSize(builtPath(row));
    ASSERT_GT(size[0], 0u) << builtPath(row) << " is missing or not a PNG";
    const auto cell = cellOf(row, size);
    const int cells = int(size[0]) / cell[0] * (int(size[1]) / cell[1]);
    const int frames = row.value("frames", cells);
    const auto shown = framesShown(row);
    EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 1);
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), frames)
        << "a state shows a frame beyond the declared frames";
    EXPECT_LE(frames, cells) << "declares more frames than the sheet has cells";
}

TEST_P(CatalogueRowTest, EveryShownFrameHasArtWhereTheGameCutsIt) {
    const json& row = GetParam().data;
    const Surface s = loadRgba(builtPath(row));
    ASSERT_TRUE(s) << builtPath(row) << ": " << IMG_GetError();
    const auto cell = cellOf(row, {std::uint32_t(s->w), std::uint32_t(s->h)});
    const int perRow = std::max(1, s->w / cell[0]);
    for (int frame : framesShown(row)) {
        const int r = (frame - 1) / perRow, c = (frame - 1) % perRow;
        const int y = r * cell[1] + (readExactly(row, frame) ? 0 : 1);
        EXPECT_GT(opaquePixels(s.get(), c * cell[0], y, cell[0], cell[1]), 0) << "frame " << frame << " is empty";
    }
}

// The game cuts a shifted sheet one line below each cell's top, so the sheet's first line is never
// shown: art found there was drawn without the shift and lost its top line.
class ShiftedSheetTest : public ::testing::TestWithParam<Row> {};

std::vector<Row> shiftedRows() {
    std::vector<Row> rows = loadRows();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const Row& r) { return r.data.value("cut", std::string()) != "shifted"; }),
               rows.end());
    return rows;
}

TEST_P(ShiftedSheetTest, LeavesItsUnseenFirstLineEmpty) {
    const json& row = GetParam().data;
    const Surface s = loadRgba(builtPath(row));
    ASSERT_TRUE(s) << builtPath(row) << ": " << IMG_GetError();
    EXPECT_EQ(opaquePixels(s.get(), 0, 0, s->w, 1), 0);
}

std::string rowTestName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.data.value("name", std::string("row")) + "_" + std::to_string(info.index);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRowTest, ::testing::ValuesIn(loadRows()), rowTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CatalogueRowTest);
INSTANTIATE_TEST_SUITE_P(Catalogue, ShiftedSheetTest, ::testing::ValuesIn(shiftedRows()), rowTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShiftedSheetTest);

}  // namespace
