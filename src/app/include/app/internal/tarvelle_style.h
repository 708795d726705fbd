#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace app {

// The desktop's widget style with two changes of ours. The keyboard focus is a solid frame, two
// pixels wide, in black or white, whichever stands out against the control's background: the
// styles' own cues (a faint tinted outline, a dotted rectangle) vanish on the blue window and
// group. A radio button on a box of its own has a ring that stands out against the box. And
// under Fusion the group's frame is drawn from Fusion's own image decoded at build
// time: decoding it at start-up loads and asks every image plugin.
class TarvelleStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The style of that name, as QStyleFactory makes it.
    explicit TarvelleStyle(const QString& baseStyleName);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    void DrawFocusFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawLineEditFocus(const QStyleOption* option, QPainter* painter) const;
    void DrawRadioRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool DrawFusionGroupFrame(const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;

    // Null under any other style than Fusion.
    QPixmap fusionGroupImage_;
};

} // namespace app
