#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numtools::rtl::detail {

// The simple case folding of one code point (Unicode 14.0's CaseFolding.txt, statuses C and S:
// one code point for one), the folding by which Qt 6.4 compares strings with case ignored, so that
// a designator typed in any case matches whichever way the locale writes it.
[[nodiscard]] char32_t FoldCase(char32_t c);

// The code points of whole, valid UTF-8; nothing for anything else (a cut character, an
// overlong form, a surrogate, a value past U+10FFFF), so that two such texts never compare
// equal through replacement characters. A leading byte order mark is a character like any other.
[[nodiscard]] std::optional<std::u32string> DecodeStrictUtf8(std::string_view bytes);

// Whether both are valid UTF-8 and equal once each code point is folded.
[[nodiscard]] bool EqualFolded(std::string_view a, std::string_view b);

} // namespace numtools::rtl::detail
