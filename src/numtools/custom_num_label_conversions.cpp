/*
 * Reads the label back as text or as a number. The text readers strip what is currently shown,
 * while the numeric ones start from the stored value, so a percentage showing 50% reads as 0.5
 * through AsReal. A number beyond the target's limits comes back as 0, just like a real zero.
 */
#include "numtools/custom_num_label.h"

#include "numtools/rtl/extended.h"
#include "numtools/rtl/regional_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace numtools {
namespace {

constexpr double kRealBound = 1.7e38;
constexpr double kRoundedBound = 1.7e308;

rtl::Extended ToWhole(rtl::Extended value, bool rounding) {
    return rounding ? rtl::NearbyInt(value) : rtl::Trunc(value);
}

// The range test must precede the cast, which is undefined for a value that does not fit. With
// rounding, 32767.6 becomes 32768 and gives 0 as a 16-bit result; truncated, it gives 32767.
template <typename Whole> Whole IfItFits(rtl::Extended whole) {
    if (whole < std::numeric_limits<Whole>::min() || whole > std::numeric_limits<Whole>::max())
        return 0;
    return static_cast<Whole>(whole);
}

} // namespace

// A text that begins or ends with "-" and a negative value bring one sign between them.
std::string TCustomNumLabel::SignedNumber(CharSet set) const {
    const std::string shown = text().toUtf8().toStdString();
    const StrippedNumber number = StripToNumberParts(shown, set);
    // The value's sign counts even where the text lacks it: 0.00 shown for -0.001 yields -0.00.
    return number.negative || value_ < 0 ? "-" + number.kept : number.kept;
}

// Changes only the shown text, so the next Reformat brings the mask's formatting back.
void TCustomNumLabel::Unformat() {
    const rtl::RegionalSettings& settings = rtl::CurrentRegionalSettings();
    CharSet set = CharSetOf("0123456789");
    set.set(static_cast<unsigned char>(settings.decimalSeparator));
    set.set(static_cast<unsigned char>(settings.thousandSeparator));
    ShowText(SignedNumber(set));
}

std::string TCustomNumLabel::GetPlainText() const {
    return SignedNumber(CharSetOf("0123456789,."));
}

// -0.4 gives 0, not -0. A whole number beyond 2^53 rounds to a double as the program rounds,
// whatever the host's rounding mode.
double TCustomNumLabel::AsRounded() const {
    if (value_ >= kRoundedBound || value_ <= -kRoundedBound)
        return 0;
    const rtl::Extended whole = rtl::NearbyInt(value_);
    if (whole == 0)
        return 0;
    return rtl::ToDouble(whole);
}

std::int16_t TCustomNumLabel::AsSmallInt() const {
    return IfItFits<std::int16_t>(ToWhole(value_, useRounding_));
}

std::int32_t TCustomNumLabel::AsLongInt() const {
    return IfItFits<std::int32_t>(ToWhole(value_, useRounding_));
}

double TCustomNumLabel::AsReal() const {
    if (value_ >= kRealBound || value_ <= -kRealBound)
        return 0;
    return rtl::ToDouble(value_);
}

} // namespace numtools
