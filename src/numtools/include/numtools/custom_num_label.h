#pragma once

#include "numtools/custom_str_edit.h"
#include "numtools/mask_string.h"
#include "numtools/rtl/extended.h"
#include "numtools/strip_to_number.h"

#include <cstdint>
#include <string>

namespace numtools {

// A read-only numeric field: shows Value through Mask as a plain number, an amount followed by
// the regional currency string, or a percentage. The shown text is the edit's own text.
//
// Reformat is late-bound, but the constructor builds the first text with this class's own
// version: a class that replaces it rebuilds from its own constructor when it needs to.
//
// The separators and the currency string are those of the regional settings in force. In a
// program that installs none, the first label created reads the user's locale, and the controls
// read it again on each locale change that the application object receives.
class TCustomNumLabel : public TCustomStrEdit {
    Q_OBJECT

public:
    enum TNumericType : std::uint8_t { ntGeneral, ntCurrency, ntPercentage };
    Q_ENUM(TNumericType)

    explicit TCustomNumLabel(QWidget* owner = nullptr);

    // The length of the mask's decimals part, derived after every change of the mask.
    std::uint16_t Decimals() const { return decimals_; }
    void SetDecimals(std::uint16_t count);

    // Stored with its first full stop as the regional decimal separator of that moment.
    const TMaskString& Mask() const { return mask_; }
    void SetMask(TMaskString mask);
    // The mask as it was given, before that conversion: what a form records, so that the form
    // reads the same under every locale. A mask rebuilt by SetDecimals is given back with a full
    // stop for its decimal separator.
    const TMaskString& MaskAsGiven() const { return givenMask_; }

    TNumericType NumericType() const { return numericType_; }
    void SetNumericType(TNumericType type);

    // Read by the integer conversions only; writing it rebuilds nothing.
    bool UseRounding() const { return useRounding_; }
    void SetUseRounding(bool value) { useRounding_ = value; }

    // Never a NaN: assigning one is ignored.
    rtl::Extended Value() const { return value_; }
    void SetValue(rtl::Extended value);

    // Rebuilds the shown text from Value, Mask and NumericType.
    virtual void Reformat();
    // Replaces the shown text by its digits and regional separators, signed when the text or
    // the value is negative. Value stays as it is; the next rebuild shows it formatted again.
    virtual void Unformat();
    // Value rounded to the nearest whole number, ties to even, whatever UseRounding says;
    // 0 from 1.7e308 in magnitude on.
    virtual double AsRounded() const;
    // Value rounded (ties to even) or truncated as UseRounding says; 0 when that does not fit.
    virtual std::int16_t AsSmallInt() const;
    virtual std::int32_t AsLongInt() const;
    // Value in double precision; 0 from 1.7e38 in magnitude on.
    virtual double AsReal() const;
    // The shown text reduced to its digits, commas and full stops, signed as by Unformat.
    virtual std::string GetPlainText() const;

    // Derives Decimals from the mask, then rebuilds.
    void UpdateDecimals();

private:
    void ShowText(const std::string& text);
    std::string SignedNumber(CharSet set) const;

    std::uint16_t decimals_ = 2;
    TMaskString mask_;
    TMaskString givenMask_;
    TNumericType numericType_ = ntGeneral;
    bool useRounding_ = true;
    rtl::Extended value_ = 0;
};

} // namespace numtools
