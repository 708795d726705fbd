#pragma once

#include <cstdint>
#include <vector>

namespace fuzz {

// An unsigned integer of any size, in 32-bit limbs, least significant first, with no leading zero
// limb. Only what the exact decimal reading of an extended number needs; slow and plain, so that
// it is easy to trust.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    static BigUnsigned PowerOfFive(int exponent);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one set; 0 for zero.
    std::int64_t BitLength() const;

    BigUnsigned& operator*=(const BigUnsigned& factor);
    BigUnsigned& operator-=(const BigUnsigned& subtrahend); // never below zero
    BigUnsigned operator<<(std::int64_t bits) const;
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_;
};

} // namespace fuzz
