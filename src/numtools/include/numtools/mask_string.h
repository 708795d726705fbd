#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numtools {

// A format mask of at most 25 bytes. A longer text keeps its first 25 bytes, fewer when the
// 25th would end inside a multi-byte UTF-8 character: that character is dropped whole.
class TMaskString {
public:
    static constexpr std::size_t kCapacity = 25;

    TMaskString() = default;
    // Implicit, so that every text that becomes a mask arrives cut.
    TMaskString(std::string_view text);
    TMaskString(const std::string& text) : TMaskString(std::string_view(text)) {}
    TMaskString(const char* text) : TMaskString(std::string_view(text)) {}

    const std::string& str() const { return text_; }
    bool operator==(const TMaskString&) const = default;

private:
    std::string text_;
};

} // namespace numtools
