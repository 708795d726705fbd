// StripToNumber on any text and any set: both entry points give what the reference filter
// gives. The first byte picks a base set and how many of the following bytes join it.
#include "fuzz_input.h"
#include "property.h"
#include "strip_reference.h"

#include "numtools/strip_to_number.h"

#include <cstdint>
#include <string>

namespace {

// The label's two sets, and sets that hold the characters with rules of their own.
constexpr const char* kBaseSets[] = {"0123456789,.", "0123456789", "", "0123456789E+-"};

std::string Describe(std::string_view text, const numtools::CharSet& set) {
    std::string members;
    for (int byte = 0; byte < 256; ++byte)
        if (set.test(static_cast<std::size_t>(byte)))
            members += static_cast<char>(byte);
    return "text " + fuzz::Printable(text) + "\nset " + fuzz::Printable(members);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte();
    numtools::CharSet set = numtools::CharSetOf(kBaseSets[(choice >> 3) & 3]);
    for (const char member : input.Bytes(choice & 7))
        set.set(static_cast<unsigned char>(member));
    const std::string_view text = input.Rest();

    const fuzz::ReferenceStripped expected = fuzz::ReferenceStrip(text, set);
    const numtools::StrippedNumber parts = numtools::StripToNumberParts(text, set);
    fuzz::Require(parts.negative == expected.negative && parts.kept == expected.kept,
                  "StripToNumberParts keeps what the reference keeps", [&] {
                      return Describe(text, set) + "\nkept " + fuzz::Printable(parts.kept) +
                             (parts.negative ? " negative" : "") + ", reference " +
                             fuzz::Printable(expected.kept) +
                             (expected.negative ? " negative" : "");
                  });
    const std::string stripped = numtools::StripToNumber(std::string(text), set);
    fuzz::Require(stripped == expected.Signed(), "StripToNumber gives what the reference gives",
                  [&] {
                      return Describe(text, set) + "\nresult " + fuzz::Printable(stripped) +
                             ", reference " + fuzz::Printable(expected.Signed());
                  });
    return 0;
}
