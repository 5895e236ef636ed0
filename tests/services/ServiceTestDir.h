/*
 * Redirects the process-wide data folder and console sink for the length of a test and puts both
 * back afterwards. Derived fixtures reach the files through app() and the static helpers, and read
 * console output from lines.
 */
#pragma once
// A fresh data folder per test, with the console's lines collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"

namespace svc::testing {

class ServiceTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tezrin-svc-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        DataPaths::setDataDirOverride(dir);
        TraceConsole::setEnabled(true);
        TraceConsole::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture and must go before the fixture does.
        TraceConsole::resetSink();
        DataPaths::setDataDirOverride({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path app() const { return DataPaths::appFolder(); }

    // Sends the data folder below a regular file: nothing can be created
    // there, whoever runs the test (root included).
    void blockDataFolder() {
        writeFile(dir / "blocker", "not a folder");
        DataPaths::setDataDirOverride(dir / "blocker");
    }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes
    // exact.
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // A missing file reads as an empty string.
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A missing folder gives an empty list. Sorting makes comparisons independent of directory
    // order.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
    std::vector<std::string> lines;
};

}  // namespace svc::testing
