#include <sys/mman.h>
#include <unistd.h>

#include "HeadlessFixture.h"
#include "platform/sdl/PngDecoder.h"

namespace plat::testing {
namespace {

class PngDecoderTest : public HeadlessFixture {};

TEST_F(PngDecoderTest, PixelsComeBackAsWritten) {
    // Opaque, half-clear and clear pixels, and a width that is not a multiple of anything.
    const int w = 7, h = 3;
    std::vector<std::uint32_t> px;
    for (int i = 0; i < w * h; ++i) px.push_back((std::uint32_t(i * 37 % 256) << 24) | std::uint32_t(i * 0x010305));
    px[0] = 0xFF123456u;
    px[1] = 0x00000000u;
    writePng(dir / "p.png", w, h, px);
    std::string why;
    auto bd = PngDecoder::decode((dir / "p.png").string(), &why);
    ASSERT_TRUE(bd) << why;
    ASSERT_EQ(bd->width(), w);
    ASSERT_EQ(bd->height(), h);
    for (int i = 0; i < w * h; ++i) {
        if ((px[size_t(i)] >> 24) == 0)
            EXPECT_EQ(bd->data()[i] >> 24, 0u) << i;  // colour of clear pixels is free
        else
            EXPECT_EQ(bd->data()[i], px[size_t(i)]) << i;
    }
}

// Clear stretches of a big picture are not held in memory, and the picture still reads (and
// writes) as it was.
TEST_F(PngDecoderTest, ClearStretchesOfAPictureHoldNoMemory) {
    const int w = 1024, h = 256;  // one row is one page or more
    std::vector<std::uint32_t> px(size_t(w) * h, 0);
    for (int y = 128; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + size_t(x)] = 0xFF000000u | std::uint32_t(x * 131 + y * 7);
    px[size_t(10) * w + 500] = 0x01000000u;  // one barely visible pixel keeps its page
    writePng(dir / "big.png", w, h, px);
    std::string why;
    auto bd = PngDecoder::decode((dir / "big.png").string(), &why);
    ASSERT_TRUE(bd) << why;
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // Before anything reads the picture: a page given back is no longer there.
    auto resident = [&](int row, int x) {  // the page that holds that pixel
        auto at = reinterpret_cast<std::uintptr_t>(bd->data() + std::size_t(row) * w + x) & ~(page - 1);
        unsigned char in = 0;
        EXPECT_EQ(mincore(reinterpret_cast<void*>(at), page, &in), 0);
        return (in & 1) != 0;
    };
    int clearHeld = 0;
    // Rows 9 to 11 may share a page with the one visible pixel, wherever the picture starts.
    for (int y = 0; y < 128; ++y) clearHeld += (y < 9 || y > 11) && resident(y, w / 2);
    EXPECT_LE(clearHeld, 2) << "clear rows still held (the picture's first and last page may be shared)";
    EXPECT_TRUE(resident(10, 500));
    EXPECT_TRUE(resident(200, w / 2));
    // (Reading a given-back page shows the system's shared page of zeros: no memory either.)
    for (std::size_t i = 0; i < px.size(); ++i)
        ASSERT_EQ(bd->data()[i], px[i]) << "pixel " << i;
    bd->setPixel32(3, 3, 0xFF00FF00u);
    EXPECT_EQ(bd->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(bd->getPixel32(4, 3), 0u);
}

TEST_F(PngDecoderTest, BrokenFilesAreAReasonNotACrash) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty", ""},
                          {"not a png", "GIF89a........"},
                          {"cut short", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)}};
    for (const Case& c : cases) {
        const fs::path p = dir / (std::string(c.name) + ".png");
        std::ofstream(p, std::ios::binary) << c.bytes;
        std::string why;
        EXPECT_EQ(PngDecoder::decode(p.string(), &why), nullptr) << c.name;
        EXPECT_NE(why.find("cannot decode picture"), std::string::npos) << c.name << ": " << why;
    }
    std::string why;
    EXPECT_EQ(PngDecoder::decode((dir / "missing.png").string(), &why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace plat::testing
