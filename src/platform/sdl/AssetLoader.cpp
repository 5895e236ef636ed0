/*
 * Lists the asset files once in open() and then works through that list in step(), which hands
 * each entry to loadOne(). Ordinary pictures are decoded there and then, level pictures are only
 * checked and registered with a function that decodes them later, and fonts and sounds go to the
 * installed sinks. The list, the index of the next entry and the byte counts are shared by both
 * stages and drive the progress figure. The first error is kept and stops further loading until
 * open() is called again, so required folders, required files and sinks have to be set beforehand.
 */
#include "platform/sdl/AssetLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/sdl/PngDecoder.h"
#include "runtime/Runtime.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// One asset subfolder, the kind its files get, and the extensions accepted there. Extensions are
// written in lower case because open() lowers a file's own before comparing.
struct Folder {
    const char* dir;
    AssetLoader::Kind kind;
    std::vector<const char*> exts;
};

// Load order: fonts first so that the preloader can already write with them.
const std::vector<Folder>& folders() {
    static const std::vector<Folder> f = {
        {"fonts", AssetLoader::Kind::Font, {".ttf", ".otf"}},  {"img", AssetLoader::Kind::Picture, {".png"}},
        {"levels", AssetLoader::Kind::Level, {".png"}},        {"snd", AssetLoader::Kind::Sound, {".wav", ".ogg"}},
        {"music", AssetLoader::Kind::Music, {".ogg", ".wav"}},
    };
    return f;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, and a plain char above 127 may be negative.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

rt::BitmapDataPtr decodePicture(const std::string& path, std::string* reason) {
    return PngDecoder::decode(path, reason);
}

bool loadPicture(const AssetLoader::Entry& e, std::string* reason) {
    auto bd = decodePicture(e.path, reason);
    if (!bd) return false;
    rt::Runtime::get().assets().addBitmap(e.name, std::move(bd));
    return true;
}

// Bit-by-bit CRC-32 as PNG uses it. It needs no table and is quick enough here, as it only runs
// over the 17 bytes of a header chunk.
std::uint32_t crc32(const unsigned char* p, size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Checks a PNG's structure without inflating its pixels (start-up stays fast): the signature, a
// whole IHDR of a sane size, then every chunk within the file up to IEND, with picture data on the
// way. A cut, padded or garbled file fails here, naming what is wrong.
bool checkPngStructure(const std::string& path, std::string* reason) {
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *reason = "cannot be read";
        return false;
    }
    // Closes the file as well as setting the reason, so each failure after the open has to leave
    // through here.
    auto fail = [&](const char* why) {
        std::fclose(f);
        *reason = why;
        return false;
    };
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    unsigned char head[8] = {};
    if (std::fread(head, 1, 8, f) != 8 || std::memcmp(head, SIGNATURE, 8) != 0) return fail("not a PNG picture");
    long pos = 8;
    bool first = true, pixels = false;
    for (;;) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, f) != 8) return fail("damaged PNG picture: cut short");
        const std::uint32_t length = bigEndian(chunk);
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. A 13-byte
        // IHDR at position 8 therefore ends at 33. The end is compared with the file size here
        // because a seek beyond the end can succeed and would not reveal a cut file.
        if (length > 0x7FFFFFFFu || pos + 12 + long(length) > size) return fail("damaged PNG picture: cut short");
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (first) {
            // Holds the type, the 13 data bytes and the stored checksum. The type was already read
            // with the chunk's first 8 bytes and is copied in because the checksum covers type and
            // data, but not the length.
            unsigned char ihdr[4 + 13 + 4];
            std::memcpy(ihdr, chunk + 4, 4);
            if (type != "IHDR" || length != 13 || std::fread(ihdr + 4, 1, 17, f) != 17)
                return fail("damaged PNG picture: no header");
            if (crc32(ihdr, 17) != bigEndian(ihdr + 17)) return fail("damaged PNG picture: header checksum");
            const std::uint32_t w = bigEndian(ihdr + 4), h = bigEndian(ihdr + 8);
            // The product is taken in 64 bits so that it can't wrap. 16384 x 16384 is exactly the
            // limit and passes; 65535 x 4097 is just over it and fails, though each side alone is
            // allowed.
            if (w == 0 || h == 0 || w > 65535 || h > 65535 || std::uint64_t(w) * h > (std::uint64_t(1) << 28))
                return fail("damaged PNG picture: impossible size");
            first = false;
        } else {
            if (type == "IDAT") pixels = true;
            if (type == "IEND") break;
            // Skips the data and the 4-byte checksum. Only the header's checksum is compared, so
            // damage inside the picture data first shows when the picture is decoded.
            if (std::fseek(f, long(length) + 4, SEEK_CUR) != 0) return fail("damaged PNG picture: cut short");
        }
        pos += 12 + long(length);
    }
    if (!pixels) return fail("damaged PNG picture: no picture data");
    std::fclose(f);
    return true;
}

