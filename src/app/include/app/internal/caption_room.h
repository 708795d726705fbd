#pragma once

class QWidget;

namespace app {

// How many pixels wider a push button, a radio button or a line edit must be for the style to
// give its whole caption or text the room it needs, in the control's own font; 0 when it fits.
// A face wider than the layout's (DejaVu Sans where Liberation Sans is missing) or a style with
// larger margins (Adwaita's) would otherwise cut "Calcul du coût" or "00:00".
[[nodiscard]] int CaptionShortfall(const QWidget* control);

} // namespace app
