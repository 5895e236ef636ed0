/*
 * Reads, replaces and sets aside data files through POSIX calls. write() fills a temporary file
 * beside the target, syncs it, renames it over the target and then syncs the folder; with another
 * order a crash could leave partial text under the real name. copyAside() goes through write()
 * under a free dated name, while moveAside() only renames. removeStaleTemporaries() finds
 * leftovers by the process id that tempNameFor() puts into each name. The only state kept between
 * calls is the counter for those names.
 */
#include "platform/services/AtomicFile.h"

#include "platform/services/DataPaths.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <csignal>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace svc {

namespace fs = std::filesystem;

namespace {

std::string errnoText(const std::string& what, const fs::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

std::string timestampSuffix();

constexpr std::string_view TEMP_MARK = ".tmp-";

// The process id keeps running processes apart and the counter keeps calls within one apart:
// "save.json" in process 1234 first gives ".save.json.tmp-1234-1". The name stays in the target's
// folder because rename() cannot cross file systems. writerOf() parses this format, so change both
// together.
fs::path tempNameFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + std::string(TEMP_MARK) + std::to_string(getpid()) + "-" +
        std::to_string(++counter);
    return path.parent_path() / name;
}

// The writer's process id in a temporary name ".<file>.tmp-<pid>-<n>", or 0
// when the name is not one of ours.
pid_t writerOf(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    // The file's own name may contain the mark as well; the last one is the one tempNameFor()
    // added.
    const auto mark = name.rfind(TEMP_MARK);
    if (mark == std::string::npos) return 0;
    const std::string rest = name.substr(mark + TEMP_MARK.size());
    const auto dash = rest.find('-');
    // At most nine digits are taken, so the id fits a 32-bit pid_t and stol() cannot throw. At
    // least one character must follow the dash.
    if (dash == std::string::npos || dash == 0 || dash > 9 || dash + 1 >= rest.size()) return 0;
    // Only the first dash is exempt: "1234-1" passes and gives 1234, "1234-1-2" gives 0.
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

fs::path firstFreeAsideName(const fs::path& path) {
    const std::string base = path.string() + ".corrupt-" + timestampSuffix();
    fs::path target = base;
    std::error_code ec;
    // symlink_status() does not follow links, so a dangling link also counts as a taken name. The
    // undecorated name is tried first, then "-2", "-3" and so on.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// write() may take fewer bytes than asked: if 4 of 10 go out, the next round starts at byte 4 with
// 6 left. On false, errno still holds the reason, which write() reads right after.
bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the save.
void syncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// In a browser the saved files live in memory until the page copies them to IndexedDB; each
// finished change is handed over at once, so a closed tab loses nothing that was saved.
void persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.persistSaves) Module.persistSaves(); });
#endif
}

std::string timestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

namespace {
AtomicFile::Identity identityFrom(const struct stat& st) {
    AtomicFile::Identity id;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    // The cast comes before the multiplication, so a 32-bit time_t cannot overflow; 2 s and 5 ns
    // become 2000000005.
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    id.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return id;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}
}  // namespace

std::optional<AtomicFile::Identity> AtomicFile::identity(const fs::path& path) {
    struct stat st {};
    // Any lstat() failure ends here, so nothing can also mean that the path could not be looked
    // up.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return identityFrom(st);
}

AtomicFile::ReadResult AtomicFile::read(const fs::path& path, std::size_t maxBytes) {
    ReadResult result;
    auto fail = [&](std::string why) {
        result.status = ReadStatus::Failed;
        result.error = "cannot read " + path.string() + ": " + why;
        return result;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer that never comes.
    // O_NOFOLLOW: a link in a data file's place is not read through.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (err == ENOENT || err == ENOTDIR) {
            result.status = ReadStatus::Missing;
            return result;
        }
        // ELOOP can also come from links among the parent folders; lstat() tells whether the last
        // part itself is the link.
        struct stat lst {};
        if (err == ELOOP && ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) return fail("it is a link");
        return fail(std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(std::string("it is ") + kindOf(st.st_mode) + ", not a regular file");
    }
    // Taken from the open descriptor before the first read, so it describes the file being read
    // even if another one is renamed over the path meanwhile.
    result.readFrom = identityFrom(st);
    // Closes fd itself, so callers must return at once and not touch the descriptor again.
    auto tooLarge = [&] {
        ::close(fd);
        result.status = ReadStatus::TooLarge;
        result.text.clear();
        result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    // Spares reading a file already known to be too big; one of exactly maxBytes is still
    // accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    // Never more than maxBytes + 1 in memory, whatever the file claims to be or grows to.
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        // The file may have grown since fstat(), so the limit is applied again to what really
        // arrived.
        if (text.size() > maxBytes) return tooLarge();
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    result.text = std::move(text);
    return result;
}

bool AtomicFile::write(const fs::path& path, std::string_view text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return false;
    };
    std::string folderError;
    if (!path.parent_path().empty() && !DataPaths::ensureFolder(path.parent_path(), &folderError))
        return fail(folderError);

    const fs::path temp = tempNameFor(path);
    // O_EXCL refuses a name that already exists, so the text never goes into a file this call did
    // not create.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create", temp, errno));

    bool ok = writeAll(fd, text);
    // Saved at once because the calls below may change errno; it counts only when ok is false.
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Some file systems report a failed write only at close(). The descriptor is closed in either
    // case, but an earlier error keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(errnoText("cannot write", temp, err));
    }
    // Up to here the old file is untouched, so each failure above only has the temporary one to
    // clean up.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail(errnoText("cannot replace", path, err));
    }
    syncFolder(path.parent_path());
    persist();
    return true;
}

std::optional<fs::path> AtomicFile::copyAside(const fs::path& path, std::string_view text, std::string* error) {
    const fs::path target = firstFreeAsideName(path);
    if (!write(target, text, error)) return std::nullopt;
    return target;
}

int AtomicFile::removeStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, and the answer is 0.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const pid_t writer = writerOf(entry.path().filename().string());
        // Files of this process are skipped as another thread may be writing one. An id of 0 must
        // not reach kill(), where it means the caller's process group.
        if (writer <= 0 || writer == getpid()) continue;
        // A writer that still runs may be about to rename its file.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        // remove() answers false for a file that is already gone, so only those deleted here are
        // counted.
        if (entry.is_regular_file(removeError) && fs::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

std::optional<fs::path> AtomicFile::moveAside(const fs::path& path, std::string* error) {
    const fs::path target = firstFreeAsideName(path);
    // The content is never opened, so a file that cannot be read can still be moved.
    if (::rename(path.c_str(), target.c_str()) != 0) {
        if (error != nullptr) *error = errnoText("cannot move aside", path, errno);
        return std::nullopt;
    }
    persist();
    return target;
}

}  // namespace svc
