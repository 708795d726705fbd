#pragma once

#include "custom_str_edit.h"
#include "mask_string.h"

#include <cstdint>
#include <string>

namespace numtools {

// A read-only numeric field: shows Value through Mask as a plain number, an amount followed by
// the regional currency string, or a percentage. The shown text is the edit's own text.
//
// Reformat is late-bound, but the constructor builds the first text with this class's own
// version: a class that replaces it rebuilds from its own constructor when it needs to.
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

    TNumericType NumericType() const { return numericType_; }
    void SetNumericType(TNumericType type);

    // Read by the integer conversions only; writing it rebuilds nothing.
    bool UseRounding() const { return useRounding_; }
    void SetUseRounding(bool value) { useRounding_ = value; }

    // Never a NaN: assigning one is ignored.
    long double Value() const { return value_; }
    void SetValue(long double value);

    // Rebuilds the shown text from Value, Mask and NumericType.
    virtual void Reformat();
    // Derives Decimals from the mask, then rebuilds.
    void UpdateDecimals();

private:
    void ShowText(const std::string& text);

    std::uint16_t decimals_ = 2;
    TMaskString mask_;
    TNumericType numericType_ = ntGeneral;
    bool useRounding_ = true;
    long double value_ = 0;
};

} // namespace numtools
