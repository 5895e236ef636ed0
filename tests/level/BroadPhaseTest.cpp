// The broad phase must answer exactly what a walk of the whole list would: every overlapping slot,
// each once, in slot order, whatever cells the boxes fall into.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "level/BroadPhase.h"

namespace {

using Boxes = std::vector<std::optional<rt::Rect>>;

std::vector<std::uint32_t> walk(const Boxes& boxes, const rt::Rect& q) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] && boxes[i]->intersects(q)) out.push_back(std::uint32_t(i));
    return out;
}

constexpr double C = BroadPhase::CELL_SIZE;
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    std::string name;
    Boxes boxes;
    rt::Rect query;
    std::vector<std::uint32_t> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BroadPhaseCase : public ::testing::TestWithParam<Case> {};

TEST_P(BroadPhaseCase, FindsWhatAWalkOfTheListFinds) {
    const Case& c = GetParam();
    BroadPhase grid;
    grid.build(c.boxes);
    const std::vector<std::uint32_t> found = grid.touching(c.query);
    EXPECT_EQ(found, c.expected);
    EXPECT_EQ(found, walk(c.boxes, c.query)) << "the table itself is wrong";
    EXPECT_EQ(grid.firstTouching(c.query), c.expected.empty() ? BroadPhase::NONE : std::size_t(c.expected.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BroadPhaseCase,
    ::testing::Values(
        Case{"EmptyList", {}, {0, 0, 10, 10}, {}},
        Case{"OnlyMissingAndEmptyBoxes",
             {std::nullopt, rt::Rect{0, 0, 0, 10}, rt::Rect{5, 5, 10, 0}},
             {0, 0, 20, 20},
             {}},
        Case{"EmptyQueryTouchesNothing", {rt::Rect{0, 0, 10, 10}}, {5, 5, 0, 0}, {}},
        // Edges that meet do not overlap, on a cell border as anywhere.
        Case{"EdgesMeetOnACellBorder", {rt::Rect{0, 0, C, 10}, rt::Rect{C + 1, 0, 10, 10}}, {C, 0, 1, 10}, {}},
        Case{"OverlapJustAcrossACellBorder",
             {rt::Rect{0, 0, C + 0.5, 10}, rt::Rect{2 * C, 0, 10, 10}},
             {C, 0, 1, 10},
             {0}},
        Case{"QueryStraddlesTwoCells",
             {rt::Rect{0, 0, 10, 10}, rt::Rect{C + 1, 0, 10, 10}, rt::Rect{3 * C, 0, 10, 10}},
             {C - 5, 0, 10, 10},
             {1}},
        Case{"RowBorderToo",
             {rt::Rect{0, 0, 10, C}, rt::Rect{0, C, 10, 10}, rt::Rect{0, 2 * C, 10, 10}},
             {0, C - 1, 5, 2},
             {0, 1}},
        // A box across many cells is found once, from any of them, and in slot order.
        Case{"SpanningBoxFoundOnceInSlotOrder",
             {rt::Rect{5 * C, 0, 10, 10}, rt::Rect{0, 0, 10 * C, 10}, rt::Rect{5 * C + 2, 2, 5, 5}},
             {5 * C - 1, 0, C, 10},
             {0, 1, 2}},
        Case{"SlotOrderNotPlaceOrder",
             {rt::Rect{9 * C, 0, 10, 10}, rt::Rect{0, 0, 10, 10}, rt::Rect{4 * C, 0, 10, 10}},
             {0, 0, 10 * C, 10},
             {0, 1, 2}},
        Case{
            "QueryBeyondTheGrid", {rt::Rect{0, 0, 10, 10}, rt::Rect{100, 0, 10, 10}}, {-500, -500, 1200, 1200}, {0, 1}},
        Case{"QueryOutsideTheGrid", {rt::Rect{0, 0, 10, 10}}, {-100, -100, 50, 50}, {}},
        // Boxes far apart make larger cells, never a huge grid.
        Case{"HugeWorld",
             {rt::Rect{0, 0, 10, 10}, rt::Rect{1e9, 1e9, 10, 10}, rt::Rect{1e9 + 5, 1e9 + 5, 10, 10}},
             {1e9 + 8, 1e9 + 8, 1, 1},
             {1, 2}},
        // A broken box touches nothing and breaks nothing else.
        Case{"NotANumberBox", {rt::Rect{NaN, 0, 10, 10}, rt::Rect{0, 0, 10, 10}}, {0, 0, 5, 5}, {1}},
        Case{"NotANumberQuery", {rt::Rect{0, 0, 10, 10}}, {NaN, 0, 5, 5}, {}}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// Random worlds against the plain walk: the grid's cell arithmetic must never lose or repeat a box.
TEST(BroadPhaseTest, RandomWorldsAgreeWithAWalkOfTheList) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> pos(-300, 3000), size(0, 150), small(0, 30);
    BroadPhase grid;  // reused: each build starts afresh
    for (int world = 0; world < 30; ++world) {
        Boxes boxes;
        const int n = 1 + world * 7;
        for (int i = 0; i < n; ++i) {
            if (i % 11 == 0) {
                boxes.emplace_back(std::nullopt);
                continue;
            }
            const bool wide = i % 13 == 0;
            boxes.push_back(rt::Rect{pos(rng), pos(rng) / 4, wide ? size(rng) * 20 : size(rng), size(rng)});
        }
        grid.build(boxes);
        for (int q = 0; q < 200; ++q) {
            const rt::Rect query{pos(rng), pos(rng) / 4, small(rng), small(rng)};
            ASSERT_EQ(grid.touching(query), walk(boxes, query)) << "world " << world << " query " << q;
        }
    }
}

TEST(BroadPhaseTest, ABuildWithOtherBoxesReplacesTheOldOnes) {
    BroadPhase grid;
    grid.build({rt::Rect{0, 0, 10, 10}});
    grid.build({rt::Rect{500, 0, 10, 10}, rt::Rect{0, 0, 10, 10}});
    EXPECT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid.touching({5, 5, 1, 1}), std::vector<std::uint32_t>{1});
    grid.build({});
    EXPECT_EQ(grid.firstTouching({5, 5, 1, 1}), BroadPhase::NONE);
}

}  // namespace
