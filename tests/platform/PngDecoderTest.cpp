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
