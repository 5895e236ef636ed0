/*
 * Writes small picture and sound files into the fixture's folder, starts the platform on it and
 * drives the asset loader to success or failure. The files must be written before start(), because
 * the loader has its list of entries by the time that call returns. Loaded data is then read back
 * through the runtime's assets and sound, while failures are judged by the loader's flags and its
 * error text.
 */
#include "HeadlessFixture.h"
#include "platform/sdl/AssetLoader.h"

namespace plat::testing {
namespace {

class AssetLoaderTest : public HeadlessFixture {};

TEST_F(AssetLoaderTest, LoadsStepByStepUntilEverythingIsIn) {
    writePng(dir / "img" / "hero.png", 4, 2, std::vector<std::uint32_t>(8, 0x80FF0000));
    writePng(dir / "img" / "coin.png", 64, 64, std::vector<std::uint32_t>(64 * 64, 0xFFFFFF00));
    writePng(dir / "levels" / "Desert_map.png", 8, 8, std::vector<std::uint32_t>(64, 0xFF000000));
    writeWav(dir / "snd" / "jump.wav", 22050, 11025);  // half a second
    writeWav(dir / "music" / "theme.wav", 8000, 16000);
    start();

    AssetLoader& l = platform->loader();
    EXPECT_EQ(l.entries().size(), 5u);
    EXPECT_GT(l.totalBytes(), 0u);
    EXPECT_EQ(l.fraction(), 0);
    double last = 0;
    int steps = 0;
    // One file per step gives 5 steps for the 5 files. The limit of 10 ends the test if the loader
    // never reports done, instead of letting it hang.
    while (!l.done()) {
        ASSERT_TRUE(l.step(0)) << l.error();  // a zero budget still loads one file
        EXPECT_GE(l.fraction(), last);
        last = l.fraction();
        ASSERT_LT(++steps, 10);
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(l.fraction(), 1);

    auto& assets = rt::Runtime::get().assets();
    // Pictures from img and levels are found under one set of names, the file name without folder
    // or extension, so equal names in the two folders would collide.
    ASSERT_TRUE(assets.hasBitmap("hero"));
    ASSERT_TRUE(assets.hasBitmap("Desert_map"));
    auto hero = assets.bitmap("hero");
    EXPECT_EQ(hero->width(), 4);
    // With premultiplied alpha the red would be scaled by 0x80/0xFF and read 0x80800000.
    EXPECT_EQ(hero->getPixel32(1, 1), 0x80FF0000u);  // straight alpha kept
    EXPECT_TRUE(l.has(AssetLoader::Kind::Sound, "jump"));
    EXPECT_EQ(l.names(AssetLoader::Kind::Music), std::vector<std::string>{"theme"});

    auto& snd = rt::Runtime::get().sound();
    // Length is samples over rate: 11025 / 22050 is 500 ms, and 16000 / 8000 is 2000 ms.
    EXPECT_NEAR(snd.lengthMs("jump"), 500, 1);
    EXPECT_NEAR(snd.lengthMs("theme"), 2000, 1);
}

// The first frame shows the loading screen: its pictures must not wait behind the others.
TEST_F(AssetLoaderTest, TheLoadingScreensPicturesComeFirst) {
    // Plain name order would put aardvark and coin ahead of the two preloader pictures.
    for (const char* name : {"aardvark", "coin", "preloader_bar", "preloader_background", "zebra"})
        writePng(dir / "img" / (std::string(name) + ".png"), 2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00));
    start();
    EXPECT_EQ(platform->loader().names(AssetLoader::Kind::Picture),
              (std::vector<std::string>{"preloader_background", "preloader_bar", "aardvark", "coin", "zebra"}));
}

TEST_F(AssetLoaderTest, BadFilesGiveOneLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* bytes;
        const char* reason;
    };
    // Each file opens with its format's real signature and then turns to junk. The bytes are
    // written as a C string, so a case cannot contain a zero byte.
    const Case cases[] = {
        {"img/broken.png", "\x89PNG\r\n\x1a\nthis is not a picture", "picture"},
        {"snd/broken.wav", "RIFF....WAVEjunk", "WAV"},
        {"music/broken.ogg", "OggS but nothing more of a stream here", "Ogg"},
    };
    for (auto& c : cases) {
        // Sets the fixture up anew for each case. The first TearDown() matches the framework's own
        // SetUp(), and the last SetUp() is matched by the framework's TearDown().
        TearDown();
        SetUp();
        fs::create_directories((dir / c.file).parent_path());
        std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
        start();
        AssetLoader& l = platform->loader();
        EXPECT_FALSE(l.loadAll()) << c.file;
        EXPECT_TRUE(l.failed());
        // A failed loader never becomes done, so a loop waiting on done() must also watch what
        // step() returns.
        EXPECT_FALSE(l.done());
        EXPECT_NE(l.error().find((dir / c.file).string()), std::string::npos) << l.error();
        EXPECT_NE(l.error().find(c.reason), std::string::npos) << l.error();
        EXPECT_EQ(l.error().find('\n'), std::string::npos);
    }
}

TEST_F(AssetLoaderTest, MissingFolderIsAnError) {
    PlatformOptions o;
    o.headless = true;
    o.assetDir = (dir / "nowhere").string();
    std::string err;
    auto p = Platform::create(o, &err);
    // A missing folder does not stop create(); it is init() that reports it.
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->init(&err));
    EXPECT_NE(err.find("nowhere"), std::string::npos) << err;

    AssetLoader l;
    // Here the folder itself exists but lacks a required subfolder, which open() must name.
    l.setRequiredFolders({"img"});
    EXPECT_FALSE(l.open(dir.string(), &err));
    EXPECT_NE(err.find("img"), std::string::npos) << err;
}

}  // namespace
}  // namespace plat::testing
