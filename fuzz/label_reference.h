#pragma once

#include "numtools/rtl/regional_settings.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

enum class ShownAs : std::uint8_t { Number, Currency, Percentage };

// The label's state as its operations define it, kept beside a real label so that the two can
// be compared after every operation. Each operation says whether the label rebuilds its text.
struct LabelReference {
    std::string mask;
    std::uint16_t decimals = 2;
    ShownAs type = ShownAs::Number;
    bool useRounding = true;
    long double value = 0;

    explicit LabelReference(char decimalSeparator);

    bool SetMask(std::string_view argument, char decimalSeparator);
    bool SetDecimals(std::uint16_t count, char decimalSeparator);
    bool SetValue(long double newValue);
    bool SetType(ShownAs newType);

    // The text that a rebuild shows under these settings.
    std::string Text(const numtools::rtl::RegionalSettings& settings) const;

    // A text reduced to a number by the filter, with one "-" in front when the text was marked
    // negative or the value is below zero.
    std::string PlainText(std::string_view shown, const std::bitset<256>& set) const;

    std::int16_t SmallInt() const;
    std::int32_t LongInt() const;
    double Real() const;
    double Rounded() const;
};

// The first 25 bytes of a mask, fewer when that would cut a UTF-8 character.
std::string CutMask(std::string_view text);

// The length of the mask's decimals part: 0 without the separator; otherwise from behind it up
// to the next upper-case E or the end.
std::uint16_t DecimalsPartLength(std::string_view mask, char decimalSeparator);

} // namespace fuzz
