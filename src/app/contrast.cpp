/*
 * Measures colours by relative luminance and contrast ratio, and picks inks or repairs palettes
 * from those figures. HighContrastColours first settles which palette to start from, then checks
 * its text and background pairs group by group, calling ContrastingInk where one falls short.
 * OutlineInk starts from the same ink but softens it towards the background.
 */
#include "app/internal/contrast.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

namespace {

constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> kTextOnBackground[] = {
    {QPalette::Window, QPalette::WindowText},
    {QPalette::Base, QPalette::Text},
    {QPalette::Button, QPalette::ButtonText},
    {QPalette::Highlight, QPalette::HighlightedText},
    {QPalette::ToolTipBase, QPalette::ToolTipText},
};

// Black and white, the ground dark or light.
QPalette BlackAndWhite(bool dark) {
    const QColor ground(dark ? Qt::black : Qt::white);
    const QColor ink(dark ? Qt::white : Qt::black);
    QPalette colours(ground);
    for (const auto& [background, text] : kTextOnBackground) {
        // Without a group, setColor covers Active, Inactive and Disabled alike, so disabled text
        // is not left grey.
        colours.setColor(background, ground);
        colours.setColor(text, ink);
    }
    // A selection in reverse video.
    colours.setColor(QPalette::Highlight, ink);
    colours.setColor(QPalette::HighlightedText, ground);
    return colours;
}

// Undoes the sRGB transfer curve for a channel from 0 to 1, since luminance adds up only in linear
// light: 0.5 becomes about 0.214.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    // The 0.05 keeps black from dividing by zero and bounds the ratio: 1 for equal colours, 1.05 /
    // 0.05 = 21 for white and black.
    const double a = RelativeLuminance(first) + 0.05;
    const double b = RelativeLuminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor ContrastingInk(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

QColor OutlineInk(const QColor& background) {
    constexpr double kOutlineContrast = 3.0;
    const QColor ink = ContrastingInk(background).toRgb();
    const QColor back = background.toRgb();
    // From halfway between the two towards the ink, the first shade that stands out enough.
    for (int step = 50; step < 100; ++step) {
        const double t = step / 100.0;
        const QColor shade =
            QColor::fromRgbF(static_cast<float>(back.redF() + (ink.redF() - back.redF()) * t),
                             static_cast<float>(back.greenF() + (ink.greenF() - back.greenF()) * t),
                             static_cast<float>(back.blueF() + (ink.blueF() - back.blueF()) * t));
        // On white the first step, a mid-grey, already gives about 1.05 / 0.264 = 3.98 and is
        // returned.
        if (ContrastRatio(shade, background) >= kOutlineContrast + 0.1)
            return shade;
    }
    return ink;
}

QPalette HighContrastColours(const QPalette& palette, std::optional<bool> dark) {
    const bool darkWindow = RelativeLuminance(palette.color(QPalette::Window)) <
                            RelativeLuminance(palette.color(QPalette::WindowText));
    // A request that is absent, or agrees with the window's present darkness, keeps the palette's
    // own colours.
    QPalette colours = dark && *dark != darkWindow ? BlackAndWhite(*dark) : palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto& [backgroundRole, textRole] : kTextOnBackground) {
            const QColor background = colours.color(group, backgroundRole);
            if (ContrastRatio(background, colours.color(group, textRole)) >= kHighContrastText)
                continue;
            const QColor ink = ContrastingInk(background);
            colours.setColor(group, textRole, ink);
            // When even the better ink falls short, the background moves to the opposite extreme,
            // which brings the pair to 21.
            if (ContrastRatio(background, ink) < kHighContrastText)
                colours.setColor(group, backgroundRole,
                                 ink == QColor(Qt::white) ? Qt::black : Qt::white);
        }
    return colours;
}

} // namespace app
