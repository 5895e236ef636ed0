#include "platform/services/AtomicFile.h"

#include "platform/services/DataPaths.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace svc {

namespace fs = std::filesystem;

namespace {

std::string errnoText(const std::string& what, const fs::path& path, int err)
{
    return what + " " + path.string() + ": " + std::strerror(err);
}

fs::path tempNameFor(const fs::path& path)
{
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                       std::to_string(++counter);
    return path.parent_path() / name;
}

bool writeAll(int fd, std::string_view text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the save.
void syncFolder(const fs::path& dir)
{
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string timestampSuffix()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

} // namespace

AtomicFile::ReadResult AtomicFile::read(const fs::path& path)
{
    ReadResult result;
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (ec || st.type() != fs::file_type::regular) {
        result.status = ReadStatus::Failed;
        result.error = "cannot read " + path.string() + ": " +
                       (ec ? ec.message() : std::string("not a regular file"));
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = ReadStatus::Failed;
        result.error = errnoText("cannot open", path, errno);
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        result.status = ReadStatus::Failed;
        result.error = "cannot read " + path.string();
        return result;
    }
    result.status = ReadStatus::Ok;
    result.text = std::move(buffer).str();
    return result;
}

bool AtomicFile::write(const fs::path& path, std::string_view text, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error != nullptr)
            *error = std::move(why);
        return false;
    };
    std::string folderError;
    if (!path.parent_path().empty() && !DataPaths::ensureFolder(path.parent_path(), &folderError))
        return fail(folderError);

    const fs::path temp = tempNameFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errnoText("cannot create", temp, errno));

    bool ok = writeAll(fd, text);
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(errnoText("cannot write", temp, err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail(errnoText("cannot replace", path, err));
    }
    syncFolder(path.parent_path());
    return true;
}

std::optional<fs::path> AtomicFile::moveAside(const fs::path& path, std::string* error)
{
    const std::string base = path.string() + ".corrupt-" + timestampSuffix();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        if (error != nullptr)
            *error = errnoText("cannot move aside", path, errno);
        return std::nullopt;
    }
    return target;
}

} // namespace svc
