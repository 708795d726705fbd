#pragma once

#include "numtools/custom_num_label.h"

#include <QColor>
#include <QString>

namespace numtools {

// The numeric label as a window layout configures it: the properties are declared in the order
// in which a layout records and applies them, Decimals before Mask, both before NumericType,
// UseRounding and Value. BorderStyle, Color and NumericType reset to their declared defaults;
// Decimals, Mask, UseRounding and Value declare none.
class TNumLabel : public TCustomNumLabel {
    Q_OBJECT
    Q_PROPERTY(numtools::TCustomStrEdit::TBorderStyle BorderStyle READ BorderStyle WRITE
                   SetBorderStyle RESET ResetBorderStyle)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor RESET ResetColor)
    Q_PROPERTY(quint16 Decimals READ Decimals WRITE SetDecimals)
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
    double DoubleValue() const { return static_cast<double>(Value()); }
    void SetDoubleValue(double value) { SetValue(value); }
};

} // namespace numtools
