#include "app/radio_group.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace app {

namespace {

// Item geometry for the design font, in pixels of the group.
constexpr int kItemLeft = 8;
constexpr int kItemTop = 14;
constexpr int kItemWidth = 127;
constexpr int kItemHeight = 25;

// A radio item that answers a click anywhere in its area, not only on its circle and caption.
class RadioItem : public QRadioButton {
public:
    RadioItem(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    setFocusPolicy(Qt::NoFocus);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != itemIndex_) {
            itemIndex_ = id;
            UpdateTabStops();
            emit OnClick(this);
        }
    });
}

void TRadioGroup::setItems(const QStringList& items) {
    qDeleteAll(buttons_->buttons());
    items_ = items;
    for (int index = 0; index < items_.size(); ++index) {
        auto* item = new RadioItem(items_[index], this);
        item->setGeometry(kItemLeft, kItemTop + index * kItemHeight, kItemWidth, kItemHeight);
        item->installEventFilter(this);
        // Qt's accessibility bridge carries no member-of relation, from which a screen reader
        // would tell an item's place in its group; the description says it ("1 sur 7"), and
        // Orca speaks it when the item takes the focus.
        item->setAccessibleDescription(
            QStringLiteral("%1 sur %2").arg(index + 1).arg(items_.size()));
        buttons_->addButton(item, index);
    }
    if (itemIndex_ >= items_.size())
        itemIndex_ = -1;
    setItemIndex(itemIndex_);
}

void TRadioGroup::setItemIndex(int index) {
    itemIndex_ = index >= 0 && index < items_.size() ? index : -1;
    const QSignalBlocker quiet(buttons_);
    if (QRadioButton* item = Item(itemIndex_))
        item->setChecked(true);
    UpdateTabStops();
}

QRadioButton* TRadioGroup::Item(int index) const {
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || items_.isEmpty())
        return QGroupBox::eventFilter(watched, event);
    const int count = static_cast<int>(items_.size());
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        Select((itemIndex_ + 1) % count);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        Select((itemIndex_ + count - 1) % count);
        return true;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
}

void TRadioGroup::Select(int index) {
    QRadioButton* item = Item(index);
    item->setFocus(Qt::OtherFocusReason);
    item->setChecked(true);
}

void TRadioGroup::UpdateTabStops() {
    for (QAbstractButton* item : buttons_->buttons())
        item->setFocusPolicy(buttons_->id(item) == itemIndex_ ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace app
