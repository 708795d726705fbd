#include "app/internal/spoken_notice.h"

#include <QAccessibleWidget>

namespace app {

namespace {

class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(SpokenNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<SpokenNotice*>(widget())->Line();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* NoticeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SpokenNotice::staticMetaObject.className()))
        return new AccessibleNotice(static_cast<SpokenNotice*>(object));
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    // Installing the same factory twice keeps one copy.
    QAccessible::installFactory(NoticeInterface);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Hidden until the first line, so that the window's first view says nothing of it.
    hide();
}

void SpokenNotice::Say(const QString& line) {
    hide();
    line_ = line;
    // Screen readers keep a name once read (AT-SPI clients cache it) and learn of a new one only
    // from this event: without it Orca 48 repeats the first line said at every showing.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    show();
}

} // namespace app
