#pragma once

#include <QtGlobal>

class QWidget;

namespace app {

// How many pixels wider a push button, a radio button or a line edit must be for the style to
// give its whole caption or text the room it needs, in the control's own font; 0 when it fits.
// A face wider than the layout's (DejaVu Sans where Liberation Sans is missing) or a style with
// larger margins (Adwaita's) would otherwise cut "Calcul du coût" or "00:00".
[[nodiscard]] int CaptionShortfall(const QWidget* control);

// How much larger than the layout the window must be for the text of the control's font as its
// screen draws it: that text's height over the layout's 13 pixels, or 1 where it is no taller.
// A face whose text is taller than the layout's (a bitmap strike, URW's Nimbus Sans) keeps the
// layout's proportions so, instead of crowding every box against its neighbours.
[[nodiscard]] qreal LayoutScale(const QWidget* control);

} // namespace app
