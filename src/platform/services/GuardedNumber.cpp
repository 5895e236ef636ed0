#include "platform/services/GuardedNumber.h"

#include <bit>
#include <chrono>
#include <random>

namespace svc {

namespace {

// Keys come from their own generator, never from the game's seeded random
// source: hiding a number must not change how a seeded run plays.
std::uint32_t freshKey() {
    static std::mt19937 generator = [] {
        std::random_device device;
        auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seq{device(), device(), clock};
        return std::mt19937(seq);
    }();
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

GuardedNumber::GuardedNumber(std::int32_t value) {
    for (auto& key : keys_) key = freshKey();
    set(value);
}

std::uint32_t GuardedNumber::encode(int copy, std::uint32_t plain) const {
    switch (copy) {
        case 0:
            return plain ^ keys_[0];
        case 1:
            return std::rotl(plain, 11) ^ keys_[1];
        default:
            return ~std::rotl(plain, 23) ^ keys_[2];
    }
}

std::uint32_t GuardedNumber::decode(int copy) const {
    switch (copy) {
        case 0:
            return words_[0] ^ keys_[0];
        case 1:
            return std::rotr(words_[1] ^ keys_[1], 11);
        default:
            return std::rotr(~(words_[2] ^ keys_[2]), 23);
    }
}

std::int32_t GuardedNumber::value() const {
    const std::uint32_t a = decode(0), b = decode(1), c = decode(2);
    std::uint32_t good = a;
    if (a == b && b == c) return static_cast<std::int32_t>(a);
    // Two copies that agree are the value last set here; with no two agreeing
    // nothing can be trusted more than the first copy.
    if (b == c) good = b;
    tampered_ = true;
    for (int i = 0; i < COPIES; ++i) words_[i] = encode(i, good);
    return static_cast<std::int32_t>(good);
}

void GuardedNumber::set(std::int32_t value) {
    const auto plain = static_cast<std::uint32_t>(value);
    for (int i = 0; i < COPIES; ++i) words_[i] = encode(i, plain);
}

void GuardedNumber::add(std::int32_t delta) {
    set(static_cast<std::int32_t>(static_cast<std::uint32_t>(value()) + static_cast<std::uint32_t>(delta)));
}

void GuardedNumber::overwriteRawCopy(int copy, std::uint32_t raw) {
    if (copy >= 0 && copy < COPIES) words_[copy] = raw;
}

}  // namespace svc
