#pragma once

class QImage;
class QSize;
class QString;
class QWidget;

namespace app {

// Windows labels a task bar button with the caption of the window that has it, and the window
// keeps its caption in its title bar: the button is to say the application's title. So a window
// of that title, visible but of no size and off the screen, takes the button and owns the given
// window, which an owned window leaves to its owner. Minimising the window minimises the owner
// with it, which hides the window; restoring the owner from its button, Alt+Tab or the button's
// menu restores the window in the state it had, normal or maximised, and hands it the focus;
// closing the owner closes the window. Called before the window is first shown; the owner lives
// as long as the window.
void GiveTaskBarButton(QWidget* window, const QString& title);

// What the button shows of the window in Alt+Tab and in its preview: the window itself, in its
// proportions, within the size that Windows asks for. The button's own window, of no size, would
// show an empty tile.
QImage TaskBarThumbnail(QWidget* window, QSize most);

} // namespace app
