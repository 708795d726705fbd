/*
 * Each read takes its bytes off the front of one view, so the order of the calls decides which
 * bytes a value gets.
 */
#include "fuzz_input.h"

#include <algorithm>
#include <cstring>

namespace fuzz {

std::uint8_t FuzzInput::Byte() {
    if (bytes_.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
}

std::string_view FuzzInput::Bytes(std::size_t count) {
    const std::string_view taken = bytes_.substr(0, std::min(count, bytes_.size()));
    bytes_.remove_prefix(taken.size());
    return taken;
}

long double FuzzInput::Extended() {
    constexpr std::size_t kExtendedBytes = 10;
    static_assert(sizeof(long double) >= kExtendedBytes);
    long double value = 0;
    const std::string_view bits = Bytes(kExtendedBytes);
    // A short read fills only the low bytes, and the others keep the zeros that value starts with.
    std::memcpy(&value, bits.data(), bits.size());
    return value;
}

std::string_view FuzzInput::Rest() {
    return Bytes(bytes_.size());
}

} // namespace fuzz
