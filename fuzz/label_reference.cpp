/*
 * Models a numeric label in plain code, so that a test can run the same calls on both and compare.
 * The setters return whether the label would rebuild its text, and the caller then asks Text for
 * it. The mask is stored with the decimal separator of the moment it was set, and Text turns that
 * back into a point before formatting. The conversions read the value, not the shown text.
 */
#include "label_reference.h"

#include "strip_reference.h"

#include "numtools/rtl/format_float.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fuzz {
namespace {

constexpr std::size_t kMaskCapacity = 25;
constexpr std::uint16_t kMostBuiltZeros = 18;

void ReplaceFirst(std::string& text, char from, char to) {
    if (const std::size_t at = text.find(from); at != std::string::npos)
        text[at] = to;
}

// Takes a number already rounded or truncated; out of range gives 0, not the nearest limit. 32768
// as a 16-bit integer gives 0.
template <typename Whole> Whole IfItHolds(long double whole) {
    const bool holds =
        whole >= std::numeric_limits<Whole>::min() && whole <= std::numeric_limits<Whole>::max();
    return holds ? static_cast<Whole>(whole) : Whole{0};
}

} // namespace

std::string CutMask(std::string_view text) {
    if (text.size() <= kMaskCapacity)
        return std::string(text);
    // The byte at this index is the first one dropped. If a three-byte character starts at 24,
    // bytes 25 and 24 are looked at in turn and 24 bytes remain.
    std::size_t length = kMaskCapacity;
    // A byte 10xxxxxx continues the character that the cut would split.
    while (length > 0 && (static_cast<unsigned char>(text[length]) >> 6) == 2)
        --length;
    return std::string(text.substr(0, length));
}

std::uint16_t DecimalsPartLength(std::string_view mask, char decimalSeparator) {
    const std::size_t separator = mask.find(decimalSeparator);
    if (separator == std::string_view::npos)
        return 0;
    const std::string_view behind = mask.substr(separator + 1);
    // Counts every byte up to the E, not just digit places: "0.00;(0.00)" gives 9. Without an E,
    // find returns npos and the minimum is the whole rest.
    return static_cast<std::uint16_t>(std::min(behind.find('E'), behind.size()));
}

LabelReference::LabelReference(char decimalSeparator) : mask{'0', decimalSeparator, '0', '0'} {}

bool LabelReference::SetMask(std::string_view argument, char decimalSeparator) {
    std::string cut = CutMask(argument);
    // Compared before the replacements: under a comma, "0.00" is stored as "0,00", so setting
    // "0.00" again still counts as a change.
    if (cut == mask)
        return false;
    // Must precede the separator's replacement; otherwise a separator 'e' would itself be raised
    // to 'E'.
    ReplaceFirst(cut, 'e', 'E');
    ReplaceFirst(cut, '.', decimalSeparator);
    mask = cut;
    decimals = DecimalsPartLength(mask, decimalSeparator);
    return true;
}

bool LabelReference::SetDecimals(std::uint16_t count, char decimalSeparator) {
    if (count == decimals)
        return false;
    const std::size_t separator = mask.find(decimalSeparator);
    if (separator == std::string::npos) {
        // No place for zeros, so the count is kept as given, without a limit, and the mask stays.
        decimals = count;
        return true;
    }
    const std::size_t exponent = mask.find('E', separator + 1);
    // Sections and literals behind the decimals are lost: 3 on "0.00;(0.00)" gives "0.000". A
    // count of 300 builds 18 zeros.
    const std::string rebuilt = mask.substr(0, separator + 1) +
                                std::string(std::min(count, kMostBuiltZeros), '0') +
                                (exponent == std::string::npos ? "" : mask.substr(exponent));
    SetMask(rebuilt, decimalSeparator);
    // SetMask leaves decimals alone when the rebuilt mask equals the stored one, so they are
    // measured again.
    decimals = DecimalsPartLength(mask, decimalSeparator);
    return true;
}

bool LabelReference::SetValue(long double newValue) {
    // A NaN is unordered with everything and is never stored.
    if (newValue == value || std::isunordered(newValue, value))
        return false;
    value = newValue;
    return true;
}

bool LabelReference::SetType(ShownAs newType) {
    if (newType == type)
        return false;
    type = newType;
    return true;
}

std::string LabelReference::Text(const numtools::rtl::RegionalSettings& settings) const {
    long double shown = value;
    if (type == ShownAs::Percentage) {
        const long double scaled = value * 100;
        // If the multiplication overflows, the unscaled value is shown instead of an infinity.
        if (std::isfinite(scaled) || !std::isfinite(value))
            shown = scaled;
    }
    std::string prepared = mask;
    ReplaceFirst(prepared, settings.decimalSeparator, '.');
    std::string text = numtools::rtl::FormatFloat(prepared, shown, settings);
    if (type == ShownAs::Currency)
        text += settings.currencyString;
    else if (type == ShownAs::Percentage)
        text += '%';
    return text;
}

std::string LabelReference::PlainText(std::string_view shown, const std::bitset<256>& set) const {
    const ReferenceStripped stripped = ReferenceStrip(shown, set);
    // The value's sign counts even if the text lost it, as for -0.004 shown with two decimals;
    // there is one minus at most.
    return stripped.negative || value < 0 ? "-" + stripped.kept : stripped.kept;
}

std::int16_t LabelReference::SmallInt() const {
    return IfItHolds<std::int16_t>(useRounding ? std::nearbyint(value) : std::trunc(value));
}

std::int32_t LabelReference::LongInt() const {
    return IfItHolds<std::int32_t>(useRounding ? std::nearbyint(value) : std::trunc(value));
}

double LabelReference::Real() const {
    if (value >= 1.7e38 || value <= -1.7e38)
        return 0;
    return static_cast<double>(value);
}

double LabelReference::Rounded() const {
    if (value >= 1.7e308 || value <= -1.7e308)
        return 0;
    // Rounds whatever useRounding says, with halves going to even in the default mode: 2.5 gives
    // 2.
    return static_cast<double>(std::nearbyint(value));
}

} // namespace fuzz
