#pragma once
// A private data folder for the file harnesses, on a RAM disk when there is one (the store
// flushes every save to the device).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"

namespace fuzz {

inline const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::filesystem::path d = std::filesystem::path(base) / ("tezrin-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        svc::DataPaths::setDataDirOverride(d);
        svc::TraceConsole::setSink([](std::string_view) {});
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(dataDir(), e);
        });
        return d;
    }();
    return dir;
}

// Starts each input with an empty app folder holding only fileName with the input's bytes.
inline std::filesystem::path freshFile(const char* fileName, const uint8_t* data, size_t size) {
    const auto app = dataDir() / "com.orvantis.games.Tezrin";
    std::error_code ec;
    std::filesystem::remove_all(app, ec);
    std::filesystem::create_directories(app);
    std::ofstream(app / fileName, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return app / fileName;
}

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fuzz
