#include "numtools/custom_num_label.h"

#include "numtools/internal/mask_parts.h"
#include "numtools/internal/user_locale.h"

#include "numtools/rtl/extended.h"
#include "numtools/rtl/format_float.h"
#include "numtools/rtl/regional_settings.h"

#include <algorithm>
#include <cmath>

namespace numtools {
namespace {

// A mask rebuilt for a requested count holds at most this many decimal places.
constexpr std::size_t kMaxBuiltDecimals = 18;

void ReplaceFirst(std::string& text, char from, char to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text[at] = to;
}

char DecimalSeparator() {
    return rtl::CurrentRegionalSettings().decimalSeparator;
}

std::uint16_t DecimalsOf(const TMaskString& mask) {
    return static_cast<std::uint16_t>(SplitMask(mask.str(), DecimalSeparator()).decimals.size());
}

// What SetMask converts to the stored mask: its first lower-case e upper-cased, its first full
// stop made the regional decimal separator.
std::string Converted(std::string text) {
    ReplaceFirst(text, 'e', 'E');
    ReplaceFirst(text, '.', DecimalSeparator());
    return text;
}

// A stored mask as its author would give it under every locale: with a full stop for its
// decimal separator, where that text converts back to the same mask here (a literal e behind
// the first E would not); otherwise as it is stored.
TMaskString LocaleFree(const TMaskString& stored) {
    std::string text = stored.str();
    ReplaceFirst(text, DecimalSeparator(), '.');
    return Converted(text) == stored.str() ? TMaskString(text) : stored;
}

} // namespace

TCustomNumLabel::TCustomNumLabel(QWidget* owner) : TCustomStrEdit(owner) {
    FollowUserLocaleUnlessSet();
    resize(85, height());
    SetColor(palette().color(QPalette::Active, QPalette::Button));
    setEnabled(false);
    // Decimals, NumericType, UseRounding and Value have their creation values already.
    mask_ = TMaskString(std::string{'0', DecimalSeparator(), '0', '0'});
    givenMask_ = TMaskString("0.00");
    Reformat();
    StoreTextMargin(GetTextMargin());
}

void TCustomNumLabel::SetMask(TMaskString mask) {
    if (mask == mask_)
        return;
    givenMask_ = mask;
    mask_ = TMaskString(Converted(mask.str()));
    UpdateDecimals();
    update();
}

void TCustomNumLabel::UpdateDecimals() {
    decimals_ = DecimalsOf(mask_);
    Reformat();
}

// The limit applies to the count requested: at most 18 zeros are built, and with a decimal
// separator in the mask Decimals always reads back what the mask really holds. Without one the
// count is kept as given and the text does not change.
void TCustomNumLabel::SetDecimals(std::uint16_t count) {
    if (count == decimals_)
        return;
    const MaskParts parts = SplitMask(mask_.str(), DecimalSeparator());
    if (!parts.hasSeparator) {
        decimals_ = count;
        Reformat();
        return;
    }
    std::string rebuilt(parts.head);
    rebuilt.append(std::min<std::size_t>(count, kMaxBuiltDecimals), '0');
    rebuilt.append(parts.exponent);
    const bool replaces = TMaskString(rebuilt) != mask_;
    SetMask(rebuilt);
    if (replaces)
        givenMask_ = LocaleFree(mask_);
    decimals_ = DecimalsOf(mask_);
    Reformat();
}

void TCustomNumLabel::SetNumericType(TNumericType type) {
    if (type == numericType_)
        return;
    numericType_ = type;
    Reformat();
}

void TCustomNumLabel::SetValue(rtl::Extended value) {
    if (value == value_ || rtl::IsNan(value))
        return;
    value_ = value;
    Reformat();
}

void TCustomNumLabel::Reformat() {
    const rtl::RegionalSettings& settings = rtl::CurrentRegionalSettings();
    rtl::Extended shown = value_;
    if (numericType_ == ntPercentage) {
        // Multiplied as the program does it, whatever the host's rounding mode and precision.
        const rtl::Extended scaled = rtl::Multiply(value_, rtl::Extended{100});
        // Beyond the extended range the percentage is shown unscaled.
        if (!rtl::IsInf(scaled))
            shown = scaled;
    }
    std::string mask = mask_.str();
    ReplaceFirst(mask, settings.decimalSeparator, '.');
    std::string text = rtl::FormatFloat(mask, shown, settings);
    if (numericType_ == ntCurrency)
        text += settings.currencyString;
    else if (numericType_ == ntPercentage)
        text += '%';
    ShowText(text);
}

// Only a real change replaces the text: a rebuild that yields the text already shown must fire
// no change event.
void TCustomNumLabel::ShowText(const std::string& text) {
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (shown != this->text())
        setText(shown);
}

} // namespace numtools
