#pragma once

#include <QString>
#include <QWidget>

namespace app {

// A line that a screen reader speaks at once, wherever the focus is. Orca speaks no text change
// of an object that lacks the focus, and the price field never takes it; but it speaks an object
// of the notification role as soon as that object becomes showing. So each line is the name of
// this notification object, hidden and shown again: showing once per line, even when a line
// repeats the last one. The widget paints nothing, has no size and takes neither the focus nor
// the mouse, so a sighted user sees nothing of it.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);

    void Say(const QString& line);
    // The last line said, which is the notification's accessible name.
    const QString& Line() const { return line_; }

private:
    QString line_;
};

} // namespace app
