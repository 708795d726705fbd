#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Hands out the fuzzer's bytes front to back. Once they run out every read gives zeros (or an
// empty text), so that any input, however short, decodes to something.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return bytes_.empty(); }
    std::uint8_t Byte();
    // Up to count bytes; fewer at the end.
    std::string_view Bytes(std::size_t count);
    // The 10 bytes of an x87 extended number, any bit pattern, unnormals and NaNs included.
    long double Extended();
    std::string_view Rest();

private:
    std::string_view bytes_;
};

} // namespace fuzz
