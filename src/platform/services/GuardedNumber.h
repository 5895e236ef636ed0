#pragma once
// A whole number that a memory scanner cannot find or quietly change.
//
// The value is kept as three copies, each encoded differently under its own
// per-instance random key, so the plain number never sits in memory. A read
// that finds one copy changed trusts the two that still agree (the last value
// set through this class), repairs the odd one out and remembers that it was
// tampered with. Arithmetic wraps like a 32-bit int.
#include <array>
#include <cstdint>

namespace svc {

class GuardedNumber {
public:
    static constexpr int COPIES = 3;

    GuardedNumber() : GuardedNumber(0) {}
    explicit GuardedNumber(std::int32_t value);

    std::int32_t value() const;
    void set(std::int32_t value);
    void add(std::int32_t delta);

    // True once a read found the stored copies disagreeing.
    bool tampered() const { return tampered_; }

    // Plays the memory editor in tests: replaces the raw stored word of one copy.
    void overwriteRawCopy(int copy, std::uint32_t raw);

private:
    std::uint32_t decode(int copy) const;
    std::uint32_t encode(int copy, std::uint32_t plain) const;

    std::array<std::uint32_t, COPIES> keys_{};
    mutable std::array<std::uint32_t, COPIES> words_{};
    mutable bool tampered_ = false;
};

}  // namespace svc
