// SoftExtended against the x87 unit's long double on any two 80-bit patterns (unnormals and
// NaNs included): every operation gives the same bits, and so does the construction from a
// double and from a 64-bit integer. Input: 10 bytes of each operand, a power of two for the
// scaling, then 8 bytes read as a double and as an integer.
#include "fuzz_input.h"
#include "property.h"

#include "soft_extended_check.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

using numtools::rtl::testing::Operation;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const long double a = input.Extended();
    const long double b = input.Extended();
    const auto power = static_cast<std::int16_t>(input.Byte() | input.Byte() << 8);
    std::uint64_t bits = 0;
    const std::string_view raw = input.Bytes(sizeof bits);
    std::memcpy(&bits, raw.data(), raw.size());

    for (const Operation operation :
         {Operation::multiply, Operation::divide, Operation::compare, Operation::toDouble,
          Operation::toInteger, Operation::nearbyInt, Operation::trunc, Operation::scaleByTwo,
          Operation::classify}) {
        const std::string difference = numtools::rtl::testing::Difference(operation, a, b, power);
        fuzz::Require(difference.empty(), "SoftExtended gives the unit's bits",
                      [&] { return difference; });
    }
    for (const std::string& difference :
         {numtools::rtl::testing::DifferenceFromDouble(std::bit_cast<double>(bits)),
          numtools::rtl::testing::DifferenceFromInteger(static_cast<std::int64_t>(bits))})
        fuzz::Require(difference.empty(), "SoftExtended gives the unit's bits",
                      [&] { return difference; });
    return 0;
}
