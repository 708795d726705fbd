#include "app/internal/tarvelle_style.h"

#include "app/internal/contrast.h"
#include "fusion_group_image.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace app {

namespace {

constexpr int kFocusWidth = 2;

// Fusion's group frame: the image's border widths and, where Fusion is handed the whole group,
// the gap it leaves above the frame.
constexpr QMargins kFusionGroupImageBorders(6, 6, 6, 6);
constexpr int kFusionGroupTopMargin = 3;
// Within the image's line and the inner shadow along it (its left column and top row are clear),
// the inside that Fusion's image covers with a faint black tint.
constexpr QMargins kFusionGroupInside(3, 3, 2, 2);

// Whether the style hands the group frame's primitive the frame's own rectangle, the title's room
// left out (Qt 6.8's Fusion), rather than the whole group's, where the primitive leaves that room
// itself (Qt 6.4's). Asked of the style's own geometry rather than of Qt's version number, so
// that the frame lies where the style puts it on either; in the frame's own font, so that no
// other face is loaded.
bool HandsFrameBelowTitle(const QStyle& style, const QStyleOption& frame) {
    QStyleOptionGroupBox group;
    group.QStyleOption::operator=(frame);
    group.rect = QRect(0, 0, 100, 100);
    group.text = QStringLiteral("Titre");
    group.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return style.subControlRect(QStyle::CC_GroupBox, &group, QStyle::SC_GroupBoxFrame).top() > 0;
}

// A frame of `width` pixels lying inside `area`.
void FillFrame(QPainter* painter, const QRect& area, int width, const QColor& colour) {
    painter->fillRect(area.left(), area.top(), area.width(), width, colour);
    painter->fillRect(area.left(), area.bottom() - width + 1, area.width(), width, colour);
    painter->fillRect(area.left(), area.top(), width, area.height(), colour);
    painter->fillRect(area.right() - width + 1, area.top(), width, area.height(), colour);
}

} // namespace

TarvelleStyle::TarvelleStyle(const QString& baseStyleName, Outlines outlines)
    : QProxyStyle(QStyleFactory::create(baseStyleName)), outlines_(outlines) {
    // qt6ct's style is a proxy of the one it is set to.
    const QStyle* base = baseStyle();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(base))
        base = proxy->baseStyle();
    if (base->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0)
        fusionGroupImage_ = QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(kFusionGroupImagePixels), kFusionGroupImageWidth,
                   kFusionGroupImageHeight, QImage::Format_ARGB32_Premultiplied));
}

// The styles size a radio button's indicator in their own metrics, by the font's dots per inch,
// while the layout's boxes are in pixels: Adwaita's 22-pixel indicator is cut at the top and the
// foot of the indicator's 17-pixel box, and with high-DPI scaling off at 144 dpi so is Fusion's,
// 21 pixels. An indicator keeps within its button's height, a pixel clear of each edge, square
// and centred where the style put it.
QRect TarvelleStyle::subElementRect(SubElement element, const QStyleOption* option,
                                    const QWidget* widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_RadioButtonIndicator || option == nullptr)
        return rect;
    const int side = qMin(rect.height(), option->rect.height() - 2);
    if (side >= rect.height() || side <= 0)
        return rect;
    QRect kept(0, 0, side, side);
    kept.moveCenter(rect.center());
    kept.moveLeft(rect.left());
    return kept;
}

void TarvelleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_FrameFocusRect:
        DrawFocusFrame(option, painter, widget);
        return;
    case PE_PanelLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state & State_HasFocus)
            DrawLineEditFocus(option, painter);
        else if (outlines_ == Outlines::StandOut)
            DrawLineEditOutline(option, painter);
        return;
    case PE_FrameGroupBox:
        if (DrawFusionGroupFrame(option, painter, widget))
            return;
        break;
    case PE_IndicatorRadioButton:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        DrawRadioRing(option, painter, widget);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Styles draw this only for the control that has the focus. A radio button's frame goes round
