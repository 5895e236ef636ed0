// Cost of the two terrain passes on a level-sized collision picture: a walker crossing hilly
// ground, and the same walker pressed against a wall (the push-back loops).
#include <benchmark/benchmark.h>

#include <cmath>

#include "level/MapCollision.h"
#include "game/Mass.h"

namespace {

class Walker : public Mass {
public:
    Walker() {
        w = 24;
        h = 62;
        lSide = -12;
        rSide = 12;
        tSide = -62;
        bSide = 0;
    }
    BodyKind bodyKind() const override { return BodyKind::Enemy; }
};

rt::BitmapData levelPicture() {
    rt::BitmapData map(4000, 900, true, 0);
    for (int x = 0; x < 4000; ++x) {
        const int top = 700 + int(40 * std::sin(x / 90.0));
        map.fillRect({double(x), double(top), 1, double(900 - top)}, 0xFF000000);
    }
    for (int x = 400; x < 4000; x += 600) map.fillRect({double(x), 450, 40, 300}, 0xFF000000);  // walls
    for (int x = 200; x < 4000; x += 500) map.fillRect({double(x), 560, 160, 20}, 0xFF000000);  // ledges
    return map;
}

MapCollision& collision() {
    static MapCollision col(levelPicture());
    return col;
}

void BM_WalkAcrossHills(benchmark::State& state) {
    MapCollision& col = collision();
    Walker b;
    b.setDir(Mass::RIGHT);
    b.x = b.nextX = 50;
    b.y = b.nextY = 600;
    for (auto _ : state) {
        col.getNextY(b, 1.0 / 60);
        col.getNextX(b, 1.0 / 60);
        b.update();
        if (b.x > 3900 || b.x < 50) {
            b.x = b.nextX = 50;
            b.y = b.nextY = 600;
        }
        benchmark::DoNotOptimize(b.nextX);
    }
}
BENCHMARK(BM_WalkAcrossHills);

void BM_PressAgainstWall(benchmark::State& state) {
    MapCollision& col = collision();
    Walker b;
    for (auto _ : state) {
        // Proposes a move about 10 units into the wall at x 400 at the speed cap.
        b.x = 390;
        b.y = 640;
        b.setVtx(300);
        b.setDir(Mass::RIGHT);
        b.fall();
        col.getNextX(b, 0.067);
        benchmark::DoNotOptimize(b.nextX);
    }
}
BENCHMARK(BM_PressAgainstWall);

void BM_LandFromFullSpeed(benchmark::State& state) {
    MapCollision& col = collision();
    Walker b;
    for (auto _ : state) {
        // 20 units into the ground: 200 vertical push-back steps.
        b.x = 1100;
        b.y = 700 + 40 * std::sin(1100 / 90.0);
        b.setVt(300);
        b.fall();
        col.getNextY(b, 0.067);
        benchmark::DoNotOptimize(b.nextY);
    }
}
BENCHMARK(BM_LandFromFullSpeed);

}  // namespace
