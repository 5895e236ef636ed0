#pragma once
// Loads the built assets folder a little at a time so that the preloader can show progress:
// every file and its size is listed up front, then step() loads files until its time budget is
// spent. Fonts come first (the preloader may write text), then pictures, terrain maps, sounds and
// music. Level pictures (maps, artwork, backdrops) are checked for a whole PNG structure at once and
// decoded when first used. Pictures land in rt::Runtime::get().assets() under their file stem; fonts and sounds go
// to the sinks the platform installs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class AssetLoader {
public:
    enum class Kind { Font, Picture, Level, Sound, Music };
    struct Entry {
        Kind kind;
        std::string path;  // full path
        std::string name;  // file stem: img/hero.png -> "hero"
        std::uint64_t bytes = 0;
    };
    // Each sink loads one file; on failure it fills the reason and answers false.
    using Sink = std::function<bool(const Entry&, std::string* reason)>;

    // Lists the folder. A missing asset folder (or a required subfolder) is an error.
    bool open(const std::string& assetDir, std::string* error);
    // Subfolders that must exist (none but the folder itself by default).
    void setRequiredFolders(std::vector<std::string> folders) { required_ = std::move(folders); }
    // Files (relative to the folder) that must exist, e.g. the levels' maps: a level without one
    // would otherwise only find out when it starts.
    void setRequiredFiles(std::vector<std::string> files) { requiredFiles_ = std::move(files); }
    void setFontSink(Sink s) { fontSink_ = std::move(s); }
    void setSoundSink(Sink s) { soundSink_ = std::move(s); }

    // Loads files until budgetMs is spent (at least one file per call). False after an error.
    bool step(double budgetMs);
    // Loads everything that is left.
    bool loadAll() { return step(1e18); }
    double fraction() const;
    bool done() const { return next_ >= entries_.size() && error_.empty(); }
    bool failed() const { return !error_.empty(); }
    // One line naming the file and the reason.
    const std::string& error() const { return error_; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> names(Kind k) const;
    bool has(Kind k, const std::string& name) const;
    std::uint64_t totalBytes() const { return total_; }
    std::uint64_t loadedBytes() const { return loaded_; }

private:
    bool loadOne(const Entry& e, std::string* reason);

    std::vector<std::string> required_, requiredFiles_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    std::uint64_t total_ = 0, loaded_ = 0;
    std::string error_;
    Sink fontSink_, soundSink_;
};

}  // namespace plat