// A level's pictures are large: check the file now (so a broken one stops the start-up), decode it
// when the level asks for it.
bool registerLevelPicture(const AssetLoader::Entry& e, std::string* reason) {
    if (!checkPngStructure(e.path, reason)) return false;
    // The function registered below may run long after this call, so it captures its own copy of
    // the path and not the entry, which the next open() discards.
    std::string path = e.path;
    rt::Runtime::get().assets().addLazyBitmap(e.name, [path]() -> rt::BitmapDataPtr {
        std::string why;
        auto bd = decodePicture(path, &why);
        // By now the loader has already counted this file as loaded, so a decoding failure can't
        // reach error(); it is printed and the caller gets a null picture.
        if (!bd) std::fprintf(stderr, "tezrin: %s: %s\n", path.c_str(), why.c_str());
        return bd;
    });
    return true;
}

}  // namespace

bool AssetLoader::open(const std::string& assetDir, std::string* error) {
    // Starts from nothing, so the same loader can be opened again, also after an error. Required
    // names and sinks are kept.
    entries_.clear();
    next_ = 0;
    total_ = loaded_ = 0;
    error_.clear();
    auto fail = [&](const std::string& msg) {
        error_ = msg;
        if (error) *error = msg;
        return false;
    };
    std::error_code ec;
    if (assetDir.empty() || !fs::is_directory(assetDir, ec))
        return fail("asset folder " + assetDir + ": missing folder");
    for (auto& r : required_)
        if (!fs::is_directory(fs::path(assetDir) / r, ec))
            return fail((fs::path(assetDir) / r).string() + ": missing folder");
    for (auto& r : requiredFiles_)
        if (!fs::is_regular_file(fs::path(assetDir) / r, ec))
            return fail((fs::path(assetDir) / r).string() + ": missing file");

    for (auto& f : folders()) {
        fs::path dir = fs::path(assetDir) / f.dir;
        // A folder that is absent is passed over; it is an error only if it was named in
        // setRequiredFolders().
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<Entry> found;
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string ext = lower(it->path().extension().string());
            if (std::find_if(f.exts.begin(), f.exts.end(), [&](const char* x) { return ext == x; }) == f.exts.end())
                continue;
            Entry e{f.kind, it->path().string(), it->path().stem().string(), 0};
            e.bytes = fs::file_size(it->path(), ec);
            if (ec) return fail(e.path + ": cannot read (" + ec.message() + ")");
            found.push_back(std::move(e));
        }
        // A listing error ends the loop in the same way as the last file does, so the two are told
        // apart here.
        if (ec) return fail(dir.string() + ": cannot list (" + ec.message() + ")");
        // Directory order differs between machines; a fixed order keeps runs alike.
        // The loading screen's own pictures come first: the first frame waits for them only.
        auto early = [](const Entry& e) { return e.kind == Kind::Picture && e.name.rfind("preloader_", 0) == 0; };
        std::sort(found.begin(), found.end(), [&](const Entry& a, const Entry& b) {
            // Pictures named preloader_ go ahead of the rest; within each group the full path
            // decides.
            if (early(a) != early(b)) return early(a);
            return a.path < b.path;
        });
        for (auto& e : found) {
            total_ += e.bytes;
            entries_.push_back(std::move(e));
        }
    }
    return true;
}

bool AssetLoader::loadOne(const Entry& e, std::string* reason) {
    switch (e.kind) {
        // A level's backdrop layers are big and only one level's are ever shown: like its maps,
        // they are decoded when the level asks for them.
        case Kind::Picture:
            // These two name prefixes move a picture from the img folder to decoding on demand.
            if (e.name.rfind("bg_", 0) == 0 || e.name.rfind("floor_", 0) == 0) return registerLevelPicture(e, reason);
            return loadPicture(e, reason);
        case Kind::Level:
            return registerLevelPicture(e, reason);
        case Kind::Font:
            // Without a sink the file counts as loaded, so progress still reaches the end when
            // fonts or sound are not used.
            if (!fontSink_) return true;
            return fontSink_(e, reason);
        case Kind::Sound:
        case Kind::Music:
            if (!soundSink_) return true;
            return soundSink_(e, reason);
    }
    return true;
}

bool AssetLoader::step(double budgetMs) {
    if (!error_.empty()) return false;
    auto start = std::chrono::steady_clock::now();
    while (next_ < entries_.size()) {
        const Entry& e = entries_[next_];
        std::string reason;
        if (!loadOne(e, &reason)) {
            // The index stays on the failed entry and its bytes are not counted.
            error_ = e.path + ": " + reason;
            return false;
        }
        loaded_ += e.bytes;
        ++next_;
        double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The time is looked at only after a file is finished. A budget of 0 still loads one file,
        // and a large file can overrun the budget.
        if (spent >= budgetMs) break;
    }
    return true;
}

double AssetLoader::fraction() const {
    // Comes before the division so that an empty list, or one of only empty files, also ends at 1.
    // Otherwise progress goes by bytes: with files of 300 and 100 bytes, the first one done gives
    // 0.75.
    if (next_ >= entries_.size()) return 1;
    if (total_ == 0) return 0;
    return double(loaded_) / double(total_);
}

std::vector<std::string> AssetLoader::names(Kind k) const {
    std::vector<std::string> n;
    for (auto& e : entries_)
        if (e.kind == k) n.push_back(e.name);
    return n;
}

// Tells whether the file was listed, which is true before it has been loaded.
bool AssetLoader::has(Kind k, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == k && e.name == name; });
}

}  // namespace plat
