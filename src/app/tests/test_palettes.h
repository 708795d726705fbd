#pragma once

#include <QColor>
#include <QPalette>

// Yellow and white on black, as high-contrast desktop themes draw: the palette under which the
// window's look and design tests check every text and outline.
inline QPalette HighContrastPalette() {
    QPalette contrast(Qt::black);
    contrast.setColor(QPalette::WindowText, Qt::yellow);
    contrast.setColor(QPalette::Base, Qt::black);
    contrast.setColor(QPalette::Text, Qt::white);
    contrast.setColor(QPalette::Button, Qt::black);
    contrast.setColor(QPalette::ButtonText, Qt::yellow);
    contrast.setColor(QPalette::Highlight, Qt::cyan);
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return contrast;
}
