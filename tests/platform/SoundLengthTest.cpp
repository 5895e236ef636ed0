/*
 * Checks the length in milliseconds that SoundLength::probe reads from small sound files. The Ogg
 * file is built in memory a page at a time, while writeWav makes the other one. Both go to the
 * temporary directory and are removed once probed.
 */
#include "HeadlessFixture.h"
#include "platform/headless/SoundLength.h"

namespace plat::testing {
namespace {

// One Ogg page: header, segment table, body.
void page(std::vector<std::uint8_t>& out, std::uint8_t flags, std::uint64_t granule,
          const std::vector<std::uint8_t>& body) {
    const char* magic = "OggS";
    out.insert(out.end(), magic, magic + 4);
    out.push_back(0);
    out.push_back(flags);
    // The granule goes out lowest byte first, as Ogg stores its numbers: 22050 is 0x5622, so the
    // bytes are 0x22, 0x56 and six zeros.
    for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(granule >> (8 * i)));
    for (int i = 0; i < 12; ++i) out.push_back(0);  // serial, sequence, checksum
    out.push_back(1);
    // One segment holds the whole body, so a body must stay under 255 bytes: that value would mean
    // the packet goes on.
    out.push_back(std::uint8_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

TEST(SoundLengthTest, OggLengthFromRateAndLastGranule) {
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    const std::uint32_t rate = 44100;
    for (int i = 0; i < 4; ++i) id.push_back(std::uint8_t(rate >> (8 * i)));
    id.resize(30, 0);
    std::vector<std::uint8_t> file;
    page(file, 2, 0, id);
    page(file, 0, 22050, std::vector<std::uint8_t>(40, 7));
    page(file, 4, 3 * 44100 + 22050, std::vector<std::uint8_t>(40, 9));  // 3.5 s in all

    const fs::path p = fs::temp_directory_path() / "tezrin-len-test.ogg";
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string why;
    EXPECT_NEAR(SoundLength::probe(p.string(), &why), 3500, 0.01) << why;
    fs::remove(p);
}

TEST(SoundLengthTest, WavLengthFromItsHeader) {
    const fs::path p = fs::temp_directory_path() / "tezrin-len-test.wav";
    writeWav(p, 11025, 11025 * 3);
    std::string why;
    EXPECT_NEAR(SoundLength::probe(p.string(), &why), 3000, 0.01) << why;
    fs::remove(p);
}

}  // namespace
}  // namespace plat::testing
