/*
 * Tests how the runtime's asset store handles pictures decoded on demand, and what a BitmapData
 * does once its pixels are dropped. A lazy picture is registered as a name and a decoding
 * function. It is decoded at its first use, kept for later requests, and decoded anew after
 * releaseLazy.
 */
#include "runtime/Assets.h"
#include "support/RuntimeFixture.h"

using namespace rt;

class AssetsTest : public RuntimeTest {};

TEST_F(AssetsTest, LazyPicturesDecodeOnFirstUseAndAgainAfterRelease) {
    int decodes = 0;
    R().assets().addLazyBitmap("Desert_art", [&] {
        ++decodes;
        return std::make_shared<BitmapData>(8, 4, true, 0xFF112233);
    });
    EXPECT_TRUE(R().assets().hasBitmap("Desert_art"));
    EXPECT_FALSE(R().assets().isLoaded("Desert_art"));
    auto a = R().assets().bitmap("Desert_art");
    auto b = R().assets().bitmap("Desert_art");
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name, "Desert_art");
    R().assets().releaseLazy();
    EXPECT_FALSE(R().assets().isLoaded("Desert_art"));
    // a and b still hold the first picture, yet the store decodes again: a release does not wait
    // for other owners.
    R().assets().bitmap("Desert_art");
    EXPECT_EQ(decodes, 2);
}

TEST_F(AssetsTest, AFailedDecodeGivesAVisiblePlaceholderAndOneMessage) {
    std::vector<std::string> said;
    R().assets().onMissing = [&](const std::string& m) { said.push_back(m); };
    R().assets().addLazyBitmap("City_art", [] { return BitmapDataPtr(); });
    auto p = R().assets().bitmap("City_art");
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->width(), 0);
    R().assets().bitmap("nowhere");
    R().assets().bitmap("nowhere");
    // City_art, whose decoder returns null, and nowhere, which was not registered, give one
    // message each.
    EXPECT_EQ(said.size(), 2u);  // one per name, not per request
}

TEST_F(AssetsTest, DiscardedPixelsReadTransparentAndIgnoreWrites) {
    BitmapData d(4, 4, true, 0xFFFFFFFF);
    d.discardPixels();
    EXPECT_TRUE(d.pixelsDiscarded());
    EXPECT_EQ(d.getPixel32(1, 1), 0u);
    d.setPixel32(1, 1, 0xFF000000);
    d.fillRect({0, 0, 4, 4}, 0xFF000000);
    EXPECT_EQ(d.getPixel32(1, 1), 0u);
    EXPECT_EQ(d.width(), 4);  // the size stays: layouts still read it
}
