#pragma once

#include "numtools/custom_num_label.h"

#include <QColor>
#include <QString>

#include <algorithm>

namespace numtools {

// The numeric label as a window layout configures it: the properties are declared in the order
// in which a layout records and applies them, Decimals before Mask, both before NumericType,
// UseRounding and Value. Mask reads the mask as it was given, so that a form saved under one
// locale reads the same under another; writing it reads a mask that version 1.0.0 saved in a
// comma locale's form (0,00 with Decimals 2 just before it) as its author meant it. BorderStyle,
// Color and NumericType reset to their declared defaults; Decimals, Mask, UseRounding and Value
// declare none.
class TNumLabel : public TCustomNumLabel {
    Q_OBJECT
    Q_PROPERTY(numtools::TCustomStrEdit::TBorderStyle BorderStyle READ BorderStyle WRITE
                   SetBorderStyle RESET ResetBorderStyle)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor RESET ResetColor)
    // An int as a form records it (<number>): Designer's property editor and its form writer
    // know no 16-bit type, and would leave Decimals out of both.
    Q_PROPERTY(int Decimals READ DecimalsNumber WRITE SetDecimalsNumber)
    Q_PROPERTY(QString Mask READ MaskText WRITE SetMaskText)
    Q_PROPERTY(numtools::TCustomNumLabel::TNumericType NumericType READ NumericType WRITE
                   SetNumericType RESET ResetNumericType)
    Q_PROPERTY(bool UseRounding READ UseRounding WRITE SetUseRounding)
    // A QVariant carries no extended value: layouts see Value in double precision.
    Q_PROPERTY(double Value READ DoubleValue WRITE SetDoubleValue)

public:
    using TCustomNumLabel::TCustomNumLabel;

private:
    void ResetBorderStyle() { SetBorderStyle(bsSingle); }
    void ResetColor();
    void ResetNumericType() { SetNumericType(ntGeneral); }
    QString MaskText() const;
    void SetMaskText(const QString& mask);
    int DecimalsNumber() const { return Decimals(); }
    // Below 0 reads as 0, above the type's range as its top; SetDecimals builds at most 18.
    void SetDecimalsNumber(int decimals) {
        SetDecimals(static_cast<quint16>(std::clamp(decimals, 0, 0xFFFF)));
    }
    double DoubleValue() const { return static_cast<double>(Value()); }
    void SetDoubleValue(double value) { SetValue(value); }
};

} // namespace numtools
