#include "app/internal/window_colours.h"

#include "app/internal/design_look.h"
#include "app/internal/desktop_contrast.h"
#include "app/internal/tarvelle_style.h"
#include "numtools/num_label.h"

#include <QApplication>
#include <QRadioButton>
#include <QWidget>

namespace app {

namespace {

// Text on the layout's fixed white backgrounds, the captions, the indicator and the price
// field, keeps a dark ink whatever the desktop's palette: a dark palette's light text would vanish
// on white. Text on the blue window and day group is left to the palette's window text, as the
// window's font colour is the desktop's: black under a light theme, light under a dark one.
void KeepDarkInkOnWhite(const std::vector<QWidget*>& widgets) {
    for (QWidget* widget : widgets) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        colours.setColor(QPalette::Text, Qt::black);
        if (qobject_cast<QRadioButton*>(widget))
            colours.setColor(QPalette::Base, Qt::white);
        widget->setPalette(colours);
    }
}

// The day group's radio circles keep their white inside under a dark palette too.
void KeepWhiteCircles(QWidget* group) {
    QPalette colours = group->palette();
    colours.setColor(QPalette::Base, Qt::white);
    group->setPalette(colours);
}

} // namespace

// While the desktop asks for high contrast at start-up the window draws in Fusion, which paints
// every face in the palette's colours: Adwaita-Dark paints its buttons #393939 whatever the
// palette, under which the user's dark text would not read. The window owns that style, and its
// widgets hold it by a guarded pointer. A request made later keeps the style of the start, whose
// room the controls were fitted to.
WindowColours::WindowColours(const Controls& controls)
    : QObject(controls.window), controls_(controls), designedPrice_(controls.price->Color()) {
    for (QWidget* control : controls_.window->findChildren<QWidget*>())
        if (control->testAttribute(Qt::WA_SetPalette))
            designed_.emplace_back(control, control->palette());
    const std::optional<QPalette> userColours = DesktopHighContrastColours();
    if (userColours) {
        style_ = new TarvelleStyle(QStringLiteral("fusion"));
        style_->setParent(this);
        controls_.window->setStyle(style_);
        for (QWidget* control : controls_.window->findChildren<QWidget*>())
            control->setStyle(style_);
    } else {
        style_ = qobject_cast<TarvelleStyle*>(QApplication::style());
    }
    Show(userColours);
    // Queued: the watch tells from within the platform's event handling.
    connect(
        new DesktopContrastWatch(this), &DesktopContrastWatch::Changed, this,
        [this] { Show(DesktopHighContrastColours()); }, Qt::QueuedConnection);
}

// While the desktop asks for high contrast the window leaves its blue and white for the user's
// colours, every control alike: black on blue is 2.4:1, unreadable to the very users who asked;
// and every control's boundary stands out against the window.
void WindowColours::Show(const std::optional<QPalette>& userColours) {
    if (shownOnce_ && userColours == shown_)
        return;
    shownOnce_ = true;
    shown_ = userColours;
    if (userColours) {
        controls_.window->setPalette(*userColours);
        for (const auto& [control, palette] : designed_)
            control->setPalette(*userColours);
        for (QWidget* box : controls_.whiteBoxes)
            box->setPalette(*userColours);
        controls_.price->SetColor(userColours->color(QPalette::Base));
    } else {
        controls_.window->setPalette(QPalette());
        for (QWidget* box : controls_.whiteBoxes)
            box->setPalette(QPalette());
        for (const auto& [control, palette] : designed_)
            control->setPalette(palette);
        controls_.price->SetColor(designedPrice_);
        KeepDarkInkOnWhite(controls_.whiteBoxes);
        KeepWhiteCircles(controls_.group);
    }
    if (style_ != nullptr)
        style_->SetOutlines(userColours ? TarvelleStyle::Outlines::StandOut
                                        : TarvelleStyle::Outlines::AsStyled);
    // The designed backgrounds, painted by the window itself under any style.
    for (QWidget* widget : controls_.painted)
        KeepBackground(widget, widget->palette().color(QPalette::Window));
    controls_.window->update();
    for (QWidget* control : controls_.window->findChildren<QWidget*>())
        control->update();
}

} // namespace app
