#pragma once

#include "numtools/rtl/regional_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

// A second reading of the duration grammar, written apart from the parser so that the two can
// be held against each other: the milliseconds since midnight that the text gives, or nullopt
// when it is no time of day. A colon reads as the time separator where the regional one is
// another character and refuses the text. It expects separators and designators that hold no digit
// and no space; any other byte, in the text as in them, is fine.
std::optional<std::int64_t> ReferenceDuration(std::string_view text,
                                              const numtools::rtl::RegionalSettings& settings);

} // namespace fuzz