// the whole button rather than its caption alone, so that it is as large as the control.
void TarvelleStyle::DrawFocusFrame(const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const bool pushButton = qobject_cast<const QPushButton*>(widget) != nullptr;
    const QColor background =
        option->palette.color(pushButton ? QPalette::Button : QPalette::Window);
    const QRect area = qobject_cast<const QRadioButton*>(widget) ? widget->rect() : option->rect;
    painter->save();
    FillFrame(painter, area, kFocusWidth, ContrastingInk(background));
    painter->restore();
}

// Fusion shows a push button's focus by a tinted outline alone, and draws no focus frame.
void TarvelleStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton)
        return;
    // Fusion outlines a button in a shade of its face, which vanishes on a black window.
    if (outlines_ == Outlines::StandOut) {
        painter->save();
        FillFrame(painter, option->rect, 1, OutlineInk(option->palette.color(QPalette::Window)));
        painter->restore();
    }
    if (!(option->state & State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
    DrawFocusFrame(&focus, painter, widget);
}

// An edit's frame lies between the window around it and its own text background: the outer
// pixel stands out against the first, the inner one against the second.
void TarvelleStyle::DrawLineEditFocus(const QStyleOption* option, QPainter* painter) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (frame == nullptr || frame->lineWidth <= 0)
        return;
    painter->save();
    FillFrame(painter, option->rect, 1, ContrastingInk(option->palette.color(QPalette::Window)));
    FillFrame(painter, option->rect.adjusted(1, 1, -1, -1), 1,
              ContrastingInk(option->palette.color(QPalette::Base)));
    painter->restore();
}

// With outlines that stand out, an edit's frame is a pixel of at least 3:1 against the window
// around it: Fusion draws it in a shade of the window, black on a black one.
void TarvelleStyle::DrawLineEditOutline(const QStyleOption* option, QPainter* painter) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (frame == nullptr || frame->lineWidth <= 0)
        return;
    painter->save();
    FillFrame(painter, option->rect, 1, OutlineInk(option->palette.color(QPalette::Window)));
    painter->restore();
}

// The styles draw a radio button's circle in a shade of its background: on the indicator's
// white box Fusion's ring is 2.1:1, too faint to find while clear, and on a black window it is
// black. A radio button on a box of its own, and with outlines that stand out every radio
// button, gets a ring of at least 3:1 against what it stands on over the style's.
void TarvelleStyle::DrawRadioRing(const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (widget == nullptr || (!widget->autoFillBackground() && outlines_ != Outlines::StandOut))
        return;
    const QColor background = widget->autoFillBackground()
                                  ? widget->palette().color(widget->backgroundRole())
                                  : option->palette.color(QPalette::Window);
    // Where Fusion draws its own ring, so that under Fusion only the ring's colour changes.
    const int width = option->rect.width();
    const qreal radius = (width + (width + 1) % 2) / 2.0 - 1;
    const QPointF centre = QPointF(option->rect.center()) + QPointF(1, 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(OutlineInk(background), 1.0));
    painter->drawEllipse(centre, radius, radius);
    painter->restore();
}

// The same picture as Fusion's own drawing but for the inside's tint, where Fusion lays it: in the
// rectangle it is handed, or below the title's line in the whole group's; false under any other
// style.
bool TarvelleStyle::DrawFusionGroupFrame(const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
    if (fusionGroupImage_.isNull())
        return false;
    QRect frame = option->rect;
    if (!HandsFrameBelowTitle(*baseStyle(), *option)) {
        const auto* group = qobject_cast<const QGroupBox*>(widget);
        const bool bare = group != nullptr && !group->isCheckable() && group->title().isEmpty();
        frame.setTop(
            frame.top() + kFusionGroupTopMargin +
            (bare ? 0
                  : qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height())));
    }
    qDrawBorderPixmap(painter, frame, kFusionGroupImageBorders, fusionGroupImage_);
    // The tint (alpha 3 of 255) turns the day group's blue into #0000FC, where the layout gives
    // the group the window's own blue: the inside is painted back in the group's colour.
    painter->fillRect(frame - kFusionGroupInside, option->palette.color(QPalette::Window));
    // Over the image's line, which is a translucent black: none on a black window.
    if (outlines_ == Outlines::StandOut)
        FillFrame(painter, QRect(frame.topLeft() + QPoint(1, 1), frame.bottomRight()), 1,
                  OutlineInk(option->palette.color(QPalette::Window)));
    return true;
}

} // namespace app
