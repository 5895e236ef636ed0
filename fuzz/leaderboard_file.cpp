// Any bytes as leaderboard.json: the board reads without crashing, takes a submission, and what
// it saved is within the cap and holds the new best score.
#include <cstdint>
#include <cstdlib>

#include "FuzzDir.h"
#include "platform/services/Leaderboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::freshFile("leaderboard.json", data, size);
    svc::Leaderboard board;
    (void)board.top("b1", 10);
    if (!board.submit("fuzz-board", "Fuzz", 2147483647)) std::abort();
    if (fuzz::readAll(file).size() > svc::Leaderboard::MAX_FILE_BYTES) std::abort();
    auto top = svc::Leaderboard().top("fuzz-board", 1);
    if (top.empty() || top[0].score != 2147483647) std::abort();
    return 0;
}
