/*
 * Schoolbook arithmetic on vectors of 32-bit limbs, with 64-bit intermediates to carry or borrow
 * between them. Results pass through Trim, which drops leading zero limbs; zero is thus an empty
 * vector, and Compare and BitLength can rely on the vector's size. Division is left to callers,
 * who can build it from the shift, Compare and the subtraction.
 */
#include "big_unsigned.h"

#include <bit>
#include <cassert>

namespace fuzz {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    for (; value != 0; value >>= 32)
        limbs_.push_back(static_cast<std::uint32_t>(value));
}

BigUnsigned BigUnsigned::PowerOfFive(int exponent) {
    assert(exponent >= 0);
    // What remains after the factors of 5^13 is at most 5^12, which fits a single limb: exponent
    // 30 takes two such factors and leaves 5^4 = 625.
    constexpr std::uint32_t kFiveToThe13 = 1220703125; // the largest power of five in 32 bits
    BigUnsigned result(1);
    std::uint64_t rest = 1;
    for (; exponent >= 13; exponent -= 13)
        result *= BigUnsigned(kFiveToThe13);
    for (; exponent > 0; --exponent)
        rest *= 5;
    result *= BigUnsigned(rest);
    return result;
}

std::int64_t BigUnsigned::BitLength() const {
    if (limbs_.empty())
        return 0;
    return static_cast<std::int64_t>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
}

BigUnsigned& BigUnsigned::operator*=(const BigUnsigned& factor) {
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
            // At most (2^32 - 1)^2 + 2 × (2^32 - 1) = 2^64 - 1, so the sum cannot overflow.
            const std::uint64_t t =
                std::uint64_t{limbs_[i]} * factor.limbs_[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Earlier rows reached only the limb below, so this one is still zero and can be assigned.
        product[i + factor.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(product);
    Trim();
    return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& subtrahend) {
    // A larger subtrahend would lose the last borrow, or its limbs beyond this number's size.
    assert(Compare(*this, subtrahend) >= 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t t = std::int64_t{limbs_[i]} - borrow -
                         (i < subtrahend.limbs_.size() ? std::int64_t{subtrahend.limbs_[i]} : 0);
        borrow = t < 0 ? 1 : 0;
        if (t < 0)
            t += std::int64_t{1} << 32;
        limbs_[i] = static_cast<std::uint32_t>(t);
    }
    Trim();
    return *this;
}

BigUnsigned BigUnsigned::operator<<(std::int64_t bits) const {
    assert(bits >= 0);
    if (limbs_.empty())
        return {};
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    BigUnsigned result;
    // The extra limb takes the bits pushed out of the top one; Trim drops it when there are none.
    result.limbs_.assign(whole + limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t shifted = std::uint64_t{limbs_[i]} << part;
        result.limbs_[whole + i] |= static_cast<std::uint32_t>(shifted);
        result.limbs_[whole + i + 1] |= static_cast<std::uint32_t>(shifted >> 32);
    }
    result.Trim();
    return result;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace fuzz
