/*
 * Carries a layout's property values to and from the label: masks cross as UTF-8, so one longer
 * than 25 bytes reads back shorter, and the colour resets to the application palette's base.
 */
#include "numtools/num_label.h"

#include <QGuiApplication>
#include <QPalette>

namespace numtools {

void TNumLabel::ResetColor() {
    SetColor(QGuiApplication::palette().color(QPalette::Base));
}

QString TNumLabel::MaskText() const {
    const std::string& mask = Mask().str();
    return QString::fromUtf8(mask.data(), static_cast<qsizetype>(mask.size()));
}

void TNumLabel::SetMaskText(const QString& mask) {
    SetMask(mask.toUtf8().toStdString());
}

} // namespace numtools
