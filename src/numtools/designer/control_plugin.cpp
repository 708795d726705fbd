#include "control_plugin.h"

#include <QPainter>
#include <QPixmap>

#include <utility>

namespace numtools::designer {

ControlPlugin::ControlPlugin(ControlDescription description, QObject* parent)
    : QObject(parent), description_(std::move(description)) {}

// A framed field with a line of text against its right edge, drawn rather than shipped as an
// image so that the plugin loads no image format plugin.
QIcon ControlPlugin::icon() const {
    constexpr int kSize = 22;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(description_.iconFill);
    painter.drawRect(1, 5, kSize - 3, kSize - 11);
    painter.fillRect(9, 9, 3, 5, Qt::black);
    painter.fillRect(13, 9, 1, 5, Qt::black);
    painter.fillRect(15, 9, 3, 5, Qt::black);
    return QIcon(pixmap);
}

} // namespace numtools::designer
