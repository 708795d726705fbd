#include "numtools/num_label.h"

#include "numtools/internal/mask_parts.h"

#include "numtools/rtl/regional_settings.h"

#include <QGuiApplication>
#include <QPalette>

#include <string>

namespace numtools {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Version 1.0.0's plugin saved a mask in the regional form of the machine that saved it, so that
// a form saved under a comma locale holds 0,00 where its author gave 0.00, and records just
// before it, as every form does, the decimals that the author saw. A mask without a full stop
// whose decimals behind its first comma are exactly those decimals, where the locale in force
// reads another count, is taken as written with that comma for its decimal point.
TMaskString AsItsAuthorMeant(const TMaskString& mask, std::uint16_t decimals) {
    const std::string& text = mask.str();
    const char separator = rtl::CurrentRegionalSettings().decimalSeparator;
    if (separator == ',' || text.find('.') != std::string::npos)
        return mask;
    const MaskParts byComma = SplitMask(text, ',');
    if (!byComma.hasSeparator || byComma.decimals.size() != decimals ||
        SplitMask(text, separator).decimals.size() == decimals)
        return mask;
    std::string meant = text;
    meant[byComma.head.size() - 1] = '.';
    return TMaskString(meant);
}

} // namespace

void TNumLabel::ResetColor() {
    SetColor(QGuiApplication::palette().color(QPalette::Base));
}

QString TNumLabel::MaskText() const {
    return FromUtf8(MaskAsGiven().str());
}

void TNumLabel::SetMaskText(const QString& mask) {
    SetMask(AsItsAuthorMeant(TMaskString(mask.toUtf8().toStdString()), Decimals()));
}

} // namespace numtools
