#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Ends the run on a broken property: the message goes to stderr and the abort makes libFuzzer
// keep the input as a crash artifact.
[[noreturn]] void Fail(std::string_view property, std::string_view detail);

// The detail is built only when the property is broken: the checks run millions of times.
template <typename Detail> void Require(bool holds, std::string_view property, Detail detail) {
    if (!holds)
        Fail(property, detail());
}

// Bytes as a quoted C-like literal, control and non-ASCII bytes escaped.
std::string Printable(std::string_view bytes);

} // namespace fuzz
