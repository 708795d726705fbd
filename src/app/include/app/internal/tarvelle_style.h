#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace app {

// The desktop's widget style with two changes of ours. The keyboard focus is a solid frame, two
// pixels wide, in black or white, whichever stands out against the control's background: the
// styles' own cues (a faint tinted outline, a dotted rectangle) vanish on the blue window and
// group. A radio button on a box of its own has a ring that stands out against the box, and
// every radio indicator keeps within its button at any dots per inch. And under Fusion the
// group's frame is drawn from Fusion's own image decoded at build time (decoding it at start-up
// loads and asks every image plugin), without the tint that Fusion lays over its inside.
class TarvelleStyle : public QProxyStyle {
    Q_OBJECT

public:
    // How the controls' boundaries are drawn: as the style draws them, or (while the desktop
    // asks for high contrast) each at least 3:1 against the window around it, the edits' frames,
    // the buttons', every radio button's ring and the group's frame.
    enum class Outlines { AsStyled, StandOut };

    // The style of that name, as QStyleFactory makes it.
    explicit TarvelleStyle(const QString& baseStyleName, Outlines outlines = Outlines::AsStyled);

    // From the next painting on; the widgets are not repainted by this.
    void SetOutlines(Outlines outlines) { outlines_ = outlines; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;

private:
    void DrawFocusFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawLineEditFocus(const QStyleOption* option, QPainter* painter) const;
    void DrawLineEditOutline(const QStyleOption* option, QPainter* painter) const;
    void DrawRadioRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool DrawFusionGroupFrame(const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;

    Outlines outlines_;
    // Null under any other style than Fusion.
    QPixmap fusionGroupImage_;
};

} // namespace app
